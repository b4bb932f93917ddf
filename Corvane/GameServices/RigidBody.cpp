#include "Corvane/GameServices/RigidBody.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"

namespace Corvane::GameServices
{

RigidBody::RigidBody(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

RigidBody::~RigidBody()
{
    DestroyActors();
}

int RigidBody::Start(Game::GameContext&)
{
    if (!m_vActors.empty())
    {
        return 0;
    }
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes = m_vShapes;
    oDesc.m_pBody = &m_oBody;
    oDesc.m_oGlobalPose = GetOwner().GetWorldMatrix();
    oDesc.m_iCollisionGroup = m_iCollisionGroup;
    oDesc.m_pMaterial = m_pMaterial;
    oDesc.m_pUserActor = &GetOwner();
    if (Physics::Actor* pActor = Physics::PhysicsFactory::CreateActor(oDesc))
    {
        pActor->SetGravityDisabled(m_bGravityDisabled);
        m_vActors.push_back(pActor);
    }
    return 0;
}

int RigidBody::Stop(Game::GameContext&)
{
    DestroyActors();
    return 0;
}

Physics::Actor* RigidBody::GetPhysicActor(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetPhysicActorCount() ? m_vActors[iIndex] : nullptr;
}

float RigidBody::GetMass() const
{
    return m_vActors.empty() ? m_oBody.m_fMass : m_vActors.front()->GetMass();
}

void RigidBody::SetCollisionGroup(int iGroup)
{
    if (!CV_TEST(iGroup >= 0 && iGroup < Physics::PhysicsManagerDesc::s_iGroupCount))
    {
        return;
    }
    m_iCollisionGroup = iGroup;
    for (Physics::Actor* pActor : m_vActors)
    {
        pActor->SetCollisionGroup(iGroup);
    }
}

void RigidBody::SetDisableGravity(bool bDisabled)
{
    m_bGravityDisabled = bDisabled;
    for (Physics::Actor* pActor : m_vActors)
    {
        pActor->SetGravityDisabled(bDisabled);
    }
}

void RigidBody::DestroyActors()
{
    for (Physics::Actor* pActor : m_vActors)
    {
        Physics::PhysicsFactory::DestroyActor(pActor);
    }
    m_vActors.clear();
}

} // namespace Corvane::GameServices
