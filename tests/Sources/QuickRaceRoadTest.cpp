// The game's process driven along the whole road of a quick race by the input script that tools/run plays
// without arguments: the title, the main menu, the quick race's screens, the race, its results, the circuit
// screen after the race, the main menu and the way out.

#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

using Corvane::Core::Testing::TempFolder;

namespace
{

constexpr int s_iFrameCap = 9000;

// The sample data's quick-race script with a frame cap far beyond its end: the run must end by the quit.
GameRun RunRoad(const TempFolder& oProfile)
{
    return RunGameProcess("--data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                          oProfile.GetPath().string() + " --frames " + std::to_string(s_iFrameCap) +
                          " --input DATA:/INPUT/QUICKRACE.LUA");
}

// The printed results: the lines from the header on, up to the next level's line.
std::vector<std::string> ResultLines(const std::string& sOut)
{
    std::vector<std::string> vLines;
    std::istringstream oOut(sOut.substr(std::min(sOut.find("rank, name"), sOut.size())));
    for (std::string sLine; std::getline(oOut, sLine) && sLine.rfind("level loaded", 0) != 0;)
    {
        vLines.push_back(sLine);
    }
    return vLines;
}

void ExpectLines(const std::string& sText, std::initializer_list<const char*> lLines)
{
    for (const char* szLine : lLines)
    {
        EXPECT_NE(sText.find(szLine), std::string::npos) << szLine;
    }
}

} // namespace

// The road from the title through the sprint and back: the run ends by the quit, one results line per
// racer, the screens on the way as their goldens hold them; a second run prints the same.
TEST(QuickRaceRoadTest, TheWholeRoadRacesTheSprintAndComesBackToTheMainMenu)
{
    TempFolder oProfile;
    const GameRun oRun = RunRoad(oProfile);
    EXPECT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
    const std::size_t uFrames = oRun.m_sPrinted.find("frames run: ");
    ASSERT_NE(uFrames, std::string::npos) << oRun.m_sPrinted;
    EXPECT_LT(std::stoi(oRun.m_sPrinted.substr(uFrames + 12)), s_iFrameCap) << "ended by the quit";
    ExpectLines(oRun.m_sPrinted, {"level loaded: DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM\n"});
    const std::vector<std::string> vResults = ResultLines(oRun.m_sPrinted);
    ASSERT_EQ(vResults.size(), 5u) << oRun.m_sPrinted;
    EXPECT_EQ(vResults[0], "rank, name, best lap, time");

    const struct
    {
        const char* szDump;
        const char* szGolden;
        const char* szFront; // the front end's line, "" for a race level
    } aDumps[] = {
        {"title.txt", "QuickRoadTitle.golden",
         "front state=1 substate=0 skip_input=0 title_passed=0 mode=-1"},
        {"mainmenu.txt", "QuickRoadMainMenu.golden",
         "front state=2 substate=0 skip_input=0 title_passed=1 mode=-1"},
        {"circuit.txt", "QuickRoadCircuit.golden",
         "front state=3 substate=0 skip_input=0 title_passed=1 mode=1"},
        {"track.txt", "QuickRoadTrack.golden", "front state=3 substate=1 skip_input=0 title_passed=1 mode=1"},
        {"truck.txt", "QuickRoadTruck.golden", "front state=4 substate=1 skip_input=0 title_passed=1 mode=1"},
        {"paint.txt", "QuickRoadPaint.golden", "front state=4 substate=1 skip_input=0 title_passed=1 mode=1"},
        {"mode.txt", "QuickRoadMode.golden", "front state=6 substate=4 skip_input=0 title_passed=1 mode=1"},
        {"intro.txt", "QuickRoadIntro.golden", ""},
        {"results.txt", "QuickRoadResults.golden", ""},
        {"aftercircuit.txt", "QuickRoadAfterCircuit.golden",
         "front state=3 substate=0 skip_input=0 title_passed=1 mode=1"},
        {"aftermainmenu.txt", "QuickRoadAfterMainMenu.golden",
         "front state=2 substate=0 skip_input=0 title_passed=1 mode=-1"},
    };
    for (const auto& oDump : aDumps)
    {
        SCOPED_TRACE(oDump.szDump);
        const std::string sDump = TempFolder::ReadFile(oProfile.GetPath() / oDump.szDump);
        ExpectGolden(sDump, oDump.szGolden);
        if (*oDump.szFront != '\0')
        {
            EXPECT_NE(sDump.find(std::string("\n") + oDump.szFront + "\n"), std::string::npos) << sDump;
        }
    }
    const std::string sMode = TempFolder::ReadFile(oProfile.GetPath() / "mode.txt");
    // The options box: 1 lap, 3 opponents, the opponents line chosen.
    ExpectLines(sMode, {"\"TXT_Title\" HudTextLabel visible=1 depth=0 text=\"Laps\"\n"
                        "          \"TXT_Title_S\" HudTextLabel visible=1 depth=0 text=\"Laps\"\n"
                        "          \"TXT_Content\" HudTextLabel visible=1 depth=0 text=\"1\"\n",
                        "\"Infos2\" FlashRenderer visible=1 depth=0 clip=\"select\"",
                        "\"TXT_Select\" HudTextLabel visible=1 depth=0 text=\"<3>\"\n"});
    ExpectLines(TempFolder::ReadFile(oProfile.GetPath() / "intro.txt"), {"\nrace state=1"});
    ExpectLines(TempFolder::ReadFile(oProfile.GetPath() / "results.txt"), {"\nrace state=5"});

    TempFolder oSecondProfile;
    const GameRun oSecond = RunRoad(oSecondProfile);
    EXPECT_EQ(ResultLines(oSecond.m_sPrinted), vResults) << "the same road races the same";
}

// Two players: Start on pad 1 at the truck screen joins (both panels open); the first one ready waits with
// Cancel alone; the second's Validate opens the mode screen, whose modes are race and team race; the race
// runs in split screen with both players among ten racers, and after the results both are back on the
// circuit screen.
TEST(QuickRaceRoadTest, ASecondPadJoinsAtTheTruckScreenAndBothRaceInSplitScreen)
{
    TempFolder oData;
    TempFolder oProfile;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    oData.WriteFile("INPUT/TWOPLAYERS.LUA", R"(
local aEvents = {}
local function Dump(fTime, sName)
  aEvents[#aEvents + 1] = { time = fTime, dump = sName }
end
local function Press(fTime, iEvent, iPlayer)
  aEvents[#aEvents + 1] = { time = fTime, player = iPlayer or 0, event = iEvent, state = "pressed" }
  aEvents[#aEvents + 1] = { time = fTime + 0.1, player = iPlayer or 0, event = iEvent, state = "released" }
end
local iStart, iDown, iLeft, iRight, iValidate, iCancel = 20, 23, 24, 25, 38, 39
Press(4.0, iStart)
Press(5.0, iStart)
Press(6.0, iDown)
Press(6.4, iValidate)
Press(7.2, iRight)
Press(7.6, iValidate)
Press(8.4, iValidate)
Press(9.0, iStart, 1)
Dump(9.5, "join")
Press(10.0, iValidate)
Press(10.4, iValidate)
Dump(10.8, "waiting")
Press(11.0, iValidate, 1)
Press(11.4, iValidate, 1)
Press(12.4, iRight)
Dump(12.8, "teamrace")
Press(13.2, iLeft)
Press(13.6, iValidate)
Press(15.0, iValidate)
aEvents[#aEvents + 1] = { time = 15.0, player = 0, event = 100, state = "pressed" }
aEvents[#aEvents + 1] = { time = 15.0, player = 1, event = 100, state = "pressed" }
Dump(30, "racing")
for t = 44, 46 do
  Press(t, iValidate, 1)
  Press(t + 0.5, iValidate, 0)
end
Dump(48.5, "after")
Press(49.0, iCancel)
for i = 0, 4 do
  Press(50.0 + 0.2 * i, iDown)
end
Press(51.2, iValidate)
aEvents[#aEvents + 1] = { time = 51.7, box = "first" }
Events = aEvents
)");
    const GameRun oRun =
        RunGameProcess("--data " + oData.GetPath().string() + " --profile " + oProfile.GetPath().string() +
                       " --frames " + std::to_string(s_iFrameCap) + " --input DATA:/INPUT/TWOPLAYERS.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
    const std::vector<std::string> vResults = ResultLines(oRun.m_sPrinted);
    ASSERT_EQ(vResults.size(), 11u) << oRun.m_sPrinted;
    EXPECT_NE(oRun.m_sPrinted.find(" Player 2 "), std::string::npos) << oRun.m_sPrinted;

    const auto Dump = [&](const char* szName) { return TempFolder::ReadFile(oProfile.GetPath() / szName); };
    ExpectLines(Dump("join.txt"), {"\"Grid_Left\" FlashRenderer visible=1 depth=0 clip=\"open_start\"",
                                   "\"Grid_Right\" FlashRenderer visible=1 depth=0 clip=\"open_start\""});
    ExpectLines(Dump("waiting.txt"), {"front state=4 ", "text=\"Ready\"", "text=\"%%Cancel%% Back  \"\n"});
    ExpectLines(Dump("teamrace.txt"), {"front state=6 substate=2", "text=\"<Team race>\""});
    ExpectLines(Dump("racing.txt"), {"HUD.FLS\" clip=\"split_left\"", "HUD.FLS\" clip=\"split_right\""});
    ExpectLines(Dump("after.txt"),
                {"front state=3 substate=0",
                 "\"Grid_Right\" FlashRenderer visible=1 depth=0 "
                 "clip=\"open_start\"",
                 "\"TXT_JoinC\" HudTextLabel visible=1 depth=0 text=\"Player 2: press Back "
                 "to leave\""});
}
