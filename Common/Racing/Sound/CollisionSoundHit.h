#pragma once
// What a contact that begins tells a vehicle's collision sounds: the closing speed along the contact normal
// and what was hit. Read by the vehicle's sound component, and the truck's, from their collision slot.

#include <cstdint>

namespace Corvane::Physics
{
struct ContactReport;
}

class RcVehicle;

struct CollisionSoundHit
{
    float m_fSpeed = 0.0f;           // m/s: the closing speed along the contact normal
    int m_iGroup = -1;               // the other actor's collision group; -1 without one
    std::uint32_t m_uMaterial = ~0u; // its material's flags; all bits without a rigid body

    // Fills oHit from a contact of oVehicle's; false for any report but a contact that begins, and while
    // the vehicle waits for the start.
    static bool Read(const Corvane::Physics::ContactReport& oContact, const RcVehicle& oVehicle,
                     CollisionSoundHit& oHit);

    // Fast enough against a body of the second collision's groups for the second collision sound.
    bool IsSecondCollision() const;
    // Against a moving body or a material with any flag but ground's: a hit that may sound.
    bool StrikesMoreThanGround() const;
};
