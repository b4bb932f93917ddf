#pragma once
// The physics world on Bullet, Z up: its actors, the collision groups that touch each other, gravity and
// the scene's ray queries. The engine makes it from the game's description at start-up and destroys it at
// shut-down; the frame step calls Step once per physics step, one fixed step at a time. The last manager
// created is the running one (GetInstance) until it is destroyed. Main thread only.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/ContactTracker.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Physics
{

class Actor;
struct ActorDesc;
class DistanceJoint;
class DistanceJointDesc;
class Joint;
class JointDesc;
struct Ray;
struct RaycastHit;

class PhysicsManager
{
public:
    // A game actor the physics moves, and the first of its bodies in the order the bodies were made.
    struct MovedActor
    {
        GameServices::Actor* m_pActor;
        std::size_t m_uFirstBody;
    };

    // Which actors a ray query considers, besides its group mask.
    enum RaycastShapes
    {
        E_RAYCAST_STATIC_SHAPES = 1,  // level geometry: actors without a moving body
        E_RAYCAST_DYNAMIC_SHAPES = 2, // dynamic and kinematic actors
        E_RAYCAST_ALL_SHAPES = 3
    };

    PhysicsManager();
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;
    // Destroys the joints and the actors still in the world, then the world.
    ~PhysicsManager();

    // The running manager; null when none exists.
    static PhysicsManager* GetInstance() { return s_pInstance; }

    // Builds the world; 0 on success. A second Create, a fixed step that is not a positive number, or a
    // missing or non-finite gravity is refused (CV_E_FAILED) and leaves the manager as it was.
    int Create(const PhysicsManagerDesc& oDesc);
    // Keeps every actor's velocity as its contact velocity, puts each gridded actor (Actor.h) in the world
    // or out of it by whether a moving body is near (pairing with those bodies' groups only), advances the
    // world by one step of fStep seconds (no sub-steps, no interpolation), destroys the joints that broke in
    // it, puts the owner of every active dynamic actor where its body went, in the order the actors were
    // made, then reports the step's contact events (ContactTracker) to the components of the user actors on
    // either side: every OnCollisionPhysics, then every OnCollisionGameplay, each side seeing the other's
    // user actor (none for level geometry) and the normal towards it.
    void Step(float fStep);

    // The closest hit along the ray among the actors whose collision group has its bit in uGroupMask and
    // whose kind eShapes names (gridded actors after the others); false on a miss, with oHit reset (its
    // distance the largest float).
    bool RaycastClosest(const Ray& oRay, std::uint32_t uGroupMask, RaycastHit& oHit,
                        RaycastShapes eShapes = E_RAYCAST_ALL_SHAPES) const;

    btDiscreteDynamicsWorld* GetWorld() const { return m_pWorld.get(); }
    int GetStepCount() const { return m_iStepCount; }
    const ContactTracker& GetContacts() const { return m_oContacts; }
    float GetFixedStep() const { return m_oDesc.m_fFixedStep; }
    // m/s^2, world space; read from the description when it is given (a wheel asks for it every step).
    Math::Vector3 GetGravity() const { return m_vGravity; }
    std::uint32_t GetGroupCollisionMask(int iGroup) const { return m_oDesc.GetGroupCollisionMask(iGroup); }
    std::size_t GetActorCount() const { return m_vActors.size(); }
    std::size_t GetJointCount() const { return m_vJoints.size(); }
    // Room for uCount more joints at once, made now: a joint made later takes no heap memory while the
    // joints made at once stay within what was reserved.
    void ReserveJoints(std::size_t uCount);
    // The actors in the order they were made; i below GetActorCount().
    Actor* GetActor(std::size_t i) const { return m_vActors[i].get(); }
    // The owners of the dynamic, not kinematic, actors, each once, in the order of their first actor. Made
    // again only after actors were made or destroyed or given another owner (GetActorsVersion changed);
    // the list answered stays as it is until the next call.
    const std::vector<MovedActor>& GetMovedActors() const;
    // Changes whenever an actor is made or destroyed or given another owner.
    std::uint64_t GetActorsVersion() const { return m_uActorsVersion; }
    // The physics debug view's mode: 0 off; modes 2 and 3 draw the shapes of the actors that ask for it.
    int GetDebugDrawMode() const { return m_iDebugDrawMode; }
    void SetDebugDrawMode(int iMode) { m_iDebugDrawMode = iMode; }

private:
    friend class Actor;
    friend class PhysicsFactory;

    // The actor enters the world at once; null when the description is refused (reported).
    Actor* CreateActor(const ActorDesc& oDesc);
    void DestroyActor(Actor& oActor);
    // The actor's group and the groups it touches, applied to the world's pairs at once.
    void RefreshCollisionFilter(Actor& oActor);
    // The joint enters the world at once when both its actors are active; null when the description is
    // refused (reported).
    Joint* CreateJoint(const JointDesc& oDesc);
    void DestroyJoint(Joint& oJoint);
    // Null when the description is refused (reported).
    DistanceJoint* CreateDistanceJoint(const DistanceJointDesc& oDesc);
    void ReleaseJoints(const Actor& oActor);
    void DestroyBrokenJoints();
    void ReportContacts();
    // An actor that became active or inactive enters or leaves the world, and its joints with it.
    void RefreshActive(Actor& oActor);
    // An active actor enters the world, a gridded one the list of gridded actors; the other way round.
    void AddBody(Actor& oActor);
    void RemoveBody(Actor& oActor);
    // Before a step: each gridded actor in the world exactly when a moving body that may touch it will come
    // near one of its shapes in the step, pairing with the groups of such bodies only.
    void PlaceGriddedActors(float fStep);
    // The collision groups (bits) of the moving bodies near the gridded actor's shapes.
    std::uint32_t GetGroupsNear(const Actor& oGridded, float fStep) const;
    // The bodies of the world a ray query with that mask and kind may hit, in the world's order. Kept per
    // query until a body enters or leaves the world or changes its group.
    const std::vector<btCollisionObject*>& GetRayCandidates(std::uint32_t uGroupMask,
                                                            RaycastShapes eShapes) const;
    // Refreshes the waiting broadphase bounds (Actor::RefreshInWorld) when a query of that mask and kind
    // may hit a body that has some.
    void RefreshWaitingBounds(std::uint32_t uGroupMask, RaycastShapes eShapes) const;
    // A joint constrains while it is in the world, which it is exactly when both its actors are active.
    void PlaceJoint(Joint& oJoint);

    static PhysicsManager* s_pInstance;

    PhysicsManagerDesc m_oDesc;
    Math::Vector3 m_vGravity; // m_oDesc's
    // Declared in the order of making, so that they are destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> m_pCollisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> m_pDispatcher;
    std::unique_ptr<btDbvtBroadphase> m_pBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_pSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_pWorld;
    std::vector<std::unique_ptr<Actor>> m_vActors;                 // in the order they were made
    std::vector<std::unique_ptr<Joint>> m_vJoints;                 // in the order they were made
    std::vector<std::unique_ptr<Joint>> m_vSpareJoints;            // not made, for the next ones
    std::vector<std::unique_ptr<DistanceJoint>> m_vDistanceJoints; // solved in the order they were made
    std::vector<Actor*> m_vGriddedActors;                          // the active ones, in the order they came
    ContactTracker m_oContacts;
    int m_iStepCount = 0;
    int m_iDebugDrawMode = 0;
    std::uint64_t m_uActorsVersion = 1;
    mutable std::vector<MovedActor> m_vMovedActors;
    mutable std::uint64_t m_uMovedActorsVersion = 0; // the version m_vMovedActors was made for
    struct RayCandidates
    {
        std::uint32_t m_uGroupMask = 0;
        RaycastShapes m_eShapes = E_RAYCAST_ALL_SHAPES;
        std::vector<btCollisionObject*> m_vObjects;
    };
    std::uint64_t m_uBodiesVersion = 1; // changes when a body enters or leaves the world or changes its group
    // The first m_uRayCandidateLists are those of the queries asked since m_uRayCandidatesVersion; the
    // others keep their room for the next queries, so that a body entering the world in the race takes
    // no heap memory.
    mutable std::vector<RayCandidates> m_vRayCandidates;
    mutable std::size_t m_uRayCandidateLists = 0;
    mutable std::uint64_t m_uRayCandidatesVersion = 0;
    mutable int m_iRayCandidatesWorldSize = 0; // the world's bodies then, those made outside the manager too
    mutable std::uint32_t m_uWaitingBoundsGroups = 0; // the groups of the moving bodies whose bounds wait
};

} // namespace Corvane::Physics
