#pragma once
// Plays a racer's best lap back on its own actor, the ghost, lap after lap, and tells the racer's
// statistics how far it is behind that lap (AfterPhysicsStep slot). On the ghost's vehicle actor.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

class RcVehicleGhost : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicleGhost, Corvane::GameServices::Component);

public:
    RcVehicleGhost(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    Corvane::Core::EntityProperty m_oVehicleStats; // the racer whose laps are recorded (its race statistics)
    Corvane::Core::EntityProperty m_oRecord;       // the actor holding the recording to play
};
