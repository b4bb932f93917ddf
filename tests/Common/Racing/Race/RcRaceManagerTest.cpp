/*
 * Tests the race session at two depths: first alone or with a race built by hand, then through a
 * fixture that puts four vehicles on the race track. The session publishes itself in
 * g_pRcRaceManager, takes the race found in g_pRcRace when a level is loaded, and drops it when
 * the level unloads. OnLevelReady then goes through the vehicle list to give out controls and
 * set-ups before it prepares the race, so the list has to be filled before that call.
 */
#include "Common/Racing/Race/RcRaceManager.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/RaceTrack.h"
#include "tests/Support/Racing/SessionDouble.h"
#include "tests/Support/Racing/TestRaceSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

TEST(RcRaceManagerTest, TheSessionIsReachableWhileItLives)
{
    {
        // The inner scope ends the session's life before the last check, which shows that
        // destroying it clears the global pointer.
        TestRaceSession oSession;
        EXPECT_EQ(g_pRcRaceManager, &oSession);
        EXPECT_EQ(oSession.m_uLocalPlayerCount, 1u);
        EXPECT_EQ(oSession.GetSkidMarkTexture(), "Data:/Textures/FX/SkidMark.CTX");
    }
    EXPECT_EQ(g_pRcRaceManager, nullptr);
}

TEST(RcRaceManagerTest, ALevelFillsEveryRacerSlotAndBindsTheRaceThatRegisteredItself)
{
    Game::GameContext& oContext = QelGameContext::GetInstance();
    TestRaceSession oSession;
    EXPECT_EQ(oSession.OnBeginLevelLoad(&oContext), 0);
    EXPECT_EQ(oSession.m_uRacerCount, 16u);
    // No race exists yet. Loading still succeeds and leaves the current race null, so a level
    // without a race is not an error.
    EXPECT_EQ(oSession.OnLevelLoaded(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), nullptr);

    GameServices::Actor oActor("Race", 1, nullptr);
    auto pRace = std::make_unique<RcRace>(oActor, GameServices::CreationDesc{});
    EXPECT_EQ(g_pRcRace, pRace.get());
    // The same call again, now that the RcRace constructor has set g_pRcRace: this time there is a
    // race to bind.
    EXPECT_EQ(oSession.OnLevelLoaded(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), pRace.get());
    // A null entry is enough here, since the unload only has to empty the list.
    oSession.m_lRaceVehicles.push_back(nullptr);
    EXPECT_EQ(oSession.OnBeginLevelUnload(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), nullptr);
    EXPECT_TRUE(oSession.m_lRaceVehicles.empty());
    // The race goes only after the unload made the session forget it, so the session never holds a
    // dangling pointer. Its destructor clears g_pRcRace.
    pRace.reset();
    EXPECT_EQ(g_pRcRace, nullptr);
}

TEST(RcRaceManagerTest, TheEditorsLoneRaceHasOneRacerAndOneLocalPlayer)
{
    TestRaceSession oSession;
    // Starts from 2 so that the 1 expected below must come from SetupEditorRace and not from the
    // default.
    oSession.m_uLocalPlayerCount = 2;
    EXPECT_EQ(oSession.SetupEditorRace(), 0);
    EXPECT_EQ(oSession.GetRacerCount(), 1u);
    EXPECT_EQ(oSession.m_uLocalPlayerCount, 1u);
}

TEST(RcRaceManagerTest, ItCountsDownOnlyWhileItsRaceDoes)
{
    TestRaceSession oManager;
    EXPECT_FALSE(oManager.IsCountingDown()) << "no race";
    EXPECT_TRUE(oManager.m_lRaceVehicles.empty());
    GameServices::Actor oActor("Race", 1, nullptr);
    RcRace oRace(oActor, GameServices::CreationDesc());
    oManager.SetCurrentRace(&oRace);
    for (RaceState eState : {E_RACE_STATE_NONE, E_RACE_STATE_INTRO, E_RACE_STATE_COUNTDOWN,
                             E_RACE_STATE_RACING, E_RACE_STATE_RACE_OVER, E_RACE_STATE_RESULTS})
    {
        oRace.SetState(eState);
        EXPECT_EQ(oManager.IsCountingDown(), eState == E_RACE_STATE_COUNTDOWN) << eState;
    }
}

} // namespace

namespace
{

// The session over the race track: four vehicles in its list, all driven by the computer to begin with.
class RcRaceManagerLevelTest : public RaceTrack
{
protected:
    void SetUp() override
    {
        RaceTrack::SetUp();
        for (int i = 0; i < 4; ++i)
        {
            // The vehicles stand in a row 20 apart, at x = 0, 20, 40 and 60. Each one's id equals
            // its index in the race list.
            RcVehicle* pVehicle =
                AddVehicle(("Truck" + std::to_string(i)).c_str(),
                           Math::Vector3(20.0f * static_cast<float>(i), 300.0f, TRACK_HEIGHT));
            pVehicle->m_iVehicleId = i;
            m_pRaceManager->m_lRaceVehicles.push_back(pVehicle);
            m_vVehicles.push_back(pVehicle);
        }
        ASSERT_EQ(m_pRaceManager->OnLevelLoaded(&QelGameContext::GetInstance()), 0);
        ASSERT_EQ(m_pRaceManager->GetCurrentRace(), m_pRace);
    }
    // Players registered with the engine on the way go again.
    void TearDown() override
    {
        for (RcVehicle* pVehicle : m_vVehicles)
        {
            // Runs before the base teardown, while the vehicles behind these pointers still exist.
            pVehicle->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
        }
        RaceTrack::TearDown();
    }
    // Gives the controls in list order as plain ints, so that a whole row can be compared with
    // HUMAN and AI in one check.
    std::vector<int> Controls() const
    {
        std::vector<int> vControls;
        for (const RcVehicle* pVehicle : m_vVehicles)
        {
            vControls.push_back(static_cast<int>(pVehicle->GetControl()));
        }
        return vControls;
    }

    std::vector<RcVehicle*> m_vVehicles;
};

constexpr int HUMAN = VehicleControl::E_CONTROL_HUMAN;
constexpr int AI = VehicleControl::E_CONTROL_AI;

} // namespace

// The level ready: the first local-player-count vehicles are the players', the rest the computer's (a
// network session gives the controls itself); every vehicle takes its set-up; the race is prepared.
TEST_F(RcRaceManagerLevelTest, TheReadyLevelGivesEachVehicleItsControlAndItsSetUpThenPreparesTheRace)
{
    // The last vehicle starts as a player's, which proves that the step also takes control away:
    // with two local players, indices 0 and 1 become HUMAN and 2 and 3 become AI.
    m_vVehicles[3]->SetControl(VehicleControl(HUMAN));
    m_pRaceManager->m_uLocalPlayerCount = 2;
    ASSERT_EQ(m_pRaceManager->OnLevelReady(&QelGameContext::GetInstance()), 0);
    EXPECT_EQ(Controls(), (std::vector<int>{HUMAN, HUMAN, AI, AI}));
    EXPECT_TRUE(m_vVehicles[3]->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]);
    EXPECT_FALSE(m_vVehicles[0]->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]);
    EXPECT_EQ(m_pRaceManager->m_iSetupsApplied, 4);
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_INTRO);
    EXPECT_EQ(m_pRace->GetRacerCount(), 4u);

    m_pRaceManager->m_iSetupsApplied = 0;
    // With one local player the offline rule would give HUMAN, AI, AI, AI. The row staying at two
    // HUMAN shows that the rule is skipped during a network session.
    m_pRaceManager->m_uLocalPlayerCount = 1;
    {
        // Lives only to the end of this block, so the failure case after it runs offline again.
        SessionEngine oEngine;
        ASSERT_EQ(m_pRaceManager->OnLevelReady(&QelGameContext::GetInstance()), 0);
        EXPECT_EQ(Controls(), (std::vector<int>{HUMAN, HUMAN, AI, AI})) << "the session's own";
        EXPECT_EQ(m_pRaceManager->m_iSetupsApplied, 4);
    }

    m_pRaceManager->m_iSetupsApplied = 0;
    m_pRaceManager->m_iSetupResult = CV_E_FAILED;
    // Preparing the race would put it back to INTRO, so a state of RACING afterwards proves that
    // the preparation was never reached.
    m_pRace->SetState(E_RACE_STATE_RACING);
    EXPECT_EQ(m_pRaceManager->OnLevelReady(&QelGameContext::GetInstance()), CV_E_FAILED);
    EXPECT_EQ(m_pRaceManager->m_iSetupsApplied, 1) << "the first failure ends the step";
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACING) << "and the race is not prepared";
}

// A restart in place: the race prepared again, its racers back at the start, nothing loaded.
TEST_F(RcRaceManagerLevelTest, ARestartPutsTheRaceBackToItsIntroWithoutALoad)
{
    ASSERT_EQ(m_pRaceManager->OnLevelReady(&QelGameContext::GetInstance()), 0);
    m_pRace->StartRacing();
    // Lets the race clock move off 0; otherwise the later check for 0 would pass even if the
    // restart did not reset it.
    RunFrames(30);
    RcVehicleRaceStats& oRacer = *m_vVehicles[0]->m_pRaceStats;
    ASSERT_EQ(m_pRace->GetState(), E_RACE_STATE_RACING);
    ASSERT_GT(m_pRace->GetRaceClock(), 0);
    EXPECT_EQ(m_pRaceManager->RestartRace(), 0);
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_INTRO);
    EXPECT_EQ(m_pRace->GetRaceClock(), 0);
    // A negative race time marks a racer not yet released, in line with the waiting flag checked
    // next.
    EXPECT_LT(oRacer.m_iRaceTime, 0);
    EXPECT_TRUE(m_vVehicles[0]->m_abStateFlags[E_VEHICLE_STATE_WAITING_START]);
    EXPECT_EQ(m_pRaceManager->m_lRaceVehicles.size(), 4u);

    m_pRaceManager->SetCurrentRace(nullptr);
    EXPECT_EQ(m_pRaceManager->RestartRace(), CV_E_FAILED)
        << "without a race, the engine's restart: none here";
}
