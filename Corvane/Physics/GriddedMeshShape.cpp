#include "Corvane/Physics/GriddedMeshShape.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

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

void GriddedMeshShape::processAllTriangles(btTriangleCallback* pCallback, const btVector3& vAabbMin,
                                           const btVector3& vAabbMax) const
{
    if (auto* pRay = dynamic_cast<btTriangleRaycastCallback*>(pCallback))
    {
        CastRay(*pRay, pRay->m_from, pRay->m_to);
        return;
    }
    btBvhTriangleMeshShape::processAllTriangles(pCallback, vAabbMin, vAabbMax);
}

// The tree's ray walk reports a leaf when the ray's quantized box overlaps the leaf's and the ray crosses
// the leaf's box; it visits the nodes in their order, and a leaf it reports has every node above it
// crossed too. So the leaves under the ray's cells, in node order, with the same two tests, are the
// walk's leaves in the walk's order. The ray's direction, length and box are made as the walk makes them.
void GriddedMeshShape::CastRay(btTriangleCallback& oCallback, const btVector3& vFrom,
                               const btVector3& vTo) const
{
    btVector3 vDirection = vTo - vFrom;
    vDirection.safeNormalize();
    const btScalar fLength = vDirection.dot(vTo - vFrom);
    btVector3 vInverse;
    unsigned int auSigns[3];
    for (int i = 0; i < 3; ++i)
    {
        vInverse[i] = vDirection[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / vDirection[i];
        auSigns[i] = vInverse[i] < 0.0f ? 1u : 0u;
    }
    btVector3 vBoxMin = vFrom;
    vBoxMin.setMin(vTo);
    btVector3 vBoxMax = vFrom;
    vBoxMax.setMax(vTo);
    unsigned short auQueryMin[3];
    unsigned short auQueryMax[3];
    m_pTree->quantizeWithClamp(auQueryMin, vBoxMin, 0);
    m_pTree->quantizeWithClamp(auQueryMax, vBoxMax, 1);
    for (const int iLeaf : GatherLeaves(auQueryMin, auQueryMax))
    {
        const Leaf& oLeaf = m_vLeaves[static_cast<std::size_t>(iLeaf)];
        if (!testQuantizedAabbAgainstQuantizedAabb(auQueryMin, auQueryMax, oLeaf.m_auMin, oLeaf.m_auMax))
        {
            continue;
        }
        btScalar fEntry = 1.0f;
        if (btRayAabb2(vFrom, vInverse, auSigns, oLeaf.m_avBounds, fEntry, 0.0f, fLength))
        {
            btVector3 avCorners[3] = {oLeaf.m_avCorners[0], oLeaf.m_avCorners[1], oLeaf.m_avCorners[2]};
            oCallback.processTriangle(avCorners, oLeaf.m_iPart, oLeaf.m_iTriangle);
        }
    }
}

// The nodes in use end where the root's subtree ends. A leaf's corners are read as the tree's walk reads
// them: from the mesh's arrays, times the mesh's scaling.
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
        m_vLeaves.push_back(oLeaf);
    }
}

void GriddedMeshShape::FillCells()
{
    m_vCells.assign(CellIndex(0, CELLS_PER_AXIS), {});
    for (std::size_t i = 0; i < m_vLeaves.size(); ++i)
    {
        int aiFirst[2];
        int aiLast[2];
        CellRange(m_vLeaves[i].m_auMin, m_vLeaves[i].m_auMax, aiFirst, aiLast);
        for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
        {
            for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
            {
                m_vCells[CellIndex(iColumn, iRow)].push_back(static_cast<int>(i));
            }
        }
    }
}

const std::vector<int>& GriddedMeshShape::GatherLeaves(const unsigned short* auMin,
                                                       const unsigned short* auMax) const
{
    int aiFirst[2];
    int aiLast[2];
    CellRange(auMin, auMax, aiFirst, aiLast);
    if (aiFirst[0] == aiLast[0] && aiFirst[1] == aiLast[1])
    {
        return m_vCells[CellIndex(aiFirst[0], aiFirst[1])];
    }
    m_vScratch.clear();
    for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
    {
        for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
        {
            const std::vector<int>& vCell = m_vCells[CellIndex(iColumn, iRow)];
            m_vScratch.insert(m_vScratch.end(), vCell.begin(), vCell.end());
        }
    }
    std::sort(m_vScratch.begin(), m_vScratch.end());
    m_vScratch.erase(std::unique(m_vScratch.begin(), m_vScratch.end()), m_vScratch.end());
    return m_vScratch;
}

} // namespace Corvane::Physics
