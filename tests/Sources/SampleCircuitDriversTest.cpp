// The driving law on the sample circuit's own racing lines: a truck that moves as its controller asks
// (no physics) drives laps of each line with the level's AI settings; it stays near its line and inside
// the road, needs no recovery, laps in steady times, and does the same again on a second run.

#include "Common/Racing/Ai/AiPathSet.h"
#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/RcAISettings.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/RaceLevelRun.h"
#include "tests/Support/Racing/KinematicTruck.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Corvane;
using Core::Testing::AddTo;
using Math::Vector3;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LAPS = 3;

// What a run of laps showed.
struct LapRun
{
    float fWorstOffLine = 0.0f;    // m from the line
    float fLeastRoadMargin = 1e9f; // m between the truck's centre and the nearer road edge
    int iRecoveryFrames = 0;       // frames in anti-jam or anti-reverse
    std::vector<int> vLinePasses;  // frames at which the cursor wrapped to the line's start
};

class SampleCircuitDriversTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        ASSERT_EQ(m_pEngine->LoadLevel("DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM"), 0);
        GameServices::Actor* pAi = GameServices::ObjectFactory::GetActorByName("AI");
        ASSERT_NE(pAi, nullptr);
        m_pManager = pAi->GetComponent<RcAiMgr>();
        m_pSettings = pAi->GetComponent<RcAISettings>();
        ASSERT_NE(m_pManager, nullptr);
        ASSERT_NE(m_pSettings, nullptr);
    }
    // A truck of the sample characteristics on the first point of the line, facing along it, driven by a
    // pilot of the level's settings until it has passed the line's start iLaps + 1 times (or 60 s a lap).
    LapRun DriveLaps(int iSlot, int iLaps) const
    {
        const AiPathSet& oLines = *m_pManager->GetPathSet();
        const FastValuePath& oLine = *oLines.GetCentrePath(iSlot);
        GameServices::Actor oBot(Core::StringId("Bot"), 90000, nullptr);
        AddSampleCarac(oBot);
        AddSampleGearBox(oBot);
        auto* pController = AddTo<RcVirtualController>(oBot);
        auto* pVehicle = AddTo<RcVehicle>(oBot);
        pVehicle->m_pCarac = oBot.GetComponent<RcVehicleCarac>();
        pVehicle->m_pRcGearBox = oBot.GetComponent<RcGearBox>();
        pVehicle->m_pVehiclePhysic = AddTo<FixtureVehiclePhysic>(oBot);
        pVehicle->m_pCarac->OnSettingChanged(SettingListener::GetRefreshId());
        pController->m_pVehicle = pVehicle;
        const Vector3 vHeading = oLine.GetSegmentVector(0);
        oBot.SetWorldPos(oLine.GetPoint(0));
        KinematicTruck oTruck(*pVehicle, *pController, std::atan2(vHeading.x, -vHeading.y));
        AiPilot oPilot(*m_pSettings);
        oPilot.AttachController(pController);
        oPilot.Init();
        oPilot.m_pPath = &oLine;

        LapRun oRun;
        int iPreviousSegment = 0;
        for (int iFrame = 0;
             iFrame < 3600 * (iLaps + 1) && static_cast<int>(oRun.vLinePasses.size()) <= iLaps; ++iFrame)
        {
            QelGameContext::GetInstance().BeginFrame(FRAME, false);
            m_pManager->SelectModes(oPilot);
            m_pManager->UpdatePilotControls(oPilot);
            oPilot.Update(FRAME);
            FollowRoad(oLine, oPilot.m_oCursor, oTruck);
            oTruck.Step(FRAME);
            const float fOffLine = std::sqrt(oPilot.m_oCursor.m_fSquaredDistance);
            oRun.fWorstOffLine = std::max(oRun.fWorstOffLine, fOffLine);
            oRun.fLeastRoadMargin = std::min(oRun.fLeastRoadMargin,
                                             RoadMargin(oLines, iSlot, oPilot.m_oCursor, oBot.GetWorldPos()));
            if (oPilot.m_iMode == E_AIMODE_ANTIJAM || oPilot.m_iMode == E_AIMODE_ANTIREVERSE)
            {
                ++oRun.iRecoveryFrames;
            }
            if (oPilot.m_oCursor.m_iIndex < iPreviousSegment)
            {
                oRun.vLinePasses.push_back(iFrame);
            }
            iPreviousSegment = std::max(oPilot.m_oCursor.m_iIndex, 0);
        }
        oPilot.Release();
        return oRun;
    }

    // How far the truck at vPosition is inside the road at the cursor: the road's edges are the line's
    // borders, the left one on the truck's left; negative once its centre is past an edge.
    static float RoadMargin(const AiPathSet& oLines, int iSlot, const PathCursor& oCursor,
                            const Vector3& vPosition)
    {
        const FastValuePath& oLine = *oLines.GetCentrePath(iSlot);
        const Vector3 vOnLine =
            oLine.GetPointOnSegment(oCursor.m_iIndex, std::clamp(oCursor.m_fFraction, 0.0f, 1.0f));
        const Vector3 vUp(0.0f, 0.0f, 1.0f);
        const Vector3 vRight = vUp.Cross(oLine.GetSegmentVector(oCursor.m_iIndex)).GetNormalized();
        const float fRightwards = vRight.Dot(vPosition - vOnLine);
        const float fLeft =
            std::sqrt(oLines.GetLeftBorder(iSlot)->FindNearest(vOnLine, 0, vUp).m_fSquaredDistance);
        const float fRight =
            std::sqrt(oLines.GetRightBorder(iSlot)->FindNearest(vOnLine, 0, vUp).m_fSquaredDistance);
        return std::min(fLeft + fRightwards, fRight - fRightwards);
    }

    // The road's height and grade are the line's at the truck's place on it.
    static void FollowRoad(const FastValuePath& oLine, const PathCursor& oCursor, KinematicTruck& oTruck)
    {
        if (oCursor.m_iIndex < 0)
        {
            return;
        }
        const Vector3 vSegment = oLine.GetSegmentVector(oCursor.m_iIndex);
        const float fAlong = std::clamp(oCursor.m_fFraction, 0.0f, 1.0f);
        const float fRun = std::hypot(vSegment.x, vSegment.y);
        oTruck.SetGround(oLine.GetPointOnSegment(oCursor.m_iIndex, fAlong).z, std::atan2(vSegment.z, fRun));
    }

    RcAiMgr* m_pManager = nullptr;
    RcAISettings* m_pSettings = nullptr;
};

TEST_F(SampleCircuitDriversTest, EveryLineIsDrivenOnTheLineWithoutRecoveryInSteadyLaps)
{
    const AiPathSet& oLines = *m_pManager->GetPathSet();
    ASSERT_EQ(oLines.GetCount(), 4);
    for (int i = 0; i < oLines.GetCount(); ++i)
    {
        ASSERT_NE(oLines.GetLeftBorder(i), nullptr);
        ASSERT_NE(oLines.GetRightBorder(i), nullptr);
        const LapRun oRun = DriveLaps(i, LAPS);
        ASSERT_EQ(static_cast<int>(oRun.vLinePasses.size()), LAPS + 1) << "line " << i;
        EXPECT_LT(oRun.fWorstOffLine, 3.0f) << "line " << i;
        // Aiming 14 m ahead cuts the hairpins by about a metre: the truck's centre keeps more than its half
        // width inside the edge, so its wheels keep the road.
        EXPECT_GT(oRun.fLeastRoadMargin, 1.25f) << "line " << i << ": " << oRun.fLeastRoadMargin;
        EXPECT_EQ(oRun.iRecoveryFrames, 0) << "line " << i;
        const int iFirst = oRun.vLinePasses[1] - oRun.vLinePasses[0];
        for (int iLap = 2; iLap <= LAPS; ++iLap)
        {
            EXPECT_NEAR(oRun.vLinePasses[iLap] - oRun.vLinePasses[iLap - 1], iFirst, iFirst / 200)
                << "line " << i;
        }
    }
}

TEST_F(SampleCircuitDriversTest, TwoRunsOfALineAreTheSameToTheFrame)
{
    const LapRun oFirst = DriveLaps(0, 1);
    const LapRun oSecond = DriveLaps(0, 1);
    EXPECT_EQ(oFirst.vLinePasses, oSecond.vLinePasses);
    EXPECT_EQ(oFirst.fWorstOffLine, oSecond.fWorstOffLine);
    EXPECT_EQ(oFirst.fLeastRoadMargin, oSecond.fLeastRoadMargin);
}

} // namespace
