#include "Corvane/Physics/PhysicsManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/LinkedPhysicNode.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/CollisionDispatcher.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/DistanceJoint.h"
#include "Corvane/Physics/DynamicsWorld.h"
#include "Corvane/Physics/GriddedMeshShape.h"
#include "Corvane/Physics/HeightFieldDesc.h"
#include "Corvane/Physics/Joint.h"
#include "Corvane/Physics/JointDesc.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/ShapeGrid.h"
#include "Corvane/Physics/SixDofJointDesc.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Corvane::Physics
{

namespace
{

// Queries of more masks than this since the bodies last changed start the lists afresh; a race asks a few.
constexpr std::size_t s_uMaxRayCandidateLists = 16;
// A moving body's broadphase box reaches this share of its size further the way it moves. Without it a
// truck left its box (5 cm of room) every step, and each step took its box out of the tree, put it back
// and looked for new pairs; with it a truck keeps its box for a few steps. The pairs the narrow phase tests
// are found a little earlier; the contacts come from the narrow phase alone.
constexpr btScalar BOX_PREDICTION = 0.5f;

bool IsUsable(const PhysicsManagerDesc& oDesc)
{
    const auto oGravity = oDesc.m_oParameters.find(PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY);
    return CV_TEST(oDesc.m_fFixedStep > 0.0f && std::isfinite(oDesc.m_fFixedStep)) &&
           CV_TEST(oGravity != oDesc.m_oParameters.end() && std::isfinite(oGravity->second));
}

// Planes, height fields and meshes are level geometry: Bullet moves none of them.
bool IsShapeUsable(const ShapeDesc& oShape, bool bMoves)
{
    switch (oShape.m_eType)
    {
    case ShapeDesc::E_SHAPE_PLANE:
        return CV_TEST(!bMoves);
    case ShapeDesc::E_SHAPE_HEIGHT_FIELD:
        return CV_TEST(!bMoves) && CV_TEST(oShape.m_pHeightField && oShape.m_pHeightField->IsUsable());
    case ShapeDesc::E_SHAPE_TRIANGLE_MESH:
        return CV_TEST(!bMoves) && CV_TEST(oShape.m_pTriangleMesh && oShape.m_pTriangleMesh->IsUsable());
    case ShapeDesc::E_SHAPE_SPHERE:
        return CV_TEST(oShape.m_fRadius > 0.0f && std::isfinite(oShape.m_fRadius));
    case ShapeDesc::E_SHAPE_CAPSULE:
        return CV_TEST(oShape.m_fRadius > 0.0f && std::isfinite(oShape.m_fRadius) &&
                       oShape.m_fLength >= 2.0f * oShape.m_fRadius && std::isfinite(oShape.m_fLength));
    case ShapeDesc::E_SHAPE_BOX:
        break;
    }
    return CV_TEST(oShape.m_vDimensions.x > 0.0f && oShape.m_vDimensions.y > 0.0f &&
                   oShape.m_vDimensions.z > 0.0f);
}

bool IsActorUsable(const ActorDesc& oDesc)
{
    const BodyDesc* pBody = oDesc.m_pBody;
    const bool bMoves =
        pBody && (pBody->m_fMass > 0.0f || (pBody->m_iFlags & BodyDesc::E_BODY_FLAG_KINEMATIC));
    if (!CV_TEST(!oDesc.m_vShapes.empty()) ||
        !CV_TEST(oDesc.m_iCollisionGroup >= 0 && oDesc.m_iCollisionGroup < PhysicsManagerDesc::s_iGroupCount))
    {
        return false;
    }
    return std::all_of(oDesc.m_vShapes.begin(), oDesc.m_vShapes.end(),
                       [bMoves](const ShapeDesc& oShape) { return IsShapeUsable(oShape, bMoves); });
}

Math::Vector3 GravityOf(const PhysicsManagerDesc& oDesc)
{
    const auto oGravity = oDesc.m_oParameters.find(PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY);
    return Math::Vector3(0.0f, 0.0f, oGravity != oDesc.m_oParameters.end() ? -oGravity->second : 0.0f);
}

using CollisionSlot = int (GameServices::Component::*)(const ContactReport&);

// One side's report of a pair event to the components of that side's user actor.
void ReportContact(const ContactTracker::PairEvent& oEvent, int iSide, CollisionSlot pfnSlot)
{
    const Actor* pSelf = oEvent.m_apActors[iSide];
    const Actor* pOther = oEvent.m_apActors[1 - iSide];
    GameServices::Actor* pUser = pSelf && pOther ? pSelf->GetUserActor() : nullptr;
    if (!pUser)
    {
        return;
    }
    ContactReport oReport;
    oReport.m_pActor = pSelf;
    oReport.m_uPairId = oEvent.m_uPairId;
    oReport.m_pOtherActor = pOther->GetUserActor();
    oReport.m_vPoint = oEvent.m_vPoint;
    oReport.m_vNormal = iSide == 0 ? oEvent.m_vNormal : -oEvent.m_vNormal;
    oReport.m_uEvents = oEvent.m_uEvents;
    for (std::size_t i = 0; i < pUser->GetComponents().size(); ++i)
    {
        (pUser->GetComponents()[i].get()->*pfnSlot)(oReport);
    }
}

int GroupBits(std::uint32_t uBits)
{
    return static_cast<int>(uBits);
}

// Whether the segment comes near the plane (the shape placed in the world at oPlace): a segment whose ends
// both lie more than a centimetre on one side of it cannot hit it, whatever rounding Bullet's test of the
// plane's triangles meets.
bool NearsPlane(const ShapeDesc& oPlane, const btTransform& oPlace, const btVector3& vFrom,
                const btVector3& vTo)
{
    constexpr btScalar fClearance = 0.01f; // m
    const btVector3 vNormal = oPlace.getBasis() * ToBullet(oPlane.m_vNormal);
    const btScalar fOffset = oPlane.m_fPlaneDistance + vNormal.dot(oPlace.getOrigin());
    const btScalar fFrom = vNormal.dot(vFrom) - fOffset;
    const btScalar fTo = vNormal.dot(vTo) - fOffset;
    return !((fFrom > fClearance && fTo > fClearance) || (fFrom < -fClearance && fTo < -fClearance));
}

} // namespace

// The closest hit among the bodies a query tries (PhysicsManager::GetRayCandidates). Named in the engine's
// namespace: the actor lets it read the shapes it tries.
class ClosestActorCallback final : public btCollisionWorld::ClosestRayResultCallback
{
public:
    ClosestActorCallback(const btVector3& vFrom, const btVector3& vTo) : ClosestRayResultCallback(vFrom, vTo)
    {
    }

    // Called for each hit nearer than the nearest so far: the last call is the nearest hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& oResult, bool bNormalInWorldSpace) override
    {
        m_iHitShape = m_iShape;
        m_iTriangle = oResult.m_localShapeInfo ? oResult.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(oResult, bNormalInWorldSpace);
    }

    // The ray on the shapes of a gridded actor whose boxes the ray's box overlaps, in their order.
    void TryGridded(const Actor& oActor)
    {
        btVector3 vMin = m_rayFromWorld;
        btVector3 vMax = m_rayFromWorld;
        vMin.setMin(m_rayToWorld);
        vMax.setMax(m_rayToWorld);
        std::vector<int> vShapes;
        oActor.m_pGrid->Gather(vMin, vMax, vShapes);
        for (const int iShape : vShapes)
        {
            const auto uShape = static_cast<std::size_t>(iShape);
            TryShape(oActor, uShape, *oActor.m_vShapes[uShape], oActor.GetShapeTransform(uShape),
                     oActor.GetBody());
        }
    }

    // The ray on the body of an actor (one the query needs). An actor of one shape is Bullet's to test. The
    // shapes of any other are tried one by one, in their order and at their places, as Bullet tests a
    // compound's children, so that the hit names its shape.
    void TryActor(btCollisionObject& oObject)
    {
        const auto& oActor = *static_cast<const Actor*>(oObject.getUserPointer());
        const std::size_t uShapes = oActor.m_vShapeDescs.size();
        if (uShapes == 1)
        {
            TryShape(oActor, 0, *oObject.getCollisionShape(), oObject.getWorldTransform(), oObject);
            return;
        }
        for (std::size_t i = 0; i < uShapes; ++i)
        {
            TryShape(oActor, i, *oActor.m_vShapes[i], oActor.GetShapeTransform(i), oObject);
        }
    }

    int m_iHitShape = 0; // the hit's shape, an index of the actor's shapes
    int m_iTriangle = -1;

private:
    // The actor's shape uShape, placed at oPlace, Bullet's shape oShape standing for it (a compound around
    // a lone shape with a place of its own). A plane the ray stays well away from is left out: Bullet would
    // test two triangles of it for nothing (the sea under every wheel's ray).
    void TryShape(const Actor& oActor, std::size_t uShape, const btCollisionShape& oShape,
                  const btTransform& oPlace, btCollisionObject& oObject)
    {
        m_iShape = static_cast<int>(uShape);
        const ShapeDesc& oDesc = oActor.m_vShapeDescs[uShape];
        const bool bBare = &oShape == oActor.m_vShapes[uShape].get();
        if (bBare && oDesc.m_eType == ShapeDesc::E_SHAPE_PLANE &&
            !NearsPlane(oDesc, oPlace, m_rayFromWorld, m_rayToWorld))
        {
            return;
        }
        if (bBare && oDesc.m_eType == ShapeDesc::E_SHAPE_TRIANGLE_MESH)
        {
            TryMesh(static_cast<const GriddedMeshShape&>(oShape), oPlace, oObject);
            return;
        }
        const btTransform oFrom(btMatrix3x3::getIdentity(), m_rayFromWorld);
        const btTransform oTo(btMatrix3x3::getIdentity(), m_rayToWorld);
        btCollisionWorld::rayTestSingle(oFrom, oTo, &oObject, &oShape, oPlace, *this);
    }

    // The mesh's nearest triangle along the ray in the mesh's frame, reported as Bullet's ray test of a
    // concave shape reports its last hit (this callback asks for no flags), without its way through the
    // shape's generic triangle walk and a call per triangle.
    void TryMesh(const GriddedMeshShape& oMesh, const btTransform& oPlace, const btCollisionObject& oObject)
    {
        const btTransform oToMesh = oPlace.inverse();
        GriddedMeshShape::RayHit oHit;
        oHit.m_fFraction = m_closestHitFraction;
        if (!oMesh.CastClosestRay(oToMesh * m_rayFromWorld, oToMesh * m_rayToWorld, oHit))
        {
            return;
        }
        btCollisionWorld::LocalShapeInfo oShape;
        oShape.m_shapePart = oHit.m_iPart;
        oShape.m_triangleIndex = oHit.m_iTriangle;
        btCollisionWorld::LocalRayResult oResult(&oObject, &oShape, oPlace.getBasis() * oHit.m_vNormal,
                                                 oHit.m_fFraction);
        addSingleResult(oResult, true);
    }

    int m_iShape = 0; // the shape TryActor tries
};

namespace
{

// A ray against the boxes the broadphase keeps of the bodies, tested as the broadphase's own ray query
// tests them: by the inverse of the ray's unit direction, its signs and the ray's length along it. A body
// whose box the ray misses cannot be hit. Most boxes a wheel's ray meets are told without that test: the
// level's, which the ray starts inside, and the sea's, far below the ray; the direction is then never
// worked out.
class RayBoxTest
{
public:
    RayBoxTest(const btVector3& vFrom, const btVector3& vTo) : m_vFrom(vFrom), m_vTo(vTo)
    {
        // A length well inside the float range normalizes to a finite unit direction, whose dot with the
        // ray is then positive.
        const btScalar fLength2 = (vTo - vFrom).length2();
        m_bSomeLength = fLength2 > 1e-12f && fLength2 < 1e30f;
        m_vLow = vFrom;
        m_vLow.setMin(vTo);
        m_vHigh = vFrom;
        m_vHigh.setMax(vTo);
        const btVector3 vSpan = m_vHigh - m_vLow;
        const btScalar fSpan = vSpan.x() + vSpan.y() + vSpan.z();
        m_vRoom = (m_vLow.absolute() + m_vHigh.absolute() + btVector3(fSpan, fSpan, fSpan)) * 1e-5f +
                  btVector3(0.01f, 0.01f, 0.01f);
    }

    // A ray of some length that starts strictly inside the box crosses it, whatever the rounding: the
    // test finds it entering at a negative distance and leaving at a positive one, on every axis. The
    // level's geometry has boxes around most of the level, and a wheel's ray starts inside them.
    bool Crosses(const btDbvtVolume& oBox) const
    {
        if (m_bSomeLength && StartsInside(oBox))
        {
            return true;
        }
        if (MissesSegmentBox(oBox))
        {
            return false;
        }
        MakeDirection();
        // A ray of some length was asked already.
        if (!m_bSomeLength && m_fLength > 0.0f && StartsInside(oBox))
        {
            return true;
        }
        const btVector3 aBounds[2] = {oBox.Mins(), oBox.Maxs()};
        btScalar fEntry = 1.0f;
        return btRayAabb2(m_vFrom, m_vInverse, m_auSigns, aBounds, fEntry, 0.0f, m_fLength);
    }

private:
    bool StartsInside(const btDbvtVolume& oBox) const
    {
        const btVector3& vMin = oBox.Mins();
        const btVector3& vMax = oBox.Maxs();
        return vMin.x() < m_vFrom.x() && m_vFrom.x() < vMax.x() && vMin.y() < m_vFrom.y() &&
               m_vFrom.y() < vMax.y() && vMin.z() < m_vFrom.z() && m_vFrom.z() < vMax.z();
    }

    // Whether the box lies clear of the box around the ray's two ends on some axis, by more than the
    // rounding of the broadphase's test could close: along that axis the ray would reach the box only
    // beyond its length. The rounding grows with the coordinates compared and the ray's length. A NaN
    // compares false and goes to the full test.
    bool MissesSegmentBox(const btDbvtVolume& oBox) const
    {
        const btVector3& vMin = oBox.Mins();
        const btVector3& vMax = oBox.Maxs();
        const btVector3 vBelow = m_vLow - (vMax + m_vRoom + vMax.absolute() * 1e-5f);
        const btVector3 vAbove = vMin - (m_vHigh + m_vRoom + vMin.absolute() * 1e-5f);
        return vBelow.x() > 0.0f || vBelow.y() > 0.0f || vBelow.z() > 0.0f || vAbove.x() > 0.0f ||
               vAbove.y() > 0.0f || vAbove.z() > 0.0f;
    }

    void MakeDirection() const
    {
        if (m_bDirectionMade)
        {
            return;
        }
        const btVector3 vDirection = (m_vTo - m_vFrom).normalized();
        for (int i = 0; i < 3; ++i)
        {
            m_vInverse[i] = vDirection[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / vDirection[i];
            m_auSigns[i] = m_vInverse[i] < 0.0f ? 1u : 0u;
        }
        m_fLength = vDirection.dot(m_vTo - m_vFrom);
        m_bDirectionMade = true;
    }

    btVector3 m_vFrom;
    btVector3 m_vTo;
    bool m_bSomeLength = false;
    btVector3 m_vLow;  // the least corner of the box around the ray's ends
    btVector3 m_vHigh; // its greatest
    btVector3 m_vRoom; // per axis, more than the rounding of the full test along it
    // Worked out when a box first needs the full test.
    mutable bool m_bDirectionMade = false;
    mutable btVector3 m_vInverse;
    mutable unsigned int m_auSigns[3] = {0u, 0u, 0u};
    mutable btScalar m_fLength = 0.0f;
};

// Whether a query with that mask and kind may hit the body: an actor's, of a group in the mask, of the kind.
bool IsActorRayCandidate(const Actor& oActor, std::uint32_t uGroupMask, PhysicsManager::RaycastShapes eShapes)
{
    if ((uGroupMask & (1u << static_cast<unsigned>(oActor.GetCollisionGroup()))) == 0)
    {
        return false;
    }
    const int iKind = oActor.IsDynamic() ? PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES
                                         : PhysicsManager::E_RAYCAST_STATIC_SHAPES;
    return (eShapes & iKind) != 0;
}

// Gridded actors are tried through their grids, not as bodies of the world.
bool IsRayCandidate(const btCollisionObject& oObject, std::uint32_t uGroupMask,
                    PhysicsManager::RaycastShapes eShapes)
{
    const auto* pActor = static_cast<const Actor*>(oObject.getUserPointer());
    return oObject.getBroadphaseHandle() && pActor && !pActor->IsGridded() &&
           IsActorRayCandidate(*pActor, uGroupMask, eShapes);
}

// Whether two collision groups' bodies touch, as the broadphase tests it.
bool GroupsTouch(const PhysicsManagerDesc& oDesc, int iGroup0, int iGroup1)
{
    return (oDesc.GetGroupCollisionMask(iGroup0) & (1u << static_cast<unsigned>(iGroup1))) != 0 &&
           (oDesc.GetGroupCollisionMask(iGroup1) & (1u << static_cast<unsigned>(iGroup0))) != 0;
}

// The world's own ray query walks the broadphase's tree of every body's box; a level holds a few dozen
// bodies and most of them are left out by the mask, so only the bodies the query may hit are tried, in the
// world's order, each whose box the ray crosses. The boxes tested are the broadphase's, so the same bodies
// are tried.
void CastRay(const std::vector<btCollisionObject*>& vCandidates, ClosestActorCallback& oCallback)
{
    const RayBoxTest oBoxTest(oCallback.m_rayFromWorld, oCallback.m_rayToWorld);
    for (std::size_t i = 0; i < vCandidates.size() && oCallback.m_closestHitFraction != 0.0f; ++i)
    {
        btCollisionObject& oObject = *vCandidates[i];
        const auto* pProxy = static_cast<const btDbvtProxy*>(oObject.getBroadphaseHandle());
        if (oBoxTest.Crosses(pProxy->leaf->volume))
        {
            oCallback.TryActor(oObject);
        }
    }
}

} // namespace

PhysicsManager* PhysicsManager::s_pInstance = nullptr;

PhysicsManager::PhysicsManager() : m_vGravity(GravityOf(m_oDesc)) {}

PhysicsManager::~PhysicsManager()
{
    while (!m_vJoints.empty())
    {
        DestroyJoint(*m_vJoints.back());
    }
    while (!m_vActors.empty())
    {
        DestroyActor(*m_vActors.back());
    }
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

int PhysicsManager::Create(const PhysicsManagerDesc& oDesc)
{
    if (!CV_TEST(!m_pWorld) || !IsUsable(oDesc))
    {
        return CV_E_FAILED;
    }
    m_oDesc = oDesc;
    m_vGravity = GravityOf(m_oDesc);
    m_pCollisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    m_pDispatcher = std::make_unique<CollisionDispatcher>(m_pCollisionConfiguration.get());
    m_pBroadphase = std::make_unique<btDbvtBroadphase>();
    m_pBroadphase->setVelocityPrediction(BOX_PREDICTION);
    m_pSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_pWorld = std::make_unique<DynamicsWorld>(m_pDispatcher.get(), m_pBroadphase.get(), m_pSolver.get(),
                                               m_pCollisionConfiguration.get());
    m_pWorld->setGravity(ToBullet(GetGravity()));
    m_iStepCount = 0;
    s_pInstance = this;
    return 0;
}

void PhysicsManager::Step(float fStep)
{
    if (!CV_TEST(m_pWorld) || !CV_TEST(fStep > 0.0f))
    {
        return;
    }
    for (const std::unique_ptr<DistanceJoint>& pJoint : m_vDistanceJoints)
    {
        pJoint->Solve();
    }
    for (const std::unique_ptr<Actor>& pActor : m_vActors)
    {
        pActor->m_vContactVelocity = pActor->GetLinearVelocity();
    }
    PlaceGriddedActors(fStep);
    // No sub-steps: Bullet then integrates exactly fStep and leaves no remainder to interpolate.
    m_pWorld->stepSimulation(fStep, 0);
    ++m_iStepCount;
    DestroyBrokenJoints();
    for (const std::unique_ptr<Actor>& pActor : m_vActors)
    {
        pActor->MoveOwner();
    }
    ReportContacts();
}

// A slot may destroy actors or make others: the events are read by index, and the tracker stops naming an
// actor that goes.
void PhysicsManager::ReportContacts()
{
    m_oContacts.Update(*m_pDispatcher);
    const auto pfnSlots = {&GameServices::Component::OnCollisionPhysics,
                           &GameServices::Component::OnCollisionGameplay};
    for (const auto pfnSlot : pfnSlots)
    {
        for (std::size_t i = 0; i < m_oContacts.GetEvents().size(); ++i)
        {
            for (int iSide = 0; iSide < 2; ++iSide)
            {
                ReportContact(m_oContacts.GetEvents()[i], iSide, pfnSlot);
            }
        }
    }
}

bool PhysicsManager::RaycastClosest(const Ray& oRay, std::uint32_t uGroupMask, RaycastHit& oHit,
                                    RaycastShapes eShapes) const
{
    oHit = RaycastHit();
    if (!m_pWorld || !(oRay.m_fLength > 0.0f))
    {
        return false;
    }
    RefreshWaitingBounds(uGroupMask, eShapes);
    const btVector3 vFrom = ToBullet(oRay.m_vOrigin);
    const btVector3 vTo = ToBullet(oRay.m_vOrigin + oRay.m_vDirection * oRay.m_fLength);
    ClosestActorCallback oCallback(vFrom, vTo);
    CastRay(GetRayCandidates(uGroupMask, eShapes), oCallback);
    for (const Actor* pGridded : m_vGriddedActors)
    {
        if (IsActorRayCandidate(*pGridded, uGroupMask, eShapes))
        {
            oCallback.TryGridded(*pGridded);
        }
    }
    if (!oCallback.hasHit())
    {
        return false;
    }
    auto* pActor = static_cast<Actor*>(oCallback.m_collisionObject->getUserPointer());
    oHit.m_pActor = pActor;
    oHit.m_vPoint = ToEngine(oCallback.m_hitPointWorld);
    oHit.m_vNormal = ToEngine(oCallback.m_hitNormalWorld).GetNormalized();
    oHit.m_fDistance = oCallback.m_closestHitFraction * oRay.m_fLength;
    const ShapeDesc& oShape = pActor->GetShapes()[static_cast<std::size_t>(oCallback.m_iHitShape)];
    oHit.m_iTriangleIndex = oShape.m_eType == ShapeDesc::E_SHAPE_TRIANGLE_MESH ? oCallback.m_iTriangle : -1;
    oHit.m_uSurfaceFlags = pActor->GetSurfaceFlags(oCallback.m_iHitShape, oHit.m_iTriangleIndex);
    return true;
}

const std::vector<btCollisionObject*>& PhysicsManager::GetRayCandidates(std::uint32_t uGroupMask,
                                                                        RaycastShapes eShapes) const
{
    const btCollisionObjectArray& vObjects = m_pWorld->getCollisionObjectArray();
    if (m_uRayCandidatesVersion != m_uBodiesVersion || m_iRayCandidatesWorldSize != vObjects.size() ||
        m_uRayCandidateLists >= s_uMaxRayCandidateLists)
    {
        m_uRayCandidateLists = 0;
        m_uRayCandidatesVersion = m_uBodiesVersion;
        m_iRayCandidatesWorldSize = vObjects.size();
    }
    for (std::size_t i = 0; i < m_uRayCandidateLists; ++i)
    {
        const RayCandidates& oList = m_vRayCandidates[i];
        if (oList.m_uGroupMask == uGroupMask && oList.m_eShapes == eShapes)
        {
            return oList.m_vObjects;
        }
    }
    if (m_uRayCandidateLists == m_vRayCandidates.size())
    {
        m_vRayCandidates.emplace_back();
    }
    RayCandidates& oList = m_vRayCandidates[m_uRayCandidateLists++];
    oList.m_uGroupMask = uGroupMask;
    oList.m_eShapes = eShapes;
    oList.m_vObjects.clear();
    // Room for every actor the manager may put in the world.
    oList.m_vObjects.reserve(std::max(static_cast<std::size_t>(vObjects.size()), m_vActors.size()));
    for (int i = 0; i < vObjects.size(); ++i)
    {
        if (IsRayCandidate(*vObjects[i], uGroupMask, eShapes))
        {
            oList.m_vObjects.push_back(vObjects[i]);
        }
    }
    return oList.m_vObjects;
}

void PhysicsManager::RefreshWaitingBounds(std::uint32_t uGroupMask, RaycastShapes eShapes) const
{
    if ((eShapes & E_RAYCAST_DYNAMIC_SHAPES) == 0 || (uGroupMask & m_uWaitingBoundsGroups) == 0)
    {
        return;
    }
    for (const std::unique_ptr<Actor>& pActor : m_vActors)
    {
        if (pActor->m_bBoundsWaiting && pActor->GetBody().getBroadphaseHandle())
        {
            m_pWorld->updateSingleAabb(&pActor->GetBody());
        }
        pActor->m_bBoundsWaiting = false;
    }
    m_uWaitingBoundsGroups = 0;
}

const std::vector<PhysicsManager::MovedActor>& PhysicsManager::GetMovedActors() const
{
    if (m_uMovedActorsVersion == m_uActorsVersion)
    {
        return m_vMovedActors;
    }
    m_vMovedActors.clear();
    for (std::size_t i = 0; i < m_vActors.size(); ++i)
    {
        const Actor& oBody = *m_vActors[i];
        GameServices::Actor* pActor = oBody.GetUserActor();
        if (pActor && oBody.IsDynamic() && !oBody.IsKinematic() &&
            std::none_of(m_vMovedActors.begin(), m_vMovedActors.end(),
                         [pActor](const MovedActor& oMoved) { return oMoved.m_pActor == pActor; }))
        {
            m_vMovedActors.push_back({pActor, i});
        }
    }
    m_uMovedActorsVersion = m_uActorsVersion;
    return m_vMovedActors;
}

Actor* PhysicsManager::CreateActor(const ActorDesc& oDesc)
{
    if (!CV_TEST(m_pWorld) || !IsActorUsable(oDesc))
    {
        return nullptr;
    }
    ++m_uActorsVersion;
    m_vActors.push_back(std::unique_ptr<Actor>(new Actor(*this, oDesc)));
    Actor& oActor = *m_vActors.back();
    AddBody(oActor);
    if (oActor.GetOwnerNode())
    {
        oActor.GetOwnerNode()->SetPhysicActor(&oActor);
    }
    return &oActor;
}

void PhysicsManager::DestroyActor(Actor& oActor)
{
    ReleaseJoints(oActor);
    m_oContacts.Forget(oActor);
    if (oActor.IsActive())
    {
        RemoveBody(oActor);
    }
    if (oActor.GetOwnerNode() && oActor.GetOwnerNode()->GetPhysicActor() == &oActor)
    {
        oActor.GetOwnerNode()->SetPhysicActor(nullptr);
    }
    const auto it =
        std::find_if(m_vActors.begin(), m_vActors.end(),
                     [&oActor](const std::unique_ptr<Actor>& pActor) { return pActor.get() == &oActor; });
    ++m_uActorsVersion;
    m_vActors.erase(it);
}

void PhysicsManager::RefreshCollisionFilter(Actor& oActor)
{
    btBroadphaseProxy* pProxy = oActor.GetBody().getBroadphaseHandle();
    if (!pProxy)
    {
        return;
    }
    const int iGroup = oActor.GetCollisionGroup();
    pProxy->m_collisionFilterGroup = GroupBits(1u << static_cast<unsigned>(iGroup));
    pProxy->m_collisionFilterMask = GroupBits(GetGroupCollisionMask(iGroup));
    // A new proxy drops the pairs of the old group and finds the pairs of the new one at once.
    m_pWorld->refreshBroadphaseProxy(&oActor.GetBody());
    ++m_uBodiesVersion;
}

void PhysicsManager::AddBody(Actor& oActor)
{
    if (oActor.IsGridded())
    {
        m_vGriddedActors.push_back(&oActor);
        return;
    }
    const int iGroup = oActor.GetCollisionGroup();
    m_pWorld->addRigidBody(&oActor.GetBody(), GroupBits(1u << static_cast<unsigned>(iGroup)),
                           GroupBits(GetGroupCollisionMask(iGroup)));
    ++m_uBodiesVersion;
}

void PhysicsManager::RemoveBody(Actor& oActor)
{
    std::erase(m_vGriddedActors, &oActor);
    if (oActor.IsInWorld())
    {
        m_pWorld->removeRigidBody(&oActor.GetBody());
        ++m_uBodiesVersion;
    }
}

// In the world, a gridded actor pairs only with the groups of the bodies near it: the bodies far from its
// shapes, in other groups, meet no pair of it.
void PhysicsManager::PlaceGriddedActors(float fStep)
{
    for (Actor* pGridded : m_vGriddedActors)
    {
        const int iGroup = pGridded->GetCollisionGroup();
        const std::uint32_t uMask = GetGroupCollisionMask(iGroup) & GetGroupsNear(*pGridded, fStep);
        const btBroadphaseProxy* pProxy = pGridded->GetBody().getBroadphaseHandle();
        if ((pProxy ? static_cast<std::uint32_t>(pProxy->m_collisionFilterMask) : 0u) == uMask)
        {
            continue;
        }
        if (pProxy)
        {
            m_pWorld->removeRigidBody(&pGridded->GetBody());
        }
        if (uMask != 0)
        {
            m_pWorld->addRigidBody(&pGridded->GetBody(), GroupBits(1u << static_cast<unsigned>(iGroup)),
                                   GroupBits(uMask));
        }
        ++m_uBodiesVersion;
    }
}

// A body's broadphase box is that of its place when the last step began: it is widened by two steps of its
// speed (no more than a body that a step's contacts still catch goes) and a margin, so that the gridded
// actor is in before the body reaches one of its shapes. Only bodies that forces move count: a kinematic
// body, or one of no mass, goes through static geometry.
std::uint32_t PhysicsManager::GetGroupsNear(const Actor& oGridded, float fStep) const
{
    constexpr btScalar fMargin = 0.5f;   // m
    constexpr btScalar fFarthest = 5.0f; // m in two steps
    std::uint32_t uGroups = 0;
    for (const std::unique_ptr<Actor>& pActor : m_vActors)
    {
        const btBroadphaseProxy* pProxy = pActor->GetBody().getBroadphaseHandle();
        const std::uint32_t uGroup = 1u << static_cast<unsigned>(pActor->GetCollisionGroup());
        if (!pActor->TakesForces() || pActor->GetBody().getInvMass() == 0.0f || !pProxy ||
            (uGroups & uGroup) != 0 ||
            !GroupsTouch(m_oDesc, pActor->GetCollisionGroup(), oGridded.GetCollisionGroup()))
        {
            continue;
        }
        const btScalar fReach =
            std::min(2.0f * fStep * pActor->GetBody().getLinearVelocity().length(), fFarthest) + fMargin;
        const btVector3 vReach(fReach, fReach, fReach);
        if (oGridded.m_pGrid->Touches(pProxy->m_aabbMin - vReach, pProxy->m_aabbMax + vReach))
        {
            uGroups |= uGroup;
        }
    }
    return uGroups;
}

Joint* PhysicsManager::CreateJoint(const JointDesc& oDesc)
{
    if (!CV_TEST(m_pWorld) || !CV_TEST(oDesc.m_iType == JointDesc::E_JOINT_SIX_DOF) || !oDesc.Validate() ||
        !CV_TEST(oDesc.m_apActors[0]->IsDynamic() || oDesc.m_apActors[1]->IsDynamic()))
    {
        return nullptr;
    }
    if (m_vSpareJoints.empty())
    {
        m_vSpareJoints.push_back(std::unique_ptr<Joint>(new Joint()));
    }
    m_vJoints.push_back(std::move(m_vSpareJoints.back()));
    m_vSpareJoints.pop_back();
    Joint& oJoint = *m_vJoints.back();
    oJoint.Make(GetFixedStep(), static_cast<const SixDofJointDesc&>(oDesc));
    oJoint.GetActor(0)->SetHeldByJoint(true);
    oJoint.GetActor(1)->SetHeldByJoint(true);
    PlaceJoint(oJoint);
    return &oJoint;
}

void PhysicsManager::ReserveJoints(std::size_t uCount)
{
    const std::size_t uTotal = m_vJoints.size() + m_vSpareJoints.size() + uCount;
    m_vJoints.reserve(uTotal);
    m_vSpareJoints.reserve(uTotal);
    for (std::size_t i = 0; i < uCount; ++i)
    {
        m_vSpareJoints.push_back(std::unique_ptr<Joint>(new Joint()));
    }
}

DistanceJoint* PhysicsManager::CreateDistanceJoint(const DistanceJointDesc& oDesc)
{
    if (!CV_TEST(m_pWorld) || !oDesc.Validate() ||
        !CV_TEST(oDesc.m_apActors[0]->IsDynamic() || oDesc.m_apActors[1]->IsDynamic()))
    {
        return nullptr;
    }
    m_vDistanceJoints.push_back(std::make_unique<DistanceJoint>(oDesc));
    return m_vDistanceJoints.back().get();
}

void PhysicsManager::DestroyJoint(Joint& oJoint)
{
    if (oJoint.IsInWorld())
    {
        m_pWorld->removeConstraint(&oJoint.GetConstraint());
    }
    Actor* apActors[2] = {oJoint.GetActor(0), oJoint.GetActor(1)};
    const auto it =
        std::find_if(m_vJoints.begin(), m_vJoints.end(),
                     [&oJoint](const std::unique_ptr<Joint>& pJoint) { return pJoint.get() == &oJoint; });
    (*it)->Clear();
    m_vSpareJoints.push_back(std::move(*it));
    m_vJoints.erase(it);
    for (Actor* pActor : apActors)
    {
        pActor->SetHeldByJoint(std::any_of(m_vJoints.begin(), m_vJoints.end(),
                                           [pActor](const std::unique_ptr<Joint>& pJoint) {
                                               return pJoint->GetActor(0) == pActor ||
                                                      pJoint->GetActor(1) == pActor;
                                           }));
    }
}

void PhysicsManager::ReleaseJoints(const Actor& oActor)
{
    std::erase_if(m_vDistanceJoints, [&oActor](const std::unique_ptr<DistanceJoint>& pJoint)
                  { return pJoint->GetActor(0) == &oActor || pJoint->GetActor(1) == &oActor; });
    for (std::size_t i = m_vJoints.size(); i-- > 0;)
    {
        Joint& oJoint = *m_vJoints[i];
        if (oJoint.GetActor(0) == &oActor || oJoint.GetActor(1) == &oActor)
        {
            DestroyJoint(oJoint);
        }
    }
}

void PhysicsManager::DestroyBrokenJoints()
{
    for (std::size_t i = m_vJoints.size(); i-- > 0;)
    {
        if (m_vJoints[i]->IsBroken())
        {
            DestroyJoint(*m_vJoints[i]);
        }
    }
}

// A body leaves the world after its joints, which Bullet would otherwise go on solving against it, and
// enters it before them.
void PhysicsManager::RefreshActive(Actor& oActor)
{
    if (!oActor.IsActive())
    {
        for (const std::unique_ptr<Joint>& pJoint : m_vJoints)
        {
            PlaceJoint(*pJoint);
        }
        RemoveBody(oActor);
        return;
    }
    AddBody(oActor);
    for (const std::unique_ptr<Joint>& pJoint : m_vJoints)
    {
        PlaceJoint(*pJoint);
    }
}

void PhysicsManager::PlaceJoint(Joint& oJoint)
{
    const bool bInWorld = oJoint.GetActor(0)->IsActive() && oJoint.GetActor(1)->IsActive();
    if (bInWorld == oJoint.IsInWorld())
    {
        return;
    }
    if (bInWorld)
    {
        m_pWorld->addConstraint(&oJoint.GetConstraint(), true);
    }
    else
    {
        m_pWorld->removeConstraint(&oJoint.GetConstraint());
    }
    oJoint.SetInWorld(bInWorld);
}

} // namespace Corvane::Physics
