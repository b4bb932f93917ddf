/*
 * Works out the starting order in place, so the grid passed in is both the last race's result and
 * the new one's input. An empty first place selects a fresh grid; otherwise the old one is patched
 * with missing players, its gaps are filled, and it is sorted by points. Places beyond the racer
 * count are emptied last in both cases.
 */
#include "Sources/Online/GwStartingGrid.h"

#include <algorithm>
#include <limits>

namespace
{

// The range test comes first because the mask is shifted by the id; -1 and computer-driven ids
// from 4 up are never players.
bool IsOccupiedSlot(std::int32_t iVehicle, std::uint8_t uOccupiedSlots)
{
    return iVehicle >= 0 && iVehicle < GwStartingGrid::s_iPlayerSlots &&
           ((uOccupiedSlots >> iVehicle) & 1) != 0;
}

// Looks only at the first iCount places, so a racer left further back by a larger previous race
// counts as absent.
bool IsAmong(const GwStartingGrid::Grid& aGrid, int iCount, std::int32_t iVehicle)
{
    return std::find(aGrid.begin(), aGrid.begin() + iCount, iVehicle) != aGrid.begin() + iCount;
}

// Without a position a racer starts after every racer that has one.
int PositionKey(std::int32_t iVehicle, const GwStartingGrid::PositionOf& fnPosition)
{
    // An empty std::function would throw when called, so it is treated as giving no position.
    const int iPosition = fnPosition ? fnPosition(iVehicle) : -1;
    return iPosition >= 0 ? iPosition : std::numeric_limits<int>::max();
}

} // namespace

void GwStartingGrid::Build(Grid& aGrid, std::uint8_t uOccupiedSlots, int iRacers, const Points& aiPoints,
                           const PositionOf& fnPosition)
{
    const int iCount = std::clamp(iRacers, 0, s_iSize);
    // A new session needs s_iEmpty in the first place; a zero-filled grid would be taken for an
    // earlier race's.
    if (aGrid[0] == s_iEmpty)
    {
        BuildFirst(aGrid, uOccupiedSlots, iCount);
    }
    else
    {
        BuildNext(aGrid, uOccupiedSlots, iCount);
        SortByPoints(aGrid, iCount, aiPoints, fnPosition);
    }
    std::fill(aGrid.begin() + iCount, aGrid.end(), s_iEmpty);
}

// With slots 0 and 2 occupied and three racers, the players give 0, 2, the lowest free id adds 1,
// and reversing yields 1, 2, 0. From four racers on, ids 0 to iCount - 1 already include every
// player slot, so the mask is not needed.
void GwStartingGrid::BuildFirst(Grid& aGrid, std::uint8_t uOccupiedSlots, int iCount)
{
    int iPlaced = 0;
    if (iCount < s_iPlayerSlots)
    {
        // Few racers: every player, then the computer-driven trucks with the lowest ids no player holds.
        for (std::int32_t iSlot = 0; iSlot < s_iPlayerSlots && iPlaced < iCount; ++iSlot)
        {
            if (IsOccupiedSlot(iSlot, uOccupiedSlots))
            {
                aGrid[static_cast<std::size_t>(iPlaced++)] = iSlot;
            }
        }
        for (std::int32_t iId = 0; iId < s_iSize && iPlaced < iCount; ++iId)
        {
            if (!IsOccupiedSlot(iId, uOccupiedSlots))
            {
                aGrid[static_cast<std::size_t>(iPlaced++)] = iId;
            }
        }
    }
    else
    {
        for (; iPlaced < iCount; ++iPlaced)
        {
            aGrid[static_cast<std::size_t>(iPlaced)] = iPlaced;
        }
    }
    std::reverse(aGrid.begin(), aGrid.begin() + iPlaced);
}

void GwStartingGrid::BuildNext(Grid& aGrid, std::uint8_t uOccupiedSlots, int iCount)
{
    // A player who did not race takes the place of the last racer who is no player.
    for (std::int32_t iSlot = 0; iSlot < s_iPlayerSlots; ++iSlot)
    {
        if (!IsOccupiedSlot(iSlot, uOccupiedSlots) || IsAmong(aGrid, iCount, iSlot))
        {
            continue;
        }
        // Searching from the back takes empty places and departed players' ids too. With grid 1,
        // 2, 0 and slots 0, 2 and 3 occupied, player 3 replaces 1. If players hold every place,
        // the newcomer gets none.
        for (int i = iCount - 1; i >= 0; --i)
        {
            if (!IsOccupiedSlot(aGrid[static_cast<std::size_t>(i)], uOccupiedSlots))
            {
                aGrid[static_cast<std::size_t>(i)] = iSlot;
                break;
            }
        }
    }
    // An empty place (a bigger field than the last race's) takes the lowest id below the count left.
    for (int i = 0; i < iCount; ++i)
    {
        std::int32_t& iEntry = aGrid[static_cast<std::size_t>(i)];
        // A free id always exists: with one place empty, at most iCount - 1 of the iCount
        // candidates are in use. Filling through the reference makes each new id visible to the
        // next search.
        for (std::int32_t iId = 0; iEntry == s_iEmpty && iId < iCount; ++iId)
        {
            if (!IsAmong(aGrid, iCount, iId))
            {
                iEntry = iId;
            }
        }
    }
}

void GwStartingGrid::SortByPoints(Grid& aGrid, int iCount, const Points& aiPoints,
                                  const PositionOf& fnPosition)
{
    const int iSorted = std::clamp(iCount, 0, s_iSize);
    std::stable_sort(aGrid.begin(), aGrid.begin() + iSorted,
                     [&](std::int32_t a, std::int32_t b)
                     { return StartsBefore(a, b, aiPoints, fnPosition); });
}

// Points are indexed by vehicle id, not by grid place, so invalid ids are settled before the
// lookup. Two invalid entries compare as equal, which keeps the strict ordering that stable_sort
// requires.
bool GwStartingGrid::StartsBefore(std::int32_t a, std::int32_t b, const Points& aiPoints,
                                  const PositionOf& fnPosition)
{
    const bool bValidA = a >= 0 && a < s_iSize;
    const bool bValidB = b >= 0 && b < s_iSize;
    if (!bValidA || !bValidB)
    {
        return bValidA && !bValidB;
    }
    const std::int32_t iPointsA = aiPoints[static_cast<std::size_t>(a)];
    const std::int32_t iPointsB = aiPoints[static_cast<std::size_t>(b)];
    if (iPointsA != iPointsB)
    {
        return iPointsA > iPointsB;
    }
    return PositionKey(a, fnPosition) < PositionKey(b, fnPosition);
}

bool GwStartingGrid::IsValid(const Grid& aGrid)
{
    std::array<bool, s_iSize> abSeen{};
    for (const std::int32_t iEntry : aGrid)
    {
        if (iEntry == s_iEmpty)
        {
            continue;
        }
        // The range is tested before the entry indexes abSeen. Gaps may stand anywhere, so an
        // entirely empty grid is valid, while 3, -1, 3 is not.
        if (iEntry < 0 || iEntry >= s_iSize || abSeen[static_cast<std::size_t>(iEntry)])
        {
            return false;
        }
        abSeen[static_cast<std::size_t>(iEntry)] = true;
    }
    return true;
}
