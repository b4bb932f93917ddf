// The game's process driven through its menus by an input script, as tools/run starts it: the title, the
// main menu and the way out.

#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/Game/LoggedGameRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

// The sample data's menus script, with a frame cap far beyond its end: the run must end by the quit.
LoggedGameRun RunMenus(const TempFolder& oProfile)
{
    return RunLoggedGame(oProfile, "--frames 3000 --input DATA:/INPUT/MENUS.LUA");
}

// The position of a text in the log, past a position; npos when it is not there.
std::size_t Find(const std::string& sLog, const char* szText, std::size_t uFrom = 0)
{
    return sLog.find(szText, uFrom);
}

} // namespace

// From the intro to the title, Start twice on a new profile, the main menu, how to play and back, down to
// Quit, Validate, yes: the run ends by the quit, long before its frame cap, and the screens on the way match
// their goldens.
TEST(MainMenusTest, TheMenusScriptReachesTheMainMenuAndQuits)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunMenus(oProfile);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    EXPECT_NE(oRun.m_sOut.find("level loaded: DATA:/LEVELS/MAIN/MAIN.CLM\n"), std::string::npos)
        << oRun.m_sOut;
    const std::size_t uFrames = oRun.m_sOut.find("frames run: ");
    ASSERT_NE(uFrames, std::string::npos) << oRun.m_sOut;
    EXPECT_LT(std::stoi(oRun.m_sOut.substr(uFrames + 12)), 3000) << "ended by the quit, not the frame cap";

    const std::string sTitle = TempFolder::ReadFile(oProfile.GetPath() / "title.txt");
    ExpectGolden(sTitle, "MenusTitle.golden");
    ExpectLines(sTitle, {"\nfront state=1 substate=0 skip_input=0 title_passed=0 mode=-1\n",
                         "\nfront music \"DATA:/SOUNDS/MBC_25_TRAINING7.CAF\" playing=1 gain=0.8\n",
                         "\nfront camera \"Camera_Titles\" active=1\n",
                         "movie=\"DATA:/GUI/FLASH/MENUS/MENU_FRONT.FLS\" clip=\"splashscreen\"",
                         "\"TXT_PressStart\" HudTextLabel visible=1 depth=0 text=\"Press Start to play\"",
                         "\nmenu none\n"});

    const std::string sFirst = TempFolder::ReadFile(oProfile.GetPath() / "firststart.txt");
    ExpectGolden(sFirst, "MenusFirstStart.golden");
    ExpectLines(sFirst, {"\nfront state=1 ", "\nfront profile player0_bound=1 loads=1\n", "\nmenu none\n"});

    const std::string sMenu = TempFolder::ReadFile(oProfile.GetPath() / "mainmenu.txt");
    ExpectGolden(sMenu, "MenusMainMenu.golden");
    ExpectLines(sMenu, {"\nfront state=2 substate=0 skip_input=0 title_passed=1 mode=-1\n",
                        "\nmenu \"Main\" item=0 hidden=0\n",
                        "\"TXT_Title\" HudTextLabel visible=1 depth=0 text=\"Main menu\"",
                        "\"SubStep1\" FlashRenderer visible=1 depth=0 clip=\"idle\" state=stopped",
                        "\"SubStep5_S\" FlashRenderer visible=1 depth=0 blend=5 clip=\"idle\" state=stopped",
                        "\nfront camera \"Camera_Titles\" active=1\n"});

    // The second Start opens the Lua side of the main menu, then the menu "Main"; Quit asks and the yes ends.
    const std::size_t uOpen = Find(oRun.m_sLog, " lua \"FlashLibs.MAINMENU.Open();\"\n");
    const std::size_t uPop = Find(oRun.m_sLog, " lua \"Menu.Pop( 'Main' );\"\n");
    const std::size_t uQuit = Find(oRun.m_sLog, " lua \"GwGameEngine.ReturnMain();\"\n");
    const std::size_t uBox = Find(oRun.m_sLog, " pop \"GuiGiveUp\" 0\n");
    const std::size_t uYes = Find(oRun.m_sLog, " answer \"GuiGiveUp\" first\n");
    ASSERT_NE(uYes, std::string::npos) << oRun.m_sLog;
    EXPECT_LT(uOpen, uPop);
    EXPECT_LT(uPop, uQuit);
    EXPECT_LT(uQuit, uBox);
    EXPECT_LT(uBox, uYes);
}

// The frame number that starts the log line holding the text; -1 when no line holds it.
static long long FrameOf(const std::string& sLog, const std::string& sText)
{
    const std::size_t uAt = sLog.find(sText);
    if (uAt == std::string::npos)
    {
        return -1;
    }
    const std::size_t uLine = sLog.rfind('\n', uAt);
    return std::stoll(sLog.substr(uLine == std::string::npos ? 0 : uLine + 1));
}

// From the main menu through Options & Extras and Commands to how to play: the page plays "idle" with Cancel
// alone on prompt line 0 and the logo hidden; B plays its exit clip and puts Validate and Cancel back at
// once; "Menu.Pop('Commands')" runs only once the clip has ended, and brings Commands back over the menus
// it came from, so that Cancel leads back to the main menu and its Quit.
TEST(MainMenusTest, TheMenusScriptShowsHowToPlayAndLeavesItWithB)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunMenus(oProfile);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    const std::string sPage = TempFolder::ReadFile(oProfile.GetPath() / "howtoplay.txt");
    ExpectLines(
        sPage,
        {"\n  \"HowToPlay\" FlashRenderer visible=1 depth=0 pivots=0/0 "
         "movie=\"DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_XBox360.FLS\" clip=\"idle\" state=playing",
         "\"Logo\" FlashRenderer visible=0 ",
         "\"ControlsP1\" FlashRenderer visible=1 depth=0 clip=\"\" state=paused frame=0.00\n"
         "            \"TXT_Controls\" HudTextLabel visible=1 depth=0 fit=1 text=\"%%Cancel%% Back  \"\n",
         "\nmenu none\n"});

    const std::string sPrompt =
        " text \"HUD_ALL_VIEWS/GwMain dummy/GwMain dummy/FRONT[3]/Grid_Left/ControlsP1/"
        "TXT_Controls\" \"%%Cancel%% Back  %%Validate%% Select  \"\n";
    const long long iExit =
        FrameOf(oRun.m_sLog, " playstop \"HUD_ALL_VIEWS/HowToPlay\" \"exit_start\" \"exit_end\"\n");
    const long long iBack = FrameOf(oRun.m_sLog, " lua \"Menu.Pop('Commands')\"\n");
    ASSERT_GT(iExit, 0) << oRun.m_sLog;
    EXPECT_EQ(FrameOf(oRun.m_sLog.substr(oRun.m_sLog.find(" playstop \"HUD_ALL_VIEWS/HowToPlay\"")), sPrompt),
              iExit)
        << "the prompts at once";
    EXPECT_GE(iBack, iExit + 20) << "after the clip: ten frames at 30 a second, twenty engine frames";

    const std::string sCommands = TempFolder::ReadFile(oProfile.GetPath() / "commands.txt");
    ExpectLines(sCommands, {"\nmenu \"Main\" item=0 hidden=0\nmenu \"Extras\" item=0 hidden=0\n"
                            "menu \"Commands\" item=0 hidden=0\n",
                            "clip=\"exit_start\" state=stopped"});
    EXPECT_GT(FrameOf(oRun.m_sLog, " lua \"GwGameEngine.ReturnMain();\"\n"), iBack);
}

// The tip texts of the sample data, LOADINGTIP_1 to LOADINGTIP_11.
std::set<std::string> LoadingTips()
{
    std::set<std::string> oTips;
    std::istringstream oTexts(
        TempFolder::ReadFile(std::string(GW_SAMPLE_DATA) + "/LOCALISATION/LOCALISATION_ENGLISH.CLOC"));
    for (std::string sLine; std::getline(oTexts, sLine);)
    {
        for (int iTip = 1; iTip <= 11; ++iTip)
        {
            const std::string sKey = "LOADINGTIP_" + std::to_string(iTip) + " = ";
            if (sLine.rfind(sKey, 0) == 0)
            {
                oTips.insert(sLine.substr(sKey.size()));
            }
        }
    }
    return oTips;
}

// The change from the intro to the menu level shows the loading screen: one of the tips, the caption and
// the animation, in the frame the menu level was asked for.
TEST(MainMenusTest, TheLevelChangeShowsTheLoadingScreenWithATip)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunMenus(oProfile);
    const std::size_t uLevel = Find(oRun.m_sLog, " level \"DATA:/LEVELS/MAIN/MAIN.CLM\"\n");
    ASSERT_NE(uLevel, std::string::npos) << oRun.m_sLog;
    const std::string sFrame =
        oRun.m_sLog.substr(oRun.m_sLog.rfind('\n', uLevel) + 1, uLevel - oRun.m_sLog.rfind('\n', uLevel) - 1);
    const std::string sTip = sFrame + " text \"LOADING_SCREEN/Loading screen/Loading...\" \"";
    const std::size_t uTip = Find(oRun.m_sLog, sTip.c_str(), uLevel);
    ASSERT_NE(uTip, std::string::npos) << oRun.m_sLog;
    const std::size_t uTipEnd = oRun.m_sLog.find("\"\n", uTip + sTip.size());
    const std::set<std::string> oTips = LoadingTips();
    ASSERT_EQ(oTips.size(), 11u);
    EXPECT_EQ(oTips.count(oRun.m_sLog.substr(uTip + sTip.size(), uTipEnd - uTip - sTip.size())), 1u);
    ExpectLines(
        oRun.m_sLog.substr(uTip),
        {(sFrame + " text \"LOADING_SCREEN/Loading screen/FLASH/TXT_Loading\" \"Loading...\"\n").c_str(),
         (sFrame + " play \"LOADING_SCREEN/Loading screen/FLASH\" \"idle\" \"idle_end\"\n").c_str()});
}

// The same script gives the same screens and the same log.
TEST(MainMenusTest, TwoRunsOfTheMenusScriptAreTheSame)
{
    TempFolder oFirst;
    TempFolder oSecond;
    const LoggedGameRun oOne = RunMenus(oFirst);
    const LoggedGameRun oTwo = RunMenus(oSecond);
    EXPECT_EQ(oOne.m_sLog, oTwo.m_sLog);
    EXPECT_EQ(TempFolder::ReadFile(oFirst.GetPath() / "mainmenu.txt"),
              TempFolder::ReadFile(oSecond.GetPath() / "mainmenu.txt"));
}
