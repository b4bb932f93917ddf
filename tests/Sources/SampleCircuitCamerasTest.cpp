// The race cameras end to end on the sample circuit, raced by two local players in split screen: each
// engine camera holds its player's modes; the intro follows the first computer line at 30 m/s until the
// Validate starts the countdown and the chase cameras; the chase eye stays behind a truck driving a circle;
// a wall behind a truck pulls its eye in; a truck in the water shows the fall camera; a finished truck is
// filmed by the nearest trackside camera whose radius holds it, and away from them by the fixed views in
// turn. What the cameras showed is read from the graphics cameras, the engine's record of each view.

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcIntroCameraMode.h"
#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Camera/RcScenaricCameraMode.h"
#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Corvane;
using Math::Matrix34;
using Math::Quaternion;
using Math::Vector3;

namespace
{

constexpr float s_fRadToDeg = 57.2957795f;

const char* const s_aszModeNames[E_CAMERA_MODE_COUNT] = {"Intro", "Chase", "Rear", "Left",    "Right",
                                                         "Front", "Up",    "Fall", "Scenaric"};

// Degrees between the view's direction (its -Z axis) and the way from its eye to the point. From the sine
// and the cosine both: the arc cosine of a float alone cannot tell anything under 0.02 degrees from 0.
float DegreesOffView(const Matrix34& oView, const Vector3& vPoint)
{
    const Vector3 vWay = (vPoint - oView.GetTranslation()).GetNormalized();
    const Vector3 vView = -oView.GetAxisZ();
    return std::atan2(vView.Cross(vWay).Length(), vView.Dot(vWay)) * s_fRadToDeg;
}

Vector3 Horizontal(const Vector3& vVector)
{
    return Vector3(vVector.x, vVector.y, 0.0f).GetNormalized();
}

class SampleCircuitCamerasTest : public RaceLevelRun
{
protected:
    // The circuit's one-lap race for two local players and no computer driver, in its intro, shown by the
    // engine's two cameras.
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        QelGameEngine::CreateCameras();
        GwRaceManager& oRaces = *g_pGwRaceManager;
        std::uint32_t uRace = 0;
        ASSERT_TRUE(oRaces.FindRaceIndex(Core::StringId("CIRCUIT_A"), uRace));
        oRaces.SelectRace(uRace, 0, 1, 0);
        oRaces.m_uLocalPlayerCount = 2;
        oRaces.m_uRacerCount = 2;
        ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(oRaces.GetSelectedLevelFile())), 0);
        TakeRacers();
        ASSERT_EQ(m_vRacers.size(), 2u);
        ASSERT_NE(g_pRcCameraModeMgr, nullptr);
        m_pCameras = g_pRcCameraModeMgr;
        ASSERT_NE(m_pCameras->GetSpringCamera(), nullptr);
        for (const auto& pPoint : GameServices::ObjectFactory::GetActorByName("AIPath1")->GetChildren())
        {
            m_vLine.push_back(pPoint->GetWorldPos());
        }
        ASSERT_GE(m_vLine.size(), 3u);
    }

    // The level goes first, and its camera modes with it.
    void TearDown() override
    {
        RaceLevelRun::TearDown();
        QelGameEngine::DestroyCameras();
    }

    static QelCamera& Camera(int iPlayer) { return *QelGameEngine::GetCamera(iPlayer); }
    // What camera p showed at the end of the last frame.
    static const Matrix34& Shown(int iPlayer) { return Camera(iPlayer).GetGfxEngineCamera()->GetMatrix(); }
    RcVehicle& Truck(std::uint8_t uPlayer) const { return *m_pCameras->GetTarget(uPlayer); }
    const RcSpringCamera& Spring() const { return *m_pCameras->GetSpringCamera(); }
    // The player's current mode is the mode of that index, and it is what the player's camera shows.
    void ExpectShowing(int iIndex, std::uint8_t uPlayer) const
    {
        EXPECT_EQ(m_pCameras->GetCurrentMode(uPlayer), iIndex) << "player " << int(uPlayer);
        EXPECT_EQ(Camera(uPlayer).GetCurrentMode(), m_pCameras->GetMode(iIndex, uPlayer))
            << s_aszModeNames[iIndex] << ", player " << int(uPlayer);
    }

    // The intro ended by player 0's Validate.
    void PressValidate()
    {
        Input::InputManager::GetInstance().PressEvent(RcHumanController::s_iValidateEvent, 0);
        RunRaceFrame();
        Input::InputManager::GetInstance().ReleaseEvent(RcHumanController::s_iValidateEvent, 0);
        ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_COUNTDOWN);
    }
    // The intro ended, then the countdown run out.
    void StartRacing()
    {
        PressValidate();
        for (int i = 0; i < s_iFrameCap && g_pRcRace->GetState() == E_RACE_STATE_COUNTDOWN; ++i)
        {
            RunRaceFrame();
        }
        ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);
    }

    // The truck's body put there, level, facing the heading, moving with the velocities.
    static void Place(RcVehicle& oTruck, const Vector3& vPosition, const Vector3& vHeading,
                      const Vector3& vVelocity = Vector3(), const Vector3& vSpin = Vector3())
    {
        Physics::Actor* pBody = oTruck.m_pRigidBody->GetPhysicActor(0);
        const float fYaw = std::atan2(vHeading.x, -vHeading.y);
        pBody->SetGlobalPose(Matrix34(Quaternion(Math::V_VECTOR3_Z, fYaw), vPosition));
        pBody->SetLinearVelocity(vVelocity);
        pBody->SetAngularVelocity(vSpin);
    }
    // The truck carried along the first computer line, from its point nearest to the truck, at fSpeed, a
    // frame each step, until it has finished the race (at most a lap and a half).
    void DriveToTheFinish(RcVehicle& oTruck, float fSpeed)
    {
        const Vector3 vFrom = oTruck.GetOwner().GetWorldPos();
        std::size_t uPoint = 0;
        for (std::size_t i = 1; i < m_vLine.size(); ++i)
        {
            if ((m_vLine[i] - vFrom).LengthSquared() < (m_vLine[uPoint] - vFrom).LengthSquared())
            {
                uPoint = i;
            }
        }
        const float fStep = fSpeed * s_fFrame;
        for (std::size_t uLeg = 0; uLeg < m_vLine.size() * 3 / 2 && !oTruck.m_bFinished; ++uLeg)
        {
            const Vector3 vA = m_vLine[(uPoint + uLeg) % m_vLine.size()];
            const Vector3 vLeg = m_vLine[(uPoint + uLeg + 1) % m_vLine.size()] - vA;
            const Vector3 vHeading = vLeg.GetNormalized();
            for (float fAlong = 0.0f; fAlong < vLeg.Length() && !oTruck.m_bFinished; fAlong += fStep)
            {
                Place(oTruck, vA + vHeading * fAlong + Vector3(0.0f, 0.0f, RideHeight(oTruck)), vHeading,
                      vHeading * fSpeed);
                RunRaceFrame();
            }
        }
    }
    // The point the chase camera looks at: the truck's reference point and its camera target offset.
    static Vector3 CameraTarget(const RcVehicle& oTruck)
    {
        return oTruck.GetReferencePosition() +
               oTruck.m_pRigidBody->GetPhysicActor(0)->GetGlobalOrientation().Rotate(
                   oTruck.GetCameraTargetOffset());
    }
    // Metres of the truck's body over the road when its wheels touch it (5 cm into their travel, so that
    // the truck counts as on the ground and its player is not given an automatic respawn for its air time).
    static float RideHeight(const RcVehicle& oTruck)
    {
        return std::fabs(oTruck.m_pVehiclePhysic->GetWheels()[0]->m_vOffset.z) - 0.05f;
    }

    RcCameraModeMgr* m_pCameras = nullptr;
    std::vector<Vector3> m_vLine; // the points of AIPath1, world
};

} // namespace

// Each engine camera holds the nine modes of its player, each following that player's truck. The intro
// mode's virtual target runs along the first computer line at 30 m/s and camera 0 shows it, alone while
// the screen is whole; the Validate starts the countdown, which splits the screen and shows each player's
// chase camera around its own truck.
TEST_F(SampleCircuitCamerasTest, TheIntroFollowsTheFirstLineThenTheCountdownShowsEachPlayersChase)
{
    EXPECT_NE(&Truck(0), &Truck(1));
    for (std::uint8_t uPlayer = 0; uPlayer < 2; ++uPlayer)
    {
        EXPECT_EQ(Camera(uPlayer).GetModes().size(), std::size_t(E_CAMERA_MODE_COUNT));
        for (int iIndex = 0; iIndex < E_CAMERA_MODE_COUNT; ++iIndex)
        {
            const RcCameraMode* pMode = m_pCameras->GetMode(iIndex, uPlayer);
            ASSERT_NE(pMode, nullptr) << s_aszModeNames[iIndex];
            EXPECT_EQ(Camera(uPlayer).FindMode(Core::StringId(s_aszModeNames[iIndex])), pMode);
            EXPECT_EQ(pMode->GetPlayer(), uPlayer);
        }
        EXPECT_EQ(Camera(uPlayer).GetTarget(), &Truck(uPlayer).GetOwner());
        ExpectShowing(E_CAMERA_MODE_INTRO, uPlayer);
    }
    auto& oIntro = static_cast<RcIntroCameraMode&>(*m_pCameras->GetMode(E_CAMERA_MODE_INTRO, 0));
    ASSERT_NE(oIntro.GetPath(), nullptr);
    ASSERT_EQ(oIntro.GetPath()->GetPointCount(), static_cast<int>(m_vLine.size()));
    EXPECT_LT((oIntro.GetPath()->GetPoint(0) - m_vLine[0]).Length(), 1e-3f);
    EXPECT_FLOAT_EQ(oIntro.GetSpeed(), 30.0f);

    // Past the smoothing's first four seconds, the virtual target keeps the line's pace.
    Vector3 vBefore;
    for (int i = 0; i < 300; ++i)
    {
        if (i == 240)
        {
            vBefore = oIntro.GetTargetPosition();
        }
        RunRaceFrame();
    }
    EXPECT_NEAR((oIntro.GetTargetPosition() - vBefore).Length(), 30.0f, 1.0f) << "metres in a second";
    EXPECT_EQ(g_pRcRace->GetState(), E_RACE_STATE_INTRO);
    EXPECT_FALSE(m_pEngine->IsSplitModeOn());
    EXPECT_TRUE(Shown(0).GetTranslation() == oIntro.GetEye());
    EXPECT_LT(DegreesOffView(Shown(0), oIntro.GetLookAt()), 0.01f);
    const float fDistance = (oIntro.GetLookAt() - oIntro.GetEye()).Length();
    const CameraSpring& oDistance = Spring().GetDistanceSpring();
    EXPECT_LE(std::fabs(fDistance - oDistance.m_fRestValue), oDistance.m_fMaxExtent + 1e-3f);

    PressValidate();
    for (int i = 0; i < 30; ++i)
    {
        RunRaceFrame();
    }
    EXPECT_TRUE(m_pEngine->IsSplitModeOn());
    for (std::uint8_t uPlayer = 0; uPlayer < 2; ++uPlayer)
    {
        ExpectShowing(E_CAMERA_MODE_CHASE, uPlayer);
        EXPECT_FALSE(m_pCameras->IsAutoCamera(uPlayer));
        const Vector3 vTruck = Truck(uPlayer).GetOwner().GetWorldPos();
        EXPECT_LT((Shown(uPlayer).GetTranslation() - vTruck).Length(), 10.0f) << "a shot close to the truck";
    }
    EXPECT_FALSE(Shown(0).GetTranslation() == Shown(1).GetTranslation());
}

// Carried round a circle of 6 m at 6 m/s on the main straight, the truck keeps player 0's chase eye behind
// it, at the tuned distance within its extent (the wall test finding no wall there), looking at its
// camera target; player 1's camera keeps to player 1's truck, still on the grid.
TEST_F(SampleCircuitCamerasTest, TheChaseEyeStaysBehindATruckDrivingACircle)
{
    StartRacing();
    RcVehicle& oTruck = Truck(0);
    oTruck.SetDisableGravity(true);
    const GameServices::Actor& oLine = *GameServices::ObjectFactory::GetActorByName("StartLine");
    const Vector3 vForward = Horizontal(-oLine.GetWorldMatrix().GetAxisY());
    float fRoad = 0.0f;
    const Vector3 vCentre = oLine.GetWorldPos() + vForward * 40.0f;
    ASSERT_TRUE(IsRoad(SurfaceBelow(vCentre, &fRoad)));
    const float fRadius = 6.0f;
    const float fSpeed = 6.0f;
    const float fTurn = fSpeed / fRadius; // radians per second, anticlockwise
    const CameraSpring& oDistance = Spring().GetDistanceSpring();
    const CameraSpring& oYaw = Spring().GetYawSpring();
    const auto& oChase = static_cast<const RcSpringCameraMode&>(*m_pCameras->GetMode(E_CAMERA_MODE_CHASE, 0));
    float fNearest = 1e30f;
    float fFarthest = 0.0f;
    for (int iFrame = 0; iFrame < 420; ++iFrame)
    {
        const float fAngle = fTurn * s_fFrame * static_cast<float>(iFrame);
        const Vector3 vOut(std::cos(fAngle), std::sin(fAngle), 0.0f);
        const Vector3 vHeading(-vOut.y, vOut.x, 0.0f);
        Place(oTruck, Vector3(vCentre.x, vCentre.y, fRoad + RideHeight(oTruck)) + vOut * fRadius, vHeading,
              vHeading * fSpeed, Vector3(0.0f, 0.0f, fTurn));
        RunRaceFrame();
        if (iFrame < 60)
        {
            continue; // the eye comes round from where the grid left it
        }
        ExpectShowing(E_CAMERA_MODE_CHASE, 0);
        const Matrix34& oShown = Shown(0);
        ASSERT_TRUE(oShown.GetTranslation() == oChase.GetEye()) << iFrame;
        const Vector3 vLookAt = CameraTarget(oTruck);
        ASSERT_LT((oChase.GetLookAt() - vLookAt).Length(), 0.2f) << iFrame;
        ASSERT_LT(DegreesOffView(oShown, oChase.GetLookAt()), 3.0f) << iFrame;
        EXPECT_FLOAT_EQ(oChase.GetDistanceSpring().m_fRestValue, oDistance.m_fRestValue) << "no wall";
        const float fApart = (oChase.GetLookAt() - oChase.GetEye()).Length();
        fNearest = std::min(fNearest, fApart);
        fFarthest = std::max(fFarthest, fApart);
        const Vector3 vToTruck = Horizontal(oChase.GetLookAt() - oChase.GetEye());
        const Vector3 vTruckHeading =
            Horizontal(oTruck.GetOwner().GetWorldQuaternion().Rotate(-Math::V_VECTOR3_Y));
        ASSERT_GT(vToTruck.Dot(vTruckHeading), std::cos(oYaw.m_fMaxExtent + 0.05f)) << "behind, " << iFrame;
        EXPECT_GT(oShown.GetTranslation().z, vLookAt.z) << iFrame;
    }
    EXPECT_GE(fNearest, oDistance.m_fRestValue - oDistance.m_fMaxExtent - 1e-3f) << "never on the truck";
    EXPECT_LE(fFarthest, oDistance.m_fRestValue + oDistance.m_fMaxExtent + 1e-3f);
    EXPECT_LT(fFarthest - fNearest, 2.0f * oDistance.m_fMaxExtent);

    ExpectShowing(E_CAMERA_MODE_CHASE, 1);
    const Vector3 vEye = Shown(1).GetTranslation();
    const Vector3 vParked = CameraTarget(Truck(1));
    const Vector3 vParkedHeading =
        Horizontal(Truck(1).GetOwner().GetWorldQuaternion().Rotate(-Math::V_VECTOR3_Y));
    EXPECT_GT(Horizontal(vParked - vEye).Dot(vParkedHeading), std::cos(oYaw.m_fMaxExtent)) << "behind";
    EXPECT_LE(std::fabs((vParked - vEye).Length() - oDistance.m_fRestValue), oDistance.m_fMaxExtent + 1e-3f);
}

// Pushed off the main straight into the water, on the side away from player 1's truck (pushed across the
// grid, it would take that light truck into the water with it), player 0's truck is set respawning: its
// camera shows the fall camera, whose eye stays where it was put while it keeps looking at the falling
// truck; back on the road, the chase camera again. Player 1's camera stays on its chase camera all along.
TEST_F(SampleCircuitCamerasTest, ATruckInTheWaterShowsTheFallCameraUntilItIsBack)
{
    StartRacing();
    RcVehicle& oTruck = Truck(0);
    const Vector3 vRight = oTruck.GetOwner().GetWorldQuaternion().Rotate(Math::V_VECTOR3_X);
    const Vector3 vToOther = Truck(1).GetOwner().GetWorldPos() - oTruck.GetOwner().GetWorldPos();
    const Vector3 vSideways = vRight * (vRight.Dot(vToOther) > 0.0f ? -20.0f : 20.0f);
    Push(oTruck, vSideways, 45);
    int iFrames = RunUntilRespawning(oTruck);
    ASSERT_TRUE(oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING]);
    RunRaceFrame();
    ExpectShowing(E_CAMERA_MODE_FALL, 0);
    const Vector3 vEye = Shown(0).GetTranslation();
    int iFalling = 0;
    while (oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] && iFrames++ < s_iFrameCap)
    {
        const Vector3 vTruck = oTruck.GetOwner().GetWorldPos();
        RunRaceFrame();
        if (oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING])
        {
            ++iFalling;
            ASSERT_TRUE(Shown(0).GetTranslation() == vEye) << "the eye stays";
            // The fall mode aims where the truck was as the frame began; the view shown sways about that
            // aim with the shake of the truck's landing on the ground under the water.
            const Matrix34& oAim = m_pCameras->GetMode(E_CAMERA_MODE_FALL, 0)->GetMatrix();
            ASSERT_TRUE(oAim.GetTranslation() == vEye);
            ASSERT_LT(DegreesOffView(oAim, vTruck), 0.05f) << "looking at the truck";
        }
        ExpectShowing(E_CAMERA_MODE_CHASE, 1);
    }
    EXPECT_GT(iFalling, 30);
    RunRaceFrame();
    ExpectShowing(E_CAMERA_MODE_CHASE, 0);
}

// Player 0's truck finishes the one-lap race while player 1 races on. At the line the nearest enabled
// trackside camera whose radius holds the truck films it, aimed at it; held away from every trackside
// camera the truck is filmed by a fixed view picked at random, then by the next view every 5000 ms of whole
// frame milliseconds (16 a frame), 6 wrapping to 2, each view where its view camera puts it.
TEST_F(SampleCircuitCamerasTest, AFinishedTruckIsFilmedByTheTriggerCamerasThenByTheViewsInTurn)
{
    StartRacing();
    RcVehicle& oTruck = Truck(0);
    oTruck.SetDisableGravity(true);
    DriveToTheFinish(oTruck, 30.0f);
    ASSERT_TRUE(oTruck.m_bFinished);
    const Vector3 vFinish = oTruck.GetOwner().GetWorldPos();
    const Vector3 vHeading = Horizontal(oTruck.GetOwner().GetWorldQuaternion().Rotate(-Math::V_VECTOR3_Y));
    // The race goes on for player 1; player 0's automatic camera takes over.
    const RcScenaricCamera* pNearest = nullptr;
    for (int i = 0; i < RcCameraModeMgr::s_iScenaricCameras; ++i)
    {
        const RcScenaricCamera* pCamera = m_pCameras->GetScenaricCamera(i);
        const float fApart = pCamera ? (pCamera->GetOwner().GetWorldPos() - vFinish).Length() : 1e30f;
        if (pCamera && pCamera->IsEnabled() && fApart <= pCamera->GetTriggerRadius() &&
            (!pNearest || fApart < (pNearest->GetOwner().GetWorldPos() - vFinish).Length()))
        {
            pNearest = pCamera;
        }
    }
    ASSERT_NE(pNearest, nullptr) << "a trackside camera at the line";
    for (int i = 0; i < 3; ++i)
    {
        Place(oTruck, vFinish, vHeading);
        RunRaceFrame();
    }
    EXPECT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);
    EXPECT_TRUE(m_pEngine->IsSplitModeOn());
    EXPECT_TRUE(m_pCameras->IsAutoCamera(0));
    ExpectShowing(E_CAMERA_MODE_SCENARIC, 0);
    const auto& oScenaric =
        static_cast<const RcScenaricCameraMode&>(*m_pCameras->GetMode(E_CAMERA_MODE_SCENARIC, 0));
    EXPECT_EQ(oScenaric.GetCamera(), pNearest);
    EXPECT_TRUE(pNearest->IsFollowingTarget());
    EXPECT_TRUE(Shown(0).GetTranslation() == pNearest->GetOwner().GetWorldPos());
    EXPECT_LT(DegreesOffView(Shown(0), vFinish), 0.01f);

    // The line's point farthest from every trackside camera, out of every radius.
    Vector3 vAway;
    float fClearest = 0.0f;
    for (const Vector3& vPoint : m_vLine)
    {
        float fClear = 1e30f;
        for (int i = 0; i < RcCameraModeMgr::s_iScenaricCameras; ++i)
        {
            if (const RcScenaricCamera* pCamera = m_pCameras->GetScenaricCamera(i))
            {
                fClear = std::min(fClear, (pCamera->GetOwner().GetWorldPos() - vPoint).Length() -
                                              pCamera->GetTriggerRadius());
            }
        }
        if (fClear > fClearest)
        {
            fClearest = fClear;
            vAway = vPoint + Vector3(0.0f, 0.0f, RideHeight(oTruck));
        }
    }
    ASSERT_GT(fClearest, 5.0f);
    struct Switch
    {
        int iFrame;
        int iMode;
    };
    std::vector<Switch> vSwitches;
    for (int iFrame = 0; iFrame < 4 * 313 + 10; ++iFrame)
    {
        Place(oTruck, vAway, vHeading);
        RunRaceFrame();
        const int iMode = m_pCameras->GetCurrentMode(0);
        if (vSwitches.empty() && iMode == E_CAMERA_MODE_SCENARIC && iFrame < 2)
        {
            continue; // the truck's actor reaches its new place with the frame's physics
        }
        if (vSwitches.empty() || vSwitches.back().iMode != iMode)
        {
            vSwitches.push_back({iFrame, iMode});
        }
        ASSERT_GE(iMode, E_CAMERA_MODE_REAR) << iFrame;
        ASSERT_LE(iMode, E_CAMERA_MODE_UP) << iFrame;
        ExpectShowing(iMode, 0);
        ExpectShowing(E_CAMERA_MODE_CHASE, 1);
        // The view camera's eye around its anchor in the truck's frame, looking at the anchor.
        const auto* pView =
            GameServices::ObjectFactory::GetActorByName(s_aszModeNames[iMode])->GetComponent<RcViewCamera>();
        const Matrix34 oTruckPose = oTruck.GetOwner().GetWorldMatrix();
        const float fYaw = pView->GetYaw();
        const float fPitch = pView->GetPitch();
        const Vector3 vAround =
            Vector3(std::sin(fYaw) * std::sin(fPitch), -std::cos(fYaw) * std::sin(fPitch), std::cos(fPitch)) *
            pView->GetDistance();
        const Vector3 vAnchor = oTruckPose.TransformPoint(pView->GetOffset());
        ASSERT_LT(
            (Shown(0).GetTranslation() - oTruckPose.TransformPoint(pView->GetOffset() + vAround)).Length(),
            1e-3f)
            << s_aszModeNames[iMode];
        ASSERT_LT(DegreesOffView(Shown(0), vAnchor), 0.05f) << s_aszModeNames[iMode];
    }
    ASSERT_EQ(vSwitches.size(), 5u);
    EXPECT_LE(vSwitches[0].iFrame, 1) << "a random view at once";
    for (std::size_t k = 1; k < vSwitches.size(); ++k)
    {
        const int iMilliseconds = 5000 * static_cast<int>(k);
        EXPECT_EQ(vSwitches[k].iFrame - vSwitches[0].iFrame, (iMilliseconds + 15) / 16) << k;
        const int iNext = vSwitches[k - 1].iMode + 1;
        EXPECT_EQ(vSwitches[k].iMode, iNext > E_CAMERA_MODE_UP ? E_CAMERA_MODE_REAR : iNext) << k;
    }
}

// Backed up to the wall outside a hairpin, its rear 2.5 m from it, player 0's truck pulls its chase eye
// in: the wall test rests the distance spring at the wall, and the eye settles in front of the wall
// instead of behind it at the tuned distance.
TEST_F(SampleCircuitCamerasTest, AWallBehindTheTruckPullsTheEyeInFrontOfIt)
{
    StartRacing();
    RcVehicle& oTruck = Truck(0);
    oTruck.SetDisableGravity(true);
    // The first point of the line with a wall beside it, 1.5 m over the road, within 12 m.
    const Physics::PhysicsManager& oPhysics = *m_pEngine->GetPhysicsManager();
    Physics::RaycastHit oWall;
    Vector3 vOut;
    for (std::size_t i = 0; i < m_vLine.size() && oWall.m_fDistance > 12.0f; ++i)
    {
        const Vector3 vAlong = Horizontal(m_vLine[(i + 1) % m_vLine.size()] - m_vLine[i]);
        for (const float fSide : {1.0f, -1.0f})
        {
            vOut = Vector3(vAlong.y, -vAlong.x, 0.0f) * fSide;
            const Physics::Ray oRay{m_vLine[i] + Vector3(0.0f, 0.0f, 1.5f), vOut, 12.0f};
            if (oPhysics.RaycastClosest(oRay, 0xFFFFFFFFu, oWall,
                                        Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES))
            {
                break;
            }
        }
    }
    ASSERT_LE(oWall.m_fDistance, 12.0f) << "a hairpin's wall";
    const Vector3 vPlace = oWall.m_vPoint - vOut * 2.5f - Vector3(0.0f, 0.0f, 1.5f - RideHeight(oTruck));
    const auto& oChase = static_cast<const RcSpringCameraMode&>(*m_pCameras->GetMode(E_CAMERA_MODE_CHASE, 0));
    const CameraSpring& oTuned = Spring().GetDistanceSpring();
    for (int i = 0; i < 180; ++i)
    {
        // Creeping, so that the truck is not at rest and its camera not held still.
        Place(oTruck, vPlace, -vOut, -vOut * 0.1f);
        RunRaceFrame();
    }
    ExpectShowing(E_CAMERA_MODE_CHASE, 0);
    const Vector3 vLookAt = oChase.GetLookAt();
    const float fRest = oChase.GetDistanceSpring().m_fRestValue;
    EXPECT_LT(fRest, oTuned.m_fRestValue - oTuned.m_fMaxExtent) << "rested at the wall";
    EXPECT_GE(fRest, 1.0f);
    const Vector3 vEye = Shown(0).GetTranslation();
    EXPECT_TRUE(vEye == oChase.GetEye());
    EXPECT_NEAR((vEye - vLookAt).Length(), fRest, 0.1f);
    // The eye rests on the wall's face, not beyond it.
    Physics::RaycastHit oHit;
    const Physics::Ray oToEye{vLookAt, (vEye - vLookAt).GetNormalized(), (vEye - vLookAt).Length() - 0.1f};
    EXPECT_FALSE(
        oPhysics.RaycastClosest(oToEye, 0xFFFFFFFFu, oHit, Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES))
        << "nothing between the truck and the eye: " << oHit.m_fDistance;
    EXPECT_TRUE(oPhysics.RaycastClosest(Physics::Ray{vLookAt, oToEye.m_vDirection, oTuned.m_fRestValue},
                                        0xFFFFFFFFu, oHit, Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES))
        << "the wall behind the eye";
}
