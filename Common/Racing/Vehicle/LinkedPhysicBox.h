#pragma once
// The kinematic box that follows a vehicle's mesh: a physics actor of the "PhysicBox" size placed at the
// "PhysicBox Offset" in the mesh's frame, carried by its own scene node. A plain record inside the vehicle
// component, which builds it at Start, moves it each Manage, shows it in the physics debug view each
// PostUpdate and destroys its actor at Stop.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

namespace Corvane::GameServices
{
class Actor;
class Mesh;
class RigidBody;
} // namespace Corvane::GameServices

namespace Corvane::Physics
{
class Actor;
}

struct LinkedPhysicBox
{
    // Builds the box of that size at vOffset in the mesh's frame, placed from oOwner's world matrix: the
    // node is made once, named "xTruckLinkedPhysicNode" and hung under the level's scene root; the actor
    // touches nothing, takes the body's material and names oOwner as its user. CV_E_FAILED without rigid
    // body or mesh, with a zero size, or when the physics makes no actor.
    int Build(Corvane::GameServices::Actor& oOwner, Corvane::GameServices::RigidBody* pRigidBody,
              Corvane::GameServices::Mesh* pMesh, const Corvane::Math::Vector3& vOffset,
              const Corvane::Math::Vector3& vDimension);
    // The box takes the velocities of the body's first actor and moves to the mesh's pose; nothing until
    // it has its actor, the body one and the mesh its node.
    void Sync();
    // The physics debug view's modes 2 and 3 draw the box.
    void UpdateDebugDraw();
    // The actor goes back to the physics world; the node stays for a Start again.
    void DestroyActor();

    Corvane::GameServices::Mesh* m_pMesh = nullptr;
    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr;
    Corvane::Physics::Actor* m_pActor = nullptr; // owned by the physics world from Start to Stop
    Corvane::Core::StrongPtr<Corvane::Graphics::LinkedPhysicNode> m_pNode;
    Corvane::Math::Matrix34 m_oLocalMatrix; // the box in the mesh's frame: "PhysicBox Offset"
};
