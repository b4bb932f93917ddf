// The game's race on the sample sprint, chosen through the race manager and loaded as the front end would
// load it: the race spawns its racers' trucks from the sprint's truck templates as the level starts, and the
// level makes them ready.

#include "Sources/Race/GwRace.h"

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Race/PortalType.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/GwDebugMenu.h"
#include "Sources/Race/GwQuickRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// The sprint's race with its trucks on the physics world; the tests below hand it passages and states.
class SampleSprintTest : public RaceLevelRun
{
protected:
    // The sprint chosen for one player and three opponents, in its intro, its four trucks taken.
    GwRace& LoadSprint()
    {
        GwRace& oRace = LoadRace("SPRINT_A", 1, 3);
        EXPECT_EQ(m_vRacers.size(), 4u);
        return oRace;
    }
};

} // namespace

// The race of the sprint: its grid, laps and in-race screens, all built and hidden.
TEST_F(SampleSprintTest, TheSprintsRaceStartsWithItsGridAndScreens)
{
    GwRace& oRace = LoadSprint();
    EXPECT_EQ(g_pRcRace, &oRace);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_INTRO);
    EXPECT_EQ(oRace.GetStartPositionCount(), 10);
    EXPECT_EQ(oRace.GetLapCount(), 1);
    ASSERT_NE(oRace.GetBackground(), nullptr);
    ASSERT_NE(oRace.GetValidatePrompt(), nullptr);
    ASSERT_NE(oRace.GetCancelPrompt(), nullptr);
    EXPECT_FALSE(oRace.GetValidatePrompt()->IsVisible());
    EXPECT_FALSE(oRace.GetCancelPrompt()->IsVisible());
    EXPECT_NE(oRace.GetHowToPlayPopup(), nullptr);
}

// From the grid to the results: the player's Validate, the countdown, the player's finish at the end line
// with estimates for the opponents still on their way, the results recorded, and a restart back to the grid.
TEST_F(SampleSprintTest, AQuickRaceRunsFromTheGridToItsResultsAndRestartsInPlace)
{
    GwRace& oRace = LoadSprint();
    ASSERT_EQ(oRace.GetRacerCount(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_vRacers[static_cast<std::size_t>(i)]->m_iGridIndex, 3 - i) << "reverse list order";
    }
    EXPECT_EQ(static_cast<int>(m_vRacers[0]->GetControl()), VehicleControl::E_CONTROL_HUMAN);
    EXPECT_EQ(static_cast<int>(m_vRacers[1]->GetControl()), VehicleControl::E_CONTROL_AI);

    RunRaceFrames(30);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_INTRO);
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    oInput.PressEvent(RcHumanController::s_iValidateEvent, m_vRacers[0]->m_uPlayerIndex);
    RunRaceFrames(1);
    oInput.ReleaseEvent(RcHumanController::s_iValidateEvent, m_vRacers[0]->m_uPlayerIndex);
    ASSERT_EQ(oRace.GetState(), E_RACE_STATE_COUNTDOWN);
    EXPECT_NEAR(RunWhile(E_RACE_STATE_COUNTDOWN), 180, 1);
    ASSERT_EQ(oRace.GetState(), E_RACE_STATE_RACING);
    RunRaceFrames(600);

    // The player crosses the end line.
    RcVehicleRaceStats& oPlayer = *m_vRacers[0]->m_pRaceStats;
    oRace.OnGateCrossed(&oPlayer, PortalType::END_LINE, RcPortalTrigger::s_iCrossingNormal, -1,
                        oRace.GetRaceClock());
    ASSERT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER) << "in the frame of the finish";
    EXPECT_TRUE(oPlayer.m_bFinished);
    EXPECT_EQ(oPlayer.m_iRank, 0);
    int iPrevious = oPlayer.m_iRaceTime;
    for (int iRank = 1; iRank < 4; ++iRank)
    {
        const RcVehicleRaceStats& oRacer = *oRace.GetRanked(iRank);
        EXPECT_TRUE(oRacer.m_bFinished) << iRank;
        EXPECT_GT(oRacer.m_iRaceTime, iPrevious) << iRank;
        iPrevious = oRacer.m_iRaceTime;
    }
    testing::internal::CaptureStdout();
    GwQuickRace::PrintResults(oRace, stdout);
    const std::string sResults = testing::internal::GetCapturedStdout();
    // A sprint's run from the start signal to the end line is its only lap, and so its best lap.
    const std::string sFirstTwo = std::string(GwQuickRace::s_szResultsHeader) + "\n1 " +
                                  GwQuickRace::GetRacerName(m_vRacers[0]) + " 0:10.000 0:10.000\n2 " +
                                  GwQuickRace::GetRacerName(oRace.GetRanked(1)->GetVehicle()) + " ";
    EXPECT_EQ(sResults.rfind(sFirstTwo, 0), 0u) << sResults; // 600 frames of a 60th of a second
    EXPECT_EQ(std::count(sResults.begin(), sResults.end(), '\n'), 5) << sResults; // the header, four racers

    RecordThenRestart(oRace);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_vRacers[static_cast<std::size_t>(i)]->m_iGridIndex, 3 - i);
        EXPECT_FALSE(m_vRacers[static_cast<std::size_t>(i)]->m_pRaceStats->m_bFinished);
    }
}

// The results list only the times the racers made: the race ended by "End Race" in its first racing frame
// gives nobody a result; a field wrecked by "Kill AI" has none behind the player's finish; the race ended
// ten seconds in estimates everybody's, marked so.
TEST_F(SampleSprintTest, TheResultsListOnlyTheTimesTheRacersMade)
{
    using Result = RcVehicleRaceStats::Result;
    constexpr Result NONE = RcVehicleRaceStats::E_RESULT_NONE;
    constexpr Result FINISHED = RcVehicleRaceStats::E_RESULT_FINISHED;
    constexpr Result ESTIMATED = RcVehicleRaceStats::E_RESULT_ESTIMATED;
    struct Case
    {
        const char* szName;
        int iRacingFrames;
        bool bKillAI;
        bool bPlayerFinishes;
        std::vector<Result> vResults; // the player's, then the computer drivers'
    };
    const Case aCases[] = {
        {"End Race in the first racing frame", 0, false, false, {NONE, NONE, NONE, NONE}},
        {"the field wrecked, the player's finish", 300, true, true, {FINISHED, NONE, NONE, NONE}},
        {"End Race ten seconds in", 600, false, false, {ESTIMATED, ESTIMATED, ESTIMATED, ESTIMATED}},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        GwRace& oRace = LoadSprint();
        oRace.StartRacing();
        RunRaceFrames(oCase.iRacingFrames);
        if (oCase.bKillAI)
        {
            m_pEngine->m_oDebug.m_bKillAI = true;
            m_pEngine->OnManage(&QelGameContext::GetInstance());
            RunRaceFrames(2);
        }
        if (oCase.bPlayerFinishes)
        {
            oRace.OnGateCrossed(m_vRacers[0]->m_pRaceStats, PortalType::END_LINE,
                                RcPortalTrigger::s_iCrossingNormal, -1, oRace.GetRaceClock());
        }
        else
        {
            GwDebugMenu::EndRace();
        }
        ASSERT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER);
        ASSERT_EQ(oRace.GetRankedCount(), 4) << "a line for every racer";
        for (std::size_t i = 0; i < m_vRacers.size(); ++i)
        {
            const RcVehicleRaceStats& oRacer = *m_vRacers[i]->m_pRaceStats;
            const std::string sLine = GwQuickRace::FormatResult(oRacer.m_iRank + 1, oRacer);
            EXPECT_EQ(oRacer.GetResult(), oCase.vResults[i]) << sLine;
            const std::string sEnd = oCase.vResults[i] == NONE        ? " -"
                                     : oCase.vResults[i] == ESTIMATED ? " (estimated)"
                                                                      : " 0:05.033";
            EXPECT_EQ(sLine.substr(sLine.size() - std::min(sLine.size(), sEnd.size())), sEnd) << sLine;
        }
        RemakeWorld();
    }
}

// The options' quick race, from the menu level: the choice the front end would make, then the race's level.
TEST_F(SampleSprintTest, TheOptionsQuickRaceIsChosenThroughTheRaceManager)
{
    m_pEngine->LoadLevel(Core::VirtualPath(m_pEngine->GetMainLevel()));
    GwRaceManager& oRaces = *g_pGwRaceManager;
    EngineOptions::QuickRace oRace;
    oRace.m_sRace = "NOPE";
    EXPECT_NE(GwQuickRace::Start(oRaces, *m_pEngine, oRace), 0);
    oRace.m_sRace = "SPRINT_A";
    oRace.m_oLaps = 0;
    EXPECT_NE(GwQuickRace::Start(oRaces, *m_pEngine, oRace), 0);
    EXPECT_FALSE(m_pEngine->HasNextLevel());

    oRace.m_oLaps.reset();
    ASSERT_EQ(GwQuickRace::Start(oRaces, *m_pEngine, oRace), 0);
    std::uint32_t aChoice[4] = {9, 9, 9, 9};
    ASSERT_TRUE(oRaces.GetSelectedRace(aChoice[0], aChoice[1], aChoice[2], aChoice[3]));
    EXPECT_EQ(std::vector<std::uint32_t>(aChoice, aChoice + 4), (std::vector<std::uint32_t>{1, 0, 1, 3}))
        << "the layout's laps and three opponents";
    EXPECT_EQ(oRaces.m_eSessionType, E_SESSION_TYPE_QUICK_RACE);
    EXPECT_TRUE(m_pEngine->HasNextLevel());
}

namespace
{

// The sprint in a race mode of the game, its four stand-in racers released.
class RaceModeTest : public SampleSprintTest
{
protected:
    GwRace& StartMode(int iMode)
    {
        // The mode is chosen before the level loads: the spawning and the race's rules go by it.
        g_pGwRaceManager->m_iRaceMode = iMode;
        GwRace& oRace = LoadSprint();
        oRace.StartRacing();
        return oRace;
    }
    void TearDown() override
    {
        g_pGwRaceManager->m_iRaceMode = 0;
        SampleSprintTest::TearDown();
    }
    RcVehicleRaceStats& Racer(int i) const { return *m_vRacers[static_cast<std::size_t>(i)]->m_pRaceStats; }
};

} // namespace

// Teams of two by list order; the smaller sum of ranks first, on equal sums the team with the leader.
TEST_F(RaceModeTest, TeamsRankByTheSumOfTheirRacersRanks)
{
    GwRace& oRace = StartMode(GwRace::s_iRaceModeTeams);
    ASSERT_EQ(oRace.GetTeamCount(), 2);
    EXPECT_EQ(oRace.GetTeam(0).m_pVehicle0, m_vRacers[0]);
    EXPECT_EQ(oRace.GetTeam(1).m_pVehicle1, m_vRacers[3]);
    const struct
    {
        int aiLaps[4]; // more laps, a better rank
        int aiTeamRanks[2];
    } aCases[] = {
        {{4, 1, 3, 2}, {0, 1}}, // ranks (0, 3) against (1, 2): equal sums, the leader's team first
        {{2, 1, 4, 3}, {1, 0}}, // ranks (2, 3) against (0, 1)
        {{3, 4, 1, 2}, {0, 1}}, // ranks (1, 0) against (3, 2)
    };
    for (const auto& oCase : aCases)
    {
        for (int i = 0; i < 4; ++i)
        {
            Racer(i).m_iLaps = oCase.aiLaps[i];
        }
        RunRaceFrames(1);
        ASSERT_EQ(oRace.GetState(), E_RACE_STATE_RACING);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(oRace.GetTeamRank(m_vRacers[static_cast<std::size_t>(i)]), oCase.aiTeamRanks[i / 2])
                << oCase.aiLaps[0] << oCase.aiLaps[1] << oCase.aiLaps[2] << oCase.aiLaps[3] << " racer " << i;
        }
    }
    EXPECT_EQ(oRace.GetTeamRank(nullptr), 1) << "no team: the team count - 1";
}

// The last racer still running a lap the others have completed is out: held, a ghost and finished.
TEST_F(RaceModeTest, EliminationTakesOutTheRacerBehindOnceTheOthersHavePassed)
{
    GwRace& oRace = StartMode(GwRace::s_iRaceModeElimination);
    const struct
    {
        int aiPasses[4];
        bool abOut[4];
    } aCases[] = {
        {{1, 1, 1, 1}, {false, false, false, false}},
        {{2, 2, 1, 1}, {false, false, false, false}},
        {{2, 2, 1, 2}, {false, false, true, false}},
    };
    for (const auto& oCase : aCases)
    {
        for (int i = 0; i < 4; ++i)
        {
            Racer(i).m_iPathPasses = oCase.aiPasses[i];
        }
        RunRaceFrames(1);
        for (int i = 0; i < 4; ++i)
        {
            const RcVehicle& oVehicle = *m_vRacers[static_cast<std::size_t>(i)];
            EXPECT_EQ(oVehicle.m_bGhost, oCase.abOut[i]) << i;
            EXPECT_EQ(oVehicle.m_bFinished, oCase.abOut[i]) << i;
            EXPECT_EQ(Racer(i).IsDone(), oCase.abOut[i]) << i;
            EXPECT_EQ(oVehicle.m_abStateFlags[E_VEHICLE_STATE_WAITING_START], oCase.abOut[i]) << i;
        }
    }
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACING) << "the player still races";
}

// Wrecked trucks leave the race in the order they lasted; the race ends with one truck left, or with no
// local player left.
TEST_F(RaceModeTest, LastTruckRunningEndsWithOneTruckLeftOrNoPlayer)
{
    for (const bool bPlayerLast : {false, true})
    {
        GwRace& oRace = StartMode(GwRace::s_iRaceModeLastTruck);
        EXPECT_EQ(oRace.GetLocalPlayersInRace(), 1);
        const int aiWrecks[] = {1, 2, bPlayerLast ? 3 : 0}; // in this order, a second apart
        for (std::size_t k = 0; k < std::size(aiWrecks); ++k)
        {
            RunRaceFrames(60);
            ASSERT_EQ(oRace.GetState(), E_RACE_STATE_RACING) << k;
            m_vRacers[static_cast<std::size_t>(aiWrecks[k])]->m_fMotorLife = -1.0f;
            RunRaceFrames(1);
            EXPECT_FALSE(oRace.GetSurvivor(aiWrecks[k]).m_bInRace) << k;
        }
        EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER) << bPlayerLast;
        EXPECT_LT(oRace.GetSurvivor(1).m_iSurvivalTime, oRace.GetSurvivor(2).m_iSurvivalTime);
        EXPECT_EQ(oRace.GetSurvivor(1).m_iPosition, 3) << "the first wreck last";
        EXPECT_EQ(oRace.GetSurvivor(2).m_iPosition, 2);
        for (RcVehicle* pVehicle : m_vRacers)
        {
            pVehicle->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
        }
        m_vRacers.clear();
        m_pEngine->UnloadLevel();
    }
}

// The developer overlay's race steps on the race vehicles: each one's rank over it, the local player's
// truck respawned (the computer's left alone), and the control-type labels of the race.
TEST_F(SampleSprintTest, TheOverlaysRaceStepsActOnTheRaceVehicles)
{
    GwRace& oRace = LoadSprint();
    oRace.StartRacing();
    for (int i = 0; i < 4; ++i)
    {
        m_vRacers[static_cast<std::size_t>(i)]->m_pRaceStats->m_iLaps = 4 - i;
    }
    RunRaceFrames(1);
    DebugToggles& oDebug = m_pEngine->m_oDebug;
    oDebug.m_bShowRanking = true;
    m_pEngine->OnManage(&QelGameContext::GetInstance());
    std::vector<std::string> vTexts;
    for (const auto& oText : Graphics::RenderUtils::GetTexts3D())
    {
        vTexts.push_back(oText.m_sText);
    }
    EXPECT_EQ(vTexts, (std::vector<std::string>{"1", "2", "3", "4"}));
    oDebug.m_bShowRanking = false;

    for (RcVehicle* pVehicle : m_vRacers)
    {
        pVehicle->m_abStateFlags[E_VEHICLE_STATE_TELEPORTED] = false;
    }
    oDebug.m_bRespawn = true;
    m_pEngine->OnManage(&QelGameContext::GetInstance());
    EXPECT_FALSE(oDebug.m_bRespawn);
    EXPECT_TRUE(m_vRacers[0]->m_abStateFlags[E_VEHICLE_STATE_TELEPORTED]) << "the player's truck";
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_FALSE(m_vRacers[static_cast<std::size_t>(i)]->m_abStateFlags[E_VEHICLE_STATE_TELEPORTED]) << i;
    }

    Graphics::RenderUtils::ClearFrame();
    g_bShowControlTypes = true;
    RunRaceFrames(1);
    g_bShowControlTypes = false;
    std::size_t uLabels = 0;
    for (const auto& oText : Graphics::RenderUtils::GetTexts3D())
    {
        uLabels +=
            oText.m_sText.rfind("Lap 4 Checkpoint", 0) == 0 || oText.m_sText == "0 Human 1 / 4" ? 1 : 0;
    }
    EXPECT_EQ(uLabels, 2u) << "the leader's two lines";
    EXPECT_EQ(Graphics::RenderUtils::GetTexts3D().size(), 8u);
}

// "Damage All" walks every part of every race truck one state further a press; a truck with nothing left to
// degrade loses its motor at the next press. "Kill AI" wrecks the computer's trucks only, "Repair All" mends
// them all.
TEST_F(SampleSprintTest, TheOverlaysDamageStepsWreckTheTrucksTheyName)
{
    GwRace& oRace = LoadSprint();
    RunRaceFrames(1);
    DebugToggles& oDebug = m_pEngine->m_oDebug;
    const auto Press = [&](bool& bToggle)
    {
        bToggle = true;
        m_pEngine->OnManage(&QelGameContext::GetInstance());
        EXPECT_FALSE(bToggle);
    };
    const auto CanDegrade = [](const GwVehicle& oTruck)
    {
        return std::any_of(oTruck.m_aBodyParts.begin(), oTruck.m_aBodyParts.begin() + oTruck.m_uBodyPartCount,
                           [](const TruckBodyPart& oPart) { return oPart.IsValid() && oPart.CanDegrade(); });
    };
    std::vector<GwVehicle*> vTrucks;
    for (RcVehicle* pVehicle : m_vRacers)
    {
        vTrucks.push_back(pVehicle->GetOwner().GetComponent<GwVehicle>());
        ASSERT_NE(vTrucks.back(), nullptr);
    }

    Press(oDebug.m_bKillAI);
    EXPECT_TRUE(vTrucks[0]->IsMotorAlive()) << "the player's truck";
    EXPECT_TRUE(CanDegrade(*vTrucks[0]));
    for (std::size_t i = 1; i < vTrucks.size(); ++i)
    {
        EXPECT_FALSE(vTrucks[i]->IsMotorAlive()) << i;
        EXPECT_FALSE(CanDegrade(*vTrucks[i])) << i;
    }

    const TruckBodyPart& oPart = vTrucks[0]->m_aBodyParts[0];
    ASSERT_TRUE(oPart.IsValid());
    ASSERT_EQ(oPart.m_eState, TruckBodyPartState::Clean);
    Press(oDebug.m_bDamageAll);
    EXPECT_NE(oPart.m_eState, TruckBodyPartState::Clean) << "one state further";
    int iPresses = 1;
    while (CanDegrade(*vTrucks[0]) && iPresses < 10)
    {
        EXPECT_TRUE(vTrucks[0]->IsMotorAlive()) << iPresses;
        Press(oDebug.m_bDamageAll);
        ++iPresses;
    }
    EXPECT_LE(iPresses, 4) << "no part has more than four states to go";
    EXPECT_TRUE(vTrucks[0]->IsMotorAlive());
    Press(oDebug.m_bDamageAll);
    EXPECT_FLOAT_EQ(vTrucks[0]->m_fMotorLife, -0.1f);

    // A wreck counts one death however many racing frames it stays; "Repair All" brings every truck back.
    const std::uint32_t uDeaths = m_pEngine->m_aPlayerStats[0].m_uDeaths;
    oRace.StartRacing();
    RunRaceFrames(3);
    EXPECT_EQ(m_pEngine->m_aPlayerStats[0].m_uDeaths, uDeaths + 1);
    Press(oDebug.m_bRepairAll);
    for (const GwVehicle* pTruck : vTrucks)
    {
        EXPECT_TRUE(pTruck->IsMotorAlive());
        EXPECT_EQ(pTruck->m_aBodyParts[0].m_eState, TruckBodyPartState::Clean);
    }
}
