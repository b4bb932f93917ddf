#pragma once
// A forest: the tree models registered with it (in registration order), the instances of each, the square
// cells its ground is divided into (row = y / cell size, column = x / cell size, rounded down), its wind and
// a frame counter. The program registers trees, gives the forest its population, changes instances, and
// reads cells and statistics; a forest refuses what it cannot place (a tree it does not know, an instance
// that is not finite or has no scale, an instance to remove or move that it does not hold) and then
// changes nothing. Cells are kept sorted by row, then column: the same instances give the same cells in
// the same order on every run. Owned by the program; main thread only.

#include "Platform/SpeedTree/CCell.h"
#include "Platform/SpeedTree/CCullResults.h"
#include "Platform/SpeedTree/CInstance.h"
#include "Platform/SpeedTree/CStlAllocator.h"
#include "Platform/SpeedTree/CTree.h"
#include "Platform/SpeedTree/CView.h"
#include "Platform/SpeedTree/CWind.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace SpeedTree
{

class CForest
{
public:
    CForest();
    virtual ~CForest();
    CForest(const CForest&) = delete;
    CForest& operator=(const CForest&) = delete;

    // False for null or a tree registered already. The forest does not own its trees.
    bool RegisterTree(CTree* pTree);
    // Drops the tree and its instances; false when it is not registered.
    bool UnregisterTree(CTree* pTree);
    const CList<CTree*>& GetBaseTrees() const { return m_vTrees; }

    // The whole population at once, in place of the present one: aInstances[i] are the instances of
    // aTrees[i]. Refused when the lists differ in length, a tree is not registered or comes twice, or an
    // instance cannot be placed. Registered trees that are not listed keep no instances.
    bool Populate(std::span<CTree* const> aTrees, std::span<const CList<CInstance>> aInstances);
    bool AddInstances(const CTree* pTree, std::span<const CInstance> aInstances);
    // Each instance named must match one held (every stored value equal).
    bool DeleteInstances(const CTree* pTree, std::span<const CInstance> aInstances);
    bool MoveInstance(const CTree* pTree, const CInstance& oOld, const CInstance& oNew);
    void DeleteAllInstances();
    // The instances of a registered tree in the order they came; null for a tree the forest does not know.
    const CList<CInstance>* GetInstances(const CTree* pTree) const;

    // Above 0 (a value that is not is ignored); 1200 at first. A change takes effect at the next population.
    void SetCellSize(float fSize);
    float GetCellSize() const { return m_fCellSize; }
    // The cells' storage grows by blocks of this many cells; the first population makes room for the hint.
    void SetCellPoolSize(std::size_t nCells) { m_nCellPool = nCells; }
    void SetCellHint(std::size_t nCells) { m_nCellHint = nCells; }
    const CList<CCell>& GetCells() const { return m_vCells; }
    CCell* FindCell(int nRow, int nCol);
    // The bounds of every cell anew from its instances (instances change them only through this).
    void RecomputeCellExtents();
    // Every cell without a billboard slot and never culled.
    void ResetCells();
    // The most instances of the tree that stand in one cell; 0 when it has none.
    std::size_t GetMostInstancesInCell(const CTree* pTree) const;

    // What the view sees, into oResults; the cells it sees take the frame counter as their stamp. With d the
    // distance from the view's level-of-detail reference point, by each tree's profile:
    //  - a cell is in view when its bounds come within the largest billboard end of the trees and, with a
    //    projection, cross the frustum;
    //  - an instance of a cell in view is in 3D while d is below its billboard start and, with a
    //    projection, the sphere around its own bounds crosses the frustum: up to the 3D end with fade 1 and
    //    each kind's level of detail spread evenly over its levels from the high-detail distance to the 3D
    //    end; past the 3D end at its lowest level, the fade falling evenly from 1 to -1 at the billboard
    //    start;
    //  - a tree whose profile was never set has no instance in 3D.
    // Cell bounds and blocks are those of the last RecomputeCellExtents: a tree's instances in a cell where
    // they changed since are not seen. The cull skips whole blocks of a cell (see CCell::SBlock) that lie out
    // of reach or outside the frustum, so that its cost follows what the view sees, not the forest's size.
    void CullAndComputeLOD(const CView& oView, CCullResults& oResults);
    // The cull in two passes, for a program that reads the instances later than the cells: CullCells finds
    // the cells in view (their stamps, those that came and left) and empties the instances; ComputeLOD
    // then finds the instances in 3D of those cells. Both passes with the same view and the forest's
    // instances unchanged between them give what CullAndComputeLOD gives.
    void CullCells(const CView& oView, CCullResults& oResults);
    void ComputeLOD(const CView& oView, CCullResults& oResults);

    // What a cull needs of one tree's profile and levels of detail.
    struct SLodRule;

    // The frames the program ended (FrameEnd), and what happened in the running one; a frame's end clears
    // the flags.
    int GetFrameIndex() const { return m_nFrameIndex; }
    bool WindAdvancedThisFrame() const { return m_bWindAdvanced; }
    bool CellsChangedThisFrame() const { return m_bCellsChanged; }
    void FrameEnd();

    // The forest's own wind, which its trees' winds may follow, its time (s), and whether it blows.
    CWind& GetWind() { return m_oWind; }
    const CWind& GetWind() const { return m_oWind; }
    bool IsWindEnabled() const { return m_bWindEnabled; }
    void EnableWind(bool bEnabled) { m_bWindEnabled = bEnabled; }
    float GetWindTime() const { return m_fWindTime; }
    void SetWindTime(float fTime) { m_fWindTime = fTime; }
    // Advances the forest's wind, then every registered tree's, to the wind time.
    void AdvanceWind();
    // The strength (kept within 0 to 1) and the direction the forest's wind and every registered tree's
    // wind take.
    void SetGlobalWindStrength(float fStrength);
    float GetGlobalWindStrength() const { return m_oWind.GetStrength(); }
    void SetGlobalWindDirection(const Vec3& vDirection);
    const Vec3& GetGlobalWindDirection() const { return m_oWind.GetDirection(); }

    // The billboard slots no cell holds, the last pushed on top.
    void PushFreeSlot(int nSlot) { m_vFreeSlots.push_back(nSlot); }
    // False when none is free.
    bool PopFreeSlot(int& nSlot);
    std::size_t GetFreeSlotCount() const { return m_vFreeSlots.size(); }
    void ClearFreeSlots() { m_vFreeSlots.clear(); }

private:
    // The place of the tree in the registration order; the count of trees when it is not registered.
    std::size_t FindTree(const CTree* pTree) const;
    bool IsPlaceable(const CInstance& oInstance) const;
    float GetFarthestBillboardEnd() const;
    void ComputeLodRules();
    // One empty list of instances per registered tree.
    void ClearInstances(CCullResults& oResults) const;
    void CullCell(const CView& oView, const CCell& oCell, CView::EFrustum eCell, float fStart);
    void CullBlock(const CView& oView, const CCell& oCell, const CCell::SBlock& oBlock,
                   std::uint32_t uPlanes);
    // Per tree of the cell being culled: its rule, its instances there and its results.
    struct SCellTree
    {
        const SLodRule* m_pRule;
        const CList<CInstance>* m_pInstances;
        CList<CCullResults::SInstance>* m_pVisible;
    };
    CCell& GetCellAt(const Vec3& vPos);
    void Place(std::size_t nTree, const CInstance& oInstance);
    void Unplace(std::size_t nTree, const CInstance& oInstance);

    CList<CTree*> m_vTrees;
    CList<CList<CInstance>> m_vInstances; // per registered tree
    CList<CCell> m_vCells;                // by row, then column
    float m_fCellSize = 1200.0f;
    std::size_t m_nCellPool = 1;
    std::size_t m_nCellHint = 0;
    int m_nFrameIndex = 0;
    bool m_bWindAdvanced = false;
    bool m_bCellsChanged = false;
    CWind m_oWind;
    bool m_bWindEnabled = false;
    float m_fWindTime = 0.0f;
    CList<int> m_vFreeSlots;
    CList<SLodRule> m_vLodRules; // per registered tree, for the running cull
    CList<SCellTree> m_vCellTrees;
};

} // namespace SpeedTree
