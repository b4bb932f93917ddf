// The test drive's chase camera behind a showroom car on the physics: the countdown shots it enters with,
// the springs held at rest before the start, the view turned onto the wheels' plane while racing, the ray
// masks of the capsule ray mode, and the close-up's eye kept off the car's capsule and in front of walls.

#include "Sources/Showroom/HvChaseCameraMode.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Showroom/HvCamModeMgr.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Corvane;
using Math::Matrix34;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

constexpr int TOGGLE_CLOSE_UP = 165;

RcVehicle* AddCar(GameServices::Actor& oActor)
{
    return static_cast<RcVehicle*>(
        oActor.AddComponent(std::make_unique<HvVehicle>(oActor, GameServices::CreationDesc())));
}

float AngleBetween(const Vector3& vA, const Vector3& vB)
{
    return std::acos(std::clamp(vA.GetNormalized().Dot(vB.GetNormalized()), -1.0f, 1.0f));
}

// The distance from the point to the segment between the two ends.
float DistanceToSegment(const Vector3& vPoint, const Vector3& vFrom, const Vector3& vTo)
{
    const Vector3 vAlong = vTo - vFrom;
    const float fShare = std::clamp((vPoint - vFrom).Dot(vAlong) / vAlong.LengthSquared(), 0.0f, 1.0f);
    return (vPoint - (vFrom + vAlong * fShare)).Length();
}

class HvChaseCameraModeTest : public CameraTesting::CameraRig
{
protected:
    // A level run by an earlier test (the test drive's) may have left the engine in its capsule ray mode.
    void SetUp() override
    {
        CameraRig::SetUp();
        QelGameContext::GetInstance().SetCapsuleRayMode(false);
    }

    void TearDown() override
    {
        CameraRig::TearDown();
        QelGameContext::GetInstance().SetCapsuleRayMode(false);
    }

    // A showroom car facing -Y at the origin, its body 2 m long and nobody driving it, the race in that
    // state, player 0's chase camera on it.
    HvChaseCameraMode& StartChase(RaceState eState)
    {
        VehicleRecipe oRecipe;
        oRecipe.pfnAddVehicle = &AddCar;
        oRecipe.vBoxSize = Vector3(1.8f, 2.0f, 1.4f);
        oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
        m_pCar = static_cast<HvVehicle*>(&MakePhysicalTruck("Car", Vector3(), 0.0f, oRecipe));
        m_pManager = &MakeManager<HvCamModeMgr, RcSpringCamera>();
        MakeRace(eState, 0.0f);
        StartLevel();
        m_pManager->SetTarget(m_pCar, 0);
        m_pManager->SetMode(E_CAMERA_MODE_FALL, 0);
        m_pManager->SetMode(E_CAMERA_MODE_CHASE, 0);
        return *static_cast<HvChaseCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_CHASE, 0));
    }

    // Frames with nothing pressed.
    void RunIdleFrames(int iFrames)
    {
        for (int iFrame = 0; iFrame < iFrames; ++iFrame)
        {
            Input::InputManager::GetInstance().BeginFrame();
            HoldCar();
            RunFrame();
        }
    }
    // The car kept where it stands once the test asks so (the rig's physics runs on during a close-up).
    void HoldCar()
    {
        if (!m_bHoldCar)
        {
            return;
        }
        Physics::Actor& oBody = *m_pCar->m_pRigidBody->GetPhysicActor(0);
        if (!m_bHeldPose)
        {
            m_oHeldPose = oBody.GetGlobalPose();
            m_bHeldPose = true;
        }
        m_pCar->m_pVehiclePhysic->SetPose(m_oHeldPose.GetTranslation(), m_oHeldPose.GetQuaternion());
    }
    void ToggleCloseUp()
    {
        Input::InputManager::GetInstance().BeginFrame();
        HoldCar();
        Input::InputManager::GetInstance().PressEvent(TOGGLE_CLOSE_UP, 0);
        RunFrame();
        Input::InputManager::GetInstance().ReleaseEvent(TOGGLE_CLOSE_UP, 0);
    }

    // How far the point is outside the car's capsule.
    float OutsideCapsule(const Vector3& vPoint) const
    {
        const Matrix34 oPose = m_pCar->m_oCapsule.GetPose();
        const float fHalfAxis = HvVehicle::s_fCapsuleHeight * 0.5f - HvVehicle::s_fCapsuleRadius;
        return DistanceToSegment(vPoint, oPose.TransformPoint(Vector3(0.0f, -fHalfAxis, 0.0f)),
                                 oPose.TransformPoint(Vector3(0.0f, fHalfAxis, 0.0f))) -
               HvVehicle::s_fCapsuleRadius;
    }
    Vector3 CarOrigin() const { return m_pCar->GetOwner().GetWorldMatrix().GetTranslation(); }

    HvVehicle* m_pCar = nullptr;
    RcCameraModeMgr* m_pManager = nullptr;
    bool m_bHoldCar = false;
    bool m_bHeldPose = false;
    Matrix34 m_oHeldPose; // world: the car body's, from the first frame held
};

} // namespace

// The test drive's three countdown shots: eyes and look-at points round the car, no drift.
TEST_F(HvChaseCameraModeTest, EnteringSetsTheTestDrivesCountdownShots)
{
    const HvChaseCameraMode& oChase = StartChase(E_RACE_STATE_RACING);
    struct Case
    {
        Vector3 vEye;
        Vector3 vLookAt;
    };
    const Case aCases[] = {{{1.76f, -4.74f, 2.21f}, {1.44f, -3.87f, 1.83f}},
                           {{-3.16f, -1.53f, 1.37f}, {-2.3f, -1.08f, 1.1f}},
                           {{-2.09f, 4.31f, 0.65f}, {-1.54f, 3.49f, 0.51f}}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const RcSpringCameraMode::CountdownShot& oShot = oChase.s_aShots[i];
        EXPECT_TRUE(IsNear(oShot.m_vEye, aCases[i].vEye, 0.0f));
        EXPECT_TRUE(IsNear(oShot.m_vLookAt, aCases[i].vLookAt, 0.0f));
        EXPECT_TRUE(IsNear(oShot.m_vDrift, Vector3(), 0.0f));
    }
}

// Before the start the springs stand at rest whatever moves them; once racing they move again.
TEST_F(HvChaseCameraModeTest, TheSpringsRestInTheIntroAndTheCountdown)
{
    for (RaceState eState : {E_RACE_STATE_INTRO, E_RACE_STATE_COUNTDOWN})
    {
        SCOPED_TRACE(static_cast<int>(eState));
        HvChaseCameraMode& oChase = StartChase(eState);
        m_pCar->m_pRigidBody->GetPhysicActor(0)->SetAngularVelocity(Vector3(0.0f, 0.0f, 3.0f));
        RunIdleFrames(10);
        for (const CameraSpring* pSpring :
             {&oChase.GetPitchSpring(), &oChase.GetYawSpring(), &oChase.GetDistanceSpring()})
        {
            EXPECT_EQ(pSpring->m_fValue, pSpring->m_fRestValue);
            EXPECT_EQ(pSpring->m_fVelocity, 0.0f);
        }
        CameraRig::TearDown();
        CameraRig::SetUp();
    }
}

// While racing, a car whose front (or right) wheels sit 0.4 m higher in their suspension than the others
// has the view turned by the angle between the wheels' line and the body's axis, about the eye.
TEST_F(HvChaseCameraModeTest, WhileRacingTheViewTurnsOntoTheWheelsPlane)
{
    struct Case
    {
        const char* szName;
        bool bFrontRaised; // else the right side
    };
    for (const Case& oCase : {Case{"front", true}, Case{"right", false}})
    {
        SCOPED_TRACE(oCase.szName);
        HvChaseCameraMode& oChase = StartChase(E_RACE_STATE_RACING);
        RcPhysicWheel* const* apWheels = m_pCar->m_pVehiclePhysic->GetWheels();
        Vector3 vFront, vRear, vLeft, vRight;
        for (unsigned int i = 0; i < m_pCar->m_pVehiclePhysic->m_nWheelCount; ++i)
        {
            const Vector3 vOffset = apWheels[i]->GetOffset();
            const bool bRaised = oCase.bFrontRaised ? vOffset.y < 0.0f : vOffset.x > 0.0f;
            apWheels[i]->m_fCompression = bRaised ? 0.4f : 0.0f;
        }
        for (unsigned int i = 0; i < m_pCar->m_pVehiclePhysic->m_nWheelCount; ++i)
        {
            const Vector3 vOffset = apWheels[i]->GetOffset();
            (vOffset.y < 0.0f ? vFront : vRear) += vOffset * 0.5f;
            (vOffset.x > 0.0f ? vRight : vLeft) += vOffset * 0.5f;
        }
        const float fSpan = oCase.bFrontRaised ? (vFront - vRear).Length() : (vRight - vLeft).Length();
        const float fExpected = std::atan(0.4f / fSpan);
        RunIdleFrames(3);
        Matrix34 oLookAt;
        BuildLookAtMatrix(oLookAt, oChase.GetLookAt(), oChase.GetEye(), oChase.GetUp());
        const Matrix34& oShown = oChase.GetMatrix();
        const float fTurn = oCase.bFrontRaised ? AngleBetween(oShown.GetAxisZ(), oLookAt.GetAxisZ())
                                               : AngleBetween(oShown.GetAxisX(), oLookAt.GetAxisX());
        EXPECT_NEAR(fTurn, fExpected, 2e-3f);
        EXPECT_TRUE(IsNear(oShown.GetTranslation(), oLookAt.GetTranslation(), 1e-5f)) << "about the eye";
        CameraRig::TearDown();
        CameraRig::SetUp();
    }
}

// In the capsule ray mode the chase camera narrows the camera's and the wheels' ray masks as it is made;
// otherwise it leaves them as they are.
TEST_F(HvChaseCameraModeTest, TheCapsuleRayModeNarrowsTheRayMasks)
{
    StartChase(E_RACE_STATE_RACING);
    EXPECT_EQ(g_uCameraRayGroupMask, 0xFFFFFFFFu);
    EXPECT_EQ(g_uWheelRayGroupMask, 0xFFFFFD83u);
    CameraRig::TearDown();
    CameraRig::SetUp();
    g_uWheelRayGroupMask = 0xFFFFFFC3u;
    QelGameContext::GetInstance().SetCapsuleRayMode(true);
    StartChase(E_RACE_STATE_RACING);
    EXPECT_EQ(g_uCameraRayGroupMask, 0xFFFFF9FFu) << "past the respawning trucks and the capsules";
    EXPECT_EQ(g_uWheelRayGroupMask, 0xFFFFF983u) << "past every body, the respawning trucks and the capsules";
}

// In a close-up the eye stands 2 m off the car's capsule, where a ray from far out meets it, and circles
// there; the capsule follows the car.
TEST_F(HvChaseCameraModeTest, TheCloseUpEyeKeepsItsDistanceFromTheCarsCapsule)
{
    HvChaseCameraMode& oChase = StartChase(E_RACE_STATE_RACING);
    ASSERT_NE(m_pCar->m_oCapsule.GetActor(), nullptr);
    RunIdleFrames(5);
    ToggleCloseUp();
    const HvCloseUpState& oCloseUp = oChase.GetCloseUp();
    ASSERT_TRUE(oCloseUp.IsOn());
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        RunIdleFrames(1);
        const float fOff = OutsideCapsule(oCloseUp.GetEye());
        EXPECT_GT(fOff, 1.5f) << iFrame;
        EXPECT_LE(fOff, oCloseUp.GetDistance() + 1e-3f) << iFrame;
    }
    EXPECT_TRUE(IsNear(m_pCar->m_oCapsule.GetActor()->GetGlobalPose().GetTranslation(),
                       m_pCar->m_oCapsule.GetPose().GetTranslation(), 1e-3f));
}

// A wall behind the car brings the eye in front of it; a wall and a roof inside the eye's reach of the body
// hold the eye where it was, and after half a second held the circling turns round.
TEST_F(HvChaseCameraModeTest, WallsStopTheCloseUpEyeAndTurnItsCirclingRound)
{
    struct Case
    {
        const char* szName;
        float fWallFace; // m behind the car's origin
        bool bHeld;
    };
    for (const Case& oCase : {Case{"in front of the wall", 4.0f, false}, Case{"held", 1.2f, true}})
    {
        SCOPED_TRACE(oCase.szName);
        HvChaseCameraMode& oChase = StartChase(E_RACE_STATE_RACING);
        RunIdleFrames(60);
        m_bHoldCar = true;
        m_bHeldPose = false;
        const float fBack = CarOrigin().y;
        AddStaticBox(Vector3(0.0f, fBack + oCase.fWallFace + 0.25f, 1.0f), Vector3(40.0f, 0.5f, 20.0f));
        if (oCase.bHeld)
        {
            // A roof close over the car too, so that no eye the circling tries gets out over the wall.
            AddStaticBox(CarOrigin() + Vector3(0.0f, 0.0f, 2.25f), Vector3(40.0f, 40.0f, 0.5f));
        }
        ToggleCloseUp();
        const HvCloseUpState& oCloseUp = oChase.GetCloseUp();
        const Vector3 vHeld = oCloseUp.GetEye();
        for (int iFrame = 0; iFrame < 20; ++iFrame)
        {
            RunIdleFrames(1);
            if (oCase.bHeld)
            {
                EXPECT_TRUE(IsNear(oCloseUp.GetEye(), vHeld, 1e-4f)) << iFrame;
            }
            else
            {
                EXPECT_LT(oCloseUp.GetEye().y, fBack + oCase.fWallFace) << iFrame;
                EXPECT_GT(OutsideCapsule(oCloseUp.GetEye()), 0.0f) << iFrame;
            }
        }
        EXPECT_EQ(oCloseUp.GetOrbitDirection(), 1.0f);
        RunIdleFrames(20);
        EXPECT_EQ(oCloseUp.GetOrbitDirection(), oCase.bHeld ? -1.0f : 1.0f);
        CameraRig::TearDown();
        CameraRig::SetUp();
    }
}
