#pragma once
// How the physics world is made. The engine fills the defaults, the game adjusts the description before
// the world exists (its physics configuration hook), and PhysicsManager::Create reads it once.

#include <map>

namespace Corvane::Physics
{

class PhysicsManagerDesc
{
public:
    enum Parameter
    {
        PHYSICS_PARAM_GRAVITY = 0,        // m/s^2, pulling along -Z
        PHYSICS_PARAM_CONTACT_MARGIN = 1, // metres kept around collision shapes
    };

    PhysicsManagerDesc();

    std::map<int, float> m_oParameters; // by Parameter
    float m_fFixedStep = 1.0f / 60.0f;  // seconds of one physics step
};

} // namespace Corvane::Physics
