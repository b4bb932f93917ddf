#include "Corvane/Physics/Actor.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <btBulletDynamicsCommon.h>

namespace Corvane::Physics
{

namespace
{

bool IsIdentity(const Math::Matrix34& oPose)
{
    const Math::Matrix34 oIdentity;
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        for (int iColumn = 0; iColumn < 4; ++iColumn)
        {
            if (oPose.m[iRow][iColumn] != oIdentity.m[iRow][iColumn])
            {
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& oShape)
{
    if (oShape.m_eType == ShapeDesc::E_SHAPE_PLANE)
    {
        return std::make_unique<btStaticPlaneShape>(ToBullet(oShape.m_vNormal), oShape.m_fPlaneDistance);
    }
    return std::make_unique<btBoxShape>(ToBullet(oShape.m_vDimensions * 0.5f));
}

// One shape at the actor's origin is used as it is; anything else goes into a compound.
btCollisionShape* BuildShapes(const ActorDesc& oDesc, std::vector<std::unique_ptr<btCollisionShape>>& vShapes)
{
    for (const ShapeDesc& oShape : oDesc.m_vShapes)
    {
        vShapes.push_back(MakeShape(oShape));
    }
    if (vShapes.size() == 1 && IsIdentity(oDesc.m_vShapes.front().m_oLocalPose))
    {
        return vShapes.front().get();
    }
    auto pCompound = std::make_unique<btCompoundShape>(false, static_cast<int>(vShapes.size()));
    for (std::size_t i = 0; i < oDesc.m_vShapes.size(); ++i)
    {
        pCompound->addChildShape(ToBullet(oDesc.m_vShapes[i].m_oLocalPose), vShapes[i].get());
    }
    vShapes.push_back(std::move(pCompound));
    return vShapes.back().get();
}

} // namespace

Actor::Actor(PhysicsManager& oManager, const ActorDesc& oDesc)
    : m_oManager(oManager), m_iCollisionGroup(oDesc.m_iCollisionGroup), m_pMaterial(oDesc.m_pMaterial),
      m_pOwnerNode(oDesc.m_pOwnerNode), m_pUserActor(oDesc.m_pUserActor)
{
    const BodyDesc* pBody = oDesc.m_pBody;
    m_bKinematic = pBody && (pBody->m_iFlags & BodyDesc::E_BODY_FLAG_KINEMATIC) != 0;
    const float fMass = pBody && !m_bKinematic ? pBody->m_fMass : 0.0f;
    m_bDynamic = m_bKinematic || fMass > 0.0f;
    btCollisionShape* pShape = BuildShapes(oDesc, m_vShapes);
    btVector3 vInertia(0.0f, 0.0f, 0.0f);
    if (fMass > 0.0f)
    {
        pShape->calculateLocalInertia(fMass, vInertia);
    }
    btRigidBody::btRigidBodyConstructionInfo oInfo(fMass, nullptr, pShape, vInertia);
    oInfo.m_startWorldTransform = ToBullet(oDesc.m_oGlobalPose);
    if (pBody)
    {
        oInfo.m_linearDamping = pBody->m_fLinearDamping >= 0.0f ? pBody->m_fLinearDamping : 0.0f;
        oInfo.m_angularDamping = pBody->m_fAngularDamping >= 0.0f ? pBody->m_fAngularDamping : 0.0f;
    }
    m_pBody = std::make_unique<btRigidBody>(oInfo);
    m_pBody->setUserPointer(this);
    if (m_bKinematic)
    {
        m_pBody->setCollisionFlags(m_pBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    if (m_bDynamic)
    {
        // Bodies never sleep: a resting truck must answer a velocity write or a force at the next step.
        m_pBody->setActivationState(DISABLE_DEACTIVATION);
    }
    if (pBody && (pBody->m_iFlags & BodyDesc::E_BODY_FLAG_DISABLE_GRAVITY) != 0)
    {
        SetGravityDisabled(true);
    }
}

Actor::~Actor() = default;

Math::Vector3 Actor::GetGlobalPosition() const
{
    return ToEngine(m_pBody->getWorldTransform().getOrigin());
}

Math::Quaternion Actor::GetGlobalOrientation() const
{
    return ToEngine(m_pBody->getWorldTransform().getRotation());
}

Math::Matrix34 Actor::GetGlobalPose() const
{
    return ToEngine(m_pBody->getWorldTransform());
}

void Actor::SetGlobalPosition(const Math::Vector3& vPosition)
{
    Math::Matrix34 oPose = GetGlobalPose();
    oPose.SetTranslation(vPosition);
    SetGlobalPose(oPose);
}

void Actor::SetGlobalOrientation(const Math::Quaternion& qOrientation)
{
    SetGlobalPose(Math::Matrix34(qOrientation, GetGlobalPosition()));
}

// The interpolation pose moves too, so that a kinematic actor placed here does not sweep from its old place.
void Actor::SetGlobalPose(const Math::Matrix34& oPose)
{
    const btTransform oTransform = ToBullet(oPose);
    m_pBody->setWorldTransform(oTransform);
    m_pBody->setInterpolationWorldTransform(oTransform);
    RefreshInWorld();
    if (m_bKinematic)
    {
        MoveOwnerNode();
    }
}

void Actor::ResetPose(const Math::Matrix34& oPose)
{
    SetGlobalPose(oPose);
    m_pBody->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_pBody->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_pBody->clearForces();
}

void Actor::MoveGlobalPose(const Math::Matrix34& oPose)
{
    if (!CV_TEST(m_bKinematic))
    {
        return;
    }
    m_pBody->setWorldTransform(ToBullet(oPose));
    RefreshInWorld();
    MoveOwnerNode();
}

Math::Vector3 Actor::GetLinearVelocity() const
{
    return ToEngine(m_pBody->getLinearVelocity());
}

void Actor::SetLinearVelocity(const Math::Vector3& vVelocity)
{
    m_pBody->setLinearVelocity(ToBullet(vVelocity));
}

Math::Vector3 Actor::GetAngularVelocity() const
{
    return ToEngine(m_pBody->getAngularVelocity());
}

void Actor::SetAngularVelocity(const Math::Vector3& vVelocity)
{
    m_pBody->setAngularVelocity(ToBullet(vVelocity));
}

float Actor::GetMass() const
{
    const float fInverseMass = m_pBody->getInvMass();
    return fInverseMass > 0.0f ? 1.0f / fInverseMass : 0.0f;
}

void Actor::SetCollisionGroup(int iGroup)
{
    if (!CV_TEST(iGroup >= 0 && iGroup < PhysicsManagerDesc::s_iGroupCount))
    {
        return;
    }
    m_iCollisionGroup = iGroup;
    m_oManager.RefreshCollisionFilter(*this);
}

void Actor::SetGravityDisabled(bool bDisabled)
{
    m_bGravityDisabled = bDisabled;
    if (bDisabled)
    {
        m_pBody->setFlags(m_pBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_pBody->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        m_pBody->setFlags(m_pBody->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_pBody->setGravity(ToBullet(m_oManager.GetGravity()));
    }
}

void Actor::MoveOwner() const
{
    if (!m_bDynamic || m_bKinematic)
    {
        return;
    }
    if (m_pOwnerNode)
    {
        MoveOwnerNode();
    }
    else if (m_pUserActor)
    {
        const btTransform& oTransform = m_pBody->getWorldTransform();
        m_pUserActor->SetWorldPos(ToEngine(oTransform.getOrigin()));
        m_pUserActor->SetWorldQuaternion(ToEngine(oTransform.getRotation()));
    }
}

void Actor::MoveOwnerNode() const
{
    if (m_pOwnerNode)
    {
        m_pOwnerNode->SetWorldMatrix(GetGlobalPose());
    }
}

// The broadphase bounds follow a pose set between steps, so that a ray cast at once sees the new place.
void Actor::RefreshInWorld()
{
    if (m_pBody->getBroadphaseHandle())
    {
        m_oManager.GetWorld()->updateSingleAabb(m_pBody.get());
    }
}

} // namespace Corvane::Physics
