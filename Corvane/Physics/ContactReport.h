#pragma once
// What the physics reports of one contact event to the components of both actors in contact
// (OnCollisionPhysics, OnCollisionGameplay): the pair, the other actor, the contact point and which event
// it is. One report per event of a contact: it begins, continues each step it lasts, and ends. A value
// that lives for the call only.

#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Physics
{

// Where two bodies touch.
struct ContactPoint
{
    Math::Vector3 m_vPoint;  // world
    Math::Vector3 m_vNormal; // world, unit, from the receiving actor towards the other body
};

struct ContactReport
{
    // The event bits of m_uEvents.
    enum Event
    {
        E_CONTACT_CONTINUE = 1,
        E_CONTACT_BEGIN = 2,
        E_CONTACT_END = 4
    };

    std::uint32_t m_uPairId = 0;              // non-zero, the same from a contact's beginning to its end
    GameServices::Actor* m_pOther = nullptr;  // null for a body that belongs to no actor
    const ContactPoint* m_pContact = nullptr; // null when the report has no point
    std::uint32_t m_uEvents = 0;
};

} // namespace Corvane::Physics
