#pragma once
// The shapes of a static actor of many shapes (a forest's trunks) by their world boxes seen from above: a
// grid whose cells list the shapes whose boxes reach into them. A ray or a body's box finds through it the
// few shapes near it without looking at the others. Made by Physics::Actor with the actor, and anew when
// the actor is placed elsewhere; main thread only.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <vector>

namespace Corvane::Physics
{

struct ShapeDesc;

class ShapeGrid
{
public:
    // Square cells of this side (m), larger when the shapes spread so far that the grid would pass
    // s_iMaxCells cells on a side.
    static constexpr float s_fCellSize = 8.0f;
    static constexpr int s_iMaxCells = 1024;

    // vShapes each have a box (ShapeDesc::GetBoundingBox), placed by the actor's pose (world).
    ShapeGrid(const std::vector<ShapeDesc>& vShapes, const btTransform& oActorPose);

    // The shapes whose boxes overlap the box from vMin to vMax (world), each once, by ascending index, into
    // vOut (emptied first).
    void Gather(const btVector3& vMin, const btVector3& vMax, std::vector<int>& vOut) const;
    // Whether any shape's box overlaps that box.
    bool Touches(const btVector3& vMin, const btVector3& vMax) const;

private:
    struct Box
    {
        btVector3 m_vMin;
        btVector3 m_vMax;
    };

    // The cells under a box, clamped to the grid; false when the box misses the grid.
    bool CellRange(const btVector3& vMin, const btVector3& vMax, int aiFirst[2], int aiLast[2]) const;
    static bool Overlaps(const Box& oBox, const btVector3& vMin, const btVector3& vMax);

    std::vector<Box> m_vBoxes; // per shape
    btVector3 m_vOrigin;       // the grid's least corner (x, y)
    float m_fCellSize = s_fCellSize;
    float m_fInverseCellSize = 1.0f / s_fCellSize;
    int m_aiCells[2] = {0, 0};         // columns (x), rows (y)
    float m_afCells[2] = {0.0f, 0.0f}; // the same as floats, as a box's cell range compares them
    // Cell i's shapes are m_vEntries[m_vStarts[i]] up to m_vEntries[m_vStarts[i + 1]], row by row.
    std::vector<int> m_vStarts;
    std::vector<int> m_vEntries;
};

} // namespace Corvane::Physics
