#pragma once
// A level's triangle mesh as Bullet sees it: Bullet's own bounding-volume tree, which contacts walk as
// before, and beside it a grid of the tree's leaves by their boxes seen from above. A ray (a wheel's probe)
// finds through the grid the leaves the tree's ray walk would visit, in the order the walk visits them,
// without walking the tree, so it meets the same triangles in the same order. Made by Physics::Actor for
// each triangle-mesh shape and never changed after; main thread.

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <vector>

namespace Corvane::Physics
{

class GriddedMeshShape : public btBvhTriangleMeshShape
{
public:
    // The mesh must outlive the shape; its tree is built with quantized boxes, as the grid reads them.
    explicit GriddedMeshShape(btStridingMeshInterface* pMesh);

    // The world's ray queries hand a ray callback over: it gets the triangles of CastRay along its own
    // ray. Any other callback walks the tree as Bullet's mesh does.
    void processAllTriangles(btTriangleCallback* pCallback, const btVector3& vAabbMin,
                             const btVector3& vAabbMax) const override;

    // Hands oCallback the triangles the tree's ray walk from vFrom to vTo (the shape's frame) reports, in
    // its order.
    void CastRay(btTriangleCallback& oCallback, const btVector3& vFrom, const btVector3& vTo) const;

private:
    // A leaf of the tree: its quantized box and that box in the shape's frame, its triangle and the
    // triangle's corners (the shape's frame).
    struct Leaf
    {
        unsigned short m_auMin[3];
        unsigned short m_auMax[3];
        int m_iPart;
        int m_iTriangle;
        btVector3 m_avBounds[2]; // the quantized box's least and greatest corners
        btVector3 m_avCorners[3];
    };

    void ReadLeaves();
    void FillCells();
    // Leaf numbers of the cells under the ray's box, ascending, each once: one cell's own list, or the
    // scratch list.
    const std::vector<int>& GatherLeaves(const unsigned short* auMin, const unsigned short* auMax) const;

    const btQuantizedBvh* m_pTree = nullptr;
    std::vector<Leaf> m_vLeaves;            // in the order of the tree's nodes, which its walks follow
    std::vector<std::vector<int>> m_vCells; // per cell, row by row (y), then x: the leaves over it, ascending
    mutable std::vector<int>
        m_vScratch; // GatherLeaves's answer over cells; the shape serves the main thread only
};

} // namespace Corvane::Physics
