#pragma once
// The kinematic box that follows a vehicle's mesh: a physics actor of the "PhysicBox" size placed at the
// "PhysicBox Offset" in the mesh's frame, carried by its own scene node. A plain record inside the vehicle
// component, which builds it at Start, moves it each Manage and destroys its actor at Stop.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Math/Matrix34.h"

namespace Corvane::GameServices
{
class Mesh;
class RigidBody;
} // namespace Corvane::GameServices

namespace Corvane::Physics
{
class Actor;
}

struct LinkedPhysicBox
{
    Corvane::GameServices::Mesh* m_pMesh = nullptr;
    Corvane::GameServices::RigidBody* m_pRigidBody = nullptr;
    Corvane::Physics::Actor* m_pActor = nullptr; // owned by the physics world from Start to Stop
    Corvane::Core::StrongPtr<Corvane::Graphics::LinkedPhysicNode> m_pNode;
    Corvane::Math::Matrix34 m_oLocalMatrix; // the box in the mesh's frame: "PhysicBox Offset"
};
