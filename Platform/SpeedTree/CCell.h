#pragma once
// One square of a forest's ground (the cell size on a side): the instances of each tree that stand in it,
// their bounds, the billboard slot the program gave the cell (-1: none) and the frame in which a view last
// culled it. The forest makes and keeps its cells; the program reads them and writes slot and stamp.

#include "Platform/SpeedTree/CExtents.h"
#include "Platform/SpeedTree/CInstance.h"
#include "Platform/SpeedTree/CStlAllocator.h"

#include <cstddef>
#include <cstdint>

namespace SpeedTree
{

class CTree;

class CCell
{
public:
    // The instances of one tree in the cell, in the order they were placed.
    struct STreeInstances
    {
        const CTree* m_pTree = nullptr;
        CList<CInstance> m_vInstances;
    };
    // What a cull tests of one instance: its position and the sphere around its bounds (radius -1 for a
    // tree without bounds), and where it is held (its tree's place in GetTreeInstances, its own in that
    // tree's list).
    struct SBound
    {
        Vec3 m_vPos;
        Vec3 m_vCentre;
        float m_fRadius = 0.0f;
        std::uint32_t m_uInstance = 0;
        std::uint32_t m_uTree = 0;
    };
    // A run of bounds of instances that stand close together (in one square of the cell's block grid), and
    // a sphere around them all, positions and bounds: a cull that finds a block wholly out of reach or
    // outside the frustum skips its instances, and tests those of a block that crosses some of the
    // frustum's planes against those planes alone.
    struct SBlock
    {
        Vec3 m_vCentre;
        float m_fRadius = 0.0f;
        std::uint32_t m_uFirst = 0;
        std::uint32_t m_uCount = 0;
    };
    // A cell's block grid has this many squares on a side.
    static constexpr int s_iBlocksPerSide = 16;

    CCell(int nRow, int nCol) : m_nRow(nRow), m_nCol(nCol) {}

    int Row() const { return m_nRow; }
    int Col() const { return m_nCol; }

    // In the order of the forest's registered trees; a tree without instances here is not listed.
    const CList<STreeInstances>& GetTreeInstances() const { return m_vTrees; }
    // The instances of pTree here; null when it has none.
    const CList<CInstance>* FindInstances(const CTree* pTree) const;
    std::size_t GetInstanceCount() const;

    const CExtents& GetExtents() const { return m_oExtents; }
    // The blocks and the bounds (block after block, by tree within a block) as the last ComputeBounds left
    // them; a change of the cell's instances drops them until the next.
    const CList<SBlock>& GetBlocks() const { return m_vBlocks; }
    const CList<SBound>& GetBounds() const { return m_vBounds; }

    int GetBillboardSlot() const { return m_nSlot; }
    void SetBillboardSlot(int nSlot) { m_nSlot = nSlot; }
    int GetFrameStamp() const { return m_nFrameStamp; }
    void SetFrameStamp(int nFrame) { m_nFrameStamp = nFrame; }

private:
    friend class CForest;

    // The forest's own changes: an instance of pTree in, at the place of the tree's order in the forest
    // (nTreeOrder); one out (false when it is not here); all of them out; the bounds and blocks anew for
    // cells fCellSize on a side.
    void Add(const CTree* pTree, std::size_t nTreeOrder, const CInstance& oInstance,
             const CList<CTree*>& vForestTrees);
    bool Remove(const CTree* pTree, const CInstance& oInstance);
    void RemoveTree(const CTree* pTree);
    void ComputeBounds(float fCellSize);
    void ComputeBlocks(float fCellSize);
    void DropBlocks();
    void ResetState();

    int m_nRow;
    int m_nCol;
    CList<STreeInstances> m_vTrees;
    CExtents m_oExtents;
    CList<SBlock> m_vBlocks;
    CList<SBound> m_vBounds;
    int m_nSlot = -1;
    int m_nFrameStamp = -1;
};

} // namespace SpeedTree
