#pragma once
// How a physics actor is made: its shapes, its body (none for static geometry), where it starts, its
// collision group and material, and what it belongs to. A plain record filled by the caller of
// PhysicsFactory::CreateActor and read once there; main thread.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/BodyDesc.h"
#include "Corvane/Physics/ShapeDesc.h"

#include <vector>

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

class PhysicalMaterial;

struct ActorDesc
{
    std::vector<ShapeDesc> m_vShapes;
    // Null makes static geometry; with a body of mass 0 that is not kinematic the actor is static too.
    const BodyDesc* m_pBody = nullptr;
    Math::Matrix34 m_oGlobalPose; // world
    // Actor frame, m: where a moving body's centre of mass sits (the inertia stays that of its shapes).
    Math::Vector3 m_vCenterOfMassOffset;
    int m_iCollisionGroup = 0; // 0 to 31
    const PhysicalMaterial* m_pMaterial = nullptr;
    // The scene node that carries the actor: a dynamic actor moves it after each step, a kinematic actor
    // takes it along when it is moved. Without one a dynamic actor moves its user actor instead (the
    // actors of a rigid body component).
    Graphics::LinkedPhysicNode* m_pOwnerNode = nullptr;
    GameServices::Actor* m_pUserActor = nullptr; // the game's actor the physics actor stands for
};

} // namespace Corvane::Physics
