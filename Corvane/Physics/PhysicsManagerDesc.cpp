#include "Corvane/Physics/PhysicsManagerDesc.h"

namespace Corvane::Physics
{

PhysicsManagerDesc::PhysicsManagerDesc()
    : m_oParameters{{PHYSICS_PARAM_GRAVITY, 9.81f}, {PHYSICS_PARAM_CONTACT_MARGIN, 0.02f}}
{
}

} // namespace Corvane::Physics
