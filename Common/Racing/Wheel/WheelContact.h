#pragma once
// What a wheel touched in one physics step: the vehicle's rigid body and the ground ray's hit. Made on the
// stack by the wheel's after-step and handed to SolveContactImpulse; it lives for that step only.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/RaycastHit.h"

namespace Corvane::GameServices
{
class RigidBody;
}

struct WheelContact
{
    virtual ~WheelContact() = default;

    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr; // the vehicle's body: body A of the contact
    Corvane::Physics::RaycastHit m_oHit; // the actor hit (body B, none for a shape without one), point
    // World: body A's pose this step, when the contact's maker read it already; null: read from the body.
    const Corvane::Math::Matrix34* m_pVehiclePose = nullptr;
};
