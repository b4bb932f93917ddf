// A championship's own rules: the reward queue and how rewards merge, the standings order, the platinum bonus
// paid once, the final ranking with its credits and achievements, and the medals.

#include "Sources/Championship/ChampionshipData.h"

#include "tests/Support/Game/ChampionshipFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct Reward
{
    int iType;
    int iAmount;
    int iIndex;
};

std::vector<std::vector<int>> QueueOf(const ChampionshipData& oChampionship)
{
    std::vector<std::vector<int>> vQueue;
    for (const ChampionshipRewardEvent& oEvent : oChampionship.m_aRewards)
    {
        vQueue.push_back({oEvent.m_iAmount, oEvent.m_iIndex, oEvent.m_iType});
    }
    while (!vQueue.empty() && vQueue.back() == std::vector<int>{0, -1, 7})
    {
        vQueue.pop_back();
    }
    return vQueue;
}

using ChampionshipDataFixture = ChampionshipFixture;

} // namespace

// Each case queues its rewards in turn on an empty queue and ends with the queue (empty slots at the end
// left out) and the result of the last call.
TEST(ChampionshipDataTest, RewardsMergeIntoPendingOnesOfTheirKindOrTakeTheFirstEmptySlot)
{
    struct Case
    {
        const char* szName;
        int iChampionshipId;
        std::vector<Reward> vRewards;
        std::vector<std::vector<int>> vQueue;
        int iLastResult;
    };
    const Case aCases[] = {
        {"a new kind takes a slot", 1, {{0, 500, 2}}, {{500, 2, 0}}, ChampionshipData::s_iQueued},
        {"race credits replace",
         1,
         {{0, 500, 2}, {0, 300, 4}},
         {{300, 4, 0}},
         ChampionshipData::s_iNotQueued},
        {"an improvement adds to the first result",
         1,
         {{6, 0, 0}, {0, 100, 4}, {1, 400, 1}},
         {{0, 0, 6}, {500, 1, 1}},
         ChampionshipData::s_iNotQueued},
        {"improvements add up", 1, {{1, 100, 3}, {1, 200, 1}}, {{300, 1, 1}}, ChampionshipData::s_iNotQueued},
        {"best times add up", 1, {{2, 250, 0}, {2, 250, 1}}, {{500, 1, 2}}, ChampionshipData::s_iNotQueued},
        {"a better final rank adds to the first completion",
         1,
         {{3, 1000, 2}, {4, 2000, 0}},
         {{3000, 0, 4}},
         ChampionshipData::s_iNotQueued},
        {"platinum and unlock replace",
         1,
         {{5, 9, 0}, {6, 0, 0}, {5, 7, 0}, {6, 0, 0}},
         {{7, 0, 5}, {0, 0, 6}},
         ChampionshipData::s_iNotQueued},
        {"the training takes only the unlock",
         0,
         {{0, 500, 0}, {2, 250, 0}, {6, 0, 0}},
         {{0, 0, 6}},
         ChampionshipData::s_iQueued},
        {"the training drops quietly", 0, {{3, 500, 0}}, {}, ChampionshipData::s_iQueued},
        {"no empty kind", 1, {{7, 0, 0}}, {}, ChampionshipData::s_iNotQueued},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        ChampionshipData oChampionship;
        oChampionship.m_iId = oCase.iChampionshipId;
        int iResult = -1;
        for (const Reward& oReward : oCase.vRewards)
        {
            iResult = oChampionship.QueueReward(oReward.iType, oReward.iAmount, oReward.iIndex);
        }
        EXPECT_EQ(QueueOf(oChampionship), oCase.vQueue);
        EXPECT_EQ(iResult, oCase.iLastResult);
    }

    // A full queue drops the new kind; peeking shows the first pending one, or the empty first slot.
    ChampionshipData oFull;
    oFull.m_iId = 1;
    EXPECT_EQ(oFull.PeekReward().m_iType, E_REWARD_EMPTY);
    EXPECT_FALSE(oFull.HasOnlyChampionshipRewards()) << "nothing pending";
    for (int i = 0; i < ChampionshipData::s_iRewards; ++i)
    {
        oFull.m_aRewards[i] = {i, i, i % 2 == 0 ? E_REWARD_CHAMPIONSHIP_CREDITS : E_REWARD_PLATINUM};
    }
    EXPECT_TRUE(oFull.HasOnlyChampionshipRewards());
    oFull.m_aRewards[0] = ChampionshipRewardEvent();
    EXPECT_EQ(oFull.QueueReward(E_REWARD_BEST_TIME, 250, 0), ChampionshipData::s_iQueued);
    EXPECT_FALSE(oFull.HasOnlyChampionshipRewards());
    EXPECT_EQ(oFull.QueueReward(E_REWARD_NEXT_CHAMPIONSHIP, 0, 0), ChampionshipData::s_iNotQueued);
    EXPECT_EQ(oFull.GetRewardCount(), ChampionshipData::s_iRewards);
    EXPECT_EQ(oFull.PeekReward().m_iType, E_REWARD_BEST_TIME);
}

// A player with no points is last even among contenders with none; otherwise more points first and the
// player first on equal points; the others keep their order.
TEST(ChampionshipDataTest, TheStandingsPutThePlayerWithoutPointsLastAndFirstAmongEquals)
{
    struct Case
    {
        ChampionshipData::Standings aIn;
        std::vector<int> vOrder;
    };
    const Case aCases[] = {
        {{{{0, 0}, {5, 0}, {3, 0}, {1, 0}, {2, 0}, {4, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
         {5, 3, 1, 2, 4, 6, 7, 8, 9, 0}},
        {{{{5, 10}, {3, 12}, {0, 10}, {1, 0}, {2, 10}, {4, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
         {3, 0, 5, 2, 1, 4, 6, 7, 8, 9}},
        {{{{4, 3}, {0, 1}, {2, 0}, {1, 0}, {3, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
         {4, 0, 3, 2, 1, 5, 6, 7, 8, 9}},
    };
    for (const Case& oCase : aCases)
    {
        ChampionshipData::Standings aStandings = oCase.aIn;
        ChampionshipData::SortStandings(aStandings);
        std::vector<int> vOrder;
        for (const ChampionshipStandingEntry& oEntry : aStandings)
        {
            vOrder.push_back(oEntry.m_iContender);
        }
        EXPECT_EQ(vOrder, oCase.vOrder);
    }
}

// Every race won pays the platinum bonus once, even when every race is won again; the training championship
// sets its flag without a bonus.
TEST_F(ChampionshipDataFixture, PlatinumIsPaidOnceEvenWhenEveryRaceIsWonAgain)
{
    ASSERT_EQ(CreateManager(), 0);
    ChampionshipData& oEasy = Championship(2);
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        Record(2, 0, PlayerAt(oEasy, 0));
    }
    int iPlatinum = 0;
    for (const ChampionshipRewardEvent& oEvent : oEasy.m_aRewards)
    {
        iPlatinum += oEvent.m_iType == E_REWARD_PLATINUM ? 1 : 0;
        EXPECT_TRUE(oEvent.m_iType != E_REWARD_PLATINUM || oEvent.m_iAmount == 3000);
    }
    EXPECT_EQ(iPlatinum, 1);
    EXPECT_TRUE(oEasy.m_bPlatinum);
    EXPECT_EQ(oEasy.GetMedal(), ChampionshipMedal(ChampionshipMedal::Platinium));

    // All races won twice, the first time with its bonus consumed in between.
    ASSERT_EQ(CreateManager(), 0);
    Record(2, 0, PlayerAt(Championship(2), 0));
    while (Championship(2).GetRewardCount() > 0)
    {
        Championship(2).ConsumeReward(Manager());
    }
    const int iCredits = Manager().m_xPlayerContender.m_iCredits;
    EXPECT_EQ(iCredits, 1000 + 3000 + 5000) << "the race, the platinum bonus and the championship";
    Record(2, 0, PlayerAt(Championship(2), 0));
    EXPECT_EQ(Championship(2).GetRewardCount(), 0) << "no second bonus, no new rank, no better time";
}

// The first completion at 4th pays nothing and keeps rank 3; a later completion at 1st pays the difference
// to 4th as an improvement, with the podium achievement of the championship's Id.
TEST_F(ChampionshipDataFixture, AFinalRankOfFourthThenFirstPaysTheDifferenceAsAnImprovement)
{
    ASSERT_EQ(CreateManager(), 0);
    ChampionshipData& oNormal = Championship(1);
    oNormal.m_apRaces[1].reset(); // a championship of its classic race and the locked one
    oNormal.m_apRaces[2].reset();
    Record(1, 0, PlayerAt(oNormal, 3));
    EXPECT_EQ(oNormal.m_iBestFinalRank, 3);
    for (const ChampionshipRewardEvent& oEvent : oNormal.m_aRewards)
    {
        EXPECT_NE(oEvent.m_iType, E_REWARD_CHAMPIONSHIP_CREDITS);
    }
    EXPECT_EQ(oNormal.GetMedal(), ChampionshipMedal(ChampionshipMedal::None));
    EXPECT_EQ(oNormal.GetRemainingCredits(Manager()), 8000 - 1000);
    oNormal.m_aRewards = {};
    ClearAchievements();
    Record(1, 0, PlayerAt(oNormal, 0));
    EXPECT_EQ(oNormal.m_iBestFinalRank, 0);
    bool bImprovement = false;
    for (const ChampionshipRewardEvent& oEvent : oNormal.m_aRewards)
    {
        if (oEvent.m_iType == E_REWARD_CHAMPIONSHIP_IMPROVEMENT)
        {
            bImprovement = true;
            EXPECT_EQ(oEvent.m_iAmount, 8000 - 1000);
            EXPECT_EQ(oEvent.m_iIndex, 0);
        }
    }
    EXPECT_TRUE(bImprovement);
    EXPECT_TRUE(HasAchievement(32)) << "ACHIEVEMENT_COMPLETED_EVENT_1";
    EXPECT_EQ(oNormal.GetMedal(), ChampionshipMedal(ChampionshipMedal::Platinium)) << "its one race won";
    oNormal.m_bPlatinum = false;
    EXPECT_EQ(oNormal.GetMedal(), ChampionshipMedal(ChampionshipMedal::Gold));
}

// The overall medal is the worst of championships 1 to 19; a championship that does not exist does not lower
// it, one without a podium keeps every medal achievement away.
TEST_F(ChampionshipDataFixture, TheOverallMedalIsTheWorstOfTheChampionshipsAfterTheTraining)
{
    struct Case
    {
        const char* szName;
        std::vector<std::pair<int, int>> vRanks; // championship Id, best final rank (4: platinum)
        std::vector<int> vAchievements;
    };
    const Case aCases[] = {
        {"all gold", {{1, 0}, {2, 0}, {3, 0}}, {28, 29, 30}},
        {"one silver", {{1, 0}, {2, 1}, {3, 0}}, {28, 29}},
        {"one bronze", {{1, 2}, {2, 0}, {3, 0}}, {28}},
        {"one without a podium", {{1, 0}, {2, 0}, {3, 5}}, {}},
        {"platinum everywhere", {{1, 4}, {2, 4}, {3, 4}}, {28, 29, 30, 31}},
        {"a missing championship lowers nothing", {{1, 0}, {2, 0}}, {28, 29, 30}},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        ASSERT_EQ(CreateManager(), 0);
        if (std::none_of(oCase.vRanks.begin(), oCase.vRanks.end(),
                         [](const auto& oRank) { return oRank.first == 3; }))
        {
            Manager().m_apChampionships[3].reset();
        }
        for (const auto& [iId, iRank] : oCase.vRanks)
        {
            ChampionshipData& oChampionship = Championship(iId);
            oChampionship.m_bPlatinum = iRank == 4;
            oChampionship.m_iBestFinalRank = iRank == 4 ? 0 : iRank;
        }
        ClearAchievements();
        Manager().GrantMedalAchievements();
        for (int iAchievement = 28; iAchievement <= 31; ++iAchievement)
        {
            const bool bExpected = std::find(oCase.vAchievements.begin(), oCase.vAchievements.end(),
                                             iAchievement) != oCase.vAchievements.end();
            EXPECT_EQ(HasAchievement(iAchievement), bExpected) << iAchievement;
        }
    }
}
