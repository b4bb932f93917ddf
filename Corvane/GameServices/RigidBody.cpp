/*
 * Holds the description of a body and makes physics actors from it. Properties and setters fill
 * the description, Start builds from it through MakeActor, and Stop or the destructor destroys the
 * result. The setters for group, damping and gravity store the value and also pass it to the
 * actors that exist, so they work before and after Start. IsStatic decides between one actor for
 * the whole body and one per shape.
 */
#include "Corvane/GameServices/RigidBody.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"

#include <cmath>

namespace Corvane::GameServices
{

namespace
{

// The cast is unchecked: it holds because these accessors are registered in RigidBody's own member
// map.
RigidBody& Of(Core::MemberRegistry* pObject)
{
    return *static_cast<RigidBody*>(pObject);
}

} // namespace

RigidBody::RigidBody(Actor& oOwner, const CreationDesc& oDesc) : Component(oOwner, oDesc) {}

void RigidBody::AddMembers(Core::MemberMap* pMap)
{
    using C = RigidBody;
    using Flags = Physics::BodyDesc;
    // The finite test matters for infinity, which would pass the comparison with 0. A refused
    // value leaves the former mass.
    pMap->Add(new Core::GenericMember<float>(
        "Mass", [](Core::MemberRegistry* p) { return Of(p).m_oBody.m_fMass; },
        [](Core::MemberRegistry* p, const float& fMass)
        {
            // 0 is level geometry; a mass below it or no number at all would make a body nothing moves.
            if (CV_TEST(std::isfinite(fMass) && fMass >= 0.0f))
            {
                Of(p).m_oBody.m_fMass = fMass;
            }
        }));
    pMap->Add(new Core::GenericMember<bool>(
        "Kinematic",
        [](Core::MemberRegistry* p) { return (Of(p).m_oBody.m_iFlags & Flags::E_BODY_FLAG_KINEMATIC) != 0; },
        [](Core::MemberRegistry* p, const bool& bKinematic)
        {
            // Changes the kinematic bit alone; the other body flags stay as they are.
            std::int32_t& iFlags = Of(p).m_oBody.m_iFlags;
            iFlags =
                bKinematic ? iFlags | Flags::E_BODY_FLAG_KINEMATIC : iFlags & ~Flags::E_BODY_FLAG_KINEMATIC;
        }));
    pMap->Add(Core::MakeGenericMember<int>("Collision group", &C::GetCollisionGroup, &C::SetCollisionGroup));
    pMap->Add(Core::MakeGenericMember<std::string>("Material", &C::GetMaterialName, &C::SetMaterialName));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Center of mass offset", &C::GetCenterOfMassOffset,
                                                     &C::SetCenterOfMassOffset));
    pMap->Add(new Core::FieldMember<std::vector<Physics::ShapeDesc>>("Shapes", &C::m_vShapes));
}

RigidBody::~RigidBody()
{
    DestroyActors();
}

int RigidBody::Start(Game::GameContext&)
{
    // Actors that exist are kept, so a second Start without a Stop does not double the body.
    if (!m_vActors.empty())
    {
        return 0;
    }
    // A moving body has to move as one, so all its shapes go into a single physics actor.
    if (!IsStatic())
    {
        MakeActor(m_vShapes, m_pMaterial);
        return 0;
    }
    for (const Physics::ShapeDesc& oShape : m_vShapes)
    {
        // A shape's own material goes before the component's. Three shapes, one naming a material,
        // give three actors: one with that material and two with m_pMaterial, which may be null.
        MakeActor({oShape}, oShape.m_pMaterial ? oShape.m_pMaterial : m_pMaterial);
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

std::string RigidBody::GetMaterialName() const
{
    return m_pMaterial ? m_pMaterial->GetName().GetString() : std::string();
}

void RigidBody::SetMaterialName(const std::string& sName)
{
    // An empty name clears the material without asking the manager, which would otherwise look up
    // an empty id. MakeActor is handed the pointer at Start.
    m_pMaterial = sName.empty()
                      ? nullptr
                      : Physics::PhysicalMaterialManager::GetInstance().GetMaterial(Core::StringId(sName));
}

void RigidBody::SetCenterOfMassOffset(const Math::Vector3& vOffset)
{
    m_vCenterOfMassOffset = vOffset;
    Physics::Actor* pActor = GetPhysicActor(0);
    // Static and kinematic actors are left alone; for them the offset stays in the description and
    // is used when MakeActor next runs.
    if (pActor && pActor->IsDynamic() && !pActor->IsKinematic())
    {
        pActor->SetCenterOfMassLocalPosition(vOffset);
    }
}

void RigidBody::SetLinearDamping(float fDamping)
{
    m_oBody.m_fLinearDamping = fDamping;
    for (Physics::Actor* pActor : m_vActors)
    {
        pActor->SetLinearDamping(fDamping);
    }
}

void RigidBody::SetAngularDamping(float fDamping)
{
    m_oBody.m_fAngularDamping = fDamping;
    for (Physics::Actor* pActor : m_vActors)
    {
        pActor->SetAngularDamping(fDamping);
    }
}

bool RigidBody::IsStatic() const
{
    // Mass 0 alone is not enough: with the kinematic flag set, a body of mass 0 is still a moving
    // one and gets a single actor.
    return m_oBody.m_fMass <= 0.0f && (m_oBody.m_iFlags & Physics::BodyDesc::E_BODY_FLAG_KINEMATIC) == 0;
}

float RigidBody::GetMass() const
{
    // Once actors exist the physics answers, so a later change to the described mass does not show
    // here until they are made again.
    return m_vActors.empty() ? m_oBody.m_fMass : m_vActors.front()->GetMass();
}

void RigidBody::SetCollisionGroup(int iGroup)
{
    // The upper bound is exclusive. A refused group changes neither the stored value nor the
    // actors.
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

void RigidBody::MakeActor(const std::vector<Physics::ShapeDesc>& vShapes,
                          const Physics::PhysicalMaterial* pMaterial)
{
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes = vShapes;
    oDesc.m_pBody = &m_oBody;
    // The physics knows no scale: the actor's scale leaves the shapes as they are described.
    oDesc.m_oGlobalPose = Math::Matrix34(GetOwner().GetWorldQuaternion(), GetOwner().GetWorldPos());
    oDesc.m_iCollisionGroup = m_iCollisionGroup;
    oDesc.m_pMaterial = pMaterial;
    // Leads from the physics actor back to its game actor; triggers use it to find whom a body
    // belongs to.
    oDesc.m_pUserActor = &GetOwner();
    oDesc.m_vCenterOfMassOffset = m_vCenterOfMassOffset;
    // A refused actor is not stored, so m_vActors holds no null and the loops over it need no
    // test.
    if (Physics::Actor* pActor = Physics::PhysicsFactory::CreateActor(oDesc))
    {
        // The description has no gravity setting, so a choice made before Start is applied here.
        pActor->SetGravityDisabled(m_bGravityDisabled);
        m_vActors.push_back(pActor);
    }
}

// Clearing the list drops pointers that are no longer valid and makes a second call harmless, as
// when the destructor follows Stop.
void RigidBody::DestroyActors()
{
    for (Physics::Actor* pActor : m_vActors)
    {
        Physics::PhysicsFactory::DestroyActor(pActor);
    }
    m_vActors.clear();
}

} // namespace Corvane::GameServices
