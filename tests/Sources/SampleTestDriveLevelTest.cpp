// The sample test-drive level loaded in the test's process as the showroom starts it, driven frame by
// frame: a level change in the middle of a close-up leaves the next level running and audible; the
// look-back and alternative chase views; two local players, each with a car, a camera and commands of
// their own while only the first takes the commands for the whole drive; a first car without the other
// generation that stays in its own; the physics debug view of the cars; the boost gauge and the speed
// readout; the speed blur.

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Graphics/PostProcessMaterial.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelDof.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelTime.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Showroom/HvChaseCameraMode.h"
#include "Sources/Showroom/HvCloseUpState.h"
#include "Sources/Showroom/HvRace.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Matrix34;
using Math::Vector3;

namespace
{

constexpr char s_szTestDrive[] = "DATA:/LEVELS/CIRCUIT_CAR_SPRINT_06/CIRCUIT_CAR_SPRINT_06.CLM";
constexpr char s_szShowroom[] = "DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM";
constexpr int BOOST = 13, TRANSFORM = 81, EVENING = 92, ALT_VIEW = 105, LOOK_BACK = 106, THROTTLE = 100;
constexpr int MUSIC = 173, DRIVER = 175, CLOSE_UP = 165;

bool IsNear(const Vector3& vA, const Vector3& vB, float fTolerance)
{
    return (vA - vB).Length() <= fTolerance;
}

class SampleTestDriveLevelTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        QelGameEngine::CreateCameras();
    }
    // The level goes first, and its camera modes with it.
    void TearDown() override
    {
        RaceLevelRun::TearDown();
        QelGameEngine::DestroyCameras();
    }

    // The test drive for that many local players, as the showroom launches it, run past its intro and
    // countdown: racing, the throttle held by every local player.
    void StartTestDrive(std::uint32_t uLocalPlayers)
    {
        LoadTestDrive(uLocalPlayers);
        RunToTheRace();
    }
    void LoadTestDrive(std::uint32_t uLocalPlayers)
    {
        g_pGwRaceManager->m_uLocalPlayerCount = uLocalPlayers;
        ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(s_szTestDrive)), 0);
        m_iFrame = 0;
        TakeRacers();
        ASSERT_EQ(m_vRacers.size(), 4u);
    }
    void RunToTheRace()
    {
        RunRaceFrames(30);
        Press(RcHumanController::s_iValidateEvent);
        for (std::uint32_t uPlayer = 0; uPlayer < g_pGwRaceManager->m_uLocalPlayerCount; ++uPlayer)
        {
            Input::InputManager::GetInstance().PressEvent(THROTTLE, static_cast<int>(uPlayer));
        }
        RunWhile(E_RACE_STATE_COUNTDOWN);
        ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);
        RunRaceFrames(60);
    }

    // One frame with the event pressed by the player.
    void Press(int iEvent, int iPlayer = 0)
    {
        Input::InputManager::GetInstance().PressEvent(iEvent, iPlayer);
        RunRaceFrame();
        Input::InputManager::GetInstance().ReleaseEvent(iEvent, iPlayer);
    }

    HvVehicle& Car(int iRacer) const { return *m_vRacers.at(iRacer)->GetOwner().GetComponent<HvVehicle>(); }
    static HvChaseCameraMode& Chase(std::uint8_t uPlayer)
    {
        return *static_cast<HvChaseCameraMode*>(g_pRcCameraModeMgr->GetMode(E_CAMERA_MODE_CHASE, uPlayer));
    }
    // The eye the player's chase view shows: ahead (-Y, the car's front) or behind along the car's Y axis
    // and 1 m up its Z axis.
    static Vector3 EyeAlongCar(const HvVehicle& oCar, float fAlongY)
    {
        const Matrix34& oWorld = oCar.GetOwner().GetWorldMatrix();
        return oWorld.GetTranslation() + oWorld.GetAxisY() * fAlongY + oWorld.GetAxisZ();
    }

    static Audio::BusSounds& Buses() { return Audio::AudioDriver::GetInstance()->GetBusSounds(); }
    static int FrozenDepth() { return QelGameContext::GetInstance().GetTimeFactorDepth(); }
};

} // namespace

// The level changes while player 0's close-up holds the game still and the music's bus paused, to the
// showroom (the way back) or to the test drive again: the close-up goes with its level, so the next level
// starts with game time running, no depth of field left on, the music's bus playing, and, for the test
// drive, its own music heard and its cars driving.
TEST_F(SampleTestDriveLevelTest, ALevelChangeDuringACloseUpLeavesTheNextLevelRunningAndAudible)
{
    struct Case
    {
        const char* szNext;
        bool bTestDrive;
    };
    for (const Case& oCase : {Case{s_szShowroom, false}, Case{s_szTestDrive, true}})
    {
        SCOPED_TRACE(oCase.szNext);
        StartTestDrive(1);
        Press(CLOSE_UP);
        RunRaceFrames(10);
        ASSERT_TRUE(Chase(0).GetCloseUp().IsOn());
        ASSERT_EQ(FrozenDepth(), 1);
        ASSERT_TRUE(Buses().IsBusPaused(HvRace::s_iMusicBus));
        ASSERT_TRUE(QelDof::GetSlot(HvCloseUpState::s_iDofSlot).m_bActive);
        const Vector3 vFrozen = Car(0).GetOwner().GetWorldMatrix().GetTranslation();
        RunRaceFrames(30);
        EXPECT_TRUE(IsNear(Car(0).GetOwner().GetWorldMatrix().GetTranslation(), vFrozen, 1e-4f));

        m_vRacers.clear();
        m_pEngine->SetNextLevel(Core::VirtualPath(oCase.szNext));
        ASSERT_EQ(m_pEngine->ApplyLevelChange(), 0);
        EXPECT_EQ(m_pEngine->GetCurrentLevelPath(), oCase.szNext);
        EXPECT_EQ(FrozenDepth(), 0);
        EXPECT_EQ(QelGameContext::GetInstance().GetTimeFactor(), 1.0f);
        EXPECT_FALSE(Buses().IsBusPaused(HvRace::s_iMusicBus));
        EXPECT_FALSE(QelDof::GetSlot(HvCloseUpState::s_iDofSlot).m_bActive);
        m_iFrame = 0;
        RunRaceFrames(5);
        EXPECT_FLOAT_EQ(QelGameContext::GetInstance().GetFrameTime(), s_fFrame) << "game time runs";
        if (oCase.bTestDrive)
        {
            TakeRacers();
            RunToTheRace();
            EXPECT_FALSE(Chase(0).GetCloseUp().IsOn());
            const HvRace& oRace = *dynamic_cast<HvRace*>(g_pRcRace);
            EXPECT_TRUE(Buses().IsAudible(oRace.GetMusic()));
            EXPECT_GT(Car(0).GetSpeed(), 1.0f);
        }
        RemakeWorld();
    }
}

// The player's chase views: held, the look-back eye sits 3 m behind the car's origin and 1 m up, looking
// back; toggled, the alternative eye 3 m ahead with one local player (4.2 m with two: below), looking on.
TEST_F(SampleTestDriveLevelTest, TheLookBackAndTheAlternativeViewSitBehindAndAheadOfTheCar)
{
    StartTestDrive(1);
    HvVehicle& oCar = Car(0);
    Input::InputManager::GetInstance().PressEvent(LOOK_BACK, 0);
    RunRaceFrames(3);
    ASSERT_TRUE(oCar.m_bLookBack);
    const Matrix34& oView = Chase(0).GetMatrix();
    EXPECT_TRUE(IsNear(oView.GetTranslation(), EyeAlongCar(oCar, 3.0f), 1e-3f));
    // A view looks down its -Z axis: back along the car's +Y.
    EXPECT_GT((-oView.GetAxisZ()).Dot(oCar.GetOwner().GetWorldMatrix().GetAxisY()), 0.999f);
    Input::InputManager::GetInstance().ReleaseEvent(LOOK_BACK, 0);
    RunRaceFrame();
    EXPECT_FALSE(oCar.m_bLookBack);

    Press(ALT_VIEW);
    ASSERT_TRUE(oCar.m_bAltView);
    RunRaceFrame();
    EXPECT_TRUE(IsNear(Chase(0).GetMatrix().GetTranslation(), EyeAlongCar(oCar, -3.0f), 1e-3f));
    EXPECT_LT((-Chase(0).GetMatrix().GetAxisZ()).Dot(oCar.GetOwner().GetWorldMatrix().GetAxisY()), -0.999f);
    Press(ALT_VIEW);
    EXPECT_FALSE(oCar.m_bAltView);
}

// Two local players: each drives a car with the other generation, followed by a chase camera of their own.
// The second player's boost, view and music commands act on their own car and the race; the driving
// hand-over, the change of generation and the time of day are the first player's alone. A close-up asked
// for holds both players' views and the game still once, and lets go of both.
TEST_F(SampleTestDriveLevelTest, TwoLocalPlayersDriveTheirOwnCarsAndOnlyTheFirstRunsTheDrive)
{
    StartTestDrive(2);
    for (int iRacer : {0, 1})
    {
        SCOPED_TRACE(iRacer);
        EXPECT_TRUE(Car(iRacer).IsHuman());
        EXPECT_EQ(Car(iRacer).m_uPlayerIndex, iRacer);
        EXPECT_NE(Car(iRacer).GetModelAnim(1), nullptr);
        EXPECT_EQ(g_pRcCameraModeMgr->GetTarget(static_cast<std::uint8_t>(iRacer)), m_vRacers[iRacer]);
        EXPECT_NE(dynamic_cast<HvChaseCameraMode*>(QelGameEngine::GetCamera(iRacer)->GetCurrentMode()),
                  nullptr);
        EXPECT_GT(Car(iRacer).GetSpeed(), 1.0f) << "each player's throttle drives their car";
    }
    EXPECT_EQ(Car(2).GetModelAnim(1), nullptr) << "a computer car has no other generation";

    // The whole drive's commands, from the second player: nothing.
    HvRace& oRace = *dynamic_cast<HvRace*>(g_pRcRace);
    const QelTime& oClock = *Car(0).m_pDayClock;
    for (int iEvent : {EVENING, DRIVER, TRANSFORM})
    {
        SCOPED_TRACE(iEvent);
        Press(iEvent, 1);
        RunRaceFrames(2);
        EXPECT_EQ(Car(0).m_iClockHour, 6);
        EXPECT_FALSE(oClock.IsRunning());
        EXPECT_TRUE(Car(0).IsHuman());
        EXPECT_FALSE(g_pRcCameraModeMgr->IsAutoCamera(0));
        EXPECT_EQ(Car(0).m_iModelState, 0);
        EXPECT_EQ(Car(1).m_iModelState, 0);
    }

    // The second player's own: their car boosts (once the start's cooldown is over), their view turns, the
    // race's music goes quiet.
    Car(0).m_fBoostCooldown = Car(1).m_fBoostCooldown = 0.0f;
    Press(BOOST, 1);
    EXPECT_GT(Car(1).m_fBoostTime, 0.0f);
    EXPECT_LE(Car(0).m_fBoostTime, 0.0f);
    Press(ALT_VIEW, 1);
    RunRaceFrame();
    EXPECT_TRUE(Car(1).m_bAltView);
    EXPECT_FALSE(Car(0).m_bAltView);
    EXPECT_TRUE(IsNear(Chase(1).GetMatrix().GetTranslation(), EyeAlongCar(Car(1), -4.2f), 1e-3f));
    Press(MUSIC, 1);
    EXPECT_TRUE(oRace.m_bMusicMuted);

    // The first player's evening runs the one clock for both cars.
    Press(EVENING, 0);
    EXPECT_EQ(Car(0).m_iClockHour, 18);
    EXPECT_EQ(Car(1).m_iClockHour, 18);
    EXPECT_TRUE(oClock.IsRunning());

    Press(CLOSE_UP, 1);
    EXPECT_TRUE(Chase(0).GetCloseUp().IsOn());
    EXPECT_TRUE(Chase(1).GetCloseUp().IsOn());
    EXPECT_EQ(QelGameContext::GetInstance().GetTimeFactor(), 0.0f);
    RunRaceFrames(30);
    Press(CLOSE_UP, 0);
    EXPECT_FALSE(Chase(0).GetCloseUp().IsOn());
    EXPECT_FALSE(Chase(1).GetCloseUp().IsOn());
    EXPECT_EQ(FrozenDepth(), 0);
}

// With no local player, racer 0 is a computer car with only its own model (and the intro waits for a
// player): the change of generation asked for leaves it in its own, frame after frame.
TEST_F(SampleTestDriveLevelTest, AFirstCarWithoutTheOtherGenerationStaysInItsOwn)
{
    LoadTestDrive(0);
    RunRaceFrames(30);
    HvVehicle& oCar = Car(0);
    ASSERT_NE(oCar.GetModelAnim(0), nullptr);
    ASSERT_EQ(oCar.GetModelAnim(1), nullptr);
    Press(TRANSFORM);
    for (int iFrame = 0; iFrame < 90; ++iFrame)
    {
        RunRaceFrame();
        ASSERT_EQ(oCar.m_iModelState, 0) << iFrame;
    }
}

// The physics debug view shows every car's body and capsule in its modes 2 and 3 only, from the frame after
// the mode changed.
TEST_F(SampleTestDriveLevelTest, TheDebugViewDrawsTheCarsBodiesAndCapsulesInItsModesTwoAndThree)
{
    StartTestDrive(1);
    Physics::PhysicsManager& oPhysics = *Physics::PhysicsManager::GetInstance();
    for (int iMode : {2, 0, 3, 1, 4, -1})
    {
        SCOPED_TRACE(iMode);
        oPhysics.SetDebugDrawMode(iMode);
        RunRaceFrame();
        for (int iRacer = 0; iRacer < 4; ++iRacer)
        {
            const HvVehicle& oCar = Car(iRacer);
            ASSERT_NE(oCar.m_oCapsule.GetActor(), nullptr);
            EXPECT_EQ(oCar.m_oCapsule.GetActor()->IsDebugDrawn(), iMode == 2 || iMode == 3) << iRacer;
            EXPECT_EQ(oCar.m_pRigidBody->GetPhysicActor(0)->IsDebugDrawn(), iMode == 2 || iMode == 3)
                << iRacer;
        }
    }
    oPhysics.SetDebugDrawMode(0);
}

// The readout of every frame while racing: the speed at (0.81, -0.695), and over the gauge's dark
// background the bar, full and orange while a boost may be fired, shrinking from 0.14 through the boost's
// 3 s, then green and growing back through the 8 s cooldown (twice as fast in the other generation, whose
// gauge shows faded).
TEST_F(SampleTestDriveLevelTest, TheGaugeShowsTheBoostRunningOutAndTheCooldownFillingUp)
{
    StartTestDrive(1);
    HvVehicle& oCar = Car(0);
    constexpr float FRAME = 1.0f / 60.0f;
    struct Case
    {
        const char* szName;
        int iModelState;
        float fBoostTime, fCooldown; // before the frame
        bool bPress;
        std::uint32_t uAlpha, uBarColour;
        float fBarWidth;
    };
    const Case aCases[] = {
        {"ready", 0, 0.0f, 0.0f, false, 0xFF000000u, 0xFF8000u, 0.14f},
        {"fired", 0, 0.0f, 0.0f, true, 0xFF000000u, 0xFF8000u, 0.14f * (3.0f - FRAME) / 3.0f},
        {"half the boost left", 0, 1.5f + FRAME, 8.0f, false, 0xFF000000u, 0xFF8000u, 0.07f},
        {"half the cooldown left", 0, 0.0f, 4.0f + FRAME, false, 0xFF000000u, 0x80FF00u, 0.07f},
        {"the other generation cooling", 2, 0.0f, 4.0f + 2.0f * FRAME, false, 0x64000000u, 0x80FF00u, 0.07f},
        {"the other generation ready", 2, 0.0f, 0.0f, false, 0x64000000u, 0xFF8000u, 0.14f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        oCar.m_iModelState = oCase.iModelState;
        oCar.m_fBoostTime = oCase.fBoostTime;
        oCar.m_fBoostCooldown = oCase.fCooldown;
        if (oCase.bPress)
        {
            Press(BOOST);
        }
        else
        {
            RunRaceFrame();
        }
        const auto& vQuads = Graphics::RenderUtils::GetColorQuads();
        ASSERT_EQ(vQuads.size(), 2u) << "the one local player's gauge";
        EXPECT_EQ(vQuads[0].m_uColor, oCase.uAlpha | 0x323232u);
        EXPECT_FLOAT_EQ(vQuads[0].m_fX, 0.8f);
        EXPECT_FLOAT_EQ(vQuads[0].m_fY, -0.8f);
        EXPECT_FLOAT_EQ(vQuads[0].m_fWidth, 0.15f);
        EXPECT_FLOAT_EQ(vQuads[0].m_fHeight, 0.05f);
        EXPECT_EQ(vQuads[1].m_uColor, oCase.uAlpha | oCase.uBarColour);
        EXPECT_FLOAT_EQ(vQuads[1].m_fX, 0.805f);
        EXPECT_FLOAT_EQ(vQuads[1].m_fY, -0.795f);
        EXPECT_NEAR(vQuads[1].m_fWidth, oCase.fBarWidth, 1e-5f);
        EXPECT_FLOAT_EQ(vQuads[1].m_fHeight, 0.04f);
    }
    oCar.m_iModelState = 0;

    // Every car prints its speed; the player's is the one in km/h of its own car.
    RunRaceFrame();
    const std::string sSpeed =
        std::to_string(static_cast<int>(std::lround(std::fabs(oCar.GetSpeed() * 3.6f))));
    int iReadouts = 0;
    for (const Graphics::RenderUtils::Text2D& oText : Graphics::RenderUtils::GetScreenTexts())
    {
        if (oText.m_sText.size() > 5 && oText.m_sText.compare(oText.m_sText.size() - 5, 5, " Km/h") == 0)
        {
            ++iReadouts;
            EXPECT_FLOAT_EQ(oText.m_fX, 0.81f);
            EXPECT_FLOAT_EQ(oText.m_fY, -0.695f);
        }
    }
    EXPECT_EQ(iReadouts, 4);
    const auto& vTexts = Graphics::RenderUtils::GetScreenTexts();
    EXPECT_TRUE(std::any_of(vTexts.begin(), vTexts.end(),
                            [&sSpeed](const Graphics::RenderUtils::Text2D& oText)
                            { return oText.m_sText == sSpeed + " Km/h"; }))
        << sSpeed;
}

namespace
{

float BlurMask(const char* szParameter)
{
    Graphics::PostProcessManager& oManager =
        *QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    return oManager.GetMaterial(Core::VirtualPath("Data:/Engine/PostProcess/SpeedRadialBlurMask.CMA"))
        ->GetDefinition(0)
        ->GetFloat(szParameter);
}

bool IsBlurOn()
{
    Graphics::PostProcessManager& oManager =
        *QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    return oManager.IsEnabled(oManager.GetPostProcessIndex("SpeedRadialBlur"), 0);
}

} // namespace

// The player's view blurs from the first frame the car goes faster than 120 km/h and clears as it slows
// below; the blur deepens up to 180 km/h and no further.
TEST_F(SampleTestDriveLevelTest, TheSpeedBlurComesAbove120KmhAndDeepensTo180)
{
    StartTestDrive(1);
    HvVehicle& oCar = Car(0);
    oCar.m_fBoostCooldown = 0.0f;
    Press(BOOST);
    int iFrames = 0;
    for (; oCar.GetSpeed() * 3.6f <= 120.0f && iFrames < s_iFrameCap; ++iFrames)
    {
        EXPECT_FALSE(IsBlurOn()) << oCar.GetSpeed() * 3.6f;
        RunRaceFrame();
    }
    ASSERT_LT(iFrames, s_iFrameCap);
    EXPECT_TRUE(IsBlurOn()) << "from the first frame above";
    Input::InputManager::GetInstance().ReleaseEvent(THROTTLE, 0);
    Input::InputManager::GetInstance().PressEvent(101, 0);
    for (iFrames = 0; oCar.GetSpeed() * 3.6f > 120.0f && iFrames < s_iFrameCap; ++iFrames)
    {
        EXPECT_TRUE(IsBlurOn()) << oCar.GetSpeed() * 3.6f;
        RunRaceFrame();
    }
    ASSERT_LT(iFrames, s_iFrameCap);
    EXPECT_FALSE(IsBlurOn()) << "off again below";

    struct Case
    {
        float fKmh, fLerp, fMaskStart;
    };
    for (const Case& oCase : {Case{120.0f, 0.1f, 0.8f}, Case{150.0f, 0.37f, 0.59f},
                              Case{180.0f, 0.64f, 0.38f}, Case{250.0f, 0.64f, 0.38f}})
    {
        SCOPED_TRACE(oCase.fKmh);
        oCar.m_fSpeed = oCase.fKmh / 3.6f;
        oCar.SetSpeedBlur(true);
        EXPECT_NEAR(BlurMask("RadialBlurLerp"), oCase.fLerp, 1e-5f);
        EXPECT_NEAR(BlurMask("RadialMaskStart"), oCase.fMaskStart, 1e-5f);
        EXPECT_FLOAT_EQ(BlurMask("HeightMaskStart"), 0.1f);
        EXPECT_FLOAT_EQ(BlurMask("HeightMaskEnd"), 0.5f);
    }
    oCar.SetSpeedBlur(false);
    EXPECT_FALSE(IsBlurOn());
}

namespace
{

// The sounds played on the bus since the record was cleared, by their file's name.
std::vector<std::string> PlaysOnBus(int iBus)
{
    const Audio::AudioDriver& oDriver = *Audio::AudioDriver::GetInstance();
    std::vector<std::string> vNames;
    for (const Audio::BusSounds::Sound& oSound : oDriver.GetBusSounds().GetPlays())
    {
        if (oSound.m_iBus == iBus)
        {
            const std::string sPath = oDriver.GetEventPath(oSound.m_iEvent);
            vNames.push_back(sPath.substr(sPath.find_last_of('/') + 1));
        }
    }
    return vNames;
}

} // namespace

// The close-up plays the boost's activation and then its loop on the first bus, focuses the depth of field
// on the car; the wheel takes the distance from 2 to 4 in 10 steps and to 0 in 20 and no further; off, it
// plays the release on the music's bus, lets the game run and frees the focus. Asked for again while its
// blend is still falling, it rises again from where the blend was.
TEST_F(SampleTestDriveLevelTest, TheCloseUpPlaysItsSoundsFocusesOnTheCarAndZoomsWithinItsRange)
{
    StartTestDrive(1);
    Audio::AudioDriver::GetInstance()->GetBusSounds().ClearRecord();
    Press(CLOSE_UP);
    const HvCloseUpState& oCloseUp = Chase(0).GetCloseUp();
    ASSERT_TRUE(oCloseUp.IsOn());
    EXPECT_EQ(PlaysOnBus(1), (std::vector<std::string>{"BOOST_ACTIVATION.CAF", "BOOST_LOOP.CAF"}));
    const std::vector<Audio::BusSounds::Sound>& vPlays = Buses().GetPlays();
    ASSERT_EQ(vPlays.size(), 2u);
    EXPECT_EQ(vPlays[0].m_oSettings.m_fGain, 1.0f);
    EXPECT_FALSE(vPlays[0].m_oSettings.m_bLoop);
    EXPECT_EQ(vPlays[1].m_oSettings.m_fGain, 0.5f);
    EXPECT_TRUE(vPlays[1].m_oSettings.m_bLoop);
    for (const Audio::BusSounds::Sound& oSound : vPlays)
    {
        EXPECT_EQ(oSound.m_oSettings.m_fMinDistance, 50.0f);
        EXPECT_EQ(oSound.m_oSettings.m_fMaxDistance, 500.0f);
    }
    const QelDof::Slot oFocus = QelDof::GetSlot(HvCloseUpState::s_iDofSlot);
    EXPECT_TRUE(oFocus.m_bActive);
    EXPECT_EQ(oFocus.m_sPreset, "CSVeryCloseUp");
    EXPECT_TRUE(IsNear(oFocus.m_vFocus, Car(0).GetOwner().GetWorldMatrix().GetTranslation(), 1e-4f));

    struct Case
    {
        int iEvent, iSteps;
        float fTarget;
    };
    for (const Case& oCase :
         {Case{170, 10, 4.0f}, Case{170, 1, 4.0f}, Case{169, 20, 0.0f}, Case{169, 1, 0.0f}})
    {
        SCOPED_TRACE(oCase.iEvent * 100 + oCase.iSteps);
        for (int iStep = 0; iStep < oCase.iSteps; ++iStep)
        {
            Press(oCase.iEvent);
        }
        EXPECT_NEAR(oCloseUp.GetTargetDistance(), oCase.fTarget, 1e-5f);
    }

    RunRaceFrames(120);
    ASSERT_FLOAT_EQ(oCloseUp.GetBlend(), 2.0f);
    Buses().ClearRecord();
    Press(CLOSE_UP);
    EXPECT_FALSE(oCloseUp.IsOn());
    EXPECT_EQ(PlaysOnBus(2), std::vector<std::string>{"LONGPSHIT.CAF"});
    EXPECT_EQ(FrozenDepth(), 0);
    EXPECT_FALSE(QelDof::GetSlot(HvCloseUpState::s_iDofSlot).m_bActive);
    RunRaceFrames(29);
    EXPECT_NEAR(oCloseUp.GetBlend(), 1.5f, 1e-3f);
    Press(CLOSE_UP);
    EXPECT_NEAR(oCloseUp.GetBlend(), 1.5f + 1.0f / 60.0f, 1e-3f) << "on again from where it was";
}

// Evening asked for at 6:00: the level's clock runs at 28,800 game seconds a second and stops at 18:00
// after 1.5 s of play, give or take a frame.
TEST_F(SampleTestDriveLevelTest, TheEveningComesInOneAndAHalfSeconds)
{
    StartTestDrive(1);
    const QelTime& oClock = *Car(0).m_pDayClock;
    ASSERT_EQ(oClock.GetHour(), 6);
    Press(EVENING);
    EXPECT_FLOAT_EQ(oClock.GetTimeFactor(), 28800.0f);
    int iFrames = 1;
    for (; oClock.IsRunning() && iFrames < s_iFrameCap; ++iFrames)
    {
        RunRaceFrame();
    }
    EXPECT_NEAR(iFrames, 90, 1);
    EXPECT_EQ(oClock.GetHour(), 18);
    EXPECT_EQ(oClock.GetMinute(), 0);
}
