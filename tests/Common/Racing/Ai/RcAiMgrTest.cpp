// The AI manager's driving decisions: the speed control's bands, the turn radius and side of a target,
// steering toward the line, braking ahead of a bend, the controls of the waiting and reversing modes, and
// the full pilot table.

#include "Common/Racing/Ai/RcAiMgr.h"

#include "Common/Racing/Ai/AiPathSet.h"
#include "Common/Racing/Ai/AiSteeringPid.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/AiDriverWorld.h"
#include "tests/Support/Racing/KinematicTruck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::AddTo;
using Math::Vector3;

namespace
{

constexpr float KMH = 1.0f / 3.6f; // m/s per km/h

class RcAiMgrTest : public AiDriverWorld
{
protected:
    // One truck at the origin facing -Y on the given line.
    void Drive(const std::vector<Vector3>& vLine)
    {
        AddLine(vLine);
        m_pTruck = AddAiTruck("Truck", Vector3(0, 0, 0));
        StartManager();
        Pilot().m_iMode = E_AIMODE_RACE;
    }
    void DriveStraight()
    {
        Drive({Vector3(0, 20, 0), Vector3(0, -500, 0), Vector3(-50, -500, 0), Vector3(-50, 20, 0)});
    }
    float Throttle() const { return Pilot().m_pController->m_fThrottleRequest; }
    float Steering() const { return Pilot().m_pController->m_fSteeringRequest; }

    RcVehicle* m_pTruck = nullptr;
};

TEST_F(RcAiMgrTest, SpeedControlAcceleratesCoastsOrBrakes)
{
    DriveStraight();
    struct Case
    {
        float fSpeedKmh;
        float fTargetKmh;
        float fCatchUp;
        float fError;
        float fThrottle;
    };
    const Case aCases[] = {
        {50.0f, 80.0f, 0.0f, 0.0f, 1.0f},
        {80.0f, 80.0f, 0.0f, 0.0f, 0.0f}, // from the target up to 10 % above it: coasting
        {87.9f, 80.0f, 0.0f, 0.0f, 0.0f},
        {88.0f, 80.0f, 0.0f, 0.0f, -1.0f},
        {10.0f, 5.0f, 0.0f, 0.0f, 1.0f}, // a target below 20 km/h is raised to 20
        {21.0f, 5.0f, 0.0f, 0.0f, 0.0f},
        {150.0f, 130.0f, 0.0f, 0.0f, 1.0f},  // the top speed as target: always full
        {100.0f, 60.0f, 0.5f, 0.0f, 1.0f},   // held back by half: it sees 50 km/h
        {100.0f, 80.0f, -0.2f, 0.0f, -1.0f}, // pushed: it sees 120 km/h
        {70.0f, 80.0f, 0.0f, 50.0f, 1.0f},   // no reduction with the default maximum of 0
    };
    for (const Case& oCase : aCases)
    {
        m_pTruck->m_fSpeed = oCase.fSpeedKmh * KMH;
        m_pTruck->m_fCatchUpFactor = oCase.fCatchUp;
        float fThrottle = 7.0f;
        m_pManager->SpeedControl(Pilot(), oCase.fError, oCase.fTargetKmh, fThrottle);
        EXPECT_EQ(fThrottle, oCase.fThrottle) << oCase.fSpeedKmh << " for " << oCase.fTargetKmh;
    }
}

TEST_F(RcAiMgrTest, SpeedControlErrorLowersTheTarget)
{
    DriveStraight();
    Settings().m_fSpeedCtrlMaxReduction = 0.5f;
    m_pTruck->m_fSpeed = 50.0f * KMH;
    struct Case
    {
        float fError;
        float fThrottle;
    };
    // Target 80: error 1 or less keeps it, 10.5 lowers it by a quarter (60), 17 to about 46, 20 and more
    // by half (40).
    const Case aCases[] = {{1.0f, 1.0f}, {10.5f, 1.0f}, {17.0f, 0.0f}, {20.0f, -1.0f}, {900.0f, -1.0f}};
    for (const Case& oCase : aCases)
    {
        float fThrottle = 7.0f;
        m_pManager->SpeedControl(Pilot(), oCase.fError, 80.0f, fThrottle);
        EXPECT_EQ(fThrottle, oCase.fThrottle) << oCase.fError;
    }
}

TEST_F(RcAiMgrTest, TurnRadiusAndSideOfATarget)
{
    DriveStraight();
    struct Case
    {
        Vector3 vTarget;
        float fRadius;
        bool bNegativeSide;
    };
    // The truck stands at the origin facing -Y: +X is its right.
    const Case aCases[] = {
        {Vector3(10, -10, 0), 10.0f, false},
        {Vector3(-10, -10, 0), -10.0f, true},
        {Vector3(4, -8, 0), 10.0f, false},
        {Vector3(0, -20, 0), 0.0f, true}, // straight ahead: on the line
    };
    const Vector3 vUp(0, 0, 1);
    for (const Case& oCase : aCases)
    {
        EXPECT_NEAR(m_pManager->GetTurnRadius(Pilot(), oCase.vTarget), oCase.fRadius, 1e-4f)
            << oCase.vTarget.x;
        EXPECT_EQ(RcAiMgr::IsTargetOnNegativeSide(Vector3(0, -1, 0), Vector3(), vUp, oCase.vTarget),
                  oCase.bNegativeSide)
            << oCase.vTarget.x;
    }
}

TEST_F(RcAiMgrTest, SteersTowardTheLine)
{
    struct Case
    {
        float fLineX;
        int iSign;
    };
    const Case aCases[] = {{6.0f, 1}, {-6.0f, -1}};
    for (const Case& oCase : aCases)
    {
        TearDown();
        SetUp();
        const float fX = oCase.fLineX;
        Drive({Vector3(fX, 20, 0), Vector3(fX, -500, 0), Vector3(fX - 50, -500, 0), Vector3(fX - 50, 20, 0)});
        m_pTruck->m_fSpeed = 15.0f;
        Tick();
        m_pManager->UpdatePilotControls(Pilot());
        EXPECT_EQ(Steering() > 0.0f ? 1 : -1, oCase.iSign) << fX;
        EXPECT_GT(std::fabs(Steering()), 0.05f) << fX;
        EXPECT_GT(Pilot().GetSteeringPid()->GetCount(), 0);
    }
}

TEST_F(RcAiMgrTest, OnTheLineItDrivesStraightAtFullThrottle)
{
    DriveStraight();
    m_pTruck->m_fSpeed = 30.0f;
    m_pManager->UpdatePilotControls(Pilot());
    EXPECT_EQ(Steering(), 0.0f);
    EXPECT_EQ(Throttle(), 1.0f);
    EXPECT_FALSE(Pilot().m_pController->m_bBoostRequest);
}

// A target up a rise ahead is straight ahead for the steering, whichever side of the line the truck is a
// millimetre off.
TEST_F(RcAiMgrTest, ATargetAboveTheHeadingNeedsNoSteering)
{
    Drive({Vector3(0, 20, 0), Vector3(0, -10, 0), Vector3(0, -40, 10), Vector3(0, -300, 10),
           Vector3(-50, -300, 10), Vector3(-50, 20, 0)});
    m_pTruck->m_fSpeed = 10.0f;
    for (float fX : {0.001f, -0.001f, 0.001f})
    {
        m_pTruck->GetOwner().SetWorldPos(Vector3(fX, 0, 0));
        Tick();
        m_pManager->UpdatePilotControls(Pilot());
        EXPECT_LT(std::fabs(Steering()), 0.01f) << fX;
    }
}

TEST_F(RcAiMgrTest, StartModeFadesTheSteeringIn)
{
    Drive({Vector3(6, 20, 0), Vector3(6, -500, 0), Vector3(-44, -500, 0), Vector3(-44, 20, 0)});
    m_pTruck->m_fSpeed = 15.0f;
    m_pManager->UpdatePilotControls(Pilot());
    const float fFull = Steering();
    Pilot().m_iMode = E_AIMODE_START;
    Pilot().m_fStartTimer = 0.75f;
    m_pManager->UpdatePilotControls(Pilot());
    EXPECT_NEAR(Steering(), 0.25f * fFull, 0.02f * std::fabs(fFull));
    Pilot().m_fStartTimer = 1.0f;
    m_pManager->UpdatePilotControls(Pilot());
    EXPECT_EQ(Steering(), 0.0f);
}

// The truck drives at 30 m/s toward a right-angle bend; it brakes once the bend lies within the stretch it
// would cover while braking, including the part it would cover below 72 km/h.
TEST_F(RcAiMgrTest, BrakesAheadOfABendButNotOnAStraight)
{
    struct Case
    {
        float fBendY; // the bend is 20 + (-y) metres along the line from its start, the truck 20 m in
        float fSpeed;
        float fThrottle;
    };
    const Case aCases[] = {
        {-400.0f, 30.0f, 1.0f}, // straight as far as braking reaches
        {-35.0f, 30.0f, -1.0f},
        {-45.0f, 30.0f, -1.0f}, // found only by a probe at 18 m/s
        {-35.0f, 5.0f, 1.0f},   // at 18 km/h it does not look ahead
    };
    for (const Case& oCase : aCases)
    {
        TearDown();
        SetUp();
        const float fY = oCase.fBendY;
        Drive({Vector3(0, 20, 0), Vector3(0, fY, 0), Vector3(-300, fY, 0), Vector3(-300, 20, 0)});
        m_pTruck->m_fSpeed = oCase.fSpeed;
        m_pManager->UpdatePilotControls(Pilot());
        EXPECT_EQ(Throttle(), oCase.fThrottle) << "bend at " << fY << ", " << oCase.fSpeed << " m/s";
    }
}

TEST_F(RcAiMgrTest, WaitingAndReversingControls)
{
    DriveStraight();
    AiPilot& oPilot = Pilot();
    struct Case
    {
        int iMode;
        float fSpeedKmh;
        float fYaw; // of the truck; positive turns its nose toward +X
        float fThrottle;
        float fSteering;
    };
    const Case aCases[] = {
        {E_AIMODE_STOP, 5.0f, 0.0f, -1.0f, 0.0f}, // rolling forward while waiting: brake
        {E_AIMODE_STOP, -5.0f, 0.0f, 0.0f, 0.0f}, // rolling back: nothing
        {E_AIMODE_ANTIJAM, 10.0f, 0.5f, -1.0f, 1.0f},
        {E_AIMODE_ANTIJAM, 10.0f, -0.5f, -1.0f, -1.0f},
        {E_AIMODE_ANTIREVERSE, -20.0f, -0.5f, -1.0f, -1.0f},
        {E_AIMODE_ANTIREVERSE, 10.5f, 0.5f, -1.0f, 0.0f}, // too fast to steer
        {7, 50.0f, 0.0f, 0.0f, 0.0f},                     // no such mode
    };
    for (const Case& oCase : aCases)
    {
        m_pTruck->GetOwner().SetWorldQuaternion(Math::Quaternion(Vector3(0, 0, 1), oCase.fYaw));
        m_pTruck->m_fSpeed = oCase.fSpeedKmh * KMH;
        oPilot.m_iMode = oCase.iMode;
        m_pManager->UpdatePilotControls(oPilot);
        EXPECT_EQ(Throttle(), oCase.fThrottle) << oCase.iMode << " at " << oCase.fSpeedKmh;
        EXPECT_EQ(Steering(), oCase.fSteering) << oCase.iMode << " at " << oCase.fSpeedKmh;
    }
}

TEST_F(RcAiMgrTest, APilotWithoutALineStandsStill)
{
    m_pTruck = AddAiTruck("Truck", Vector3(0, 0, 0));
    StartManager();
    ASSERT_EQ(m_pManager->GetPilotCount(), 1);
    Pilot().m_iMode = E_AIMODE_RACE;
    Pilot().m_pController->m_fThrottleRequest = 1.0f;
    m_pManager->UpdatePilotControls(Pilot());
    EXPECT_EQ(Throttle(), 0.0f);
    EXPECT_EQ(Steering(), 0.0f);
}

TEST_F(RcAiMgrTest, PilotTableTakesThirtyTwoAndReportsTheRest)
{
    DriveStraight();
    m_pManager->Stop(QelGameContext::GetInstance());
    std::vector<GameServices::Actor*> vActors;
    for (int i = 0; i < RcAiMgr::MAX_PILOTS; ++i)
    {
        GameServices::Actor* pActor =
            m_pLevel->CreateActor(Core::StringId("Bot" + std::to_string(i)), nullptr);
        AddTo<RcVirtualController>(*pActor);
        vActors.push_back(pActor);
    }
    Core::DataCheck::ClearReports();
    m_pManager->Start(QelGameContext::GetInstance());
    EXPECT_EQ(m_pManager->GetPilotCount(), RcAiMgr::MAX_PILOTS);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    Core::DataCheck::ClearReports();
    // Removing one moves the last into its slot.
    AiPilot* pLast = m_pManager->GetPilot(RcAiMgr::MAX_PILOTS - 1);
    const RcVirtualController* pFirst = m_pManager->GetPilot(0)->m_pController;
    m_pManager->RemovePilot(pFirst);
    EXPECT_EQ(m_pManager->GetPilotCount(), RcAiMgr::MAX_PILOTS - 1);
    EXPECT_EQ(m_pManager->GetPilot(0), pLast);
    EXPECT_EQ(m_pManager->FindPilot(pFirst), nullptr);
}

TEST_F(RcAiMgrTest, StartingAgainReplacesThePilotsWithoutLeavingListeners)
{
    DriveStraight();
    m_pManager->Start(QelGameContext::GetInstance());
    ASSERT_EQ(m_pManager->GetPilotCount(), 1);
    Pilot().m_iMode = E_AIMODE_RACE;
    // Only the new pilot hears the truck's control change (the old one is gone).
    m_pTruck->SetAIDriving(true);
    EXPECT_EQ(Pilot().m_iMode, E_AIMODE_STOP);
}

TEST_F(RcAiMgrTest, EditorModeMakesNoPilots)
{
    AddLine({Vector3(0, 20, 0), Vector3(0, -500, 0)});
    AddAiTruck("Truck", Vector3(0, 0, 0));
    QelGameContext::GetInstance().SetEditorMode(true);
    StartManager();
    QelGameContext::GetInstance().SetEditorMode(false);
    EXPECT_EQ(m_pManager->GetPilotCount(), 0);
    ASSERT_NE(m_pManager->GetPathSet(), nullptr);
    EXPECT_EQ(m_pManager->GetPathSet()->GetCount(), 1);
}

// The stadium loop of 100 m straights and 30 m bends, driven for three laps by a truck that moves as its
// controller asks.
class RcAiMgrLapTest : public RcAiMgrTest
{
protected:
    static constexpr float BEND_RADIUS = 30.0f;
    static constexpr float STRAIGHT = 100.0f;

    static std::vector<Vector3> Stadium()
    {
        std::vector<Vector3> vPoints;
        for (float fY = 0.0f; fY > -STRAIGHT; fY -= 5.0f)
        {
            vPoints.emplace_back(0.0f, fY, 0.0f);
        }
        for (int i = 0; i < 19; ++i)
        {
            const float fAngle = Math::PI + Math::PI * static_cast<float>(i) / 19.0f;
            vPoints.emplace_back(BEND_RADIUS + BEND_RADIUS * std::cos(fAngle),
                                 -STRAIGHT + BEND_RADIUS * std::sin(fAngle), 0.0f);
        }
        for (float fY = -STRAIGHT; fY < 0.0f; fY += 5.0f)
        {
            vPoints.emplace_back(2.0f * BEND_RADIUS, fY, 0.0f);
        }
        for (int i = 0; i < 19; ++i)
        {
            const float fAngle = Math::PI * static_cast<float>(i) / 19.0f;
            vPoints.emplace_back(BEND_RADIUS + BEND_RADIUS * std::cos(fAngle), BEND_RADIUS * std::sin(fAngle),
                                 0.0f);
        }
        return vPoints;
    }
};

TEST_F(RcAiMgrLapTest, HoldsTheLineAndSlowsForTheBends)
{
    Drive(Stadium());
    Pilot().m_iMode = E_AIMODE_STOP;
    KinematicTruck oTruck(*m_pTruck, *Pilot().m_pController, 0.0f);
    const float fBendSpeed = m_pTruck->m_pCarac->GetSpeedForTurningRadius(BEND_RADIUS);
    float fWorstOffLine = 0.0f;
    float fFastestInBend = 0.0f;
    float fFastest = 0.0f;
    std::vector<int> vLapFrames;
    int iPreviousSegment = 0;
    for (int iFrame = 0; iFrame < 60 * 90 && vLapFrames.size() < 4; ++iFrame)
    {
        Tick();
        m_pManager->Manage(QelGameContext::GetInstance());
        oTruck.Step(1.0f / 60.0f);
        const PathCursor& oCursor = Pilot().m_oCursor;
        fWorstOffLine = std::max(fWorstOffLine, std::sqrt(oCursor.m_fSquaredDistance));
        const Vector3 vPosition = m_pTruck->GetOwner().GetWorldPos();
        if (vPosition.y < -STRAIGHT - 10.0f || vPosition.y > 10.0f)
        {
            fFastestInBend = std::max(fFastestInBend, oTruck.GetSpeed());
        }
        fFastest = std::max(fFastest, oTruck.GetSpeed());
        if (oCursor.m_iIndex < iPreviousSegment)
        {
            vLapFrames.push_back(iFrame);
        }
        iPreviousSegment = oCursor.m_iIndex;
        EXPECT_NE(Pilot().m_iMode, E_AIMODE_ANTIJAM);
        EXPECT_NE(Pilot().m_iMode, E_AIMODE_ANTIREVERSE);
    }
    ASSERT_EQ(vLapFrames.size(), 4u) << "four line passes within 90 s";
    EXPECT_LT(fWorstOffLine, 2.5f);
    // The look-ahead brakes early enough that the truck enters the bend at little more than the speed its
    // radius allows (it comes out of the straight at over 120 km/h).
    EXPECT_LT(fFastestInBend, fBendSpeed * 1.15f);
    EXPECT_GT(fFastest, 24.0f);
    EXPECT_NEAR(vLapFrames[2] - vLapFrames[1], vLapFrames[3] - vLapFrames[2], 3);
}

} // namespace
