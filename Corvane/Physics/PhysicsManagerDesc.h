#pragma once
// How the physics world is made. The engine fills the defaults, the game adjusts the description before
// the world exists (its physics configuration hook), and PhysicsManager::Create reads it once.

#include <array>
#include <cstdint>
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
    // Collision groups are numbered 0 to s_iGroupCount - 1; masks hold one bit per group (1 << group).
    static constexpr int s_iGroupCount = 32;

    PhysicsManagerDesc();

    // Whether bodies of the two groups touch; every pair does until told otherwise. The pair is
    // symmetric; a group out of range is reported and changes nothing.
    void SetGroupCollisionFlag(int iGroup1, int iGroup2, bool bCollide);
    bool GetGroupCollisionFlag(int iGroup1, int iGroup2) const;
    // The groups a body of iGroup touches (0 for a group out of range).
    std::uint32_t GetGroupCollisionMask(int iGroup) const;

    std::map<int, float> m_oParameters; // by Parameter
    float m_fFixedStep = 1.0f / 60.0f;  // seconds of one physics step

private:
    std::array<std::uint32_t, s_iGroupCount> m_auGroupMasks;
};

} // namespace Corvane::Physics
