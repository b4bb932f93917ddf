// The game's process started on the sample showroom level as tools/run starts it, a visitor played by an
// input script: the first screen, the start press, the screens on the way and the way out.

#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/Game/LoggedGameRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::Core::Testing::TempFolder;

namespace
{

constexpr char s_szLevel[] = "DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM";

LoggedGameRun RunShowroom(const TempFolder& oProfile, const char* szScript, int iFrames)
{
    return RunLoggedGame(oProfile, "--frames " + std::to_string(iFrames) + " --level " + s_szLevel +
                                       " --input " + szScript);
}

// The prompt's alpha in a dump: the fourth colour component of the line of "PROMPT".
float PromptAlpha(const std::string& sDump)
{
    const std::size_t uPrompt = sDump.find("\"PROMPT\" HudTextLabel");
    const std::size_t uColor = sDump.find("color=(", uPrompt);
    if (uPrompt == std::string::npos || uColor == std::string::npos)
    {
        return -1.0f;
    }
    const std::size_t uAlpha = sDump.rfind(',', sDump.find(')', uColor));
    return std::stof(sDump.substr(uAlpha + 1));
}

} // namespace

// The first screen covers the room until the start press: its borders loop, its prompt fades out in a
// second and in again in two, an early press changes nothing, and the first screen goes at the later one.
TEST(SampleShowroomVisitTest, TheFirstScreenWaitsForTheStartPress)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunShowroom(oProfile, "DATA:/INPUT/SHOWROOM_QUIT.LUA", 3000);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    EXPECT_NE(oRun.m_sOut.find(std::string("level loaded: ") + s_szLevel + "\n"), std::string::npos)
        << oRun.m_sOut;
    ExpectLines(
        oRun.m_sLog,
        {" playloop \"HUD_ALL_VIEWS/ROOT/FLASH\" \"top_start\" \"top_loop\" \"top_end\"\n",
         " playloop \"HUD_ALL_VIEWS/ROOT/FLASH[2]\" \"bottom_start\" \"bottom_loop\" \"bottom_end\"\n"});

    const std::string sFirst = TempFolder::ReadFile(oProfile.GetPath() / "firstscreen.txt");
    ExpectGolden(sFirst, "ShowroomFirstScreen.golden");
    ExpectLines(sFirst, {"\nshowroom state=4 hover=4 row=5 box=3 box_open=0 quit=0 menu=2 first_screen=1 ",
                         "camera=HvOrbitCamMode free=1 blend=1 drag=0\n",
                         "\n  \"ROOT\" HudNode visible=1 depth=-10 "});
    EXPECT_NEAR(PromptAlpha(sFirst), 0.0f, 0.03f);
    EXPECT_NEAR(PromptAlpha(TempFolder::ReadFile(oProfile.GetPath() / "firstscreen2.txt")), 1.0f, 0.01f);

    const std::string sShowroom = TempFolder::ReadFile(oProfile.GetPath() / "showroom.txt");
    ExpectGolden(sShowroom, "ShowroomOpen.golden");
    ExpectLines(sShowroom, {"\nshowroom state=4 hover=4 row=5 box=3 box_open=0 quit=0 menu=2 first_screen=0 ",
                            "\n  \"ROOT\" HudNode visible=0 depth=-10 "});
}

namespace
{

// The position of a text in the log, past a position; npos when it is not there.
std::size_t Find(const std::string& sLog, const std::string& sText, std::size_t uFrom = 0)
{
    return uFrom == std::string::npos ? std::string::npos : sLog.find(sText, uFrom);
}

} // namespace

// The visitor of SHOWROOM_QUIT.LUA opens the menu tab, asks to quit and confirms: the run ends by the quit,
// long before its frame cap, through the menu's clips, the box and its yes in that order.
TEST(SampleShowroomVisitTest, TheQuitScriptLeavesThroughTheMenuAndTheBox)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunShowroom(oProfile, "DATA:/INPUT/SHOWROOM_QUIT.LUA", 3000);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    const std::size_t uFrames = oRun.m_sOut.find("frames run: ");
    ASSERT_NE(uFrames, std::string::npos) << oRun.m_sOut;
    EXPECT_LT(std::stoi(oRun.m_sOut.substr(uFrames + 12)), 3000) << "ended by the quit, not the frame cap";

    const std::string sTab = "\"HUD_ALL_VIEWS/ROOT[2]/FLASH/Tab_Menu\"";
    const std::size_t uOver = Find(oRun.m_sLog, " play " + sTab + " \"over\"\n");
    const std::size_t uOpen = Find(oRun.m_sLog, " play " + sTab + " \"open\"\n", uOver);
    const std::size_t uMenu =
        Find(oRun.m_sLog, " play \"HUD_ALL_VIEWS/ROOT[2]/FLASH[5]\" \"idle\" \"open\"\n", uOpen);
    const std::size_t uQuit =
        Find(oRun.m_sLog, " play \"HUD_ALL_VIEWS/ROOT[2]/FLASH[5]/Selection2\" \"idle\" \"over\"\n", uMenu);
    const std::size_t uYes = Find(oRun.m_sLog, "/Selection\" \"idle\" \"over\"\n", uQuit);
    EXPECT_NE(uOver, std::string::npos) << oRun.m_sLog;
    EXPECT_NE(uOpen, std::string::npos) << oRun.m_sLog;
    EXPECT_NE(uMenu, std::string::npos) << oRun.m_sLog;
    EXPECT_NE(uQuit, std::string::npos) << oRun.m_sLog;
    EXPECT_NE(uYes, std::string::npos) << oRun.m_sLog;

    const std::string sTabDump = TempFolder::ReadFile(oProfile.GetPath() / "tab.txt");
    ExpectGolden(sTabDump, "ShowroomTab.golden");
    ExpectLines(sTabDump, {"\nshowroom state=4 hover=0 "});
    const std::string sMenu = TempFolder::ReadFile(oProfile.GetPath() / "menu.txt");
    ExpectGolden(sMenu, "ShowroomMenu.golden");
    ExpectLines(sMenu, {"\nshowroom state=0 hover=0 row=5 box=3 box_open=0 quit=0 menu=1 "});
    const std::string sBox = TempFolder::ReadFile(oProfile.GetPath() / "box.txt");
    ExpectGolden(sBox, "ShowroomBox.golden");
    ExpectLines(sBox, {"\nshowroom state=4 hover=4 row=5 box=3 box_open=1 quit=1 menu=2 ",
                       "\npostprocess \"FastBlur\" view0=1"});
    const std::string sYes = TempFolder::ReadFile(oProfile.GetPath() / "yes.txt");
    ExpectGolden(sYes, "ShowroomYes.golden");
    ExpectLines(sYes, {"\nshowroom state=4 hover=4 row=5 box=1 box_open=1 quit=1 "});
}

// The visitor of SHOWROOM_DRIVE.LUA declines the test drive once, then confirms it: the box closes with
// the blur off and the tab bar back, then the test-drive level is asked for (missing from the sample data,
// it is reported and the showroom stays).
TEST(SampleShowroomVisitTest, TheDriveScriptDeclinesThenAsksForTheTestDrive)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunShowroom(oProfile, "DATA:/INPUT/SHOWROOM_DRIVE.LUA", 400);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    ExpectLines(oRun.m_sLog, {" level \"DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM\"\n"});
    const std::string sBox = TempFolder::ReadFile(oProfile.GetPath() / "drivebox.txt");
    ExpectLines(sBox, {"\nshowroom state=4 hover=4 row=5 box=2 box_open=1 quit=0 "});
    const std::string sDeclined = TempFolder::ReadFile(oProfile.GetPath() / "declined.txt");
    ExpectGolden(sDeclined, "ShowroomDeclined.golden");
    ExpectLines(sDeclined, {"\nshowroom state=4 hover=4 row=5 box=2 box_open=0 quit=0 ",
                            "\npostprocess \"FastBlur\" view0=0"});
    const std::string sConfirmed = TempFolder::ReadFile(oProfile.GetPath() / "confirmed.txt");
    ExpectLines(sConfirmed, {"\nshowroom state=4 hover=4 row=5 box=1 box_open=1 quit=0 "});
}
