#include "Corvane/Physics/GriddedMeshShape.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace Corvane::Physics
{

namespace
{

// The grid's cells along x and y: the quantized range 0-65535 of each axis in 128 equal steps, a few
// metres for a level's road, so that a wheel's short ray down falls in one cell.
constexpr int CELL_SHIFT = 9;
constexpr int CELLS_PER_AXIS = 65536 >> CELL_SHIFT;

// The cells under a quantized x/y range.
void CellRange(const unsigned short* auMin, const unsigned short* auMax, int aiFirst[2], int aiLast[2])
{
    for (int i = 0; i < 2; ++i)
    {
        aiFirst[i] = auMin[i] >> CELL_SHIFT;
        aiLast[i] = auMax[i] >> CELL_SHIFT;
    }
}

std::size_t CellIndex(int iColumn, int iRow)
{
    return static_cast<std::size_t>(iRow * CELLS_PER_AXIS + iColumn);
}

// Calls fnVisit(leaf number, cell index) for every cell under every leaf's box, leaf by leaf.
template <typename Leaves, typename Visit> void ForEachCell(const Leaves& vLeaves, Visit fnVisit)
{
    for (std::size_t i = 0; i < vLeaves.size(); ++i)
    {
        int aiFirst[2];
        int aiLast[2];
        CellRange(vLeaves[i].m_auMin, vLeaves[i].m_auMax, aiFirst, aiLast);
        for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
        {
            for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
            {
                fnVisit(i, CellIndex(iColumn, iRow));
            }
        }
    }
}

// How far above a triangle's top a hit of Bullet's triangle test may lie: its edge tolerance lets a point
// outside an edge by a ten-thousandth of the triangle's height hit, twice that, a centimetre for rounding
// and a share of the heights.
btScalar GetTopSlack(const btVector3 (&avCorners)[3])
{
    btScalar fLongest = 0.0f;
    btScalar fHighest = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        fLongest = std::max(fLongest, (avCorners[(i + 1) % 3] - avCorners[i]).length());
        fHighest = std::max(fHighest, std::fabs(avCorners[i].z()));
    }
    return 2e-4f * fLongest + 0.01f + 1e-5f * fHighest;
}

// Eight keys compared at once (the compilers' vector extension: one SSE2 compare on x86-64).
using KeyLanes = std::int16_t __attribute__((vector_size(16)));

} // namespace

// A mesh of several shapes is told from a plain one by its type: Bullet's ray query then asks the shape for
// its triangles (processAllTriangles) instead of walking the tree itself, as it does for its own meshes of
// that type.
GriddedMeshShape::GriddedMeshShape(btStridingMeshInterface* pMesh) : btBvhTriangleMeshShape(pMesh, true)
{
    m_shapeType = MULTIMATERIAL_TRIANGLE_MESH_PROXYTYPE;
    m_pTree = getOptimizedBvh();
    ReadLeaves();
    FillCells();
}

// A body's contact with the mesh, the common caller, is told from a ray by its exact type, which is
// cheaper to compare than to search the callback's bases. A body's box mostly lies above the road, clear of
// every leaf's box: the cells under it tell so without the tree's walk.
void GriddedMeshShape::processAllTriangles(btTriangleCallback* pCallback, const btVector3& vAabbMin,
                                           const btVector3& vAabbMax) const
{
    if (typeid(*pCallback) != typeid(btConvexTriangleCallback))
    {
        if (auto* pRay = dynamic_cast<btTriangleRaycastCallback*>(pCallback))
        {
            CastRay(*pRay, pRay->m_from, pRay->m_to);
            return;
        }
    }
    if (AnyLeafOverlaps(vAabbMin, vAabbMax))
    {
        btBvhTriangleMeshShape::processAllTriangles(pCallback, vAabbMin, vAabbMax);
    }
}

// The place is compared bit for bit, so that the box kept is the one Bullet would make again.
void GriddedMeshShape::getAabb(const btTransform& oTransform, btVector3& vAabbMin, btVector3& vAabbMax) const
{
    std::array<btScalar, 13> afPlace{};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            afPlace[static_cast<std::size_t>(3 * i + j)] = oTransform.getBasis()[i][j];
        }
        afPlace[static_cast<std::size_t>(9 + i)] = oTransform.getOrigin()[i];
    }
    afPlace[12] = getMargin();
    if (!m_oPlacedBox.m_bKnown ||
        std::memcmp(afPlace.data(), m_oPlacedBox.m_afPlace.data(), sizeof(afPlace)) != 0)
    {
        btBvhTriangleMeshShape::getAabb(oTransform, m_oPlacedBox.m_vMin, m_oPlacedBox.m_vMax);
        m_oPlacedBox.m_afPlace = afPlace;
        m_oPlacedBox.m_bKnown = true;
    }
    vAabbMin = m_oPlacedBox.m_vMin;
    vAabbMax = m_oPlacedBox.m_vMax;
}

// The tree's ray walk reports a leaf when the ray's quantized box overlaps the leaf's and the ray crosses
// the leaf's box; it visits the nodes in their order, and a leaf it reports has every node above it
// crossed too. So the leaves under the ray's cells, in node order, with the same two tests, are the
// walk's leaves in the walk's order.
void GriddedMeshShape::CastRay(btTriangleCallback& oCallback, const btVector3& vFrom,
                               const btVector3& vTo) const
{
    RayWalk oWalk = MakeRayWalk(vFrom, vTo);
    for (const CellEntry& oEntry : GatherLeaves(oWalk.m_auMin, oWalk.m_auMax))
    {
        const Leaf& oLeaf = GetLeaf(oEntry);
        if (Overlaps(oWalk.m_oKeys, oEntry) && Crosses(oWalk, oLeaf))
        {
            btVector3 avCorners[3] = {oLeaf.m_avCorners[0], oLeaf.m_avCorners[1], oLeaf.m_avCorners[2]};
            oCallback.processTriangle(avCorners, oLeaf.m_iPart, oLeaf.m_iTriangle);
        }
    }
}

// The tree's ray walk would hand Bullet's ray test of a triangle the leaves in node order, and the test
// takes a hit only when it is nearer than the one so far: its last hit is the nearest, the first in node
// order among equally near ones. So the cells are read in any order, a leaf under two cells twice, and
// the hit kept is the nearest by fraction, then node order. A cell lists its leaves highest box top
// first: on a ray going down, the leaves after one whose box lies below the nearest hit hold none nearer.
bool GriddedMeshShape::CastClosestRay(const btVector3& vFrom, const btVector3& vTo, RayHit& oHit) const
{
    RayWalk oWalk = MakeRayWalk(vFrom, vTo);
    Nearest oNearest;
    oNearest.m_fFraction = oHit.m_fFraction;
    oNearest.m_fFloor = GetFloor(vFrom, vTo, oHit.m_fFraction);
    int aiFirst[2];
    int aiLast[2];
    CellRange(oWalk.m_auMin, oWalk.m_auMax, aiFirst, aiLast);
    for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
    {
        for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
        {
            for (const CellEntry& oEntry : GetCell(iColumn, iRow))
            {
                if (!TryLeaf(oWalk, oEntry, oNearest))
                {
                    break;
                }
            }
        }
    }
    if (oNearest.m_iLeaf < 0)
    {
        return false;
    }
    const Leaf& oLeaf = m_vLeaves[static_cast<std::size_t>(oNearest.m_iLeaf)];
    oHit.m_iPart = oLeaf.m_iPart;
    oHit.m_iTriangle = oLeaf.m_iTriangle;
    oHit.m_fFraction = oNearest.m_fFraction;
    // The normal faces the ray's start, as Bullet's test turns it.
    oHit.m_vNormal = oNearest.m_bFromBehind ? -oLeaf.m_vUnitNormal : oLeaf.m_vUnitNormal;
    return true;
}

// Bullet's ray test of a triangle, step for step on the same floats: where the ray crosses the
// triangle's plane, whether that is nearer than the nearest hit so far, whether the point lies inside
// the triangle's edges (give or take the edge tolerance). Each test depends on the leaf and the ray
// alone, so they are taken cheapest first, the walk's two box tests among them.
bool GriddedMeshShape::TryLeaf(RayWalk& oWalk, const CellEntry& oEntry, Nearest& oNearest) const
{
    if (!Overlaps(oWalk.m_oKeys, oEntry))
    {
        return true;
    }
    const Leaf& oLeaf = GetLeaf(oEntry);
    if (oLeaf.m_avBounds[1].z() < oNearest.m_fFloor)
    {
        return false;
    }
    const btVector3& vFrom = oWalk.m_vFrom;
    const btVector3& vTo = oWalk.m_vTo;
    const btScalar fFrom = oLeaf.m_vNormal.dot(vFrom) - oLeaf.m_fPlane;
    const btScalar fTo = oLeaf.m_vNormal.dot(vTo) - oLeaf.m_fPlane;
    if (fFrom * fTo >= 0.0f)
    {
        return true;
    }
    const btScalar fFraction = fFrom / (fFrom - fTo);
    if (!(fFraction < oNearest.m_fFraction ||
          (fFraction == oNearest.m_fFraction && oEntry.m_iLeaf < oNearest.m_iLeaf)))
    {
        return true;
    }
    btVector3 vPoint;
    vPoint.setInterpolate3(vFrom, vTo, fFraction);
    if (oLeaf.Contains(vPoint) && (IsWellInside(oWalk, oLeaf, vPoint) || Crosses(oWalk, oLeaf)))
    {
        oNearest.m_iLeaf = oEntry.m_iLeaf;
        oNearest.m_fFraction = fFraction;
        oNearest.m_bFromBehind = fFrom <= 0.0f;
        oNearest.m_fFloor = GetFloor(vFrom, vTo, fFraction);
    }
    return true;
}

// Along a ray going down, a nearer hit lies higher. A hit lies in its triangle's plane, within the edge
// tolerance of its edges, so at most the slack above its box's top; the ray's rounding is allowed for by
// a share of its heights.
btScalar GriddedMeshShape::GetFloor(const btVector3& vFrom, const btVector3& vTo, btScalar fFraction) const
{
    constexpr btScalar fRounding = 1e-5f;
    if (!(vTo.z() < vFrom.z()))
    {
        return -BT_LARGE_FLOAT;
    }
    const btScalar fHeight = vFrom.z() + fFraction * (vTo.z() - vFrom.z());
    return fHeight - m_fTopSlack - fRounding * (std::fabs(vFrom.z()) + std::fabs(vTo.z()));
}

bool GriddedMeshShape::Leaf::Contains(const btVector3& vPoint) const
{
    const btVector3 v0 = m_avCorners[0] - vPoint;
    const btVector3 v1 = m_avCorners[1] - vPoint;
    if (!(v0.cross(v1).dot(m_vNormal) >= m_fEdgeTolerance))
    {
        return false;
    }
    const btVector3 v2 = m_avCorners[2] - vPoint;
    return v1.cross(v2).dot(m_vNormal) >= m_fEdgeTolerance && v2.cross(v0).dot(m_vNormal) >= m_fEdgeTolerance;
}

// The ray's box, and when asked its direction and length, are made as the tree's ray walk makes them.
GriddedMeshShape::RayWalk GriddedMeshShape::MakeRayWalk(const btVector3& vFrom, const btVector3& vTo) const
{
    RayWalk oWalk;
    oWalk.m_vFrom = vFrom;
    oWalk.m_vTo = vTo;
    const btVector3 vSpan = (vTo - vFrom).absolute();
    const btScalar fSpan = vSpan.x() + vSpan.y() + vSpan.z();
    oWalk.m_vMagnitudes = vFrom.absolute() + vTo.absolute() + btVector3(fSpan, fSpan, fSpan);
    btVector3 vBoxMin = vFrom;
    vBoxMin.setMin(vTo);
    btVector3 vBoxMax = vFrom;
    vBoxMax.setMax(vTo);
    m_pTree->quantizeWithClamp(oWalk.m_auMin, vBoxMin, 0);
    m_pTree->quantizeWithClamp(oWalk.m_auMax, vBoxMax, 1);
    oWalk.m_oKeys.m_aiKeys = MakeKeys(oWalk.m_auMax, oWalk.m_auMin);
    return oWalk;
}

// A coordinate of the first corner as itself and one of the second reversed, both moved into the signed
// range, so that "first <= another box's second" and "second >= another box's first" both read
// "key <= key".
GriddedMeshShape::BoxKeys GriddedMeshShape::MakeKeys(const unsigned short* auFirst,
                                                     const unsigned short* auSecond)
{
    BoxKeys aiKeys{};
    for (std::size_t i = 0; i < 3; ++i)
    {
        aiKeys[i] = static_cast<std::int16_t>(auFirst[i] ^ 0x8000u);
        aiKeys[i + 3] = static_cast<std::int16_t>(auSecond[i] ^ 0x7fffu);
    }
    return aiKeys;
}

// No key of the leaf's above the ray's: the overlap of their quantized boxes as
// testQuantizedAabbAgainstQuantizedAabb finds it, in one compare.
bool GriddedMeshShape::Overlaps(const RayKeys& oKeys, const CellEntry& oEntry)
{
    static_assert(sizeof(KeyLanes) == sizeof(CellEntry) && sizeof(KeyLanes) == sizeof(RayKeys));
    KeyLanes vLeaf;
    KeyLanes vRay;
    std::memcpy(&vLeaf, &oEntry, sizeof(KeyLanes));
    std::memcpy(&vRay, &oKeys, sizeof(KeyLanes));
    const KeyLanes vAbove = vLeaf > vRay;
    std::uint64_t auAbove[2];
    std::memcpy(auAbove, &vAbove, sizeof(auAbove));
    return (auAbove[0] | auAbove[1]) == 0;
}

// The tree's walk hands over a leaf only when the query's quantized box overlaps the leaf's, and such a
// leaf lies in a cell under the query's box. A cell lists its leaves highest box top first: after the
// first whose top lies below the query's bottom, the rest do too.
bool GriddedMeshShape::AnyLeafOverlaps(const btVector3& vAabbMin, const btVector3& vAabbMax) const
{
    unsigned short auMin[3];
    unsigned short auMax[3];
    m_pTree->quantizeWithClamp(auMin, vAabbMin, 0);
    m_pTree->quantizeWithClamp(auMax, vAabbMax, 1);
    RayKeys oKeys;
    oKeys.m_aiKeys = MakeKeys(auMax, auMin);
    constexpr std::size_t uTopKey = 5; // a leaf's greatest z reversed, a query's least
    int aiFirst[2];
    int aiLast[2];
    CellRange(auMin, auMax, aiFirst, aiLast);
    for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
    {
        for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
        {
            for (const CellEntry& oEntry : GetCell(iColumn, iRow))
            {
                if (oEntry.m_aiKeys[uTopKey] > oKeys.m_aiKeys[uTopKey])
                {
                    break;
                }
                if (Overlaps(oKeys, oEntry))
                {
                    return true;
                }
            }
        }
    }
    return false;
}

void GriddedMeshShape::MakeDirection(RayWalk& oWalk)
{
    if (oWalk.m_bDirectionMade)
    {
        return;
    }
    btVector3 vDirection = oWalk.m_vTo - oWalk.m_vFrom;
    vDirection.safeNormalize();
    oWalk.m_fLength = vDirection.dot(oWalk.m_vTo - oWalk.m_vFrom);
    for (int i = 0; i < 3; ++i)
    {
        oWalk.m_vInverse[i] = vDirection[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / vDirection[i];
        oWalk.m_auSigns[i] = oWalk.m_vInverse[i] < 0.0f ? 1u : 0u;
    }
    oWalk.m_bDirectionMade = true;
}

bool GriddedMeshShape::Crosses(RayWalk& oWalk, const Leaf& oLeaf)
{
    MakeDirection(oWalk);
    btScalar fEntry = 1.0f;
    return btRayAabb2(oWalk.m_vFrom, oWalk.m_vInverse, oWalk.m_auSigns, oLeaf.m_avBounds, fEntry, 0.0f,
                      oWalk.m_fLength);
}

// The box test finds, on each axis, the distances along the ray at which it enters and leaves the box's
// slab, and takes the ray as crossing when the latest entry comes before both the ray's end and the
// latest exit, and that exit after its start. A point of the ray between its ends that lies inside every
// slab by more than the test's rounding (a few float steps of the coordinates and of the ray's length)
// lies between each entry and exit, so the test says so too.
bool GriddedMeshShape::IsWellInside(const RayWalk& oWalk, const Leaf& oLeaf, const btVector3& vPoint)
{
    for (int i = 0; i < 3; ++i)
    {
        const btScalar fLow = oLeaf.m_avBounds[0][i];
        const btScalar fHigh = oLeaf.m_avBounds[1][i];
        const btScalar fMargin = 1e-6f * (oWalk.m_vMagnitudes[i] + oLeaf.m_vBoundsMagnitudes[i]);
        if (!(fLow + fMargin < vPoint[i] && vPoint[i] + fMargin < fHigh))
        {
            return false;
        }
    }
    return true;
}

// The nodes in use end where the root's subtree ends. A leaf's corners are read as the tree's walk reads
// them: from the mesh's arrays, times the mesh's scaling; its plane is made as Bullet's ray test of a
// triangle makes it for each ray.
void GriddedMeshShape::ReadLeaves()
{
    const QuantizedNodeArray& vNodes = getOptimizedBvh()->getQuantizedNodeArray();
    const int iEnd = vNodes[0].isLeafNode() ? 1 : vNodes[0].getEscapeIndex();
    const btVector3& vScaling = m_meshInterface->getScaling();
    for (int iNode = 0; iNode < iEnd; ++iNode)
    {
        const btQuantizedBvhNode& oNode = vNodes[iNode];
        if (!oNode.isLeafNode())
        {
            continue;
        }
        Leaf oLeaf{};
        std::copy(oNode.m_quantizedAabbMin, oNode.m_quantizedAabbMin + 3, oLeaf.m_auMin);
        std::copy(oNode.m_quantizedAabbMax, oNode.m_quantizedAabbMax + 3, oLeaf.m_auMax);
        oLeaf.m_avBounds[0] = m_pTree->unQuantize(oLeaf.m_auMin);
        oLeaf.m_avBounds[1] = m_pTree->unQuantize(oLeaf.m_auMax);
        oLeaf.m_vBoundsMagnitudes = oLeaf.m_avBounds[0].absolute() + oLeaf.m_avBounds[1].absolute();
        oLeaf.m_iPart = oNode.getPartId();
        oLeaf.m_iTriangle = oNode.getTriangleIndex();
        const unsigned char* pVertices = nullptr;
        const unsigned char* pIndices = nullptr;
        int iVertexCount = 0;
        int iVertexStride = 0;
        int iIndexStride = 0;
        int iFaceCount = 0;
        PHY_ScalarType eVertexType = PHY_FLOAT;
        PHY_ScalarType eIndexType = PHY_INTEGER;
        m_meshInterface->getLockedReadOnlyVertexIndexBase(&pVertices, iVertexCount, eVertexType,
                                                          iVertexStride, &pIndices, iIndexStride, iFaceCount,
                                                          eIndexType, oLeaf.m_iPart);
        const auto* pTriangle = reinterpret_cast<const int*>(pIndices + oLeaf.m_iTriangle * iIndexStride);
        for (int j = 0; j < 3; ++j)
        {
            const auto* pVertex = reinterpret_cast<const float*>(pVertices + pTriangle[j] * iVertexStride);
            oLeaf.m_avCorners[j] = btVector3(pVertex[0] * vScaling.getX(), pVertex[1] * vScaling.getY(),
                                             pVertex[2] * vScaling.getZ());
        }
        m_meshInterface->unLockReadOnlyVertexBase(oLeaf.m_iPart);
        oLeaf.m_vNormal =
            (oLeaf.m_avCorners[1] - oLeaf.m_avCorners[0]).cross(oLeaf.m_avCorners[2] - oLeaf.m_avCorners[0]);
        oLeaf.m_fPlane = oLeaf.m_avCorners[0].dot(oLeaf.m_vNormal);
        oLeaf.m_fEdgeTolerance = oLeaf.m_vNormal.length2() * btScalar(-0.0001);
        oLeaf.m_vUnitNormal = oLeaf.m_vNormal;
        oLeaf.m_vUnitNormal.normalize();
        m_fTopSlack = std::max(m_fTopSlack, GetTopSlack(oLeaf.m_avCorners));
        m_vLeaves.push_back(oLeaf);
    }
}

// Each cell's entries are counted, then written, then put highest first: a ray down meets the top of the
// road before its underside, and the underside is then left at the first test that it is farther.
void GriddedMeshShape::FillCells()
{
    const std::size_t uCells = CellIndex(0, CELLS_PER_AXIS);
    std::vector<int> vCounts(uCells, 0);
    ForEachCell(m_vLeaves, [&vCounts](std::size_t /*uLeaf*/, std::size_t uCell) { ++vCounts[uCell]; });
    m_vCellStarts.assign(uCells + 1, 0);
    for (std::size_t i = 0; i < uCells; ++i)
    {
        m_vCellStarts[i + 1] = m_vCellStarts[i] + vCounts[i];
    }
    m_vCellEntries.resize(static_cast<std::size_t>(m_vCellStarts[uCells]));
    std::vector<int> vNext(m_vCellStarts.begin(), m_vCellStarts.end() - 1);
    ForEachCell(m_vLeaves,
                [this, &vNext](std::size_t uLeaf, std::size_t uCell)
                {
                    const Leaf& oLeaf = m_vLeaves[uLeaf];
                    CellEntry& oEntry = m_vCellEntries[static_cast<std::size_t>(vNext[uCell]++)];
                    oEntry.m_aiKeys = MakeKeys(oLeaf.m_auMin, oLeaf.m_auMax);
                    oEntry.m_iLeaf = static_cast<int>(uLeaf);
                });
    for (std::size_t i = 0; i < uCells; ++i)
    {
        std::stable_sort(m_vCellEntries.begin() + m_vCellStarts[i],
                         m_vCellEntries.begin() + m_vCellStarts[i + 1],
                         [this](const CellEntry& oA, const CellEntry& oB)
                         { return GetLeaf(oA).m_auMax[2] > GetLeaf(oB).m_auMax[2]; });
    }
}

std::span<const GriddedMeshShape::CellEntry> GriddedMeshShape::GetCell(int iColumn, int iRow) const
{
    const std::size_t uCell = CellIndex(iColumn, iRow);
    return std::span<const CellEntry>(m_vCellEntries.data() + m_vCellStarts[uCell],
                                      m_vCellEntries.data() + m_vCellStarts[uCell + 1]);
}

const std::vector<GriddedMeshShape::CellEntry>&
GriddedMeshShape::GatherLeaves(const unsigned short* auMin, const unsigned short* auMax) const
{
    int aiFirst[2];
    int aiLast[2];
    CellRange(auMin, auMax, aiFirst, aiLast);
    m_vScratch.clear();
    for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
    {
        for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
        {
            const std::span<const CellEntry> vCell = GetCell(iColumn, iRow);
            m_vScratch.insert(m_vScratch.end(), vCell.begin(), vCell.end());
        }
    }
    const auto ByLeaf = [](const CellEntry& oA, const CellEntry& oB) { return oA.m_iLeaf < oB.m_iLeaf; };
    const auto SameLeaf = [](const CellEntry& oA, const CellEntry& oB) { return oA.m_iLeaf == oB.m_iLeaf; };
    std::sort(m_vScratch.begin(), m_vScratch.end(), ByLeaf);
    m_vScratch.erase(std::unique(m_vScratch.begin(), m_vScratch.end(), SameLeaf), m_vScratch.end());
    return m_vScratch;
}

} // namespace Corvane::Physics
