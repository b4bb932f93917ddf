/*
 * Puts a kinematic box into the physics world and keeps it on a vehicle's mesh. Build stores the
 * body, the mesh and the offset, and Sync reads those same pointers again on each call, so both
 * objects must outlive the box's use. Once DestroyActor has cleared the actor, Sync and
 * UpdateDebugDraw do nothing until Build runs again.
 */
#include "Common/Racing/Vehicle/LinkedPhysicBox.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"

using namespace Corvane;

namespace
{

// The box touches nothing (it must never push its own body) and the wheels' rays skip its group.
constexpr int LINKED_BOX_COLLISION_GROUP = 5;

} // namespace

int LinkedPhysicBox::Build(GameServices::Actor& oOwner, GameServices::RigidBody* pRigidBody,
                           GameServices::Mesh* pMesh, const Math::Vector3& vOffset,
                           const Math::Vector3& vDimension)
{
    // Refused before anything is stored, so a failed check leaves the earlier pointers, node and
    // offset as they were.
    if (!pRigidBody || !pMesh || vDimension == Math::V_VECTOR3_0)
    {
        return CV_E_FAILED;
    }
    m_pRigidBody = pRigidBody;
    m_pMesh = pMesh;
    if (!m_pNode)
    {
        m_pNode = new Graphics::LinkedPhysicNode();
        m_pNode->SetName("xTruckLinkedPhysicNode");
        if (GameServices::Level* pLevel = oOwner.GetLevel())
        {
            m_pNode->LinkToNode(pLevel->GetSceneRoot());
        }
    }
    // Starts from a fresh matrix, so a second Build keeps nothing of the earlier offset.
    m_oLocalMatrix = Math::Matrix34();
    m_oLocalMatrix.SetTranslation(vOffset);
    // Has to come before the descriptor is filled: the actor's starting pose is read back from the
    // node.
    m_pNode->SetWorldMatrix(oOwner.GetWorldMatrix() * m_oLocalMatrix);

    Physics::BodyDesc oBody;
    oBody.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = vDimension;
    // The descriptor holds only the address of this local, which must live until CreateActor
    // returns.
    oDesc.m_pBody = &oBody;
    oDesc.m_oGlobalPose = m_pNode->GetWorldMatrix();
    oDesc.m_iCollisionGroup = LINKED_BOX_COLLISION_GROUP;
    oDesc.m_pMaterial = pRigidBody->GetMaterial();
    oDesc.m_pOwnerNode = m_pNode.Get();
    oDesc.m_pUserActor = &oOwner;
    m_pActor = Physics::PhysicsFactory::CreateActor(oDesc);
    return m_pActor ? CV_OK : CV_E_FAILED;
}

void LinkedPhysicBox::Sync()
{
    const Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr;
    if (!m_pActor || !pBody || !m_pMesh || !m_pMesh->GetNode())
    {
        return;
    }
    m_pActor->SetAngularVelocity(pBody->GetAngularVelocity());
    m_pActor->SetLinearVelocity(pBody->GetLinearVelocity());
    // With the mesh's matrix on the left the offset turns with the mesh: a box 1 m ahead of it
    // stays ahead through a bend.
    m_pActor->MoveGlobalPose(m_pMesh->GetNode()->GetWorldMatrix() * m_oLocalMatrix);
}

void LinkedPhysicBox::UpdateDebugDraw()
{
    if (m_pActor)
    {
        const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
        const int iMode = pPhysics ? pPhysics->GetDebugDrawMode() : 0;
        m_pActor->SetDebugDrawn(iMode == 2 || iMode == 3);
    }
}

void LinkedPhysicBox::DestroyActor()
{
    Physics::PhysicsFactory::DestroyActor(m_pActor);
    m_pActor = nullptr;
}
