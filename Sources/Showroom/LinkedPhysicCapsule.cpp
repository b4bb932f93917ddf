/*
 * Keeps one kinematic physics capsule at a fixed offset from a mesh. Both creators go through
 * Build, which stores the mesh, body and offset and then places the actor by GetPose. Later calls
 * reuse those stored pointers: Sync for a capsule without a body, FollowVehicle for one with it.
 * The mesh and body are not owned and must outlive such calls, while Destroy gives up the actor.
 */
#include "Sources/Showroom/LinkedPhysicCapsule.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iFailed = 0x10000;
constexpr float s_fMass = 200.0f; // kg: kinematic, it only marks the body

} // namespace

// Prefers the node's matrix, falls back to that of the mesh's actor and then to identity. The
// offset is multiplied on the right, so it turns with the mesh.
Math::Matrix34 LinkedPhysicCapsule::GetPose() const
{
    const Graphics::GraphNode* pNode = m_pMesh != nullptr ? m_pMesh->GetNode() : nullptr;
    const Math::Matrix34 oMesh = pNode != nullptr     ? pNode->GetWorldMatrix()
                                 : m_pMesh != nullptr ? m_pMesh->GetOwner().GetWorldMatrix()
                                                      : Math::Matrix34();
    return oMesh * m_oOffset;
}

int LinkedPhysicCapsule::Create(GameServices::Mesh* pMesh, const Math::Vector3& vOffset, float fRadius,
                                float fHeight)
{
    return Build(pMesh, nullptr, vOffset, fRadius, fHeight);
}

int LinkedPhysicCapsule::CreateForVehicle(GameServices::Mesh* pMesh, GameServices::RigidBody* pBody,
                                          const Math::Vector3& vOffset, float fRadius, float fHeight)
{
    if (pBody == nullptr)
    {
        std::fprintf(stderr, "capsule: a driven car's capsule needs the car's body\n");
        return s_iFailed;
    }
    return Build(pMesh, pBody, vOffset, fRadius, fHeight);
}

int LinkedPhysicCapsule::Build(GameServices::Mesh* pMesh, GameServices::RigidBody* pBody,
                               const Math::Vector3& vOffset, float fRadius, float fHeight)
{
    // Checked before Destroy, so a refused call leaves an existing capsule in place. Radius 0.5
    // with height 1 just passes, radius 0.6 with height 1 fails. The negated comparisons also
    // refuse values that are not numbers.
    if (pMesh == nullptr || !(fRadius > 0.0f) || !(fHeight > 0.0f) || 2.0f * fRadius > fHeight)
    {
        std::fprintf(stderr, "capsule: a car's capsule needs its mesh and 0 < 2 x %g <= %g\n",
                     static_cast<double>(fRadius), static_cast<double>(fHeight));
        return s_iFailed;
    }
    Destroy();
    m_pMesh = pMesh;
    m_pBody = pBody;
    m_oOffset = Math::Matrix34(Math::Quaternion(), vOffset);
    Physics::ShapeDesc oCapsule;
    oCapsule.m_eType = Physics::ShapeDesc::E_SHAPE_CAPSULE;
    oCapsule.m_fRadius = fRadius;
    oCapsule.m_fLength = fHeight;
    Physics::BodyDesc oBody;
    oBody.m_fMass = s_fMass;
    oBody.m_iFlags =
        Physics::BodyDesc::E_BODY_FLAG_KINEMATIC | Physics::BodyDesc::E_BODY_FLAG_DISABLE_GRAVITY;
    Physics::ActorDesc oDesc;
    if (pBody != nullptr)
    {
        oCapsule.m_pMaterial = pBody->GetMaterial();
        oBody.m_fLinearDamping = pBody->m_oBody.m_fLinearDamping;
        oBody.m_iSolverIterations = pBody->m_oBody.m_iSolverIterations;
        oDesc.m_pMaterial = pBody->GetMaterial();
    }
    oDesc.m_vShapes.push_back(oCapsule);
    // Points at a local, so the descriptor must not be kept beyond this function.
    oDesc.m_pBody = &oBody;
    // Reads m_pMesh and m_oOffset, which is why they are set above.
    oDesc.m_oGlobalPose = GetPose();
    oDesc.m_iCollisionGroup = s_iCollisionGroup;
    oDesc.m_pUserActor = &pMesh->GetOwner();
    m_pActor = Physics::PhysicsFactory::CreateActor(oDesc);
    return m_pActor != nullptr ? 0 : s_iFailed;
}

void LinkedPhysicCapsule::Sync()
{
    if (m_pActor == nullptr || m_pMesh == nullptr)
    {
        return;
    }
    m_pActor->SetLinearVelocity(Math::Vector3());
    m_pActor->SetAngularVelocity(Math::Vector3());
    m_pActor->MoveGlobalPose(GetPose());
}

int LinkedPhysicCapsule::FollowVehicle()
{
    // A capsule made by Create has no body, so this does nothing for it.
    const Physics::Actor* pCar = m_pBody != nullptr ? m_pBody->GetPhysicActor(0) : nullptr;
    if (m_pActor == nullptr || pCar == nullptr || m_pMesh == nullptr)
    {
        return 0;
    }
    m_pActor->SetLinearVelocity(pCar->GetLinearVelocity());
    m_pActor->SetAngularVelocity(pCar->GetAngularVelocity());
    m_pActor->MoveGlobalPose(GetPose());
    return 0;
}

bool LinkedPhysicCapsule::IsDebugDrawnMode()
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    // Without a physics manager the mode counts as 0, so the answer is false.
    const int iMode = pPhysics != nullptr ? pPhysics->GetDebugDrawMode() : 0;
    return iMode == 2 || iMode == 3;
}

void LinkedPhysicCapsule::UpdateDebugDrawn() const
{
    if (m_pActor != nullptr)
    {
        m_pActor->SetDebugDrawn(IsDebugDrawnMode());
    }
}

void LinkedPhysicCapsule::Destroy()
{
    // Clearing the pointer makes a repeated call do nothing, which Build, the owner and the
    // destructor rely on.
    if (m_pActor != nullptr)
    {
        Physics::PhysicsFactory::DestroyActor(m_pActor);
        m_pActor = nullptr;
    }
}
