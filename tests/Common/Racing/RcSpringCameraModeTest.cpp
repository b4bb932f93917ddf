// The chase camera on a rig: the rest pose it enters, the springs that keep the eye behind a truck
// driving a circle, the wall that pulls the eye in, the intro and countdown shots, and the matrix the
// engine camera shows.

#include "Common/Racing/RcSpringCameraMode.h"

#include "Common/Racing/RcCameraModeMgr.h"
#include "Common/Racing/RcVehicle.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Common/Racing/CameraRig.h"
#include "tests/Corvane/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;
using Math::Quaternion;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

constexpr float DEGREE = 0.0174532924f;
const Vector3 TARGET_OFFSET(0.0f, 0.0f, 1.5f);

class RcSpringCameraModeTest : public CameraTesting::CameraRig
{
protected:
    void TearDown() override
    {
        g_uCameraRayGroupMask = 0xFFFFFFFFu;
        CameraRig::TearDown();
    }

    // The truck with its camera target offset, followed by player 0's chase camera.
    RcSpringCameraMode& StartChase(const Vector3& vPosition = {}, const Quaternion& qRotation = {})
    {
        m_pTruck = &MakeTruck("Truck", vPosition, qRotation);
        m_pTruck->SetCameraTargetOffset(TARGET_OFFSET);
        m_pManager = &MakeManager();
        StartLevel();
        m_pManager->SetTarget(m_pTruck, 0);
        m_pManager->SetMode(E_CAMERA_MODE_FALL, 0);
        m_pManager->SetMode(E_CAMERA_MODE_CHASE, 0);
        return *static_cast<RcSpringCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_CHASE, 0));
    }

    // The rest pose: 8 m from the look-at point, 20 degrees above the heading.
    static Vector3 RestEye(const Vector3& vLookAt, const Vector3& vHeading)
    {
        return vLookAt - vHeading * (8.0f * std::cos(20.0f * DEGREE)) +
               Vector3(0.0f, 0.0f, 8.0f * std::sin(20.0f * DEGREE));
    }

    static const Math::Matrix34& Shown()
    {
        return QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetMatrix();
    }

    RcVehicle* m_pTruck = nullptr;
    RcCameraModeMgr* m_pManager = nullptr;
};

// Entering jumps to the rest pose behind the truck; the engine camera keeps its matrix until the first
// physics step, then shows the look-at matrix with the normal field of view and the mode's planes.
TEST_F(RcSpringCameraModeTest, EnteringPutsTheEyeAtTheRestPoseBehindTheTruck)
{
    const Quaternion qTurned(Math::V_VECTOR3_Z, 90.0f * DEGREE);
    const Math::Matrix34 oBefore(Quaternion(Math::V_VECTOR3_X, 0.3f), Vector3(1.0f, 2.0f, 3.0f));
    QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->SetMatrix(oBefore);
    RcSpringCameraMode& oChase = StartChase(Vector3(10.0f, 20.0f, 0.0f), qTurned);
    const Vector3 vLookAt = Vector3(10.0f, 20.0f, 0.0f) + TARGET_OFFSET;
    const Vector3 vHeading = qTurned.Rotate(-Math::V_VECTOR3_Y);
    EXPECT_TRUE(IsNear(oChase.GetHeading(), vHeading));
    EXPECT_TRUE(IsNear(oChase.GetLookAt(), vLookAt));
    EXPECT_TRUE(IsNear(oChase.GetEye(), RestEye(vLookAt, vHeading), 1e-4f));
    EXPECT_FLOAT_EQ(oChase.GetFovDegrees(), 70.0f);
    QelGameEngine::UpdateCameras();
    EXPECT_TRUE(IsNear(Shown().GetTranslation(), oBefore.GetTranslation())) << "no physics step yet";

    RunFrame();
    EXPECT_TRUE(IsNear(Shown().GetTranslation(), oChase.GetEye(), 1e-4f));
    EXPECT_TRUE(IsNear(-Shown().GetAxisZ(), (vLookAt - oChase.GetEye()).GetNormalized(), 1e-4f));
    const Graphics::Camera& oGfx = *QelGameEngine::GetCamera(0)->GetGfxEngineCamera();
    EXPECT_FLOAT_EQ(oGfx.GetFov(), 70.0f * 0.017453293f);
    EXPECT_FLOAT_EQ(oGfx.GetNearPlane(), 0.1f);
    EXPECT_FLOAT_EQ(oGfx.GetFarPlane(), 10000.0f);
}

// A truck driving a circle at 15 m/s: the eye stays behind it within the tuned distance and its extent,
// never on the truck, and the camera looks at the truck's target offset.
TEST_F(RcSpringCameraModeTest, TheEyeStaysBehindATruckDrivingACircle)
{
    RcSpringCameraMode& oChase =
        StartChase(Vector3(30.0f, 0.0f, 0.0f), Quaternion(Math::V_VECTOR3_Z, 3.14159274f));
    const float fRadius = 30.0f;
    const float fAngularSpeed = 15.0f / fRadius;
    float fNearest = 100.0f;
    float fFarthest = 0.0f;
    for (int iFrame = 1; iFrame <= 900; ++iFrame)
    {
        const float fAngle = fAngularSpeed * static_cast<float>(iFrame) / 60.0f;
        const Vector3 vPosition(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle), 0.0f);
        // Driving counterclockwise: the truck's forward (-Y) along the tangent.
        const Quaternion qRotation(Math::V_VECTOR3_Z, fAngle + 3.14159274f);
        m_pTruck->GetOwner().SetPos(vPosition);
        m_pTruck->GetOwner().SetQuaternion(qRotation);
        RunFrame();
        const Vector3 vLookAt = vPosition + TARGET_OFFSET;
        const Vector3 vBehind = oChase.GetEye() - vLookAt;
        const float fDistance = vBehind.Length();
        fNearest = std::min(fNearest, fDistance);
        fFarthest = std::max(fFarthest, fDistance);
        ASSERT_LT(vBehind.Dot(qRotation.Rotate(-Math::V_VECTOR3_Y)), 0.0f) << iFrame;
        ASSERT_TRUE(
            IsNear(-Shown().GetAxisZ(), (oChase.GetLookAt() - oChase.GetEye()).GetNormalized(), 1e-4f));
        ASSERT_TRUE(IsNear(oChase.GetLookAt(), vLookAt, 1e-4f)) << iFrame;
    }
    EXPECT_GE(fNearest, 8.0f - 2.0f - 1e-3f);
    EXPECT_LE(fFarthest, 8.0f + 2.0f + 1e-3f);
    EXPECT_GT(fNearest, 7.5f) << "the springs hold the eye near its rest distance";
    EXPECT_FLOAT_EQ(oChase.GetDistanceSpring().m_fRestValue, 8.0f)
        << "nothing in the way: the tuned distance";
}

// A wall between the truck and the eye: the eye comes to rest in front of it; a wall closer than 1 m still
// leaves 1 m. The ray runs through the static shapes, against the camera mask.
TEST_F(RcSpringCameraModeTest, AWallBetweenTheTruckAndTheEyePullsTheEyeIn)
{
    struct WallCase
    {
        float fNear; // the wall's face toward the truck, metres behind it (+Y)
        float fRest;
    };
    const float fCosine = std::cos(20.0f * DEGREE);
    for (const WallCase& oCase : {WallCase{4.0f, 4.0f / fCosine}, WallCase{0.3f, 1.0f}})
    {
        TearDown();
        SetUp();
        g_uCameraRayGroupMask = 0xFFFFF9FFu;
        CameraTesting::WallScene oScene;
        oScene.AddBox(Vector3(-20.0f, oCase.fNear, -5.0f), Vector3(20.0f, oCase.fNear + 1.0f, 30.0f));
        RcSpringCameraMode& oChase = StartChase();
        RunFrames(600);
        EXPECT_NEAR(oChase.GetDistanceSpring().m_fRestValue, oCase.fRest, 1e-3f) << oCase.fNear;
        EXPECT_NEAR((oChase.GetEye() - oChase.GetLookAt()).Length(), oCase.fRest, 0.05f) << oCase.fNear;
        if (oCase.fRest > 1.0f)
        {
            EXPECT_LE(oChase.GetEye().y, oCase.fNear + 0.05f) << "in front of the wall";
        }
        ASSERT_FALSE(oScene.m_vCasts.empty());
        EXPECT_EQ(oScene.m_vCasts.back().m_eKind, Physics::E_SCENE_RAY_STATIC_SHAPES);
        EXPECT_EQ(oScene.m_vCasts.back().m_uGroupMask, 0xFFFFF9FFu);
        EXPECT_FLOAT_EQ(oScene.m_vCasts.back().m_fLength, 8.0f);
        EXPECT_TRUE(IsNear(oScene.m_vCasts.back().m_vOrigin, TARGET_OFFSET, 1e-4f));
    }
}

// The intro flies in from 105 m ahead of the truck to 15 m ahead, 3 m up, looking back at a point 5 m
// ahead; the shot follows the truck's placement.
TEST_F(RcSpringCameraModeTest, TheIntroShotFliesInTowardTheTruck)
{
    const Quaternion qTurned(Math::V_VECTOR3_Z, 90.0f * DEGREE);
    const Vector3 vTruck(100.0f, 50.0f, 2.0f);
    RcRace& oRace = MakeRace(E_RACE_STATE_INTRO, 7.5f);
    StartChase(vTruck, qTurned);
    const Math::Matrix34 oTruck(qTurned, vTruck);
    for (const float fTimer : {7.5f, 3.75f, 0.0f})
    {
        oRace.SetStateTimer(fTimer);
        RunFrame();
        const float fT = fTimer / 7.5f;
        const Vector3 vEye = oTruck.TransformPoint(Vector3(0.0f, -15.0f - 90.0f * fT, 3.0f));
        const Vector3 vLookAt = oTruck.TransformPoint(Vector3(0.0f, -5.0f, 1.0f));
        EXPECT_TRUE(IsNear(Shown().GetTranslation(), vEye, 1e-3f)) << fTimer;
        EXPECT_TRUE(IsNear(-Shown().GetAxisZ(), (vLookAt - vEye).GetNormalized(), 1e-4f)) << fTimer;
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
        EXPECT_TRUE(IsNear(Shown().GetTranslation(), oCase.vEye, 1e-3f)) << oCase.fTimer;
    }
}

// The drift moves the eye along the truck's own axes: the same shot wherever the grid lies in the world.
TEST_F(RcSpringCameraModeTest, TheCountdownDriftDoesNotDependOnWhereTheTruckIs)
{
    Vector3 aOffsets[2];
    const Vector3 aPositions[2] = {Vector3(), Vector3(5000.0f, -3000.0f, 40.0f)};
    for (int i = 0; i < 2; ++i)
    {
        TearDown();
        SetUp();
        MakeRace(E_RACE_STATE_COUNTDOWN, 2.5f);
        StartChase(aPositions[i]);
        RunFrames(120);
        aOffsets[i] = Shown().GetTranslation() - aPositions[i];
    }
    EXPECT_TRUE(IsNear(aOffsets[1], aOffsets[0], 2e-3f));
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
    EXPECT_FLOAT_EQ(QelGameEngine::GetCamera(0)->GetGfxEngineCamera()->GetFov(), 70.0f * 0.017453293f);
}

} // namespace
