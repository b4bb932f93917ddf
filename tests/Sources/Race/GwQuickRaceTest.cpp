// The quick race as the game plays it on the sample sprint: chosen from the menu level through the race
// manager, its level reached through the next-level request, the player's Validate and throttle from the
// quick race's input script, the trucks driving on the physics world: the grid, the countdown's sounds, the
// player's finish at the end line with the others' results, the results recorded, the restart on the grid,
// and trucks that fall into the water put back on the road.

#include "Sources/Race/GwQuickRace.h"

#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr const char* s_szSprint = "DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM";
constexpr const char* s_szScript = "DATA:/INPUT/RACE.LUA";
constexpr int s_iValidateFrame = 31; // the script's 0.5 s: the frame after 30 frames have run
constexpr int s_iRespawnFrames = 90; // the 1.5 s of a truck's respawn sequence

class QuickRaceTest : public RaceLevelRun
{
protected:
    // The sprint's quick race chosen in the menu level as the options choose it, then its level loaded
    // through the next-level request as the frame loop loads it.
    GwRace& StartFromTheMenu()
    {
        EXPECT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(m_pEngine->GetMainLevel())), 0);
        EngineOptions::QuickRace oChoice;
        oChoice.m_sRace = "SPRINT_A";
        EXPECT_EQ(GwQuickRace::Start(*g_pGwRaceManager, *m_pEngine, oChoice), 0);
        EXPECT_TRUE(m_pEngine->HasNextLevel());
        EXPECT_EQ(m_pEngine->ApplyLevelChange(), 0);
        EXPECT_EQ(m_pEngine->GetCurrentLevelPath(), s_szSprint);
        EXPECT_NE(g_pGwRaceManager->GetCurrentGwRace(), nullptr);
        TakeRacers();
        return *g_pGwRaceManager->GetCurrentGwRace();
    }
    // Every racer on its grid place, the last of the race manager's list on the first place.
    void ExpectOnTheGridInReverseOrder(const GwRace& oRace) const
    {
        const int iCount = static_cast<int>(m_vRacers.size());
        for (int i = 0; i < iCount; ++i)
        {
            const RcVehicle& oVehicle = *m_vRacers[static_cast<std::size_t>(i)];
            const Vector3 vPlace = oRace.GetStartPosition(iCount - 1 - i)->GetOwner().GetWorldPos();
            EXPECT_EQ(oVehicle.m_iGridIndex, iCount - 1 - i) << i;
            // Placed on it, the truck has settled a little on its wheels since.
            const Vector3 vApart = oVehicle.GetOwner().GetWorldPos() - vPlace;
            EXPECT_LT(std::hypot(vApart.x, vApart.y), 0.5f) << i;
            EXPECT_LT(std::fabs(vApart.z), 1.0f) << i;
        }
    }
    // The frames, counted from the level's first, in which the race's bank sound played.
    std::vector<long long> m_vBeeps;
    std::vector<long long> m_vStarts;
    void RunAndListen(int iFrames)
    {
        const Audio::AudioDriver& oDriver = *Audio::AudioDriver::GetInstance();
        const auto* pBank =
            GameServices::ObjectFactory::GetActorByName("Race")->GetComponent<GameServices::BankSound>();
        ASSERT_NE(pBank, nullptr);
        const int iBeep = pBank->GetResource(0);
        const int iStart = pBank->GetResource(1);
        for (int i = 0; i < iFrames; ++i)
        {
            const std::size_t uBefore = oDriver.GetPositionalPlays().size();
            RunRaceFrame();
            for (std::size_t k = uBefore; k < oDriver.GetPositionalPlays().size(); ++k)
            {
                const int iEvent = oDriver.GetPositionalPlays()[k].m_iEvent;
                (iEvent == iBeep ? m_vBeeps : m_vStarts).push_back(m_iFrame);
                EXPECT_TRUE(iEvent == iBeep || iEvent == iStart) << iEvent;
            }
        }
    }
    // The truck's place on the road once it has respawned: on the road, upright, near vNear.
    void ExpectBackOnTheRoad(const RcVehicle& oVehicle, const Vector3& vNear, float fWithin) const
    {
        const Vector3 vPosition = oVehicle.GetOwner().GetWorldPos();
        float fGround = 0.0f;
        EXPECT_TRUE(IsRoad(SurfaceBelow(vPosition, &fGround))) << vPosition.x << " " << vPosition.y;
        EXPECT_NEAR(vPosition.z, fGround, 2.5f);
        const Vector3 vApart = vPosition - vNear;
        EXPECT_LT(std::hypot(vApart.x, vApart.y), fWithin) << vPosition.x << " " << vPosition.y;
    }
};

} // namespace

// The whole quick race: the choice in the menu, the intro ended by the script's Validate, the countdown's
// three beeps a second apart and the start signal, the player's finish at the end line with the others'
// results after it, the printed results, the results recorded with an autosave, and the restart on the grid.
TEST_F(QuickRaceTest, TheSprintIsRacedFromTheMenusChoiceToItsResultsAndRestartsOnTheGrid)
{
    GwRace& oRace = StartFromTheMenu();
    ASSERT_EQ(m_vRacers.size(), 4u) << "the player and three opponents";
    ASSERT_EQ(oRace.GetState(), E_RACE_STATE_INTRO);
    ExpectOnTheGridInReverseOrder(oRace);
    ASSERT_EQ(m_oScript.Load(Core::VirtualPath(s_szScript), s_fFrame), 0);

    RunAndListen(s_iValidateFrame - 1);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_INTRO) << "the intro waits for the player";
    EXPECT_TRUE(m_vBeeps.empty());
    RunAndListen(1);
    ASSERT_EQ(oRace.GetState(), E_RACE_STATE_COUNTDOWN) << "the script's Validate";
    RunAndListen(200);
    ASSERT_EQ(m_vBeeps.size(), 3u);
    EXPECT_EQ(m_vBeeps[0], s_iValidateFrame);
    EXPECT_NEAR(m_vBeeps[1], s_iValidateFrame + 60, 1);
    EXPECT_NEAR(m_vBeeps[2], s_iValidateFrame + 120, 1);
    ASSERT_EQ(m_vStarts.size(), 1u);
    EXPECT_NEAR(m_vStarts[0], s_iValidateFrame + 180, 1);
    ASSERT_EQ(oRace.GetState(), E_RACE_STATE_RACING);

    // The player holds the throttle down the straight; the race ends in the frame of the player's finish.
    RcVehicle& oPlayer = *m_vRacers[0];
    RcVehicleRaceStats& oStats = *oPlayer.m_pRaceStats;
    int iFrames = 0;
    while (!oStats.m_bFinished && iFrames++ < s_iFrameCap)
    {
        EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACING);
        RunRaceFrame();
    }
    ASSERT_TRUE(oStats.m_bFinished);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER) << "in the frame of the finish";
    const Vector3 vEndLine = GameServices::ObjectFactory::GetActorByName("EndLine")->GetWorldPos();
    const Vector3 vStartLine = GameServices::ObjectFactory::GetActorByName("StartLine")->GetWorldPos();
    const Vector3 vAlong = (vEndLine - vStartLine).GetNormalized();
    EXPECT_NEAR((oPlayer.GetOwner().GetWorldPos() - vEndLine).Dot(vAlong), 0.0f, 2.0f) << "at the end line";
    EXPECT_EQ(oStats.m_iLaps, 1);
    // The race clock is the frames raced since the start signal, to the millisecond.
    const long long iRacingFrames = m_iFrame - m_vStarts[0];
    EXPECT_GT(iRacingFrames, 600);
    EXPECT_EQ(oStats.m_iRaceTime,
              static_cast<int>(std::llround(static_cast<double>(iRacingFrames) * 1000.0 / 60.0)));

    // The others' results, real or estimated, follow in rank order, each later than the one before; those
    // ranked behind the player come after the player's time.
    ASSERT_EQ(oRace.GetRankedCount(), 4);
    int iPrevious = -1;
    for (int iRank = 0; iRank < 4; ++iRank)
    {
        const RcVehicleRaceStats& oRacer = *oRace.GetRanked(iRank);
        EXPECT_TRUE(oRacer.m_bFinished) << iRank;
        EXPECT_GT(oRacer.m_iRaceTime, iPrevious) << iRank;
        if (oRacer.m_iRank > oStats.m_iRank)
        {
            EXPECT_GT(oRacer.m_iRaceTime, oStats.m_iRaceTime) << iRank;
        }
        iPrevious = oRacer.m_iRaceTime;
    }

    // One line a racer, by the names the race gave them.
    testing::internal::CaptureStdout();
    GwQuickRace::PrintResults(oRace, stdout);
    const std::string sResults = testing::internal::GetCapturedStdout();
    for (int iRank = 0; iRank < 4; ++iRank)
    {
        const RcVehicle& oVehicle = *oRace.GetRanked(iRank)->GetVehicle();
        ASSERT_FALSE(oVehicle.m_sRacerName.empty()) << iRank;
        EXPECT_NE(sResults.find(std::to_string(iRank + 1) + " " + GwQuickRace::GetRacerName(&oVehicle) + " "),
                  std::string::npos)
            << sResults;
    }
    EXPECT_EQ(GwQuickRace::GetRacerName(&oPlayer),
              Core::Utf16ToUtf8(m_pEngine->GetProfile()->GetPlayerName(0)));
    EXPECT_EQ(sResults.find(oPlayer.GetOwner().GetName().GetString()), std::string::npos)
        << "no actor names: " << sResults;

    // The same race again, in place: the same trucks back on the grid, nothing finished.
    RecordThenRestart(oRace);
    EXPECT_EQ(g_pGwRaceManager->GetCurrentGwRace(), &oRace);
    EXPECT_EQ(std::vector<RcVehicle*>(g_pRcRaceManager->m_lRaceVehicles.begin(),
                                      g_pRcRaceManager->m_lRaceVehicles.end()),
              m_vRacers);
    EXPECT_EQ(oRace.GetRaceClock(), 0);
    for (const RcVehicle* pVehicle : m_vRacers)
    {
        EXPECT_FALSE(pVehicle->m_pRaceStats->m_bFinished);
        EXPECT_LT(pVehicle->m_pRaceStats->m_iRaceTime, 0) << "not started";
    }
    RunRaceFrames(1);
    ExpectOnTheGridInReverseOrder(oRace);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_INTRO);
}

// A truck that falls into the water beside the strip while racing sinks below the sea level, is set
// Respawning, and 1.5 s later stands on its wheels on the road beside the place it left it.
TEST_F(QuickRaceTest, ATruckDrivenIntoTheWaterIsPutBackOnTheRoad)
{
    GwRace& oRace = StartFromTheMenu();
    oRace.StartRacing();
    RcVehicle& oTruck = *m_vRacers[0];
    RunRaceFrames(60);
    const Vector3 vLeft = oTruck.GetOwner().GetWorldPos();
    // Off the side of the deck at 15 m/s.
    const Vector3 vSideways = oTruck.GetOwner().GetWorldQuaternion().Rotate(Vector3(15.0f, 0.0f, 0.0f));
    Push(oTruck, vSideways, 60);
    RunUntilRespawning(oTruck);
    ASSERT_TRUE(oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
    EXPECT_LT(oTruck.GetOwner().GetWorldPos().z, 5.0f) << "below the sea level";
    EXPECT_EQ(SurfaceBelow(oTruck.GetOwner().GetWorldPos() + Vector3(0.0f, 0.0f, 10.0f)), "$WATER");
    RunRaceFrames(s_iRespawnFrames + 1);
    EXPECT_FALSE(oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
    ExpectBackOnTheRoad(oTruck, vLeft, 20.0f);
    RunRaceFrames(60);
    EXPECT_TRUE(StandsOnItsWheels(oTruck));
    ExpectBackOnTheRoad(oTruck, vLeft, 20.0f);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACING);
}

// A truck that falls before its race has told it where it is (in the intro, before the first gate) goes
// back to its grid place, not to the origin under the road; so does one after a restart.
TEST_F(QuickRaceTest, ATruckThatFallsBeforeItsFirstProgressRespawnsAtItsGridPlace)
{
    GwRace& oRace = StartFromTheMenu();
    for (const bool bRestarted : {false, true})
    {
        if (bRestarted)
        {
            oRace.StartRacing();
            RunRaceFrames(30);
            ASSERT_EQ(g_pGwRaceManager->RestartRace(), 0);
        }
        ASSERT_EQ(oRace.GetState(), E_RACE_STATE_INTRO);
        RcVehicle& oTruck = *m_vRacers[1];
        const Vector3 vPlace = oRace.GetStartPosition(oTruck.m_iGridIndex)->GetOwner().GetWorldPos();
        Physics::Actor* pBody = oTruck.m_pRigidBody->GetPhysicActor(0);
        pBody->SetGlobalPose(
            Math::Matrix34(pBody->GetGlobalOrientation(), vPlace + Vector3(30.0f, 0.0f, -8.0f)));
        RunRaceFrames(2);
        ASSERT_TRUE(oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]) << bRestarted;
        RunRaceFrames(s_iRespawnFrames + 1);
        EXPECT_FALSE(oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]) << bRestarted;
        ExpectBackOnTheRoad(oTruck, vPlace, 5.0f);
    }
}

// Nine computer opponents on the sample sprint: each drives the truck, in the paint, with the bodywork and
// the characteristics of the driver the quick race's difficulty gives its slot, slowed by that driver's
// handicap; nine drivers, no shared record.
TEST_F(QuickRaceTest, TheOpponentsTakeTheirDriversTrucksPaintsAndCharacteristics)
{
    ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(m_pEngine->GetMainLevel())), 0);
    EngineOptions::QuickRace oChoice;
    oChoice.m_sRace = "SPRINT_A";
    oChoice.m_oOpponents = 9;
    ASSERT_EQ(GwQuickRace::Start(*g_pGwRaceManager, *m_pEngine, oChoice), 0);
    ASSERT_EQ(m_pEngine->ApplyLevelChange(), 0);
    TakeRacers();
    ASSERT_EQ(m_vRacers.size(), 10u);
    const GwRaceManager& oRaces = *g_pGwRaceManager;
    const GwChampionshipManager& oChampionships = *g_pGwChampionshipManager;
    std::set<int> oDrivers;
    std::set<int> oModels;
    for (std::size_t i = 1; i < m_vRacers.size(); ++i)
    {
        const RcVehicle& oVehicle = *m_vRacers[i];
        const std::uint32_t uSlot = static_cast<std::uint32_t>(oVehicle.m_iVehicleId);
        const int iDriver = oChampionships.GetDriverId(oRaces.GetAiDifficulty(), uSlot);
        SCOPED_TRACE(iDriver);
        const ChampionshipContender* pDriver = oChampionships.GetContender(iDriver);
        ASSERT_NE(pDriver, nullptr);
        ASSERT_NE(iDriver, 0);
        oDrivers.insert(iDriver);
        oModels.insert(pDriver->m_iTruck);
        EXPECT_EQ(oRaces.GetRacerTruckModel(uSlot), static_cast<std::uint32_t>(pDriver->m_iTruck));
        EXPECT_EQ(static_cast<int>(static_cast<const GwVehicle&>(oVehicle).m_eTruckType), pDriver->m_iTruck);
        EXPECT_EQ(oRaces.GetRacerColorPreset(uSlot), pDriver->m_iColor);
        for (int k = 0; k < ChampionshipContender::s_iBodywork; ++k)
        {
            EXPECT_EQ(oRaces.GetRacerTruckValue(uSlot, 1 + k), pDriver->m_aiBodywork[k])
                << "element " << k + 1;
        }
        for (int k = 0; k < ChampionshipContender::s_iCharacteristics; ++k)
        {
            EXPECT_EQ(oRaces.GetRacerTruckValue(uSlot, 28 + k), pDriver->m_aiCharacteristics[k]) << k;
        }
        EXPECT_FLOAT_EQ(oVehicle.GetUsualHandicap(), pDriver->m_iHandicap / 100.0f);
    }
    EXPECT_EQ(oDrivers.size(), 9u);
    EXPECT_GT(oModels.size(), 1u);
}
