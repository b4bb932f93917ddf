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
