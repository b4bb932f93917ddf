#pragma once
// The action of a gate: turns a passage that the gate's trigger reports into a race event (start line,
// end line or numbered checkpoint) for the racer of the vehicle that passed, and in a network session tells
// the other peers. On the gate actor beside its RcPortalTrigger, owned by it; told by the trigger after the
// physics step.

#include "Common/Racing/Race/PortalType.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/ComponentRef.h"
#include "Corvane/GameServices/TriggerAction.h"

class RcRace;

class RcPortalAction : public Corvane::GameServices::TriggerAction
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPortalAction, Corvane::GameServices::TriggerAction);

public:
    RcPortalAction(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Hands the passage of the actor's racer to the race with the race clock, and broadcasts it in a
    // network session. A vehicle driven from another peer is left to that peer's message; an actor without
    // racer statistics, or a gate without a race, does nothing. True.
    bool OnTrigger(Corvane::GameServices::Actor* pActor, int iArgument, int iCode) override;

    PortalType::Type GetPortalType() const
    {
        return static_cast<PortalType::Type>(static_cast<int>(m_oType));
    }
    // -1 for the start line, then 0, 1, 2 ... in driving order; the race path numbers them.
    int GetID() const { return m_iID; }
    void SetID(int iID) { m_iID = iID; }
    RcRace* GetRace() const;

private:
    Corvane::GameServices::ComponentRef<RcRace> m_oRace; // the actor carrying the race the gate reports to
    Corvane::Core::GenericStringEnum m_oType;            // PortalType: the gate's role
    int m_iID = -1;
};
