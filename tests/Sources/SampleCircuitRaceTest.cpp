// The race's bookkeeping on the sample circuit: the player's truck, spawned by the race, moved by the test
// along the first racing line at 20 m/s while the race is racing, passes the level's own gates and is
// measured by the level's own progress path: laps and lap times, checkpoints in order, a pass backwards,
// the wrong-way flag, the race distance left; and a truck driven into the water comes back on the road.

#include "Common/Racing/Effects/RcGhostRecord.h"
#include "Common/Racing/Effects/RcVehicleGhost.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Corvane;
using Math::Quaternion;
using Math::Vector3;

namespace
{

constexpr float s_fSpeed = 20.0f;                     // m/s
constexpr float s_fStep = s_fSpeed / 60.0f;           // m a frame
constexpr float s_fFrameMs = 1000.0f / 60.0f;         // ms the race clock gains a frame
constexpr float s_fMsPerMetre = s_fFrameMs / s_fStep; // race-clock ms to cover a metre
constexpr int s_iLaps = 3;

GameServices::Actor& Find(const char* szName)
{
    GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName(szName);
    EXPECT_NE(pActor, nullptr) << szName;
    return *pActor;
}

class SampleCircuitRaceTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        m_pRace = &LoadRace("CIRCUIT_A", s_iLaps, 0);
        ASSERT_EQ(m_vRacers.size(), 1u);
        m_pTruck = m_vRacers[0];
        for (const auto& pPoint : Find("AIPath1").GetChildren())
        {
            m_vLine.push_back(pPoint->GetWorldPos());
        }
        ASSERT_GE(m_vLine.size(), 3u);
        m_vDistances.push_back(0.0f);
        for (std::size_t i = 1; i <= m_vLine.size(); ++i)
        {
            m_vDistances.push_back(m_vDistances.back() +
                                   (m_vLine[i % m_vLine.size()] - m_vLine[i - 1]).Length());
        }
        m_fLap = m_vDistances.back();
        m_fLine = NearestAlong(Find("StartLine").GetWorldPos());
        // Wheels hang free at their offset below the body when it stands on the road.
        const RcPhysicWheel* pWheel = m_pTruck->m_pVehiclePhysic->GetWheels()[0];
        m_fRideHeight = std::fabs(pWheel->m_vOffset.z);
    }

    // The truck put at fStart along the line from the start line while the race is still in its intro
    // (passages count only while racing), then the racers released, the truck's gravity off so that the
    // test alone moves it.
    void Begin(float fStart)
    {
        MoveTo(fStart, false);
        RunRaceFrames(2);
        m_pRace->StartRacing();
        m_pTruck->SetDisableGravity(true);
    }

    // How far along the line, from its first point, the line comes nearest to the point.
    float NearestAlong(const Vector3& vPoint) const
    {
        float fBest = 1e30f, fAlong = 0.0f;
        for (std::size_t i = 0; i < m_vLine.size(); ++i)
        {
            const Vector3 vA = m_vLine[i];
            const Vector3 vSegment = m_vLine[(i + 1) % m_vLine.size()] - vA;
            const float t = std::clamp((vPoint - vA).Dot(vSegment) / vSegment.LengthSquared(), 0.0f, 1.0f);
            const float fSquared = (vA + vSegment * t - vPoint).LengthSquared();
            if (fSquared < fBest)
            {
                fBest = fSquared;
                fAlong = m_vDistances[i] + t * vSegment.Length();
            }
        }
        return fAlong;
    }
    // The truck carried to fDistance over the gates (a move is a segment the gates test), then put there.
    void JumpTo(float fDistance)
    {
        Physics::Actor* pBody = m_pTruck->m_pRigidBody->GetPhysicActor(0);
        const Vector3 vOver(0.0f, 0.0f, 100.0f);
        pBody->SetGlobalPose(
            Math::Matrix34(pBody->GetGlobalOrientation(), pBody->GetGlobalPosition() + vOver));
        RunRaceFrames(1);
        MoveTo(fDistance, false);
        pBody->SetGlobalPose(
            Math::Matrix34(pBody->GetGlobalOrientation(), pBody->GetGlobalPosition() + vOver));
        RunRaceFrames(1);
        MoveTo(fDistance, false);
        RunRaceFrames(1);
    }
    // The truck's body at fDistance along the line from the start line (negative: behind it), standing on
    // the road, facing along the line (or against it), still.
    void MoveTo(float fDistance, bool bBackwards)
    {
        float fAlong = std::fmod(m_fLine + fDistance, m_fLap);
        fAlong = fAlong < 0.0f ? fAlong + m_fLap : fAlong;
        std::size_t i = 0;
        while (i + 1 < m_vLine.size() && m_vDistances[i + 1] <= fAlong)
        {
            ++i;
        }
        const Vector3 vSegment = m_vLine[(i + 1) % m_vLine.size()] - m_vLine[i];
        const Vector3 vDirection = vSegment.GetNormalized();
        const Vector3 vPosition =
            m_vLine[i] + vDirection * (fAlong - m_vDistances[i]) + Vector3(0.0f, 0.0f, m_fRideHeight);
        const float fYaw = std::atan2(vDirection.x, -vDirection.y) + (bBackwards ? Math::PI : 0.0f);
        Physics::Actor* pBody = m_pTruck->m_pRigidBody->GetPhysicActor(0);
        pBody->SetGlobalPose(Math::Matrix34(Quaternion(Math::V_VECTOR3_Z, fYaw), vPosition));
        pBody->SetLinearVelocity(Vector3());
        pBody->SetAngularVelocity(Vector3());
    }
    // Moves the truck from fFrom to fTo along the line (backwards when fTo < fFrom), a frame each step,
    // calling fnEachFrame after every frame.
    void Drive(float fFrom, float fTo, const std::function<void()>& fnEachFrame = {})
    {
        const bool bBackwards = fTo < fFrom;
        const int iFrames = static_cast<int>(std::fabs(fTo - fFrom) / s_fStep);
        ASSERT_LE(iFrames, 2 * s_iFrameCap);
        for (int i = 1; i <= iFrames; ++i)
        {
            MoveTo(fFrom + (bBackwards ? -s_fStep : s_fStep) * static_cast<float>(i), bBackwards);
            RunRaceFrame();
            if (fnEachFrame)
            {
                fnEachFrame();
            }
        }
    }
    // Where along the line (from the start line) a gate stands.
    float GateAt(const char* szGate) const
    {
        const float fAlong = NearestAlong(Find(szGate).GetWorldPos()) - m_fLine;
        return fAlong < 0.0f ? fAlong + m_fLap : fAlong;
    }

    GwRace* m_pRace = nullptr;
    RcVehicle* m_pTruck = nullptr;
    std::vector<Vector3> m_vLine;    // the points of AIPath1, world
    std::vector<float> m_vDistances; // of each point along the line, the closing chord's end last
    float m_fLap = 0.0f;             // m: the line's lap
    float m_fLine = 0.0f;            // m along the line to the start line
    float m_fRideHeight = 0.0f;      // m of the body over the road
};

} // namespace

// The first pass of the start line starts lap 1 without a time; the second records lap 1, timed from the
// start signal; on the way the three checkpoints count in order; the distance left falls by the distance
// driven every frame and runs on across the line.
TEST_F(SampleCircuitRaceTest, LapsCountFromTheFirstPassAndAreTimedFromTheSecond)
{
    RcVehicleRaceStats& oRacer = *m_pTruck->m_pRaceStats;
    const float fStart = -30.0f;
    Begin(fStart);
    RunRaceFrames(1);
    EXPECT_EQ(oRacer.m_iLaps, 0);
    const float fFirstLeft = oRacer.m_fRemainingDistance;
    EXPECT_GT(fFirstLeft, s_iLaps * 1000.0f);

    Drive(fStart, 10.0f);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    EXPECT_EQ(oRacer.m_iLastLapIndex, -1) << "no lap time yet";
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 0);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 0);

    std::vector<int> vCheckpoints;
    float fPrevious = oRacer.m_fRemainingDistance;
    float fLargestFall = 0.0f;
    float fLargestRise = 0.0f;
    int iJumps = 0;
    Drive(10.0f, m_fLap + 10.0f,
          [&]
          {
              if (vCheckpoints.empty() || vCheckpoints.back() != oRacer.m_iCurrentCheckpoint)
              {
                  vCheckpoints.push_back(oRacer.m_iCurrentCheckpoint);
              }
              const float fFall = fPrevious - oRacer.m_fRemainingDistance;
              fPrevious = oRacer.m_fRemainingDistance;
              // A frame that ends on the line: the progress is past it, the passage comes next frame.
              if (std::fabs(fFall) > 5.0f)
              {
                  ++iJumps;
                  return;
              }
              fLargestRise = std::max(fLargestRise, -fFall);
              fLargestFall = std::max(fLargestFall, fFall);
          });
    EXPECT_EQ(vCheckpoints, (std::vector<int>{0, 1, 2, 3, 0})) << "each checkpoint once, in order";
    EXPECT_LE(iJumps, 1) << "at the line, for a frame at most";
    // The distance left is measured on the road's centre, which the racing line crosses and cuts: through
    // the hairpins the centre runs up to five times as fast as the line, and where the line crosses a
    // corner of the centre's polyline the nearest point on it may step back by a few centimetres.
    EXPECT_LT(fLargestFall, 5.0f * s_fStep);
    EXPECT_LT(fLargestRise, 0.15f);
    EXPECT_EQ(oRacer.m_iLaps, 2);
    EXPECT_EQ(oRacer.m_iLastLapIndex, 0);
    // Timed from the start signal: from the start to the line once round, and a frame.
    EXPECT_NEAR(oRacer.m_aiLapTimes[0], (m_fLap - fStart) * s_fMsPerMetre + s_fFrameMs, 5.0f * s_fFrameMs);
    EXPECT_NEAR(fFirstLeft - oRacer.m_fRemainingDistance, m_pRace->GetMultiPath()->GetLapLength() + 40.0f,
                10.0f);
}

// A checkpoint driven past out of turn counts nothing: the racer still waits for the first.
TEST_F(SampleCircuitRaceTest, CheckpointsCountOnlyInTheirOrder)
{
    RcVehicleRaceStats& oRacer = *m_pTruck->m_pRaceStats;
    Begin(-20.0f);
    Drive(-20.0f, 10.0f);
    ASSERT_EQ(oRacer.m_iCurrentCheckpoint, 0);
    // Past the first checkpoint without driving through it, then through the second.
    const float fSecond = GateAt("CheckPoint2");
    JumpTo(fSecond - 30.0f);
    Drive(fSecond - 30.0f, fSecond + 20.0f);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 0) << "the second before the first";
    const float fFirst = GateAt("CheckPoint1");
    JumpTo(fFirst - 20.0f);
    Drive(fFirst - 20.0f, fSecond + 20.0f);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 2);
}

// Back over the line takes the lap away; facing back along the road is wrong way until the truck turns.
TEST_F(SampleCircuitRaceTest, AReversePassTakesALapAwayAndFacingBackIsWrongWay)
{
    RcVehicleRaceStats& oRacer = *m_pTruck->m_pRaceStats;
    Begin(-20.0f);
    Drive(-20.0f, 20.0f);
    ASSERT_EQ(oRacer.m_iLaps, 1);
    EXPECT_FALSE(oRacer.m_bWrongWay);
    Drive(20.0f, -10.0f);
    EXPECT_TRUE(oRacer.m_bWrongWay);
    EXPECT_EQ(oRacer.m_iLaps, 0);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 3);
    Drive(-10.0f, 20.0f);
    EXPECT_FALSE(oRacer.m_bWrongWay);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    EXPECT_EQ(oRacer.m_iLastLapIndex, -1) << "the lap counted again brings no time";
}

// Backed just behind the line, the truck's respawn point is the line itself: respawned there and backed
// over it again, time after time, the truck gives its lap back once each time it had it, never more, and
// counts it again driving on.
TEST_F(SampleCircuitRaceTest, ATruckBackedOverTheLineAndRespawnedOnItGivesItsLapBackOnce)
{
    RcVehicleRaceStats& oRacer = *m_pTruck->m_pRaceStats;
    Begin(-20.0f);
    Drive(-20.0f, 20.0f);
    ASSERT_EQ(oRacer.m_iLaps, 1);
    float fFrom = 20.0f;
    for (int i = 0; i < 6; ++i)
    {
        Drive(fFrom, -2.0f);
        ASSERT_EQ(m_pTruck->m_vRespawnPosition,
                  m_pRace->GetMultiPath()->GetSection(0)->GetPath()->GetPoint(0))
            << "on the line";
        EXPECT_EQ(oRacer.m_iLaps, 0) << i;
        m_pTruck->RespawnNow();
        RunRaceFrames(120);
        EXPECT_GE(oRacer.m_iLaps, 0) << i;
        EXPECT_LE(oRacer.m_iLaps, 1) << i;
        fFrom = 0.0f;
    }
    Drive(0.0f, 20.0f);
    EXPECT_EQ(oRacer.m_iLaps, 1);
}

// Driven off the main straight, the truck sinks into the water, is set Respawning and comes
// back on its respawn point: on the road, where the progress path last saw it on the ground, on its wheels.
TEST_F(SampleCircuitRaceTest, ATruckDrivenIntoTheWaterComesBackOnTheRoadOnItsWheels)
{
    Begin(-20.0f);
    Drive(-20.0f, 60.0f);
    m_pTruck->SetDisableGravity(false);
    const Vector3 vLeft = m_pTruck->GetOwner().GetWorldPos();
    const Vector3 vSideways = m_pTruck->GetOwner().GetWorldQuaternion().Rotate(Vector3(20.0f, 0.0f, 0.0f));
    Push(*m_pTruck, vSideways, 45);
    int iFrames = RunUntilRespawning(*m_pTruck);
    ASSERT_TRUE(m_pTruck->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
    EXPECT_LT(m_pTruck->GetOwner().GetWorldPos().z, 5.0f) << "below the sea level";
    const Vector3 vRespawn = m_pTruck->m_vRespawnPosition;
    float fGround = 0.0f;
    EXPECT_TRUE(IsRoad(SurfaceBelow(vRespawn, &fGround))) << vRespawn.x << " " << vRespawn.y;
    EXPECT_NEAR(vRespawn.z, fGround, 0.5f);
    EXPECT_LT(std::hypot(vRespawn.x - vLeft.x, vRespawn.y - vLeft.y), 15.0f);
    while (m_pTruck->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] && iFrames++ < s_iFrameCap)
    {
        RunRaceFrame();
    }
    RunRaceFrames(90);
    const Vector3 vPut = m_pTruck->GetOwner().GetWorldPos();
    EXPECT_TRUE(IsRoad(SurfaceBelow(vPut, &fGround))) << vPut.x << " " << vPut.y;
    EXPECT_NEAR(vPut.z, fGround + m_fRideHeight, 1.0f);
    EXPECT_TRUE(StandsOnItsWheels(*m_pTruck));
    EXPECT_FALSE(m_pTruck->m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
}

namespace
{

// In a solo time attack the level's ghost follows the player's truck: the race binds it when it prepares;
// from the end of lap 1 (the second line pass) it replays the best lap on that lap's samples, the
// statistics get the gap to it, and the best lap becomes the record's, the lap the ghost replays. The first
// lap is recorded from the start signal, 30 m before the line: on lap 2 the ghost runs 30 m behind. A
// truck on its wheels drives through the ghost, which is in the ghost group, without touching it.
TEST_F(SampleCircuitRaceTest, InASoloTimeAttackTheGhostReplaysTheBestLap)
{
    g_pGwRaceManager->m_iRaceMode = GwRaceManager::s_iRaceModeTimeAttack;
    m_pRace->PrepareRace();
    GameServices::Actor& oGhostActor = Find("Ghost");
    const RcVehicleGhost& oGhost = *oGhostActor.GetComponent<RcVehicleGhost>();
    RcVehicleRaceStats& oRacer = *m_pTruck->m_pRaceStats;
    const RcGhostRecord& oRecord = *m_pTruck->GetOwner().GetComponent<RcGhostRecord>();
    ASSERT_EQ(oGhost.m_oVehicleStats.Get(), &oRacer);
    ASSERT_EQ(oGhost.m_oRecord.Get(), &oRecord);
    const Physics::Actor& oGhostBody =
        *oGhostActor.GetComponent<GameServices::RigidBody>()->GetPhysicActor(0);
    EXPECT_EQ(oGhostBody.GetCollisionGroup(), 6);

    const float fStart = -30.0f;
    Begin(fStart);
    Drive(fStart, m_fLap - 5.0f);
    EXPECT_FALSE(oGhost.IsPlaying()) << "lap 1 is still being recorded";
    Drive(m_fLap - 5.0f, m_fLap + 5.0f);
    ASSERT_EQ(oRacer.m_iLaps, 2);
    ASSERT_TRUE(oGhost.IsPlaying()) << "from the second line pass";
    EXPECT_EQ(oRacer.m_iBestLap, oRecord.m_nBestLapTime) << "the ghost's lap";
    EXPECT_NEAR(oRecord.m_nBestLapTime, oRacer.m_aiLapTimes[0], 1)
        << "both timed lap 1 from the start signal";

    // The record and the race clock both gain a frame's time each frame: the gap at d metres into lap 2 is
    // the clock's time there less the record's, which began 30 m before the line, at the start of the
    // best lap's segment nearest to the truck (up to a sampling period earlier).
    const std::vector<Vector3>& vSamples = oRecord.GetBestTracks()[0].m_vSamples;
    const float fRecordMsPerMetre = 1000.0f / s_fSpeed;
    float fWorst = 0.0f;
    float fWorstGap = 0.0f;
    Drive(m_fLap + 5.0f, 1.5f * m_fLap,
          [&]
          {
              const Vector3 vGhost = oGhostActor.GetWorldPos();
              float fNearest = 1e30f;
              for (std::size_t i = 0; i + 1 < vSamples.size(); ++i)
              {
                  const Vector3 vSegment = vSamples[i + 1] - vSamples[i];
                  const float t =
                      std::clamp((vGhost - vSamples[i]).Dot(vSegment) / vSegment.LengthSquared(), 0.0f, 1.0f);
                  fNearest = std::min(fNearest, (vSamples[i] + vSegment * t - vGhost).Length());
              }
              fWorst = std::max(fWorst, fNearest);
              const float fInto = NearestAlong(m_pTruck->GetOwner().GetWorldPos()) - m_fLine;
              const float fGap = fInto * s_fMsPerMetre - (fInto - fStart) * fRecordMsPerMetre;
              fWorstGap =
                  std::max(fWorstGap, std::fabs(static_cast<float>(oRacer.m_iGhostGap) - fGap - 100.0f));
          });
    EXPECT_LT(fWorst, 0.5f) << "on the best lap's samples";
    EXPECT_LT(fWorstGap, 150.0f) << "the gap to the ghost";
    EXPECT_EQ(oRacer.m_iBestLap, oRecord.m_nBestLapTime);

    // Lap 2, recorded from the line, is 30 m shorter than lap 1: from the third line pass the ghost
    // replays it from the line. The truck on its wheels, 6 m behind the line and 15 m/s faster than the
    // ghost, overtakes it along the straight through its body while it coasts.
    const int iFirstRecord = oRecord.m_nBestLapTime;
    Drive(1.5f * m_fLap, 2.0f * m_fLap + 1.0f);
    ASSERT_LT(oRecord.m_nBestLapTime, iFirstRecord);
    MoveTo(-6.0f, false);
    m_pTruck->SetDisableGravity(false);
    Physics::Actor& oBody = *m_pTruck->m_pRigidBody->GetPhysicActor(0);
    oBody.SetLinearVelocity(-oBody.GetGlobalPose().GetAxisY() * (s_fSpeed + 15.0f));
    float fClosest = 1e30f;
    int iGhostContacts = 0;
    int iFramesOffTheRoad = 0;
    for (int iFrame = 0; iFrame < 75; ++iFrame)
    {
        RunRaceFrame();
        const Vector3 vApart = oGhostActor.GetWorldPos() - m_pTruck->GetOwner().GetWorldPos();
        fClosest = std::min(fClosest, std::hypot(vApart.x, vApart.y));
        for (const auto& oEvent : m_pEngine->GetPhysicsManager()->GetContacts().GetEvents())
        {
            const Physics::Actor* pOther = oEvent.m_apActors[0] == &oGhostBody   ? oEvent.m_apActors[1]
                                           : oEvent.m_apActors[1] == &oGhostBody ? oEvent.m_apActors[0]
                                                                                 : nullptr;
            iGhostContacts += pOther && pOther->GetUserActor() == &m_pTruck->GetOwner();
        }
        iFramesOffTheRoad += !StandsOnItsWheels(*m_pTruck);
    }
    EXPECT_LT(fClosest, 2.0f) << "through the ghost";
    EXPECT_EQ(iGhostContacts, 0);
    EXPECT_EQ(iFramesOffTheRoad, 0) << "the wheels kept the road";
}

} // namespace
