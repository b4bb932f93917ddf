#pragma once
// A selectable item of a garage or showroom scene: the camera animation the scene plays when the
// garage manager selects the item. Owned by the item's actor; runs in no frame slot.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

class RcHUDShowroom : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcHUDShowroom, Corvane::GameServices::Component);

public:
    RcHUDShowroom(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::EntityProperty m_oCamAnim; // the actor whose camera animation the item plays
};
