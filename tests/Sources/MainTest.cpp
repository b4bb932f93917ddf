// The game's process as tools/run starts it: its exit status and what it writes to stderr.

#include "Sources/Save/GwByteBlock.h"
#include "Sources/Save/GwSaveData.h"
#include "Sources/Save/PlayerStatistics.h"
#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Corvane::Core::Testing::TempFolder;

namespace
{

// The game on a copy of the sample data, with one of its files (a path in the data folder) replaced when a
// text is given, and with further options.
GameRun RunGame(const char* szFile = nullptr, const std::string& sText = "", const std::string& sOptions = "")
{
    TempFolder oData;
    TempFolder oProfile;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    if (szFile != nullptr)
    {
        oData.WriteFile(szFile, sText);
    }
    return RunGameProcess("--quiet --frames 240 --data " + oData.GetPath().string() + " --profile " +
                          oProfile.GetPath().string() + " " + sOptions);
}

TEST(MainTest, TheGameStartsOnItsTuningTablesAndStopsCleanly)
{
    const GameRun oRun = RunGame();
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    // Nothing of the game's own on stderr: no data check failed, the engine met nothing wrong.
    EXPECT_EQ(oRun.m_sErrors.find("FAILURE"), std::string::npos) << oRun.m_sErrors;
    EXPECT_EQ(oRun.m_sErrors.find("engine:"), std::string::npos) << oRun.m_sErrors;
    EXPECT_EQ(oRun.m_sErrors.find("renderer:"), std::string::npos) << oRun.m_sErrors;
}

TEST(MainTest, ATuningFileThatDoesNotRunStopsStartUpWithAMessageNamingIt)
{
    struct Case
    {
        const char* szTable;
        const char* szText;
        const char* szNamed;
    };
    const Case aCases[] = {
        {"RACES.CFG", "Races = { CIRCUIT_A = { CLM = ", "TUNING:/RACES.CFG"},
        {"TRUCKUPGRADES.CFG", "TruckUpgrades = {} os.exit(3)", "TUNING:/TRUCKUPGRADES.CFG"},
        {"HALVARD.CFG", "", "TUNING:/HALVARD.CFG"},
    };
    for (const Case& oCase : aCases)
    {
        const GameRun oRun = RunGame((std::string("Tuning/") + oCase.szTable).c_str(), oCase.szText);
        EXPECT_EQ(oRun.m_iExitStatus, 1) << oCase.szTable;
        EXPECT_NE(oRun.m_sErrors.find(oCase.szNamed), std::string::npos) << oRun.m_sErrors;
        EXPECT_NE(oRun.m_sErrors.find("start-up failed"), std::string::npos) << oRun.m_sErrors;
        EXPECT_EQ(oRun.m_sErrors.find(" at /"), std::string::npos) << oRun.m_sErrors;
    }
}

// Each refusal is one plain line on stderr with the reason and what is allowed, and no path of this machine.
TEST(MainTest, ARefusedOptionEndsTheRunWithOneLineSayingWhy)
{
    struct Case
    {
        const char* szOptions;
        int iExitStatus;
        const char* szLine; // the whole of stderr, without its line break; empty for none
    };
    const Case aCases[] = {
        {"--race SPRINT_A --frames 30", 4, "game: the quick race was not over when the run ended"},
        {"--race NOPE", 2, "game: no race 'NOPE' in RACES.CFG; the races are CIRCUIT_A, SPRINT_A"},
        {"--race SPRINT_A --laps 3", 2, "game: --laps 3: SPRINT_A is raced in one lap only"},
        {"--race CIRCUIT_A --laps 0", 2, "game: --laps 0: a race has 1 to 14 laps"},
        {"--race CIRCUIT_A --laps 15", 2, "game: --laps 15: a race has 1 to 14 laps"},
        {"--race CIRCUIT_A --opponents 10", 2,
         "game: --opponents 10: a race of 1 local player has 0 to 9 opponents"},
        {"--race CIRCUIT_A --players 2 --opponents 9", 2,
         "game: --opponents 9: a race of 2 local players has 0 to 8 opponents"},
        {"--opponents 2", 2, "engine: --laps and --opponents need --race"},
        {"--frames abc", 2, "engine: --frames needs a whole number, not 'abc'"},
        {"--frames 99999999999", 2, "engine: --frames 99999999999 is too large: at most 2147483647"},
        {"--level DATA:/LEVELS/NONE.CLM", 2, "engine: --level DATA:/LEVELS/NONE.CLM: no such level file"},
        {"--input DATA:/INPUT/NONE.LUA", 2, "engine: --input DATA:/INPUT/NONE.LUA: no such input script"},
        {"--input DATA:/INPUT/BROKEN.LUA", 2,
         "data: input script DATA:/INPUT/BROKEN.LUA refused: line 1: unexpected symbol near '<eof>'"},
        {"--fast", 2, "engine: unknown engine option '--fast'; --help lists the options"},
        {"--help", 0, ""},
    };
    for (const Case& oCase : aCases)
    {
        const GameRun oRun = RunGame("INPUT/BROKEN.LUA", "Events = { { time = 1, press = ", oCase.szOptions);
        EXPECT_EQ(oRun.m_iExitStatus, oCase.iExitStatus) << oCase.szOptions;
        EXPECT_EQ(oRun.m_sErrors, *oCase.szLine == '\0' ? std::string() : oCase.szLine + std::string("\n"))
            << oCase.szOptions;
    }
}

// The main job: the quick race of tools/run driven to its results, which go into the profile as the results
// screen leaves them there, so that what the player drove is in the save that the next run loads.
TEST(MainTest, TheQuickRacesResultsArePrintedAndSavedInTheProfile)
{
    TempFolder oProfile;
    const GameRun oRun =
        RunGameProcess("--quiet --data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                       oProfile.GetPath().string() + " --race SPRINT_A --input DATA:/INPUT/RACE.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 0);
    ASSERT_NE(oRun.m_sPrinted.find(" Player 1 "), std::string::npos) << oRun.m_sPrinted;

    const std::string sSave = TempFolder::ReadFile(oProfile.GetPath() / "Save0.sav");
    ASSERT_EQ(sSave.size(), GwSaveData::s_uSize);
    // The statistics' driven distance follows the race time (8 bytes) at the head of the statistics.
    float fDistance = 0.0f;
    ASSERT_TRUE(GwByteBlock(reinterpret_cast<const std::uint8_t*>(sSave.data()), sSave.size())
                    .ReadFloat(GwSaveData::s_uOffsetStatistics + 8, fDistance));
    EXPECT_GT(fDistance, 300.0f) << "the player's truck drove the sprint";
}

// Secondary at the final prompts restarts the race in place, even with Validate pressed in the same frame:
// the second race runs from its intro, its results are printed too, and its Validate goes back to the menus.
TEST(MainTest, SecondaryAtTheFinalPromptsRacesAgainAndPrintsTheSecondResults)
{
    std::string sScript = TempFolder::ReadFile(std::filesystem::path(GW_SAMPLE_DATA) / "INPUT/RACE.LUA");
    // The final prompts of the first race wait from 27.5 s on; Validate comes every second from 20 s.
    sScript += "Events[#Events + 1] = { time = 28.0, player = 0, event = 40, state = 'pressed' }\n"
               "Events[#Events + 1] = { time = 28.1, player = 0, event = 40, state = 'released' }\n";
    const GameRun oRun = RunGame("INPUT/RESTART.LUA", sScript,
                                 "--frames 9000 --race SPRINT_A --input DATA:/INPUT/RESTART.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
    const std::string sHeader = "rank, name, best lap, time\n";
    const std::size_t uFirst = oRun.m_sPrinted.find(sHeader);
    ASSERT_NE(uFirst, std::string::npos) << oRun.m_sPrinted;
    EXPECT_NE(oRun.m_sPrinted.find(sHeader, uFirst + 1), std::string::npos) << oRun.m_sPrinted;
}

// A quick race asked for without an input script: nobody presses Validate, so the game passes the intro,
// and the parked player would never finish, so the race ends once the computer drivers are in; the player's
// time is the race's estimate, marked as one.
TEST(MainTest, AQuickRaceWithNobodyAtTheKeysEndsWhenTheComputerDriversAreIn)
{
    TempFolder oProfile;
    TempFolder oOutput;
    const std::string sResults = (oOutput.GetPath() / "stdout.txt").string();
    const std::string sCommand = std::string(GW_GRITWAY) + " --quiet --frames 3000 --data " + GW_SAMPLE_DATA +
                                 " --profile " + oProfile.GetPath().string() + " --race SPRINT_A >" +
                                 sResults + " 2>/dev/null";
    const int iStatus = std::system(sCommand.c_str());
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0);
    std::istringstream oPrinted(TempFolder::ReadFile(sResults));
    std::vector<std::string> vLines;
    for (std::string sLine; std::getline(oPrinted, sLine);)
    {
        vLines.push_back(sLine);
    }
    ASSERT_EQ(vLines.size(), 5u) << oPrinted.str();
    EXPECT_EQ(vLines[0], "rank, name, best lap, time");
    for (std::size_t i = 1; i < 4; ++i)
    {
        EXPECT_EQ(vLines[i].find("(estimated)"), std::string::npos) << vLines[i];
        EXPECT_NE(vLines[i].find(" 0:"), std::string::npos) << "a computer's time: " << vLines[i];
    }
    EXPECT_EQ(vLines[4].rfind("4 Player 1 - ", 0), 0u) << vLines[4];
    EXPECT_NE(vLines[4].find(" (estimated)"), std::string::npos) << vLines[4];
}

// A profile folder that cannot be made (its parent is a regular file): the race is run, its save is lost, and
// the run says so on stderr and in its exit status.
TEST(MainTest, ASaveThatCannotBeWrittenIsReportedAndEndsTheRunWithItsCode)
{
    TempFolder oFolder;
    oFolder.WriteFile("file", "");
    const std::filesystem::path oProfile = oFolder.GetPath() / "file" / "profile";
    const GameRun oRun = RunGameProcess("--quiet --data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                                        oProfile.string() + " --race SPRINT_A --input DATA:/INPUT/RACE.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 5);
    EXPECT_NE(oRun.m_sErrors.find("engine: the save was not written into " + oProfile.string() +
                                  ": Not a directory\n"),
              std::string::npos)
        << oRun.m_sErrors;
}

// The game as tools/run starts it on the sample data, its profile in oProfile, with further options; the
// exit status, stdout in sOut.
int RunQuickRace(const TempFolder& oProfile, const std::string& sOptions, std::string& sOut)
{
    const GameRun oRun = RunGameProcess("--quiet --data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                                        oProfile.GetPath().string() +
                                        " --race SPRINT_A --input DATA:/INPUT/RACE.LUA " + sOptions);
    sOut = oRun.m_sPrinted;
    return oRun.m_iExitStatus;
}

// The dump's tree of one HUD item list ("hud 0"): from its header to the next header.
std::string HudSection(const std::string& sDump, const std::string& sHeader)
{
    const std::size_t uStart = sDump.find("\n" + sHeader + "\n");
    if (uStart == std::string::npos)
    {
        return "";
    }
    const std::size_t uEnd = sDump.find("\nhud", uStart + 1);
    return sDump.substr(uStart, uEnd == std::string::npos ? std::string::npos : uEnd - uStart);
}

void ExpectLines(const std::string& sSection, std::initializer_list<const char*> lLines)
{
    for (const char* szLine : lLines)
    {
        EXPECT_NE(sSection.find(szLine), std::string::npos) << szLine;
    }
}

// The quick race's input script dumps the screens a quarter of a second in, while the intro waits for the
// player's Validate: the first player's panel with its prompt and the race's information, the race's
// displays at their start values and hidden until the race, the second panel hidden.
TEST(MainTest, TheQuickRacesIntroScreensMatchTheirGolden)
{
    TempFolder oProfile;
    std::string sOut;
    EXPECT_EQ(RunQuickRace(oProfile, "--frames 60", sOut), 4);
    const std::string sDump = TempFolder::ReadFile(oProfile.GetPath() / "intro.txt");
    ASSERT_EQ(sDump.rfind("dump \"intro\" frames=15 time=0.250\n", 0), 0u) << sDump.substr(0, 200);
    ExpectGolden(sDump, "QuickRaceIntro.golden");
    const std::string sFirst = HudSection(sDump, "hud 0");
    ExpectLines(
        sFirst,
        {"\n  \"RC_ROOT_DUMMY\" HudNode visible=1 depth=2", "\n    \"RACE_DUMMY\" HudNode visible=0",
         "\n    \"FLASH\" FlashRenderer visible=1 depth=-5 pos=(0,-45) pos_space=1",
         "\"TXT_Continue\" HudTextLabel visible=1 depth=0 refresh=1 text=\"%%Validate%% Start the race\"",
         "\"TXT_Circuit\" HudTextLabel visible=1 depth=0 display_mode=0 text=\"Quarry Run\"",
         "\"TXT_Track_S\" HudTextLabel visible=1 depth=0 display_mode=0 text=\"Main route\"",
         "\"Mode\" FlashRenderer visible=1 depth=0 clip=\"race\"",
         "\"TXT_Time\" HudTextLabel visible=1 depth=0 text=\"0'00''00\"",
         "\"TXT_Record_S\" HudTextLabel visible=1 depth=0 text=\"0'00''00\"",
         "\"TXT_LapCount\" HudTextLabel visible=1 depth=0 text=\"/1\"",
         "\"TXT_PosCount_S\" HudTextLabel visible=1 depth=0 text=\"/4\""});
    // Under the root: the race's and the results' roots, the countdown, the two prompts, the intro
    // information and the wait screen, in that order.
    std::vector<std::string> vChildren;
    for (std::size_t uAt = sFirst.find("\n    \""); uAt != std::string::npos;
         uAt = sFirst.find("\n    \"", uAt + 1))
    {
        vChildren.push_back(sFirst.substr(uAt + 5, sFirst.find(' ', uAt + 6) - uAt - 5));
    }
    EXPECT_EQ(vChildren, (std::vector<std::string>{"\"RACE_DUMMY\"", "\"RESULT_DUMMY\"", "\"CountFlash\"",
                                                   "\"FLASH\"", "\"FLASH\"", "\"\"", "\"FLASH\""}));
    ExpectLines(HudSection(sDump, "hud 1"), {"\n  \"RC_ROOT_DUMMY\" HudNode visible=0 depth=2"});
}

// With two local players each panel takes its half of the split screen; the second player's shows no start
// prompt and no race information.
TEST(MainTest, TheSplitScreenIntroScreensMatchTheirGolden)
{
    TempFolder oProfile;
    std::string sOut;
    EXPECT_EQ(RunQuickRace(oProfile, "--frames 60 --players 2", sOut), 4);
    const std::string sDump = TempFolder::ReadFile(oProfile.GetPath() / "intro.txt");
    ExpectGolden(sDump, "QuickRaceIntroSplit.golden");
    const char* const aszLayouts[] = {"split_left", "split_right"};
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        SCOPED_TRACE(iPlayer);
        const std::string sPanel = HudSection(sDump, "hud " + std::to_string(iPlayer));
        const std::string sPivots = std::to_string(iPlayer + 1) + "/" + std::to_string(iPlayer + 1);
        ExpectLines(
            sPanel,
            {"\"FLASH\" FlashRenderer visible=1 depth=0 size=(4,2) "
             "movie=\"DATA:/GUI/FLASH/HUD/HUD.FLS\"",
             "\"CountFlash\" FlashRenderer visible=1 depth=0 size=(2,2) pivots=0/0 scale=(1,0.5)",
             "depth=0 pos=(1,0) size=(4,2) pivots=0/0 movie=\"DATA:/GUI/FLASH/INGAME/RESULTS_LAP.FLS\"",
             "depth=0 pos=(1,0) pos_space=1 size_space=1 pivots=0/0 "
             "movie=\"DATA:/GUI/FLASH/INGAME/RESULTS_ARRAY.FLS\""});
        EXPECT_NE(
            sPanel.find("movie=\"DATA:/GUI/FLASH/HUD/HUD.FLS\" clip=\"" + std::string(aszLayouts[iPlayer])),
            std::string::npos);
        EXPECT_NE(
            sPanel.find("size=(4,2) pivots=" + sPivots + " movie=\"DATA:/GUI/FLASH/INGAME/BACKGROUND.FLS\""),
            std::string::npos);
    }
    const std::string sSecond = HudSection(sDump, "hud 1");
    ExpectLines(sSecond,
                {"\n  \"RC_ROOT_DUMMY\" HudNode visible=1",
                 "\n        \"Stamp\" FlashRenderer visible=1 depth=0 clip=\"\" state=paused frame=0.00\n"
                 "          \"TXT_Player\" HudTextLabel visible=1 depth=0 text=\"P2\"",
                 "\n    \"FLASH\" FlashRenderer visible=0 depth=0 pos=(250,-45)",
                 "\"TXT_Circuit\" HudTextLabel visible=1 depth=0 display_mode=0 text=\"\""});
}

// The quick race's input script dumps the screens in the countdown and twice while racing: the countdown
// movie on its way, the racing displays shown over the minimap with the three opponents; one player, so no
// name tag shows.
TEST(MainTest, TheQuickRacesCountdownAndRacingScreensMatchTheirGoldens)
{
    TempFolder oProfile;
    std::string sOut;
    EXPECT_EQ(RunQuickRace(oProfile, "--frames 5400", sOut), 0);
    const char* const aszDumps[] = {"countdown", "racing1", "racing2"};
    for (const char* szDump : aszDumps)
    {
        SCOPED_TRACE(szDump);
        const std::string sDump = TempFolder::ReadFile(oProfile.GetPath() / (std::string(szDump) + ".txt"));
        ExpectGolden(sDump, ("QuickRace_" + std::string(szDump) + ".golden").c_str());
        const std::string sFirst = HudSection(sDump, "hud 0");
        const bool bRacing = szDump != aszDumps[0];
        ExpectLines(sFirst, {bRacing ? "\n    \"RACE_DUMMY\" HudNode visible=1"
                                     : "\n    \"RACE_DUMMY\" HudNode visible=0",
                             "\n    \"FLASH\" FlashRenderer visible=0 depth=-5 pos=(0,-45) pos_space=1"});
        EXPECT_EQ(sDump.find("\n  \"TXT_Time\" HudTextLabel visible=1 depth=0 text=\"0'00''00\""),
                  std::string::npos);
        // The name tags' 3D lists hang under the player's list from the first racing frame, their labels
        // hidden: the only other truck a tag could follow would be a second player's.
        const std::string sTags = HudSection(sDump, "hud3d 0");
        EXPECT_EQ(sTags.find("HudTextLabel visible=1"), std::string::npos) << sTags;
        EXPECT_EQ(sTags.find("HudList3D") != std::string::npos, bRacing) << sTags;
    }
}

// The developer toggle "Draw Hud", set by an input script, hides both players' panels from the next frame.
TEST(MainTest, DrawHudOffInTheInputScriptHidesBothPanels)
{
    TempFolder oData;
    TempFolder oProfile;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    oData.WriteFile("INPUT/HUDOFF.LUA", "Events = {\n"
                                        "  { time = 0.2, dump = 'drawn' },\n"
                                        "  { time = 0.2, menu = 'Gritway/HUD/Draw Hud', value = false },\n"
                                        "  { time = 0.25, dump = 'hidden' },\n"
                                        "}\n");
    const GameRun oRun = RunGameProcess("--quiet --frames 20 --data " + oData.GetPath().string() +
                                        " --profile " + oProfile.GetPath().string() +
                                        " --race SPRINT_A --players 2 --input DATA:/INPUT/HUDOFF.LUA");
    EXPECT_EQ(oRun.m_iExitStatus, 4); // the race was cut short by --frames
    for (const auto& [szDump, szVisible] : {std::pair{"drawn", "1"}, std::pair{"hidden", "0"}})
    {
        const std::string sDump = TempFolder::ReadFile(oProfile.GetPath() / (std::string(szDump) + ".txt"));
        for (const char* szPanel : {"hud 0", "hud 1"})
        {
            EXPECT_NE(HudSection(sDump, szPanel)
                          .find("\n  \"RC_ROOT_DUMMY\" HudNode visible=" + std::string(szVisible) + " "),
                      std::string::npos)
                << szDump << " " << szPanel;
        }
    }
}

// A grid with fewer places than racers would leave the racers without a place to drive forever: the race
// level is refused once loaded, as a refused choice is, and a field the grid holds is raced.
TEST(MainTest, AQuickRaceOnAGridTooSmallForItsRacersIsRefused)
{
    TempFolder oData;
    TempFolder oProfile;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    const std::filesystem::path oLevel = oData.GetPath() / "LEVELS" / "SPRINT_A" / "SPRINT_A.CLM";
    std::string sLevel = TempFolder::ReadFile(oLevel);
    for (int iId = 3; iId <= 10; ++iId)
    {
        const std::string sPlace =
            "{ Class = \"GwStartPos\", Properties = { [\"Id\"] = " + std::to_string(iId) + " } },";
        const std::size_t uAt = sLevel.find(sPlace);
        ASSERT_NE(uAt, std::string::npos) << iId;
        sLevel.erase(uAt, sPlace.size());
    }
    oData.WriteFile("LEVELS/SPRINT_A/SPRINT_A.CLM", sLevel);
    for (const auto& [iOpponents, iExitStatus] : {std::pair{3, 2}, std::pair{1, 4}})
    {
        const GameRun oRun = RunGameProcess("--quiet --frames 120 --data " + oData.GetPath().string() +
                                            " --profile " + oProfile.GetPath().string() +
                                            " --race SPRINT_A --opponents " + std::to_string(iOpponents));
        EXPECT_EQ(oRun.m_iExitStatus, iExitStatus) << iOpponents;
        const bool bRefused =
            oRun.m_sErrors.find(
                "game: the race level cannot be raced: its grid has 2 places for 4 racers\n") !=
            std::string::npos;
        EXPECT_EQ(bRefused, iExitStatus == 2) << oRun.m_sErrors;
    }
}

// A race level whose gates, progress path or computer drivers' lines cannot carry a race to its end, whose
// trucks cannot move, or whose respawn points lie under the sea level (a truck put back there is put back
// again at once), is refused once loaded, with the reason, as a grid too small is.
TEST(MainTest, AQuickRaceOnALevelWhoseRaceCannotEndIsRefusedWithTheReason)
{
    const std::string sCheckPoint = "[\"Type\"] = \"CheckPoint\"";
    const std::string sStartLine = "[\"Type\"] = \"StartLine\"";
    const std::string sGates = "[\"CheckPoints\"] = {5, 6, 7, 8}";
    struct Case
    {
        std::string sFrom;
        std::string sTo;
        const char* szReason;
        bool bEveryTruck = false; // sFrom replaced wherever it stands, in every truck, not only the first
    };
    const Case aCases[] = {
        {sCheckPoint, sStartLine, "its gates have 2 start lines"},
        {sStartLine, sCheckPoint, "its gates have 0 start lines"},
        {sGates, "[\"CheckPoints\"] = {}", "its gates have 0 start lines"},
        {sGates, "[\"CheckPoints\"] = {5, 6, 6, 7, 8}", "its gate list does not check"},
        {sGates, "[\"CheckPoints\"] = {5, 6, 7, 99}", "its gate list does not check"},
        {"[\"FirstSection\"] = 11", "[\"FirstSection\"] = 9999", "it has no progress path"},
        {"[\"AiPaths\"] = {12, 15, 18, 21}", "[\"AiPaths\"] = {12, 15, 18, 9}",
         "computer drivers' line 4 has too few points (0)"},
        {"[\"Mass\"] = 60", "[\"Mass\"] = 0", "the truck of Player 1 cannot move: its body has no mass",
         true},
        {"{{ Type = \"Box\", Size = {2.5, 6, 1.2} }}", "{}",
         "the truck of Player 1 cannot move: its body has no physics shape", true},
        {"Children = {\n      { Name = \"Wheel_FL\"", "Children = nil and {\n      { Name = \"Wheel_FL\"",
         "the truck of Player 1 cannot move: it has no wheels", true},
        {"\"StartPos_1\", Position = {64, 3, 11}", "\"StartPos_1\", Position = {64, 3, -7}",
         "its grid place 1 is under the sea level"},
        {"\"Lap_5\", Position = {120, 0, 10}", "\"Lap_5\", Position = {120, 0, 4.9}",
         "point 6 of its progress path section Lap is under the sea level"},
        {"[\"Respawn when upside down\"] = true,",
         "[\"Respawn when in hyperspace\"] = true, [\"Hyperspace height\"] = 10.5,",
         "its grid place 1 is above the hyperspace height"},
    };
    const std::string sLevel =
        TempFolder::ReadFile(std::filesystem::path(GW_SAMPLE_DATA) / "LEVELS" / "SPRINT_A" / "SPRINT_A.CLM");
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szReason);
        std::string sDamaged = sLevel;
        std::size_t uAt = sDamaged.find(oCase.sFrom);
        ASSERT_NE(uAt, std::string::npos) << oCase.sFrom;
        do
        {
            sDamaged.replace(uAt, oCase.sFrom.size(), oCase.sTo);
            uAt = sDamaged.find(oCase.sFrom, uAt + oCase.sTo.size());
        } while (oCase.bEveryTruck && uAt != std::string::npos);
        const GameRun oRun = RunGame("LEVELS/SPRINT_A/SPRINT_A.CLM", sDamaged, "--race SPRINT_A");
        EXPECT_EQ(oRun.m_iExitStatus, 2);
        EXPECT_NE(oRun.m_sErrors.find("game: the race level cannot be raced: " + std::string(oCase.szReason) +
                                      "\n"),
                  std::string::npos)
            << oRun.m_sErrors;
    }
}

// A race level its reader refuses (a file that does not run, a value that would place an actor nowhere) is
// not raced on what was made of it: the run ends at once with the reader's reason, as a level that cannot
// hold its race does, not at its frame cap with a race that never began.
TEST(MainTest, AQuickRaceOnALevelRefusedAtLoadIsRefusedWithTheReason)
{
    struct Case
    {
        std::string sFrom;
        std::string sTo;
        const char* szReason;
    };
    const Case aCases[] = {
        {"{ Name = \"Track\", UID = 2,", "{ Name = \"Track\" UID = 2,", "line 14: '}' expected near 'UID'"},
        {"{ Name = \"Race\", UID = 3, Position = {0, 0, 0}",
         "{ Name = \"Race\", UID = 3, Position = {0, 0/0, 0}", "contents refused (see the data checks)"},
    };
    const std::string sLevel = TempFolder::ReadFile(std::filesystem::path(GW_SAMPLE_DATA) / "LEVELS" /
                                                    "CIRCUIT_A" / "CIRCUIT_A.CLM");
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szReason);
        std::string sDamaged = sLevel;
        const std::size_t uAt = sDamaged.find(oCase.sFrom);
        ASSERT_NE(uAt, std::string::npos) << oCase.sFrom;
        sDamaged.replace(uAt, oCase.sFrom.size(), oCase.sTo);
        const GameRun oRun = RunGame("LEVELS/CIRCUIT_A/CIRCUIT_A.CLM", sDamaged,
                                     "--race CIRCUIT_A --input DATA:/INPUT/RACE.LUA");
        EXPECT_EQ(oRun.m_iExitStatus, 2);
        EXPECT_NE(
            oRun.m_sErrors.find("game: the race level cannot be raced: DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM "
                                "was refused at load: "),
            std::string::npos)
            << oRun.m_sErrors;
        EXPECT_NE(oRun.m_sErrors.find(std::string(oCase.szReason) + "\n"), std::string::npos)
            << oRun.m_sErrors;
        EXPECT_EQ(oRun.m_sErrors.find("not over"), std::string::npos) << oRun.m_sErrors;
    }
}

// The same quick race gives the same GUI log, from start-up to shut-down.
TEST(MainTest, TwoRunsOfTheQuickRaceGiveTheSameGuiLog)
{
    std::string asLogs[2];
    for (std::string& sLog : asLogs)
    {
        TempFolder oProfile;
        std::string sOut;
        const std::string sLogPath = (oProfile.GetPath() / "gui.log").string();
        EXPECT_EQ(RunQuickRace(oProfile, "--frames 5400 --gui-log " + sLogPath, sOut), 0);
        EXPECT_NE(sOut.find(" Player 1 "), std::string::npos) << sOut;
        sLog = TempFolder::ReadFile(sLogPath);
    }
    EXPECT_EQ(asLogs[0], asLogs[1]);
    EXPECT_NE(
        asLogs[0].find(" text \"HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH/TXT_Continue\" \"%%Validate%% Start the "
                       "race\"\n"),
        std::string::npos)
        << asLogs[0].substr(0, 2000);
    EXPECT_NE(asLogs[0].find(" level \"DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM\"\n"), std::string::npos);
}

// The quick race's results as its GUI log shows them, in order: the place clip of the player's rank (fourth:
// "idle" with the number), the lap table 3 s later with its one lap line and the total, after Validate the
// lap table's "out", then in one frame the one autosave of the results and the results table's "in", the
// final prompts, and after Validate the results' "out" and the menu level.
TEST(MainTest, TheQuickRacesGuiLogShowsItsResultsScreensInOrder)
{
    TempFolder oProfile;
    std::string sOut;
    const std::string sLogPath = (oProfile.GetPath() / "gui.log").string();
    ASSERT_EQ(RunQuickRace(oProfile, "--frames 5400 --gui-log " + sLogPath, sOut), 0);
    EXPECT_NE(sOut.find("4 Player 1 "), std::string::npos) << sOut;
    const std::string sResults = "\"HUD_PLAYER_0/RC_ROOT_DUMMY/RESULT_DUMMY/";
    const std::string sSave = "play \"HUD_ALL_VIEWS/GwSave Notification\" \"idle\"";
    struct Mark
    {
        std::string sEntry;
        int iFrames; // after the mark before; -1: any number
    };
    const Mark aMarks[] = {
        {"play " + sResults + "\" \"idle\"", -1},
        {"text " + sResults + "/TXT_Number\" \"4\"", 0},
        {"play " + sResults + "FLASH[2]/Array\" \"idle\"", 180},
        {"play " + sResults + "FLASH[2]/Array/Line1\" \"over\"", 0}, // its one lap is its best
        {"play " + sResults + "FLASH[2]/Array/Line2\" \"total\"", 0},
        {"play " + sResults + "FLASH[2]/Array\" \"out\"", -1},
        {sSave, -1},
        {"play " + sResults + "FLASH[3]\" \"in\"", 0},
        {"text \"HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH[2]/TXT_Continue\" \"%%Secondary%% Restart\"", -1},
        {"text \"HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH/TXT_Continue\" \" %%Validate%% Continue\"", 0},
        {"play " + sResults + "FLASH[3]\" \"out\"", -1},
        {"level \"DATA:/LEVELS/MAIN/MAIN.CLM\"", -1},
    };
    std::istringstream oLog(TempFolder::ReadFile(sLogPath));
    std::string sLine;
    long long iLastFrame = -1;
    int iSaves = 0;
    std::size_t uMark = 0;
    while (uMark < std::size(aMarks) && std::getline(oLog, sLine))
    {
        const std::size_t uSpace = sLine.find(' ');
        const std::string sEntry = sLine.substr(uSpace + 1);
        iSaves += sEntry == sSave ? 1 : 0;
        if (sEntry != aMarks[uMark].sEntry)
        {
            continue;
        }
        const long long iFrame = std::stoll(sLine.substr(0, uSpace));
        if (aMarks[uMark].iFrames >= 0)
        {
            EXPECT_NEAR(iFrame - iLastFrame, aMarks[uMark].iFrames, aMarks[uMark].iFrames > 0 ? 1 : 0)
                << aMarks[uMark].sEntry;
        }
        iLastFrame = iFrame;
        ++uMark;
    }
    EXPECT_EQ(uMark, std::size(aMarks))
        << "not found in order: " << aMarks[std::min(uMark, std::size(aMarks) - 1)].sEntry;
    EXPECT_EQ(iSaves, 2) << "the start's and the results'";
}

// A second run on the same profile reads back what the first saved, and counts its own race on top: one
// more race run, one more race of the truck model, one more of the sprint on its first path.
TEST(MainTest, ASecondRunCountsItsRaceOnTheStatisticsTheFirstSaved)
{
    TempFolder oProfile;
    const auto fnStatistic = [&](std::size_t uOffset)
    {
        const std::string sSave = TempFolder::ReadFile(oProfile.GetPath() / "Save0.sav");
        std::uint32_t uValue = 0;
        EXPECT_EQ(sSave.size(), GwSaveData::s_uSize);
        if (sSave.size() == GwSaveData::s_uSize)
        {
            GwByteBlock(reinterpret_cast<const std::uint8_t*>(sSave.data()), sSave.size())
                .ReadU32(GwSaveData::s_uOffsetStatistics + uOffset, uValue);
        }
        return uValue;
    };
    const auto fnModels = [&]
    {
        std::uint32_t uSum = 0;
        for (std::size_t i = 0; i < 6; ++i)
        {
            uSum += fnStatistic(offsetof(PlayerStatistics, m_aRacesPerTruckModel) + 4 * i);
        }
        return uSum;
    };
    // The races of each race and path: both runs count in the same cell, the sprint's on its path.
    const auto fnRaceCells = [&](std::uint32_t& uMax)
    {
        std::uint32_t uSum = 0;
        uMax = 0;
        for (std::size_t i = 0; i < 13 * 9; ++i)
        {
            const std::uint32_t uCell =
                fnStatistic(offsetof(PlayerStatistics, m_aRacesPerCircuitTrack) + 4 * i);
            uSum += uCell;
            uMax = std::max(uMax, uCell);
        }
        return uSum;
    };
    for (std::uint32_t uRun = 1; uRun <= 2; ++uRun)
    {
        SCOPED_TRACE(uRun);
        std::string sOut;
        ASSERT_EQ(RunQuickRace(oProfile, "", sOut), 0);
        EXPECT_EQ(fnStatistic(offsetof(PlayerStatistics, m_uRacesRun)), uRun);
        EXPECT_EQ(fnModels(), uRun);
        std::uint32_t uMax = 0;
        EXPECT_EQ(fnRaceCells(uMax), uRun);
        EXPECT_EQ(uMax, uRun);
    }
}

// The circuit's forest as tools/make_tracks placed it: the figures it printed for the circuit.
TEST(MainTest, TheCircuitsForestLoadsWithItsGeneratorsFigures)
{
    TempFolder oProfile;
    const GameRun oRun = RunGameProcess("--frames 30 --data " + std::string(GW_SAMPLE_DATA) + " --profile " +
                                        oProfile.GetPath().string() + " --race CIRCUIT_A");
    EXPECT_EQ(oRun.m_iExitStatus, 4); // the race was cut short by --frames
    EXPECT_NE(oRun.m_sPrinted.find("forest: 1500 trees of 3 base trees, 1561 capsules\n"), std::string::npos)
        << oRun.m_sPrinted;
    EXPECT_EQ(oRun.m_sErrors.find("FAILURE"), std::string::npos) << oRun.m_sErrors;
}

} // namespace
