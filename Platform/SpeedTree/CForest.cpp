/*
 * Holds the instances twice, in a list per tree and in grid cells sorted by row and column, and
 * culls views against the cells. A tree's index in m_vTrees also selects its instance list, its
 * rule and its list in the results. Place and Unplace change both copies together. After changes
 * RecomputeCellExtents has to run before a cull, since new cells have no box and edited ones no
 * blocks. CullCells then lists the cells in view, and ComputeLOD goes through that list, with
 * CullCell and CullBlock filling in the 3D instances.
 */
#include "Platform/SpeedTree/CForest.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace SpeedTree
{

namespace
{

// Cell coordinates stay well inside int, however far out an instance stands.
int CellCoordinate(float fValue, float fCellSize)
{
    // Rounds down, not towards zero: with cells of 100, -50 falls in cell -1 and 50 in cell 0. The
    // clamp comes before the cast because converting a double outside int's range is undefined.
    const double dCell = std::floor(static_cast<double>(fValue) / fCellSize);
    return static_cast<int>(
        std::clamp(dCell, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

bool CellBefore(const CCell& oCell, int nRow, int nCol)
{
    // The same order as SCellKey's, on which the comparison of visible cells in CullCells relies.
    return oCell.Row() < nRow || (oCell.Row() == nRow && oCell.Col() < nCol);
}

float Distance(const Vec3& vA, const Vec3& vB)
{
    const Vec3 vD = vA - vB;
    return std::sqrt(vD.x * vD.x + vD.y * vD.y + vD.z * vD.z);
}

float DistanceToBox(const Vec3& vPoint, const CExtents& oBox)
{
    // A point inside the box is its own nearest point, which gives distance 0. The box must be
    // valid, as std::clamp needs its lower limit not to exceed the upper.
    const Vec3 vNearest(std::clamp(vPoint.x, oBox.Min().x, oBox.Max().x),
                        std::clamp(vPoint.y, oBox.Min().y, oBox.Max().y),
                        std::clamp(vPoint.z, oBox.Min().z, oBox.Max().z));
    return Distance(vPoint, vNearest);
}

// The group (0 to 3 for groups 1 to 4) of each kind of the cull results.
constexpr std::array<std::size_t, CCullResults::s_iKindCount> s_auKindGroup = {0, 1, 3, 2};

} // namespace

// What a cull needs of one tree, worked out once a cull.
struct CForest::SLodRule
{
    bool m_bProfiled = false;
    float m_fHighDetail = 0.0f;
    float m_f3dEnd = 0.0f;
    float m_fStart = 0.0f;
    // -1 without a profile, which no squared distance is below.
    float m_fStartSquared = 0.0f;
    float m_fDetailScale = 0.0f; // 1 / (3D end - high detail), 0 for no span
    float m_fFadeScale = 0.0f;   // 2 / (billboard start - 3D end), 0 for no span
    std::array<std::uint32_t, CCullResults::s_iKindCount> m_auCounts{}; // 0 for a kind the tree lacks
    // The counts again as floats, so that LevelOfDetail need not convert them for each instance.
    std::array<float, CCullResults::s_iKindCount> m_afCounts{};
    // The levels of detail up to the high-detail distance, and past the 3D end.
    std::array<std::int8_t, CCullResults::s_iKindCount> m_aiNearIndices{};
    std::array<float, CCullResults::s_iKindCount> m_afNearValues{};
    std::array<std::int8_t, CCullResults::s_iKindCount> m_aiFarIndices{};
};

namespace
{

float Scale(float fNumerator, float fSpan)
{
    return fSpan > 0.0f ? fNumerator / fSpan : 0.0f;
}

// The levels of detail of an instance at fDistance from the reference point (below the billboard start).
void LevelOfDetail(const CForest::SLodRule& oRule, float fDistance, CCullResults::SInstance& oResult)
{
    if (fDistance <= oRule.m_fHighDetail)
    {
        oResult.m_fFade = 1.0f;
        oResult.m_aiLodIndices = oRule.m_aiNearIndices;
        oResult.m_afLodValues = oRule.m_afNearValues;
        return;
    }
    if (fDistance > oRule.m_f3dEnd)
    {
        // With the 3D end at 100 and the billboard start at 200 the scale is 0.02: the fade is 1
        // at 100, 0 at 150 and nears -1 at 200.
        oResult.m_fFade = 1.0f - (fDistance - oRule.m_f3dEnd) * oRule.m_fFadeScale;
        oResult.m_aiLodIndices = oRule.m_aiFarIndices;
        oResult.m_afLodValues = {};
        return;
    }
    oResult.m_fFade = 1.0f;
    // Runs from 0 at the high-detail distance to 1 at the 3D end; the minimum takes off any excess
    // from rounding.
    const float fDetail = std::min((fDistance - oRule.m_fHighDetail) * oRule.m_fDetailScale, 1.0f);
    for (std::size_t uKind = 0; uKind < CCullResults::s_iKindCount; ++uKind)
    {
        const std::uint32_t uCount = oRule.m_auCounts[uKind];
        // With three levels, a detail of 0.5 gives 1.5, so level 1. A detail of 1 gives 3, which
        // the minimum below brings back to the last level, 2.
        const auto uLevel = static_cast<std::uint32_t>(fDetail * oRule.m_afCounts[uKind]);
        oResult.m_aiLodIndices[uKind] =
            uCount != 0 ? static_cast<std::int8_t>(std::min(uCount - 1, uLevel)) : std::int8_t{-1};
        oResult.m_afLodValues[uKind] = uCount != 0 ? 1.0f - fDetail : 0.0f;
    }
}

float SquaredDistance(const Vec3& vA, const Vec3& vB)
{
    const Vec3 vD = vA - vB;
    return vD.x * vD.x + vD.y * vD.y + vD.z * vD.z;
}

} // namespace

// The instances of one block in 3D; uPlanes the frustum's planes the block crosses.
void CForest::CullBlock(const CView& oView, const CCell& oCell, const CCell::SBlock& oBlock,
                        std::uint32_t uPlanes)
{
    const Vec3& vRef = oView.GetLodRefPoint();
    const CCell::SBound* pBound = oCell.GetBounds().data() + oBlock.m_uFirst;
    for (const CCell::SBound* pEnd = pBound + oBlock.m_uCount; pBound != pEnd; ++pBound)
    {
        // The bound's tree number is a place in the cell's own tree list; ComputeLOD fills
        // m_vCellTrees in that same order for the cell being culled.
        const SCellTree& oTree = m_vCellTrees[pBound->m_uTree];
        // Range is tested on squares, so the root is taken only for instances that are kept.
        const float fSquared = SquaredDistance(pBound->m_vPos, vRef);
        // An instance of a tree without bounds is in no frustum.
        if (!(fSquared < oTree.m_pRule->m_fStartSquared) ||
            (oView.HasProjection() && !(pBound->m_fRadius >= 0.0f)) ||
            (uPlanes != 0 && oView.IsSphereOutside(pBound->m_vCentre, pBound->m_fRadius, uPlanes)))
        {
            continue;
        }
        CCullResults::SInstance oResult;
        // The instance is copied, so the results do not point into the cell.
        oResult.m_oInstance = (*oTree.m_pInstances)[pBound->m_uInstance];
        LevelOfDetail(*oTree.m_pRule, std::sqrt(fSquared), oResult);
        oTree.m_pVisible->push_back(oResult);
    }
}

// The blocks out of reach or outside the frustum are skipped whole.
void CForest::CullCell(const CView& oView, const CCell& oCell, CView::EFrustum eCell, float fStart)
{
    for (const CCell::SBlock& oBlock : oCell.GetBlocks())
    {
        const float fDistance = std::sqrt(SquaredDistance(oBlock.m_vCentre, oView.GetLodRefPoint()));
        // Distance less radius is the nearest any position in the block can be: a centre at 250
        // with radius 30 gives 220, so a start of 200 skips the block. fStart is the largest of
        // all the trees, so CullBlock still tests each instance against its own tree's start.
        if (!(fDistance - oBlock.m_fRadius < fStart))
        {
            continue;
        }
        // Stays 0 when the whole cell is inside: the block is not classified, and CullBlock then
        // leaves out its plane tests.
        std::uint32_t uPlanes = 0;
        if (eCell == CView::EFrustum::Inside ||
            oView.ClassifySphere(oBlock.m_vCentre, oBlock.m_fRadius, uPlanes) != CView::EFrustum::Outside)
        {
            CullBlock(oView, oCell, oBlock, uPlanes);
        }
    }
}

CForest::CForest() = default;

CForest::~CForest() = default;

std::size_t CForest::FindTree(const CTree* pTree) const
{
    // Gives m_vTrees.size() for a tree that is not registered, which callers test for before using
    // the index.
    return static_cast<std::size_t>(std::find(m_vTrees.begin(), m_vTrees.end(), pTree) - m_vTrees.begin());
}

bool CForest::RegisterTree(CTree* pTree)
{
    // A null or repeated tree is refused, so an index stands for exactly one tree.
    if (!pTree || FindTree(pTree) < m_vTrees.size())
    {
        return false;
    }
    m_vTrees.push_back(pTree);
    // Both lists must grow together to keep the shared index right.
    m_vInstances.emplace_back();
    return true;
}

bool CForest::UnregisterTree(CTree* pTree)
{
    const std::size_t nTree = FindTree(pTree);
    if (nTree == m_vTrees.size())
    {
        return false;
    }
    for (CCell& oCell : m_vCells)
    {
        // This drops the blocks of cells that never held the tree too, so the bounds of all
        // remaining cells have to be recomputed before the next cull.
        oCell.RemoveTree(pTree);
    }
    // A cell is kept only while it holds instances.
    std::erase_if(m_vCells, [](const CCell& oCell) { return oCell.GetTreeInstances().empty(); });
    m_vTrees.erase(m_vTrees.begin() + static_cast<std::ptrdiff_t>(nTree));
    m_vInstances.erase(m_vInstances.begin() + static_cast<std::ptrdiff_t>(nTree));
    m_bCellsChanged = true;
    return true;
}

// Written so that NaN is refused.
bool CForest::IsPlaceable(const CInstance& oInstance) const
{
    // The position has to be finite to choose a cell, and CExtents::ExpandAround needs a scale
    // above 0.
    const Vec3& vPos = oInstance.GetPos();
    return std::isfinite(vPos.x) && std::isfinite(vPos.y) && std::isfinite(vPos.z) &&
           oInstance.GetScale() > 0.0f && std::isfinite(oInstance.GetScale());
}

bool CForest::Populate(std::span<CTree* const> aTrees, std::span<const CList<CInstance>> aInstances)
{
    if (aTrees.size() != aInstances.size())
    {
        return false;
    }
    // Everything is checked before anything is deleted, so a refused call leaves the forest as it
    // was. The flags catch a tree given twice.
    CList<bool> vListed(m_vTrees.size(), false);
    for (std::size_t i = 0; i < aTrees.size(); ++i)
    {
        const std::size_t nTree = FindTree(aTrees[i]);
        if (nTree == m_vTrees.size() || vListed[nTree] ||
            !std::all_of(aInstances[i].begin(), aInstances[i].end(),
                         [this](const CInstance& oInstance) { return IsPlaceable(oInstance); }))
        {
            return false;
        }
        vListed[nTree] = true;
    }
    // This empties registered trees missing from aTrees as well; they end up without instances.
    DeleteAllInstances();
    // Makes room in advance, so that placing up to the hinted number of cells does not move the
    // storage.
    m_vCells.reserve(std::max(m_nCellHint, m_vCells.capacity()));
    for (std::size_t i = 0; i < aTrees.size(); ++i)
    {
        const std::size_t nTree = FindTree(aTrees[i]);
        for (const CInstance& oInstance : aInstances[i])
        {
            Place(nTree, oInstance);
        }
    }
    return true;
}

bool CForest::AddInstances(const CTree* pTree, std::span<const CInstance> aInstances)
{
    const std::size_t nTree = FindTree(pTree);
    // One unplaceable instance refuses the whole call before any is placed; an empty span succeeds
    // without a change.
    if (nTree == m_vTrees.size() ||
        !std::all_of(aInstances.begin(), aInstances.end(),
                     [this](const CInstance& oInstance) { return IsPlaceable(oInstance); }))
    {
        return false;
    }
    for (const CInstance& oInstance : aInstances)
    {
        Place(nTree, oInstance);
    }
    return true;
}

bool CForest::DeleteInstances(const CTree* pTree, std::span<const CInstance> aInstances)
{
    const std::size_t nTree = FindTree(pTree);
    if (nTree == m_vTrees.size())
    {
        return false;
    }
    // The request is tried on a copy first. Taking each match out makes duplicates count: if one
    // instance is held and asked for twice, the second search fails and nothing is deleted.
    CList<CInstance> vLeft = m_vInstances[nTree];
    for (const CInstance& oInstance : aInstances)
    {
        const auto it = std::find(vLeft.begin(), vLeft.end(), oInstance);
        if (it == vLeft.end())
        {
            return false;
        }
        vLeft.erase(it);
    }
    for (const CInstance& oInstance : aInstances)
    {
        // The trial above proved that each of these is held, which Unplace requires.
        Unplace(nTree, oInstance);
    }
    return true;
}

bool CForest::MoveInstance(const CTree* pTree, const CInstance& oOld, const CInstance& oNew)
{
    const std::size_t nTree = FindTree(pTree);
    // The new instance is checked before the old one is removed, so a refused move loses nothing.
    if (nTree == m_vTrees.size() || !IsPlaceable(oNew))
    {
        return false;
    }
    const CList<CInstance>& vHeld = m_vInstances[nTree];
    if (std::find(vHeld.begin(), vHeld.end(), oOld) == vHeld.end())
    {
        return false;
    }
    Unplace(nTree, oOld);
    // The moved instance goes to the end of its tree's list, even when it stays in the same cell.
    Place(nTree, oNew);
    return true;
}

void CForest::DeleteAllInstances()
{
    for (CList<CInstance>& vInstances : m_vInstances)
    {
        // Only the instances go: the trees stay registered and keep their indices.
        vInstances.clear();
    }
    m_vCells.clear();
    m_bCellsChanged = true;
}

const CList<CInstance>* CForest::GetInstances(const CTree* pTree) const
{
    const std::size_t nTree = FindTree(pTree);
    // Null means an unregistered tree; a registered one without instances gives an empty list.
    return nTree < m_vTrees.size() ? &m_vInstances[nTree] : nullptr;
}

void CForest::SetCellSize(float fSize)
{
    if (fSize > 0.0f && std::isfinite(fSize))
    {
        // Cells are both made and found again through this size, so it has to stay the same while
        // instances are held.
        m_fCellSize = fSize;
    }
}

CCell* CForest::FindCell(int nRow, int nCol)
{
    // The 0 is only a placeholder for the searched value; the comparison uses the captured row and
    // column.
    const auto it =
        std::lower_bound(m_vCells.begin(), m_vCells.end(), 0,
                         [nRow, nCol](const CCell& oCell, int) { return CellBefore(oCell, nRow, nCol); });
    // The search gives the first cell not before the wanted one, which may be a later cell or the
    // end.
    return it != m_vCells.end() && it->Row() == nRow && it->Col() == nCol ? &*it : nullptr;
}

// A new cell goes to its sorted place; the storage grows by whole blocks of the pool's size.
CCell& CForest::GetCellAt(const Vec3& vPos)
{
    const int nRow = CellCoordinate(vPos.y, m_fCellSize);
    const int nCol = CellCoordinate(vPos.x, m_fCellSize);
    const auto it =
        std::lower_bound(m_vCells.begin(), m_vCells.end(), 0,
                         [nRow, nCol](const CCell& oCell, int) { return CellBefore(oCell, nRow, nCol); });
    if (it != m_vCells.end() && it->Row() == nRow && it->Col() == nCol)
    {
        return *it;
    }
    // Kept as an index because reserve may move the cells and invalidate the iterator.
    const std::ptrdiff_t nAt = it - m_vCells.begin();
    if (m_vCells.size() == m_vCells.capacity())
    {
        // Adds at least one cell of room, so a pool size of 0 still lets the list grow.
        m_vCells.reserve(m_vCells.capacity() + std::max<std::size_t>(m_nCellPool, 1));
    }
    // The reference holds only until cells are next inserted or erased; Place uses it at once.
    return *m_vCells.insert(m_vCells.begin() + nAt, CCell(nRow, nCol));
}

void CForest::Place(std::size_t nTree, const CInstance& oInstance)
{
    m_vInstances[nTree].push_back(oInstance);
    // The tree's index is also its order in the forest, by which the cell sorts its trees.
    GetCellAt(oInstance.GetPos()).Add(m_vTrees[nTree], nTree, oInstance, m_vTrees);
    m_bCellsChanged = true;
}

// The instance is held: its cell holds it too.
void CForest::Unplace(std::size_t nTree, const CInstance& oInstance)
{
    CList<CInstance>& vHeld = m_vInstances[nTree];
    vHeld.erase(std::find(vHeld.begin(), vHeld.end(), oInstance));
    const Vec3& vPos = oInstance.GetPos();
    // The same calculation as in GetCellAt, so it leads to the cell where Place put the instance.
    CCell* pCell = FindCell(CellCoordinate(vPos.y, m_fCellSize), CellCoordinate(vPos.x, m_fCellSize));
    pCell->Remove(m_vTrees[nTree], oInstance);
    if (pCell->GetTreeInstances().empty())
    {
        // The pointer's distance from the start of the storage is the cell's index.
        m_vCells.erase(m_vCells.begin() + (pCell - m_vCells.data()));
    }
    m_bCellsChanged = true;
}

void CForest::RecomputeCellExtents()
{
    for (CCell& oCell : m_vCells)
    {
        // Uses the current cell size, which also sets the size of the blocks.
        oCell.ComputeBounds(m_fCellSize);
    }
    m_bCellsChanged = true;
}

void CForest::ResetCells()
{
    for (CCell& oCell : m_vCells)
    {
        oCell.ResetState();
    }
}

std::size_t CForest::GetMostInstancesInCell(const CTree* pTree) const
{
    std::size_t nMost = 0;
    for (const CCell& oCell : m_vCells)
    {
        const CList<CInstance>* pInstances = oCell.FindInstances(pTree);
        // A cell without the tree counts as 0, so the result is 0 for a tree with no instances.
        nMost = std::max(nMost, pInstances ? pInstances->size() : 0);
    }
    return nMost;
}

float CForest::GetFarthestBillboardEnd() const
{
    // Stays 0 when no tree has a profile; then only cells whose box contains the reference point
    // are within reach.
    float fFarthest = 0.0f;
    for (const CTree* pTree : m_vTrees)
    {
        if (pTree->GetLodProfile().m_bPresent)
        {
            fFarthest = std::max(fFarthest, pTree->GetLodProfile().m_fBillboardEnd);
        }
    }
    return fFarthest;
}

void CForest::ComputeLodRules()
{
    m_vLodRules.resize(m_vTrees.size());
    for (std::size_t nTree = 0; nTree < m_vTrees.size(); ++nTree)
    {
        const CTree& oTree = *m_vTrees[nTree];
        const CCore::SLodProfile& oProfile = oTree.GetLodProfile();
        SLodRule& oRule = m_vLodRules[nTree];
        oRule.m_bProfiled = oProfile.m_bPresent;
        oRule.m_fHighDetail = oProfile.m_fHighDetail;
        oRule.m_f3dEnd = oProfile.m_f3dEnd;
        oRule.m_fStart = oProfile.m_fBillboardStart;
        // An instance is in 3D below its start: never for a tree without a profile.
        oRule.m_fStartSquared =
            oProfile.m_bPresent ? oProfile.m_fBillboardStart * oProfile.m_fBillboardStart : -1.0f;
        // Dividing once here leaves multiplications for each instance. A span of 0, as in a
        // profile never set, gives 0 instead of a division by zero.
        oRule.m_fDetailScale = Scale(1.0f, oProfile.m_f3dEnd - oProfile.m_fHighDetail);
        oRule.m_fFadeScale = Scale(2.0f, oProfile.m_fBillboardStart - oProfile.m_f3dEnd);
        for (std::size_t uKind = 0; uKind < s_auKindGroup.size(); ++uKind)
        {
            // The kinds have the order of the first four presence flags, so the number can be cast
            // directly.
            const bool bPresent = oTree.IsPresent(static_cast<CCore::EPresence>(uKind));
            const std::uint32_t uCount =
                bPresent ? oTree.GetGeometry().m_auLodCounts[s_auKindGroup[uKind]] : 0;
            oRule.m_auCounts[uKind] = uCount;
            oRule.m_afCounts[uKind] = static_cast<float>(uCount);
            oRule.m_aiNearIndices[uKind] = uCount != 0 ? std::int8_t{0} : std::int8_t{-1};
            oRule.m_afNearValues[uKind] = uCount != 0 ? 1.0f : 0.0f;
            oRule.m_aiFarIndices[uKind] =
                uCount != 0 ? static_cast<std::int8_t>(uCount - 1) : std::int8_t{-1};
        }
    }
}

void CForest::CullAndComputeLOD(const CView& oView, CCullResults& oResults)
{
    CullCells(oView, oResults);
    ComputeLOD(oView, oResults);
}

void CForest::CullCells(const CView& oView, CCullResults& oResults)
{
    // The last visible cells become the ones to compare with, and the older list's storage is
    // reused. The same results object must therefore be passed for a view from cull to cull.
    oResults.m_vBefore.swap(oResults.m_vVisible);
    oResults.m_vVisible.clear();
    ClearInstances(oResults);
    const float fReach = GetFarthestBillboardEnd();
    for (CCell& oCell : m_vCells)
    {
        const CExtents& oBox = oCell.GetExtents();
        // Validity comes first, since DistanceToBox cannot take an inverted box.
        if (!oBox.Valid() || DistanceToBox(oView.GetLodRefPoint(), oBox) > fReach ||
            oView.ClassifyBox(oBox) == CView::EFrustum::Outside)
        {
            continue;
        }
        oCell.SetFrameStamp(m_nFrameIndex);
        // The cells are visited in sorted order, so the list comes out sorted, as
        // std::set_difference requires.
        oResults.m_vVisible.push_back({oCell.Row(), oCell.Col()});
    }
    const CList<CCullResults::SCellKey>& vBefore = oResults.m_vBefore;
    oResults.m_vEntered.clear();
    oResults.m_vLeft.clear();
    // If (0,0) and (0,1) were visible before and (0,1) and (0,2) are now, (0,2) has entered and
    // (0,0) has left.
    std::set_difference(oResults.m_vVisible.begin(), oResults.m_vVisible.end(), vBefore.begin(),
                        vBefore.end(), std::back_inserter(oResults.m_vEntered));
    std::set_difference(vBefore.begin(), vBefore.end(), oResults.m_vVisible.begin(),
                        oResults.m_vVisible.end(), std::back_inserter(oResults.m_vLeft));
}

void CForest::ComputeLOD(const CView& oView, CCullResults& oResults)
{
    // Clearing again lets this step be repeated for the same visible cells without listing
    // instances twice.
    ClearInstances(oResults);
    ComputeLodRules();
    float fStart = 0.0f;
    for (const SLodRule& oRule : m_vLodRules)
    {
        // The farthest start among profiled trees is the limit for skipping whole blocks.
        fStart = oRule.m_bProfiled ? std::max(fStart, oRule.m_fStart) : fStart;
    }
    for (const CCullResults::SCellKey& oKey : oResults.m_vVisible)
    {
        const CCell* pCell = FindCell(oKey.m_nRow, oKey.m_nCol);
        // The list holds rows and columns, not pointers, so a cell that no longer exists is simply
        // passed over.
        if (!pCell)
        {
            continue;
        }
        m_vCellTrees.clear();
        for (const CCell::STreeInstances& oTree : pCell->GetTreeInstances())
        {
            const std::size_t nTree = FindTree(oTree.m_pTree);
            // These pointers stay good while the cell is culled, because neither the rules nor the
            // outer result list is resized in this loop.
            m_vCellTrees.push_back({&m_vLodRules[nTree], &oTree.m_vInstances, &oResults.m_vInstances[nTree]});
        }
        CullCell(oView, *pCell, oView.ClassifyBox(pCell->GetExtents()), fStart);
    }
}

void CForest::ClearInstances(CCullResults& oResults) const
{
    oResults.m_vInstances.resize(m_vTrees.size());
    for (CList<CCullResults::SInstance>& vTree : oResults.m_vInstances)
    {
        // Emptying the lists one by one lets them keep their storage for the next cull.
        vTree.clear();
    }
}

void CForest::FrameEnd()
{
    // Later culls stamp their cells with the new number, which sets them apart from this frame's.
    ++m_nFrameIndex;
    m_bWindAdvanced = false;
    m_bCellsChanged = false;
}

void CForest::AdvanceWind()
{
    m_oWind.Advance(m_bWindEnabled, m_fWindTime);
    for (CTree* pTree : m_vTrees)
    {
        // The trees' winds get the same switch and time as the forest's own.
        pTree->GetWind().Advance(m_bWindEnabled, m_fWindTime);
    }
    m_bWindAdvanced = true;
}

void CForest::SetGlobalWindStrength(float fStrength)
{
    m_oWind.SetStrength(fStrength);
    for (CTree* pTree : m_vTrees)
    {
        // Passes on what the forest's wind holds after the call, not the argument, so trees and
        // forest agree.
        pTree->GetWind().SetStrength(m_oWind.GetStrength());
    }
}

void CForest::SetGlobalWindDirection(const Vec3& vDirection)
{
    m_oWind.SetDirection(vDirection);
    for (CTree* pTree : m_vTrees)
    {
        pTree->GetWind().SetDirection(m_oWind.GetDirection());
    }
}

bool CForest::PopFreeSlot(int& nSlot)
{
    if (m_vFreeSlots.empty())
    {
        return false;
    }
    // Takes the slot added last; when none is free, nSlot is left untouched.
    nSlot = m_vFreeSlots.back();
    m_vFreeSlots.pop_back();
    return true;
}

} // namespace SpeedTree
