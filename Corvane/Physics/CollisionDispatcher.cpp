#include "Corvane/Physics/CollisionDispatcher.h"

#include "Corvane/Physics/GriddedMeshShape.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <cmath>
#include <typeinfo>
#include <utility>

namespace Corvane::Physics
{

namespace
{

// The compound shape's revision the algorithm's child algorithms were made for: Bullet makes them again
// when it changes.
struct CompoundRevision : btCompoundCollisionAlgorithm
{
    static int Of(const btCompoundCollisionAlgorithm& oAlgorithm)
    {
        return oAlgorithm.*(&CompoundRevision::m_compoundShapeRevision);
    }
};

// Room for the rounding by which a box made here may differ from the one Bullet makes of the same shape
// and places: a millimetre, and a share of the coordinates.
btVector3 GetRoundingRoom(const btVector3& vMin, const btVector3& vMax)
{
    btVector3 vRoom;
    for (int i = 0; i < 3; ++i)
    {
        vRoom[i] = 1e-3f + 1e-5f * (std::fabs(vMin[i]) + std::fabs(vMax[i]));
    }
    return vRoom;
}

bool IsInside(const btVector3& vMin, const btVector3& vMax, const btVector3& vOuterMin,
              const btVector3& vOuterMax)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(vOuterMin[i] <= vMin[i] && vMax[i] <= vOuterMax[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

CollisionDispatcher::CollisionDispatcher(btCollisionConfiguration* pConfiguration)
    : btCollisionDispatcher(pConfiguration)
{
    setNearCallback(&CollisionDispatcher::NearCallback);
}

void CollisionDispatcher::NearCallback(btBroadphasePair& oPair, btCollisionDispatcher& oDispatcher,
                                       const btDispatcherInfo& oInfo)
{
    if (!static_cast<CollisionDispatcher&>(oDispatcher).IsClear(oPair, oInfo))
    {
        defaultNearCallback(oPair, oDispatcher, oInfo);
    }
}

// Bullet's compound test first refreshes the contacts kept (none here), then tests each shape whose box
// overlaps the mesh's box, in the mesh's frame, against the mesh's triangles (none here), and drops the
// algorithm of a shape whose box no longer overlaps the mesh's (none here). The body's box in the
// broadphase, refreshed at the step's start, holds its shapes' boxes at its place (and over the step, and
// the contact threshold around): lying inside the mesh's box, each of them overlaps it; seen from the
// mesh's frame and clear of every leaf, so is each of them. The boxes are taken a little smaller against the
// mesh's bounds and a little larger against its leaves, so that the rounding of Bullet's own cannot make it
// see otherwise.
bool CollisionDispatcher::IsClear(const btBroadphasePair& oPair, const btDispatcherInfo& oInfo)
{
    const auto* pBody = static_cast<const btCollisionObject*>(oPair.m_pProxy0->m_clientObject);
    const auto* pMeshObject = static_cast<const btCollisionObject*>(oPair.m_pProxy1->m_clientObject);
    if (pBody->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    {
        std::swap(pBody, pMeshObject);
    }
    const btCollisionShape& oMeshShape = *pMeshObject->getCollisionShape();
    if (!oPair.m_algorithm || oInfo.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE ||
        pBody->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE ||
        oMeshShape.getShapeType() != MULTIMATERIAL_TRIANGLE_MESH_PROXYTYPE ||
        typeid(oMeshShape) != typeid(GriddedMeshShape) ||
        typeid(*oPair.m_algorithm) != typeid(btCompoundCollisionAlgorithm) ||
        !needsCollision(pBody, pMeshObject))
    {
        return false;
    }
    auto& oAlgorithm = static_cast<btCompoundCollisionAlgorithm&>(*oPair.m_algorithm);
    const auto& oCompound = static_cast<const btCompoundShape&>(*pBody->getCollisionShape());
    if (CompoundRevision::Of(oAlgorithm) != oCompound.getUpdateRevision())
    {
        return false;
    }
    for (int i = 0; i < oCompound.getNumChildShapes(); ++i)
    {
        if (!oCompound.getChildShape(i)->isConvex() || !oAlgorithm.getChildAlgorithm(i))
        {
            return false;
        }
    }
    m_vManifolds.resize(0);
    oAlgorithm.getAllContactManifolds(m_vManifolds);
    for (int i = 0; i < m_vManifolds.size(); ++i)
    {
        if (m_vManifolds[i]->getNumContacts() > 0)
        {
            return false;
        }
    }
    const auto& oMesh = static_cast<const GriddedMeshShape&>(*pMeshObject->getCollisionShape());
    btVector3 vMeshMin;
    btVector3 vMeshMax;
    oMesh.getAabb(pMeshObject->getWorldTransform(), vMeshMin, vMeshMax);
    const btVector3& vMin = pBody->getBroadphaseHandle()->m_aabbMin;
    const btVector3& vMax = pBody->getBroadphaseHandle()->m_aabbMax;
    const btVector3 vRoom = GetRoundingRoom(vMin, vMax) + GetRoundingRoom(vMeshMin, vMeshMax);
    if (!IsInside(vMin, vMax, vMeshMin + vRoom, vMeshMax - vRoom))
    {
        return false;
    }
    btVector3 vLocalMin;
    btVector3 vLocalMax;
    btTransformAabb(vMin, vMax, 0.0f, pMeshObject->getWorldTransform().inverse(), vLocalMin, vLocalMax);
    const btScalar fMargin = oMesh.getMargin();
    const btVector3 vGrown = GetRoundingRoom(vLocalMin, vLocalMax) + btVector3(fMargin, fMargin, fMargin);
    return !oMesh.AnyLeafOverlaps(vLocalMin - vGrown, vLocalMax + vGrown);
}

} // namespace Corvane::Physics
