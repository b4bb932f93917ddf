#pragma once
// One contact event the physics reports to the components of both actors in contact (OnCollisionPhysics,
// OnCollisionGameplay): the pair, the actor touched, where and along which normal, and which event it is. A
// contact begins, continues each step it lasts, and ends, one report each. A plain value, valid while the
// slot runs; main thread.

#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Physics
{

class Actor;

struct ContactReport
{
    // The event bits of m_uEvents.
    enum Event
    {
        E_CONTACT_CONTINUE = 1,
        E_CONTACT_BEGIN = 2,
        E_CONTACT_END = 4
    };

    const Actor* m_pActor = nullptr;              // the physics actor of the slot's own actor that touches
    std::uint32_t m_uPairId = 0;                  // non-zero, the same from a contact's beginning to its end
    GameServices::Actor* m_pOtherActor = nullptr; // none for level geometry without an actor
    Math::Vector3 m_vPoint;                       // world
    Math::Vector3 m_vNormal;                      // world, unit, towards the other body; zero without a point
    std::uint32_t m_uEvents = 0;
};

} // namespace Corvane::Physics
