#pragma once
// An invisible kinematic capsule in the cars' own collision group (10) that follows a car's mesh, so that
// the showroom's orbit and the test drive's close-up find the car's body with their rays; it touches
// nothing and answers rays only. Two forms: a showroom model's, which stands where the model stands, and a
// driven car's, which also takes the car body's motion and material. Held by value by its car, which makes
// it in Start, moves it in Manage and destroys it in Stop.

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

    // The capsule at the mesh's placement × offset (mesh frame, m), radius and tip-to-tip height in m: 0,
    // or 0x10000 without mesh, when the radius or height is not positive or the height is less than twice
    // the radius, or when the physics refuses it.
    int Create(Corvane::GameServices::Mesh* pMesh, const Corvane::Math::Vector3& vOffset, float fRadius,
               float fHeight);
    // As Create, for a driven car: the body is required too and lends the capsule its damping, solver
    // passes and material.
    int CreateForVehicle(Corvane::GameServices::Mesh* pMesh, Corvane::GameServices::RigidBody* pBody,
                         const Corvane::Math::Vector3& vOffset, float fRadius, float fHeight);
    // A showroom model's: the capsule, at rest, moves to where the mesh now stands.
    void Sync();
    // A driven car's: the capsule takes the car body's velocities and moves to where the mesh now stands: 0
    // (nothing to do without a capsule or a car body).
    int FollowVehicle();
    void Destroy();
    // The physics debug view draws the capsule in its modes 2 and 3 only.
    void UpdateDebugDrawn() const;
    static bool IsDebugDrawnMode();

    // Null while there is no capsule.
    Corvane::Physics::Actor* GetActor() const { return m_pActor; }
    // World: where the capsule stands for the mesh's placement now.
    Corvane::Math::Matrix34 GetPose() const;

private:
    int Build(Corvane::GameServices::Mesh* pMesh, Corvane::GameServices::RigidBody* pBody,
              const Corvane::Math::Vector3& vOffset, float fRadius, float fHeight);

    Corvane::GameServices::Mesh* m_pMesh = nullptr;
    Corvane::GameServices::RigidBody* m_pBody = nullptr; // none for a showroom model
    Corvane::Physics::Actor* m_pActor = nullptr;         // owned by the physics world
    Corvane::Math::Matrix34 m_oOffset;                   // the capsule in the mesh's frame
};
