// The truck's chase camera behind a truck on the physics: the game's manager builds it; the look-back and
// front views; the field of view while boosting; the shake near top speed; the lean with the wheels and
// the still view at rest, which never starts at the world's origin; the truck's intro and countdown shots.

#include "Sources/Camera/GwChaseCameraMode.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Camera/GwCamModeMgr.h"
#include "Sources/Camera/GwSpringCamera.h"
#include "Sources/Truck/GwPlayerController.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Corvane;
using CameraTesting::SetProperty;
using Math::Matrix34;
using Math::Vector3;
using Math::Test::IsNear;

namespace
{

// A truck whose speed and boost the test holds.
class HeldTruck : public GwVehicle
{
public:
    using GwVehicle::GwVehicle;
    float GetSpeed() const override { return m_fHeldSpeed; }
    bool IsBoosting() const override { return m_bHeldBoost; }
    // The slowest speed whose share of the gearbox's top speed is fRatio or more.
    void HoldSpeedRatio(float fRatio)
    {
        const float fMaxSpeed = GetMaxSpeed();
        m_fHeldSpeed = fRatio * fMaxSpeed;
        while (m_fHeldSpeed / fMaxSpeed < fRatio)
        {
            m_fHeldSpeed = std::nextafter(m_fHeldSpeed, 2.0f * m_fHeldSpeed);
        }
    }

    float m_fHeldSpeed = 0.0f;
    bool m_bHeldBoost = false;
};

template <class T> T* Add(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

RcVehicle* AddPlayerTruck(GameServices::Actor& oActor)
{
    Add<GwPlayerController>(oActor);
    return Add<HeldTruck>(oActor);
}

RcVehicle* AddComputerTruck(GameServices::Actor& oActor)
{
    return Add<HeldTruck>(oActor);
}

struct ChaseSetUp
{
    bool bPlayer = true; // a player controller on the truck
    float fChangeDelay = 0.0f;
    float fRestoreDelay = 0.0f;
    Vector3 vPosition{10.0f, 20.0f, 0.0f};
    float fHeading = Math::PI / 2.0f;
    bool bSettled = false; // the truck has come to rest on the ground before the cameras start
};

class GwChaseCameraModeTest : public CameraTesting::CameraRig
{
protected:
    // The game's manager and spring camera (normal and boosted fields of view 70 and 90 degrees, the views'
    // own at their defaults), player 0's chase camera behind the truck, entered anew.
    GwChaseCameraMode& StartChase(const ChaseSetUp& oSetUp = {})
    {
        VehicleRecipe oRecipe;
        oRecipe.pfnAddVehicle = oSetUp.bPlayer ? &AddPlayerTruck : &AddComputerTruck;
        m_pTruck =
            static_cast<HeldTruck*>(&MakePhysicalTruck("Truck", oSetUp.vPosition, oSetUp.fHeading, oRecipe));
        if (oSetUp.bSettled)
        {
            VehicleWorld::RunFrames(60);
        }
        m_pManager = &MakeManager<GwCamModeMgr, GwSpringCamera>();
        RcSpringCamera& oSpring = GetSpringCameraOf(*m_pManager);
        SetProperty<float>(oSpring, "Focale change delay", oSetUp.fChangeDelay);
        SetProperty<float>(oSpring, "Focale restore delay", oSetUp.fRestoreDelay);
        StartLevel();
        return EnterChase();
    }

    GwChaseCameraMode& EnterChase()
    {
        m_pManager->SetTarget(m_pTruck, 0);
        m_pManager->SetMode(E_CAMERA_MODE_FALL, 0);
        m_pManager->SetMode(E_CAMERA_MODE_CHASE, 0);
        return *static_cast<GwChaseCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_CHASE, 0));
    }

    GwPlayerController& Controller() const
    {
        return *m_pTruck->GetOwner().GetComponent<GwPlayerController>();
    }
    Physics::Actor& Body() const { return *m_pTruck->m_pRigidBody->GetPhysicActor(0); }
    Matrix34 TruckMatrix() const { return m_pTruck->GetOwner().GetWorldMatrix(); }

    // The matrix the chase camera builds from its eye, look-at point and up vector, before any lean.
    static Matrix34 LookAtOf(const GwChaseCameraMode& oChase)
    {
        Matrix34 oMatrix;
        BuildLookAtMatrix(oMatrix, oChase.GetLookAt(), oChase.GetEye(), oChase.GetUp());
        return oMatrix;
    }

    static QelCamera& Camera() { return *QelGameEngine::GetCamera(0); }
    static const Graphics::Camera& Shown() { return *Camera().GetGfxEngineCamera(); }
    static float ShownFovDegrees() { return Shown().GetFov() / Math::DEG_TO_RAD; }

    // The frames of the next iFrames in which a shake started.
    std::vector<int> RunCountingShakes(int iFrames)
    {
        std::vector<int> vStarts;
        for (int iFrame = 0; iFrame < iFrames; ++iFrame)
        {
            RunFrame();
            const std::vector<QelCamera::Shake>& vShakes = Camera().GetShakes();
            if (!vShakes.empty() && vShakes.back().m_fElapsed <= FRAME * 1.5f)
            {
                vStarts.push_back(iFrame);
            }
        }
        return vStarts;
    }

    HeldTruck* m_pTruck = nullptr;
    RcCameraModeMgr* m_pManager = nullptr;
};

float AngleBetween(const Vector3& vA, const Vector3& vB)
{
    return std::acos(std::fmin(1.0f, vA.GetNormalized().Dot(vB.GetNormalized())));
}

// The game's manager makes each engine camera's chase mode a truck chase camera with the tuning of its
// spring camera's actor; a plain spring camera gives no view tuning, and no spring camera no chase mode.
TEST_F(GwChaseCameraModeTest, TheGamesManagerBuildsTruckChaseCameras)
{
    GwChaseCameraMode& oChase = StartChase();
    GwSpringCamera* pTuning = m_pManager->GetOwner().GetChildren().front()->GetComponent<GwSpringCamera>();
    for (std::uint8_t uPlayer = 0; uPlayer < 2; ++uPlayer)
    {
        auto* pMode = dynamic_cast<GwChaseCameraMode*>(m_pManager->GetMode(E_CAMERA_MODE_CHASE, uPlayer));
        ASSERT_NE(pMode, nullptr) << static_cast<int>(uPlayer);
        EXPECT_EQ(pMode->GetTruckSpringCamera(), pTuning);
        EXPECT_FLOAT_EQ(pMode->GetNearPlane(), 0.1f);
        EXPECT_FLOAT_EQ(pMode->GetFarPlane(), 10000.0f);
    }
    EXPECT_EQ(&oChase, m_pManager->GetMode(E_CAMERA_MODE_CHASE, 0));

    GameServices::Actor& oPlain = MakeActor("PlainCameras");
    auto& oPlainManager = Add<GwCamModeMgr>(oPlain);
    Tune(Add<RcSpringCamera>(MakeActor("Spring", &oPlain)), {});
    GwCamModeMgr& oBare = Add<GwCamModeMgr>(MakeActor("BareCameras"));
    StartLevel();
    auto* pPlainChase = dynamic_cast<GwChaseCameraMode*>(oPlainManager.GetMode(E_CAMERA_MODE_CHASE, 0));
    ASSERT_NE(pPlainChase, nullptr);
    EXPECT_EQ(pPlainChase->GetTruckSpringCamera(), nullptr);
    EXPECT_EQ(oBare.GetMode(E_CAMERA_MODE_CHASE, 0), nullptr);
}

// The look-back view looks along the truck's back from its back camera offset, the front view forward from
// its front camera offset (0.9 m further forward in split screen), both upright with the truck; each has
// its own fields of view, reached at once here (at 100 degrees a frame). The look-back view wins when both
// are on.
TEST_F(GwChaseCameraModeTest, TheLookBackAndFrontViewsLookFromTheCab)
{
    ChaseSetUp oSetUp;
    oSetUp.fChangeDelay = 6000.0f;
    oSetUp.fRestoreDelay = 6000.0f;
    GwChaseCameraMode& oChase = StartChase(oSetUp);
    RunFrame();
    const Matrix34 oChaseView = Shown().GetMatrix();
    const struct
    {
        const char* szCase;
        bool bHold;
        bool bToggle;
        int iLocalPlayers;
        bool bBoost;
        Vector3 vEyeOffset; // truck frame
        float fDirectionY;  // the view's direction along the truck's Y axis
        float fFov;
    } aCases[] = {
        {"look-back", true, false, 1, false, {0.0f, 2.0f, 1.0f}, 1.0f, 80.0f},
        {"look-back boosted", true, false, 1, true, {0.0f, 2.0f, 1.0f}, 1.0f, 100.0f},
        {"front", false, true, 1, false, {0.0f, -1.5f, 1.0f}, -1.0f, 60.0f},
        {"front boosted", false, true, 1, true, {0.0f, -1.5f, 1.0f}, -1.0f, 80.0f},
        {"front in split screen", false, true, 2, false, {0.0f, -2.4f, 1.0f}, -1.0f, 60.0f},
        {"both", true, true, 1, false, {0.0f, 2.0f, 1.0f}, 1.0f, 80.0f},
    };
    for (const auto& oCase : aCases)
    {
        Controller().m_bViewHold = oCase.bHold;
        Controller().m_bViewToggle = oCase.bToggle;
        m_pRaceManager->SetLocalPlayerCount(oCase.iLocalPlayers);
        m_pTruck->m_bHeldBoost = oCase.bBoost;
        RunFrame();
        const Matrix34 oTruck = TruckMatrix();
        EXPECT_TRUE(
            IsNear(Shown().GetMatrix().GetTranslation(), oTruck.TransformPoint(oCase.vEyeOffset), 1e-4f))
            << oCase.szCase;
        EXPECT_TRUE(IsNear(-Shown().GetMatrix().GetAxisZ(), oTruck.GetAxisY() * oCase.fDirectionY, 1e-4f))
            << oCase.szCase;
        EXPECT_TRUE(IsNear(Shown().GetMatrix().GetAxisY(), oTruck.GetAxisZ(), 1e-4f)) << oCase.szCase;
        EXPECT_NEAR(ShownFovDegrees(), oCase.fFov, 1e-3f) << oCase.szCase;
    }
    Controller().m_bViewHold = false;
    Controller().m_bViewToggle = false;
    m_pRaceManager->SetLocalPlayerCount(1);
    m_pTruck->m_bHeldBoost = false;
    RunFrame();
    EXPECT_TRUE(IsNear(Shown().GetMatrix().GetTranslation(), oChaseView.GetTranslation(), 1e-3f))
        << "back behind the truck";
    EXPECT_TRUE(IsNear(Shown().GetMatrix().GetTranslation(), oChase.GetEye(), 1e-4f));
    EXPECT_NEAR(ShownFovDegrees(), 70.0f, 1e-3f);
}

// Behind a spring camera without truck tuning the special views keep the normal and boosted fields of view.
TEST_F(GwChaseCameraModeTest, WithoutTruckTuningTheViewsKeepTheNormalFieldsOfView)
{
    VehicleRecipe oRecipe;
    oRecipe.pfnAddVehicle = &AddPlayerTruck;
    m_pTruck = static_cast<HeldTruck*>(&MakePhysicalTruck("Truck", Vector3(), 0.0f, oRecipe));
    m_pManager = &MakeManager<GwCamModeMgr, RcSpringCamera>();
    SetProperty<float>(GetSpringCameraOf(*m_pManager), "Focale change delay", 6000.0f);
    StartLevel();
    EnterChase();
    Controller().m_bViewHold = true;
    RunFrame();
    EXPECT_NEAR(ShownFovDegrees(), 70.0f, 1e-3f);
    m_pTruck->m_bHeldBoost = true;
    RunFrame();
    EXPECT_NEAR(ShownFovDegrees(), 90.0f, 1e-3f);
    EXPECT_TRUE(IsNear(-Shown().GetMatrix().GetAxisZ(), TruckMatrix().GetAxisY(), 1e-4f))
        << "still looking back";
}

// The delays are rates: 10 degrees per second up to the boosted 90 and no further, then 5 per second down
// to the normal 70 and no further; a rate of 0 holds the field of view.
TEST_F(GwChaseCameraModeTest, BoostWidensTheFieldOfViewAtTheChangeRateUpToTheBoostedValue)
{
    ChaseSetUp oSetUp;
    oSetUp.fChangeDelay = 10.0f;
    oSetUp.fRestoreDelay = 5.0f;
    GwChaseCameraMode& oChase = StartChase(oSetUp);
    EXPECT_FLOAT_EQ(oChase.GetFovDegrees(), 70.0f);
    m_pTruck->m_bHeldBoost = true;
    RunFrame();
    EXPECT_NEAR(oChase.GetFovDegrees(), 70.0f + 10.0f / 60.0f, 1e-4f);
    RunFrames(59);
    EXPECT_NEAR(oChase.GetFovDegrees(), 80.0f, 1e-3f) << "after 1 s";
    EXPECT_NEAR(ShownFovDegrees(), 80.0f, 1e-3f);
    RunFrames(120);
    EXPECT_FLOAT_EQ(oChase.GetFovDegrees(), 90.0f) << "after 3 s";
    m_pTruck->m_bHeldBoost = false;
    RunFrames(60);
    EXPECT_NEAR(oChase.GetFovDegrees(), 85.0f, 1e-3f) << "1 s after the release";
    RunFrames(240);
    EXPECT_FLOAT_EQ(oChase.GetFovDegrees(), 70.0f) << "5 s after the release";
    SetProperty<float>(GetSpringCameraOf(*m_pManager), "Focale change delay", 0.0f);
    m_pTruck->m_bHeldBoost = true;
    RunFrames(60);
    EXPECT_FLOAT_EQ(oChase.GetFovDegrees(), 70.0f) << "no widening at a rate of 0";
}

// The view shakes only from 0.95 of the top speed on: every 0.25 to 0.45 s (1.5 times as often while
// boosting), as strongly as 4 (boosting 8) times the share above 0.95; exactly 0.95 shakes with nothing.
// The shake sways the view about the eye.
TEST_F(GwChaseCameraModeTest, TheShakeAppearsOnlyFromNinetyFivePercentOfTopSpeed)
{
    const struct
    {
        float fRatio;
        bool bBoost;
        bool bShakes;
        float fAmplitude;
        int iShortest; // frames between two shakes
        int iLongest;
    } aCases[] = {
        {0.5f, false, false, 0.0f, 0, 0},   {0.94f, true, false, 0.0f, 0, 0},
        {0.95f, false, true, 0.0f, 15, 27}, {0.975f, false, true, 0.1f, 15, 27},
        {1.0f, false, true, 0.2f, 15, 27},  {1.0f, true, true, 0.4f, 10, 18},
        {1.25f, false, true, 0.2f, 15, 27},
    };
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        GwChaseCameraMode& oChase = StartChase();
        m_pTruck->HoldSpeedRatio(oCase.fRatio);
        m_pTruck->m_bHeldBoost = oCase.bBoost;
        std::vector<int> vStarts;
        float fLargestSway = 0.0f;
        for (int iFrame = 0; iFrame < 180; ++iFrame)
        {
            RunFrame();
            const std::vector<QelCamera::Shake>& vShakes = Camera().GetShakes();
            if (!vShakes.empty() && vShakes.back().m_fElapsed <= FRAME * 1.5f)
            {
                vStarts.push_back(iFrame);
                EXPECT_NEAR(vShakes.back().m_fAmplitude, oCase.fAmplitude, 1e-4f) << oCase.fRatio;
                EXPECT_FLOAT_EQ(vShakes.back().m_fDuration, 0.2f);
                EXPECT_FALSE(vShakes.back().m_bFlag);
            }
            const Matrix34& oShown = Shown().GetMatrix();
            EXPECT_TRUE(IsNear(oShown.GetTranslation(), oChase.GetMatrix().GetTranslation(), 1e-5f));
            fLargestSway =
                std::fmax(fLargestSway, AngleBetween(oShown.GetAxisZ(), oChase.GetMatrix().GetAxisZ()));
        }
        ASSERT_EQ(!vStarts.empty(), oCase.bShakes) << oCase.fRatio;
        if (!oCase.bShakes)
        {
            continue;
        }
        EXPECT_EQ(vStarts.front(), 0) << "the first frame near top speed shakes";
        for (std::size_t i = 1; i < vStarts.size(); ++i)
        {
            EXPECT_GE(vStarts[i] - vStarts[i - 1], oCase.iShortest) << oCase.fRatio;
            EXPECT_LE(vStarts[i] - vStarts[i - 1], oCase.iLongest) << oCase.fRatio;
        }
        EXPECT_LE(fLargestSway, 3.0f * oCase.fAmplitude * Math::DEG_TO_RAD + 1e-5f)
            << "two shakes at most overlap";
        EXPECT_EQ(fLargestSway > 0.01f * Math::DEG_TO_RAD, oCase.fAmplitude > 0.0f) << oCase.fRatio;
    }
}

// No shake for a truck the computer drives (it has no player controller) nor in a special view; a
// finished truck gets no new shake, while its shake timer runs on.
TEST_F(GwChaseCameraModeTest, OnlyAPlayersRacingTruckShakes)
{
    ChaseSetUp oComputer;
    oComputer.bPlayer = false;
    StartChase(oComputer);
    m_pTruck->HoldSpeedRatio(1.0f);
    EXPECT_TRUE(RunCountingShakes(60).empty()) << "computer truck";

    TearDown();
    SetUp();
    GwChaseCameraMode& oChase = StartChase();
    m_pTruck->HoldSpeedRatio(1.0f);
    Controller().m_bViewToggle = true;
    EXPECT_TRUE(RunCountingShakes(60).empty()) << "front view";
    Controller().m_bViewToggle = false;
    EXPECT_FALSE(RunCountingShakes(60).empty()) << "back in the chase view";

    // The manager leaves the chase camera for a finished truck: the mode is updated here by itself, and a
    // shake it started would be the one that has not run yet.
    const float fTimer = oChase.GetShakeTimer();
    m_pTruck->m_bFinished = true;
    for (int iFrame = 0; iFrame < 60; ++iFrame)
    {
        BeginFrame();
        oChase.Update(Camera());
        for (const QelCamera::Shake& oShake : Camera().GetShakes())
        {
            ASSERT_GT(oShake.m_fElapsed, 0.0f) << iFrame;
        }
    }
    EXPECT_NE(oChase.GetShakeTimer(), fTimer) << "the timer runs on";
}

// With the front wheels' suspension 0.4 m higher than the rear's, the wheels' line rises 5.7 degrees above
// the body's forward axis: the view turns by that difference at rest speed, by half of it at half the top
// speed and not at all at top speed. A computer-driven truck leans too, a finished one does not.
TEST_F(GwChaseCameraModeTest, TheViewLeansWithTheLineOfTheWheels)
{
    ChaseSetUp oSetUp;
    oSetUp.bPlayer = false;
    oSetUp.vPosition = Vector3();
    oSetUp.fHeading = 0.0f;
    GwChaseCameraMode& oChase = StartChase(oSetUp);
    RcPhysicWheel* const* apWheels = m_pTruck->m_pVehiclePhysic->GetWheels();
    for (unsigned int i = 0; i < m_pTruck->m_pVehiclePhysic->m_nWheelCount; ++i)
    {
        apWheels[i]->m_fCompression = apWheels[i]->GetOffset().y < 0.0f ? 0.4f : 0.0f;
    }
    const float fWheelAngle = std::atan(0.4f / 4.0f);
    for (const auto& oCase : {std::pair{0.0f, 1.0f}, std::pair{0.5f, 0.5f}, std::pair{1.0f, 0.0f}})
    {
        m_pTruck->HoldSpeedRatio(oCase.first);
        for (int iFrame = 0; iFrame < 5; ++iFrame)
        {
            Body().SetLinearVelocity(Vector3(0.0f, -5.0f, 0.0f));
            RunFrame();
        }
        const Vector3 vShown = -Shown().GetMatrix().GetAxisZ();
        const Vector3 vLookAt = -LookAtOf(oChase).GetAxisZ();
        EXPECT_NEAR(AngleBetween(vShown, vLookAt), fWheelAngle * oCase.second, 1e-3f) << oCase.first;
        EXPECT_LE(vShown.z, vLookAt.z + 1e-6f) << "turned from the wheels' line down to the body's axis";
        EXPECT_TRUE(IsNear(Shown().GetMatrix().GetTranslation(), oChase.GetEye(), 1e-5f)) << "about the eye";
    }

    // The manager leaves the chase camera for a finished truck: the mode is updated here by itself.
    m_pTruck->HoldSpeedRatio(0.0f);
    BeginFrame();
    oChase.Update(Camera());
    EXPECT_NEAR(AngleBetween(-oChase.GetMatrix().GetAxisZ(), -LookAtOf(oChase).GetAxisZ()), fWheelAngle,
                1e-3f);
    m_pTruck->m_bFinished = true;
    oChase.Update(Camera());
    EXPECT_NEAR(AngleBetween(-oChase.GetMatrix().GetAxisZ(), -LookAtOf(oChase).GetAxisZ()), 0.0f, 1e-3f)
        << "no lean once finished";
}

// A truck at rest keeps the springs at rest and the view of its last frame in motion, even while what the
// springs frame moves.
TEST_F(GwChaseCameraModeTest, ATruckAtRestHoldsTheViewOfItsLastFrameInMotion)
{
    ChaseSetUp oSetUp;
    oSetUp.bPlayer = false;
    GwChaseCameraMode& oChase = StartChase(oSetUp);
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        Body().SetLinearVelocity(Vector3(8.0f, 0.0f, 0.0f));
        RunFrame();
    }
    Body().SetLinearVelocity(Vector3());
    Body().SetAngularVelocity(Vector3());
    Matrix34 oLastInMotion;
    Vector3 vEyeWhenRaised;
    int iFramesAtRest = 0;
    for (int iFrame = 0; iFrame < 90; ++iFrame)
    {
        if (iFrame == 40)
        {
            vEyeWhenRaised = oChase.GetEye();
            m_pTruck->SetCameraTargetOffset(Vector3(0.0f, 0.0f, 4.0f));
        }
        RunFrame();
        const bool bAtRest =
            Body().GetLinearVelocity().Length() < 0.004f && Body().GetAngularVelocity().Length() < 0.0008f;
        if (!bAtRest)
        {
            oLastInMotion = Shown().GetMatrix();
            continue;
        }
        ++iFramesAtRest;
        ASSERT_TRUE(IsNear(Shown().GetMatrix().GetTranslation(), oLastInMotion.GetTranslation(), 1e-6f))
            << iFrame;
        ASSERT_TRUE(IsNear(Shown().GetMatrix().GetAxisZ(), oLastInMotion.GetAxisZ(), 1e-6f)) << iFrame;
        for (const CameraSpring* pSpring : {&oChase.GetPitchSpring(), &oChase.GetYawSpring()})
        {
            EXPECT_EQ(pSpring->m_fValue, pSpring->m_fRestValue);
            EXPECT_EQ(pSpring->m_fVelocity, 0.0f);
        }
    }
    EXPECT_GT(iFramesAtRest, 60);
    EXPECT_GT(oChase.GetEye().z - vEyeWhenRaised.z, 0.1f) << "the springs' eye rose toward the raised target";
}

// A truck standing still from the first frame of the chase view, outside a race or when racing starts,
// is framed from behind: the view never jumps to the world's origin.
TEST_F(GwChaseCameraModeTest, TheCameraNeverJumpsToTheOriginAtTheStart)
{
    for (const bool bRace : {false, true})
    {
        TearDown();
        SetUp();
        RcRace* pRace = bRace ? &MakeRace(E_RACE_STATE_COUNTDOWN, 0.5f) : nullptr;
        ChaseSetUp oSetUp;
        oSetUp.vPosition = Vector3(60.0f, -40.0f, 0.0f);
        oSetUp.bSettled = true;
        GwChaseCameraMode& oChase = StartChase(oSetUp);
        for (int iFrame = 0; iFrame < 90; ++iFrame)
        {
            if (pRace && iFrame == 30)
            {
                pRace->SetState(E_RACE_STATE_RACING);
                pRace->SetStateTimer(1.0f);
            }
            RunFrame();
            if (iFrame == (bRace ? 30 : 0))
            {
                ASSERT_LT(Body().GetLinearVelocity().Length(), 0.004f)
                    << "at rest in the first leaning frame";
                ASSERT_LT(Body().GetAngularVelocity().Length(), 0.0008f);
            }
            const Vector3 vEye = Shown().GetMatrix().GetTranslation();
            ASSERT_LT((vEye - m_pTruck->GetReferencePosition()).Length(), 12.0f) << bRace << " " << iFrame;
            ASSERT_TRUE(IsNear(-Shown().GetMatrix().GetAxisZ(), -LookAtOf(oChase).GetAxisZ(), 1e-3f) ||
                        (pRace && iFrame < 30))
                << bRace << " " << iFrame;
        }
    }
}

// The intro flies in 5 m up; the countdown's shots sit around a truck.
TEST_F(GwChaseCameraModeTest, TheIntroAndCountdownShotsAreSizedForATruck)
{
    RcRace& oRace = MakeRace(E_RACE_STATE_INTRO, 7.5f);
    GwChaseCameraMode& oChase = StartChase();
    const struct
    {
        RaceState eState;
        float fTimer;
        Vector3 vEye;
        Vector3 vLookAt;
    } aCases[] = {
        {E_RACE_STATE_INTRO, 7.5f, {0.0f, -105.0f, 5.0f}, {0.0f, -5.0f, 1.0f}},
        {E_RACE_STATE_INTRO, 3.75f, {0.0f, -60.0f, 5.0f}, {0.0f, -5.0f, 1.0f}},
        {E_RACE_STATE_COUNTDOWN, 2.5f, {3.04f, -5.28f, 0.13f}, {2.44f, -4.52f, 0.39f}},
        {E_RACE_STATE_COUNTDOWN, 1.5f, {-3.42f, -5.15f, 5.35f}, {-2.96f, -4.58f, 4.68f}},
        {E_RACE_STATE_COUNTDOWN, 0.5f, {-2.01f, 4.91f, 0.89f}, {-1.55f, 4.02f, 0.87f}},
    };
    for (const auto& oCase : aCases)
    {
        oRace.SetState(oCase.eState);
        oRace.SetStateTimer(oCase.fTimer);
        RunFrame();
        const Matrix34 oTruck = TruckMatrix();
        const Vector3 vEye = oTruck.TransformPoint(oCase.vEye);
        const Vector3 vLookAt = oTruck.TransformPoint(oCase.vLookAt);
        EXPECT_TRUE(IsNear(Shown().GetMatrix().GetTranslation(), vEye, 1e-3f)) << oCase.fTimer;
        EXPECT_TRUE(IsNear(-Shown().GetMatrix().GetAxisZ(), (vLookAt - vEye).GetNormalized(), 1e-4f))
            << oCase.fTimer;
        EXPECT_TRUE(Camera().GetShakes().empty());
    }
    EXPECT_EQ(oChase.GetCountdownPhase(), 2);
}

} // namespace
