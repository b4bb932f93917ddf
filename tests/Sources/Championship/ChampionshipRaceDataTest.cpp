// A championship race's results recorded through the championship manager: the first result pays its place
// and gives every contender its points, a replay moves the points only when the player improves and pays the
// improvement and a better time, a time attack ranks the player against the computer times, and the stored
// outcome answers the HUD's and the screens' queries.

#include "Sources/Championship/ChampionshipRaceData.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/ProfileBase.h"
#include "tests/Support/Game/ChampionshipFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Results = GwChampionshipManager::RaceResults;
using Queue = std::vector<std::vector<int>>;

class ChampionshipRaceDataTest : public ChampionshipFixture
{
protected:
    void SetUp() override
    {
        ChampionshipFixture::SetUp();
        ASSERT_EQ(CreateManager(), 0);
    }
    // Championship 1 (Normal) and its classic race 0.
    ChampionshipData& Normal() { return Championship(1); }
    ChampionshipRaceData& Race(int iRace) { return *Normal().GetRaceById(iRace); }
    // The pending rewards of championship 1 as {amount, index, type}, in queue order.
    static Queue Pending()
    {
        Queue vPending;
        for (const ChampionshipRewardEvent& oEvent :
             g_pGwChampionshipManager->GetChampionshipById(1)->m_aRewards)
        {
            if (!oEvent.IsEmpty())
            {
                vPending.push_back({oEvent.m_iAmount, oEvent.m_iIndex, oEvent.m_iType});
            }
        }
        return vPending;
    }
    static int Points(const ChampionshipData& oChampionship, int iContender)
    {
        return oChampionship.GetContenderPoints(iContender);
    }
};

} // namespace

// Every contender gains the points of its place, the player's place pays its race credits (0 credits are
// queued too), and the stored results take places and times.
TEST_F(ChampionshipRaceDataTest, AFirstResultPaysThePlayersPlaceAndGivesEveryContenderItsPoints)
{
    const int aiRankingPoints[] = {25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
    for (const int iPlace : {0, 3, 9})
    {
        SCOPED_TRACE(iPlace);
        ASSERT_EQ(CreateManager(), 0);
        const Results aResults = PlayerAt(Normal(), iPlace);
        Record(1, 0, aResults);
        for (const ChampionshipRaceResult& oResult : aResults)
        {
            EXPECT_EQ(Points(Normal(), oResult.m_iContender), aiRankingPoints[oResult.m_iRank])
                << oResult.m_iContender;
        }
        const int aiCredits[] = {2000, 1200, 700, 100, 50, 0, 0, 0, 0, 0};
        EXPECT_EQ(Pending(), (Queue{{aiCredits[iPlace], iPlace, 0}}));
        EXPECT_EQ(Race(0).GetPlayerPosition(), iPlace);
        EXPECT_EQ(Race(0).GetPlayerResult()->m_iRaceTime, 60000 + 1000 * iPlace);
        EXPECT_EQ(Race(0).m_aResults[0].m_iContender, 0) << "stored by contender, the player first";
        EXPECT_EQ(Normal().m_aStandingsBefore[0].m_iPoints, 0) << "the standings before the race";
    }
}

// Only a better place moves the points, of every contender both ways; a podium place pays the difference on
// top of the first result's credits, pending or paid; a worse place changes nothing but the best time.
TEST_F(ChampionshipRaceDataTest, AReplayMovesThePointsOnlyWhenThePlayerImprovesAndPaysANewPodium)
{
    struct Case
    {
        int iFirst;
        bool bConsumeFirst;
        int iReplay;
        Queue vPending;
    };
    // A better place comes with a better race time here, which pays the best-time bonus at the new place.
    const Case aCases[] = {
        {4, false, 1, {{1200, 1, 1}, {250, 1, 2}}}, // 50 pending + (1200 - 50): the first result improved
        {4, true, 1, {{1150, 1, 1}, {250, 1, 2}}},  // 1200 - 50 queued anew
        {4, false, 3, {{50, 4, 0}, {250, 3, 2}}},   // 4th pays no place credits; the points move all the same
        {2, false, 5, {{700, 2, 0}}},               // worse and slower: nothing moves
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.iFirst) + " -> " + std::to_string(oCase.iReplay));
        ASSERT_EQ(CreateManager(), 0);
        Record(1, 0, PlayerAt(Normal(), oCase.iFirst));
        if (oCase.bConsumeFirst)
        {
            Normal().ConsumeReward(Manager());
        }
        const ChampionshipData::Standings aBefore = Normal().m_aStandings;
        Results aReplay = PlayerAt(Normal(), oCase.iReplay);
        Record(1, 0, aReplay);
        const int iExpected = oCase.iReplay < oCase.iFirst ? oCase.iReplay : oCase.iFirst;
        EXPECT_EQ(Race(0).GetPlayerPosition(), iExpected);
        const int aiRankingPoints[] = {25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
        const Results aFirst = PlayerAt(Normal(), oCase.iFirst);
        for (int i = 0; i < 10; ++i)
        {
            const int iContender = aFirst[i].m_iContender;
            const int iPoints = oCase.iReplay < oCase.iFirst ? aiRankingPoints[aReplay[i].m_iRank]
                                                             : aiRankingPoints[aFirst[i].m_iRank];
            EXPECT_EQ(Points(Normal(), iContender), iPoints) << iContender;
        }
        if (oCase.iReplay >= oCase.iFirst)
        {
            EXPECT_EQ(Normal().m_aStandings[0].m_iPoints, aBefore[0].m_iPoints);
        }
        EXPECT_EQ(Pending(), oCase.vPending);
    }
}

// A classic race's best time is its race time, a time attack's its best lap: beating it pays the bonus
// (summed while pending) and keeps the new time; a faster race time also earns achievement 6.
TEST_F(ChampionshipRaceDataTest, AFasterReplayPaysTheBestTimeBonusJudgedOnTheRaceKindsTime)
{
    Record(1, 0, PlayerAt(Normal(), 2));
    Normal().ConsumeReward(Manager());
    ClearAchievements();
    Results aFaster = PlayerAt(Normal(), 2);
    aFaster[0].m_iRaceTime = 50000;
    aFaster[0].m_iBestLap = 90000;
    Record(1, 0, aFaster);
    EXPECT_EQ(Pending(), (Queue{{250, 2, 2}}));
    EXPECT_EQ(Race(0).GetPlayerResult()->m_iRaceTime, 50000);
    EXPECT_EQ(Race(0).GetPlayerResult()->m_iBestLap, 21000) << "a classic race keeps its best lap";
    EXPECT_TRUE(HasAchievement(6));
    aFaster[0].m_iRaceTime = 40000;
    Record(1, 0, aFaster);
    EXPECT_EQ(Pending(), (Queue{{500, 2, 2}}));

    // The time attack: a faster race time with a slower lap earns achievement 6 and no bonus.
    Results aAttack;
    aAttack[0] = {0, -1, 64000, 31500};
    Record(1, 1, aAttack);
    Normal().m_aRewards = {};
    ClearAchievements();
    aAttack[0] = {0, -1, 63000, 32000};
    Record(1, 1, aAttack);
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(HasAchievement(6));
    EXPECT_EQ(Race(1).GetPlayerResult()->m_iBestLap, 31500);
    aAttack[0] = {0, -1, 70000, 30500};
    Record(1, 1, aAttack);
    EXPECT_EQ(Race(1).GetPlayerResult()->m_iBestLap, 30500);
    EXPECT_EQ(Pending(), (Queue{{500, 1, 1}, {250, 1, 2}}))
        << "now second, behind 30 s: the better place and the better lap";
}

// Entries 1 to 9 become the computer times of the race's two laps, ranked with the player's best lap; a
// point-to-point race, which counts no lap, ranks the player's race time over its laps instead.
TEST_F(ChampionshipRaceDataTest, ATimeAttackRanksThePlayerAmongTheComputerTimes)
{
    Results aResults;
    aResults[0] = {0, 7, 70000, 32500};
    Race(1).RankTimeAttack(aResults);
    for (int k = 0; k < 10; ++k)
    {
        EXPECT_EQ(aResults[k].m_iRank, k);
    }
    EXPECT_EQ(aResults[3].m_iContender, 0) << "behind 30, 31 and 32 s";
    EXPECT_EQ(aResults[3].m_iRaceTime, 70000);
    EXPECT_EQ(aResults[0].m_iContender, 10);
    EXPECT_EQ(aResults[0].m_iRaceTime, 60000) << "two laps of 30 s";
    EXPECT_EQ(aResults[9].m_iBestLap, 38000);

    Results aSprint;
    aSprint[0] = {0, 0, 61000, -1};
    Race(1).RankTimeAttack(aSprint);
    EXPECT_EQ(aSprint[1].m_iContender, 0) << "61 s over two laps: 30.5 s a lap, behind 30 s";
    EXPECT_EQ(aSprint[1].m_iBestLap, 30500);

    // Recorded: every contender's points follow the ranking, and only the player's entry was needed.
    Results aOnlyPlayer;
    aOnlyPlayer[0] = {0, 0, 58000, 29000};
    Record(1, 1, aOnlyPlayer);
    EXPECT_EQ(Race(1).GetPlayerPosition(), 0);
    EXPECT_EQ(Points(Normal(), 0), 25);
    EXPECT_EQ(Points(Normal(), 18), 1);
}

// The HUD's times: the nine computer entries and the caller's own, fastest first (no time last); the screens'
// contender at a place: the stored holder, the grid from the back before any result, none off the places.
TEST_F(ChampionshipRaceDataTest, TheStoredOutcomeAnswersTheSortedTimesAndTheContenderAtAPlace)
{
    Results aTimes;
    aTimes[9] = {0, -1, -1, 33500};
    Race(1).GetSortedTimes(aTimes);
    EXPECT_EQ(aTimes[4].m_iContender, 0);
    EXPECT_EQ(aTimes[0].m_iBestLap, 30000);
    EXPECT_EQ(aTimes[9].m_iBestLap, 38000);

    EXPECT_EQ(Race(0).GetContenderAtPosition(0, Normal()), 18) << "grid place 9";
    EXPECT_EQ(Race(0).GetContenderAtPosition(9, Normal()), 0);
    for (const int iPosition : {-1, 10, 100})
    {
        EXPECT_EQ(Race(0).GetContenderAtPosition(iPosition, Normal()), -1) << iPosition;
    }
    Record(1, 0, PlayerAt(Normal(), 4));
    EXPECT_EQ(Race(0).GetContenderAtPosition(4, Normal()), 0);
    EXPECT_EQ(Race(0).GetContenderAtPosition(0, Normal()), 10);
    EXPECT_EQ(Race(0).GetRemainingCredits(Manager()), 2000 - 50);
    EXPECT_EQ(Race(2).GetRemainingCredits(Manager()), 2000) << "never run";
}

// A race opens once every race it names holds a podium of the player; results that name no contender for a
// racer are not recorded at all, but the game is saved all the same.
TEST_F(ChampionshipRaceDataTest, APodiumInTheNamedRaceOpensTheLockedOneAndBrokenResultsAreIgnored)
{
    ASSERT_TRUE(Race(2).m_bLocked);
    Results aAttack;
    aAttack[0] = {0, -1, 80000, 39000};
    Record(1, 1, aAttack);
    EXPECT_EQ(Race(1).GetPlayerPosition(), 9);
    EXPECT_TRUE(Race(2).m_bLocked) << "last is no podium";
    aAttack[0] = {0, -1, 70000, 31500};
    Record(1, 1, aAttack);
    EXPECT_FALSE(Race(2).m_bLocked) << "second";

    const int iSaves = m_oEngine.GetProfile()->GetAutoSaveCount();
    const ChampionshipData::Standings aBefore = Normal().m_aStandings;
    Results aBroken = PlayerAt(Normal(), 0);
    aBroken[6].m_iContender = -1;
    Corvane::Core::DataCheck::ClearReports();
    Record(1, 0, aBroken);
    EXPECT_FALSE(Race(0).IsRun());
    EXPECT_EQ(Normal().m_aStandings[0].m_iPoints, aBefore[0].m_iPoints);
    EXPECT_EQ(m_oEngine.GetProfile()->GetAutoSaveCount(), iSaves + 1);
    EXPECT_FALSE(Corvane::Core::DataCheck::GetReports().empty());
}
