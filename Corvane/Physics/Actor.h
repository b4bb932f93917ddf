#pragma once
// A physics actor: one body of the physics world (static geometry, a dynamic body or a kinematic one) with
// its shapes, collision group and material, and what it stands for in the game. Made and destroyed by
// PhysicsFactory and owned by the physics manager meanwhile; a dynamic actor moves its owner (its scene
// node, or its user actor) after each step. Velocities and poses are world space; a write acts at the next
// step. A dynamic body that has rested a while sleeps, out of the step's work, until a body awake touches
// it or a write changes its motion (pose, velocity, force, impulse, mass, group, gravity); a body a joint
// holds never sleeps. A static actor of more than s_uGriddedShapes shapes that all have boxes (a forest's
// trunks) is gridded: it stays out of the world's broadphase while no moving body that may touch it is near
// one of its shapes (the manager puts it in before a step in which one comes near and takes it out once
// none is, so that far-off shapes cost the step nothing), and rays find its shapes through a grid of their
// boxes (ShapeGrid) whether it is in or not. Main thread only.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/ShapeDesc.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;
class btVector3;
class btStridingMeshInterface;

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Graphics
{
class LinkedPhysicNode;
}

namespace Corvane::Physics
{

struct ActorDesc;
class PhysicalMaterial;
class PhysicsManager;
struct TriangleMeshDesc;

class ShapeGrid;

class Actor
{
public:
    static constexpr std::size_t s_uGriddedShapes = 32;

    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    ~Actor();

    Math::Vector3 GetGlobalPosition() const;
    Math::Quaternion GetGlobalOrientation() const;
    Math::Matrix34 GetGlobalPose() const;
    // Places the actor at once (a kinematic actor takes its owner node along); the velocities stay.
    void SetGlobalPosition(const Math::Vector3& vPosition);
    void SetGlobalOrientation(const Math::Quaternion& qOrientation);
    void SetGlobalPose(const Math::Matrix34& oPose);
    // Puts the actor back at the pose, at rest: placed at once, no velocity and no force left.
    void ResetPose(const Math::Matrix34& oPose);
    // A kinematic actor: moves to the pose for the next step, pushing what is in its way, and takes its
    // owner node along. Refused (reported) for any other actor.
    void MoveGlobalPose(const Math::Matrix34& oPose);

    // m/s and rad/s. A kinematic actor's velocities follow its moves at each step.
    Math::Vector3 GetLinearVelocity() const;
    void SetLinearVelocity(const Math::Vector3& vVelocity);
    Math::Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Math::Vector3& vVelocity);
    // m/s, world: the linear velocity the actor had when the last step began, before that step's contacts
    // pushed it back; the speed at which it met what the step's contact reports name. Zero before a step.
    Math::Vector3 GetContactVelocity() const { return m_vContactVelocity; }

    // Damping of the velocities (1/s), as Bullet applies it: v is scaled by (1 - damping) per second.
    float GetLinearDamping() const;
    void SetLinearDamping(float fDamping);
    float GetAngularDamping() const;
    void SetAngularDamping(float fDamping);

    // A dynamic actor has a body that moves: pushed by the physics, or kinematic.
    bool IsDynamic() const { return m_bDynamic; }
    bool IsKinematic() const { return m_bKinematic; }
    // kg; 0 for static and kinematic actors.
    float GetMass() const;
    // A moving body only (refused, reported, for any other actor or a mass that is not positive); the
    // moments of inertia scale with the mass.
    void SetMass(float fMass);
    // The principal moments of inertia (kg m^2) about the centre of mass, along the axes of the mass frame;
    // zero for static and kinematic actors. Setting them is for moving bodies only (refused, reported).
    Math::Vector3 GetMassSpaceInertiaTensor() const;
    void SetMassSpaceInertiaTensor(const Math::Vector3& vMoments);
    // The mass frame's axes in the actor's frame: the actor's own, for the inertia is kept along them.
    Math::Quaternion GetMassSpaceLocalOrientation() const { return Math::Quaternion(); }
    // The centre of mass in the actor's frame (m; the origin unless described otherwise) and in the world.
    // Moving it is for moving bodies only (refused, reported); the actor and its shapes stay where they are.
    Math::Vector3 GetCenterOfMassLocalPosition() const;
    void SetCenterOfMassLocalPosition(const Math::Vector3& vOffset);
    Math::Vector3 GetCenterOfMassGlobalPosition() const;
    // An impulse (N s, world space) at a point of the actor (its own frame): it changes the velocities at
    // once. Static and kinematic actors do not answer.
    void AddImpulseAtLocalPosition(const Math::Vector3& vImpulse, const Math::Vector3& vLocalPoint);

    // Forces (N) and torques (N m) gathered for the next step, in four frames: a world torque; a world force
    // at the centre of mass; a world force at a world point; a world force at a point of the actor's own
    // frame; a force in the actor's own frame at a point of it. Only a moving body takes them. The force
    // mode names how the engine reads the load; only 0, a plain force, is known here.
    void AddTorque(const Math::Vector3& vTorque, int iMode = 0);
    void AddForce(const Math::Vector3& vForce, int iMode = 0);
    void AddForceAtPos(const Math::Vector3& vForce, const Math::Vector3& vPoint, int iMode = 0);
    void AddForceAtLocalPos(const Math::Vector3& vForce, const Math::Vector3& vLocalPoint, int iMode = 0);
    void AddLocalForceAtLocalPos(const Math::Vector3& vLocalForce, const Math::Vector3& vLocalPoint,
                                 int iMode = 0);

    // An inactive actor is out of the world: it neither moves nor touches anything, rays miss it and its
    // joints do not constrain; it keeps its pose, velocities, mass and group. Actors are active at first.
    bool IsActive() const { return m_bActive; }
    void SetActive(bool bActive);
    // Destroys every joint that ties the actor.
    void ReleaseJoints();

    // 0 to 31; a change takes effect at once (the actor stops touching what its new group does not).
    int GetCollisionGroup() const { return m_iCollisionGroup; }
    void SetCollisionGroup(int iGroup);
    bool IsGravityDisabled() const { return m_bGravityDisabled; }
    void SetGravityDisabled(bool bDisabled);

    const PhysicalMaterial* GetMaterial() const { return m_pMaterial; }
    // The shapes the actor was made of, as they were described (the mesh and height-field data included).
    const std::vector<ShapeDesc>& GetShapes() const { return m_vShapeDescs; }
    // The flags of the surface a ray hit on shape iShape (an index of GetShapes) at triangle iTriangle (of a
    // triangle-mesh shape, else -1): the triangle's own material, else the shape's, else the actor's; 0
    // without a material.
    std::uint32_t GetSurfaceFlags(int iShape, int iTriangle) const;
    // The mesh when the actor is one triangle-mesh shape (ray hits then name a triangle), else null.
    const TriangleMeshDesc* GetTriangleMesh() const { return m_pTriangleMesh; }
    GameServices::Actor* GetUserActor() const { return m_pUserActor; }
    void SetUserActor(GameServices::Actor* pActor);
    Graphics::LinkedPhysicNode* GetOwnerNode() const { return m_pOwnerNode; }
    // Whether the physics debug view draws the actor's shapes (the headless engine only keeps the flag).
    bool IsDebugDrawn() const { return m_bDebugDrawn; }
    void SetDebugDrawn(bool bDrawn) { m_bDebugDrawn = bDrawn; }
    bool IsGridded() const { return m_pGrid != nullptr; }
    // A gridded actor's body is in the world only while a moving body is near it; any other active actor's
    // always.
    bool IsInWorld() const;

private:
    friend class ClosestActorCallback;
    friend class Joint;
    friend class PhysicsFactory;
    friend class PhysicsManager;

    // Built by the manager from a description it has checked; the actor is not in the world yet.
    Actor(PhysicsManager& oManager, const ActorDesc& oDesc);
    btRigidBody& GetBody() const { return *m_pBody; }
    // Where shape uShape of GetShapes is in the world.
    btTransform GetShapeTransform(std::size_t uShape) const;
    // The Bullet shapes of m_vShapeDescs; the one the body collides with. A gridded actor's compound keeps
    // a tree of its shapes' boxes, which contacts walk.
    btCollisionShape* BuildShapes(bool bGridded);
    btCollisionShape* MakeMassFrame(btCollisionShape* pShapes, const Math::Vector3& vCenterOfMass);
    // Bullet keeps the body's frame at the centre of mass; the actor's frame is offset from it.
    btTransform GetActorTransform() const;
    // The actor's pose, kept from its first read until the body moves (GetGlobalPose).
    const Math::Matrix34& GetKeptPose() const;
    btTransform ToBodyTransform(const Math::Matrix34& oPose) const;
    // Puts the body where an actor at oPose has it, its interpolation pose too, and wakes it; the owner
    // stays.
    void PlaceBody(const Math::Matrix34& oPose);
    // After a step: a dynamic actor that is not kinematic puts its owner where its body went.
    void MoveOwner() const;
    void MoveOwnerNode() const;
    // Whether forces move the actor: a moving body, not kinematic.
    bool TakesForces() const { return m_pMassFrame != nullptr && !m_bKinematic; }
    // A world force at an arm (world axes) from the centre of mass.
    void ApplyForceAtArm(const Math::Vector3& vForce, const btVector3& vArm);
    // A sleeping body moves again at the next step.
    void Wake();
    // A moving body held by a joint never sleeps; one that no joint holds sleeps after resting a while.
    void SetHeldByJoint(bool bHeld);
    void RefreshInWorld();

    PhysicsManager& m_oManager;
    std::vector<ShapeDesc> m_vShapeDescs; // also keeps the mesh data Bullet's shapes point into
    std::vector<std::unique_ptr<btStridingMeshInterface>> m_vMeshes;
    std::vector<std::unique_ptr<btCollisionShape>> m_vShapes; // the actor's shapes, then a compound of them
    std::vector<btTransform> m_vShapePlaces; // each of m_vShapes' own shapes in the actor's frame
    const TriangleMeshDesc* m_pTriangleMesh = nullptr;
    std::unique_ptr<ShapeGrid> m_pGrid;      // a gridded actor's
    btCompoundShape* m_pMassFrame = nullptr; // a moving body's: its shapes, placed around its centre of mass
    Math::Vector3 m_vCenterOfMass;           // actor frame
    Math::Vector3 m_vContactVelocity;        // m/s, world: written by the manager as a step begins
    mutable Math::Matrix34 m_oPose;          // GetGlobalPose's answer at step m_iPoseStep
    mutable int m_iPoseStep = -1;            // -1 once the body was placed or moved since
    mutable Math::Quaternion m_qOrientation; // GetGlobalOrientation's answer at step m_iOrientationStep
    mutable int m_iOrientationStep = -1;     // as m_iPoseStep
    // The moments last set. While kept, the world inertia Bullet holds already follows them: Bullet turns it
    // itself whenever a step moves the body, and a truck sets the same moments before every step.
    Math::Vector3 m_vKeptMoments;
    bool m_bMomentsKept = false;
    std::unique_ptr<btRigidBody> m_pBody;
    int m_iCollisionGroup = 0;
    const PhysicalMaterial* m_pMaterial = nullptr;
    Graphics::LinkedPhysicNode* m_pOwnerNode = nullptr;
    GameServices::Actor* m_pUserActor = nullptr;
    bool m_bDynamic = false;
    bool m_bKinematic = false;
    bool m_bGravityDisabled = false;
    bool m_bDebugDrawn = false;
    bool m_bActive = true;
    bool m_bBoundsWaiting = false; // moved since the broadphase bounds were last refreshed (RefreshInWorld)
};

} // namespace Corvane::Physics
