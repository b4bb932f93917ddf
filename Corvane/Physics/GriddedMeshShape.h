#pragma once
// A level's triangle mesh as Bullet sees it: Bullet's own bounding-volume tree, which contacts walk as
// before, and beside it a grid of the tree's leaves by their boxes seen from above. A ray (a wheel's probe)
// finds through the grid the leaves the tree's ray walk would visit, without walking the tree: CastRay
// hands them over in the walk's order, CastClosestRay answers the nearest hit Bullet's triangle test would
// keep of them. Made by Physics::Actor for each triangle-mesh shape and never changed after; main thread.

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

namespace Corvane::Physics
{

class GriddedMeshShape : public btBvhTriangleMeshShape
{
public:
    // The mesh must outlive the shape; its tree is built with quantized boxes, as the grid reads them.
    explicit GriddedMeshShape(btStridingMeshInterface* pMesh);

    // The world's ray queries hand a ray callback over: it gets the triangles of CastRay along its own
    // ray. Any other callback gets the triangles of the tree's walk, as Bullet's mesh hands them over.
    void processAllTriangles(btTriangleCallback* pCallback, const btVector3& vAabbMin,
                             const btVector3& vAabbMax) const override;

    // Bullet's box of the mesh placed at oTransform. Each body's contact with the mesh asks twice a step
    // for the same place: the box of the last place asked is kept.
    void getAabb(const btTransform& oTransform, btVector3& vAabbMin, btVector3& vAabbMax) const override;

    // Hands oCallback the triangles the tree's ray walk from vFrom to vTo (the shape's frame) reports, in
    // its order.
    void CastRay(btTriangleCallback& oCallback, const btVector3& vFrom, const btVector3& vTo) const;

    // The nearest hit of a ray, in the shape's frame.
    struct RayHit
    {
        int m_iPart = -1;
        int m_iTriangle = -1;
        btScalar m_fFraction = 1.0f; // of the way from the ray's start to its end
        btVector3 m_vNormal{0.0f, 0.0f, 0.0f};
    };

    // What a btTriangleRaycastCallback without flags, its fraction so far oHit.m_fFraction, reports last
    // when CastRay hands it the triangles along the ray from vFrom to vTo (the shape's frame): the same
    // triangle, fraction and normal, bit for bit, without a call per triangle. False, with oHit as it was,
    // when it would report nothing.
    bool CastClosestRay(const btVector3& vFrom, const btVector3& vTo, RayHit& oHit) const;

    // Whether the quantized box from vAabbMin to vAabbMax (the shape's frame) overlaps some leaf's, as the
    // tree's walk tests them: false when the walk would hand over no triangle.
    bool AnyLeafOverlaps(const btVector3& vAabbMin, const btVector3& vAabbMax) const;

private:
    // A leaf of the tree: its quantized box and that box in the shape's frame, its triangle, the
    // triangle's corners (the shape's frame) and its plane as Bullet's ray test of a triangle makes it.
    struct Leaf
    {
        unsigned short m_auMin[3];
        unsigned short m_auMax[3];
        int m_iPart;
        int m_iTriangle;
        btVector3 m_avBounds[2]; // the quantized box's least and greatest corners
        // Per axis, the sizes of the two corners' coordinates, which the rounding of a box test grows with.
        btVector3 m_vBoundsMagnitudes;
        btVector3 m_avCorners[3];
        btVector3 m_vNormal;     // (corner 1 - corner 0) x (corner 2 - corner 0), not of unit length
        btVector3 m_vUnitNormal; // m_vNormal normalized
        btScalar m_fPlane;       // corner 0 . m_vNormal
        btScalar
            m_fEdgeTolerance; // how far outside an edge a hit still counts, in the units of m_vNormal's dot

        // Whether a point of the plane lies inside the edges, give or take the tolerance.
        bool Contains(const btVector3& vPoint) const;
    };

    // A quantized box, or a ray's, as six 16-bit keys that order as the box test compares: a leaf's least
    // corner then its greatest, a ray's greatest corner then its least. A leaf's box overlaps a ray's
    // exactly when none of its keys is above the ray's (Overlaps, which compares the two as eight lanes of
    // 16 bits: a ray's last two keys are the greatest, so that nothing after a leaf's six counts).
    using BoxKeys = std::array<std::int16_t, 6>;

    // A leaf as a cell lists it: the leaf's box keys beside its number, so that the leaves a ray's box
    // misses are told without reading them.
    struct alignas(16) CellEntry
    {
        BoxKeys m_aiKeys;
        std::int32_t m_iLeaf;
    };

    // A ray's box keys (or another query box's), then two that no key is above.
    struct alignas(16) RayKeys
    {
        BoxKeys m_aiKeys;
        std::int16_t m_aiTop[2] = {INT16_MAX, INT16_MAX};
    };

    // A ray as the tree's ray walk sees it: its start and end, the inverse of its unit direction and that
    // inverse's signs, its length, and its box quantized. The direction's part is worked out only when a
    // box test needs it (MakeDirection): the nearest hit of a ray down rarely does.
    struct RayWalk
    {
        btVector3 m_vFrom;
        btVector3 m_vTo;
        // Per axis, the sizes of the start's and the end's coordinates and the ray's extent over all axes.
        btVector3 m_vMagnitudes;
        bool m_bDirectionMade = false;
        btVector3 m_vInverse;
        unsigned int m_auSigns[3];
        btScalar m_fLength;
        unsigned short m_auMin[3];
        unsigned short m_auMax[3];
        RayKeys m_oKeys;
    };

    // The nearest hit of CastClosestRay so far: its leaf (-1: none yet), its fraction, whether the ray
    // comes from behind the triangle, and for a ray going down the height below which a leaf's box must
    // reach for the leaf to hold a nearer hit (the lowest float without one).
    struct Nearest
    {
        int m_iLeaf = -1;
        btScalar m_fFraction = 1.0f;
        bool m_bFromBehind = false;
        btScalar m_fFloor = -BT_LARGE_FLOAT;
    };

    RayWalk MakeRayWalk(const btVector3& vFrom, const btVector3& vTo) const;
    // The leaf's hit, when it is nearer than oNearest (or as near and before it in node order), becomes the
    // nearest. False when the leaf's box lies below the nearest hit's floor: so do those of the leaves
    // after it in its cell.
    bool TryLeaf(RayWalk& oWalk, const CellEntry& oEntry, Nearest& oNearest) const;
    // The floor of a hit at fFraction of the ray from vFrom to vTo; the lowest float unless the ray goes
    // down.
    btScalar GetFloor(const btVector3& vFrom, const btVector3& vTo, btScalar fFraction) const;
    // The keys of a box from its first corner and its second (its least and greatest for a leaf's box, its
    // greatest and least for a ray's).
    static BoxKeys MakeKeys(const unsigned short* auFirst, const unsigned short* auSecond);
    const Leaf& GetLeaf(const CellEntry& oEntry) const
    {
        return m_vLeaves[static_cast<std::size_t>(oEntry.m_iLeaf)];
    }
    // Whether the ray's quantized box overlaps the leaf's, the first of the tree walk's two tests.
    static bool Overlaps(const RayKeys& oKeys, const CellEntry& oEntry);
    // Whether the ray crosses the leaf's box, the second.
    static bool Crosses(RayWalk& oWalk, const Leaf& oLeaf);
    static void MakeDirection(RayWalk& oWalk);
    // Whether a point of the ray lies so far inside the leaf's box that the second test is sure to find
    // the ray crossing it.
    static bool IsWellInside(const RayWalk& oWalk, const Leaf& oLeaf, const btVector3& vPoint);
    void ReadLeaves();
    void FillCells();
    std::span<const CellEntry> GetCell(int iColumn, int iRow) const;
    // The entries of the cells under the ray's box, by ascending leaf number, each leaf once (the scratch
    // list).
    const std::vector<CellEntry>& GatherLeaves(const unsigned short* auMin,
                                               const unsigned short* auMax) const;

    const btQuantizedBvh* m_pTree = nullptr;
    std::vector<Leaf> m_vLeaves; // in the order of the tree's nodes, which its walks follow
    // Per cell, row by row (y), then x, the entries of the leaves over it, the highest box top first: cell
    // i's are m_vCellEntries[m_vCellStarts[i]] up to m_vCellStarts[i + 1].
    std::vector<int> m_vCellStarts;
    std::vector<CellEntry> m_vCellEntries;
    // How far above its box's top a leaf's hit may lie (m): the triangle test's edge tolerance on the
    // longest edge, and room for rounding.
    btScalar m_fTopSlack = 0.0f;
    mutable std::vector<CellEntry>
        m_vScratch; // GatherLeaves's answer over cells; the shape serves the main thread only

    // The place getAabb was last asked for (its basis and origin, and the margin then), and its answer.
    struct PlacedBox
    {
        std::array<btScalar, 13> m_afPlace{};
        bool m_bKnown = false;
        btVector3 m_vMin{0.0f, 0.0f, 0.0f};
        btVector3 m_vMax{0.0f, 0.0f, 0.0f};
    };
    mutable PlacedBox m_oPlacedBox;
};

} // namespace Corvane::Physics
