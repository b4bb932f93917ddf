#include "Platform/Steam/ISteamUserStats.h"

#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::Core::Testing::TempFolder;

TEST(ISteamUserStatsTest, NamesThatCannotBeStoredAreRefused)
{
    TempFolder oUser;
    ISteamUserStats oStats(oUser.GetPath() / "Achievements.txt");
    const std::string sLongest(ISteamUserStats::s_uMaxNameLength, 'A');
    struct Case
    {
        std::string sName;
        bool bAccepted;
    };
    const Case aCases[] = {
        {"ACHIEVEMENT_VROOM", true}, {sLongest, true},    {sLongest + "A", false}, {"", false},
        {"TWO\nLINES", false},       {"TAB\tBED", false},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oStats.SetAchievement(oCase.sName.c_str()), oCase.bAccepted) << oCase.sName;
        bool bAchieved = false;
        EXPECT_EQ(oStats.GetAchievement(oCase.sName.c_str(), &bAchieved) && bAchieved, oCase.bAccepted);
    }
    EXPECT_FALSE(oStats.SetAchievement(nullptr));
    EXPECT_EQ(oStats.GetSetAchievementCallCount(), static_cast<int>(std::size(aCases)) + 1);
    EXPECT_EQ(TempFolder::ReadFile(oUser.GetPath() / "Achievements.txt"), sLongest + "\nACHIEVEMENT_VROOM\n");
}

// The file is the user's: damaged lines are skipped, the rest is kept, and the next write leaves a clean
// file with no temporary beside it.
TEST(ISteamUserStatsTest, ADamagedFileKeepsItsGoodLines)
{
    TempFolder oUser;
    oUser.WriteFile("Achievements.txt",
                    "ACHIEVEMENT_CRASHER\r\n\n" + std::string(200, 'X') + "\nBAD\x01NAME\nLAST");
    ISteamUserStats oStats(oUser.GetPath() / "Achievements.txt");
    bool bAchieved = false;
    EXPECT_TRUE(oStats.GetAchievement("ACHIEVEMENT_CRASHER", &bAchieved) && bAchieved);
    EXPECT_TRUE(oStats.GetAchievement("LAST", &bAchieved) && bAchieved);
    EXPECT_TRUE(oStats.SetAchievement("ACHIEVEMENT_VROOM"));
    EXPECT_EQ(TempFolder::ReadFile(oUser.GetPath() / "Achievements.txt"),
              "ACHIEVEMENT_CRASHER\nACHIEVEMENT_VROOM\nLAST\n");
    EXPECT_FALSE(std::filesystem::exists(oUser.GetPath() / "Achievements.txt.tmp"));
}

TEST(ISteamUserStatsTest, AFolderThatCannotBeWrittenKeepsTheAchievementForTheRun)
{
    TempFolder oUser;
    oUser.WriteFile("Blocker", "a file where the folder should be");
    ISteamUserStats oStats(oUser.GetPath() / "Blocker" / "Achievements.txt");
    EXPECT_FALSE(oStats.SetAchievement("ACHIEVEMENT_VROOM"));
    bool bAchieved = false;
    EXPECT_TRUE(oStats.GetAchievement("ACHIEVEMENT_VROOM", &bAchieved) && bAchieved);
}
