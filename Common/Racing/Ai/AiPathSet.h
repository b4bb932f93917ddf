#pragma once
// The racing lines of the computer drivers in a level: up to eight centre paths, each with the left and
// right border paths of the same name plus "_Left" / "_Right" when the level has them. Owned by the AI
// manager, which builds it when it starts and hands each new pilot the nearest path no pilot has yet;
// no frame slot. The paths are snapshots taken at build time; a line and its borders are closed when the
// line's path component says it loops.

#include "Corvane/Math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

class FastPath;
class FastValuePath;
class RcFastPathComp;

class AiPathSet
{
public:
    static constexpr int MAX_PATHS = 8;

    AiPathSet();
    AiPathSet(const AiPathSet&) = delete;
    AiPathSet& operator=(const AiPathSet&) = delete;
    virtual ~AiPathSet();

    // Replaces the set by the paths of the list's components, in list order (null entries skipped, the
    // ninth path and later left out). An empty list takes the level's actors "AIPath1" to "AIPath8" that
    // carry a path component, in number order, missing numbers skipped.
    void Build(const std::vector<RcFastPathComp*>& vPathList);

    // Gives a pilot whose vehicle stands at vPosition (world) its centre path: the nearest path no pilot
    // has taken, else the nearest of those the fewest pilots share (the lower slot on a tie). The path is
    // marked taken, written to
    // rpPath, and its slot is returned; with no path in the set, rpPath becomes null and the slot is -1.
    // A taken path stays taken until the set is built again.
    int AssignNearestPath(const Corvane::Math::Vector3& vPosition, const FastValuePath*& rpPath);

    int GetCount() const { return m_iCount; }
    // Slots outside 0..count-1 give false or null, so that a pilot without a path gets no borders.
    bool IsFree(int iSlot) const { return IsSlot(iSlot) && m_abFree[iSlot]; }
    const FastValuePath* GetCentrePath(int iSlot) const;
    // Null where the level has no border of that side.
    const FastPath* GetLeftBorder(int iSlot) const;
    const FastPath* GetRightBorder(int iSlot) const;

private:
    bool IsSlot(int iSlot) const { return iSlot >= 0 && iSlot < m_iCount; }
    void Clear();
    void Add(const RcFastPathComp& oPath);
    // The smallest squared distance from vPosition to a segment of the path, closing segment included; 0
    // for a path without points.
    float SquaredDistanceTo(int iSlot, const Corvane::Math::Vector3& vPosition) const;

    int m_iCount = 0;
    std::array<bool, MAX_PATHS> m_abFree{};  // no pilot has been given the path yet
    std::array<int, MAX_PATHS> m_aiPilots{}; // the pilots given the path
    std::array<std::unique_ptr<FastValuePath>, MAX_PATHS> m_apCentrePaths;
    std::array<std::unique_ptr<FastPath>, MAX_PATHS> m_apLeftBorders;
    std::array<std::unique_ptr<FastPath>, MAX_PATHS> m_apRightBorders;
};
