/*
 * Checks the life of the process-wide Steam state: the statistics object can be had between
 * SteamAPI_Init and SteamAPI_Shutdown, and achievements are kept in the user folder given to Init.
 * Each test shuts Steam down at its end, because the state outlives the test and another one
 * expects to start without it.
 */
#include "Platform/Steam/SteamApi.h"

#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

using Corvane::Core::Testing::TempFolder;

namespace
{

// Steam must be running, as the statistics pointer is null otherwise and is used unchecked.
bool IsAchieved(const char* szName)
{
    bool bAchieved = false;
    return SteamUserStats()->GetAchievement(szName, &bAchieved) && bAchieved;
}

} // namespace

TEST(SteamApiTest, UserStatsExistOnlyWhileSteamRuns)
{
    TempFolder oUser;
    EXPECT_EQ(SteamUserStats(), nullptr);
    ASSERT_TRUE(SteamAPI_Init(oUser.GetPath()));
    EXPECT_NE(SteamUserStats(), nullptr);
    SteamAPI_Shutdown();
    EXPECT_EQ(SteamUserStats(), nullptr);
}

TEST(SteamApiTest, AchievementsSurviveARestartOfSteam)
{
    TempFolder oUser;
    ASSERT_TRUE(SteamAPI_Init(oUser.GetPath()));
    EXPECT_TRUE(SteamUserStats()->SetAchievement("ACHIEVEMENT_VROOM"));
    EXPECT_TRUE(SteamUserStats()->SetAchievement("ACHIEVEMENT_CRASHER"));
    // Setting an achievement a second time succeeds as well.
    EXPECT_TRUE(SteamUserStats()->SetAchievement("ACHIEVEMENT_VROOM"));
    SteamAPI_Shutdown();

    // Starting again on the same folder has to load the names from disk.
    ASSERT_TRUE(SteamAPI_Init(oUser.GetPath()));
    EXPECT_TRUE(IsAchieved("ACHIEVEMENT_VROOM"));
    EXPECT_TRUE(IsAchieved("ACHIEVEMENT_CRASHER"));
    EXPECT_FALSE(IsAchieved("ACHIEVEMENT_SURVIVOR"));
    SteamAPI_Shutdown();

    // Another user's folder holds none of them.
    TempFolder oOtherUser;
    ASSERT_TRUE(SteamAPI_Init(oOtherUser.GetPath()));
    EXPECT_FALSE(IsAchieved("ACHIEVEMENT_VROOM"));
    SteamAPI_Shutdown();
}
