#pragma once
// One square of a forest's ground (the cell size on a side): the instances of each tree that stand in it,
// their bounds, the billboard slot the program gave the cell (-1: none) and the frame in which a view last
// culled it. The forest makes and keeps its cells; the program reads them and writes slot and stamp.

#include "Platform/SpeedTree/CExtents.h"
#include "Platform/SpeedTree/CInstance.h"
#include "Platform/SpeedTree/CStlAllocator.h"

#include <cstddef>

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

    CCell(int nRow, int nCol) : m_nRow(nRow), m_nCol(nCol) {}

    int Row() const { return m_nRow; }
    int Col() const { return m_nCol; }

    // In the order of the forest's registered trees; a tree without instances here is not listed.
    const CList<STreeInstances>& GetTreeInstances() const { return m_vTrees; }
    // The instances of pTree here; null when it has none.
    const CList<CInstance>* FindInstances(const CTree* pTree) const;
    std::size_t GetInstanceCount() const;

    const CExtents& GetExtents() const { return m_oExtents; }

    int GetBillboardSlot() const { return m_nSlot; }
    void SetBillboardSlot(int nSlot) { m_nSlot = nSlot; }
    int GetFrameStamp() const { return m_nFrameStamp; }
    void SetFrameStamp(int nFrame) { m_nFrameStamp = nFrame; }

private:
    friend class CForest;

    // The forest's own changes: an instance of pTree in, at the place of the tree's order in the forest
    // (nTreeOrder); one out (false when it is not here); all of them out; the bounds anew.
    void Add(const CTree* pTree, std::size_t nTreeOrder, const CInstance& oInstance,
             const CList<CTree*>& vForestTrees);
    bool Remove(const CTree* pTree, const CInstance& oInstance);
    void RemoveTree(const CTree* pTree);
    void ComputeExtents();
    void ResetState();

    int m_nRow;
    int m_nCol;
    CList<STreeInstances> m_vTrees;
    CExtents m_oExtents;
    int m_nSlot = -1;
    int m_nFrameStamp = -1;
};

} // namespace SpeedTree
