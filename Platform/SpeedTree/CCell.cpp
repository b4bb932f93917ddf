/*
 * Groups a cell's instances by tree and derives from them the box, blocks and bounds that a cull
 * reads. Add, Remove and RemoveTree change the groups and drop the blocks and bounds, while the
 * box stays as it was; ComputeBounds then builds all three again. Until that call an edited cell
 * offers a cull no blocks, so its instances cannot be found through them.
 */
#include "Platform/SpeedTree/CCell.h"

#include "Platform/SpeedTree/CTree.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace SpeedTree
{

const CList<CInstance>* CCell::FindInstances(const CTree* pTree) const
{
    for (const STreeInstances& oTree : m_vTrees)
    {
        if (oTree.m_pTree == pTree)
        {
            return &oTree.m_vInstances;
        }
    }
    return nullptr;
}

std::size_t CCell::GetInstanceCount() const
{
    std::size_t nCount = 0;
    for (const STreeInstances& oTree : m_vTrees)
    {
        nCount += oTree.m_vInstances.size();
    }
    return nCount;
}

// A tree new to the cell goes before the first listed tree that comes after it in the forest's order.
void CCell::Add(const CTree* pTree, std::size_t nTreeOrder, const CInstance& oInstance,
                const CList<CTree*>& vForestTrees)
{
    auto it = std::find_if(m_vTrees.begin(), m_vTrees.end(),
                           [pTree](const STreeInstances& oTree) { return oTree.m_pTree == pTree; });
    if (it == m_vTrees.end())
    {
        // With forest trees A, B, C and a cell listing A and C, adding B (order 1) passes A (0)
        // and stops at C (2), so B is inserted between them.
        it = std::find_if(m_vTrees.begin(), m_vTrees.end(),
                          [&](const STreeInstances& oTree)
                          {
                              const auto itOrder =
                                  std::find(vForestTrees.begin(), vForestTrees.end(), oTree.m_pTree);
                              return static_cast<std::size_t>(itOrder - vForestTrees.begin()) > nTreeOrder;
                          });
        it = m_vTrees.insert(it, STreeInstances{pTree, {}});
    }
    it->m_vInstances.push_back(oInstance);
    DropBlocks();
}

bool CCell::Remove(const CTree* pTree, const CInstance& oInstance)
{
    for (auto it = m_vTrees.begin(); it != m_vTrees.end(); ++it)
    {
        if (it->m_pTree != pTree)
        {
            continue;
        }
        // Takes out the first equal instance only; further equal ones stay.
        const auto itInstance = std::find(it->m_vInstances.begin(), it->m_vInstances.end(), oInstance);
        if (itInstance == it->m_vInstances.end())
        {
            return false;
        }
        it->m_vInstances.erase(itInstance);
        DropBlocks();
        // A tree without instances must not stay listed: the forest takes an empty tree list as
        // the sign that the cell can go.
        if (it->m_vInstances.empty())
        {
            m_vTrees.erase(it);
        }
        // The erase above may have invalidated the iterator, so the loop must end here.
        return true;
    }
    return false;
}

void CCell::RemoveTree(const CTree* pTree)
{
    std::erase_if(m_vTrees, [pTree](const STreeInstances& oTree) { return oTree.m_pTree == pTree; });
    DropBlocks();
}

void CCell::DropBlocks()
{
    // Bounds hold places in the tree and instance lists, and blocks hold places in the bounds, so
    // a change to the lists makes both stale together.
    m_vBlocks.clear();
    m_vBounds.clear();
}

void CCell::ComputeBounds(float fCellSize)
{
    m_oExtents.Reset();
    for (const STreeInstances& oTree : m_vTrees)
    {
        for (const CInstance& oInstance : oTree.m_vInstances)
        {
            // A tree without valid bounds adds nothing, so a cell holding only such trees keeps an
            // invalid box, which the forest's cull skips.
            m_oExtents.ExpandAround(oTree.m_pTree->GetExtents(), oInstance.GetPos(), oInstance.GetScale());
        }
    }
    ComputeBlocks(fCellSize);
}

namespace
{

float Length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The square of the cell's block grid that the coordinate falls in along one axis, for the cell at iFirst
// (its row or column).
std::uint32_t BlockCoordinate(float fValue, float fBlockSize, int iFirst)
{
    // With blocks of 10 and cell 2, a value of 345 gives 34 - 32 = square 2; in cell -1, a value
    // of -5 gives -1 + 16 = square 15.
    const double dSquare = std::floor(static_cast<double>(fValue) / fBlockSize) -
                           static_cast<double>(iFirst) * CCell::s_iBlocksPerSide;
    // Rounding at a cell's edge can give -1 or 16; the clamp keeps the square inside the grid and
    // the cast defined.
    return static_cast<std::uint32_t>(std::clamp(dSquare, 0.0, CCell::s_iBlocksPerSide - 1.0));
}

// A sphere around the block's positions and bounds.
void EncloseBlock(CCell::SBlock& oBlock, std::span<const CCell::SBound> aBounds)
{
    CExtents oBox;
    for (const CCell::SBound& oBound : aBounds)
    {
        oBox.ExpandAround(oBound.m_vPos);
        // A negative radius marks a tree without bounds: only its position counts.
        if (oBound.m_fRadius >= 0.0f)
        {
            const Vec3 vRadius(oBound.m_fRadius, oBound.m_fRadius, oBound.m_fRadius);
            oBox.ExpandAround(oBound.m_vCentre - vRadius);
            oBox.ExpandAround(oBound.m_vCentre + vRadius);
        }
    }
    // The box serves only to find a centre. The radius is then measured from there to what is
    // enclosed, which can come out smaller than half the box's diagonal.
    oBlock.m_vCentre = (oBox.Min() + oBox.Max()) * 0.5f;
    oBlock.m_fRadius = 0.0f;
    for (const CCell::SBound& oBound : aBounds)
    {
        oBlock.m_fRadius = std::max(oBlock.m_fRadius, Length(oBound.m_vPos - oBlock.m_vCentre));
        if (oBound.m_fRadius >= 0.0f)
        {
            oBlock.m_fRadius =
                std::max(oBlock.m_fRadius, Length(oBound.m_vCentre - oBlock.m_vCentre) + oBound.m_fRadius);
        }
    }
}

} // namespace

// The bounds go square by square of the block grid, tree after tree within a square, in the order the
// instances came within a tree.
void CCell::ComputeBlocks(float fCellSize)
{
    const float fBlockSize = fCellSize / s_iBlocksPerSide;
    struct SPlace
    {
        std::uint32_t m_uSquare;
        std::uint32_t m_uTree;
        std::uint32_t m_uInstance;
        // The default comparison follows the order of the fields, so moving them would change the
        // order of the bounds.
        auto operator<=>(const SPlace& oOther) const = default;
    };
    CList<SPlace> vOrder;
    for (std::size_t uTree = 0; uTree < m_vTrees.size(); ++uTree)
    {
        const CList<CInstance>& vInstances = m_vTrees[uTree].m_vInstances;
        for (std::size_t i = 0; i < vInstances.size(); ++i)
        {
            const Vec3& vPos = vInstances[i].GetPos();
            // Squares are numbered row by row: row 2, column 3 is 2 * 16 + 3 = 35.
            vOrder.push_back({BlockCoordinate(vPos.y, fBlockSize, m_nRow) * s_iBlocksPerSide +
                                  BlockCoordinate(vPos.x, fBlockSize, m_nCol),
                              static_cast<std::uint32_t>(uTree), static_cast<std::uint32_t>(i)});
        }
    }
    // No two places are equal, so the result does not depend on the sort being stable.
    std::sort(vOrder.begin(), vOrder.end());
    DropBlocks();
    for (std::size_t i = 0; i < vOrder.size(); ++i)
    {
        const CTree& oTree = *m_vTrees[vOrder[i].m_uTree].m_pTree;
        const CInstance& oInstance = m_vTrees[vOrder[i].m_uTree].m_vInstances[vOrder[i].m_uInstance];
        const CExtents& oTreeBox = oTree.GetExtents();
        const float fScale = oInstance.GetScale();
        // The sphere has the scaled box's centre and half its diagonal: a box from z 0 to 10 at
        // scale 2 is centred 10 above the position. For an empty box the corners cancel out,
        // leaving the centre at the position.
        m_vBounds.push_back(
            {oInstance.GetPos(), oInstance.GetPos() + (oTreeBox.Max() + oTreeBox.Min()) * (0.5f * fScale),
             oTreeBox.Valid() ? Length(oTreeBox.Max() - oTreeBox.Min()) * (0.5f * fScale) : -1.0f,
             vOrder[i].m_uInstance, vOrder[i].m_uTree});
        // Sorting has put each square's instances side by side, so a change of square starts the
        // next block.
        if (i == 0 || vOrder[i].m_uSquare != vOrder[i - 1].m_uSquare)
        {
            m_vBlocks.push_back({Vec3(), 0.0f, static_cast<std::uint32_t>(i), 0});
        }
        ++m_vBlocks.back().m_uCount;
    }
    for (SBlock& oBlock : m_vBlocks)
    {
        // Done last, because the spans point into the bounds, which must have stopped growing.
        EncloseBlock(oBlock, std::span<const SBound>(m_vBounds).subspan(oBlock.m_uFirst, oBlock.m_uCount));
    }
}

void CCell::ResetState()
{
    m_nSlot = -1;
    m_nFrameStamp = -1;
}

} // namespace SpeedTree
