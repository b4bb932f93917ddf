// The game's process driven into the championship screens by an input script: the main menu's first entry,
// the first truck choice of a new player, and back to the main menu.

#include "tests/Support/Game/LoggedGameRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::Core::Testing::TempFolder;

// The championship entry opens the first truck choice on its own menu in the championship's front-end state;
// its Back leaves through the screen manager for the main menu, and the run ends by the quit.
TEST(ChampionshipMenusTest, TheMainMenuEntersTheFirstTruckChoiceAndBackLeavesIt)
{
    TempFolder oProfile;
    const LoggedGameRun oRun =
        RunLoggedGame(oProfile, "--frames 3000 --input DATA:/INPUT/CHAMPIONSHIP_MENUS.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    const std::size_t uFrames = oRun.m_sOut.find("frames run: ");
    ASSERT_NE(uFrames, std::string::npos) << oRun.m_sOut;
    EXPECT_LT(std::stoi(oRun.m_sOut.substr(uFrames + 12)), 3000) << "ended by the quit, not the frame cap";

    const std::string sFirstTruck = TempFolder::ReadFile(oProfile.GetPath() / "firsttruck.txt");
    EXPECT_NE(sFirstTruck.find("\nmenu \"ChampionshipFirstTruck\" item=0 hidden=0\n"), std::string::npos)
        << sFirstTruck;
    EXPECT_NE(sFirstTruck.find("\nfront state=10 substate=0 skip_input=0 title_passed=1 mode=0\n"),
              std::string::npos);
    const std::string sBack = TempFolder::ReadFile(oProfile.GetPath() / "back.txt");
    EXPECT_NE(sBack.find("\nmenu \"Main\" item=0 hidden=0\n"), std::string::npos) << sBack;
    EXPECT_NE(sBack.find("\nfront state=2 "), std::string::npos);

    const std::size_t uEnter = oRun.m_sLog.find(" lua \"ChampionshipManager:Enter();\"\n");
    const std::size_t uOpen = oRun.m_sLog.find(" lua \"ScreenManager.SetCurrentLib(SelectFirstTruck)\"\n");
    const std::size_t uBack = oRun.m_sLog.find(" lua \"ChampionshipManager:Back();\"\n");
    const std::size_t uExit =
        oRun.m_sLog.find(" lua \"ScreenManager.ExitLib(ScreenManager.GetCurrentLib());\"\n");
    const std::size_t uMain = oRun.m_sLog.find(" lua \"Menu.Pop( 'Main' );\"\n", uExit);
    ASSERT_NE(uMain, std::string::npos) << oRun.m_sLog;
    EXPECT_LT(uEnter, uOpen);
    EXPECT_LT(uOpen, uBack);
    EXPECT_LT(uBack, uExit);
}
