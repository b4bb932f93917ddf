// A racer's lap recording: one pose a sampling period while recording, the lap's length in whole
// milliseconds of the period, the pose taken back to the sampling instant by the body's velocities, and
// the best lap kept only when strictly shorter, replayed clamped to its end.

#include "Common/Racing/Effects/RcGhostRecord.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Core::Testing::AddTo;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

class RcGhostRecordTest : public VehicleWorld
{
protected:
    // The sample truck at the origin with a record of that period on its actor.
    RcGhostRecord& MakeRecord(float fPeriod = 0.2f)
    {
        VehicleRecipe oRecipe;
        oRecipe.fnAddMore = [fPeriod](GameServices::Actor& oActor)
        { AddTo<RcGhostRecord>(oActor)->m_fSamplingPeriod = fPeriod; };
        m_pTruck = AddVehicle("Truck", Vector3(0.0f, 0.0f, 1.0f), oRecipe);
        return *m_pTruck->GetOwner().GetComponent<RcGhostRecord>();
    }
    Physics::Actor& Body() const { return *m_pTruck->m_pRigidBody->GetPhysicActor(0); }

    RcVehicle* m_pTruck = nullptr;
};

// A period of 0 or less took a sample every frame and counted the lap's time down; no number never sampled.
TEST_F(RcGhostRecordTest, ASamplingPeriodOfZeroOrLessOrNotFiniteIsRefusedAndThePeriodKept)
{
    RcGhostRecord& oRecord = MakeRecord(0.7f);
    const Core::Testing::QuietDataChecks oQuiet;
    for (const char* szPeriod : {"0", "-0.2", "0/0", "1/0"})
    {
        SCOPED_TRACE(szPeriod);
        Core::DataCheck::ClearReports();
        Core::Testing::ReadProperties(oRecord, std::string("{[\"Sampling (seconds)\"] = ") + szPeriod + "}");
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
        EXPECT_EQ(oRecord.m_fSamplingPeriod, 0.7f);
    }
    EXPECT_TRUE(Core::Testing::ReadProperties(oRecord, "{[\"Sampling (seconds)\"] = 0.5}"));
    EXPECT_EQ(oRecord.m_fSamplingPeriod, 0.5f);
}

// 0.2 s adds 200 ms a sample, 0.7 s 699 (the float period truncated); at most one sample a frame, the time
// beyond the period kept for the next.
TEST_F(RcGhostRecordTest, EachSamplingPeriodAddsOneSampleAndItsWholeMilliseconds)
{
    const struct
    {
        float fPeriod;
        int iMs;
    } aCases[] = {{0.2f, 200}, {0.7f, 699}};
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        // The frame whose gathered time first passes the period.
        int iFirstFrame = 0;
        for (float fClock = 0.0f; !(fClock > oCase.fPeriod); fClock += FRAME)
        {
            ++iFirstFrame;
        }
        RcGhostRecord& oRecord = MakeRecord(oCase.fPeriod);
        RunFrames(5);
        EXPECT_EQ(oRecord.GetLapTracks()[0].m_iCount, 0) << "not recording";
        oRecord.m_bRecording = true;
        RunFrames(iFirstFrame - 1);
        EXPECT_EQ(oRecord.GetLapTracks()[0].m_iCount, 0) << oCase.fPeriod;
        RunFrames(1);
        EXPECT_EQ(oRecord.GetLapTracks()[0].m_iCount, 1) << oCase.fPeriod;
        EXPECT_EQ(oRecord.m_nLapTime, oCase.iMs) << oCase.fPeriod;
        for (const SampledTrack& oTrack : oRecord.GetLapTracks())
        {
            EXPECT_EQ(oTrack.m_iCount, 1);
            EXPECT_FALSE(oTrack.m_bClosed);
        }
    }

    TearDown();
    SetUp();
    RcGhostRecord& oRecord = MakeRecord(1.0f / 128.0f);
    oRecord.m_bRecording = true;
    RunFrames(3);
    EXPECT_EQ(oRecord.GetLapTracks()[0].m_iCount, 3) << "one a frame however short the period";
    EXPECT_EQ(oRecord.m_nLapTime, 21);
    EXPECT_GT(oRecord.m_fSampleClock, 1.0f / 128.0f) << "the rest waits";
}

// The pose fAge seconds ago, to first order: moved back along the velocity and turned back by the spin.
TEST_F(RcGhostRecordTest, ASampleIsThePoseAtTheSamplingInstant)
{
    RcGhostRecord& oRecord = MakeRecord();
    RunFrames(1);
    Body().SetLinearVelocity(Vector3(10.0f, -4.0f, 0.0f));
    Body().SetAngularVelocity(Vector3(0.0f, 0.0f, 2.0f));
    const Math::Matrix34 oPose = m_pTruck->GetOwner().GetWorldMatrix();
    oRecord.Sample(0.25f);
    oRecord.Sample(0.0f);
    const auto& aTracks = oRecord.GetLapTracks();
    ASSERT_EQ(aTracks[0].m_iCount, 2);
    EXPECT_TRUE(IsNear(aTracks[0].m_vSamples[0], oPose.GetTranslation() - Vector3(2.5f, -1.0f, 0.0f), 1e-4f));
    const Math::Quaternion qBack(Vector3(0.0f, 0.0f, 1.0f), -0.5f);
    EXPECT_TRUE(IsNear(aTracks[1].m_vSamples[0], qBack.Rotate(oPose.GetAxisX()), 1e-4f));
    EXPECT_TRUE(IsNear(aTracks[2].m_vSamples[0], qBack.Rotate(oPose.GetAxisY()), 1e-4f));
    EXPECT_TRUE(IsNear(aTracks[3].m_vSamples[0], oPose.GetAxisZ(), 1e-4f));
    EXPECT_TRUE(IsNear(aTracks[0].m_vSamples[1], oPose.GetTranslation(), 1e-5f)) << "age 0: the pose itself";

    GameServices::Actor* pBare = m_pLevel->CreateActor("NoVehicle", nullptr);
    RcGhostRecord* pOrphan = AddTo<RcGhostRecord>(*pBare);
    ASSERT_EQ(m_pLevel->CatchUp(*pBare), 0);
    pOrphan->Sample(0.0f);
    EXPECT_EQ(pOrphan->GetLapTracks()[0].m_iCount, 0) << "no vehicle, no sample";
}

// A lap as long as the best one does not replace it; a shorter one does, with all four tracks. Reset
// empties only the lap being recorded.
TEST_F(RcGhostRecordTest, OnlyAStrictlyShorterLapBecomesTheBest)
{
    RcGhostRecord& oRecord = MakeRecord();
    RunFrames(1);
    Vector3 vPosition(1, 1, 1), vX(1, 1, 1), vY(1, 1, 1), vZ(1, 1, 1);
    oRecord.EvaluateBestLap(100.0f, vPosition, vX, vY, vZ);
    EXPECT_TRUE(IsNear(vPosition, Vector3(), 0.0f)) << "no best lap: zero";
    EXPECT_TRUE(IsNear(vZ, Vector3(), 0.0f));

    const auto RecordLap = [&](int iSamples, float fRest, float fX)
    {
        oRecord.Reset();
        oRecord.m_bRecording = true;
        for (int i = 0; i < iSamples; ++i)
        {
            m_pTruck->GetOwner().SetWorldPos(Vector3(fX, 10.0f * static_cast<float>(i), 1.0f));
            oRecord.Sample(0.0f);
            oRecord.m_nLapTime += 200;
        }
        oRecord.m_fSampleClock = fRest;
        oRecord.EndLap();
    };
    RecordLap(10, 0.125f, 0.0f);
    EXPECT_FALSE(oRecord.m_bRecording);
    EXPECT_EQ(oRecord.m_fSampleClock, 0.0f);
    EXPECT_EQ(oRecord.m_nBestLapTime, 2125);
    EXPECT_TRUE(oRecord.HasBestLap());
    ASSERT_EQ(oRecord.GetBestTracks()[0].m_iCount, 11) << "the laps' samples and the end";
    RecordLap(10, 0.125f, 50.0f);
    EXPECT_EQ(oRecord.GetBestTracks()[0].m_vSamples[0].x, 0.0f) << "as long: not replaced";
    RecordLap(10, 0.1f, 60.0f);
    EXPECT_EQ(oRecord.m_nBestLapTime, 2100);
    for (const SampledTrack& oTrack : oRecord.GetBestTracks())
    {
        EXPECT_EQ(oTrack.m_iCount, 11);
    }
    EXPECT_EQ(oRecord.GetBestTracks()[0].m_vSamples[0].x, 60.0f);

    oRecord.Reset();
    EXPECT_EQ(oRecord.GetLapTracks()[0].m_iCount, 0);
    EXPECT_EQ(oRecord.m_nLapTime, 0);
    EXPECT_EQ(oRecord.GetBestTracks()[0].m_iCount, 11) << "the best lap stays";

    // Past its end the best lap holds the pose of its last millisecond.
    Vector3 vEnd;
    Vector3 vLate;
    oRecord.EvaluateBestLap(2099.0f, vEnd, vX, vY, vZ);
    oRecord.EvaluateBestLap(5000.0f, vLate, vX, vY, vZ);
    EXPECT_TRUE(IsNear(vLate, vEnd, 0.0f));
    EXPECT_NEAR(vEnd.y, 90.0f, 0.1f);
}

} // namespace
