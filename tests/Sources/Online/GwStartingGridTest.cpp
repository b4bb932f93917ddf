/*
 * Checks how a race's starting grid is built, ordered and validated. The first test runs Build
 * over a table of cases, each giving the grid before, the occupied slots, the number of racers and
 * the points. Build changes the grid in place, so each case starts from a fresh one. The other
 * tests call the ordering and the validity check directly.
 */
#include "Sources/Online/GwStartingGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr std::int32_t E = GwStartingGrid::s_iEmpty;

GwStartingGrid::Grid MakeGrid(const std::vector<std::int32_t>& vFirst)
{
    GwStartingGrid::Grid aGrid{};
    // The fill has to come before the copy: a zeroed place would mean vehicle 0, not an empty
    // place. The list must fit the grid, as the copy checks no bounds.
    aGrid.fill(E);
    std::copy(vFirst.begin(), vFirst.end(), aGrid.begin());
    return aGrid;
}

} // namespace

// The grid of a race is built from the grid before it (empty for a session's first race), the players in the
// lobby and the points; the places past the racers are empty.
TEST(GwStartingGridTest, TheHostBuildsTheGridFromThePlayersAndThePoints)
{
    GwStartingGrid::Points aiNoPoints{};
    GwStartingGrid::Points aiPoints{};
    // By points the order is 0, 3, 5, 2, 4, 1, which the "by points" case expects.
    aiPoints[0] = 10;
    aiPoints[1] = 5;
    aiPoints[2] = 7;
    aiPoints[3] = 9;
    aiPoints[4] = 6;
    aiPoints[5] = 8;
    struct Case
    {
        const char* szName;
        std::vector<std::int32_t> vBefore;
        // Bit n stands for slot n: 0x0D is slots 0, 2 and 3.
        std::uint8_t uOccupied;
        // Counts players and opponents together: 0x0F with 10 racers leaves six opponents.
        int iRacers;
        const GwStartingGrid::Points& aiPoints;
        std::vector<std::int32_t> vExpected;
    };
    // In a first race opponents take the lowest ids no player holds and start ahead of the
    // players: slots 0 and 2 with three racers give 1, 2, 0. In the smaller field players 0 and 1
    // must both stay, which leaves one place for opponent 5; points of 10, 8 and 5 then give 0, 5,
    // 1.
    const std::vector<Case> vCases = {
        {"first race, slots 0 and 1, four opponents", {}, 0x03, 6, aiNoPoints, {5, 4, 3, 2, 1, 0}},
        {"first race, slots 0 and 2, one opponent", {}, 0x05, 3, aiNoPoints, {1, 2, 0}},
        {"first race, slots 0 and 3, one opponent", {}, 0x09, 3, aiNoPoints, {1, 3, 0}},
        {"first race, a lone player", {}, 0x01, 1, aiNoPoints, {0}},
        {"first race, four players and six opponents",
         {},
         0x0F,
         10,
         aiNoPoints,
         {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"first race, more racers than places",
         {},
         0x01,
         20,
         aiNoPoints,
         {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"next race, by points", {5, 4, 3, 2, 1, 0}, 0x03, 6, aiPoints, {0, 3, 5, 2, 4, 1}},
        {"next race, equal points keep their order",
         {5, 4, 3, 2, 1, 0},
         0x03,
         6,
         aiNoPoints,
         {5, 4, 3, 2, 1, 0}},
        {"next race, a new player takes the last truck's place", {1, 2, 0}, 0x0D, 3, aiNoPoints, {3, 2, 0}},
        {"next race, a bigger field fills the new places", {1, 0}, 0x03, 4, aiNoPoints, {1, 0, 2, 3}},
        {"next race, a smaller field brings the players in",
         {5, 4, 3, 2, 1, 0},
         0x03,
         3,
         aiPoints,
         {0, 5, 1}},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.szName);
        GwStartingGrid::Grid aGrid = MakeGrid(oCase.vBefore);
        // No position lookup is passed, so equal points leave the racers in their earlier order.
        GwStartingGrid::Build(aGrid, oCase.uOccupied, oCase.iRacers, oCase.aiPoints, nullptr);
        EXPECT_EQ(aGrid, MakeGrid(oCase.vExpected));
        EXPECT_TRUE(GwStartingGrid::IsValid(aGrid));
    }
}

// With equal points the last race's position decides; a racer without one, and an empty place, start last.
TEST(GwStartingGridTest, EqualPointsGoByTheLastPositionAndTheUnplacedStartLast)
{
    GwStartingGrid::Points aiPoints{};
    aiPoints[6] = 3;
    // Vehicles 2, 4 and 1 finished in that order; -1 means no position.
    const GwStartingGrid::PositionOf fnPosition = [](std::int32_t iVehicle) {
        return iVehicle == 2 ? 0 : iVehicle == 4 ? 1 : iVehicle == 1 ? 2 : -1;
    };
    GwStartingGrid::Grid aGrid = MakeGrid({E, 5, 1, 4, 2, 6});
    GwStartingGrid::SortByPoints(aGrid, 6, aiPoints, fnPosition);
    // Vehicle 6 leads with its 3 points, 2, 4 and 1 follow by position, then the unplaced 5 and
    // the empty place.
    EXPECT_EQ(aGrid, MakeGrid({6, 2, 4, 1, 5, E}));
    EXPECT_FALSE(GwStartingGrid::StartsBefore(E, 0, aiPoints, fnPosition));
    // An id past 15 ranks like an empty place.
    EXPECT_FALSE(GwStartingGrid::StartsBefore(16, 0, aiPoints, fnPosition));
    EXPECT_TRUE(GwStartingGrid::StartsBefore(0, E, aiPoints, fnPosition));
}

TEST(GwStartingGridTest, AGridIsValidWithIdsZeroToFifteenOnceEachOrEmpty)
{
    EXPECT_TRUE(GwStartingGrid::IsValid(MakeGrid({})));
    // An empty place may stand between racers.
    EXPECT_TRUE(GwStartingGrid::IsValid(MakeGrid({15, 0, E, 7})));
    EXPECT_FALSE(GwStartingGrid::IsValid(MakeGrid({1, 2, 1})));
    EXPECT_FALSE(GwStartingGrid::IsValid(MakeGrid({16})));
    // Not every negative number counts as empty.
    EXPECT_FALSE(GwStartingGrid::IsValid(MakeGrid({-2})));
}
