#pragma once
// Plays a racer's best lap back on its own actor, the ghost, lap after lap, and tells the racer's
// statistics how far it is behind that lap (AfterPhysicsStep slot). On the ghost's vehicle actor.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

class RcVehicleGhost : public Corvane::GameServices::Component
{
public:
    RcVehicleGhost(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcVehicleGhost); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    Corvane::Core::EntityProperty m_oVehicleStats; // the racer whose laps are recorded (its race statistics)
    Corvane::Core::EntityProperty m_oRecord;       // the actor holding the recording to play
};
