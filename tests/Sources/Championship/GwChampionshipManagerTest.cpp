// The championship manager's own rules and queries on the tests' tables: the training championship, the
// unlock of the next championship, the credits and their achievements, the completion percentage, the
// standings as the HUD reads them, the next race after a return, and the launch of a race through the race
// manager on the sample data.

#include "Sources/Championship/GwChampionshipManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/ProfileBase.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/ChampionshipFixture.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

using Results = GwChampionshipManager::RaceResults;

class GwChampionshipManagerTest : public ChampionshipFixture
{
protected:
    void SetUp() override
    {
        ChampionshipFixture::SetUp();
        ASSERT_EQ(CreateManager(), 0);
    }
    PlayerStatistics& Stats() { return m_oEngine.m_aPlayerStats[0]; }
};

using GwChampionshipLaunchTest = GameStartFixture;

} // namespace

// The training pays no credits and takes only the unlock, grants achievement 14 after every race and its
// platinum flag after the first, and opens championship 1 after any race, even a last place.
TEST_F(GwChampionshipManagerTest, TheTrainingOpensTheFirstChampionshipAfterAnyRaceWithoutCredits)
{
    ChampionshipData& oTraining = Championship(0);
    const int iSaves = m_oEngine.GetProfile()->GetAutoSaveCount();
    Record(0, 0, PlayerAt(oTraining, 9));
    EXPECT_TRUE(HasAchievement(14));
    EXPECT_TRUE(oTraining.m_bPlatinum);
    EXPECT_FALSE(Championship(1).m_bLocked);
    ASSERT_EQ(oTraining.GetRewardCount(), 1);
    EXPECT_EQ(oTraining.PeekReward().m_iType, E_REWARD_NEXT_CHAMPIONSHIP);
    EXPECT_EQ(oTraining.m_iBestFinalRank, -1) << "the training is never ranked";
    EXPECT_EQ(m_oEngine.GetProfile()->GetAutoSaveCount(), iSaves + 1);

    ClearAchievements();
    Record(0, 0, PlayerAt(oTraining, 0));
    EXPECT_TRUE(HasAchievement(14)) << "again";
    EXPECT_EQ(oTraining.GetRewardCount(), 1);
    oTraining.ConsumeReward(Manager());
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, 0) << "the unlock pays nothing";
}

// A championship opens the next one once the player has the points of a third place in every race; the last
// championship has none to open.
TEST_F(GwChampionshipManagerTest, TheNextChampionshipOpensAtTheUnlockPoints)
{
    EXPECT_EQ(Championship(1).m_iUnlockPoints, 3 * 15);
    EXPECT_EQ(Championship(2).m_iUnlockPoints, 15);
    Record(2, 0, PlayerAt(Championship(2), 3));
    EXPECT_TRUE(Championship(3).m_bLocked) << "12 points";
    Record(2, 0, PlayerAt(Championship(2), 2));
    EXPECT_FALSE(Championship(3).m_bLocked) << "15 points";
    const auto& aRewards = Championship(2).m_aRewards;
    EXPECT_EQ(std::count_if(aRewards.begin(), aRewards.end(),
                            [](const ChampionshipRewardEvent& oEvent)
                            { return oEvent.m_iType == E_REWARD_NEXT_CHAMPIONSHIP; }),
              1);

    Championship(3).m_bLocked = false;
    Record(3, 0, PlayerAt(Championship(3), 0));
    Record(3, 1, PlayerAt(Championship(3), 0));
    for (const ChampionshipRewardEvent& oEvent : Championship(3).m_aRewards)
    {
        EXPECT_NE(oEvent.m_iType, E_REWARD_NEXT_CHAMPIONSHIP);
    }
}

// Earning counts as earned and grants 21 and 22 at their totals (both at once when one gain passes both),
// spending counts as spent and grants 15; the balance may go below 0 but never past the range of a count.
TEST_F(GwChampionshipManagerTest, CreditsCountAsEarnedOrSpentWithTheirAchievements)
{
    Stats().m_iCreditsEarned = 499999;
    Manager().AddCredits(500002);
    EXPECT_EQ(Stats().m_iCreditsEarned, 1000001);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, 500002);
    EXPECT_TRUE(HasAchievement(21));
    EXPECT_TRUE(HasAchievement(22));
    EXPECT_FALSE(HasAchievement(15));

    Manager().AddCredits(-600000);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, -99998);
    EXPECT_EQ(Stats().m_iCreditsSpent, 600000);
    EXPECT_TRUE(HasAchievement(15));

    ClearAchievements();
    Stats().m_iCreditsEarned = 0;
    Manager().AddCredits(499999);
    EXPECT_FALSE(HasAchievement(21));
    Manager().AddCredits(1);
    EXPECT_TRUE(HasAchievement(21));
    EXPECT_FALSE(HasAchievement(22));

    Manager().m_xPlayerContender.m_iCredits = std::numeric_limits<int>::max() - 5;
    Manager().AddCredits(1000000);
    EXPECT_EQ(Manager().m_xPlayerContender.m_iCredits, std::numeric_limits<int>::max());
}

// The player's points of every championship, the training's included, against every race of championships 1
// to 19 won: held within 0 to 100, and 0 without a race to win.
TEST_F(GwChampionshipManagerTest, TheCompletionCountsThePlayersPointsAgainstTheMaximum)
{
    EXPECT_EQ(Manager().m_iMaximumPoints, 25 * (3 + 1 + 2));
    Record(0, 0, PlayerAt(Championship(0), 0));
    EXPECT_EQ(Stats().m_uChampionshipProgress, 25u * 100 / 150);
    Record(2, 0, PlayerAt(Championship(2), 1));
    EXPECT_EQ(Stats().m_uChampionshipProgress, (25u + 18) * 100 / 150);

    Championship(1).AddPoints(0, 1000);
    Manager().UpdateCompletionPercentage();
    EXPECT_EQ(Stats().m_uChampionshipProgress, 100u);
    Manager().m_iMaximumPoints = 0;
    Manager().UpdateCompletionPercentage();
    EXPECT_EQ(Stats().m_uChampionshipProgress, 0u);
}

// The standings with each contender's points before the last race, one contender's line, and the lines
// sorted by the earlier points; an Id not in the standings is reported missing.
TEST_F(GwChampionshipManagerTest, TheStandingsComeWithThePointsBeforeTheLastRace)
{
    ChampionshipData& oNormal = Championship(1);
    Record(1, 0, PlayerAt(oNormal, 1));
    Record(1, 2, PlayerAt(oNormal, 0));
    GwChampionshipManager::Standings aStandings;
    Manager().GetStandings(aStandings);
    EXPECT_EQ(aStandings[0].m_iContender, 0);
    EXPECT_EQ(aStandings[0].m_iPoints, 18 + 25);
    EXPECT_EQ(aStandings[0].m_iPreviousPoints, 18);
    EXPECT_EQ(aStandings[1].m_iContender, 10);
    EXPECT_EQ(aStandings[1].m_iPreviousPoints, 25);

    GwChampionshipManager::GetStandingsByPreviousPoints(aStandings);
    EXPECT_EQ(aStandings[0].m_iContender, 10);
    EXPECT_EQ(aStandings[1].m_iContender, 0);

    ChampionshipStanding oLine;
    EXPECT_EQ(Manager().GetContenderStanding(0, oLine), 0);
    EXPECT_EQ(oLine.m_iPoints, 43);
    EXPECT_EQ(oLine.m_iPreviousPoints, 18);
    EXPECT_EQ(Manager().GetContenderStanding(5, oLine), GwChampionshipManager::s_iMissing)
        << "an Easy driver";
    Manager().m_iCurrentChampionship = -1;
    EXPECT_EQ(Manager().GetContenderStanding(0, oLine), GwChampionshipManager::s_iMissing);
}

// The race rules' queries: the contenders with their handicaps, the racer slots of the current championship
// and its difficulty; the quick race's driver per slot.
TEST_F(GwChampionshipManagerTest, TheContendersAndTheCurrentGridAnswerTheRaceRules)
{
    EXPECT_EQ(Manager().GetContender(0), &Manager().m_xPlayerContender);
    ASSERT_EQ(m_oEngine.GetProfile()->LoadAutoSave(0), 0);
    EXPECT_EQ(Manager().GetContender(0)->m_sName, u"Player 1") << "the profile's name";
    ASSERT_NE(Manager().GetContender(7), nullptr);
    EXPECT_EQ(Manager().GetContender(7)->m_sName, u"Ferreira");
    EXPECT_EQ(Manager().GetContender(19), nullptr);
    EXPECT_FLOAT_EQ(Manager().GetContenderHandicap(7), 2.0f);
    EXPECT_FLOAT_EQ(Manager().GetContenderHandicap(19), 0.0f);

    EXPECT_EQ(Manager().GetCurrentChampionshipId(), -1);
    EXPECT_EQ(Manager().GetCurrentRaceContender(3), -1);
    EXPECT_EQ(Manager().GetCurrentRaceGrid()[0], -1);
    EXPECT_EQ(static_cast<int>(Manager().GetCurrentDifficulty()), ChampionshipDifficulty::Normal);
    Manager().m_iCurrentChampionship = 1;
    EXPECT_EQ(Manager().GetCurrentChampionshipId(), 1);
    EXPECT_EQ(Manager().GetCurrentRaceContender(0), 0);
    EXPECT_EQ(Manager().GetCurrentRaceContender(3), 12);
    EXPECT_EQ(Manager().GetCurrentRaceContender(10), -1);
    EXPECT_EQ(Manager().GetCurrentRaceGrid()[9], 18);
    Manager().m_iCurrentChampionship = 2;
    EXPECT_EQ(static_cast<int>(Manager().GetCurrentDifficulty()), ChampionshipDifficulty::Easy);
    EXPECT_EQ(Manager().GetDriverId(ChampionshipDifficulty(ChampionshipDifficulty::Hard), 1), 9);
    EXPECT_EQ(Manager().GetDriverId(ChampionshipDifficulty(ChampionshipDifficulty::Hard), 10), 0);

    // The scripts compare the values by name, the end mark included.
    EXPECT_EQ(Corvane::Core::LuaScript::GetInstance()->DoString(
                  "assert(ChampionshipDifficulty.Expert == 3 and ChampionshipDifficulty.Undef == 5 and "
                  "ChampionshipRaceType.TimeAttack == 1 and ChampionshipRaceType['The end'] == 6 and "
                  "ChampionshipMedal.Platinium == -2 and ChampionshipMedal.None == -1)"),
              0);
}

// After a return: the first race not run; once all are run the last one not won, or the first when every
// race was won; a locked choice keeps the current race.
TEST_F(GwChampionshipManagerTest, TheNextRaceIsTheFirstNotRunThenTheLastNotWon)
{
    ChampionshipData& oNormal = Championship(1);
    Manager().m_iCurrentChampionship = 1;
    Manager().SelectNextRace();
    EXPECT_EQ(oNormal.m_iCurrentRace, 0);
    Record(1, 0, PlayerAt(oNormal, 3));
    Manager().SelectNextRace();
    EXPECT_EQ(oNormal.m_iCurrentRace, 1);
    Results aLast;
    aLast[0] = {0, -1, 90000, 45000};
    Record(1, 1, aLast);
    Manager().SelectNextRace();
    EXPECT_EQ(oNormal.m_iCurrentRace, 1) << "race 2 is locked: the current race stays";
    oNormal.GetRace(2)->m_bLocked = false;
    Manager().SelectNextRace();
    EXPECT_EQ(oNormal.m_iCurrentRace, 2);
    Record(1, 2, PlayerAt(oNormal, 0));
    Manager().SelectNextRace();
    EXPECT_EQ(oNormal.m_iCurrentRace, 1) << "the last race not won";
    for (ChampionshipRaceResult& oResult : oNormal.GetRace(0)->m_aResults)
    {
        oResult.m_iRank = oResult.m_iContender == 0 ? 0 : 1;
    }
    for (ChampionshipRaceResult& oResult : oNormal.GetRace(1)->m_aResults)
    {
        oResult.m_iRank = oResult.m_iContender == 0 ? 0 : 1;
    }
    Manager().SelectNextRace();
    EXPECT_EQ(oNormal.m_iCurrentRace, 0) << "every race won";
}

// The sample's championship races through the race manager: the race of the table named by the Level, the
// layout (its first when the level lacks it), the laps, nine opponents and the race mode of the race's kind,
// the level asked for; a Level the table lacks races on its first race.
TEST_F(GwChampionshipLaunchTest, ALaunchedRaceIsTheRaceManagersChoiceWithNineOpponents)
{
    GwChampionshipManager& oManager = *g_pGwChampionshipManager;
    GwRaceManager& oRaces = *g_pGwRaceManager;
    oManager.m_iCurrentChampionship = 1;
    ChampionshipData& oChampionship = *oManager.GetCurrentChampionship();
    struct Case
    {
        int iRace;
        const char* szLevel;
        int iTrack;
        std::uint32_t uRace;
        std::uint32_t uTrack;
        int iRaceMode;
    };
    const Case aCases[] = {
        {5, nullptr, 0, 0, 0, 0},              // CIRCUIT_A, its first layout
        {5, nullptr, 1, 0, 1, 0},              // its second layout
        {5, nullptr, 7, 0, 0, 0},              // a layout it lacks
        {1, nullptr, 0, 1, 0, 2},              // the sprint's time attack
        {0, "DATA:/LEVELS/X.CLM", 0, 0, 0, 0}, // a path is no race of the table
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iRace);
        ChampionshipRaceData& oRace = *oChampionship.GetRace(oCase.iRace);
        if (oCase.szLevel != nullptr)
        {
            oRace.m_sLevel = oCase.szLevel;
        }
        oRace.m_iTrackIndex = oCase.iTrack;
        oChampionship.m_iCurrentRace = oCase.iRace;
        Corvane::Core::DataCheck::ClearReports();
        ASSERT_EQ(oManager.LaunchCurrentRace(), 0);
        std::uint32_t uRace = 99, uTrack = 99, uLaps = 99, uOpponents = 99;
        ASSERT_TRUE(oRaces.GetSelectedRace(uRace, uTrack, uLaps, uOpponents));
        EXPECT_EQ(uRace, oCase.uRace);
        EXPECT_EQ(uTrack, oCase.uTrack);
        EXPECT_EQ(uLaps, static_cast<std::uint32_t>(oRace.m_iLapCount));
        EXPECT_EQ(uOpponents, 9u);
        EXPECT_EQ(oRaces.GetRacerCount(), 10u);
        EXPECT_EQ(oRaces.m_iRaceMode, oCase.iRaceMode);
        EXPECT_EQ(oManager.m_iScreenMarker, 2);
        ASSERT_TRUE(m_pEngine->HasNextLevel());
        EXPECT_EQ(Corvane::Core::DataCheck::GetReports().empty(), oCase.szLevel == nullptr);
    }
    oChampionship.m_iCurrentRace = -1;
    EXPECT_NE(oManager.LaunchCurrentRace(), 0);
}
