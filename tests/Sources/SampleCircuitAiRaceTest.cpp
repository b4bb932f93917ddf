// Computer drivers racing the sample circuit on the physics world, as the game races them: catch-up
// pulling a field behind a leading player and holding it back ahead of a last one, and the same race
// twice. With GW_TRACE_DIR set,
// each run leaves a trace of where every truck went there (tools/draw_track draws it).

#include "Common/Racing/AiPathSet.h"
#include "Common/Racing/FastValuePath.h"
#include "Common/Racing/RcAiMgr.h"
#include "Common/Racing/RcVehicle.h"
#include "Common/Racing/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "tests/Sources/RaceLevelRun.h"
#include "tools/benchmarks/RaceWatch.h"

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
constexpr std::uint32_t s_uSeed = 20261219u;
constexpr const char* s_szCatchUp = "Race.CatchUp.CatchUpOn";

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

    // The circuit raced by the player, parked on the grid, and nine computer drivers; the race counted down
    // and released, with catch-up as asked.
    void StartField(bool bCatchUp)
    {
        Math::gen_seed32(s_uSeed);
        LoadRace("CIRCUIT_A", s_iLaps, s_iOpponents);
        ASSERT_EQ(m_vRacers.size(), static_cast<std::size_t>(s_iOpponents + 1));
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
        m_vRacers.clear();
        m_pEngine->UnloadLevel();
        m_pEngine->DestroyPhysicsManager();
        Physics::PhysicsManagerDesc oDesc;
        ASSERT_EQ(m_pEngine->ConfigurePhysics(&oDesc), 0);
        m_pEngine->CreatePhysicsManager(oDesc);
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

    std::unique_ptr<RaceWatch> m_pWatch;
};

} // namespace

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

TEST_F(SampleCircuitAiRaceTest, CatchUpSpeedsUpTheFieldBehindALeadingPlayerTheMoreTheFurtherBehind)
{
    StartField(true);
    // Past the start line ahead of the whole field, then away from it: the player has counted every line
    // pass a computer driver has, and leads.
    CarryPlayer(6.0f, 35.0f, 20 * 60);
    ASSERT_EQ(g_pRcRace->GetRanked(0)->GetVehicle(), m_vRacers[0]);
    const auto vFactors = GetFactorsByDistanceLeft();
    ASSERT_EQ(vFactors.size(), static_cast<std::size_t>(s_iOpponents)) << "every driver has counted a lap";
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
    ASSERT_EQ(g_pRcRace->GetRanked(s_iOpponents)->GetVehicle(), m_vRacers[0]) << "the parked player is last";
    const auto vFactors = GetFactorsByDistanceLeft();
    ASSERT_EQ(vFactors.size(), static_cast<std::size_t>(s_iOpponents));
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
