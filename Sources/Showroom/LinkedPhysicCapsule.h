#pragma once
// An invisible kinematic capsule in the cars' own collision group (10) that follows a driven car, so that
// the close-up's ray finds the car's body; it touches nothing and answers rays only. Held by value by its
// car, which makes it in Start, moves it in Manage and destroys it in Stop.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

namespace Corvane::GameServices
{
class Mesh;
class RigidBody;
} // namespace Corvane::GameServices
namespace Corvane::Physics
{
class Actor;
}

class LinkedPhysicCapsule
{
public:
    static constexpr int s_iCollisionGroup = 10;

    LinkedPhysicCapsule() = default;
    ~LinkedPhysicCapsule() { Destroy(); }
    LinkedPhysicCapsule(const LinkedPhysicCapsule&) = delete;
    LinkedPhysicCapsule& operator=(const LinkedPhysicCapsule&) = delete;

    // The capsule at the mesh's placement × offset (mesh frame, m), radius and tip-to-tip height in m, with
    // the body's damping, solver passes and material: 0, or 0x10000 without mesh or body, when the radius
    // or height is not positive or the height is less than twice the radius, or when the physics refuses it.
    int CreateForVehicle(Corvane::GameServices::Mesh* pMesh, Corvane::GameServices::RigidBody* pBody,
                         const Corvane::Math::Vector3& vOffset, float fRadius, float fHeight);
    // The capsule takes the car body's velocities and moves to where the mesh now stands: 0 (nothing to do
    // without a capsule or a car body).
    int FollowVehicle();
    void Destroy();

    // Null while there is no capsule.
    Corvane::Physics::Actor* GetActor() const { return m_pActor; }
    // World: where the capsule stands for the mesh's placement now.
    Corvane::Math::Matrix34 GetPose() const;

private:
    Corvane::GameServices::Mesh* m_pMesh = nullptr;
    Corvane::GameServices::RigidBody* m_pBody = nullptr;
    Corvane::Physics::Actor* m_pActor = nullptr; // owned by the physics world
    Corvane::Math::Matrix34 m_oOffset;           // the capsule in the mesh's frame
};
