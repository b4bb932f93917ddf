// The player's controller on a human clone of the sample truck: the boost gauge, its cool-down and the
// developer's endless boost, the speed blur, the views that hide the truck, the single automatic respawn
// after a long flight or the wrong way, the respawn and wrong-way fades, and the menus that block driving.

#include "Sources/Truck/GwPlayerController.h"

#include "Common/Racing/Effects/RcSkidMarks.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwVehicleSnd.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr int BOOST = 108;
constexpr int VIEW_TOGGLE = 105;
constexpr int MAX_FRAMES = 600;

class GwPlayerControllerTest : public TruckTemplateFixture
{
protected:
    void SetUp() override
    {
        TruckTemplateFixture::SetUp();
        StartRace(E_RACE_STATE_RACING, 1);
        GwVehicle& oTruck = Clone("TRUCK_COE_01", "Player");
        oTruck.m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
        ASSERT_EQ(oTruck.GetOwner().Start(), 0);
        ASSERT_EQ(oTruck.m_uPlayerIndex, 0);
        m_pTruck = &oTruck;
        m_pController = oTruck.m_pPlayerController;
        m_pTruck->m_pGearBox->m_iCurrentGear = 4;
        m_pTruck->m_pVehiclePhysic->m_nGroundedWheels = 4;
    }
    void TearDown() override
    {
        Input::InputManager::GetInstance().Reset();
        g_pGwGameEngine->m_oDebug.m_bInfinityBoost = false;
        TruckTemplateFixture::TearDown();
    }

    void RunFrame()
    {
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        m_pController->Manage(QelGameContext::GetInstance());
        Input::InputManager::GetInstance().BeginFrame();
    }
    static void Press(int iEvent) { Input::InputManager::GetInstance().PressEvent(iEvent, 0); }
    static void Release(int iEvent) { Input::InputManager::GetInstance().ReleaseEvent(iEvent, 0); }

    GwVehicle* m_pTruck = nullptr;
    GwPlayerController* m_pController = nullptr;
};

} // namespace

// A full gauge lasts "Boost Max Time"; the cool-down runs only once the button is up.
TEST_F(GwPlayerControllerTest, AHeldBoostDrainsTheGaugeAndANewOneStartsOnlyAQuarterSecondAfterTheRelease)
{
    m_pTruck->m_fSpeed = 100.0f / 3.6f;
    Press(BOOST);
    int iFrames = 0;
    RunFrame();
    ASSERT_TRUE(m_pController->m_bBoosting);
    EXPECT_TRUE(m_pTruck->IsBoosting());
    EXPECT_TRUE(IsEnabled("SpeedRadialBlur"));
    const float fShare = m_pTruck->GetSpeed() / m_pTruck->GetMaxSpeed();
    EXPECT_FLOAT_EQ(Material("Data:/Engine/PostProcess/SpeedRadialBlurMask.CMA").GetFloat("RadialBlurLerp"),
                    0.1f + 0.9f * fShare);
    EXPECT_FLOAT_EQ(Material("Data:/Engine/PostProcess/SpeedRadialBlur.CMA").GetFloat("RadialBlurWidth"),
                    0.1f);
    while (m_pController->m_bBoosting && iFrames < MAX_FRAMES)
    {
        ++iFrames;
        RunFrame();
    }
    EXPECT_NEAR(iFrames, 270, 1) << "4.5 s of boost";
    EXPECT_LE(m_pTruck->m_fBoostTime, 0.0f);
    EXPECT_FALSE(IsEnabled("SpeedRadialBlur"));
    for (int i = 0; i < 60; ++i)
    {
        RunFrame();
    }
    EXPECT_FALSE(m_pController->m_bBoosting) << "the held button does not boost again";
    EXPECT_FLOAT_EQ(m_pTruck->m_fBoostCooldown, 0.25f);

    // Released, a press within the quarter second does not boost (an empty gauge ends a boost at once).
    m_pTruck->m_fBoostTime = m_pTruck->m_fBoostMaxTime;
    Release(BOOST);
    RunFrame();
    Press(BOOST);
    RunFrame();
    EXPECT_FALSE(m_pController->m_bBoosting);
    Release(BOOST);
    for (int i = 0; i < 15; ++i)
    {
        RunFrame();
    }
    Press(BOOST);
    RunFrame();
    EXPECT_TRUE(m_pController->m_bBoosting);

    // A release ends the boost and starts the cool-down; a release without a boost starts none.
    Release(BOOST);
    RunFrame();
    EXPECT_FALSE(m_pController->m_bBoosting);
    EXPECT_FLOAT_EQ(m_pTruck->m_fBoostCooldown, 0.25f - s_fFrame);
    m_pTruck->m_fBoostCooldown = 0.0f;
    m_pTruck->m_pGearBox->m_iCurrentGear = 2;
    Press(BOOST);
    RunFrame();
    EXPECT_FALSE(m_pController->m_bBoosting) << "below third gear";
    Release(BOOST);
    RunFrame();
    EXPECT_EQ(m_pTruck->m_fBoostCooldown, 0.0f);
}

TEST_F(GwPlayerControllerTest, TheEndlessBoostKeepsTheGaugeFull)
{
    g_pGwGameEngine->m_oDebug.m_bInfinityBoost = true;
    Press(BOOST);
    for (int i = 0; i < 400; ++i)
    {
        RunFrame();
    }
    EXPECT_TRUE(m_pController->m_bBoosting);
    EXPECT_EQ(m_pTruck->m_fBoostTime, m_pTruck->m_fBoostMaxTime);
}

// Once respawned the timers start again: a truck still airborne is not placed again every frame.
TEST_F(GwPlayerControllerTest, ALongFlightOrTheWrongWayRespawnsTheTruckOnce)
{
    struct Case
    {
        bool bAirborne;
        float fLimit; // s
    };
    for (const Case& oCase : {Case{true, 5.0f}, Case{false, 8.0f}})
    {
        SCOPED_TRACE(oCase.fLimit);
        m_pTruck->m_pVehiclePhysic->m_nGroundedWheels = oCase.bAirborne ? 0 : 4;
        m_pTruck->m_fWrongWayTime = 0.0f;
        m_pController->m_fAirTime = 0.0f;
        int iRespawns = 0, iFirst = -1;
        const int iFrames = static_cast<int>(std::lround((oCase.fLimit + 1.0f) * 60.0f));
        for (int iFrame = 1; iFrame <= iFrames; ++iFrame)
        {
            if (!oCase.bAirborne)
            {
                m_pTruck->m_fWrongWayTime += s_fFrame;
            }
            const float fBefore = oCase.bAirborne ? m_pController->m_fAirTime : m_pTruck->m_fWrongWayTime;
            RunFrame();
            const float fAfter = oCase.bAirborne ? m_pController->m_fAirTime : m_pTruck->m_fWrongWayTime;
            if (fAfter < fBefore)
            {
                iFirst = iFirst < 0 ? iFrame : iFirst;
                ++iRespawns;
            }
        }
        EXPECT_EQ(iRespawns, 1);
        EXPECT_NEAR(iFirst / 60.0f, oCase.fLimit, 2.0f / 60.0f);
        m_pTruck->m_pVehiclePhysic->m_nGroundedWheels = 4;
        m_pTruck->m_pRigidBody->SetCollisionGroup(2);
    }
}

// The flash, the red fade held halfway while the truck is still in the respawn group, then the white.
TEST_F(GwPlayerControllerTest, TheRespawnFadeFlashesHoldsAndTurnsWhite)
{
    m_pTruck->m_pRigidBody->SetCollisionGroup(static_cast<int>(g_uRespawnCollisionGroup));
    RunFrame();
    EXPECT_EQ(m_pController->m_fRespawnFade, 3.0f);
    bool bLeftGroup = false;
    for (const RespawnFadeSample& oSample : s_aRespawnFade)
    {
        for (int i = 0; i < MAX_FRAMES && m_pController->m_fRespawnFade > oSample.fLeft + 1e-4f; ++i)
        {
            RunFrame();
            if (!bLeftGroup && m_pController->m_fRespawnFade <= 1.5f)
            {
                // Held (at the first frame at or below 1.5 s) while in the respawn group; free once out of
                // it.
                const float fHeld = m_pController->m_fRespawnFade;
                for (int iHeld = 0; iHeld < 10; ++iHeld)
                {
                    RunFrame();
                }
                EXPECT_EQ(m_pController->m_fRespawnFade, fHeld);
                EXPECT_GT(fHeld, 1.5f - s_fFrame);
                m_pTruck->m_pRigidBody->SetCollisionGroup(2);
                bLeftGroup = true;
            }
        }
        ExpectRespawnFade(oSample);
    }
    for (int i = 0; i < 70; ++i)
    {
        RunFrame();
    }
    EXPECT_FALSE(IsEnabled("FadeToColor"));
}

TEST_F(GwPlayerControllerTest, TheWrongWayFadesTheViewInAfterTwoSeconds)
{
    m_pTruck->m_fWrongWayTime = 2.0f;
    for (int i = 0; i < 15; ++i)
    {
        RunFrame();
    }
    EXPECT_TRUE(IsEnabled("FadeToColor"));
    EXPECT_NEAR(Material("Data:/Engine/PostProcess/FadeToColor.CMA").GetFloat("fBlend"), 0.5f, 1e-3f);
    m_pTruck->m_fWrongWayTime = 0.0f;
    for (int i = 0; i < 31; ++i)
    {
        RunFrame();
    }
    EXPECT_FALSE(IsEnabled("FadeToColor"));
}

// The wrong-way fade runs only while the developer's "Reverse enabled" is on and the race lets the trucks
// drive the wrong way to the fade ("(Editor) No Reverse" off).
TEST_F(GwPlayerControllerTest, TheWrongWayFadeNeedsReverseEnabledAndARaceWithoutNoReverse)
{
    struct Case
    {
        bool bReverseEnabled;
        bool bNoReverse;
        bool bFades;
    };
    for (const Case& oCase : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}})
    {
        SCOPED_TRACE(::testing::Message() << oCase.bReverseEnabled << oCase.bNoReverse);
        g_pGwGameEngine->m_oDebug.m_bReverseEnabled = oCase.bReverseEnabled;
        Core::Testing::SetProperty(*m_pRace, "(Editor) No Reverse", oCase.bNoReverse);
        m_pTruck->m_fWrongWayTime = 2.0f;
        for (int i = 0; i < 15; ++i)
        {
            RunFrame();
        }
        EXPECT_EQ(IsEnabled("FadeToColor"), oCase.bFades);
        m_pTruck->m_fWrongWayTime = 0.0f;
        g_pGwGameEngine->m_oDebug.m_bReverseEnabled = true;
        for (int i = 0; i < 31; ++i)
        {
            RunFrame();
        }
        EXPECT_FALSE(IsEnabled("FadeToColor"));
    }
    Core::Testing::SetProperty(*m_pRace, "(Editor) No Reverse", false);
}

// Accelerate, steering and boost held on a truck on its wheels: nothing reaches it while the pause menu is
// open, everything the frame it closes.
TEST_F(GwPlayerControllerTest, AnOpenMenuBlocksTheTrucksInputAndTheButtons)
{
    RcPhysicWheel* const* apWheels = m_pTruck->m_pVehiclePhysic->GetWheels();
    for (unsigned i = 0; i < m_pTruck->m_pVehiclePhysic->m_nWheelCount; ++i)
    {
        apWheels[i]->m_bOnGround = true;
    }
    ASSERT_TRUE(m_pTruck->IsOnGround());
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    Press(RcHumanController::s_iAccelerateEvent);
    Press(RcHumanController::s_iSteerRightEvent);
    Press(BOOST);
    for (int i = 0; i < 3; ++i)
    {
        RunFrame();
        EXPECT_FALSE(m_pController->IsEnabled());
        EXPECT_EQ(m_pTruck->m_fThrottle, 0.0f);
        EXPECT_EQ(m_pTruck->m_fSteeringInput, 0.0f);
        EXPECT_FALSE(m_pController->m_bBoosting);
    }
    QelGuiManager::GetInstance().CloseMenu();
    RunFrame();
    EXPECT_TRUE(m_pController->IsEnabled());
    EXPECT_EQ(m_pTruck->m_fThrottle, 1.0f);
    EXPECT_NE(m_pTruck->m_fSteeringInput, 0.0f);
    EXPECT_TRUE(m_pController->m_bBoosting);
}

// While the developer's menu is open the controller does nothing at all: no blocking, no boost.
TEST_F(GwPlayerControllerTest, TheOpenDebugMenuSuspendsTheController)
{
    m_pTruck->m_fSpeed = 100.0f / 3.6f;
    m_pTruck->m_fThrottle = 1.0f;
    Core::MenuDebug::SetEnabled(true);
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    Press(BOOST);
    RunFrame();
    EXPECT_TRUE(m_pController->IsEnabled());
    EXPECT_EQ(m_pTruck->m_fThrottle, 1.0f);
    EXPECT_FALSE(m_pController->m_bBoosting);
    QelGuiManager::GetInstance().CloseMenu();
    Core::MenuDebug::SetEnabled(false);
    RunFrame();
    EXPECT_TRUE(m_pController->m_bBoosting);
}

// With one player on the screen the cab view hides the truck; in split screen it never does.
TEST_F(GwPlayerControllerTest, TheCabViewHidesTheTruckOnlyForASinglePlayer)
{
    Press(VIEW_TOGGLE);
    RunFrame();
    EXPECT_TRUE(m_pController->m_bViewToggle);
    EXPECT_FALSE(m_pTruck->m_bVisible);
    Release(VIEW_TOGGLE);
    RunFrame();
    Press(VIEW_TOGGLE);
    RunFrame();
    EXPECT_FALSE(m_pController->m_bViewToggle);
    EXPECT_TRUE(m_pTruck->m_bVisible);

    g_pGwRaceManager->SetLocalPlayerCount(2);
    Release(VIEW_TOGGLE);
    RunFrame();
    Press(VIEW_TOGGLE);
    RunFrame();
    EXPECT_TRUE(m_pController->m_bViewToggle);
    EXPECT_TRUE(m_pTruck->m_bVisible);
}

// Full throttle from 100 km/h with the boost held: the boost's top entry of the gearbox is reached while the
// gauge lasts, then the truck falls back toward the top speed without a boost.
TEST_F(GwPlayerControllerTest, ABoostLiftsTheTruckToItsBoostTopSpeedWhileTheGaugeLasts)
{
    m_pTruck->m_fSpeed = 100.0f / 3.6f;
    Press(BOOST);
    float fTopKmh = 0.0f;
    int iBoostFrames = 0;
    for (int iFrame = 0; iFrame < 8 * 60; ++iFrame)
    {
        QelGameContext& oContext = QelGameContext::GetInstance();
        oContext.BeginFrame(s_fFrame, false);
        m_pController->Manage(oContext);
        m_pTruck->m_fThrottle = 1.0f;
        m_pTruck->m_pVehiclePhysic->m_nGroundedWheels = 4;
        m_pTruck->Manage(oContext);
        m_pTruck->m_pGearBox->Manage(oContext);
        Input::InputManager::GetInstance().BeginFrame();
        fTopKmh = std::max(fTopKmh, m_pTruck->m_fSpeed * 3.6f);
        iBoostFrames += m_pController->m_bBoosting ? 1 : 0;
    }
    EXPECT_NEAR(fTopKmh, 130.0f, 0.01f);
    EXPECT_NEAR(iBoostFrames, 270, 1);
    EXPECT_LT(m_pTruck->m_fSpeed * 3.6f, 130.0f);
    EXPECT_GE(m_pTruck->m_fSpeed * 3.6f, 110.0f);
}

// At the finish the computer driver takes the truck over the line, and a running boost ends with its blur.
TEST_F(GwPlayerControllerTest, TheFinishEndsARunningBoostAndHandsTheTruckToTheComputer)
{
    m_pTruck->m_fSpeed = 100.0f / 3.6f;
    Press(BOOST);
    RunFrame();
    ASSERT_TRUE(m_pController->m_bBoosting);
    ASSERT_TRUE(IsEnabled("SpeedRadialBlur"));
    m_pTruck->DispatchEvent(E_VEHICLE_EVENT_RACE_FINISHED, m_pTruck);
    EXPECT_FALSE(m_pController->m_bBoosting);
    EXPECT_FALSE(m_pTruck->IsBoosting());
    EXPECT_FALSE(IsEnabled("SpeedRadialBlur"));
    EXPECT_FALSE(IsEnabled("FadeToColor"));
    EXPECT_TRUE(m_pTruck->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]) << "the computer drives on";
}

// Only a hard drift (skid marks above 0.8) refills the gauge, at half a second a second times the upgrades'
// gain, up to a full gauge; none while boosting.
TEST_F(GwPlayerControllerTest, AHardDriftRefillsTheGaugeAtTheUpgradesRate)
{
    ASSERT_FALSE(m_pController->m_lSkidMarks.empty());
    RcSkidMarks& oRearLeft = *m_pController->m_lSkidMarks.back();
    m_pTruck->m_fBoostGain = 2.0f;
    struct Case
    {
        float fIntensity;
        float fGauge; // s after 1 s from an empty gauge
    };
    for (const Case& oCase : {Case{0.8f, 0.0f}, Case{0.9f, 1.0f}})
    {
        SCOPED_TRACE(oCase.fIntensity);
        m_pTruck->m_fBoostTime = 0.0f;
        for (int i = 0; i < 60; ++i)
        {
            oRearLeft.m_fIntensity = oCase.fIntensity;
            RunFrame();
        }
        EXPECT_NEAR(m_pTruck->m_fBoostTime, oCase.fGauge, 1e-4f);
    }
    m_pTruck->m_fBoostTime = m_pTruck->m_fBoostMaxTime - 0.01f;
    RunFrame();
    EXPECT_EQ(m_pTruck->m_fBoostTime, m_pTruck->m_fBoostMaxTime);

    m_pTruck->m_fSpeed = 100.0f / 3.6f;
    Press(BOOST);
    RunFrame();
    ASSERT_TRUE(m_pController->m_bBoosting);
    EXPECT_FLOAT_EQ(m_pTruck->m_fBoostTime, m_pTruck->m_fBoostMaxTime - s_fFrame) << "a boost only drains";
    oRearLeft.m_fIntensity = 0.0f;
}

// The boost starts with its one-shot and its loop, which ends with the boost; the horn sounds at each press.
TEST_F(GwPlayerControllerTest, TheBoostAndTheHornSoundThroughTheTrucksSound)
{
    Audio::AudioDriver& oDriver = *Audio::AudioDriver::GetInstance();
    GwVehicleSnd& oSound = *m_pController->m_pTruckSnd;
    oSound.m_uStartBoostEvent =
        static_cast<std::uint32_t>(oDriver.RegisterEvent("DATA:/SOUNDS/RACING/GEAR_SHIFT.CAF"));
    oSound.m_uBoostEvent =
        static_cast<std::uint32_t>(oDriver.RegisterEvent("DATA:/SOUNDS/RACING/LONGPSHIT.CAF"));
    oSound.m_uHornEvent = oSound.m_uStartBoostEvent;
    Press(BOOST);
    RunFrame();
    EXPECT_EQ(oDriver.CountPlays(oSound.m_uStartBoostEvent), 1);
    EXPECT_TRUE(oDriver.IsPlaying(oSound.m_hBoost));
    Release(BOOST);
    RunFrame();
    EXPECT_FALSE(oDriver.IsPlaying(oSound.m_hBoost));
    m_pTruck->Horn();
    m_pTruck->Horn();
    EXPECT_EQ(oDriver.CountPlays(oSound.m_uHornEvent), 1 + 2)
        << "the start-boost one-shot, then the horn twice";
    EXPECT_TRUE(oDriver.IsPlaying(oSound.m_hHorn));
    m_pTruck->m_fBoostCooldown = 0.0f;
    Press(BOOST);
    RunFrame();
    ASSERT_TRUE(oDriver.IsPlaying(oSound.m_hBoost));
    m_pTruck->SetFinished(true);
    EXPECT_FALSE(oDriver.IsPlaying(oSound.m_hBoost)) << "a human's truck at the finish";
}
