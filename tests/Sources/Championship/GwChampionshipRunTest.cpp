// The championship as the main job races it on the sample data, one process a race, all on one profile
// folder: a locked championship refused, the training raced through its results screens back to the menus
// and the first championship opened, the first championship's races raced in turn and picked up from the
// profile by each next run.

#include "Sources/Save/AchievementTable.h"
#include "Sources/Save/GwByteBlock.h"
#include "Sources/Save/GwSaveData.h"
#include "Sources/Save/PlayerProgress.h"
#include "tests/Support/Game/GameProcess.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using Corvane::Core::Testing::TempFolder;

namespace
{

struct ChampionshipRun : GameRun
{
    // The lines between a heading and the next line without a place.
    std::string Section(const std::string& sHeading) const
    {
        const std::size_t uStart = m_sPrinted.find(sHeading + "\n");
        if (uStart == std::string::npos)
        {
            return "";
        }
        std::size_t uEnd = uStart + sHeading.size() + 1;
        for (int i = 0; i < 10; ++i)
        {
            uEnd = m_sPrinted.find('\n', uEnd) + 1;
        }
        return m_sPrinted.substr(uStart + sHeading.size() + 1, uEnd - uStart - sHeading.size() - 1);
    }
    std::string Line(const std::string& sStart) const
    {
        const std::size_t uStart = m_sPrinted.find(sStart);
        return uStart == std::string::npos
                   ? ""
                   : m_sPrinted.substr(uStart, m_sPrinted.find('\n', uStart) - uStart);
    }
};

class GwChampionshipRunTest : public testing::Test
{
protected:
    GwChampionshipRunTest() { m_oData.CopyFolder(GW_SAMPLE_DATA, "."); }

    ChampionshipRun Run(int iChampionship, const std::filesystem::path& oProfile,
                        const std::string& sOptions = "") const
    {
        return {RunGameProcess("--quiet --data " + m_oData.GetPath().string() + " --profile " +
                                   oProfile.string() +
                                   " --input DATA:/INPUT/CHAMPIONSHIP.LUA --championship " +
                                   std::to_string(iChampionship) + sOptions,
                               120)};
    }
    std::int32_t SavedI32(std::size_t uOffset) const
    {
        const std::string sSave = TempFolder::ReadFile(m_oProfile.GetPath() / "Save0.sav");
        std::int32_t iValue = -99;
        GwByteBlock(reinterpret_cast<const std::uint8_t*>(sSave.data()), sSave.size())
            .ReadI32(uOffset, iValue);
        return iValue;
    }
    std::uint8_t SavedU8(std::size_t uOffset) const
    {
        const std::string sSave = TempFolder::ReadFile(m_oProfile.GetPath() / "Save0.sav");
        return uOffset < sSave.size() ? static_cast<std::uint8_t>(sSave[uOffset]) : 0xEE;
    }
    // The first player's achievements the save holds as unlocked, by their online names, in name order.
    std::vector<std::string> SavedAchievements() const
    {
        std::vector<std::string> vNames;
        for (std::int32_t i = 0; i < s_iAchievementCount; ++i)
        {
            if (SavedU8(s_uOffsetUnlocked + static_cast<std::size_t>(i)) == 1)
            {
                vNames.emplace_back(GetAchievementApiName(i));
            }
        }
        std::sort(vNames.begin(), vNames.end());
        return vNames;
    }
    // The achievements the online service keeps for the profile's user.
    std::vector<std::string> OnlineAchievements() const
    {
        std::istringstream oLines(TempFolder::ReadFile(m_oProfile.GetPath() / "SteamAchievements.txt"));
        std::vector<std::string> vNames;
        for (std::string sLine; std::getline(oLines, sLine);)
        {
            vNames.push_back(sLine);
        }
        return vNames;
    }
    static std::size_t Record(int iPosition)
    {
        return GwSaveData::s_uOffsetChampionship + GwSaveData::s_uBlockChampionships +
               iPosition * GwSaveData::s_uChampionshipRecordSize;
    }

    static constexpr std::size_t s_uOffsetUnlocked = GwSaveData::s_uOffsetProgress + 20 + 6;

    TempFolder m_oData;
    TempFolder m_oProfile;
};

} // namespace

TEST_F(GwChampionshipRunTest, TheTrainingOpensTheFirstChampionshipWhoseRacesFollowOneAnotherFromTheProfile)
{
    const ChampionshipRun oLocked = Run(1, m_oProfile.GetPath());
    EXPECT_EQ(oLocked.m_iExitStatus, 2);
    EXPECT_NE(oLocked.m_sErrors.find("championship 1 is locked"), std::string::npos) << oLocked.m_sErrors;
    EXPECT_EQ(Run(7, m_oProfile.GetPath()).m_iExitStatus, 2) << "no such championship";
    const ChampionshipRun oCutShort = Run(0, m_oProfile.GetPath(), " --frames 300");
    EXPECT_EQ(oCutShort.m_iExitStatus, 4) << "the training cut short by the run's end";
    EXPECT_NE(oCutShort.m_sErrors.find("the championship race was not over"), std::string::npos);
    TempFolder oResultsCutShort;
    const ChampionshipRun oInResults = Run(0, oResultsCutShort.GetPath(), " --frames 1500");
    EXPECT_EQ(oInResults.m_iExitStatus, 4) << "the results cut short before the menus";
    EXPECT_EQ(oInResults.Line("race state:"), "race state: 5");
    EXPECT_NE(oInResults.m_sErrors.find("the championship race's results had not returned to the menus"),
              std::string::npos)
        << oInResults.m_sErrors;

    const ChampionshipRun oTraining = Run(0, m_oProfile.GetPath());
    ASSERT_EQ(oTraining.m_iExitStatus, 0) << oTraining.m_sErrors;
    EXPECT_EQ(oTraining.Line("race state:"), "race state: 5");
    EXPECT_NE(oTraining.m_sPrinted.find("reward type 6: 0 credits"), std::string::npos)
        << oTraining.m_sPrinted;
    EXPECT_EQ(SavedU8(s_uOffsetUnlocked + 14), 1) << "ACHIEVEMENT_VROOM";
    EXPECT_EQ(OnlineAchievements(), SavedAchievements()) << "the online user has what the save has";
    EXPECT_EQ(SavedU8(Record(1) + GwSaveData::s_uChampionshipLocked), 0) << "championship 1 open";
    EXPECT_EQ(SavedI32(Record(0) + GwSaveData::s_uChampionshipRewards + 8), 6) << "its unlock pending";

    // Three runs race races 0, 1 (the time attack) and 2, which its podium opened; each starts where the
    // last one ended, and the rewards not yet paid stay pending.
    std::string sStandings = "";
    int iPending = 0;
    for (int iRace = 0; iRace < 3; ++iRace)
    {
        SCOPED_TRACE(iRace);
        const ChampionshipRun oRun = Run(1, m_oProfile.GetPath());
        ASSERT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
        EXPECT_EQ(oRun.Line("championship 1"),
                  "championship 1, race " + std::to_string(iRace) + ": SPRINT_A");
        if (!sStandings.empty())
        {
            EXPECT_EQ(oRun.Section("standings before the race:"), sStandings);
        }
        sStandings = oRun.Section("standings after the race:");
        ASSERT_FALSE(sStandings.empty()) << oRun.m_sPrinted;
        const int iNowPending = std::atoi(oRun.Line("pending rewards:").substr(17).c_str());
        EXPECT_GE(iNowPending, std::max(iPending, 1));
        iPending = iNowPending;
        const int iCompletion = std::atoi(oRun.Line("completion:").substr(12).c_str());
        EXPECT_GT(iCompletion, 0);
        EXPECT_LE(iCompletion, 100);
    }
    EXPECT_EQ(SavedI32(Record(1) + GwSaveData::s_uChampionshipCurrentRace), 2);
    // The later runs kept the training's achievement for the online user beside their own.
    const std::vector<std::string> vOnline = OnlineAchievements();
    EXPECT_NE(std::find(vOnline.begin(), vOnline.end(), "ACHIEVEMENT_VROOM"), vOnline.end());
    EXPECT_EQ(vOnline, SavedAchievements());
}

// The same race from one save twice gives the same standings; and without a podium in the time attack the
// race it opens stays locked, so the next run races the time attack again.
TEST_F(GwChampionshipRunTest, ARaceFromOneSaveEndsAlikeAndOnlyTheTimeAttacksPodiumOpensTheNextRace)
{
    ASSERT_EQ(Run(0, m_oProfile.GetPath()).m_iExitStatus, 0);
    ASSERT_EQ(Run(1, m_oProfile.GetPath()).m_iExitStatus, 0);
    std::string aStandings[2];
    for (std::string& sStandings : aStandings)
    {
        TempFolder oCopy;
        oCopy.CopyFile(m_oProfile.GetPath(), "Save0.sav");
        const ChampionshipRun oRun = Run(1, oCopy.GetPath());
        ASSERT_EQ(oRun.m_iExitStatus, 0) << oRun.m_sErrors;
        sStandings = oRun.Section("standings after the race:");
    }
    EXPECT_FALSE(aStandings[0].empty());
    EXPECT_EQ(aStandings[0], aStandings[1]);

    // Computer times of 5 s, which no throttle-only truck beats.
    std::string sTables = TempFolder::ReadFile(m_oData.GetPath() / "Tuning/CHAMPIONSHIP.CFG");
    const std::size_t uStart = sTables.find("AITimes = {");
    ASSERT_NE(uStart, std::string::npos);
    const std::size_t uEnd = sTables.find("} },", uStart);
    sTables.replace(uStart, uEnd - uStart,
                    std::regex_replace(sTables.substr(uStart, uEnd - uStart),
                                       std::regex("\\{ 0, [0-9]+, ([0-9]+) \\}"), "{ 0, 5, $1 }"));
    m_oData.WriteFile("Tuning/CHAMPIONSHIP.CFG", sTables);
    ASSERT_EQ(Run(1, m_oProfile.GetPath()).m_sPrinted.find("championship 1, race 1"), 0u);
    const ChampionshipRun oAgain = Run(1, m_oProfile.GetPath());
    EXPECT_EQ(oAgain.Line("championship 1"), "championship 1, race 1: SPRINT_A") << oAgain.m_sPrinted;
}
