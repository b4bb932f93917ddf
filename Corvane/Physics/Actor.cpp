#include "Corvane/Physics/Actor.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/GriddedMeshShape.h"
#include "Corvane/Physics/HalfSpaceShape.h"
#include "Corvane/Physics/HeightFieldDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/ShapeGrid.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Corvane::Physics
{

namespace
{

// Mesh vertices are handed to Bullet as they are stored.
static_assert(sizeof(btScalar) == sizeof(float), "Bullet is built with single precision");

// A Bullet shape and where its frame sits in the frame of the shape it was made from.
struct BuiltShape
{
    std::unique_ptr<btCollisionShape> pShape;
    btTransform oInner = btTransform::getIdentity();
};

// The grid's corner is the shape's origin, but Bullet centres a height field on its bounds.
BuiltShape MakeHeightField(const HeightFieldDesc& oField)
{
    const auto [itLow, itHigh] = std::minmax_element(oField.m_vHeights.begin(), oField.m_vHeights.end());
    BuiltShape oBuilt;
    auto pField = std::make_unique<btHeightfieldTerrainShape>(
        oField.m_iColumns, oField.m_iRows, oField.m_vHeights.data(), *itLow, *itHigh, 2, false);
    pField->setLocalScaling(btVector3(oField.m_fSpacingX, oField.m_fSpacingY, 1.0f));
    oBuilt.oInner.setOrigin(btVector3(0.5f * static_cast<float>(oField.m_iColumns - 1) * oField.m_fSpacingX,
                                      0.5f * static_cast<float>(oField.m_iRows - 1) * oField.m_fSpacingY,
                                      0.5f * (*itLow + *itHigh)));
    oBuilt.pShape = std::move(pField);
    return oBuilt;
}

// A bounding-volume tree over the triangles, so that a ray visits only the triangles near it, with a grid
// that finds a ray's leaves of the tree at once.
std::unique_ptr<btCollisionShape>
MakeTriangleMesh(const TriangleMeshDesc& oMesh,
                 std::vector<std::unique_ptr<btStridingMeshInterface>>& vMeshes)
{
    auto pArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(oMesh.GetTriangleCount()), const_cast<std::int32_t*>(oMesh.m_vIndices.data()),
        static_cast<int>(3 * sizeof(std::int32_t)), static_cast<int>(oMesh.GetVertexCount()),
        const_cast<float*>(oMesh.m_vVertices.data()), static_cast<int>(3 * sizeof(float)));
    auto pShape = std::make_unique<GriddedMeshShape>(pArray.get());
    vMeshes.push_back(std::move(pArray));
    return pShape;
}

BuiltShape MakeShape(const ShapeDesc& oShape, std::vector<std::unique_ptr<btStridingMeshInterface>>& vMeshes)
{
    BuiltShape oBuilt;
    switch (oShape.m_eType)
    {
    case ShapeDesc::E_SHAPE_PLANE:
        oBuilt.pShape = std::make_unique<HalfSpaceShape>(ToBullet(oShape.m_vNormal), oShape.m_fPlaneDistance);
        break;
    case ShapeDesc::E_SHAPE_HEIGHT_FIELD:
        oBuilt = MakeHeightField(*oShape.m_pHeightField);
        break;
    case ShapeDesc::E_SHAPE_TRIANGLE_MESH:
        oBuilt.pShape = MakeTriangleMesh(*oShape.m_pTriangleMesh, vMeshes);
        break;
    case ShapeDesc::E_SHAPE_SPHERE:
        oBuilt.pShape = std::make_unique<btSphereShape>(oShape.m_fRadius);
        break;
    case ShapeDesc::E_SHAPE_CAPSULE:
        oBuilt.pShape =
            std::make_unique<btCapsuleShape>(oShape.m_fRadius, oShape.m_fLength - 2.0f * oShape.m_fRadius);
        break;
    case ShapeDesc::E_SHAPE_BOX:
        oBuilt.pShape = std::make_unique<btBoxShape>(ToBullet(oShape.m_vDimensions * 0.5f));
        break;
    }
    return oBuilt;
}

// Many shapes of a static actor, each with a box, are gridded (Actor.h).
bool IsGriddedSet(const std::vector<ShapeDesc>& vShapes, bool bDynamic)
{
    Math::Vector3 vMin;
    Math::Vector3 vMax;
    return !bDynamic && vShapes.size() > Actor::s_uGriddedShapes &&
           std::all_of(vShapes.begin(), vShapes.end(),
                       [&](const ShapeDesc& oShape)
                       { return oShape.GetBoundingBox(oShape.m_oLocalPose, vMin, vMax); });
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
    m_vShapeDescs = oDesc.m_vShapes;
    const bool bGridded = IsGriddedSet(m_vShapeDescs, m_bDynamic);
    if (bGridded)
    {
        m_pGrid = std::make_unique<ShapeGrid>(m_vShapeDescs, ToBullet(oDesc.m_oGlobalPose));
    }
    btCollisionShape* pShape = BuildShapes(bGridded);
    if (m_vShapeDescs.size() == 1 && m_vShapeDescs.front().m_eType == ShapeDesc::E_SHAPE_TRIANGLE_MESH)
    {
        m_pTriangleMesh = m_vShapeDescs.front().m_pTriangleMesh.get();
    }
    btVector3 vInertia(0.0f, 0.0f, 0.0f);
    if (fMass > 0.0f)
    {
        pShape->calculateLocalInertia(fMass, vInertia);
        pShape = MakeMassFrame(pShape, oDesc.m_vCenterOfMassOffset);
    }
    btRigidBody::btRigidBodyConstructionInfo oInfo(fMass, nullptr, pShape, vInertia);
    oInfo.m_startWorldTransform = ToBodyTransform(oDesc.m_oGlobalPose);
    if (pBody)
    {
        oInfo.m_linearDamping = pBody->m_fLinearDamping >= 0.0f ? pBody->m_fLinearDamping : 0.0f;
        oInfo.m_angularDamping = pBody->m_fAngularDamping >= 0.0f ? pBody->m_fAngularDamping : 0.0f;
    }
    if (m_pMaterial)
    {
        oInfo.m_friction = m_pMaterial->GetFriction();
        oInfo.m_restitution = m_pMaterial->GetRestitution();
    }
    m_pBody = std::make_unique<btRigidBody>(oInfo);
    m_pBody->setUserPointer(this);
    if (m_bKinematic)
    {
        m_pBody->setCollisionFlags(m_pBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    if (m_bKinematic)
    {
        // A kinematic body's velocities follow its moves at every step.
        m_pBody->setActivationState(DISABLE_DEACTIVATION);
    }
    if (pBody && (pBody->m_iFlags & BodyDesc::E_BODY_FLAG_DISABLE_GRAVITY) != 0)
    {
        SetGravityDisabled(true);
    }
}

Actor::~Actor() = default;

bool Actor::IsInWorld() const
{
    return m_pBody->getBroadphaseHandle() != nullptr;
}

std::uint32_t Actor::GetSurfaceFlags(int iShape, int iTriangle) const
{
    const ShapeDesc* pShape = iShape >= 0 && static_cast<std::size_t>(iShape) < m_vShapeDescs.size()
                                  ? &m_vShapeDescs[iShape]
                                  : nullptr;
    const PhysicalMaterial* pMaterial =
        pShape && pShape->m_pTriangleMesh ? pShape->m_pTriangleMesh->GetTriangleMaterial(iTriangle) : nullptr;
    if (!pMaterial && pShape)
    {
        pMaterial = pShape->m_pMaterial;
    }
    if (!pMaterial)
    {
        pMaterial = m_pMaterial;
    }
    return pMaterial ? pMaterial->GetFlags() : 0u;
}

btTransform Actor::GetShapeTransform(std::size_t uShape) const
{
    return GetActorTransform() * m_vShapePlaces[uShape];
}

// Bullet's frame of a body is its centre of mass: the shapes hang in a compound of their own, moved by the
// offset, and the centre can move later without moving the shapes.
btCollisionShape* Actor::MakeMassFrame(btCollisionShape* pShapes, const Math::Vector3& vCenterOfMass)
{
    m_vCenterOfMass = vCenterOfMass;
    auto pMassFrame = std::make_unique<btCompoundShape>(false, 1);
    pMassFrame->addChildShape(btTransform(btQuaternion::getIdentity(), -ToBullet(m_vCenterOfMass)), pShapes);
    m_pMassFrame = pMassFrame.get();
    m_vShapes.push_back(std::move(pMassFrame));
    return m_pMassFrame;
}

// One shape at the actor's origin is used as it is; anything else goes into a compound.
btCollisionShape* Actor::BuildShapes(bool bGridded)
{
    for (const ShapeDesc& oShape : m_vShapeDescs)
    {
        BuiltShape oBuilt = MakeShape(oShape, m_vMeshes);
        m_vShapePlaces.push_back(ToBullet(oShape.m_oLocalPose) * oBuilt.oInner);
        m_vShapes.push_back(std::move(oBuilt.pShape));
    }
    if (!bGridded && m_vShapes.size() == 1 && m_vShapePlaces.front() == btTransform::getIdentity())
    {
        return m_vShapes.front().get();
    }
    auto pCompound = std::make_unique<btCompoundShape>(bGridded, static_cast<int>(m_vShapes.size()));
    for (std::size_t i = 0; i < m_vShapePlaces.size(); ++i)
    {
        pCompound->addChildShape(m_vShapePlaces[i], m_vShapes[i].get());
    }
    m_vShapes.push_back(std::move(pCompound));
    return m_vShapes.back().get();
}

// The manager's list of the game actors the physics moves depends on the owners.
void Actor::SetUserActor(GameServices::Actor* pActor)
{
    m_pUserActor = pActor;
    ++m_oManager.m_uActorsVersion;
}

btTransform Actor::GetActorTransform() const
{
    const btTransform& oBody = m_pBody->getWorldTransform();
    return btTransform(oBody.getBasis(), oBody * -ToBullet(m_vCenterOfMass));
}

btTransform Actor::ToBodyTransform(const Math::Matrix34& oPose) const
{
    const btTransform oActor = ToBullet(oPose);
    return btTransform(oActor.getBasis(), oActor * ToBullet(m_vCenterOfMass));
}

// The interpolation pose moves too, so that a kinematic actor placed here does not sweep from its old place.
void Actor::PlaceBody(const Math::Matrix34& oPose)
{
    const btTransform oTransform = ToBodyTransform(oPose);
    m_pBody->setWorldTransform(oTransform);
    m_pBody->setInterpolationWorldTransform(oTransform);
    // Bullet turns the world inertia only as a step moves the body, not for a body put elsewhere.
    m_bMomentsKept = false;
    m_iPoseStep = -1;
    m_iOrientationStep = -1;
    if (m_pGrid)
    {
        m_pGrid = std::make_unique<ShapeGrid>(m_vShapeDescs, GetActorTransform());
    }
    Wake();
    RefreshInWorld();
}

// The wheels ask for it every step: the kept pose holds it, worked out the same way.
Math::Vector3 Actor::GetGlobalPosition() const
{
    return GetKeptPose().GetTranslation();
}

// Read by every wheel of a truck each frame, kept as the pose is.
Math::Quaternion Actor::GetGlobalOrientation() const
{
    if (m_iOrientationStep != m_oManager.GetStepCount())
    {
        m_qOrientation = ToEngine(m_pBody->getWorldTransform().getRotation());
        m_iOrientationStep = m_oManager.GetStepCount();
    }
    return m_qOrientation;
}

Math::Matrix34 Actor::GetGlobalPose() const
{
    return GetKeptPose();
}

// Read many times a step (every wheel asks for its truck's pose): kept from the first read until the body
// moves, by a step or a write.
const Math::Matrix34& Actor::GetKeptPose() const
{
    if (m_iPoseStep != m_oManager.GetStepCount())
    {
        m_oPose = ToEngine(GetActorTransform());
        m_iPoseStep = m_oManager.GetStepCount();
    }
    return m_oPose;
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

void Actor::SetGlobalPose(const Math::Matrix34& oPose)
{
    PlaceBody(oPose);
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
    m_pBody->setWorldTransform(ToBodyTransform(oPose));
    m_iPoseStep = -1;
    m_iOrientationStep = -1;
    RefreshInWorld();
    MoveOwnerNode();
}

Math::Vector3 Actor::GetLinearVelocity() const
{
    return ToEngine(m_pBody->getLinearVelocity());
}

void Actor::SetLinearVelocity(const Math::Vector3& vVelocity)
{
    Wake();
    m_pBody->setLinearVelocity(ToBullet(vVelocity));
}

Math::Vector3 Actor::GetAngularVelocity() const
{
    return ToEngine(m_pBody->getAngularVelocity());
}

void Actor::SetAngularVelocity(const Math::Vector3& vVelocity)
{
    Wake();
    m_pBody->setAngularVelocity(ToBullet(vVelocity));
}

float Actor::GetMass() const
{
    const float fInverseMass = m_pBody->getInvMass();
    return fInverseMass > 0.0f ? 1.0f / fInverseMass : 0.0f;
}

void Actor::SetMass(float fMass)
{
    if (!CV_TEST(m_pMassFrame != nullptr) || !CV_TEST(fMass > 0.0f && std::isfinite(fMass)))
    {
        return;
    }
    const btVector3 vInertia = m_pBody->getLocalInertia() * (fMass / GetMass());
    Wake();
    m_pBody->setMassProps(fMass, vInertia);
    m_pBody->updateInertiaTensor();
    m_bMomentsKept = false;
}

Math::Vector3 Actor::GetMassSpaceInertiaTensor() const
{
    const btVector3& vInverse = m_pBody->getInvInertiaDiagLocal();
    auto Moment = [](float fInverse) { return fInverse > 0.0f ? 1.0f / fInverse : 0.0f; };
    return Math::Vector3(Moment(vInverse.x()), Moment(vInverse.y()), Moment(vInverse.z()));
}

void Actor::SetMassSpaceInertiaTensor(const Math::Vector3& vMoments)
{
    if (!CV_TEST(m_pMassFrame != nullptr) ||
        !CV_TEST(vMoments.x >= 0.0f && vMoments.y >= 0.0f && vMoments.z >= 0.0f))
    {
        return;
    }
    Wake();
    if (m_bMomentsKept && vMoments == m_vKeptMoments)
    {
        return;
    }
    m_pBody->setMassProps(GetMass(), ToBullet(vMoments));
    m_pBody->updateInertiaTensor();
    m_vKeptMoments = vMoments;
    // Setting them again changes nothing only when the mass reads back as itself.
    m_bMomentsKept = 1.0f / GetMass() == m_pBody->getInvMass();
}

Math::Vector3 Actor::GetCenterOfMassLocalPosition() const
{
    return m_vCenterOfMass;
}

Math::Vector3 Actor::GetCenterOfMassGlobalPosition() const
{
    return ToEngine(m_pBody->getWorldTransform().getOrigin());
}

// The actor stays where it is: the body's frame moves with the centre, the shapes back by as much.
void Actor::SetCenterOfMassLocalPosition(const Math::Vector3& vOffset)
{
    if (!CV_TEST(m_pMassFrame != nullptr) || vOffset == m_vCenterOfMass)
    {
        return;
    }
    const Math::Matrix34 oPose = GetGlobalPose();
    m_vCenterOfMass = vOffset;
    m_pMassFrame->updateChildTransform(0,
                                       btTransform(btQuaternion::getIdentity(), -ToBullet(m_vCenterOfMass)));
    PlaceBody(oPose);
}

void Actor::AddImpulseAtLocalPosition(const Math::Vector3& vImpulse, const Math::Vector3& vLocalPoint)
{
    const btVector3 vArm = m_pBody->getWorldTransform().getBasis() * ToBullet(vLocalPoint - m_vCenterOfMass);
    Wake();
    m_pBody->applyImpulse(ToBullet(vImpulse), vArm);
}

void Actor::AddTorque(const Math::Vector3& vTorque, int)
{
    if (TakesForces())
    {
        Wake();
        m_pBody->applyTorque(ToBullet(vTorque));
    }
}

void Actor::AddForce(const Math::Vector3& vForce, int)
{
    if (TakesForces())
    {
        Wake();
        m_pBody->applyCentralForce(ToBullet(vForce));
    }
}

void Actor::AddForceAtPos(const Math::Vector3& vForce, const Math::Vector3& vPoint, int)
{
    ApplyForceAtArm(vForce, ToBullet(vPoint) - m_pBody->getWorldTransform().getOrigin());
}

void Actor::AddForceAtLocalPos(const Math::Vector3& vForce, const Math::Vector3& vLocalPoint, int)
{
    ApplyForceAtArm(vForce,
                    m_pBody->getWorldTransform().getBasis() * ToBullet(vLocalPoint - m_vCenterOfMass));
}

void Actor::AddLocalForceAtLocalPos(const Math::Vector3& vLocalForce, const Math::Vector3& vLocalPoint, int)
{
    const btMatrix3x3& oBasis = m_pBody->getWorldTransform().getBasis();
    ApplyForceAtArm(ToEngine(oBasis * ToBullet(vLocalForce)),
                    oBasis * ToBullet(vLocalPoint - m_vCenterOfMass));
}

void Actor::ApplyForceAtArm(const Math::Vector3& vForce, const btVector3& vArm)
{
    if (TakesForces())
    {
        Wake();
        m_pBody->applyForce(ToBullet(vForce), vArm);
    }
}

void Actor::SetActive(bool bActive)
{
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        Wake();
        m_oManager.RefreshActive(*this);
    }
}

void Actor::ReleaseJoints()
{
    m_oManager.ReleaseJoints(*this);
}

float Actor::GetLinearDamping() const
{
    return m_pBody->getLinearDamping();
}

float Actor::GetAngularDamping() const
{
    return m_pBody->getAngularDamping();
}

void Actor::SetLinearDamping(float fDamping)
{
    m_pBody->setDamping(fDamping, m_pBody->getAngularDamping());
}

void Actor::SetAngularDamping(float fDamping)
{
    m_pBody->setDamping(m_pBody->getLinearDamping(), fDamping);
}

void Actor::SetCollisionGroup(int iGroup)
{
    if (!CV_TEST(iGroup >= 0 && iGroup < PhysicsManagerDesc::s_iGroupCount))
    {
        return;
    }
    m_iCollisionGroup = iGroup;
    Wake();
    m_oManager.RefreshCollisionFilter(*this);
}

void Actor::SetGravityDisabled(bool bDisabled)
{
    m_bGravityDisabled = bDisabled;
    Wake();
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

// Bullet wakes a body for a contact with a body awake; the engine wakes it for every write that changes its
// motion. Bullet's own activate, inline: a body that takes forces is set active unless its deactivation is
// off or it is out of the simulation, and its rest clock starts again. Wheels and the truck's physics wake
// the body a few times a step, mostly already active: then only the clock is written.
void Actor::Wake()
{
    btRigidBody& oBody = *m_pBody;
    if ((oBody.getCollisionFlags() &
         (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) != 0)
    {
        return;
    }
    const int iState = oBody.getActivationState();
    if (iState != ACTIVE_TAG && iState != DISABLE_DEACTIVATION && iState != DISABLE_SIMULATION)
    {
        oBody.forceActivationState(ACTIVE_TAG);
    }
    oBody.setDeactivationTime(0.0f);
}

// A joint's other body may move without touching this one, and Bullet wakes bodies for contacts alone.
void Actor::SetHeldByJoint(bool bHeld)
{
    if (TakesForces())
    {
        m_pBody->forceActivationState(bHeld ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        m_pBody->setDeactivationTime(0.0f);
    }
}

void Actor::MoveOwner() const
{
    if (!m_bDynamic || m_bKinematic || !m_bActive)
    {
        return;
    }
    if (m_pOwnerNode)
    {
        MoveOwnerNode();
    }
    else if (m_pUserActor)
    {
        const btTransform oTransform = GetActorTransform();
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

// The broadphase bounds follow a pose set between steps, so that a ray cast at once sees the new place. A
// moving body that touches nothing needs its bounds for rays alone: they wait for the next query that may
// hit it.
void Actor::RefreshInWorld()
{
    if (!m_pBody->getBroadphaseHandle())
    {
        return;
    }
    if (m_bDynamic && m_oManager.GetGroupCollisionMask(m_iCollisionGroup) == 0)
    {
        m_bBoundsWaiting = true;
        m_oManager.m_uWaitingBoundsGroups |= 1u << static_cast<unsigned>(m_iCollisionGroup);
        return;
    }
    m_oManager.GetWorld()->updateSingleAabb(m_pBody.get());
}

} // namespace Corvane::Physics
