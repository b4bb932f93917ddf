/*
 * Sorts the world boxes of an actor's shapes into square cells by x and y, so that a query looks
 * only at the cells under its own box. The constructor fills the lists once, and after it the
 * queries only read them. Building and asking both take their cells from CellRange and so round
 * alike. A cell only says that a shape may be near; Overlaps then decides on all three axes.
 */
#include "Corvane/Physics/ShapeGrid.h"

#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/ShapeDesc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvane::Physics
{

ShapeGrid::ShapeGrid(const std::vector<ShapeDesc>& vShapes, const btTransform& oActorPose)
{
    const Math::Matrix34 oPose = ToEngine(oActorPose);
    btVector3 vLow(FLT_MAX, FLT_MAX, FLT_MAX);
    btVector3 vHigh(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ShapeDesc& oShape : vShapes)
    {
        Math::Vector3 vMin;
        Math::Vector3 vMax;
        oShape.GetBoundingBox(oPose * oShape.m_oLocalPose, vMin, vMax);
        m_vBoxes.push_back({ToBullet(vMin), ToBullet(vMax)});
        vLow.setMin(m_vBoxes.back().m_vMin);
        vHigh.setMax(m_vBoxes.back().m_vMax);
    }
    // Without shapes the bounds are still inverted and m_vStarts stays empty; CellRange returns
    // false for an empty m_vBoxes, which keeps the queries off the cells.
    if (m_vBoxes.empty())
    {
        return;
    }
    m_vOrigin = vLow;
    const float fSpan = std::max(vHigh.x() - vLow.x(), vHigh.y() - vLow.y());
    // The divisor is one below the limit because each axis gets one more cell below: a span of
    // 16368 m gives 16368 / 1023 = 16 m cells, 1023 + 1 = 1024 of them.
    m_fCellSize = std::max(s_fCellSize, fSpan / static_cast<float>(s_iMaxCells - 1));
    m_fInverseCellSize = 1.0f / m_fCellSize;
    for (int i = 0; i < 2; ++i)
    {
        // The added cell takes in the far edge: 16 m in 8 m cells gives 2 + 1 = 3 columns, and a
        // box ending at 16 m lies in column 2.
        m_aiCells[i] = std::min(s_iMaxCells, static_cast<int>((vHigh[i] - vLow[i]) * m_fInverseCellSize) + 1);
        m_afCells[i] = static_cast<float>(m_aiCells[i]);
    }
    std::vector<std::pair<int, int>> vPlaced; // (cell, shape)
    for (int iShape = 0; iShape < static_cast<int>(m_vBoxes.size()); ++iShape)
    {
        int aiFirst[2];
        int aiLast[2];
        CellRange(m_vBoxes[iShape].m_vMin, m_vBoxes[iShape].m_vMax, aiFirst, aiLast);
        for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
        {
            for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
            {
                vPlaced.emplace_back(iRow * m_aiCells[0] + iColumn, iShape);
            }
        }
    }
    std::sort(vPlaced.begin(), vPlaced.end());
    m_vStarts.assign(static_cast<std::size_t>(m_aiCells[0]) * m_aiCells[1] + 1, 0);
    for (const auto& [iCell, iShape] : vPlaced)
    {
        // Counts go one slot late so that the running sum below turns them into starts: cells with
        // 2, 0 and 1 shapes give 0, 2, 0, 1 and then 0, 2, 2, 3.
        ++m_vStarts[static_cast<std::size_t>(iCell) + 1];
        m_vEntries.push_back(iShape);
    }
    for (std::size_t i = 1; i < m_vStarts.size(); ++i)
    {
        m_vStarts[i] += m_vStarts[i - 1];
    }
}

// Written so that a box with a NaN corner misses. Both axes in one go: every wheel's ray asks, most often
// over a cell with no shape.
bool ShapeGrid::CellRange(const btVector3& vMin, const btVector3& vMax, int aiFirst[2], int aiLast[2]) const
{
    const float fFirstX = (vMin.x() - m_vOrigin.x()) * m_fInverseCellSize;
    const float fFirstY = (vMin.y() - m_vOrigin.y()) * m_fInverseCellSize;
    const float fLastX = (vMax.x() - m_vOrigin.x()) * m_fInverseCellSize;
    const float fLastY = (vMax.y() - m_vOrigin.y()) * m_fInverseCellSize;
    if (m_vBoxes.empty() ||
        !(fLastX >= 0.0f && fLastY >= 0.0f && fFirstX < m_afCells[0] && fFirstY < m_afCells[1]))
    {
        return false;
    }
    // With 8 m cells, a box from 4 m before the origin to 20 m past it has -0.5 and 2.5 here and
    // covers cells 0 to 2.
    aiFirst[0] = fFirstX > 0.0f ? static_cast<int>(fFirstX) : 0;
    aiFirst[1] = fFirstY > 0.0f ? static_cast<int>(fFirstY) : 0;
    aiLast[0] = std::min(m_aiCells[0] - 1, static_cast<int>(fLastX));
    aiLast[1] = std::min(m_aiCells[1] - 1, static_cast<int>(fLastY));
    return true;
}

bool ShapeGrid::Overlaps(const Box& oBox, const btVector3& vMin, const btVector3& vMax)
{
    // Boxes that merely touch count as overlapping. Height is tested here, as the cells know only
    // x and y.
    return oBox.m_vMin.x() <= vMax.x() && vMin.x() <= oBox.m_vMax.x() && oBox.m_vMin.y() <= vMax.y() &&
           vMin.y() <= oBox.m_vMax.y() && oBox.m_vMin.z() <= vMax.z() && vMin.z() <= oBox.m_vMax.z();
}

void ShapeGrid::Gather(const btVector3& vMin, const btVector3& vMax, std::vector<int>& vOut) const
{
    vOut.clear();
    int aiFirst[2];
    int aiLast[2];
    if (!CellRange(vMin, vMax, aiFirst, aiLast))
    {
        return;
    }
    for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
    {
        for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
        {
            const std::size_t uCell = static_cast<std::size_t>(iRow) * m_aiCells[0] + iColumn;
            for (int i = m_vStarts[uCell]; i < m_vStarts[uCell + 1]; ++i)
            {
                const int iShape = m_vEntries[static_cast<std::size_t>(i)];
                if (Overlaps(m_vBoxes[static_cast<std::size_t>(iShape)], vMin, vMax))
                {
                    vOut.push_back(iShape);
                }
            }
        }
    }
    // A shape is listed in each cell its box reaches, so it can turn up repeatedly; std::unique
    // drops only neighbours, hence the sort.
    if (vOut.size() > 1)
    {
        std::sort(vOut.begin(), vOut.end());
        vOut.erase(std::unique(vOut.begin(), vOut.end()), vOut.end());
    }
}

bool ShapeGrid::Touches(const btVector3& vMin, const btVector3& vMax) const
{
    int aiFirst[2];
    int aiLast[2];
    if (!CellRange(vMin, vMax, aiFirst, aiLast))
    {
        return false;
    }
    for (int iRow = aiFirst[1]; iRow <= aiLast[1]; ++iRow)
    {
        for (int iColumn = aiFirst[0]; iColumn <= aiLast[0]; ++iColumn)
        {
            const std::size_t uCell = static_cast<std::size_t>(iRow) * m_aiCells[0] + iColumn;
            for (int i = m_vStarts[uCell]; i < m_vStarts[uCell + 1]; ++i)
            {
                if (Overlaps(m_vBoxes[static_cast<std::size_t>(m_vEntries[static_cast<std::size_t>(i)])],
                             vMin, vMax))
                {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace Corvane::Physics
