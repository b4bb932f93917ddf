#pragma once
// The trigger of a gate: answers whether a vehicle's move since its last frame passed through the
// gate's rectangle, and in which direction. On the gate actor, owned by it; tested by the engine's
// trigger machinery after the physics step.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/TriggerBase.h"

class RcPortalTrigger : public Corvane::GameServices::TriggerBase
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPortalTrigger, Corvane::GameServices::TriggerBase);

public:
    RcPortalTrigger(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::GenericStringEnum m_oType; // PortalOrientation: how the gate's rectangle stands
    Corvane::Core::GenericStringEnum m_oSide; // PortalSide: the crossing directions reported; None: off
};
