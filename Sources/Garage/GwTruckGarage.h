#pragma once
// One truck model shown in the menu garage; the garage switches it on and off and paints it.
// Owned by its actor under a garage slot holder; runs in no frame slot.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Sources/Truck/TruckType.h"

class GwTruckGarage : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwTruckGarage, Corvane::GameServices::Component);

public:
    GwTruckGarage(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::GenericStringEnum m_oTruckType = TruckType(TruckType::COE_1); // the model shown
};
