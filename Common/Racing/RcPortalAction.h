#pragma once
// The action of a gate: turns a crossing that the gate's trigger reports into a race event (start
// line, end line or numbered checkpoint). On the gate actor beside its RcPortalTrigger, owned by it;
// called by the engine's trigger test after the physics step.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/TriggerAction.h"

class RcPortalAction : public Corvane::GameServices::TriggerAction
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPortalAction, Corvane::GameServices::TriggerAction);

public:
    RcPortalAction(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::EntityProperty m_oRace;    // the actor carrying the race that the gate reports to
    Corvane::Core::GenericStringEnum m_oType; // PortalType: the gate's role
    int m_iID = -1; // checkpoint number, written by the race path: -1 for the start line, then 0, 1, 2 ...
};
