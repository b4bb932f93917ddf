// Computer drivers racing the sample circuit on the physics world, as the game races them: the editor's
// test of one computer driver, a full field behind a parked player (its respawns, the same race twice),
// catch-up pulling a field behind a leading player and holding it back ahead of a last one. With GW_TRACE_DIR
// set, each run leaves a trace of where every truck went there (tools/draw_track draws it).

#include "Common/Racing/Ai/AiPathSet.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Game/RaceLevelRun.h"
#include "tests/Support/Game/RaceWatch.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr int s_iLaps = 3;
constexpr int s_iOpponents = 9;
constexpr int s_iFieldCap = 6 * 60 * 60; // frames: six simulated minutes
constexpr int s_iSoloCap = 4 * 60 * 60;  // frames: four simulated minutes
constexpr std::uint32_t s_uSeed = 20261219u;
constexpr const char* s_szCatchUp = "Race.CatchUp.CatchUpOn";

// A field behind the parked player: its laps and its computer drivers.
struct Field
{
    std::uint32_t uLaps;
    std::uint32_t uOpponents;
};
// The full field, and a small one over fewer laps.
constexpr Field s_aFields[] = {{s_iLaps, s_iOpponents}, {2, 5}};

bool IsComputer(const RcVehicle& oVehicle)
{
    return static_cast<int>(oVehicle.GetControl()) == VehicleControl::E_CONTROL_AI;
}

// What a race gave every racer: its race time and lap times, in race order.
struct RaceResult
{
    std::vector<int> vRaceTimes;
    std::vector<std::vector<int>> vLapTimes;
    bool operator==(const RaceResult&) const = default;
};

class SampleCircuitAiRaceTest : public RaceLevelRun
{
protected:
    void TearDown() override
    {
        WriteTrace();
        m_pWatch.reset();
        RaceLevelRun::TearDown();
    }

    // The circuit raced by the player, parked on the grid, and nine computer drivers (or as many as asked
    // for, over as many laps); the race counted down and released, with catch-up as asked.
    void StartField(bool bCatchUp, std::uint32_t uLaps = s_iLaps, std::uint32_t uOpponents = s_iOpponents)
    {
        Math::gen_seed32(s_uSeed);
        LoadRace("CIRCUIT_A", uLaps, uOpponents);
        ASSERT_EQ(m_vRacers.size(), static_cast<std::size_t>(uOpponents + 1));
        g_pRcSettingMgr->SetInt(s_szCatchUp, bCatchUp ? 1 : 0);
        Release();
    }
    void Release()
    {
        m_pWatch = std::make_unique<RaceWatch>(m_vRacers, std::getenv("GW_TRACE_DIR") ? 6 : 0);
        g_pRcRace->StartCountdown();
        while (g_pRcRace->GetState() == E_RACE_STATE_COUNTDOWN)
        {
            RunWatched(1);
        }
        ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);
    }
    void RunWatched(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            RunRaceFrame();
            m_pWatch->Frame();
        }
    }
    // Frames until every computer driver has finished, at most iCap: the frames run.
    int RaceComputers(int iCap)
    {
        int iFrames = 0;
        while (!AreComputersDone() && iFrames < iCap)
        {
            RunWatched(1);
            ++iFrames;
        }
        return iFrames;
    }
    bool AreComputersDone() const
    {
        return std::all_of(m_vRacers.begin(), m_vRacers.end(),
                           [](const RcVehicle* pVehicle)
                           { return !IsComputer(*pVehicle) || pVehicle->m_pRaceStats->m_bFinished; });
    }
    RaceResult GetResult() const
    {
        RaceResult oResult;
        for (const RcVehicle* pVehicle : m_vRacers)
        {
            const RcVehicleRaceStats& oStats = *pVehicle->m_pRaceStats;
            oResult.vRaceTimes.push_back(oStats.m_iRaceTime);
            oResult.vLapTimes.emplace_back(oStats.m_aiLapTimes.begin(),
                                           oStats.m_aiLapTimes.begin() + oStats.m_iLastLapIndex + 1);
        }
        return oResult;
    }
    void WriteTrace() const
    {
        const char* szFolder = std::getenv("GW_TRACE_DIR");
        if (szFolder && m_pWatch)
        {
            const auto* pTest = testing::UnitTest::GetInstance()->current_test_info();
            m_pWatch->WriteTrace(std::string(szFolder) + "/" + pTest->name() + ".csv");
        }
    }
    // The level unloaded and its physics world made anew, so that a race loaded next starts as the first.
    void UnloadRace()
    {
        WriteTrace();
        m_pWatch.reset();
        RemakeWorld();
    }

    // The player's truck carried along the first racing line at fSpeed (m/s) for the frames, fDistance
    // metres from the line's first point on, as a ghost that the computer drivers pass through.
    float CarryPlayer(float fDistance, float fSpeed, int iFrames)
    {
        RcVehicle& oPlayer = *m_vRacers[0];
        const FastValuePath& oLine = *g_pRcAiMgr->GetPathSet()->GetCentrePath(0);
        oPlayer.SetGhost(true);
        oPlayer.SetDisableGravity(true);
        Physics::Actor* pBody = oPlayer.m_pRigidBody->GetPhysicActor(0);
        for (int i = 0; i < iFrames; ++i)
        {
            Vector3 vHere;
            Vector3 vAhead;
            oLine.GetPointAtDistance(0, fDistance, vHere);
            oLine.GetPointAtDistance(0, fDistance + 1.0f, vAhead);
            const Vector3 vHeading = vAhead - vHere;
            const Math::Quaternion qYaw(Math::V_VECTOR3_Z, std::atan2(vHeading.x, -vHeading.y));
            pBody->SetGlobalPose(Math::Matrix34(qYaw, vHere + Vector3(0.0f, 0.0f, 1.0f)));
            pBody->SetLinearVelocity(vHeading.GetNormalized() * fSpeed);
            pBody->SetAngularVelocity(Vector3());
            RunWatched(1);
            fDistance += fSpeed * s_fFrame;
        }
        return fDistance;
    }
    // The computer drivers that have counted a lap, from the nearest to the end of the race to the
    // furthest, with their catch-up factors.
    std::vector<std::pair<float, float>> GetFactorsByDistanceLeft() const
    {
        std::vector<std::pair<float, float>> vFactors;
        for (const RcVehicle* pVehicle : m_vRacers)
        {
            if (IsComputer(*pVehicle) && pVehicle->m_pRaceStats->m_iLaps >= 1)
            {
                vFactors.emplace_back(pVehicle->m_pRaceStats->m_fRemainingDistance,
                                      pVehicle->m_fCatchUpFactor);
            }
        }
        std::sort(vFactors.begin(), vFactors.end());
        return vFactors;
    }

    // Each pair of neighbours in the last ranking that both still race: the one ranked ahead has no more of
    // the race left than the other, within a metre. The first inversion found is described in sWhy.
    bool IsRankedByDistanceLeft(std::string& sWhy) const
    {
        for (int i = 0; i + 1 < g_pRcRace->GetRankedCount(); ++i)
        {
            const RcVehicleRaceStats& oAhead = *g_pRcRace->GetRanked(i);
            const RcVehicleRaceStats& oBehind = *g_pRcRace->GetRanked(i + 1);
            if (!IsRunning(oAhead) || !IsRunning(oBehind))
            {
                continue;
            }
            if (oAhead.m_fRemainingDistance > oBehind.m_fRemainingDistance + 1.0f)
            {
                sWhy = "position " + std::to_string(i) + " has " +
                       std::to_string(oAhead.m_fRemainingDistance) + " m left (lap " +
                       std::to_string(oAhead.m_iLaps) + ", segment " +
                       std::to_string(oAhead.m_oCursor.m_iIndex) + "), the next " +
                       std::to_string(oBehind.m_fRemainingDistance) + " m (lap " +
                       std::to_string(oBehind.m_iLaps) + ", segment " +
                       std::to_string(oBehind.m_oCursor.m_iIndex) + ")";
                return false;
            }
        }
        return true;
    }
    static bool IsRunning(const RcVehicleRaceStats& oRacer)
    {
        return !oRacer.m_bFinished && oRacer.GetVehicle()->IsMotorAlive();
    }

    std::unique_ptr<RaceWatch> m_pWatch;
};

// The editor's test run of the computer driver: the level's race with "(Editor) Config IA", played from
// the editor, spawns one truck and hands it to the computer.
class SampleCircuitSoloTest : public SampleCircuitAiRaceTest
{
protected:
    std::filesystem::path GetDataFolder() const override { return CopyCircuitForTestRun(m_oData); }
    void SetUp() override
    {
        SampleCircuitAiRaceTest::SetUp();
        QelGameContext::GetInstance().SetPlayFromEditor(true);
    }

    mutable Core::Testing::TempFolder m_oData;
};

// The circuit on a copy of the sample data, whose level can lose its forest.
class SampleCircuitForestRaceTest : public SampleCircuitAiRaceTest
{
protected:
    std::filesystem::path GetDataFolder() const override
    {
        m_oData.CopyFolder(GetSampleData(), ".");
        return m_oData.GetPath();
    }
    void RemoveForest() const
    {
        const std::filesystem::path oLevel = "LEVELS/CIRCUIT_A/CIRCUIT_A.CLM";
        const std::string sText = Core::Testing::TempFolder::ReadFile(m_oData.GetPath() / oLevel);
        const std::size_t uForest = sText.find("\nForest = {");
        ASSERT_NE(uForest, std::string::npos);
        m_oData.WriteFile(oLevel, sText.substr(0, uForest + 1));
    }
    // Frames until every computer driver has finished, at most the cap, no truck touching the forest's
    // actor when the level has one: the frames run. A body part flung far enough may bring the forest's
    // actor into the world now and then, but not to the trucks.
    int RaceComputersBesideTheForest()
    {
        const Physics::Actor* pForest = QelGameContext::GetInstance().GetRenderer()->GetForestActor();
        int iFrames = 0;
        while (!AreComputersDone() && iFrames < s_iFieldCap)
        {
            RunWatched(1);
            ++iFrames;
            for (const auto& oEvent : Physics::PhysicsManager::GetInstance()->GetContacts().GetEvents())
            {
                const Physics::Actor* pOther = oEvent.m_apActors[0] == pForest   ? oEvent.m_apActors[1]
                                               : oEvent.m_apActors[1] == pForest ? oEvent.m_apActors[0]
                                                                                 : nullptr;
                EXPECT_TRUE(!pOther || std::none_of(m_vRacers.begin(), m_vRacers.end(),
                                                    [pOther](const RcVehicle* p)
                                                    { return p->m_pRigidBody->GetPhysicActor(0) == pOther; }))
                    << "frame " << iFrames;
            }
        }
        return iFrames;
    }

    mutable Core::Testing::TempFolder m_oData;
};

} // namespace

TEST_F(SampleCircuitSoloTest, TheComputerDriverLapsThreeTimesWithoutRescueInSteadyTimes)
{
    Math::gen_seed32(s_uSeed);
    ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath("DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM")), 0);
    TakeRacers();
    ASSERT_EQ(m_vRacers.size(), 1u);
    ASSERT_TRUE(IsComputer(*m_vRacers[0]));
    ASSERT_EQ(g_pRcRace->GetLapCount(), s_iLaps);
    Release();
    int iFrames = 0;
    while (g_pRcRace->GetState() == E_RACE_STATE_RACING && iFrames < s_iSoloCap)
    {
        RunWatched(1);
        ++iFrames;
    }
    EXPECT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACE_OVER) << "the race ends by itself";
    const RcVehicleRaceStats& oStats = *m_vRacers[0]->m_pRaceStats;
    ASSERT_EQ(oStats.m_iLastLapIndex + 1, s_iLaps);
    const auto [itFastest, itSlowest] =
        std::minmax_element(oStats.m_aiLapTimes.begin(), oStats.m_aiLapTimes.begin() + s_iLaps);
    EXPECT_LE(*itSlowest, *itFastest * 5 / 4) << "lap times within 25 %";
    const RaceWatch::Racer& oRacer = m_pWatch->GetRacers()[0];
    EXPECT_EQ(oRacer.m_iFallRespawns, 0);
    EXPECT_EQ(oRacer.m_iStuckRespawns, 0);
}

// Every truck of a full field respawns on the road: the lanes of the higher vehicle ids lie beyond the
// edges of the 14 m road, so the respawn falls back behind the respawn point.
TEST_F(SampleCircuitAiRaceTest, EveryTruckOfAFullFieldRespawnsOnTheRoad)
{
    StartField(false);
    for (RcVehicle* pVehicle : m_vRacers)
    {
        SCOPED_TRACE(pVehicle->m_iVehicleId);
        pVehicle->m_vRespawnPosition = Vector3(120.0f, 0.0f, 10.0f);
        pVehicle->m_qRespawnRotation = Math::Quaternion(Math::V_VECTOR3_Z, Math::HALF_PI);
        pVehicle->RespawnNow();
        EXPECT_TRUE(IsRoad(SurfaceBelow(pVehicle->GetOwner().GetWorldPos())));
        pVehicle->Teleport(Vector3(20.0f * static_cast<float>(pVehicle->m_iVehicleId), 0.0f, 11.0f),
                           pVehicle->m_qRespawnRotation);
    }
}

TEST_F(SampleCircuitAiRaceTest, AFieldBehindAParkedPlayerFinishesItsLapsThenThePlayersWreckEndsTheRace)
{
    StartField(false);
    RaceComputers(s_iFieldCap);
    int iFieldRespawns = 0;
    for (const RaceWatch::Racer& oRacer : m_pWatch->GetRacers())
    {
        if (!IsComputer(*oRacer.m_pVehicle))
        {
            continue;
        }
        const RcVehicleRaceStats& oStats = *oRacer.m_pVehicle->m_pRaceStats;
        EXPECT_TRUE(oStats.m_bFinished) << oRacer.m_sName;
        EXPECT_EQ(oStats.m_iLastLapIndex + 1, s_iLaps) << oRacer.m_sName;
        EXPECT_EQ(oRacer.m_iStuckRespawns, 0) << oRacer.m_sName << ": no truck jams for good";
        // Contacts in the pack still put a truck off the road now and then (how often depends on the
        // build's floating point); a truck that comes back on the road does not fall again at once.
        EXPECT_LE(oRacer.m_iFallRespawns, 1) << oRacer.m_sName << ": no respawn loop";
        iFieldRespawns += oRacer.m_iFallRespawns + oRacer.m_iStuckRespawns;
    }
    EXPECT_LE(iFieldRespawns, 3) << "the field's rescues in 27 driver laps";
    EXPECT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING) << "the parked player still races";
    m_vRacers[0]->SetEngineDown(nullptr);
    RunWatched(3);
    EXPECT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACE_OVER);
}

TEST_F(SampleCircuitAiRaceTest, TwoRunsOfTheSameRaceGiveTheSameResultsToTheMillisecond)
{
    StartField(false);
    RaceComputers(s_iFieldCap);
    const RaceResult oFirst = GetResult();
    UnloadRace();
    StartField(false);
    RaceComputers(s_iFieldCap);
    EXPECT_TRUE(GetResult() == oFirst);
}

// The trees stand clear of the road: no truck touches one, and the race is the one it is
// without them, to the millisecond.
TEST_F(SampleCircuitForestRaceTest, AFieldRacesToTheSameResultsWithAndWithoutTheForest)
{
    StartField(false);
    ASSERT_NE(QelGameContext::GetInstance().GetRenderer()->GetForestActor(), nullptr);
    ASSERT_LT(RaceComputersBesideTheForest(), s_iFieldCap);
    const RaceResult oWithForest = GetResult();
    UnloadRace();
    RemoveForest();
    StartField(false);
    ASSERT_EQ(QelGameContext::GetInstance().GetRenderer()->GetForestActor(), nullptr);
    ASSERT_LT(RaceComputersBesideTheForest(), s_iFieldCap);
    EXPECT_TRUE(GetResult() == oWithForest);
}

TEST_F(SampleCircuitAiRaceTest, CatchUpSpeedsUpTheFieldBehindALeadingPlayerTheMoreTheFurtherBehind)
{
    StartField(true);
    // Past the start line ahead of the whole field, then away from it: the player has counted every line
    // pass a computer driver has, and leads.
    float fCarried = CarryPlayer(6.0f, 35.0f, 20 * 60);
    for (int iSecond = 0;
         iSecond < 20 && GetFactorsByDistanceLeft().size() < static_cast<std::size_t>(s_iOpponents);
         ++iSecond)
    {
        fCarried = CarryPlayer(fCarried, 35.0f, 60);
    }
    ASSERT_EQ(g_pRcRace->GetRanked(0)->GetVehicle(), m_vRacers[0]);
    const auto vFactors = GetFactorsByDistanceLeft();
    ASSERT_GE(vFactors.size(), static_cast<std::size_t>(s_iOpponents / 2))
        << "most drivers have counted a lap";
    for (std::size_t i = 0; i < vFactors.size(); ++i)
    {
        const float fFactor = vFactors[i].second;
        EXPECT_FALSE(std::isnan(fFactor));
        EXPECT_GE(fFactor, -0.9f);
        EXPECT_LT(fFactor, 0.0f);
        if (i > 0)
        {
            EXPECT_LE(fFactor, vFactors[i - 1].second) << "further behind, faster";
        }
    }
}

TEST_F(SampleCircuitAiRaceTest, CatchUpHoldsBackTheFieldAheadOfALastPlayerTheMoreTheFurtherAhead)
{
    StartField(true);
    RunWatched(20 * 60);
    for (int iSecond = 0;
         iSecond < 20 && GetFactorsByDistanceLeft().size() < static_cast<std::size_t>(s_iOpponents);
         ++iSecond)
    {
        RunWatched(60);
    }
    ASSERT_EQ(g_pRcRace->GetRanked(s_iOpponents)->GetVehicle(), m_vRacers[0]) << "the parked player is last";
    const auto vFactors = GetFactorsByDistanceLeft();
    ASSERT_GE(vFactors.size(), static_cast<std::size_t>(s_iOpponents / 2));
    for (std::size_t i = 0; i < vFactors.size(); ++i)
    {
        const float fFactor = vFactors[i].second;
        EXPECT_FALSE(std::isnan(fFactor));
        EXPECT_GT(fFactor, 0.0f);
        EXPECT_LE(fFactor, 0.9f);
        if (i > 0)
        {
            EXPECT_LE(fFactor, vFactors[i - 1].second) << "nearer the player, less held back";
        }
    }
}

// Through the start and every lap's end the ranking agrees with the race distance left, on the full field
// and on a small one, every frame of the race.
TEST_F(SampleCircuitAiRaceTest, TheRankingFollowsTheDistanceLeftEveryFrameOfTheRace)
{
    for (const Field& oField : s_aFields)
    {
        SCOPED_TRACE(::testing::Message() << oField.uOpponents << " opponents, " << oField.uLaps << " laps");
        StartField(false, oField.uLaps, oField.uOpponents);
        int iInversions = 0;
        std::string sFirst;
        for (int iFrame = 0; iFrame < s_iFieldCap && !AreComputersDone(); ++iFrame)
        {
            RunWatched(1);
            std::string sWhy;
            if (!IsRankedByDistanceLeft(sWhy) && iInversions++ == 0)
            {
                sFirst = "frame " + std::to_string(iFrame) + ": " + sWhy;
            }
        }
        EXPECT_TRUE(AreComputersDone());
        EXPECT_EQ(iInversions, 0) << sFirst;
        UnloadRace();
    }
}

// The same race run to its end and ended when its first driver finishes, on a full field and on a small
// one: the estimated totals come near the real ones, and no result shows a best lap slower than one of the
// laps it drove (those from the first estimated lap on are estimates, left out of the best lap).
TEST_F(SampleCircuitAiRaceTest, EstimatedResultsComeNearTheRealOnesWithoutABestLapSlowerThanALap)
{
    for (const Field& oField : s_aFields)
    {
        SCOPED_TRACE(::testing::Message() << oField.uOpponents << " opponents, " << oField.uLaps << " laps");
        StartField(false, oField.uLaps, oField.uOpponents);
        RaceComputers(s_iFieldCap);
        const RaceResult oReal = GetResult();
        UnloadRace();
        StartField(false, oField.uLaps, oField.uOpponents);
        int iFrames = 0;
        while (std::none_of(m_vRacers.begin(), m_vRacers.end(),
                            [](const RcVehicle* pVehicle) { return pVehicle->m_pRaceStats->m_bFinished; }) &&
               iFrames++ < s_iFieldCap)
        {
            RunWatched(1);
        }
        g_pRcRace->FinishRace();
        double fSum = 0.0;
        double fWorst = 0.0;
        int iEstimated = 0;
        for (std::size_t i = 0; i < m_vRacers.size(); ++i)
        {
            const RcVehicleRaceStats& oStats = *m_vRacers[i]->m_pRaceStats;
            SCOPED_TRACE(i);
            const int iDriven =
                oStats.m_iFirstEstimatedLap >= 0 ? oStats.m_iFirstEstimatedLap : oStats.m_iLastLapIndex + 1;
            for (int iLap = 0; iLap < iDriven; ++iLap)
            {
                EXPECT_LE(oStats.m_iBestLap, oStats.m_aiLapTimes[static_cast<std::size_t>(iLap)]) << iLap;
            }
            if (!IsComputer(*m_vRacers[i]) || oStats.GetResult() != RcVehicleRaceStats::E_RESULT_ESTIMATED)
            {
                continue;
            }
            const double fError = static_cast<double>(oStats.m_iRaceTime - oReal.vRaceTimes[i]) /
                                  static_cast<double>(oReal.vRaceTimes[i]);
            std::printf("racer %zu: estimated %d ms, real %d ms, %+.2f %%\n", i, oStats.m_iRaceTime,
                        oReal.vRaceTimes[i], 100.0 * fError);
            fSum += std::abs(fError);
            fWorst = std::max(fWorst, std::abs(fError));
            ++iEstimated;
        }
        ASSERT_GT(iEstimated, 0);
        std::printf("estimated totals against the real ones: mean %.2f %%, worst %.2f %% over %d racers\n",
                    100.0 * fSum / iEstimated, 100.0 * fWorst, iEstimated);
        EXPECT_LE(fSum / iEstimated, 0.03);
        EXPECT_LE(fWorst, 0.05);
        UnloadRace();
    }
}
