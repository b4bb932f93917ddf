/*
 * Checks the achievement lookups that take a table index: the trophy id, the API name, and whether
 * an award is allowed during a first championship race. The tests share no state and call free
 * functions directly. Two of them run through small case tables and stream the index into failure
 * messages, while the name test walks the indexes from 0 up to s_iAchievementCount.
 */
#include "Sources/Save/AchievementTable.h"

#include "Sources/Save/PlayerProgress.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(AchievementTableTest, IndexesGiveTrophyIdsAndApiNames)
{
    struct Case
    {
        std::int32_t iIndex;
        std::int32_t iTrophyId;
        const char* szApiName; // null: no achievement
    };
    // In the valid rows the trophy id is the index plus 7, so 49 gives 56. Indexes 50 and -1 lie
    // just outside the table and must give -1 and a null name.
    const Case aCases[] = {
        {0, 7, "ACHIEVEMENT_1ST_FOR_THE_1ST_TIME"},
        {9, 16, "ACHIEVEMENT_CRASHER"},
        {14, 21, "ACHIEVEMENT_VROOM"},
        {32, 39, "ACHIEVEMENT_COMPLETED_EVENT_1"},
        {49, 56, "ACHIEVEMENT_5_IN_A_ROW"},
        {50, -1, nullptr},
        {-1, -1, nullptr},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(GetAchievementTrophyId(oCase.iIndex), oCase.iTrophyId) << oCase.iIndex;
        const char* szName = GetAchievementApiName(oCase.iIndex);
        EXPECT_EQ(szName == nullptr, oCase.szApiName == nullptr) << oCase.iIndex;
        if (szName != nullptr && oCase.szApiName != nullptr)
        {
            EXPECT_STREQ(szName, oCase.szApiName);
        }
    }
}

// Steam tells achievements apart by name only: two indexes sharing a name would unlock each other.
TEST(AchievementTableTest, EveryAchievementHasItsOwnApiName)
{
    std::set<std::string> oNames;
    for (std::int32_t iIndex = 0; iIndex < s_iAchievementCount; ++iIndex)
    {
        // ASSERT stops the test on a null name, because building the std::string for the set from
        // null is undefined behaviour.
        ASSERT_NE(GetAchievementApiName(iIndex), nullptr) << iIndex;
        EXPECT_TRUE(oNames.insert(GetAchievementApiName(iIndex)).second) << iIndex;
    }
}

TEST(AchievementTableTest, ARaceOfTheFirstChampionshipAwardsOnlyAchievement14)
{
    struct Case
    {
        std::int32_t iIndex;
        bool bFirstChampionshipRace;
        bool bAwardable;
    };
    // Index 9 appears with both flag values: refused in the first championship race, allowed
    // outside it. Index 14 is allowed in both.
    const Case aCases[] = {
        {14, true, true},  {9, true, false}, {0, true, false},
        {49, true, false}, {9, false, true}, {14, false, true},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(IsAchievementAwardable(oCase.iIndex, oCase.bFirstChampionshipRace), oCase.bAwardable)
            << oCase.iIndex << (oCase.bFirstChampionshipRace ? " in the first championship" : "");
    }
}
