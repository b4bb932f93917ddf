#include "Common/Racing/Race/RcMultiPath.h"

#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/PathActors.h"
#include "tests/Support/Racing/SectionGraph.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace Corvane;
using Corvane::Math::Vector3;
using PathTesting::BuildSectionGraph;
using PathTesting::SectionGraph;
using PathTesting::SectionSpec;
using PathTesting::Straight;

namespace
{

const Vector3 X(1.0f, 0.0f, 0.0f);

// A lap of three sections round a 101 x 15.5 m rectangle, 1 m apart: S1 the bottom edge (100 m), S2 up the
// right edge and along the top (50 m), S3 along the top and down the left edge to 1 m above the line (80 m).
std::vector<SectionSpec> ThreeSectionLap()
{
    return {{Straight(Vector3(0, 0, 0), X, 11, 10.0f), {2}, {1}, {}},
            {{Vector3(101, 0, 0), Vector3(101, 15.5f, 0), Vector3(66.5f, 15.5f, 0)}, {0}, {2}, {}},
            {{Vector3(65.5f, 15.5f, 0), Vector3(0, 15.5f, 0), Vector3(0, 1, 0)}, {1}, {0}, {}}};
}

// A lap that forks: S1 along the bottom (100 m), then S2a round the corner (60 m) or S2b across (45.2 m, two
// points), which both lead into S3 along the top and down to the line.
std::vector<SectionSpec> ForkLap()
{
    return {{Straight(Vector3(0, 0, 0), X, 11, 10.0f), {3}, {1, 2}, {}},
            {{Vector3(101, 0, 0), Vector3(101, 20, 0), Vector3(61, 20, 0)}, {0}, {3}, {}},
            {{Vector3(100, 1, 0), Vector3(59, 20, 0)}, {0}, {3}, {}},
            {{Vector3(60, 20, 0), Vector3(0, 20, 0), Vector3(0, 1, 0)}, {1, 2}, {0}, {}}};
}

class RcMultiPathTest : public VehicleWorld
{
protected:
    // A racer of a three-lap race at the position, its cursor unset.
    RcVehicleRaceStats& AddRacer(const Vector3& vPosition)
    {
        RcVehicle* pVehicle = AddVehicle(("Truck" + std::to_string(++m_iRacers)).c_str(), vPosition);
        RcVehicleRaceStats& oRacer = *pVehicle->m_pRaceStats;
        oRacer.m_iLapTarget = 3;
        return oRacer;
    }

    static void Place(RcVehicleRaceStats& oRacer, const Vector3& vPosition)
    {
        oRacer.GetVehicle()->GetOwner().SetWorldPos(vPosition);
    }

    int m_iRacers = 0;
};

} // namespace

TEST_F(RcMultiPathTest, ThreeSectionsGiveTailsOf1And82And133AndALapOf233)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0);
    ASSERT_EQ(oGraph.pMultiPath->GetSectionCount(), 3);
    EXPECT_EQ(oGraph.pMultiPath->GetSection(0), oGraph.vSections[0]);
    EXPECT_FLOAT_EQ(oGraph.vSections[2]->GetTailLength(), 1.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[1]->GetTailLength(), 82.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[0]->GetTailLength(), 133.0f);
    EXPECT_FLOAT_EQ(oGraph.pMultiPath->GetLapLength(), 233.0f);
}

TEST_F(RcMultiPathTest, AForkTakesItsLongerBranchForTheLap)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ForkLap(), 0);
    EXPECT_EQ(oGraph.pMultiPath->GetSectionCount(), 4);
    EXPECT_FLOAT_EQ(oGraph.vSections[3]->GetTailLength(), 1.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[1]->GetTailLength(), 81.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[2]->GetTailLength(), 81.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[0]->GetTailLength(), 81.0f + 1.0f + 60.0f);
    EXPECT_FLOAT_EQ(oGraph.pMultiPath->GetLapLength(), 242.0f);
}

// Two sections lead into the first: a route back from one must not run on through the first section into the
// other, where it would grow the tails without end.
TEST_F(RcMultiPathTest, TwoSectionsIntoTheFirstEndTheirRoutesThere)
{
    const std::vector<SectionSpec> vEnds = {
        {Straight(Vector3(0, 0, 0), X, 11, 10.0f), {2, 3}, {1}, {}},
        {{Vector3(101, 0, 0), Vector3(101, 20, 0)}, {0}, {2, 3}, {}},
        {{Vector3(100, 20, 0), Vector3(0, 20, 0), Vector3(0, 1, 0)}, {1}, {0}, {}},
        {{Vector3(101, 21, 0), Vector3(101, 40, 0), Vector3(-1, 40, 0), Vector3(-1, 0, 0)}, {1}, {0}, {}}};
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, vEnds, 0);
    EXPECT_FLOAT_EQ(oGraph.vSections[2]->GetTailLength(), 1.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[3]->GetTailLength(), 1.0f);
    // The longer way (19 + 102 + 40 m) after S2.
    EXPECT_FLOAT_EQ(oGraph.vSections[1]->GetTailLength(), 1.0f + 1.0f + 161.0f);
    EXPECT_FLOAT_EQ(oGraph.vSections[0]->GetTailLength(), 163.0f + 1.0f + 20.0f);
    EXPECT_FLOAT_EQ(oGraph.pMultiPath->GetLapLength(), 100.0f + 184.0f);
}

TEST_F(RcMultiPathTest, TheTableHoldsSixtyFourSectionsAndReportsTheRest)
{
    std::vector<SectionSpec> vChain;
    for (int i = 0; i < 70; ++i)
    {
        vChain.push_back(
            {Straight(Vector3(2.0f * static_cast<float>(i), 0, 0), X, 2, 1.0f), {}, {i + 1}, {}});
    }
    vChain.back().viAfter.clear();
    Core::DataCheck::ClearReports();
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, vChain, 0);
    EXPECT_EQ(oGraph.pMultiPath->GetSectionCount(), RcMultiPath::s_iMaxSections);
    EXPECT_EQ(oGraph.pMultiPath->GetSection(63), oGraph.vSections[63]);
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
}

TEST_F(RcMultiPathTest, WithoutAFirstSectionThereIsNoLap)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), -1);
    EXPECT_EQ(oGraph.pMultiPath->GetSectionCount(), 0);
    EXPECT_EQ(oGraph.pMultiPath->GetLapLength(), 0.0f);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(50, 0, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, nullptr);
    EXPECT_EQ(oRacer.m_fRemainingDistance, 0.0f);
}

// Behind the line the lap left is the way to the line; past it, the lap from there: both give the same race
// distance left a metre either side of the line.
TEST_F(RcMultiPathTest, TheRaceDistanceLeftCountsTheRunToTheLineAndRunsOnPastIt)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(-5, 0, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[0]);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 0);
    EXPECT_LT(oRacer.m_oCursor.m_fFraction, 0.0f);
    EXPECT_FLOAT_EQ(oRacer.m_fRemainingDistance, 3.0f * 233.0f + 5.0f);

    Place(oRacer, Vector3(-1, 0, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    const float fBefore = oRacer.m_fRemainingDistance;
    Place(oRacer, Vector3(1, 0, 0));
    oRacer.m_iLaps = 1;
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_FLOAT_EQ(oRacer.m_fRemainingDistance, 2.0f * 233.0f + 232.0f);
    EXPECT_NEAR(oRacer.m_fRemainingDistance, fBefore - 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(oGraph.vSections[0]->GetProgress(oRacer.m_oCursor), -232.0f);
    EXPECT_FLOAT_EQ(oGraph.pMultiPath->GetLapDistanceLeft(oRacer.m_oCursor), 232.0f);
}

// Past the last segment of a section the window goes on at the start of each section after it.
TEST_F(RcMultiPathTest, TheCursorFollowsTheRacerIntoTheNextSection)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(95, 0, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    ASSERT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[0]);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 9);
    Place(oRacer, Vector3(101, 4, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[1]);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 0);
    EXPECT_FLOAT_EQ(oRacer.m_fRemainingDistance, 3.0f * 233.0f + 46.0f + 82.0f);

    // A racer that comes back to the end of the section behind it is found there again.
    Place(oRacer, Vector3(99, 0, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[0]);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 9);
}

// Two racers through the fork, one down each branch, a quarter metre a step: each keeps to its own branch,
// its race distance left falls with every step (a little faster over the gaps between sections, which the
// tails count, and once by the way the shorter branch saves as its racer takes it: until the fork the lap
// left is the longer way), and the ranking of the two follows their distances left.
TEST_F(RcMultiPathTest, ProgressAndRankingStayContinuousThroughAForkAndItsJoin)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ForkLap(), 0);
    const std::vector<Vector3> vCorner = {Vector3(50, 0, 0), Vector3(101, 0, 0), Vector3(101, 20, 0),
                                          Vector3(20, 20, 0)};
    const std::vector<Vector3> vAcross = {Vector3(50, 0, 0), Vector3(100, 0, 0), Vector3(100, 1, 0),
                                          Vector3(59, 20, 0), Vector3(20, 20, 0)};
    const auto At = [](const std::vector<Vector3>& vRoute, float fDistance)
    {
        for (std::size_t i = 0; i + 1 < vRoute.size(); ++i)
        {
            const float fLength = (vRoute[i + 1] - vRoute[i]).Length();
            if (fDistance <= fLength)
            {
                return vRoute[i] + (vRoute[i + 1] - vRoute[i]) * (fDistance / fLength);
            }
            fDistance -= fLength;
        }
        return vRoute.back();
    };
    RcVehicleRaceStats& oCorner = AddRacer(vCorner[0]);
    RcVehicleRaceStats& oAcross = AddRacer(vAcross[0]);
    RcVehicleRaceStats* apRacers[] = {&oCorner, &oAcross};
    for (RcVehicleRaceStats* pRacer : apRacers)
    {
        pRacer->m_iLaps = 1;
        pRacer->m_iCurrentCheckpoint = 0;
        oGraph.pMultiPath->UpdateRacerProgress(*pRacer);
    }
    const RcMultiPathSection& oAcrossBranch = *oGraph.vSections[2];
    const float fShortcut = oGraph.vSections[0]->GetTailLength() -
                            (oAcrossBranch.GetPath()->GetTotalLength() + oAcrossBranch.GetTailLength());
    ASSERT_GT(fShortcut, 10.0f);
    int iShortcuts = 0;
    const float fStep = 0.25f;
    float fCornerLeft = oCorner.m_fRemainingDistance;
    float fAcrossLeft = oAcross.m_fRemainingDistance;
    for (int i = 1; i <= 600; ++i)
    {
        SCOPED_TRACE(i);
        Place(oCorner, At(vCorner, fStep * static_cast<float>(i)));
        Place(oAcross, At(vAcross, fStep * static_cast<float>(i) * 0.9f));
        oGraph.pMultiPath->UpdateRacerProgress(oCorner);
        oGraph.pMultiPath->UpdateRacerProgress(oAcross);
        EXPECT_NE(oCorner.m_oCursor.m_pSection, oGraph.vSections[2]) << "the corner's racer is not across";
        EXPECT_NE(oAcross.m_oCursor.m_pSection, oGraph.vSections[1]) << "the racer across is not round";
        for (const auto& [pRacer, pLast] :
             {std::pair{&oCorner, &fCornerLeft}, std::pair{&oAcross, &fAcrossLeft}})
        {
            const float fFall = *pLast - pRacer->m_fRemainingDistance;
            *pLast = pRacer->m_fRemainingDistance;
            if (pRacer == &oAcross && std::fabs(fFall - fShortcut) < 1.0f)
            {
                ++iShortcuts;
                continue;
            }
            EXPECT_GE(fFall, -0.01f) << pRacer->GetOwner().GetName().GetString();
            EXPECT_LE(fFall, 2.5f) << pRacer->GetOwner().GetName().GetString();
        }
        if (std::fabs(fCornerLeft - fAcrossLeft) > 1.0f)
        {
            EXPECT_EQ(CompareRacers(&apRacers[0], &apRacers[1]) < 0, fCornerLeft < fAcrossLeft);
        }
    }
    EXPECT_EQ(iShortcuts, 1);
    EXPECT_EQ(oCorner.m_oCursor.m_pSection, oGraph.vSections[3]);
    EXPECT_EQ(oAcross.m_oCursor.m_pSection, oGraph.vSections[3]);
}

// A short section whose neighbours' windows both run past it: the sections before it are searched from it
// even when one after it came nearer. A racer that backs from the spur T toward the end of P, beside the
// start of N, is on P.
TEST_F(RcMultiPathTest, TheSectionsBeforeAShortOneAreSearchedFromItWhenOneAfterItIsNearer)
{
    const std::vector<SectionSpec> vSpur = {{Straight(Vector3(0, 0, 0), X, 11, 1.0f), {2}, {1}, {}},
                                            {{Vector3(10, 0.5f, 0), Vector3(10, 5, 0)}, {0}, {2}, {}},
                                            {Straight(Vector3(10.2f, 0, 0), X, 11, 1.0f), {1}, {0}, {}}};
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, vSpur, 0);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(10, 2, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    ASSERT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[1]);
    Place(oRacer, Vector3(10.05f, -0.3f, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[0]);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 9);
}

// 50 m or more away, the racer has lost the path: every section is searched whole.
TEST_F(RcMultiPathTest, ARacerFarFromThePathIsLookedForOnEverySection)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(20, 70, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[2]);
    EXPECT_GE(oRacer.m_oCursor.m_fSquaredDistance, 2500.0f);
    Place(oRacer, Vector3(55, -1, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[0]);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 5);
    EXPECT_FLOAT_EQ(oRacer.m_oCursor.m_fSquaredDistance, 1.0f);
}

// On a value path the respawn point follows the racer on the ground, facing along the path, except on the
// segment of a point valued -1.
TEST_F(RcMultiPathTest, OnAValuePathTheRespawnPointFollowsTheRacerOnTheGround)
{
    std::vector<SectionSpec> vLap = ThreeSectionLap();
    vLap[0].vValues = {0, 0, 0, -1};
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, vLap, 0, true);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(15, 2, 0));
    RcVehicle& oVehicle = *oRacer.GetVehicle();
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oVehicle.m_vRespawnPosition, Vector3());

    oVehicle.m_pVehiclePhysic->m_uGroundSurfaceFlags = 0x20;
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oVehicle.m_vRespawnPosition, Vector3(15, 0, 0));
    const Vector3 vHeading = oVehicle.m_qRespawnRotation.Rotate(Vector3(0, -1, 0));
    EXPECT_NEAR(vHeading.x, 1.0f, 1e-5f);
    EXPECT_NEAR(vHeading.y, 0.0f, 1e-5f);
    EXPECT_NEAR(oVehicle.m_qRespawnRotation.Rotate(Vector3(0, 0, 1)).z, 1.0f, 1e-5f);

    Place(oRacer, Vector3(35, 2, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, 3);
    EXPECT_EQ(oVehicle.m_vRespawnPosition, Vector3(15, 0, 0));
    Place(oRacer, Vector3(45, 2, 0));
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    EXPECT_EQ(oVehicle.m_vRespawnPosition, Vector3(45, 0, 0));
}

// Once its respawn has begun, a truck that sank and drives on the sea floor, far enough from the road to be
// found again on the lap's last stretch, keeps the respawn point where it left the road.
TEST_F(RcMultiPathTest, TheRespawnPointStaysWhileTheRacerIsRespawning)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0, true);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(15, 2, 0));
    RcVehicle& oVehicle = *oRacer.GetVehicle();
    oVehicle.m_pVehiclePhysic->m_uGroundSurfaceFlags = 0x20;
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    ASSERT_EQ(oVehicle.m_vRespawnPosition, Vector3(15, 0, 0));

    oVehicle.SetStateFlag(E_VEHICLE_STATE_RESPAWNING, true);
    Place(oRacer, Vector3(20, 70, 0));
    for (int iFrame = 0; iFrame < 2; ++iFrame) // the first update loses the path, the second finds it whole
    {
        oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    }
    ASSERT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[2]);
    EXPECT_EQ(oVehicle.m_vRespawnPosition, Vector3(15, 0, 0));
    const Vector3 vHeading = oVehicle.m_qRespawnRotation.Rotate(Vector3(0, -1, 0));
    EXPECT_NEAR(vHeading.x, 1.0f, 1e-5f);
}

// Facing straight down -Y, along the lap's last section, the respawn point is one all the same: a truck
// lying on its roof there is put back on its wheels, facing along the path.
TEST_F(RcMultiPathTest, ATruckOnItsRoofBesideARespawnPointFacingMinusYIsPutBackOnItsWheels)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0, true);
    RcVehicleRaceStats& oRacer = AddRacer(Vector3(1, 8, 0));
    RcVehicle& oVehicle = *oRacer.GetVehicle();
    oVehicle.m_pVehiclePhysic->m_uGroundSurfaceFlags = 0x20;
    oGraph.pMultiPath->UpdateRacerProgress(oRacer);
    ASSERT_EQ(oRacer.m_oCursor.m_pSection, oGraph.vSections[2]);
    oVehicle.GetOwner().SetWorldQuaternion(Math::Quaternion(Math::V_VECTOR3_Y, Math::PI));
    oVehicle.RespawnNow();
    const Math::Quaternion qPlaced = oVehicle.GetOwner().GetWorldQuaternion();
    EXPECT_NEAR(qPlaced.Rotate(Vector3(0, 0, 1)).z, 1.0f, 1e-5f);
    EXPECT_NEAR(qPlaced.Rotate(Vector3(0, -1, 0)).y, -1.0f, 1e-5f);
}

TEST_F(RcMultiPathTest, StopLetsTheSectionsGoAndDebugDrawIsAButton)
{
    const SectionGraph oGraph = BuildSectionGraph(*m_pLevel, ThreeSectionLap(), 0);
    PathTesting::SetProperty(*oGraph.pMultiPath, "DebugDraw", true);
    RunFrames(1);
    EXPECT_FALSE(
        Core::Testing::FindProperty<bool>(*oGraph.pMultiPath, "DebugDraw")->GetValue(oGraph.pMultiPath));
    oGraph.pMultiPath->GetOwner().Stop();
    EXPECT_EQ(oGraph.vSections[0]->GetPath(), nullptr);
    EXPECT_EQ(oGraph.pMultiPath->GetSectionCount(), 0);
}
