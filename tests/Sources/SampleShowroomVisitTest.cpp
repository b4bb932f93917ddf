// The game's process started on the sample showroom level as tools/run starts it, a visitor played by an
// input script: the first screen, the start press, the screens on the way and the way out.

#include "Corvane/Math/Vector3.h"
#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/Game/LoggedGameRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

namespace
{

constexpr char s_szPanels[] = "DATA:/INPUT/SHOWROOM_PANELS.LUA";
constexpr int s_iPanelsFrames = 1300;

// A line of the GUI log holding a text: where it starts and the frame it begins with; npos and -1 when no
// line past uFrom holds it.
struct LogLine
{
    std::size_t m_uPos = std::string::npos;
    long long m_iFrame = -1;
};

LogLine FindLogLine(const std::string& sLog, const std::string& sText, std::size_t uFrom = 0)
{
    LogLine oLine;
    const std::size_t uText = uFrom == std::string::npos ? std::string::npos : sLog.find(sText, uFrom);
    if (uText != std::string::npos)
    {
        const std::size_t uStart = sLog.rfind('\n', uText);
        oLine.m_uPos = uStart == std::string::npos ? 0 : uStart + 1;
        oLine.m_iFrame = std::stoll(sLog.substr(oLine.m_uPos));
    }
    return oLine;
}

// The line of a dump of the profile folder that starts with a text; empty when there is none.
std::string DumpLine(const TempFolder& oProfile, const std::string& sDump, const char* szStart)
{
    const std::string sText = TempFolder::ReadFile(oProfile.GetPath() / (sDump + ".txt"));
    const std::size_t uLine = sText.find(std::string("\n") + szStart);
    return uLine == std::string::npos ? std::string()
                                      : sText.substr(uLine + 1, sText.find('\n', uLine + 1) - uLine);
}

constexpr char s_szChrome[] =
    "finish=0.4,(0.3569,0.3569,0.3569,0),\"DATA:/TEXTURES/COMMON_MAP/CHROME128_BRUSH.CTX\"";

} // namespace

// The visitor of SHOWROOM_PANELS.LUA goes through every panel. The paint reaches both cars and the mirrors,
// the ambiances the room, the wheel set its wheels and their chrome finish; the sheet and the story open
// over the blur and fold one section as they unfold the next in the same click; the flashback tab opens
// without a click, and each click there changes the generation through both cars' animations while a
// click during a change does nothing. The run ends with the older car shown, paint 1, wheel set 2, classic.
TEST(SampleShowroomVisitTest, ThePanelsScriptVisitsEveryPanelAndEndsWithTheOlderCar)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunShowroom(oProfile, s_szPanels, s_iPanelsFrames);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    struct Case
    {
        const char* m_szDump;
        const char* m_szState; // the start of the showroom's line
        const char* m_szCars;  // the start of the cars' line
    };
    const Case aCases[] = {
        {"colour_over", "showroom state=2 hover=2 row=3 ",
         "showroom_cars switch=0 wheels=0 ambiance=sport paints=0,0,0 "},
        {"colour", "showroom state=2 ",
         "showroom_cars switch=0 wheels=0 ambiance=sport paints=1,1,1 room=1,1 "},
        {"sport", "showroom state=2 hover=2 row=1 ",
         "showroom_cars switch=0 wheels=0 ambiance=sport paints=1,1,1 room=1,1 "},
        {"classic", "showroom state=2 hover=2 row=1 ",
         "showroom_cars switch=0 wheels=0 ambiance=classic paints=1,1,1 room=3,1 "},
        {"wheels", "showroom state=2 hover=2 row=2 ", "showroom_cars switch=0 wheels=2 ambiance=classic "},
        {"sheet", "showroom state=6 ", "showroom_cars switch=0 wheels=2 "},
        {"story", "showroom state=7 ", "showroom_cars switch=0 wheels=2 "},
        {"flashback", "showroom state=5 hover=5 ", "showroom_cars switch=0 "},
        {"leaving", "showroom state=4 ",
         "showroom_cars switch=2 wheels=2 ambiance=classic paints=1,1,1 room=3,1 new=dark,running "
         "old=dark,stopped "},
        {"ignored", "showroom state=4 ", "showroom_cars switch=2 "},
        {"old", "showroom state=5 ",
         "showroom_cars switch=3 wheels=2 ambiance=classic paints=1,1,1 room=3,1 new=dark,stopped "
         "old=lit,running "},
        {"new", "showroom state=5 ",
         "showroom_cars switch=0 wheels=2 ambiance=classic paints=1,1,1 room=3,1 new=lit,running "
         "old=dark,stopped race_wheels=1 "},
        {"end", "showroom state=5 ",
         "showroom_cars switch=3 wheels=2 ambiance=classic paints=1,1,1 room=3,1 new=dark,stopped "
         "old=lit,running "},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szDump);
        const std::string sDump =
            TempFolder::ReadFile(oProfile.GetPath() / (std::string(oCase.m_szDump) + ".txt"));
        ExpectLines(sDump, {(std::string("\n") + oCase.m_szState).c_str(),
                            (std::string("\n") + oCase.m_szCars).c_str()});
    }
    EXPECT_NE(
        DumpLine(oProfile, "wheels", "showroom_cars ").find(std::string(" race_wheels=1 ") + s_szChrome),
        std::string::npos)
        << DumpLine(oProfile, "wheels", "showroom_cars ");
    for (const char* szBlurred : {"sheet", "section4", "story", "chapter2"})
    {
        ExpectLines(TempFolder::ReadFile(oProfile.GetPath() / (std::string(szBlurred) + ".txt")),
                    {"\npostprocess \"FastBlur\" view0=1\n"});
    }
    ExpectLines(TempFolder::ReadFile(oProfile.GetPath() / "flashback.txt"),
                {"\npostprocess \"FastBlur\" view0=0\n"});

    // The sheet's section 2 unfolds; section 4 unfolds (forward) in the click that folds 2; 4 folds again.
    // The story's chapters alike.
    struct Fold
    {
        const char* m_szUnfold;
        const char* m_szThenFold;
        const char* m_szThenUnfold;
        const char* m_szThenFoldAgain;
    };
    const std::string sSection2 = "\"HUD_ALL_VIEWS/ROOT[2]/FLASH[8]/Next_Line/FLASH/Next_Line/FLASH\" ";
    const std::string sSection4 =
        "\"HUD_ALL_VIEWS/ROOT[2]/FLASH[8]/Next_Line/FLASH/Next_Line/FLASH/Next_Line/FLASH/"
        "Next_Line/FLASH\" ";
    const std::string sChapter0 = "\"HUD_ALL_VIEWS/ROOT[2]/FLASH[9]\" ";
    const std::string sChapter2 = "\"HUD_ALL_VIEWS/ROOT[2]/FLASH[9]/Next_Line/FLASH/Next_Line/FLASH\" ";
    const std::string aFolds[][4] = {
        {sSection2 + "\"Middle5_start\" \"Middle5_end\"\n", sSection2 + "\"Middle5_end\" \"Middle5_start\"\n",
         sSection4 + "\"Middle2_start\" \"Middle4_end\"\n",
         sSection4 + "\"Middle4_end\" \"Middle2_start\"\n"},
        {sChapter0 + "\"Brisa1_start\" \"Brisa1_end\"\n", sChapter0 + "\"Brisa1_end\" \"Brisa1_start\"\n",
         sChapter2 + "\"Brisa3_start\" \"Brisa3_end\"\n", sChapter2 + "\"Brisa3_end\" \"Brisa3_start\"\n"},
    };
    for (const auto& asFold : aFolds)
    {
        SCOPED_TRACE(asFold[0]);
        const LogLine oUnfold = FindLogLine(oRun.m_sLog, " play " + asFold[0]);
        const LogLine oFold = FindLogLine(oRun.m_sLog, " play " + asFold[1], oUnfold.m_uPos);
        const LogLine oNext = FindLogLine(oRun.m_sLog, " play " + asFold[2], oUnfold.m_uPos);
        const LogLine oFoldAgain = FindLogLine(oRun.m_sLog, " play " + asFold[3], oNext.m_uPos);
        ASSERT_NE(oFoldAgain.m_uPos, std::string::npos) << oRun.m_sLog;
        EXPECT_LT(oUnfold.m_iFrame, oFold.m_iFrame);
        EXPECT_EQ(oFold.m_iFrame, oNext.m_iFrame) << "one click folds one and unfolds the other";
        EXPECT_LT(oNext.m_iFrame, oFoldAgain.m_iFrame);
    }

    // Each change of generation: the wheel sub-icon off at the click, the arriving car's panel when its
    // animation is over, within the leaving and the arriving car's longest animations (1.5 s and 1.2 s,
    // then 1.2 s and 1.5 s) and the frames the switch takes to see each end.
    const std::string sIcon2 = " play \"HUD_ALL_VIEWS/ROOT[2]/FLASH/Tab_Configure/Icon2\" ";
    const std::string sCar = " playloop \"HUD_ALL_VIEWS/ROOT[2]/FLASH[4]/Car\" ";
    const LogLine oOpen = FindLogLine(oRun.m_sLog, " focus \"HUD_ALL_VIEWS/ROOT[2]/FLASHBACK_HIT\"\n");
    const char* const aszArrivals[] = {"\"k220_50_start\"", "\"k220_start\"", "\"k220_50_start\""};
    std::size_t uFrom = oOpen.m_uPos;
    for (const char* szArrival : aszArrivals)
    {
        SCOPED_TRACE(szArrival);
        const LogLine oClick = FindLogLine(oRun.m_sLog, sIcon2 + "\"wheel_off\"\n", uFrom);
        const LogLine oArrival = FindLogLine(oRun.m_sLog, sCar + szArrival, oClick.m_uPos);
        ASSERT_NE(oArrival.m_uPos, std::string::npos) << oRun.m_sLog;
        EXPECT_GE(oArrival.m_iFrame - oClick.m_iFrame, 162);
        EXPECT_LE(oArrival.m_iFrame - oClick.m_iFrame, 165);
        uFrom = oArrival.m_uPos;
    }
    const LogLine oBack = FindLogLine(oRun.m_sLog, sIcon2 + "\"wheel\"\n", oOpen.m_uPos);
    EXPECT_NE(oBack.m_uPos, std::string::npos) << "the wheel sub-icon back with the newer car";
}

// A second visit in the same run, as data asks for it: here the copy of the sample data reloads the
// showroom when the visitor of SHOWROOM_PANELS.LUA, once done, rests on the menu's test-drive entry. The
// showroom loaded again starts as the first visit ended, the wheel sub-icon off from its first frame.
TEST(SampleShowroomVisitTest, TheSecondVisitOfTheRunStartsAsTheFirstEnded)
{
    TempFolder oData;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    oData.WriteFile("LEVELS/SHOWROOM/SHOWROOM.LUA",
                    "local fSetMenu = _G.GwGameEngine.HalvardSetMenu\n"
                    "_G.GwGameEngine.HalvardSetMenu = function(iButton)\n"
                    "  if iButton == 0 then _G.GwGameEngine.HalvardReloadLevel() else fSetMenu(iButton) end\n"
                    "end\n");
    const std::string sScript = TempFolder::ReadFile(oData.GetPath() / "INPUT/SHOWROOM_PANELS.LUA");
    oData.WriteFile(
        "INPUT/SHOWROOM_PANELS.LUA",
        sScript + "Events[#Events + 1] = { time = 21.2, cursor = { 640, 360 } }\n"
                  "Events[#Events + 1] = { time = 21.4, cursor = { 100, 685 } }\n"
                  "Events[#Events + 1] = { time = 21.6, player = 0, event = 165, state = \"pressed\" }\n"
                  "Events[#Events + 1] = { time = 21.65, player = 0, event = 165, state = \"released\" }\n"
                  "Events[#Events + 1] = { time = 21.9, cursor = { 100, 610 } }\n"
                  "Events[#Events + 1] = { time = 22.2, dump = \"second\" }\n");
    TempFolder oProfile;
    const LoggedGameRun oRun =
        RunLoggedGame(oProfile, "--frames 1400 --level " + std::string(s_szLevel) + " --input " + s_szPanels +
                                    " --data " + oData.GetPath().string());
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    const std::string sLoaded = std::string("level loaded: ") + s_szLevel + "\n";
    const std::size_t uFirst = oRun.m_sOut.find(sLoaded);
    EXPECT_NE(oRun.m_sOut.find(sLoaded, uFirst + 1), std::string::npos) << oRun.m_sOut;
    // The neon keeps its own paint in the classic ambiance: a new visit gives it its first.
    EXPECT_EQ(DumpLine(oProfile, "second", "showroom_cars ")
                  .rfind("showroom_cars switch=3 wheels=2 ambiance=classic paints=1,1,1 "
                         "room=3,0 new=dark,stopped old=lit,running ",
                         0),
              0u)
        << DumpLine(oProfile, "second", "showroom_cars ");

    const LogLine oReload = FindLogLine(oRun.m_sLog, std::string(" level \"") + s_szLevel + "\"\n");
    ASSERT_NE(oReload.m_uPos, std::string::npos) << oRun.m_sLog;
    const std::string sIcon2 = " play \"HUD_ALL_VIEWS/ROOT[2]/FLASH/Tab_Configure/Icon2\" ";
    const LogLine oOff = FindLogLine(oRun.m_sLog, sIcon2 + "\"wheel_off\"\n", oReload.m_uPos);
    EXPECT_EQ(oOff.m_iFrame, oReload.m_iFrame + 1) << "off from the second visit's first frame";
    EXPECT_EQ(FindLogLine(oRun.m_sLog, sIcon2 + "\"wheel\"\n", oOff.m_uPos).m_uPos, std::string::npos);
}

namespace
{

// The orbit's eye in a camera line.
Corvane::Math::Vector3 EyeOf(const std::string& sCamera)
{
    Corvane::Math::Vector3 vEye(-100.0f, -100.0f, -100.0f);
    const std::size_t uEye = sCamera.find(" eye=(");
    if (uEye != std::string::npos)
    {
        std::sscanf(sCamera.c_str() + uEye, " eye=(%f,%f,%f)", &vEye.x, &vEye.y, &vEye.z);
    }
    return vEye;
}

} // namespace

// The visitor of SHOWROOM_CAMERA.LUA sends the view back to the tour, which plays its shots in order; from
// the top shot, which looks down, the orbit starts turned 22.5 degrees about Y and blends in over a second
// (the field of view linear from the shot's 60 degrees to 45); the wheel takes 13 notches to 0 and 20 to
// 10; a drag with no sideways motion keeps the circling's way; the eye never sinks below the car's origin
// + 0.3; left alone five seconds the view circles back to 6.5; the tour resumes the top shot where it was
// left and starts again with the first.
TEST(SampleShowroomVisitTest, TheCameraScriptTakesTheTourAndTheOrbitRoundTheCar)
{
    TempFolder oProfile;
    const LoggedGameRun oRun = RunShowroom(oProfile, "DATA:/INPUT/SHOWROOM_CAMERA.LUA", 2220);
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    struct Case
    {
        const char* m_szDump;
        const char* m_szView;      // the end of the showroom's line
        const char* m_szCamera;    // the start of the camera's line
        const char* m_szAlso = ""; // and a part of it further on
    };
    const Case aCases[] = {
        {"blend_out", "camera=HvOrbitCamMode free=0 blend=0.5 ",
         "showroom_camera shot=0 playing=0 position=1.50 "},
        {"tour", "camera=none ", "showroom_camera shot=0 playing=1 "},
        {"tour_side", "camera=none ", "showroom_camera shot=1 playing=1 "},
        {"tour_top", "camera=none ", "showroom_camera shot=2 playing=1 "},
        {"orbit_half", "camera=HvOrbitCamMode free=1 blend=0.5 ", "showroom_camera shot=2 playing=0 "},
        {"orbit", "camera=HvOrbitCamMode free=1 blend=1 ", "showroom_camera shot=2 playing=0 "},
        {"zoom12", "blend=1 ", "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 ",
         " target=0.500 "},
        {"zoom13", "blend=1 ", "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 ",
         " target=0.000 "},
        {"zoomed_in", "blend=1 ",
         "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 distance=0.000 target=0.000 "},
        {"zoom19", "blend=1 ", "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 ",
         " target=9.500 "},
        {"zoom20", "blend=1 ", "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 ",
         " target=10.000 "},
        {"zoomed_out", "blend=1 ",
         "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 distance=10.000 target=10.000 "},
        {"dragging", "blend=1 ",
         "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 distance=10.000 target=10.000 "
         "idle=0.000 direction=1 "},
        {"still", "blend=1 ",
         "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 distance=10.000 target=10.000 "},
        {"circling", "blend=1 ",
         "showroom_camera shot=2 playing=0 position=62.00 saved=62.00 distance=6.500 target=6.500 "},
        {"back", "camera=none ", "showroom_camera shot=2 playing=1 "},
        {"first_again", "camera=none ", "showroom_camera shot=0 playing=1 "},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szDump);
        const std::string sCamera = DumpLine(oProfile, oCase.m_szDump, "showroom_camera ");
        EXPECT_EQ(sCamera.rfind(oCase.m_szCamera, 0), 0u) << sCamera;
        EXPECT_NE(sCamera.find(oCase.m_szAlso), std::string::npos) << sCamera;
        const std::string sView = DumpLine(oProfile, oCase.m_szDump, "showroom state=");
        EXPECT_NE(sView.find(oCase.m_szView), std::string::npos) << sView;
        if (sCamera.find(" eye=(") != std::string::npos)
        {
            EXPECT_GE(EyeOf(sCamera).z, 0.3f - 5e-4f) << "above the car's origin + 0.3";
        }
    }
    EXPECT_NE(DumpLine(oProfile, "blend_out", "showroom_camera ").find(" fov=0.7418\n"), std::string::npos)
        << "halfway from the orbit's 45 degrees to the front shot's 40";
    EXPECT_NE(DumpLine(oProfile, "orbit_half", "showroom_camera ").find(" fov=0.9163\n"), std::string::npos)
        << "halfway from the top shot's 60 degrees to the orbit's 45";
    EXPECT_NE(DumpLine(oProfile, "orbit", "showroom_camera ").find(" fov=0.7854\n"), std::string::npos);

    // The top shot's eye (0.6, 0.4, 8) seen from the car's look point turned 22.5 degrees about Y.
    const Corvane::Math::Vector3 vTarget(0.0f, 0.0f, 0.5f);
    const Corvane::Math::Vector3 vShot = Corvane::Math::Vector3(0.6f, 0.4f, 8.0f) - vTarget;
    const float fTurn = 0.392699082f;
    const Corvane::Math::Vector3 vTurned(vShot.x * std::cos(fTurn) + vShot.z * std::sin(fTurn), vShot.y,
                                         -vShot.x * std::sin(fTurn) + vShot.z * std::cos(fTurn));
    const Corvane::Math::Vector3 vEntered =
        EyeOf(DumpLine(oProfile, "orbit_enter", "showroom_camera ")) - vTarget;
    EXPECT_LT((vEntered.GetNormalized() - vTurned.GetNormalized()).Length(), 2e-3f);

    EXPECT_GT((EyeOf(DumpLine(oProfile, "circled", "showroom_camera ")) -
               EyeOf(DumpLine(oProfile, "circling", "showroom_camera ")))
                  .Length(),
              0.1f)
        << "it circles";
    EXPECT_NE(DumpLine(oProfile, "back", "showroom_camera ").find(" saved=62.00"), std::string::npos);
    float fBack = 0.0f;
    std::sscanf(DumpLine(oProfile, "back", "showroom_camera ").c_str(),
                "showroom_camera shot=2 playing=1 position=%f", &fBack);
    EXPECT_GT(fBack, 62.0f) << "resumed from where the orbit took over";
    EXPECT_LT(fBack, 62.0f + 0.3f * 30.0f);
}
