// The game's process as tools/run starts it: its exit status and what it writes to stderr.

#include "Sources/Save/GwByteBlock.h"
#include "Sources/Save/GwSaveData.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

using Corvane::Core::Testing::TempFolder;

namespace
{

struct GameRun
{
    int m_iExitStatus = -1; // -1 when the process did not exit by itself
    std::string m_sErrors;  // stderr
};

// The game on a copy of the sample data, with one tuning table replaced when a text is given, and with
// further options.
GameRun RunGame(const char* szTable = nullptr, const std::string& sText = "",
                const std::string& sOptions = "")
{
    TempFolder oData;
    TempFolder oProfile;
    TempFolder oOutput;
    oData.CopyFolder(GW_SAMPLE_DATA, ".");
    if (szTable != nullptr)
    {
        oData.WriteFile(std::string("Tuning/") + szTable, sText);
    }
    const std::string sErrors = (oOutput.GetPath() / "stderr.txt").string();
    const std::string sCommand = std::string(GW_GRITWAY) + " --quiet --frames 240 --data " +
                                 oData.GetPath().string() + " --profile " + oProfile.GetPath().string() +
                                 " " + sOptions + " 2>" + sErrors;
    const int iStatus = std::system(sCommand.c_str());
    GameRun oRun;
    oRun.m_iExitStatus = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    oRun.m_sErrors = TempFolder::ReadFile(sErrors);
    return oRun;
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
        const GameRun oRun = RunGame(oCase.szTable, oCase.szText);
        EXPECT_EQ(oRun.m_iExitStatus, 1) << oCase.szTable;
        EXPECT_NE(oRun.m_sErrors.find(oCase.szNamed), std::string::npos) << oRun.m_sErrors;
        EXPECT_NE(oRun.m_sErrors.find("start-up failed"), std::string::npos) << oRun.m_sErrors;
    }
}

// The options of a quick race, and the usual refusals: the usage error with the reason, and the usage
// after an option the engine refused.
TEST(MainTest, AQuickRaceIsChosenFromTheOptionsOrRefusedWithTheUsageError)
{
    struct Case
    {
        const char* szOptions;
        int iExitStatus;
        const char* szSaid;
        bool bUsage = false;
    };
    const Case aCases[] = {
        {"--race SPRINT_A --frames 30", 0, "the quick race was not over"},
        {"--race NOPE", 2, "no race 'NOPE' in RACES.CFG"},
        {"--race SPRINT_A --laps 0", 2, "breaks the race's rules"},
        {"--race CIRCUIT_A --opponents 16", 2, "breaks the race's rules"},
        {"--opponents 2", 2, "--laps and --opponents need --race", true},
        {"--frames abc", 2, "--frames", true},
        {"--level DATA:/LEVELS/NONE.CLM", 2, "no such level file", true},
        {"--fast", 2, "unknown engine option '--fast'", true},
        {"--help", 0, ""},
    };
    for (const Case& oCase : aCases)
    {
        const GameRun oRun = RunGame(nullptr, "", oCase.szOptions);
        EXPECT_EQ(oRun.m_iExitStatus, oCase.iExitStatus) << oCase.szOptions;
        EXPECT_NE(oRun.m_sErrors.find(oCase.szSaid), std::string::npos)
            << oCase.szOptions << ": " << oRun.m_sErrors;
        EXPECT_EQ(oRun.m_sErrors.find("usage:") != std::string::npos, oCase.bUsage) << oCase.szOptions;
    }
}

// The main job: the quick race of tools/run driven to its results, which go into the profile as the results
// screen leaves them there, so that what the player drove is in the save that the next run loads.
TEST(MainTest, TheQuickRacesResultsArePrintedAndSavedInTheProfile)
{
    TempFolder oProfile;
    TempFolder oOutput;
    const std::string sResults = (oOutput.GetPath() / "stdout.txt").string();
    const std::string sCommand = std::string(GW_GRITWAY) + " --quiet --data " + GW_SAMPLE_DATA +
                                 " --profile " + oProfile.GetPath().string() +
                                 " --race SPRINT_A --input DATA:/INPUT/QUICKRACE.LUA >" + sResults +
                                 " 2>/dev/null";
    const int iStatus = std::system(sCommand.c_str());
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0);
    const std::string sPrinted = TempFolder::ReadFile(sResults);
    ASSERT_NE(sPrinted.find(" Player 1 "), std::string::npos) << sPrinted;

    const std::string sSave = TempFolder::ReadFile(oProfile.GetPath() / "Save0.sav");
    ASSERT_EQ(sSave.size(), GwSaveData::s_uSize);
    // The statistics' driven distance follows the race time (8 bytes) at the head of the statistics.
    float fDistance = 0.0f;
    ASSERT_TRUE(GwByteBlock(reinterpret_cast<const std::uint8_t*>(sSave.data()), sSave.size())
                    .ReadFloat(GwSaveData::s_uOffsetStatistics + 8, fDistance));
    EXPECT_GT(fDistance, 300.0f) << "the player's truck drove the sprint";
}

// The circuit's forest as tools/make_tracks placed it: the figures it printed for the circuit.
TEST(MainTest, TheCircuitsForestLoadsWithItsGeneratorsFigures)
{
    TempFolder oProfile;
    TempFolder oOutput;
    const std::string sPrinted = (oOutput.GetPath() / "stdout.txt").string();
    const std::string sErrors = (oOutput.GetPath() / "stderr.txt").string();
    const std::string sCommand = std::string(GW_GRITWAY) + " --frames 30 --data " + GW_SAMPLE_DATA +
                                 " --profile " + oProfile.GetPath().string() + " --race CIRCUIT_A >" +
                                 sPrinted + " 2>" + sErrors;
    const int iStatus = std::system(sCommand.c_str());
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0);
    EXPECT_NE(TempFolder::ReadFile(sPrinted).find("forest: 1500 trees of 3 base trees, 1561 capsules\n"),
              std::string::npos)
        << TempFolder::ReadFile(sPrinted);
    EXPECT_EQ(TempFolder::ReadFile(sErrors).find("FAILURE"), std::string::npos)
        << TempFolder::ReadFile(sErrors);
}

} // namespace
