// The camera-mode manager on a rig of plain actors: the modes it builds on both engine cameras, the switch
// rules of its frame (intro animation, respawn, finish, automatic camera, custom settings), its targets and
// sound listeners, and the faulty rigs it survives.

#include "Common/Racing/Camera/RcCameraModeMgr.h"

#include "Common/Racing/Camera/RcCameraMode.h"
#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Camera/RcScenaricCameraMode.h"
#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Camera/RcViewCameraMode.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelCameraMode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/CameraRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Corvane;
using CameraTesting::SetProperty;
using Core::Testing::ComponentProbe;
using Core::Testing::Make;
using Math::Vector3;

namespace
{

// Frames of 1/60 s until the automatic camera's timer has passed 5000 ms: 16 ms a frame.
constexpr int AUTO_PERIOD_FRAMES = 313;

// Keeps the order of the camera's mode list, so a comparison with a literal list checks the order
// in which the manager added the modes as well as their names.
std::vector<std::string> ModeNames(const QelCamera& oCamera)
{
    std::vector<std::string> vNames;
    for (const QelCameraMode* pMode : oCamera.GetModes())
    {
        vNames.push_back(pMode->GetName().GetString());
    }
    return vNames;
}

// Tests build the manager, trucks and cameras first and then call StartLevel, because the
// manager's start is what collects the cameras, resolves "Target" and creates the modes. After
// that a test changes truck state, settings or the mode and runs frames for the manager to react.
class RcCameraModeMgrTest : public CameraTesting::CameraRig
{
protected:
    // A manager with its spring camera, the five views and a truck as player 0's "Target".
    RcCameraModeMgr& MakeRigWithTarget(RcVehicle& oTruck)
    {
        // "Target" is written as the UID of the truck's actor, not as a pointer. The manager turns
        // it into a vehicle later, so GetTarget gives the truck only once the level has started.
        RcCameraModeMgr& oManager = MakeManager();
        AddViewCameras(oManager);
        SetProperty(oManager, "Target", Core::EntityProperty(oTruck.GetOwner().GetUID()));
        return oManager;
    }

    // Makes the animation on an actor of its own, outside the manager's children. The manager
    // doesn't learn of it here: a test has to hand it over with SetIntroCamAnim. The actor's
    // position is what the engine camera shows while the animation plays.
    QelCamAnim& MakeIntroAnimation(float fDuration)
    {
        QelCamAnim& oAnimation =
            Add<QelCamAnim>(MakeActor("IntroCam", nullptr, Vector3(0.0f, -40.0f, 12.0f)));
        SetProperty(oAnimation, "Duration", fDuration);
        return oAnimation;
    }

    // Dereferences the engine camera without a check, so it is only for tests whose engine cameras
    // still exist at the time of the call.
    static QelCamera& Camera(int iIndex) { return *QelGameEngine::GetCamera(iIndex); }
};

TEST_F(RcCameraModeMgrTest, StartAddsEveryModeToBothCamerasAndEntersTheChaseOfEachLocalPlayer)
{
    for (int iLocalPlayers : {1, 2})
    {
        // The fixture is already set up when the first pass begins, so each pass tears it down and
        // sets it up again. Otherwise the second pass would start on the actors and modes of the
        // first.
        TearDown();
        SetUp();
        // Set before StartLevel, since the start decides from this count which players get a
        // scenaric mode and enter the chase.
        m_pRaceManager->SetLocalPlayerCount(iLocalPlayers);
        RcVehicle& oTruck = MakeTruck("Truck");
        RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
        AddScenaricCamera(oManager.GetOwner(), "Trackside", Vector3(20.0f, 0.0f, 3.0f), 10.0f);
        StartLevel();

        // Fall and Chase come first, then the five views in the order they were added. Scenaric
        // comes last, and only on the camera of a local player: with one local player, camera 1
        // holds seven modes and camera 0 eight.
        const std::vector<std::string> vViews = {"Fall", "Chase", "Rear", "Left", "Right", "Front", "Up"};
        std::vector<std::string> vLocal = vViews;
        vLocal.push_back("Scenaric");
        EXPECT_EQ(ModeNames(Camera(0)), vLocal) << iLocalPlayers;
        EXPECT_EQ(ModeNames(Camera(1)), iLocalPlayers == 2 ? vLocal : vViews) << iLocalPlayers;
        EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE);
        EXPECT_EQ(Camera(0).GetCurrentMode(), oManager.GetMode(E_CAMERA_MODE_CHASE, 0));
        // A player who isn't local has modes on its engine camera but enters none of them.
        EXPECT_EQ(oManager.GetCurrentMode(1), iLocalPlayers == 2 ? E_CAMERA_MODE_CHASE : E_CAMERA_MODE_NONE);
        EXPECT_EQ(oManager.IsScenaricReady(1), iLocalPlayers == 2);
        EXPECT_EQ(oManager.GetTarget(0), &oTruck);
        EXPECT_EQ(Camera(0).GetTarget(), &oTruck.GetOwner());
        // "Target" serves player 0 alone. Even with two local players, player 1 has no target
        // until SetTarget gives it one.
        EXPECT_EQ(oManager.GetTarget(1), nullptr);
        EXPECT_TRUE(oManager.GetSoundListener(0)->IsEnabled());
        EXPECT_EQ(oManager.GetScenaricCamera(0)->GetOwner().GetName(), Core::StringId("Trackside"));
        EXPECT_EQ(g_pRcCameraModeMgr, &oManager);
    }
}

TEST_F(RcCameraModeMgrTest, InTheEditorNoModeIsMadeAndTheFrameSwitchesNothing)
{
    // Has to come before StartLevel, because the modes are created there and the target is
    // resolved there. The three frames afterwards show that the frame doesn't make up for it
    // later.
    QelGameContext::GetInstance().SetEditorMode(true);
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    RunFrames(3);
    EXPECT_TRUE(Camera(0).GetModes().empty());
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_NONE);
    EXPECT_EQ(oManager.GetTarget(0), nullptr);
}

// The chase springs keep what the frames gave them when Chase is asked for again; entering it anew
// restarts them at rest.
TEST_F(RcCameraModeMgrTest, SetModeWithTheCurrentIndexDoesNothing)
{
    RcVehicle& oTruck = MakePhysicalTruck("Truck", Vector3());
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        const float fAlong = static_cast<float>(iFrame);
        // Moves the truck by 0.2 along X and -0.5 along Y each frame, about 32 units a second at
        // 60 frames a second. The camera has to chase it, which takes the distance spring out of
        // its rest state.
        oTruck.Teleport(Vector3(0.2f * fAlong, -0.5f * fAlong, 0.75f), Math::Quaternion());
        RunFrame();
    }
    const auto& oChase = *static_cast<RcSpringCameraMode*>(oManager.GetMode(E_CAMERA_MODE_CHASE, 0));
    const float fVelocity = oChase.GetDistanceSpring().m_fVelocity;
    // Without a velocity to lose, the checks below would pass whether or not Chase was entered
    // again.
    ASSERT_NE(fVelocity, 0.0f);
    oManager.SetMode(E_CAMERA_MODE_CHASE, 0);
    EXPECT_EQ(oChase.GetDistanceSpring().m_fVelocity, fVelocity);
    // The way back to Chase has to lead through another mode, since asking for the current index
    // returns without entering anything. Entering Chase from Rear then sets the spring to rest,
    // and its velocity to 0.
    oManager.SetMode(E_CAMERA_MODE_REAR, 0);
    EXPECT_EQ(Camera(0).GetCurrentMode(), oManager.GetMode(E_CAMERA_MODE_REAR, 0));
    oManager.SetMode(E_CAMERA_MODE_CHASE, 0);
    EXPECT_EQ(oChase.GetDistanceSpring().m_fVelocity, 0.0f);
}

TEST_F(RcCameraModeMgrTest, ModeZeroPlaysTheIntroAnimationWithoutAnEngineMode)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    QelCamAnim& oAnimation = MakeIntroAnimation(2.0f);
    StartLevel();
    EXPECT_FALSE(oManager.HasMode(E_CAMERA_MODE_INTRO, 0));
    // The request is refused while there is no intro to show, and the current mode stays as it was
    // instead of becoming empty.
    oManager.SetMode(E_CAMERA_MODE_INTRO, 0);
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE) << "neither an intro mode nor an animation";

    oManager.SetIntroCamAnim(&oAnimation);
    EXPECT_TRUE(oManager.HasMode(E_CAMERA_MODE_INTRO, 0));
    // E_CAMERA_MODE_COUNT is one past the last mode index. HasMode has to answer false for it and
    // not read beyond the mode table.
    EXPECT_FALSE(oManager.HasMode(E_CAMERA_MODE_COUNT, 0));
    oManager.SetMode(E_CAMERA_MODE_INTRO, 0);
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_INTRO);
    // The intro has an index in the manager but no mode object on the engine camera, so the
    // camera's current mode is null while the animation drives the view. Code that reads the
    // current mode has to allow for that.
    EXPECT_EQ(Camera(0).GetCurrentMode(), nullptr);
    EXPECT_TRUE(oAnimation.IsPlaying());
    EXPECT_TRUE(oManager.IsCamAnimPlaying());
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_INTRO) << "the intro stays until the race ends it";
    EXPECT_EQ(Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation(), Vector3(0.0f, -40.0f, 12.0f));
}

// The animation's end shows scenaric camera 0 and turns the automatic camera on; while the animation
// counts as playing, the cameras take turns every 5000 ms, back to camera 0 at the first missing one.
TEST_F(RcCameraModeMgrTest, AfterTheIntroAnimationTheScenaricCamerasTakeTurns)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    RcScenaricCamera& oFirst =
        AddScenaricCamera(oManager.GetOwner(), "First", Vector3(50.0f, 0.0f, 4.0f), 5.0f);
    RcScenaricCamera& oSecond =
        AddScenaricCamera(oManager.GetOwner(), "Second", Vector3(0.0f, 50.0f, 4.0f), 5.0f);
    QelCamAnim& oAnimation = MakeIntroAnimation(1.0f);
    StartLevel();
    oManager.SetIntroCamAnim(&oAnimation);
    oManager.PrepareRaceCameras();
    ASSERT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_INTRO);
    // 63 frames of 1/60 s are 1.05 s, just past the animation's 1 s. Only a few frames are left
    // over for the automatic timer, too few to reach a switch before the first camera is checked.
    RunFrames(63);
    ASSERT_FALSE(oAnimation.IsPlaying());
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_SCENARIC);
    EXPECT_TRUE(oManager.IsAutoCamera(0));
    const auto& oScenaric = *static_cast<RcScenaricCameraMode*>(oManager.GetMode(E_CAMERA_MODE_SCENARIC, 0));
    EXPECT_EQ(oScenaric.GetCamera(), &oFirst);
    // The camera shown after the intro is not aimed at the truck, unlike one shown by its trigger
    // radius or by the custom setting.
    EXPECT_FALSE(oFirst.IsFollowingTarget());
    EXPECT_EQ(Camera(0).GetCurrentMode(), &oScenaric);

    // 313 frames add 313 * 16 = 5008 ms, so each of the two runs crosses the 5000 ms limit once.
    // The first moves the cycle from 0 to 1. The second finds no camera at index 2 and goes back
    // to 0.
    RunFrames(AUTO_PERIOD_FRAMES);
    EXPECT_EQ(oManager.GetScenaricCycle(0), 1);
    EXPECT_EQ(oScenaric.GetCamera(), &oSecond);
    RunFrames(AUTO_PERIOD_FRAMES);
    EXPECT_EQ(oManager.GetScenaricCycle(0), 0);
    EXPECT_EQ(oScenaric.GetCamera(), &oFirst);
}

TEST_F(RcCameraModeMgrTest, TheCountdownSwitchesToTheChaseCameraAndEndsTheAnimation)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    QelCamAnim& oAnimation = MakeIntroAnimation(5.0f);
    StartLevel();
    oManager.SetIntroCamAnim(&oAnimation);
    oManager.PrepareRaceCameras();
    // No frame has run and the animation lasts 5 s, so it can't have ended by itself. When it has
    // stopped below, the countdown call did it.
    ASSERT_TRUE(oAnimation.IsPlaying());
    oManager.StartCountdownCameras();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE);
    EXPECT_EQ(Camera(0).GetCurrentMode(), oManager.GetMode(E_CAMERA_MODE_CHASE, 0));
    EXPECT_FALSE(oAnimation.IsPlaying());
    EXPECT_FALSE(oManager.IsCamAnimPlaying());
    EXPECT_FALSE(oManager.IsAutoCamera(0));
}

TEST_F(RcCameraModeMgrTest, ARespawningTruckShowsTheFallCameraUntilItIsBack)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    RunFrame();
    // The manager reads the flag during its frame, so the mode changes with the next RunFrame and
    // not with the assignment. The same holds when the flag is cleared: Chase returns one frame
    // later, without a call to SetMode.
    oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] = true;
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_FALL);
    EXPECT_EQ(Camera(0).GetCurrentMode(), oManager.GetMode(E_CAMERA_MODE_FALL, 0));
    oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] = false;
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE);
}

// After the finish, away from every trigger camera: a random view at once, then the next view every
// 5000 ms, Up wrapping to Rear.
TEST_F(RcCameraModeMgrTest, AFinishedTruckCyclesTheViewsEveryFiveSeconds)
{
    // A fixed seed makes the random first view the same on every run, so a failure can be
    // repeated. The checks themselves accept any of the five views as the start.
    Math::gen_seed32(7);
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    // 500 units away with a radius of 10, this camera can't be triggered by a truck at the origin.
    // It shows that having scenaric cameras is not enough to leave the cycle of views.
    AddScenaricCamera(oManager.GetOwner(), "Far", Vector3(500.0f, 0.0f, 0.0f), 10.0f);
    StartLevel();
    RunFrame();
    oTruck.m_bFinished = true;
    RunFrames(2);
    ASSERT_TRUE(oManager.IsAutoCamera(0));
    int iView = oManager.GetCurrentMode(0);
    ASSERT_GE(iView, E_CAMERA_MODE_REAR);
    ASSERT_LE(iView, E_CAMERA_MODE_UP);
    // Six switches go once round the five views and one further, so the wrap from Up to Rear is
    // passed whatever view the random choice began with.
    for (int iSwitch = 0; iSwitch < 6; ++iSwitch)
    {
        int iFrames = 0;
        // The limit of two periods ends the loop when no switch comes, so that a stuck timer fails
        // the test instead of hanging it.
        while (oManager.GetCurrentMode(0) == iView && iFrames < 2 * AUTO_PERIOD_FRAMES)
        {
            RunFrame();
            ++iFrames;
        }
        const int iExpected = iView == E_CAMERA_MODE_UP ? E_CAMERA_MODE_REAR : iView + 1;
        EXPECT_EQ(oManager.GetCurrentMode(0), iExpected) << iSwitch;
        // Two frames of tolerance, because the first count begins after the frames that turned the
        // automatic camera on, and some of the period may already have passed by then.
        EXPECT_NEAR(iFrames, AUTO_PERIOD_FRAMES, 2) << iSwitch;
        EXPECT_EQ(Camera(0).GetCurrentMode(), oManager.GetMode(iExpected, 0));
        iView = iExpected;
    }
}

// The nearest enabled camera whose radius holds the truck, aimed at it: a distance equal to the radius
// counts, of equal distances the lower index wins, a disabled camera never triggers.
TEST_F(RcCameraModeMgrTest, AFinishedTruckInsideTriggerRadiiShowsTheNearestEnabledCamera)
{
    struct TriggerCase
    {
        const char* szCase;
        Vector3 vTruck;
        int iExpected; // index of the camera shown; -1: a view
    };
    // The distances decide each row. From the origin, A at (3, 4) is exactly 5 away, its radius,
    // and B at (9, 4) is about 9.8 away. From (6, 4) both are 3 away, so index 0 wins. From (8, 4)
    // A is 5 away and B 1, so B wins although A also holds the truck. At (30, 0) the disabled
    // camera is 1 away, A and B more than 20.
    const TriggerCase aCases[] = {
        {"on the first camera's sphere", Vector3(0.0f, 0.0f, 0.0f), 0},
        {"equally far from both", Vector3(6.0f, 4.0f, 0.0f), 0},
        {"nearer the second", Vector3(8.0f, 4.0f, 0.0f), 1},
        {"only the disabled one near", Vector3(30.0f, 0.0f, 0.0f), -1},
        {"outside every radius", Vector3(0.0f, -40.0f, 0.0f), -1},
    };
    for (const TriggerCase& oCase : aCases)
    {
        TearDown();
        SetUp();
        RcVehicle& oTruck = MakeTruck("Truck", oCase.vTruck);
        RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
        GameServices::Actor& oRoot = oManager.GetOwner();
        // The order of these calls sets the indices used by iExpected: A is 0, B is 1 and Off is
        // 2.
        AddScenaricCamera(oRoot, "A", Vector3(3.0f, 4.0f, 0.0f), 5.0f);
        AddScenaricCamera(oRoot, "B", Vector3(9.0f, 4.0f, 0.0f), 5.0f);
        AddScenaricCamera(oRoot, "Off", Vector3(30.0f, 1.0f, 0.0f), 10.0f, false);
        StartLevel();
        oTruck.m_bFinished = true;
        RunFrames(2);
        const auto& oScenaric =
            *static_cast<RcScenaricCameraMode*>(oManager.GetMode(E_CAMERA_MODE_SCENARIC, 0));
        // Away from the triggers the manager picks a view at random, so the row can only check
        // that the mode lies between Rear and Up. It stops there, as no scenaric camera is
        // expected.
        if (oCase.iExpected < 0)
        {
            EXPECT_GE(oManager.GetCurrentMode(0), E_CAMERA_MODE_REAR) << oCase.szCase;
            EXPECT_LE(oManager.GetCurrentMode(0), E_CAMERA_MODE_UP) << oCase.szCase;
            continue;
        }
        RcScenaricCamera* pExpected = oManager.GetScenaricCamera(oCase.iExpected);
        EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_SCENARIC) << oCase.szCase;
        EXPECT_EQ(oScenaric.GetCamera(), pExpected) << oCase.szCase;
        EXPECT_TRUE(pExpected->IsFollowingTarget()) << oCase.szCase;
    }
}

TEST_F(RcCameraModeMgrTest, TheAutomaticTimerAddsTheFramesWholeMilliseconds)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    oTruck.m_bFinished = true;
    // The timer is read only after the finish has turned the automatic camera on, so that the two
    // frames below are counted.
    RunFrames(2);
    const int iTimer = oManager.GetAutoCameraTimer(0);
    // 0.9 ms counts as 0 and the fraction is dropped, not carried over. The next frame of 25.9 ms
    // therefore adds 25; with a carried fraction the sum of 26.8 ms would have given 26.
    RunFrame(0.0009f);
    EXPECT_EQ(oManager.GetAutoCameraTimer(0), iTimer);
    RunFrame(0.0259f);
    EXPECT_EQ(oManager.GetAutoCameraTimer(0), iTimer + 25);
}

// A property sets both players; a setting sets player 0 only. A forced intro needs an intro to show.
TEST_F(RcCameraModeMgrTest, CustomCamerasFromPropertiesAndSettings)
{
    m_pRaceManager->SetLocalPlayerCount(2);
    RcVehicle& oTruck = MakeTruck("Truck");
    RcVehicle& oOther = MakeTruck("Other", Vector3(20.0f, 0.0f, 0.0f));
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    SetProperty(oManager, "CustomCam", 1);
    // Index 0 is the intro. No animation has been handed to the manager, so the forced mode can't
    // be shown and player 0 stays in Chase.
    SetProperty(oManager, "CustomCamIndex", 0);
    StartLevel();
    // Player 1 gets its target by hand, as the property gives one to player 0 only.
    oManager.SetTarget(&oOther, 1);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE) << "no intro to force";

    SetProperty<int>(oManager, "CustomCamIndex", E_CAMERA_MODE_LEFT);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_LEFT);
    EXPECT_EQ(oManager.GetCurrentMode(1), E_CAMERA_MODE_LEFT);

    // From here on the two players differ: the setting replaces player 0's index, while player 1
    // still holds Left from the property.
    m_pSettings->SetInt("Cameras.CamMgr.CustomCamIndex", E_CAMERA_MODE_UP);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_UP);
    EXPECT_EQ(oManager.GetCurrentMode(1), E_CAMERA_MODE_LEFT);

    m_pSettings->SetInt("Cameras.CamMgr.CustomCamIndex", 9);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_UP) << "an index past the views is ignored";
    // Switching the custom camera off is what brings Chase back. A bad index alone doesn't, as the
    // check before this shows.
    m_pSettings->SetInt("Cameras.CamMgr.CustomCam", 0);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE);
}

TEST_F(RcCameraModeMgrTest, TheCustomScenaricSettingForcesACameraAimedAtTheTruck)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    // Both cameras stand about 100 units from the truck with a radius of 1, and the truck hasn't
    // finished. Neither can be triggered, so a scenaric mode here comes from the setting.
    AddScenaricCamera(oManager.GetOwner(), "A", Vector3(100.0f, 0.0f, 5.0f), 1.0f);
    RcScenaricCamera& oSecond =
        AddScenaricCamera(oManager.GetOwner(), "B", Vector3(0.0f, 100.0f, 5.0f), 1.0f);
    StartLevel();
    m_pSettings->SetInt("Cameras.CamMgr.CustomScenaricIndex", 1);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE) << "the index counts only once forced";
    // The switch goes on first and the index is written again after it, since the index written
    // while it was off had no effect on the mode. Index 1 is B, the second camera added.
    m_pSettings->SetInt("Cameras.CamMgr.CustomScenaric", 1);
    m_pSettings->SetInt("Cameras.CamMgr.CustomScenaricIndex", 1);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_SCENARIC);
    EXPECT_EQ(static_cast<RcScenaricCameraMode*>(oManager.GetMode(E_CAMERA_MODE_SCENARIC, 0))->GetCamera(),
              &oSecond);
    EXPECT_TRUE(oSecond.IsFollowingTarget());
    // Scenaric indices run from 0 to 19, so 20 lies just outside. With the switch then set to 0
    // nothing is forced any more, and the next frame returns to Chase.
    m_pSettings->SetInt("Cameras.CamMgr.CustomScenaricIndex", 20);
    m_pSettings->SetInt("Cameras.CamMgr.CustomScenaric", 0);
    RunFrame();
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE);
}

// Following a vehicle by player index: the last one of that index in the actor order; none of that index
// leaves the target as it is; switching the follow off returns to "Target".
TEST_F(RcCameraModeMgrTest, TheCustomFollowSettingsPickTheVehicleOfAPlayerIndex)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcVehicle& oFirst = MakeTruck("First");
    RcVehicle& oSecond = MakeTruck("Second");
    oTruck.m_uPlayerIndex = 0;
    // First and Second share player index 1 on purpose: the search has to choose between them, and
    // takes the one that comes later in the actor order.
    oFirst.m_uPlayerIndex = 1;
    oSecond.m_uPlayerIndex = 1;
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    m_pSettings->SetInt("Cameras.CamMgr.CustomFollowIndex", 1);
    EXPECT_EQ(oManager.GetTarget(0), &oTruck) << "following by index is off";
    // No frame runs between the settings and the checks in this test. A change of the follow
    // settings moves the target at once, and with it the target of the engine camera.
    m_pSettings->SetInt("Cameras.CamMgr.CustomFollow", 1);
    EXPECT_EQ(oManager.GetTarget(0), &oSecond);
    EXPECT_EQ(Camera(0).GetTarget(), &oSecond.GetOwner());
    m_pSettings->SetInt("Cameras.CamMgr.CustomFollowIndex", 5);
    EXPECT_EQ(oManager.GetTarget(0), &oSecond);
    m_pSettings->SetInt("Cameras.CamMgr.CustomFollow", 0);
    EXPECT_EQ(oManager.GetTarget(0), &oTruck);
}

// The ears follow the target: the old target's listener goes off, the new one's comes on for the player,
// and every frame it takes the player's camera placement.
TEST_F(RcCameraModeMgrTest, TheTargetsSoundListenerIsThePlayersEars)
{
    RcVehicle& oTruck = MakePhysicalTruck("Truck", Vector3());
    RcVehicle& oOther = MakePhysicalTruck("Other", Vector3(10.0f, 0.0f, 0.0f));
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    auto& oOld = *oTruck.GetOwner().GetComponent<GameServices::SoundListener3D>();
    auto& oNew = *oOther.GetOwner().GetComponent<GameServices::SoundListener3D>();
    // Starts the listener on an index that belongs to neither player, so the 0 found below must
    // have been written by SetTarget.
    oNew.SetListenerIndex(3);
    oManager.SetTarget(&oOther, 0);
    EXPECT_FALSE(oOld.IsEnabled());
    EXPECT_TRUE(oNew.IsEnabled());
    EXPECT_EQ(oNew.GetListenerIndex(), 0);
    EXPECT_EQ(Camera(0).GetTarget(), &oOther.GetOwner());
    RunFrames(2);
    // One placement a frame: the count would be higher if the listener were placed again after the
    // cameras had moved.
    EXPECT_EQ(oNew.GetPlacementCount(), 2);
    // Placed before the cameras move in the frame: at the view of the frame before.
    const Vector3 vEye = Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation();
    RunFrame();
    EXPECT_EQ(oNew.GetPlacement().GetTranslation(), vEye);
    EXPECT_NE(Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation(), vEye) << "the chase eye moves on";
    // A null target is allowed. It switches the last listener off and clears the engine camera's
    // target, so neither keeps pointing at the truck that was left.
    oManager.SetTarget(nullptr, 0);
    EXPECT_FALSE(oNew.IsEnabled());
    EXPECT_EQ(Camera(0).GetTarget(), nullptr);
}

// Scenaric cameras inside group actors are found too; a plain actor's children are not looked at.
TEST_F(RcCameraModeMgrTest, ScenaricCamerasAreCollectedThroughGroupActors)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    GameServices::Actor& oGroup = MakeActor("Group", &oManager.GetOwner());
    oGroup.SetGroup(true);
    GameServices::Actor& oInner = MakeActor("Inner", &oGroup);
    oInner.SetGroup(true);
    GameServices::Actor& oPlain = MakeActor("Plain", &oManager.GetOwner());
    AddScenaricCamera(oManager.GetOwner(), "Direct", Vector3(), 1.0f);
    AddScenaricCamera(oInner, "Deep", Vector3(), 1.0f);
    AddScenaricCamera(oPlain, "Hidden", Vector3(), 1.0f);
    AddScenaricCamera(oGroup, "Grouped", Vector3(), 1.0f);
    StartLevel();
    std::vector<std::string> vNames;
    // The first index without a camera gives null, which ends the loop. This relies on the manager
    // filling its table without gaps.
    for (int i = 0; oManager.GetScenaricCamera(i); ++i)
    {
        vNames.push_back(oManager.GetScenaricCamera(i)->GetOwner().GetName().GetString());
    }
    // The search goes depth first in child order. Group was created before Direct, so its content
    // comes first, and in it Inner before Grouped. "Hidden" is absent because its parent is not a
    // group.
    EXPECT_EQ(vNames, (std::vector<std::string>{"Deep", "Grouped", "Direct"}));
}

// A rig the data got wrong: more than 20 scenaric cameras, a view of an unknown name, a view named twice.
TEST_F(RcCameraModeMgrTest, AFaultyRigIsReportedAndKeptWithinItsTables)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    GameServices::Actor& oRoot = oManager.GetOwner();
    // Distance 11 is deliberately different from the 6 of the first "Rear", so the checks below
    // can tell whose value was kept.
    RcViewCamera& oSecondRear = AddViewCamera(oRoot, "Rear", 11.0f, Math::PI, 1.0f);
    AddViewCamera(oRoot, "Side", 4.0f, 0.0f, 1.0f);
    // 21 cameras, Trackside0 to Trackside20, for a table of 20: the entries 0 to 19 are filled and
    // the last camera is left out.
    for (int i = 0; i < 21; ++i)
    {
        AddScenaricCamera(oRoot, ("Trackside" + std::to_string(i)).c_str(), Vector3(), 1.0f);
    }
    StartLevel();
    // The rig has three faults, but two reports are expected.
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
    EXPECT_EQ(oManager.GetScenaricCamera(19)->GetOwner().GetName(), Core::StringId("Trackside19"));
    EXPECT_EQ(oManager.GetScenaricCamera(20), nullptr);
    EXPECT_EQ(Camera(0).FindMode("Side"), nullptr);

    const std::vector<std::string> vNames = ModeNames(Camera(0));
    EXPECT_EQ(std::count(vNames.begin(), vNames.end(), "Rear"), 1);
    auto* pRear = static_cast<RcViewCameraMode*>(oManager.GetMode(E_CAMERA_MODE_REAR, 0));
    EXPECT_EQ(Camera(0).FindMode("Rear"), pRear);
    // Of the two views named "Rear" the later one is linked to the single mode, and the first is
    // left without a link, as the last check of this test confirms.
    EXPECT_EQ(oSecondRear.GetLinkedMode(), pRear);
    // Both views share the settings of their name, declared by the first one.
    EXPECT_EQ(oSecondRear.GetDistance(), 6.0f);
    EXPECT_EQ(pRear->GetEyePlacement().m_fDistance, 6.0f);
    // Child 1 depends on the order in which the rig is built: the spring camera first, then the
    // views beginning with Rear. The assertion on the name stops the test if that order changes.
    const auto* pFirstRear = oRoot.GetChildren()[1]->GetComponent<RcViewCamera>();
    ASSERT_EQ(pFirstRear->GetOwner().GetName(), Core::StringId("Rear"));
    EXPECT_EQ(pFirstRear->GetLinkedMode(), nullptr);
}

// Without trackside cameras the intro animation's end turns the automatic camera on but shows no scenaric
// mode, which would have nothing to show.
TEST_F(RcCameraModeMgrTest, ALevelWithoutScenaricCamerasNeverEntersTheScenaricMode)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    QelCamAnim& oAnimation = MakeIntroAnimation(0.5f);
    StartLevel();
    oManager.SetIntroCamAnim(&oAnimation);
    oManager.SetMode(E_CAMERA_MODE_INTRO, 0);
    // 353 frames cover the 0.5 s animation, about 30 frames, and then some 320 frames of 16 ms,
    // more than 5000 ms. The test so passes both the moment when camera 0 would be shown and the
    // first turn of the automatic camera.
    RunFrames(AUTO_PERIOD_FRAMES + 40);
    EXPECT_TRUE(oManager.IsAutoCamera(0));
    EXPECT_NE(oManager.GetCurrentMode(0), E_CAMERA_MODE_SCENARIC);
    // The intro has no engine mode and nothing has replaced it, so the camera's current mode is
    // still null.
    EXPECT_EQ(Camera(0).GetCurrentMode(), nullptr);
}

// Engine cameras gone mid-level: the modes switch by index without a camera to enter, and the stop still
// deletes every mode.
TEST_F(RcCameraModeMgrTest, AMissingEngineCameraIsSkipped)
{
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    // Destroyed after the start, when the modes exist and Chase has been entered. The manager
    // therefore has to ask for the engine camera each time it needs one and cope with getting
    // none.
    QelGameEngine::DestroyCameras();
    oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] = true;
    RunFrames(2);
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_FALL);
    // Clearing the target and stopping the level both reach for the engine cameras as well, so
    // they are run without them here too.
    oManager.SetTarget(nullptr, 0);
    m_pLevel->StopActors();
    EXPECT_EQ(oManager.GetMode(E_CAMERA_MODE_FALL, 0), nullptr);
}

TEST_F(RcCameraModeMgrTest, StopTakesEveryModeOffTheCameras)
{
    m_pRaceManager->SetLocalPlayerCount(2);
    RcVehicle& oTruck = MakeTruck("Truck");
    RcCameraModeMgr& oManager = MakeRigWithTarget(oTruck);
    StartLevel();
    m_pLevel->StopActors();
    EXPECT_TRUE(Camera(0).GetModes().empty());
    EXPECT_TRUE(Camera(1).GetModes().empty());
    EXPECT_EQ(Camera(0).GetCurrentMode(), nullptr);
    // The children include the spring camera, which has no view component and is skipped. A view
    // must lose its link at the stop, because the mode it points to is deleted.
    for (const auto& pChild : oManager.GetOwner().GetChildren())
    {
        if (const auto* pView = pChild->GetComponent<RcViewCamera>())
        {
            EXPECT_EQ(pView->GetLinkedMode(), nullptr) << pChild->GetName().GetString();
        }
    }
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_CHASE) << "the current indices stay";
}

// With two local players each engine camera follows its player's truck.
TEST_F(RcCameraModeMgrTest, InSplitScreenEachCameraFollowsItsPlayersTruck)
{
    m_pRaceManager->SetLocalPlayerCount(2);
    RcVehicle& oFirst = MakePhysicalTruck("First", Vector3());
    // Turned by PI and 50 units away along X, so the two cameras end up on opposite sides in Y and
    // far apart in X. A camera following the wrong truck would fail both checks.
    RcVehicle& oSecond = MakePhysicalTruck("Second", Vector3(50.0f, 0.0f, 0.0f), Math::PI);
    RcCameraModeMgr& oManager = MakeRigWithTarget(oFirst);
    StartLevel();
    oManager.SetTarget(&oFirst, 0);
    oManager.SetTarget(&oSecond, 1);
    for (std::uint8_t uPlayer = 0; uPlayer < 2; ++uPlayer)
    {
        // Both players are in Chase since the start, where another request for it does nothing.
        // Going through Fall makes Chase start anew, with its springs at rest, on the targets just
        // set.
        oManager.SetMode(E_CAMERA_MODE_FALL, uPlayer);
        oManager.SetMode(E_CAMERA_MODE_CHASE, uPlayer);
    }
    RunFrames(30);
    const Vector3 vFirst = Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation();
    const Vector3 vSecond = Camera(1).GetGfxEngineCamera()->GetMatrix().GetTranslation();
    EXPECT_GT(vFirst.y, 5.0f) << "behind the first truck, which faces -Y";
    EXPECT_NEAR(vFirst.x, 0.0f, 1e-3f);
    EXPECT_LT(vSecond.y, -5.0f) << "behind the second truck, which faces +Y";
    EXPECT_NEAR(vSecond.x, 50.0f, 1e-3f);
}

// A race level's camera rig as a level file holds it: the manager with its "Target", the spring camera, a
// view, a trackside camera in a group actor, and the intro animation; then the finish near the trackside
// camera.
TEST_F(RcCameraModeMgrTest, ARigReadFromALevelFile)
{
    // "Target" = 50 refers to the UID of the truck above it, and the loader has to return 0 before
    // the rest makes sense. With a single view in the file, only Rear is expected between Chase
    // and Scenaric.
    ASSERT_EQ(LoadLevelFile(R"(
Actors = {
  { Name = "Truck", UID = 50, Position = {0, 0, 0},
    Components = { { Class = "RcVehicle", Properties = { ["Camera target offset"] = {0, 0, 1.5} } },
                   { Class = "SoundListener3D" } } },
  { Name = "Cameras", UID = 60,
    Components = { { Class = "RcCameraModeMgr", Properties = { ["Target"] = 50 } } },
    Children = {
      { Name = "Spring",
        Components = { { Class = "RcSpringCamera",
                         Properties = { ["Pitch Target Value"] = 15, ["Pitch MaxExtent"] = 20,
                                        ["Distance Target Value"] = 9, ["Distance MaxExtent"] = 1.5,
                                        ["Focale normale"] = 65, ["Focale boosted"] = 80 } } } },
      { Name = "Rear",
        Components = { { Class = "RcViewCamera", Properties = { ["Distance"] = 6, ["Yaw"] = 3.14159274,
                                                                ["Pitch"] = 1.57079637 } } } },
      { Name = "Trackside", Group = true,
        Children = { { Name = "Corner", Position = {12, 0, 4},
                       Components = { { Class = "RcScenaricCamera",
                                        Properties = { ["Enabled"] = 1, ["TriggerRadius"] = 20 } } } } } },
    } },
  { Name = "IntroCam", Position = {0, -60, 10},
    Components = { { Class = "QelCamAnim", Properties = { ["Duration"] = 2 } } } },
}
)"),
              0);
    StartLevel();
    auto& oManager = *GameServices::ObjectFactory::GetActorByName("Cameras")->GetComponent<RcCameraModeMgr>();
    auto& oTruck = *GameServices::ObjectFactory::GetActorByUID(50)->GetComponent<RcVehicle>();
    EXPECT_EQ(oManager.GetTarget(0), &oTruck);
    EXPECT_EQ(ModeNames(Camera(0)), (std::vector<std::string>{"Fall", "Chase", "Rear", "Scenaric"}));
    EXPECT_EQ(oManager.GetScenaricCamera(0)->GetOwner().GetName(), Core::StringId("Corner"));
    oManager.SetIntroCamAnim(
        GameServices::ObjectFactory::GetActorByName("IntroCam")->GetComponent<QelCamAnim>());
    oManager.PrepareRaceCameras();
    // Ten frames are about 0.17 s of the 2 s animation, so it is still playing when the camera is
    // compared with the position of IntroCam.
    RunFrames(10);
    EXPECT_EQ(Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation(), Vector3(0.0f, -60.0f, 10.0f));
    oManager.StartCountdownCameras();
    RunFrames(10);
    const Vector3 vEye = Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation();
    // The distance is measured from the truck's camera target offset, 1.5 above its origin, not
    // from the truck itself. The spring rests at 9 with an extent of 1.5, so the eye lies between
    // 7.5 and 10.5, with 0.001 added for rounding.
    EXPECT_NEAR((vEye - Vector3(0.0f, 0.0f, 1.5f)).Length(), 9.0f, 1.5f + 1e-3f);
    EXPECT_GT(vEye.y, 0.0f) << "behind the truck";
    // Corner at (12, 0, 4) is about 12.6 from the truck at the origin, inside its radius of 20, so
    // the finish leads to the scenaric mode and not to a view.
    oTruck.m_bFinished = true;
    RunFrames(2);
    EXPECT_EQ(oManager.GetCurrentMode(0), E_CAMERA_MODE_SCENARIC);
    RunFrame();
    EXPECT_EQ(Camera(0).GetGfxEngineCamera()->GetMatrix().GetTranslation(), Vector3(12.0f, 0.0f, 4.0f));
}

// "PlayerNumber" and "CustomFollowPlayer" are kept as one byte.
TEST_F(RcCameraModeMgrTest, BytePropertiesKeepTheLowByte)
{
    struct ByteCase
    {
        const char* szProperty;
        int iWritten;
        int iRead;
    };
    // 257 is 256 + 1 and reads back as 1, 258 as 2, and -1 as 255. The two index properties are
    // kept as whole integers: 300 comes back unchanged, and so does -1, which a byte would lose.
    const ByteCase aCases[] = {{"PlayerNumber", 257, 1},       {"PlayerNumber", -1, 255},
                               {"CustomFollowPlayer", 258, 2}, {"CustomFollowPlayer", 3, 3},
                               {"CustomCamIndex", 300, 300},   {"CustomScenaricIndex", -1, -1}};
    for (const ByteCase& oCase : aCases)
    {
        // A new component for each row keeps a value written by one case from being read in the
        // next. No level is started, as only the property's storage matters.
        ComponentProbe oProbe(&Make<RcCameraModeMgr>);
        oProbe.Set<int>(oCase.szProperty, oCase.iWritten);
        EXPECT_EQ(oProbe.Read<int>(oCase.szProperty), oCase.iRead)
            << oCase.szProperty << " " << oCase.iWritten;
    }
}

} // namespace
