// The chase camera behind a truck on the physics: the rest pose it enters, the springs that keep the eye
// behind a truck driving a circle, the walls that pull the eye in and those the ray does not see, the
// intro and countdown shots, and the matrix the engine camera shows.

#include "Common/Racing/Camera/RcSpringCameraMode.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Quaternion;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

const Vector3 TARGET_OFFSET(0.0f, 0.0f, 1.5f);

class RcSpringCameraModeTest : public CameraTesting::CameraRig
{
protected:
    // A truck on the ground, followed by player 0's chase camera, entered anew.
    RcSpringCameraMode& StartChase(const Vector3& vPosition = {}, float fHeading = 0.0f)
    {
        m_pTruck = &MakePhysicalTruck("Truck", vPosition, fHeading);
        m_pManager = &MakeManager();
        StartLevel();
        m_pManager->SetTarget(m_pTruck, 0);
        m_pManager->SetMode(E_CAMERA_MODE_FALL, 0);
        m_pManager->SetMode(E_CAMERA_MODE_CHASE, 0);
        return *static_cast<RcSpringCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_CHASE, 0));
    }

    // The point the camera looks at: the truck's reference point and its camera target offset.
    Vector3 TruckLookAt() const
    {
        return m_pTruck->GetReferencePosition() +
               m_pTruck->GetOwner().GetWorldQuaternion().Rotate(TARGET_OFFSET);
    }

    // The rest pose: 8 m from the look-at point, 20 degrees above the heading.
    static Vector3 RestEye(const Vector3& vLookAt, const Vector3& vHeading)
    {
        return vLookAt - vHeading * (8.0f * std::cos(20.0f * Math::DEG_TO_RAD)) +
               Vector3(0.0f, 0.0f, 8.0f * std::sin(20.0f * Math::DEG_TO_RAD));
    }

    static const Math::Matrix34& Shown()
    {
        return QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetMatrix();
    }

    RcVehicle* m_pTruck = nullptr;
    RcCameraModeMgr* m_pManager = nullptr;
};

// Entering jumps to the rest pose behind the truck, around its body's heading; the engine camera keeps its
// matrix until the first physics step, then shows the look-at matrix with the normal field of view and
// the mode's planes.
TEST_F(RcSpringCameraModeTest, EnteringPutsTheEyeAtTheRestPoseBehindTheTruck)
{
    const Math::Matrix34 oBefore(Quaternion(Math::V_VECTOR3_X, 0.3f), Vector3(1.0f, 2.0f, 3.0f));
    QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->SetMatrix(oBefore);
    RcSpringCameraMode& oChase = StartChase(Vector3(10.0f, 20.0f, 0.0f), Math::PI / 2.0f);
    const Vector3 vHeading(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(IsNear(oChase.GetHeading(), vHeading, 1e-5f));
    EXPECT_TRUE(IsNear(oChase.GetTargetPosition(), Vector3(10.0f, 20.0f, -0.25f), 1e-4f))
        << "between the hubs";
    EXPECT_TRUE(IsNear(oChase.GetLookAt(), TruckLookAt(), 1e-4f));
    EXPECT_TRUE(IsNear(oChase.GetEye(), RestEye(TruckLookAt(), vHeading), 1e-4f));
    EXPECT_FLOAT_EQ(oChase.GetFovDegrees(), 70.0f);
    QelGameEngine::UpdateCameras(false);
    EXPECT_TRUE(IsNear(Shown().GetTranslation(), oBefore.GetTranslation())) << "no physics step yet";

    RunFrame();
    EXPECT_TRUE(IsNear(Shown().GetTranslation(), oChase.GetEye(), 1e-4f));
    EXPECT_TRUE(IsNear(-Shown().GetAxisZ(), (oChase.GetLookAt() - oChase.GetEye()).GetNormalized(), 1e-4f));
    const Graphics::Camera& oGfx = *QelGameEngine::GetCamera(0)->GetGfxEngineCamera();
    EXPECT_FLOAT_EQ(oGfx.GetFov(), 70.0f * Math::DEG_TO_RAD);
    EXPECT_FLOAT_EQ(oGfx.GetNearPlane(), 0.1f);
    EXPECT_FLOAT_EQ(oGfx.GetFarPlane(), 10000.0f);
}

// A truck driving a circle at 15 m/s: the eye stays behind it within the tuned distance and its extent,
// never on the truck, and the camera looks at the truck's target offset.
TEST_F(RcSpringCameraModeTest, TheEyeStaysBehindATruckDrivingACircle)
{
    const float fRadius = 30.0f;
    RcSpringCameraMode& oChase = StartChase(Vector3(fRadius, 0.0f, 0.0f), Math::PI);
    const float fAngularSpeed = 15.0f / fRadius;
    float fNearest = 100.0f;
    float fFarthest = 0.0f;
    for (int iFrame = 1; iFrame <= 900; ++iFrame)
    {
        const float fAngle = fAngularSpeed * static_cast<float>(iFrame) / 60.0f;
        // Counterclockwise: the truck's forward (-Y) along the tangent.
        const Quaternion qRotation(Math::V_VECTOR3_Z, fAngle + Math::PI);
        m_pTruck->Teleport(Vector3(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle), 0.75f), qRotation);
        const Vector3 vLookAt = TruckLookAt();
        RunFrame();
        const Vector3 vBehind = oChase.GetEye() - oChase.GetLookAt();
        const float fDistance = vBehind.Length();
        fNearest = std::min(fNearest, fDistance);
        fFarthest = std::max(fFarthest, fDistance);
        ASSERT_LT(vBehind.Dot(qRotation.Rotate(-Math::V_VECTOR3_Y)), 0.0f) << iFrame;
        ASSERT_TRUE(IsNear(oChase.GetLookAt(), vLookAt, 1e-3f)) << iFrame;
        ASSERT_TRUE(
            IsNear(-Shown().GetAxisZ(), (oChase.GetLookAt() - oChase.GetEye()).GetNormalized(), 1e-4f));
    }
    EXPECT_GE(fNearest, 8.0f - 2.0f - 1e-3f);
    EXPECT_LE(fFarthest, 8.0f + 2.0f + 1e-3f);
    EXPECT_GT(fNearest, 7.5f) << "the springs hold the eye near its rest distance";
    EXPECT_FLOAT_EQ(oChase.GetDistanceSpring().m_fRestValue, 8.0f)
        << "nothing in the way: the tuned distance";
}

// On the ground the camera sits behind the body's heading; in the air, once the truck moves faster than
// 1 m/s along its forward axis, behind its horizontal direction of travel.
TEST_F(RcSpringCameraModeTest, InTheAirTheHeadingIsTheDirectionOfTravel)
{
    const struct
    {
        const char* szCase;
        bool bOnGround;
        Vector3 vVelocity;
        Vector3 vHeading;
    } aCases[] = {
        {"on the ground", true, Vector3(3.0f, -3.0f, 5.0f), Vector3(0.0f, -1.0f, 0.0f)},
        {"in the air", false, Vector3(3.0f, -3.0f, 5.0f), Vector3(0.70710677f, -0.70710677f, 0.0f)},
        {"in the air at 1 m/s forward", false, Vector3(4.0f, -1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)},
        {"in the air backwards", false, Vector3(0.0f, 2.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f)}};
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        RcSpringCameraMode& oChase = StartChase();
        for (unsigned int i = 0; i < m_pTruck->m_pVehiclePhysic->m_nWheelCount; ++i)
        {
            m_pTruck->m_pVehiclePhysic->GetWheels()[i]->m_bOnGround = oCase.bOnGround;
        }
        m_pTruck->m_pRigidBody->GetPhysicActor(0)->SetLinearVelocity(oCase.vVelocity);
        EXPECT_TRUE(IsNear(oChase.GetHeading(), oCase.vHeading, 1e-5f)) << oCase.szCase;
    }
}

// A wall of the level between the truck and the eye: the eye comes to rest in front of it; a ceiling
// closer than 1 m still leaves 1 m. The ray sees neither walls of groups the camera mask leaves out nor
// the truck's own group. The look-at point is 1.25 m above the ground, the eye behind it along +Y.
TEST_F(RcSpringCameraModeTest, AWallBetweenTheTruckAndTheEyePullsTheEyeIn)
{
    const float fCosine = std::cos(20.0f * Math::DEG_TO_RAD);
    const float fSine = std::sin(20.0f * Math::DEG_TO_RAD);
    const struct
    {
        const char* szCase;
        Vector3 vCentre;
        Vector3 vSize;
        int iGroup;
        float fRest;
    } aCases[] = {
        {"a wall 4 m behind", Vector3(0.0f, 4.5f, 10.0f), Vector3(40.0f, 1.0f, 20.0f), 0, 4.0f / fCosine},
        {"a ceiling closer than 1 m", Vector3(0.0f, 10.0f, 1.6f), Vector3(40.0f, 20.0f, 0.1f), 0,
         std::max(0.3f / fSine, 1.0f)},
        {"a group the mask leaves out", Vector3(0.0f, 4.5f, 10.0f), Vector3(40.0f, 1.0f, 20.0f), 10, 8.0f},
        {"the truck's own group", Vector3(0.0f, 4.5f, 10.0f), Vector3(40.0f, 1.0f, 20.0f), 2, 8.0f}};
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        g_uCameraRayGroupMask = 0xFFFFF9FFu;
        AddStaticBox(oCase.vCentre, oCase.vSize, oCase.iGroup);
        RcSpringCameraMode& oChase = StartChase();
        RunFrames(600);
        EXPECT_NEAR(oChase.GetDistanceSpring().m_fRestValue, oCase.fRest, 1e-3f) << oCase.szCase;
        EXPECT_NEAR((oChase.GetEye() - oChase.GetLookAt()).Length(), oCase.fRest, 0.05f) << oCase.szCase;
        if (oCase.iGroup == 0 && oCase.fRest > 1.0f)
        {
            EXPECT_LE(oChase.GetEye().y, oCase.vCentre.y - 0.5f * oCase.vSize.y + 0.05f)
                << "in front of the wall";
        }
    }
}

// The intro flies in from 105 m ahead of the truck to 15 m ahead, 3 m up, looking back at a point 5 m
// ahead; the shot follows the truck's placement.
TEST_F(RcSpringCameraModeTest, TheIntroShotFliesInTowardTheTruck)
{
    RcRace& oRace = MakeRace(E_RACE_STATE_INTRO, 7.5f);
    StartChase(Vector3(100.0f, 50.0f, 0.0f), Math::PI / 2.0f);
    for (const float fTimer : {7.5f, 3.75f, 0.0f})
    {
        oRace.SetStateTimer(fTimer);
        RunFrame();
        const Math::Matrix34 oTruck = m_pTruck->GetOwner().GetWorldMatrix();
        const float fT = fTimer / 7.5f;
        const Vector3 vEye = oTruck.TransformPoint(Vector3(0.0f, -15.0f - 90.0f * fT, 3.0f));
        const Vector3 vLookAt = oTruck.TransformPoint(Vector3(0.0f, -5.0f, 1.0f));
        EXPECT_TRUE(IsNear(Shown().GetTranslation(), vEye, 1e-3f)) << fTimer;
        EXPECT_TRUE(IsNear(-Shown().GetAxisZ(), (vLookAt - vEye).GetNormalized(), 1e-4f)) << fTimer;
        EXPECT_NEAR(vEye.x, 100.0f + 15.0f + 90.0f * fT, 0.01f) << "ahead of a truck facing +X";
    }
}

// The countdown's three shots by the timer (2 s and 1 s still belong to the earlier shot); each new shot
// restarts its drift.
TEST_F(RcSpringCameraModeTest, TheCountdownCutsBetweenThreeShots)
{
    RcRace& oRace = MakeRace(E_RACE_STATE_COUNTDOWN, 3.0f);
    RcSpringCameraMode& oChase = StartChase();
    const struct
    {
        float fTimer;
        int iPhase;
        Vector3 vEye;
    } aCases[] = {{3.0f, 0, Vector3(1.63f, -2.32f, 0.67f)},
                  {2.0f, 0, Vector3(1.63f, -2.32f, 0.67f)},
                  {1.5f, 1, Vector3(-1.57f, -1.11f, 1.98f)},
                  {1.0f, 1, Vector3(-1.57f, -1.11f, 1.98f)},
                  {0.5f, 2, Vector3(-1.04f, 2.0f, 1.59f)}};
    int iPhase = 0;
    for (const auto& oCase : aCases)
    {
        oRace.SetStateTimer(oCase.fTimer);
        RunFrame();
        EXPECT_EQ(oChase.GetCountdownPhase(), oCase.iPhase) << oCase.fTimer;
        if (oCase.iPhase != iPhase)
        {
            EXPECT_FLOAT_EQ(oChase.GetCountdownProgress(), 0.000500000024f / 60.0f) << "restarted";
            iPhase = oCase.iPhase;
        }
        const Vector3 vEye = m_pTruck->GetOwner().GetWorldMatrix().TransformPoint(oCase.vEye);
        EXPECT_TRUE(IsNear(Shown().GetTranslation(), vEye, 1e-3f)) << oCase.fTimer;
    }
}

// The drift moves the eye along the truck's own axes: the same shot wherever the grid lies in the world.
TEST_F(RcSpringCameraModeTest, TheCountdownDriftDoesNotDependOnWhereTheTruckIs)
{
    Vector3 aOffsets[2];
    const Vector3 aPositions[2] = {Vector3(), Vector3(5000.0f, -3000.0f, 0.0f)};
    for (int i = 0; i < 2; ++i)
    {
        TearDown();
        SetUp();
        MakeRace(E_RACE_STATE_COUNTDOWN, 2.5f);
        StartChase(aPositions[i]);
        RunFrames(120);
        aOffsets[i] = Shown().GetTranslation() - m_pTruck->GetOwner().GetWorldPos();
    }
    EXPECT_TRUE(IsNear(aOffsets[1], aOffsets[0], 1e-2f));
    EXPECT_TRUE(IsNear(aOffsets[0], Vector3(1.63f, -2.32f, 0.67f), 1e-2f));
}

// Without a target the mode only turns its matrix on: the look-at point stays at the origin.
TEST_F(RcSpringCameraModeTest, WithoutATargetTheSpringsStayAtRest)
{
    RcSpringCameraMode& oChase = StartChase();
    m_pManager->SetTarget(nullptr, 0);
    m_pManager->SetMode(E_CAMERA_MODE_FALL, 0);
    m_pManager->SetMode(E_CAMERA_MODE_CHASE, 0);
    EXPECT_EQ(oChase.GetLookAt(), Vector3());
    EXPECT_EQ(oChase.GetHeading(), Vector3());
    RunFrames(3);
    EXPECT_TRUE(oChase.IsLookAtActive());
    EXPECT_EQ(oChase.GetDistanceSpring().m_fVelocity, 0.0f);
    EXPECT_FLOAT_EQ(QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetFov(), 70.0f * Math::DEG_TO_RAD);
}

} // namespace
