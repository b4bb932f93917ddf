// The championship's two data files as the manager reads them when it is created: the records they give,
// what a missing or mistyped value reads as, the files refused (with the game not starting) and the entries
// beyond the tables' room reported and left out.

#include "Sources/Championship/ChampionshipTablesReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "tests/Support/Game/ChampionshipFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

using ChampionshipTablesReaderTest = ChampionshipFixture;

// Changes the first match only, so sFrom has to be long enough to single out the entry meant. A
// text not found fails the test but comes back unchanged, and the test runs on.
std::string Replaced(std::string sText, const std::string& sFrom, const std::string& sTo)
{
    const std::size_t uAt = sText.find(sFrom);
    EXPECT_NE(uAt, std::string::npos) << sFrom;
    return uAt == std::string::npos ? sText : sText.replace(uAt, sFrom.size(), sTo);
}

// Tables with one more championship of the given races.
std::string WithChampionship(std::string sTables, const std::string& sRaces, int iId)
{
    // The entry goes in before the last closing brace, so the championship list has to be the last
    // table in the text. The comma ending each added entry lets calls be chained, each adding
    // behind the one before.
    const std::size_t uEnd = sTables.rfind('}');
    return sTables.insert(uEnd,
                          "  { Id = " + std::to_string(iId) +
                              ", Difficulty = 0, Locked = true, FirstPlaceCreditReward = 1, Races = { " +
                              sRaces + " } },\n");
}

// One race entry, ready to be joined to others: it ends in a comma, which Lua accepts after the
// last entry too. sMore has to start with its own comma. iId has to be the race's place in its
// list, counted from 0, or the file is refused.
std::string Race(int iId, const std::string& sMore = "")
{
    return "{ Id = " + std::to_string(iId) + ", Type = 2, Level = 'SPRINT_A', LapCount = 1, Difficulty = 0" +
           sMore + " }, ";
}

} // namespace

// The records as read: contenders with their localised texts, the championships with their grid, standings,
// unlock points and races, a time attack's computer times, and the maximum points.
TEST_F(ChampionshipTablesReaderTest, TheTablesGiveTheRecordsTheRulesRelyOn)
{
    std::string sRaces;
    for (int i = 0; i < 5; ++i)
    {
        // Race 2 gets computer times although its type is not the time attack; they are expected
        // to be ignored, which the fifth championship's checks show below.
        sRaces += Race(i, i == 2 ? ", AITimes = { { 0, 30, 0 } }" : "");
    }
    // Driver 3 with values of the wrong kinds; driver 6 with the player's Id, out of the patterns.
    std::string sPlayers = Replaced(s_szAiPlayers,
                                    "Truck = 3, Color = 3, Bodywork = { 1, 0, 1, 0, 1, 0, 1, 0 }, "
                                    "Characteristics = { 3, 5, 6, 7, 8 }",
                                    "Truck = 1.5, Color = 'red', Bodywork = 5, Characteristics = 'x'");
    sPlayers = Replaced(sPlayers, "{ Id = 6,", "{ Id = 0,");
    // With driver 6 renumbered, a pattern naming 6 would point at no record and the file would be
    // refused. Contender 10 takes that place in both patterns, as neither may name a contender
    // twice.
    std::string sTables =
        Replaced(s_szTables, "{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }", "{ 0, 1, 2, 3, 4, 5, 10, 7, 8, 9 }");
    sTables = Replaced(sTables, "{ 0, 9, 8, 7, 6, 5,", "{ 0, 9, 8, 7, 10, 5,");
    // An assertion, not an expectation, since everything below dereferences the manager's records.
    ASSERT_EQ(CreateManager(WithChampionship(sTables, sRaces, 4), sPlayers), 0);
    const GwChampionshipManager& oManager = Manager();

    const ChampionshipContender& oSeventh = *oManager.GetContender(7);
    EXPECT_EQ(oSeventh.m_sName, u"Ferreira");
    EXPECT_EQ(oSeventh.m_sShortName, u"FER");
    const Corvane::Core::LocaleManager& oTexts = Corvane::Core::LocaleManager::GetInstance();
    EXPECT_EQ(oSeventh.m_iNationality, oTexts.GetLocaId(Corvane::Core::StringId("RACER_NAT_7")));
    EXPECT_EQ(oSeventh.m_iTruck, 1);
    EXPECT_EQ(oSeventh.m_iColor, 3);
    EXPECT_EQ(oSeventh.m_aiBodywork[2], 1);
    EXPECT_EQ(oSeventh.m_aiCharacteristics[0], 7);
    EXPECT_EQ(oSeventh.m_iHandicap, 2);
    // Taken by place, not by Id: the driver with Id 3 is the third entry, at index 2. The
    // renumbered sixth driver below can't be found under 6 any more, so it is reached the same way
    // at index 5.
    const ChampionshipContender& oThird = *oManager.m_apAiContenders[2];
    // A value of the wrong kind reads as 0 and the file is still accepted, unlike a name of the
    // wrong kind. 1.5 is not cut down to 1.
    EXPECT_EQ(oThird.m_iTruck, 0) << "not an integer";
    EXPECT_EQ(oThird.m_iColor, 0);
    EXPECT_EQ(oThird.m_aiBodywork, (std::array<int, 8>{}));
    EXPECT_EQ(oThird.m_aiCharacteristics, (std::array<int, 5>{}));
    const ChampionshipContender& oSixth = *oManager.m_apAiContenders[5];
    EXPECT_EQ(oSixth.m_iId, 0);
    EXPECT_EQ(oSixth.m_iTruck, -1) << "Id 0 takes no truck";
    EXPECT_EQ(oSixth.m_iColor, -1);
    EXPECT_EQ(oSixth.m_aiCharacteristics, (std::array<int, 5>{}));

    const ChampionshipData& oNormal = *oManager.GetChampionshipById(1);
    EXPECT_EQ(oManager.m_iChampionshipCount, 5);
    EXPECT_EQ(static_cast<int>(oNormal.m_eDifficulty), ChampionshipDifficulty::Normal);
    EXPECT_TRUE(oNormal.m_bLocked);
    EXPECT_EQ(oNormal.m_iRaceCount, 3);
    EXPECT_EQ(oNormal.m_iFirstPlaceCreditReward, 9000);
    // The player heads the grid and so starts last in the standings: place 0 takes grid place 9
    // (contender 18), place 9 takes grid place 0 (contender 0).
    EXPECT_EQ(oNormal.m_aiGrid[0], 0);
    EXPECT_EQ(oNormal.m_aiGrid[9], 18);
    EXPECT_EQ(oNormal.m_aStandings[0].m_iContender, 18) << "the pattern reversed";
    EXPECT_EQ(oNormal.m_aStandings[9].m_iContender, 0);
    EXPECT_EQ(oNormal.m_aStandings[9].m_iPoints, 0);
    EXPECT_EQ(oNormal.m_aStandingsBefore[0].m_iContender, 18);
    const ChampionshipRaceData& oClassic = *oNormal.GetRaceById(0);
    EXPECT_EQ(oClassic.m_sLevel, "CIRCUIT_A");
    EXPECT_EQ(oClassic.m_iTrackIndex, 1);
    EXPECT_EQ(oClassic.m_iLapCount, 3);
    EXPECT_FALSE(oClassic.m_bLocked);
    EXPECT_EQ(oClassic.m_aResults[4].m_iContender, 13);
    // A result row already has its contender before the race is run; the rank of -1 marks it as
    // not yet placed.
    EXPECT_EQ(oClassic.m_aResults[4].m_iRank, -1);
    EXPECT_TRUE(oNormal.GetRaceById(2)->m_bLocked);
    EXPECT_EQ(oNormal.GetRaceById(2)->m_aiUnlockedBy[0], 1);
    const ChampionshipRaceData& oAttack = *oNormal.GetRaceById(1);
    EXPECT_EQ(static_cast<int>(oAttack.m_eType), ChampionshipRaceType::TimeAttack);
    // Row 0 is left without a contender, and the computer times start at row 1. Only the best lap
    // is filled from the file; the race time stays at -1.
    EXPECT_EQ(oAttack.m_aReferenceTimes[0].m_iContender, -1);
    EXPECT_EQ(oAttack.m_aReferenceTimes[1].m_iContender, 10);
    EXPECT_EQ(oAttack.m_aReferenceTimes[1].m_iBestLap, 30000);
    EXPECT_EQ(oAttack.m_aReferenceTimes[9].m_iBestLap, 38000);
    EXPECT_EQ(oAttack.m_aReferenceTimes[9].m_iRaceTime, -1);

    const ChampionshipData& oFifth = *oManager.GetChampionshipById(4);
    // 5 races at 15 points give 75.
    EXPECT_EQ(oFifth.m_iUnlockPoints, 5 * 15) << "five races at RankingPointsRewards[2]";
    EXPECT_EQ(oFifth.GetRaceById(2)->m_aReferenceTimes[1].m_iBestLap, -1) << "no time attack";
    // The races of championships 1 to 4 add up to 11, and 25 points for each make 275.
    // Championship 0 is the training.
    EXPECT_EQ(oManager.m_iMaximumPoints, 25 * (3 + 1 + 2 + 5)) << "the training's race counts nothing";
}

TEST_F(ChampionshipTablesReaderTest, AFileThatBreaksItsRulesIsRefusedAndTheGameDoesNotStart)
{
    // Both files' whole texts, so that a case can break one and leave the other as the fixture has
    // it.
    struct Case
    {
        const char* szName;
        std::string sTables;
        std::string sPlayers;
    };
    const std::string sTables = s_szTables;
    const std::string sPlayers = s_szAiPlayers;
    // Cuts the text just before driver 18 and closes the table again, leaving a file that still
    // runs but is one driver short. The search text has to match the fixture's spacing.
    std::string sSeventeen = sPlayers.substr(0, sPlayers.find("  { Id = 18,")) + "}\n";
    // Ids have to equal their entry's place, and every pattern has to start with the player, 0.
    // The name given as 4 matters because Lua readily turns numbers into strings; here it has to
    // count as missing.
    const Case aCases[] = {
        {"a name missing", sTables, Replaced(sPlayers, "Name = 'RACER_NAME_4'", "Name = 4")},
        {"a nationality missing", sTables, Replaced(sPlayers, "Nationality = 'RACER_NAT_9', ", "")},
        {"seventeen drivers", sTables, sSeventeen},
        {"no driver table", sTables, "Drivers = {}"},
        {"a level missing", Replaced(sTables, "Level = \"CIRCUIT_A\", ", ""), sPlayers},
        {"a championship off its place",
         Replaced(sTables, "{ Id = 2, Difficulty = 0", "{ Id = 5, Difficulty = 0"), sPlayers},
        {"a race off its place", Replaced(sTables, "{ Id = 2, Type = 0", "{ Id = 3, Type = 0"), sPlayers},
        {"a difficulty beyond Expert",
         Replaced(sTables, "{ Id = 1, Difficulty = 1", "{ Id = 1, Difficulty = 4"), sPlayers},
        {"a race difficulty below Easy",
         Replaced(sTables, "LapCount = 3, Difficulty = 1", "LapCount = 3, Difficulty = -1"), sPlayers},
        {"negative laps", Replaced(sTables, "LapCount = 3,", "LapCount = -3,"), sPlayers},
        {"the player not first", Replaced(sTables, "{ 0, 1, 2, 3,", "{ 1, 0, 2, 3,"), sPlayers},
        {"a contender twice", Replaced(sTables, "{ 0, 9, 8, 7,", "{ 0, 9, 9, 7,"), sPlayers},
        {"a contender of no record", Replaced(sTables, "{ 0, 18, 17,", "{ 0, 19, 17,"), sPlayers},
        {"a time attack time short", Replaced(sTables, "{ 0, 33, 0 }", "{ 0, 33 }"), sPlayers},
        {"a time attack without times", Replaced(sTables, "AITimes =", "Times ="), sPlayers},
        {"no championships", "CommonData = {}", sPlayers},
        {"a file that does not run", sTables + "Championships = {", sPlayers},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        // Reports and the last refusal outlive a manager, so they are emptied before each case.
        // Otherwise the checks below could pass on what an earlier case left behind.
        Corvane::Core::DataCheck::ClearReports();
        Corvane::Core::DataRefusal::Clear();
        EXPECT_EQ(CreateManager(oCase.sTables, oCase.sPlayers), CV_E_FAILED);
        EXPECT_FALSE(Corvane::Core::DataCheck::GetReports().empty());
        EXPECT_NE(Corvane::Core::DataRefusal::GetLast().find(".CFG"), std::string::npos)
            << Corvane::Core::DataRefusal::GetLast();
    }
    Corvane::Core::DataRefusal::Clear();
    m_oData.WriteFile("Tuning/AIPLAYERS.CFG", "");
    std::filesystem::remove(m_oData.GetPath() / "Tuning/AIPLAYERS.CFG");
    // The reader is called directly here, as CreateManager takes a text for each of the two files.
    auto pManager = std::make_unique<GwChampionshipManager>();
    EXPECT_EQ(ChampionshipTablesReader::Read(*pManager), CV_E_FAILED) << "a missing file";
}

// More than the tables hold is reported and left out: the first 18 drivers, 20 championships, 10 races and
// 10 UnlockedBy Ids are read; the game starts.
TEST_F(ChampionshipTablesReaderTest, EntriesBeyondTheTablesRoomAreReportedAndLeftOut)
{
    std::string sRaces;
    std::string sUnlock = ", UnlockedBy = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }";
    for (int i = 0; i < 11; ++i)
    {
        // Race 9 is the last that fits, so its list of eleven Ids is read and overflows by one.
        // Race 10 is the eleventh race and is left out whole, list included.
        sRaces += Race(i, i == 10 ? sUnlock : (i == 9 ? sUnlock : ""));
    }
    std::string sTables = WithChampionship(s_szTables, sRaces, 4);
    // Ids 0 to 20 make 21 championships, one more than the room, so Id 20 is the one dropped.
    for (int iId = 5; iId <= 20; ++iId)
    {
        sTables = WithChampionship(sTables, Race(0), iId);
    }
    std::string sPlayers = s_szAiPlayers;
    // The nineteenth driver has all its texts, so that only the lack of room can keep it out.
    sPlayers.insert(sPlayers.rfind('}'), "  { Id = 19, Name = 'X', ShortName = 'Y', Nationality = 'Z' },\n");
    Corvane::Core::DataCheck::ClearReports();
    ASSERT_EQ(CreateManager(sTables, sPlayers), 0);
    // A lower bound, so the test does not depend on exactly how many reports each overflow gives.
    EXPECT_GE(Corvane::Core::DataCheck::GetReports().size(), 3u);
    EXPECT_EQ(Manager().m_iChampionshipCount, 20);
    // Id 19 sits in the last place there is; its single race shows that it was read and not
    // dropped.
    EXPECT_EQ(Manager().GetChampionshipById(19)->m_iRaceCount, 1);
    EXPECT_EQ(Manager().GetContender(19), nullptr);
}
