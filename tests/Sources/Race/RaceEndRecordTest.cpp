// The end of a local player's race as the game records it: the place kept for the results, the race
// counted in the player's statistics and the achievements of the place and the race kind, on the game
// started with the sample data and a race under way.

#include "Sources/Race/RaceEndRecord.h"

#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Corvane;

namespace
{

class RaceEndRecordTest : public GameStartFixture
{
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        m_pRace = &StartRace(E_RACE_STATE_RACE_OVER, 1);
        m_pActor = std::make_unique<GameServices::Actor>(Core::StringId("Truck"), 300, nullptr);
        m_pTruck = static_cast<GwVehicle*>(
            m_pActor->AddComponent(std::make_unique<GwVehicle>(*m_pActor, GameServices::CreationDesc{})));
        m_pTruck->m_eTruckType = TruckTypeEnum(TruckTypeEnum::COE_1 + 2);
        m_pTruck->m_aBodyParts[0].m_eState = TruckBodyPartState::Clean; // a part without a scratch
        g_pGwRaceManager->m_uRacerCount = 4;
    }
    void TearDown() override
    {
        if (g_pGwChampionshipManager)
        {
            g_pGwChampionshipManager->m_iCurrentChampionship = m_iChampionship;
        }
        GameStartFixture::TearDown();
    }

    std::set<int> Unlocked() const
    {
        std::set<int> oUnlocked;
        for (int i = 0; i < s_iAchievementCount; ++i)
        {
            if (g_pGwGameEngine->m_aPlayerProgress[0].m_aUnlocked[i] != 0)
            {
                oUnlocked.insert(i);
            }
        }
        return oUnlocked;
    }

    GwRace* m_pRace = nullptr;
    std::unique_ptr<GameServices::Actor> m_pActor;
    GwVehicle* m_pTruck = nullptr;
    int m_iChampionship = g_pGwChampionshipManager ? g_pGwChampionshipManager->m_iCurrentChampionship : -1;
};

} // namespace

// The achievements of a race's end by place, start position and race kind: a win from the back of the grid,
// a championship win and podium, an online win and the online races counted; the first championship gives
// none of them and counts no finished race, but still counts the truck model.
TEST_F(RaceEndRecordTest, TheRacesEndCountsTheRaceAndUnlocksWhatThePlaceEarned)
{
    struct Case
    {
        const char* szCase;
        SessionType eSession;
        int iChampionship;
        int iMode;
        int iPlace;
        int iGridIndex;
        std::set<int> oUnlocked;
        std::uint32_t uRacesRun;
        std::uint32_t uWins;
        std::uint32_t uOnlineWins;
    };
    const Case aCases[] = {
        {"quick race won from the pole", E_SESSION_TYPE_QUICK_RACE, 1, 0, 0, 0, {}, 1, 0, 0},
        {"quick race won from the back", E_SESSION_TYPE_QUICK_RACE, 1, 0, 0, 3, {4}, 1, 0, 0},
        {"quick time attack won from the back", E_SESSION_TYPE_QUICK_RACE, 1, 2, 0, 3, {}, 1, 0, 0},
        {"quick race second", E_SESSION_TYPE_QUICK_RACE, 1, 0, 1, 3, {}, 1, 0, 0},
        {"championship won", E_SESSION_TYPE_CHAMPIONSHIP, 1, 0, 0, 0, {0, 3}, 1, 1, 0},
        {"championship third", E_SESSION_TYPE_CHAMPIONSHIP, 1, 0, 2, 0, {3}, 1, 0, 0},
        {"championship fourth", E_SESSION_TYPE_CHAMPIONSHIP, 1, 0, 3, 0, {}, 1, 0, 0},
        {"first championship won from the back", E_SESSION_TYPE_CHAMPIONSHIP, 0, 0, 0, 3, {}, 0, 0, 0},
        {"online won", E_SESSION_TYPE_NETWORK, 1, 0, 0, 0, {45}, 1, 0, 1},
        {"online second", E_SESSION_TYPE_NETWORK, 1, 0, 1, 0, {}, 1, 0, 0},
    };
    ASSERT_NE(g_pGwChampionshipManager, nullptr);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        g_pGwGameEngine->m_aPlayerProgress[0] = PlayerProgress();
        g_pGwGameEngine->m_aPlayerProgress[0].m_iCounter1 = 14; // the fifteenth podium unlocks 3
        g_pGwGameEngine->m_aPlayerStats[0] = PlayerStatistics();
        g_pGwRaceManager->m_eSessionType = oCase.eSession;
        g_pGwRaceManager->m_iRaceMode = oCase.iMode;
        g_pGwChampionshipManager->m_iCurrentChampionship = oCase.iChampionship;
        m_pTruck->m_iGridIndex = oCase.iGridIndex;
        RaceEndRecord::Record(*g_pGwRaceManager, 0, oCase.iPlace, *m_pTruck);
        const PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[0];
        EXPECT_EQ(Unlocked(), oCase.oUnlocked);
        EXPECT_EQ(oStats.m_uRacesRun, oCase.uRacesRun);
        EXPECT_EQ(oStats.m_uWins, oCase.uWins);
        EXPECT_EQ(oStats.m_uOnlineWins, oCase.uOnlineWins);
        EXPECT_EQ(oStats.m_aRacesPerTruckModel[2], 1u);
        EXPECT_EQ(m_pRace->GetPlayerRecord(0)->m_iFinalPlace, oCase.iPlace);
    }
}

// A race in an owned truck other than the first truck chosen; the first truck itself, or a truck not owned,
// gives nothing.
TEST_F(RaceEndRecordTest, ARaceInAnotherOwnedTruckThanTheFirstUnlocksItsAchievement)
{
    struct Case
    {
        const char* szCase;
        std::uint8_t uOwned; // the owned flags of the truck's model, element 0
        int iFirstTruck;
        std::set<int> oUnlocked;
    };
    const Case aCases[] = {
        {"not owned", 0, 0, {}},
        {"the first truck", 1, 2, {}},
        {"another owned truck", 1, 0, {1}},
        {"owned, no first truck chosen", 1, -1, {1}},
    };
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_QUICK_RACE;
    g_pGwRaceManager->m_iRaceMode = 0;
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        g_pGwGameEngine->m_aPlayerProgress[0] = PlayerProgress();
        g_pGwGameEngine->m_aPlayerProgress[0].m_iCounter5 = oCase.iFirstTruck;
        g_pGwRaceManager->SetOwnedUpgrades(0, 2, 0, oCase.uOwned);
        RaceEndRecord::Record(*g_pGwRaceManager, 0, 1, *m_pTruck);
        EXPECT_EQ(Unlocked(), oCase.oUnlocked);
    }
    g_pGwRaceManager->SetOwnedUpgrades(0, 2, 0, 0);
}

// A truck none of whose parts is left clean survived.
TEST_F(RaceEndRecordTest, ATruckWithEveryPartDamagedSurvived)
{
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_QUICK_RACE;
    g_pGwGameEngine->m_aPlayerProgress[0] = PlayerProgress();
    m_pTruck->m_aBodyParts[0].m_eState = TruckBodyPartState::Damage;
    RaceEndRecord::Record(*g_pGwRaceManager, 0, 3, *m_pTruck);
    EXPECT_EQ(Unlocked(), std::set<int>{8});
}

// Online the win streak grows with each win and a second place ends it; the fifth win in a row unlocks it.
TEST_F(RaceEndRecordTest, OnlineWinsInARowAreCountedAndASecondPlaceEndsTheStreak)
{
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_NETWORK;
    PlayerProgress& oProgress = g_pGwGameEngine->m_aPlayerProgress[0];
    oProgress = PlayerProgress();
    for (int i = 0; i < 4; ++i)
    {
        RaceEndRecord::Record(*g_pGwRaceManager, 0, 0, *m_pTruck);
    }
    EXPECT_EQ(oProgress.m_iCounter4, 4);
    EXPECT_EQ(oProgress.m_aUnlocked[49], 0);
    RaceEndRecord::Record(*g_pGwRaceManager, 0, 1, *m_pTruck);
    EXPECT_EQ(oProgress.m_iCounter4, 0);
    for (int i = 0; i < 5; ++i)
    {
        RaceEndRecord::Record(*g_pGwRaceManager, 0, 0, *m_pTruck);
    }
    EXPECT_EQ(oProgress.m_aUnlocked[49], 1);
    EXPECT_EQ(oProgress.m_iCounter3, 10) << "player 0's online races";
    EXPECT_EQ(oProgress.m_aUnlocked[46], 1);
    EXPECT_EQ(oProgress.m_aUnlocked[47], 1);
    EXPECT_EQ(oProgress.m_aUnlocked[48], 0);
}

// A championship time attack places the player's best lap among the race's reference times, first without a
// lap time; a destroyed truck is last whatever its lap, as the results table lists it.
TEST_F(RaceEndRecordTest, AChampionshipTimeAttackPlacesTheBestLapAmongTheReferenceTimes)
{
    ASSERT_NE(g_pGwChampionshipManager, nullptr);
    g_pGwChampionshipManager->m_iCurrentChampionship = 1;
    ChampionshipData* pChampionship = g_pGwChampionshipManager->GetCurrentChampionship();
    ASSERT_NE(pChampionship, nullptr);
    pChampionship->m_iCurrentRace = 0;
    ChampionshipRaceData* pRace = pChampionship->GetCurrentRace();
    ASSERT_NE(pRace, nullptr);
    for (int i = 1; i < ChampionshipRaceData::s_iEntries; ++i)
    {
        pRace->m_aReferenceTimes[static_cast<std::size_t>(i)].m_iBestLap = 70000 - 1000 * i; // 61 s to 69 s
    }
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_CHAMPIONSHIP;
    g_pGwRaceManager->m_iRaceMode = 2;
    RcVehicleRaceStats oRacer(*m_pActor, GameServices::CreationDesc{});
    oRacer.m_pVehicle = m_pTruck;
    oRacer.m_iRank = 4;
    const struct
    {
        int iBestLap;
        float fMotorLife;
        int iPlace;
    } aCases[] = {{60000, 1.0f, 0},
                  {61000, 1.0f, 0},
                  {61500, 1.0f, 1},
                  {69500, 1.0f, 9},
                  {RcVehicleRaceStats::s_iNoBestLap, 1.0f, 0},
                  {60000, -1.0f, 9}};
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iBestLap);
        oRacer.m_iBestLap = oCase.iBestLap;
        m_pTruck->m_fMotorLife = oCase.fMotorLife;
        EXPECT_EQ(RaceEndRecord::GetPlace(*g_pGwRaceManager, oRacer), oCase.iPlace);
    }
}
