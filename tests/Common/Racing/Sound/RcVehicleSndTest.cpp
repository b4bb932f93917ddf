/*
 * Checks what a vehicle's sound component asks of the audio driver, frame by frame.
 * AddSoundVehicle builds a vehicle with a sample bank, Play runs frames, and the tests then read
 * the component's slots, its cues and the driver's logs. In sample mode the engine is a looping
 * sample in a slot; once LoadVehicleCues has loaded a project, the engine, speed and gear shifts
 * use cues instead. Brake, skid, surfaces and collisions stay in slots. Most tests set speed,
 * throttle, ground flags or body velocity directly, so these must be set before the Play call that
 * is to hear them.
 */
#include "Common/Racing/Sound/RcVehicleSnd.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/Racing/SoundWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Corvane;
using Audio::SoundCue;
using Audio::SoundInstance;

namespace
{

// 130 km/h, about 36.1 m/s. Speeds in these tests are in m/s.
constexpr float TOP_SPEED = 130.0f / 3.6f; // the sample gearbox's last entry
constexpr std::uint32_t BEGIN = Physics::ContactReport::E_CONTACT_BEGIN;

class RcVehicleSndTest : public SoundWorld
{
protected:
    // A vehicle of that control with the sample sound (tuned by fnTune) and bank.
    RcVehicleSnd* AddSoundVehicle(const char* szName, int iControl = VehicleControl::E_CONTROL_AI,
                                  std::function<void(RcVehicleSnd&)> fnTune = {})
    {
        VehicleRecipe oRecipe;
        oRecipe.iControl = iControl;
        // fnTune is captured by value, so the recipe's function doesn't depend on the lifetime of
        // this call's parameter.
        oRecipe.fnAddMore = [fnTune](GameServices::Actor& oActor)
        {
            AddBank(oActor);
            auto pSound = std::make_unique<RcVehicleSnd>(oActor, GameServices::CreationDesc());
            SetUpSound(*pSound);
            // Runs after the sample set-up, so it can override it, and before the component joins
            // the actor, so the changes are there when the sound starts.
            if (fnTune)
            {
                fnTune(*pSound);
            }
            oActor.AddComponent(std::move(pSound));
        };
        RcVehicle* pVehicle = AddVehicle(szName, {0.0f, 0.0f, 0.75f}, oRecipe);
        EXPECT_EQ(m_iStartResult, 0);
        // The actor owns the component; the pointer is good only while the vehicle exists.
        return pVehicle->GetOwner().GetComponent<RcVehicleSnd>();
    }

    // The cue must exist and have the parameter, since neither is checked. Callers assert the cue
    // first where it may be missing.
    static float Parameter(const Audio::CueHandle& hCue, const char* szName)
    {
        return hCue->FindParameter(szName)->m_fValue;
    }
};

} // namespace

TEST_F(RcVehicleSndTest, APlayersVehicleDeclaresItsSoundSettingsAndOthersPlayTheirProperties)
{
    RcVehicleSnd* pPlayer = AddSoundVehicle("Player", VehicleControl::E_CONTROL_HUMAN);
    EXPECT_STREQ(pPlayer->m_szSettingsGroup, "Player.RcSound");
    struct Expected
    {
        const char* szName;
        float fValue;
        float fStep;
        float fMin;
        float fMax;
    };
    // The expected values are those of the sample sound, which has two surfaces, hence the indices
    // 0 and 1 and the missing SurfaceGain.2 below. The two pitch settings share a range but not a
    // step: 0.05 for the lowest pitch, 1 for the highest.
    const Expected aExpected[] = {
        {"EngineGain", 0.8f, 0.01f, 0.0f, 1.0f},          {"GearShiftGain", 0.6f, 0.01f, 0.0f, 1.0f},
        {"BrakeGain", 0.5f, 0.01f, 0.0f, 1.0f},           {"SkidGain", 0.7f, 0.01f, 0.0f, 1.0f},
        {"Collision1Gain", 0.9f, 0.01f, 0.0f, 1.0f},      {"Collision2Gain", 0.4f, 0.01f, 0.0f, 1.0f},
        {"SurfaceGain.1", 0.2f, 0.01f, 0.0f, 1.0f},       {"SurfaceMinPitch.0", -2.0f, 0.05f, -50.0f, 50.0f},
        {"SurfaceMaxPitch.1", 6.0f, 1.0f, -50.0f, 50.0f},
    };
    for (const Expected& oExpected : aExpected)
    {
        const RcSettingValue* pSetting = m_pSettings->FindSetting(
            RcSettingMgr::GetSettingId(std::string("Player.RcSound.") + oExpected.szName));
        ASSERT_NE(pSetting, nullptr) << oExpected.szName;
        EXPECT_FLOAT_EQ(pSetting->GetFloatValue(), oExpected.fValue) << oExpected.szName;
        EXPECT_FLOAT_EQ(pSetting->GetStep(), oExpected.fStep) << oExpected.szName;
        EXPECT_EQ(pSetting->GetMin(), oExpected.fMin) << oExpected.szName;
        EXPECT_EQ(pSetting->GetMax(), oExpected.fMax) << oExpected.szName;
    }
    EXPECT_EQ(m_pSettings->FindSetting(RcSettingMgr::GetSettingId("Player.RcSound.SurfaceGain.2")), nullptr);

    // A computer's vehicle has no settings; reloading them leaves its gains as its properties say.
    RcVehicleSnd* pComputer = AddSoundVehicle("Computer");
    EXPECT_EQ(m_pSettings->FindSetting(RcSettingMgr::GetSettingId("Computer.RcSound.EngineGain")), nullptr);
    // The refresh id asks for a reload of all settings. With none declared for this vehicle, the
    // gains must not fall to some default.
    pComputer->OnSettingChanged(SettingListener::GetRefreshId());
    EXPECT_FLOAT_EQ(pComputer->GetEngineGain(), 0.8f);
    EXPECT_FLOAT_EQ(pComputer->m_vSurfaceGain[1], 0.2f);
}

TEST_F(RcVehicleSndTest, ATunedGainReachesItsPlayingSoundAtOnceAndTheBrakeOnTheNextFrame)
{
    RcVehicleSnd* pSound = AddSoundVehicle("Player", VehicleControl::E_CONTROL_HUMAN);
    HoldSpeed(*pSound, 10.0f);
    // Surface 1 is the one heard on sand, so its slot is the one that fills.
    pSound->m_pVehicle->m_pVehiclePhysic->m_uGroundSurfaceFlags = SAND_FLAG;
    Play(1);
    ASSERT_NE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE), nullptr);
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->GetVolume(), 0.8f);
    ASSERT_NE(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 1), nullptr);
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 1)->GetVolume(), 0.2f);

    // Setting the text tells the setting's listeners at once, so the component has heard of the
    // change before this returns. The name must be a declared one, as the result of FindSetting is
    // not checked.
    auto Tune = [this](const char* szName, const char* szValue)
    {
        m_pSettings->FindSetting(RcSettingMgr::GetSettingId(std::string("Player.RcSound.") + szName))
            ->SetValueString(szValue);
    };
    Tune("EngineGain", "0.25");
    EXPECT_FLOAT_EQ(pSound->GetEngineGain(), 0.25f);
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->GetVolume(), 0.25f);
    Tune("SurfaceGain.1", "0.6");
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 1)->GetVolume(), 0.6f);

    // Braking long enough for the brake to sound, then a new brake gain: heard from the next frame.
    pSound->m_pVehicle->m_fThrottle = -1.0f;
    Play(30);
    SoundInstance* pBrake = Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE);
    ASSERT_NE(pBrake, nullptr);
    // The brake volume is worked out each frame as braking time times gain, so a new gain alone
    // changes nothing until Play runs. The engine and surface gains above are passed on directly.
    const float fVolume = pBrake->GetVolume();
    Tune("BrakeGain", "0.1");
    EXPECT_FLOAT_EQ(pBrake->GetVolume(), fVolume);
    Play(1);
    EXPECT_NEAR(pBrake->GetVolume(), pSound->m_fBrakeTime * 0.1f, 1e-6f);
}

TEST_F(RcVehicleSndTest, TheEngineSampleLoopsAtAPitchThatFollowsTheEngineSpeed)
{
    RcVehicleSnd* pSound = AddSoundVehicle("Truck");
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    for (int iFrame = 0; iFrame < 300; ++iFrame)
    {
        Play(1);
        SoundInstance* pEngine = Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE);
        ASSERT_NE(pEngine, nullptr);
        const float fRpm = pSound->m_pGearBox->GetRpm(pSound->m_pVehicle->m_fSpeed);
        // The sample was recorded at 2000 rpm, where the pitch is 0; 3000 rpm gives 6.5 and 4000
        // rpm gives 13. The speed read after the frame has to be the one the sounds were managed
        // with.
        ASSERT_NEAR(pEngine->GetPitch(), 13.0f * (fRpm - 2000.0f) / 2000.0f, 1e-4f) << iFrame;
    }
    EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->IsLooping());
    // One play over 300 frames: the loop is adjusted, not started again.
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_ENGINE)), 1);
    // Placed where the vehicle was when its sounds were managed, before the physics step moved it on.
    EXPECT_LT((Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->GetPosition() - pSound->GetOwner().GetWorldPos())
                  .Length(),
              1e-3f);
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->GetSettings().m_fMaxDistance, 50.0f);

    // Without a recorded engine speed the sample plays as recorded.
    RcVehicleSnd* pUnrecorded = AddSoundVehicle("Unrecorded", VehicleControl::E_CONTROL_AI,
                                                [](RcVehicleSnd& o) { o.m_fEngineOriginalRpm = 0.0f; });
    HoldSpeed(*pUnrecorded, 20.0f);
    Play(1);
    EXPECT_EQ(Slot(*pUnrecorded, RcVehicleSnd::E_SLOT_ENGINE)->GetPitch(), 0.0f);
}

TEST_F(RcVehicleSndTest, InEventModeTheEngineCueFollowsTheEngineSpeedAndItsLoad)
{
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    RcVehicleSnd* pSound = AddSoundVehicle("Truck");
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    Play(1);
    // A reference to the component's own handle, so it follows whatever cue the component holds.
    const Audio::CueHandle& hEngine = pSound->m_ahCue[RcVehicleSnd::E_CUE_ENGINE];
    ASSERT_TRUE(hEngine);
    EXPECT_EQ(hEngine->GetSettings().m_abFlags, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(pSound->m_fCueRpmMin, 800.0f);
    EXPECT_EQ(pSound->m_fCueRpmMax, 6900.0f);
    EXPECT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE), nullptr) << "no engine sample in event mode";
    float fPrevious = Parameter(hEngine, "rpm");
    for (int iFrame = 1; iFrame < 120; ++iFrame)
    {
        Play(1);
        // The engine speed is cut at the top of the gearbox range, so the cue never goes above its
        // own maximum of 6900.
        const float fRpm =
            std::min(pSound->m_pGearBox->GetRpm(pSound->m_pVehicle->m_fSpeed), pSound->m_fGearRpmMax);
        // Maps the gearbox range, 2000 rpm upwards, onto the cue's 800 to 6900, a width of 6100.
        // With a top of 6000 rpm, 4000 rpm gives 800 + 2000 x 6100 / 4000 = 3850.
        const float fExpected = 800.0f + (fRpm - 2000.0f) * 6100.0f / (pSound->m_fGearRpmMax - 2000.0f);
        ASSERT_NEAR(Parameter(hEngine, "rpm"), fExpected, 0.05f) << iFrame;
        ASSERT_GT(Parameter(hEngine, "rpm"), fPrevious) << "the first gear's rpm rises, frame " << iFrame;
        fPrevious = Parameter(hEngine, "rpm");
    }
    EXPECT_EQ(m_pDriver->GetCueLog().size(), 1u) << "the cue is made once";
    // 2000 to 6000 rpm over 2.5 s is 1600 rpm per second: past a full load change, the load heads for 1.
    EXPECT_GT(pSound->m_fLoad, 0.99f);
    // Shifts the load into the cue's range: a load of 0 is heard as 0.5, a load of 1 as 1.
    EXPECT_NEAR(Parameter(hEngine, "load"), 0.5f + 0.5f * pSound->m_fLoad, 1e-6f);

    // At a steady engine speed the load decays by 0.4 x load per second.
    HoldSpeed(*pSound, pSound->m_pVehicle->m_fSpeed);
    Play(1);
    const float fLoad = pSound->m_fLoad;
    Play(1);
    EXPECT_NEAR(pSound->m_fLoad, fLoad - FRAME * 0.4f * fLoad, 1e-6f);

    // A gearbox whose rpm range has no width leaves the cue at its lowest engine speed.
    pSound->m_fGearRpmMin = pSound->m_fGearRpmMax;
    Play(1);
    EXPECT_EQ(Parameter(hEngine, "rpm"), 800.0f);
}

TEST_F(RcVehicleSndTest, DuringTheCountdownTheEngineRevsFromTheThrottle)
{
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    RcRace* pRace = StartCountdown();
    RcVehicleSnd* pSound = AddSoundVehicle("Truck");
    // The vehicle stands still, so any engine speed heard comes from the rev speed, not from
    // movement.
    HoldSpeed(*pSound, 0.0f);
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    Play(6);
    // Full throttle raises the rev speed by 20 m/s per second, here for 6 frames.
    EXPECT_NEAR(pSound->m_fRevSpeed, 6.0f * 20.0f * FRAME, 1e-5f);
    Play(60);
    // The rise stops at a fifth of the top speed, about 7.2 m/s, however long the throttle is
    // held.
    EXPECT_FLOAT_EQ(pSound->m_fRevSpeed, 0.2f * TOP_SPEED);
    EXPECT_NEAR(Parameter(pSound->m_ahCue[RcVehicleSnd::E_CUE_ENGINE], "rpm"),
                800.0f + (pSound->m_pGearBox->GetRpm(0.2f * TOP_SPEED) - 2000.0f) * 6100.0f / 4000.0f, 0.05f);
    pSound->m_pVehicle->m_fThrottle = 0.0f;
    Play(3);
    // Released, it falls at 10 m/s per second, half the rate of the rise.
    EXPECT_NEAR(pSound->m_fRevSpeed, 0.2f * TOP_SPEED - 3.0f * 10.0f * FRAME, 1e-4f);
    pRace->SetState(E_RACE_STATE_RACING);
    Play(1);
    // Once the race runs, the real speed takes over and the rev speed is dropped at once rather
    // than falling slowly.
    EXPECT_EQ(pSound->m_fRevSpeed, 0.0f);
    m_pRaceManager->SetCurrentRace(nullptr);
}

TEST_F(RcVehicleSndTest, TheBrakeSoundsAfterAThirdOfASecondOfBrakingAndGrowsWithIt)
{
    RcVehicleSnd* pSound = AddSoundVehicle("Truck");
    pSound->m_pVehicle->m_fSpeed = 20.0f;
    pSound->m_pVehicle->m_fThrottle = -1.0f;
    int iFrames = 0;
    // The limit of 60 frames keeps the test from hanging if the brake never sounds.
    while (!Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE) && iFrames < 60)
    {
        Play(1);
        ++iFrames;
    }
    // The first frame past 0.3 s of braking.
    EXPECT_NEAR(pSound->m_fBrakeTime, iFrames * FRAME, 1e-5f);
    EXPECT_GT(pSound->m_fBrakeTime, 0.3f);
    // One frame earlier the time was still within 0.3 s, so the brake neither came late nor
    // skipped a frame.
    EXPECT_LE(pSound->m_fBrakeTime - FRAME, 0.3f);
    // The volume is the gain of 0.5 times the braking time, about 0.15 when the brake is first
    // heard.
    EXPECT_NEAR(Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE)->GetVolume(), 0.5f * pSound->m_fBrakeTime, 1e-6f);
    Play(30);
    EXPECT_NEAR(pSound->m_fBrakeVolume, 0.5f * pSound->m_fBrakeTime, 1e-6f);
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE)->GetVolume(), pSound->m_fBrakeVolume);

    // Released, it stops; braked again it resumes the same loop after the delay.
    pSound->m_pVehicle->m_fThrottle = 0.0f;
    Play(1);
    EXPECT_EQ(pSound->m_fBrakeTime, 0.0f);
    // The slot keeps its stopped instance. That is how the next braking can resume it, and why the
    // driver still counts a single play at the end.
    EXPECT_FALSE(Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE)->IsPlaying());
    pSound->m_pVehicle->m_fThrottle = -1.0f;
    // Enough frames to pass the 0.3 s again, because the release set the braking time back to 0.
    Play(19);
    EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE)->IsPlaying());
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_BRAKE)), 1);
}

TEST_F(RcVehicleSndTest, ASlidingVehicleSkidsByItsDriftOnAnyGround)
{
    RcVehicleSnd* pSound = AddSoundVehicle("Truck", VehicleControl::E_CONTROL_AI,
                                           [](RcVehicleSnd& o)
                                           {
                                               // Added to the actor ahead of the sound component,
                                               // which can then find the drift range when it
                                               // starts.
                                               auto pSettings = std::make_unique<RcVehiclePhysicSettings>(
                                                   o.GetOwner(), GameServices::CreationDesc());
                                               pSettings->m_fDriftRatioMin = 2.0f;
                                               pSettings->m_fDriftRatioMax = 8.0f;
                                               o.GetOwner().AddComponent(std::move(pSettings));
                                           });
    HoldSpeed(*pSound, 12.0f);
    RcVehiclePhysic* pPhysic = pSound->m_pVehicle->m_pVehiclePhysic;
    struct Case
    {
        float fSideSpeed;
        std::uint32_t uGround;
        bool bSkids;
        float fVolume;
    };
    // The volume is the skid gain of 0.7 times the place of the sideways speed in the range 2 to
    // 8. A speed of 5 is halfway, (5 - 2) / (8 - 2) = 0.5, so it gives 0.35; -20 counts by its
    // size and is held at the full 0.7; 1.5 is below the range. With no ground flag at all there
    // is no skid, whatever the drift.
    const Case aCases[] = {
        {5.0f, GROUND_FLAG, true, 0.7f * 0.5f},
        {-20.0f, SAND_FLAG, true, 0.7f},
        {1.5f, GROUND_FLAG, false, 0.0f},
        {5.0f, 0u, false, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        SetBodyVelocity(*pSound, {oCase.fSideSpeed, 0.0f, 0.0f});
        pPhysic->m_uGroundSurfaceFlags = oCase.uGround;
        Play(1);
        SoundInstance* pSkid = Slot(*pSound, RcVehicleSnd::E_SLOT_SKID);
        // The slot is empty until the first skid and afterwards keeps a stopped instance, so
        // silence can be either of the two.
        ASSERT_EQ(pSkid && pSkid->IsPlaying(), oCase.bSkids) << oCase.fSideSpeed << " " << oCase.uGround;
        if (oCase.bSkids)
        {
            EXPECT_NEAR(pSkid->GetVolume(), oCase.fVolume, 1e-6f);
            // The pitch follows the held speed of 12 and not the drift, so it is the same for
            // every case that skids.
            EXPECT_NEAR(pSkid->GetPitch(), RemapClamped(2.0f, -3.0f, TOP_SPEED, 5.0f, 12.0f, true), 1e-5f);
        }
    }
    // Both skidding cases share one started loop.
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_SKID)), 1);
}

TEST_F(RcVehicleSndTest, SurfacesRollAboveWalkingPaceOnTheirOwnGround)
{
    RcVehicleSnd* pSound =
        AddSoundVehicle("Truck", VehicleControl::E_CONTROL_AI,
                        [](RcVehicleSnd& o)
                        {
                            // The five lists run in parallel: entry i of each describes surface i,
                            // so they need the same length.
                            o.m_vSurfaceString = {"$GROUND", "$SAND", "$LINE", "$PLASTIC"};
                            o.m_vSurfaceBankIndex = {E_BANK_GROUND, E_BANK_SAND, E_BANK_GROUND, E_BANK_SAND};
                            o.SetSurfaceGain({0.3f, 0.2f, 0.3f, 0.2f});
                            o.SetSurfaceMinPitch({-2.0f, -1.0f, 0.0f, 0.0f});
                            o.SetSurfaceMaxPitch({4.0f, 6.0f, 0.0f, 0.0f});
                        });
    // "$LINE" adds the race line's flag to its own.
    EXPECT_EQ(pSound->m_auSurfaceMask,
              (Corvane::vector<std::uint32_t>{GROUND_FLAG, SAND_FLAG, GROUND_FLAG | 0x20000u, PLASTIC_FLAG}));

    RcVehiclePhysic* pPhysic = pSound->m_pVehicle->m_pVehiclePhysic;
    pPhysic->m_uGroundSurfaceFlags = SAND_FLAG;
    struct Case
    {
        float fSpeed;
        bool bRolls;
        float fPitch;
    };
    // Sand goes from pitch -1 at 2 m/s to 6 at top speed, and is held at those ends outside that
    // span; halfway between the two speeds it is 2.5. Rolling starts above 1 m/s and goes by the
    // size of the speed, so 1 is silent while -1.5, in reverse, rolls at the lowest pitch.
    const Case aCases[] = {
        {1.0f, false, 0.0f},     {-1.5f, true, -1.0f},           {2.0f, true, -1.0f},
        {TOP_SPEED, true, 6.0f}, {TOP_SPEED + 5.0f, true, 6.0f}, {0.5f * (2.0f + TOP_SPEED), true, 2.5f},
    };
    for (const Case& oCase : aCases)
    {
        HoldSpeed(*pSound, oCase.fSpeed);
        Play(1);
        SoundInstance* pSand = Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 1);
        EXPECT_EQ(pSand && pSand->IsPlaying(), oCase.bRolls) << oCase.fSpeed;
        if (oCase.bRolls)
        {
            EXPECT_NEAR(pSand->GetPitch(), oCase.fPitch, 1e-4f) << oCase.fSpeed;
        }
        // The flags have held only sand so far, so the ground surface was never started and its
        // slot was never filled.
        EXPECT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE), nullptr) << "no ground under the wheels";
    }
    // The race line of the ground, and off the ground nothing rolls.
    pPhysic->m_uGroundSurfaceFlags = 0x20000u;
    Play(1);
    EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 2)->IsPlaying());
    EXPECT_FALSE(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 1)->IsPlaying());
    // The ground flags stay set; taking every wheel off the ground has to be enough for silence.
    // Each child of the vehicle must be a wheel here, as the component is used unchecked.
    for (const auto& pChild : pSound->GetOwner().GetChildren())
    {
        pChild->GetComponent<RcPhysicWheel>()->m_bOnGround = false;
    }
    Play(1);
    EXPECT_FALSE(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 2)->IsPlaying());
    EXPECT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE + 3), nullptr);
}

TEST_F(RcVehicleSndTest, ALongNameCutsTheSettingsGroupAndSurfacesPastTheEighthAreNeverHeard)
{
    // 126 characters, in segments short enough for setting names.
    std::string sName;
    for (int i = 0; i < 4; ++i)
    {
        // Four segments of 25 characters and a dot, plus the last 22, make 126. A single long
        // segment would not do, since a setting's name is cut at 31 characters.
        sName += std::string(25, 'T') + ".";
    }
    sName += std::string(22, 'T');
    RcVehicleSnd* pSound = AddSoundVehicle(sName.c_str(), VehicleControl::E_CONTROL_HUMAN,
                                           [](RcVehicleSnd& o)
                                           {
                                               o.m_vSurfaceString.assign(9, "$SAND");
                                               o.m_vSurfaceBankIndex.assign(9, E_BANK_SAND);
                                               o.SetSurfaceGain(Corvane::vector<float>(9, 0.5f));
                                               o.SetSurfaceMinPitch(Corvane::vector<float>(9, 0.0f));
                                               o.SetSurfaceMaxPitch(Corvane::vector<float>(9, 1.0f));
                                           });
    // The full group would be 126 + 8 = 134 characters. Cut at 130, ".RcSound" keeps only ".RcS",
    // and the settings are declared under that shorter name.
    const std::string sGroup = sName + ".RcS";
    EXPECT_EQ(pSound->m_szSettingsGroup, sGroup) << "130 characters at most";
    // The ninth surface still gets its settings, although it has no slot to play in.
    for (const char* szKey : {".EngineGain", ".SurfaceGain.8"})
    {
        EXPECT_NE(m_pSettings->FindSetting(RcSettingMgr::GetSettingId(sGroup + szKey)), nullptr) << szKey;
    }
    HoldSpeed(*pSound, 10.0f);
    pSound->m_pVehicle->m_pVehiclePhysic->m_uGroundSurfaceFlags = SAND_FLAG;
    Play(2);
    EXPECT_EQ(CountPlaying(EventOf(E_BANK_SAND)), RcVehicleSnd::s_iSurfaceCount);
}

TEST_F(RcVehicleSndTest, CollisionsSoundByClosingSpeedAndWhatWasHit)
{
    RcVehicleSnd* pSound = AddSoundVehicle("Truck");
    RcVehicle* pOther = AddVehicle("Other", {10.0f, 0.0f, 0.75f});
    GameServices::Actor* pBare = m_pLevel->CreateActor("Cone", nullptr);
    // Towards the bare actor the closing speed is the truck's own 3 m/s; the other truck comes the
    // opposite way at 1 m/s, which makes 3 - (-1) = 4.
    SetBodyVelocity(*pSound, {3.0f, 0.0f, 0.0f});
    pOther->m_pVehiclePhysic->m_pRigidBody->GetPhysicActor(0)->SetLinearVelocity({-1.0f, 0.0f, 0.0f});

    // Against something without rigid body: the second collision sound, at its gain.
    pSound->OnCollisionGameplay(Report(pBare, BEGIN));
    SoundInstance* pSecond = Slot(*pSound, RcVehicleSnd::E_SLOT_COLLISION2);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FLOAT_EQ(pSecond->GetVolume(), 0.4f);
    EXPECT_FALSE(pSecond->IsLooping());

    // Against a truck closing at 4 m/s: the first, at 0.08 x 4 of its gain; a new hit replaces it.
    pSound->OnCollisionGameplay(Report(&pOther->GetOwner(), BEGIN));
    // Holds the instance by its own handle, because the next hit puts a new one in the slot and
    // the old one must still be asked whether it ended.
    Audio::SoundHandle hFirst = pSound->m_aSlots[RcVehicleSnd::E_SLOT_COLLISION1].m_hInstance;
    ASSERT_TRUE(hFirst);
    // Comes to 0.288, whereas the second collision sound above plays at its plain gain.
    EXPECT_NEAR(hFirst->GetVolume(), 0.08f * 4.0f * 0.9f, 1e-6f);
    pSound->OnCollisionGameplay(Report(&pOther->GetOwner(), BEGIN));
    EXPECT_TRUE(hFirst->HasEnded());
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_COLLISION1)), 2);

    // Too slow, not a beginning, or waiting for the start: nothing.
    const int iPlays = static_cast<int>(m_pDriver->GetPlayLog().size());
    // Each of the three reports has one reason to be ignored, so the speed is put back to 3 m/s
    // before the other two. The second has the begin bit set along with another, which is not
    // enough: the type must be a beginning alone.
    SetBodyVelocity(*pSound, {0.5f, 0.0f, 0.0f});
    pSound->OnCollisionGameplay(Report(pBare, BEGIN));
    SetBodyVelocity(*pSound, {3.0f, 0.0f, 0.0f});
    pSound->OnCollisionGameplay(Report(pBare, Physics::ContactReport::E_CONTACT_CONTINUE | BEGIN));
    pSound->m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    pSound->OnCollisionGameplay(Report(pBare, BEGIN));
    EXPECT_EQ(static_cast<int>(m_pDriver->GetPlayLog().size()), iPlays);
}

TEST_F(RcVehicleSndTest, ShiftCuesPlayOnlyInEventModeAndANoCueIdMakesNone)
{
    RcVehicleSnd* pSound = AddSoundVehicle("Truck");
    pSound->PlayCue(RcVehicleSnd::E_CUE_SHIFT_UP);
    EXPECT_FALSE(pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]) << "sample mode has no cues";
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    pSound->PlayCue(RcVehicleSnd::E_CUE_SHIFT_UP);
    // A copy of the handle, which shows that the second PlayCue uses the same cue again.
    const Audio::CueHandle hShift = pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP];
    ASSERT_TRUE(hShift);
    EXPECT_EQ(hShift->GetCueId(), 2);
    EXPECT_EQ(hShift->GetSettings().m_abFlags, (std::array<bool, 3>{false, false, true}));
    pSound->PlayCue(RcVehicleSnd::E_CUE_SHIFT_UP);
    EXPECT_EQ(hShift->GetStartCount(), 2);
    // Playing again stops and restarts the cue without placing it a second time, so the counts are
    // two starts, one stop and one position.
    EXPECT_EQ(hShift->GetStopCount(), 1);
    EXPECT_EQ(hShift->GetPositionCount(), 1);

    // A cue the vehicle does not have is never asked for.
    pSound->m_aiCueId[RcVehicleSnd::E_CUE_SHIFT_DOWN] = RcVehicleSnd::s_iNoCue;
    const int iRefused = m_pDriver->GetRefusedCount();
    // The driver counts what it refuses. An unchanged count shows that the missing id was caught
    // before the driver was called.
    pSound->PlayCue(RcVehicleSnd::E_CUE_SHIFT_DOWN);
    EXPECT_FALSE(pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_DOWN]);
    EXPECT_EQ(m_pDriver->GetRefusedCount(), iRefused);
}

TEST_F(RcVehicleSndTest, TheSpeedIsHeardAtTheCameraOfTheLastPlayerFollowingTheVehicle)
{
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    QelGameEngine::CreateCameras();
    for (int iPlayer : {0, 1})
    {
        // Player 0 has its eye at (1, 2, 3) and player 1 at (2, 2, 3), so x tells which camera the
        // cue was placed at.
        const Math::Vector3 vEye(1.0f + iPlayer, 2.0f, 3.0f);
        QelGameEngine::GetCamera(iPlayer)->GetGfxEngineCamera()->SetMatrix(
            Math::Matrix34(Math::Quaternion(), vEye));
    }
    GameServices::Actor* pCameras = m_pLevel->CreateActor("Cameras", nullptr);
    auto* pManager = static_cast<RcCameraModeMgr*>(
        pCameras->AddComponent(std::make_unique<RcCameraModeMgr>(*pCameras, GameServices::CreationDesc())));
    RcVehicleSnd* pSound =
        AddSoundVehicle("Truck", VehicleControl::E_CONTROL_AI,
                        [](RcVehicleSnd& o)
                        {
                            auto pListener = std::make_unique<GameServices::SoundListener3D>(o.GetOwner());
                            // Switched on by hand, so that finding it off below proves the sound
                            // component did it.
                            pListener->SetEnabled(true);
                            o.GetOwner().AddComponent(std::move(pListener));
                        });
    auto* pListener = pSound->GetOwner().GetComponent<GameServices::SoundListener3D>();
    EXPECT_FALSE(pListener->IsEnabled()) << "off until a camera follows the vehicle";
    HoldSpeed(*pSound, -5.0f);

    // Followed by nobody: no speed cue.
    Play(1);
    EXPECT_FALSE(pSound->m_ahCue[RcVehicleSnd::E_CUE_SPEED]);
    pManager->SetTarget(pSound->m_pVehicle, 0);
    EXPECT_TRUE(pListener->IsEnabled());
    Play(1);
    const Audio::CueHandle hSpeed = pSound->m_ahCue[RcVehicleSnd::E_CUE_SPEED];
    ASSERT_TRUE(hSpeed);
    EXPECT_EQ(hSpeed->GetCueId(), 1);
    EXPECT_EQ(hSpeed->GetPosition(), Math::Vector3(1.0f, 2.0f, 3.0f));
    // The cue gets km/h with its sign: -5 m/s x 3.6 = -18.
    EXPECT_FLOAT_EQ(hSpeed->FindParameter("speed")->m_fValue, -18.0f);
    // Player 0 still follows the vehicle too. The position moves to the later player's camera, and
    // no second cue is made for it.
    pManager->SetTarget(pSound->m_pVehicle, 1);
    Play(1);
    EXPECT_EQ(hSpeed->GetPosition(), Math::Vector3(2.0f, 2.0f, 3.0f)) << "player 1 hears it";
    EXPECT_EQ(m_pDriver->GetCueLog().size(), 2u) << "the engine cue and the one speed cue";

    // A vehicle without a speed cue never asks for one, followed or not.
    pSound->m_aiCueId[RcVehicleSnd::E_CUE_SPEED] = RcVehicleSnd::s_iNoCue;
    // The handle is emptied as well, or the cue made earlier would still be there and hide whether
    // a new one was asked for.
    pSound->m_ahCue[RcVehicleSnd::E_CUE_SPEED].Reset();
    const int iRefused = m_pDriver->GetRefusedCount();
    Play(5);
    EXPECT_FALSE(pSound->m_ahCue[RcVehicleSnd::E_CUE_SPEED]);
    EXPECT_EQ(m_pDriver->GetRefusedCount(), iRefused);
}

TEST_F(RcVehicleSndTest, AfterStopNothingPlaysAndARestartSoundsAgain)
{
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    RcVehicleSnd* pSound = AddSoundVehicle("Player", VehicleControl::E_CONTROL_HUMAN);
    HoldSpeed(*pSound, 10.0f);
    pSound->m_pVehicle->m_fThrottle = -1.0f;
    pSound->m_pVehicle->m_pVehiclePhysic->m_uGroundSurfaceFlags = GROUND_FLAG;
    // Adds a shift cue to the engine cue, so Stop has more than one cue to end besides the slots.
    pSound->PlayCue(RcVehicleSnd::E_CUE_SHIFT_DOWN);
    Play(30);
    ASSERT_FALSE(m_pDriver->GetPlaying().empty());
    ASSERT_FALSE(m_pDriver->GetPlayingCues().empty());
    Game::GameContext& oContext = QelGameContext::GetInstance();
    pSound->Stop(oContext);
    EXPECT_TRUE(m_pDriver->GetPlaying().empty());
    EXPECT_TRUE(m_pDriver->GetPlayingCues().empty());
    // The settings no longer reach it.
    m_pSettings->FindSetting(RcSettingMgr::GetSettingId("Player.RcSound.EngineGain"))->SetValueString("0.1");
    EXPECT_FLOAT_EQ(pSound->GetEngineGain(), 0.8f);

    pSound->Start(oContext);
    // Throttle and ground flags are unchanged, and 30 frames are long enough for the brake delay
    // to pass again.
    Play(30);
    EXPECT_TRUE(pSound->m_ahCue[RcVehicleSnd::E_CUE_ENGINE]->IsPlaying());
    EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE)->IsPlaying());
    EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_SURFACE)->IsPlaying());
}

TEST_F(RcVehicleSndTest, WithoutAnAudioDriverNothingIsAsked)
{
    // The driver must be gone before the vehicle is built, because the component looks for it when
    // it starts.
    Audio::AudioDriver::DestroyInstance();
    RcVehicleSnd* pSound = AddSoundVehicle("Player", VehicleControl::E_CONTROL_HUMAN);
    // This new driver only serves to count calls. The component keeps its null pointer and doesn't
    // look again, so even with cues loaded nothing may reach the driver. Loading them is not
    // counted, as the total of 0 below shows.
    m_pDriver = &Audio::AudioDriver::CreateInstance();
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    EXPECT_EQ(pSound->m_pDriver, nullptr);
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    Play(60);
    pSound->PlaySound(RcVehicleSnd::E_SLOT_GEAR_SHIFT, 1.0f);
    pSound->PlayCue(RcVehicleSnd::E_CUE_SHIFT_UP);
    // Even a report without another actor must pass without a call.
    pSound->OnCollisionGameplay(Report(nullptr, BEGIN));
    pSound->Stop(QelGameContext::GetInstance());
    EXPECT_EQ(m_pDriver->GetCallCount(), 0);
    EXPECT_TRUE(m_pDriver->GetPlayLog().empty());
}
