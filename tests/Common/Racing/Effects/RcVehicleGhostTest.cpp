// The ghost of a racer's best lap: the race start begins the record, a lap of more than two samples
// closes it and plays it back from its start after every physics step, the racer's gap to the ghost is
// written into its statistics, and the race clock's best lap is left as the race counted it.

#include "Common/Racing/Effects/RcVehicleGhost.h"

#include "Common/Racing/Effects/RcGhostRecord.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;
using Core::Testing::AddTo;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

constexpr float SPEED = 12.0f; // m/s along world -Y

class RcVehicleGhostTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        VehicleRecipe oRecipe;
        oRecipe.fnAddMore = [](GameServices::Actor& oActor) { AddTo<RcGhostRecord>(oActor); };
        m_pTruck = AddVehicle("Truck", Vector3(0.0f, 0.0f, 1.0f), oRecipe);
        m_pRecord = m_pTruck->GetOwner().GetComponent<RcGhostRecord>();
        m_pStats = m_pTruck->GetOwner().GetComponent<RcVehicleRaceStats>();
        GameServices::Actor* pGhostActor = m_pLevel->CreateActor("Ghost", nullptr);
        pGhostActor->SetPos(Vector3(0.0f, 0.0f, -100.0f));
        m_pGhost = AddTo<RcVehicleGhost>(*pGhostActor);
        ASSERT_EQ(m_pLevel->CatchUp(*pGhostActor), 0);
        m_pGhost->Follow(*m_pStats, *m_pRecord);
    }

    void Dispatch(int iEvent) const { m_pTruck->DispatchEvent(iEvent, m_pTruck); }
    // The truck where the drive starts, as the race releases it.
    void StartRace()
    {
        m_pTruck->GetOwner().SetWorldPos(m_vAt);
        Dispatch(E_VEHICLE_EVENT_RACE_STARTED);
    }
    // The truck carried along -Y at SPEED for the frames (its actor placed, its body moving so).
    void DriveFrames(int iFrames)
    {
        Physics::Actor& oBody = *m_pTruck->m_pRigidBody->GetPhysicActor(0);
        for (int i = 0; i < iFrames; ++i)
        {
            m_vAt.y -= SPEED * FRAME;
            oBody.SetGlobalPose(Math::Matrix34(Math::Quaternion(), m_vAt));
            oBody.SetLinearVelocity(Vector3(0.0f, -SPEED, 0.0f));
            oBody.SetAngularVelocity(Vector3());
            m_pTruck->GetOwner().SetWorldPos(m_vAt);
            RunFrames(1);
        }
    }
    Vector3 GhostPosition() const { return m_pGhost->GetOwner().GetWorldPos(); }

    RcVehicle* m_pTruck = nullptr;
    RcGhostRecord* m_pRecord = nullptr;
    RcVehicleRaceStats* m_pStats = nullptr;
    RcVehicleGhost* m_pGhost = nullptr;
    Vector3 m_vAt{0.0f, 0.0f, 2.0f};
};

// A lap completed less than about two sampling periods after the record began is ignored and does not
// reset the lap; a longer one closes it, starts the playback and records the next lap at once.
TEST_F(RcVehicleGhostTest, TheRaceStartRecordsAndALongEnoughLapPlaysBack)
{
    Dispatch(E_VEHICLE_EVENT_LAP_COMPLETED);
    EXPECT_FALSE(m_pRecord->m_bRecording) << "no lap before the race started";
    Dispatch(E_VEHICLE_EVENT_RACE_STARTED);
    EXPECT_TRUE(m_pRecord->m_bRecording);
    EXPECT_EQ(m_pRecord->GetLapTracks()[0].m_iCount, 1) << "the start sample";
    DriveFrames(14);
    Dispatch(E_VEHICLE_EVENT_LAP_COMPLETED);
    EXPECT_FALSE(m_pGhost->IsPlaying()) << "two samples: no lap";
    EXPECT_EQ(m_pRecord->GetLapTracks()[0].m_iCount, 2) << "the lap runs on";
    EXPECT_FALSE(m_pRecord->HasBestLap());

    DriveFrames(120);
    m_pStats->m_iBestLap = 2000;
    Dispatch(E_VEHICLE_EVENT_LAP_COMPLETED);
    EXPECT_TRUE(m_pGhost->IsPlaying());
    EXPECT_TRUE(m_pRecord->HasBestLap());
    EXPECT_EQ(m_pRecord->m_nBestLapTime, 2233) << "11 periods and 0.033 s";
    EXPECT_EQ(m_pStats->m_iBestLap, 2233) << "the racer's best lap is the record's";
    EXPECT_TRUE(m_pRecord->m_bRecording);
    EXPECT_EQ(m_pRecord->GetLapTracks()[0].m_iCount, 1) << "the next lap's start sample";
}

// After every physics step the ghost takes the best lap's pose for the time since the playback began; it
// holds the last pose once the time passes the lap's end, until the next lap starts it again.
TEST_F(RcVehicleGhostTest, TheGhostDrivesTheBestLap)
{
    StartRace();
    const Vector3 vStart = m_vAt;
    DriveFrames(120);
    Dispatch(E_VEHICLE_EVENT_LAP_COMPLETED);
    const SampledTrack& oBest = m_pRecord->GetBestTracks()[0];
    ASSERT_EQ(oBest.m_iCount, 11);
    EXPECT_TRUE(IsNear(GhostPosition(), Vector3(0.0f, 0.0f, -100.0f), 0.0f)) << "nothing until a step";
    float fWorst = 0.0f;
    for (int iFrame = 1; iFrame <= 119; ++iFrame)
    {
        RunFrames(1);
        // The truck moved evenly: the ghost is where it was that long after the start.
        const float fTime = m_pGhost->GetPlaybackTime() / 1000.0f;
        const Vector3 vExpected = vStart + Vector3(0.0f, -SPEED * fTime, 0.0f);
        fWorst = std::fmax(fWorst, (GhostPosition() - vExpected).Length());
    }
    EXPECT_LT(fWorst, 0.4f) << "the spline bends a little on the first and last segments of the open track";
    RunFrames(30);
    const Vector3 vHeld = GhostPosition();
    RunFrames(5);
    EXPECT_TRUE(IsNear(GhostPosition(), vHeld, 0.0f)) << "held at the lap's end";
    EXPECT_TRUE(IsNear(vHeld, oBest.m_vSamples.back(), 0.05f));
    EXPECT_TRUE(IsNear(m_pGhost->GetOwner().GetWorldMatrix().GetAxisY(), Vector3(0.0f, 1.0f, 0.0f), 1e-4f))
        << "facing as the truck did";
}

// The gap: the racer's lap time (a negative one counts as 0) less the best lap's time at the start of the
// segment nearest to the racer.
TEST_F(RcVehicleGhostTest, TheGapToTheGhostIsWrittenIntoTheStatistics)
{
    Dispatch(E_VEHICLE_EVENT_RACE_STARTED);
    DriveFrames(120);
    Dispatch(E_VEHICLE_EVENT_LAP_COMPLETED);
    // Back near the fourth sample of the lap: segment 3 starts 0.6 s into the best lap.
    Physics::Actor& oBody = *m_pTruck->m_pRigidBody->GetPhysicActor(0);
    oBody.ResetPose(Math::Matrix34(Math::Quaternion(),
                                   m_pRecord->GetBestTracks()[0].m_vSamples[3] + Vector3(0.3f, -0.5f, 0.0f)));
    const struct
    {
        int iLapTime;
        int iGap;
    } aCases[] = {{1000, 400}, {500, -100}, {-50, -600}};
    for (const auto& oCase : aCases)
    {
        m_pStats->m_iCurrentLapTime = oCase.iLapTime;
        RunFrames(1);
        EXPECT_EQ(m_pStats->m_iGhostGap, oCase.iGap) << oCase.iLapTime;
    }
}

// A ghost bound to another racer hears that racer only; without a record it ignores every event.
TEST_F(RcVehicleGhostTest, TheGhostHearsOnlyTheRacerItFollows)
{
    VehicleRecipe oRecipe;
    oRecipe.fnAddMore = [](GameServices::Actor& oActor) { AddTo<RcGhostRecord>(oActor); };
    RcVehicle* pOther = AddVehicle("Other", Vector3(10.0f, 0.0f, 1.0f), oRecipe);
    RcGhostRecord* pOtherRecord = pOther->GetOwner().GetComponent<RcGhostRecord>();
    m_pGhost->Follow(*pOther->GetOwner().GetComponent<RcVehicleRaceStats>(), *pOtherRecord);
    Dispatch(E_VEHICLE_EVENT_RACE_STARTED);
    EXPECT_FALSE(m_pRecord->m_bRecording) << "the first racer is not followed any more";
    pOther->DispatchEvent(E_VEHICLE_EVENT_RACE_STARTED, pOther);
    EXPECT_TRUE(pOtherRecord->m_bRecording);

    m_pGhost->m_oRecord.SetUID(0);
    m_pGhost->m_oRecord.Update();
    pOtherRecord->m_bRecording = false;
    pOther->DispatchEvent(E_VEHICLE_EVENT_RACE_STARTED, pOther);
    EXPECT_FALSE(pOtherRecord->m_bRecording) << "no record: ignored";
}

} // namespace
