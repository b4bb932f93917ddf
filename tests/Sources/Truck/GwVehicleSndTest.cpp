/*
 * Drives a truck's sound component through whole simulated frames, or straight through its own
 * methods, and checks what reaches the audio driver. With the game's sound project loaded the
 * engine is one cue steered by parameters such as rpm and load; without it two looping samples
 * crossfade over the speed. The fixture builds the truck, its gearbox and its sound bank, and the
 * tests then set speed, throttle, gear or contacts, advance frames and read back handles, volumes
 * and the driver's play and cue logs. A test that wants the cue has to load the project before it
 * plays frames.
 */
#include "Sources/Truck/GwVehicleSnd.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/PlainTruck.h"
#include "tests/Support/Racing/SoundWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace Corvane;
using Audio::SoundInstance;

namespace
{

// The vehicle keeps its speed in metres per second while the gearbox table is in km/h, so test
// speeds are multiplied by this: 50 km/h becomes 13.9 m/s.
constexpr float KMH = 1.0f / 3.6f;
// This is the last but one speed of the gearbox table below, about 30.56 m/s. A truck at full
// throttle settles here, and the crossfade of the engine layers is measured as a fraction of it,
// so a change to the table has to be made here too.
constexpr float TOP_WITHOUT_BOOST = 110.0f * KMH;
// The factor is 1.525. A gearbox speed of 4000 rpm lies 2000 above the gearbox's lowest, so the
// cue gets 800 + 2000 * 1.525 = 3850.
constexpr float CUE_RPM_SCALE =
    6100.0f / 4000.0f; // the engine cue's 800 to 6900 over the gearbox's 2000 to 6000

void AddSampleTruckGearBox(GameServices::Actor& oActor)
{
    auto* pGearBox = static_cast<GwArcadeGearBox*>(
        oActor.AddComponent(std::make_unique<GwArcadeGearBox>(oActor, GameServices::CreationDesc())));
    // The two tables run in parallel: entry i of the second is the time in seconds at which entry
    // i of the first is reached from rest. 60 km/h comes after 6 s and 110 km/h after 16 s, which
    // is 960 frames. Tests that count frames to the top speed depend on these values.
    pGearBox->m_vSpeed = {0.0f, 30.0f, 60.0f, 90.0f, 110.0f, 130.0f};
    pGearBox->m_vAcceleration = {0.0f, 2.5f, 6.0f, 11.0f, 16.0f, 20.0f};
    pGearBox->SetReverseMaxSpeedKmh(30.0f);
}

RcVehicle* AddTruck(GameServices::Actor& oActor)
{
    return static_cast<RcVehicle*>(
        oActor.AddComponent(std::make_unique<PlainTruck>(oActor, GameServices::CreationDesc())));
}

// The sample truck's own sounds on top of the vehicle sounds.
void SetUpTruckSound(GwVehicleSnd& oSound)
{
    // No two gains in this function are equal, so a volume read back from the driver tells which
    // of these sounds was started. The three hit classes each take three neighbouring bank
    // entries, which lets a test accept any variant by checking a range of event ids.
    oSound.m_iStartBoostIndex = E_BANK_START_BOOST;
    oSound.m_fStartBoostGain = 0.5f;
    oSound.m_iBoostIndex = E_BANK_BOOST;
    oSound.m_fBoostGain = 0.45f;
    oSound.m_iPlasticCollisionIndex = E_BANK_PLASTIC;
    oSound.m_fPlasticCollisionGain = 0.35f;
    oSound.m_iTruckFrictionMetalIndex = E_BANK_FRICTION;
    oSound.m_fTruckFrictionMetalGain = 0.55f;
    oSound.m_vTruckCollisionsLowIndex = {E_BANK_LOW, E_BANK_LOW + 1, E_BANK_LOW + 2};
    oSound.m_fTruckCollisionsLowGain = 0.3f;
    oSound.m_vTruckCollisionsMediumIndex = {E_BANK_MEDIUM, E_BANK_MEDIUM + 1, E_BANK_MEDIUM + 2};
    oSound.m_fTruckCollisionsMediumGain = 0.6f;
    oSound.m_vTruckCollisionsHighIndex = {E_BANK_HIGH, E_BANK_HIGH + 1, E_BANK_HIGH + 2};
    oSound.m_fTruckCollisionsHighGain = 0.9f;
    oSound.m_iTruckHornIndex = E_BANK_HORN;
    oSound.m_fTruckHornGain = 0.65f;
    oSound.m_iEngineBrokenIndex = E_BANK_ENGINE_BROKEN;
    oSound.m_fEngineBrokenGain = 0.75f;
    oSound.m_iEngineSecondSoundIndex = E_BANK_ENGINE_SECOND;
    oSound.m_fEngineSecondSoundGain = 0.7f;
    oSound.m_iTireBurstSoundIndex = E_BANK_TYRE_BURST;
    oSound.m_fTireBurstSoundGain = 0.2f;
    oSound.m_iTireFlatSoundIndex = E_BANK_TYRE_FLAT;
    oSound.m_fTireFlatSoundGain = 0.25f;
}

// The sample truck (truck component, truck gearbox) with its sounds and sound bank, in the game's engine
// object so that the game's sound project decides the engine's mode.
class GwVehicleSndTest : public SoundWorld
{
protected:
    void SetUp() override
    {
        SoundWorld::SetUp();
        // The mask is a global that outlives the test. It is saved before the engine object is
        // created and put back after that object is gone, so that whatever happens to it in
        // between does not reach the next test.
        m_uWheelRayGroupMask = g_uWheelRayGroupMask;
        m_pEngine = std::make_unique<GwGameEngine>();
    }

    void TearDown() override
    {
        // The engine goes first, while the sound world it was created in still stands; the
        // teardown runs in the reverse order of SetUp.
        m_pEngine.reset();
        g_uWheelRayGroupMask = m_uWheelRayGroupMask;
        SoundWorld::TearDown();
    }

    GwVehicleSnd* AddSoundTruck(const char* szName, const Math::Vector3& vPosition = {0.0f, 0.0f, 0.75f},
                                std::function<void(GwVehicleSnd&)> fnTune = {},
                                int iControl = VehicleControl::E_CONTROL_AI)
    {
        VehicleRecipe oRecipe;
        oRecipe.iControl = iControl;
        oRecipe.pfnAddVehicle = &AddTruck;
        oRecipe.pfnAddGearBox = &AddSampleTruckGearBox;
        oRecipe.fnAddMore = [fnTune](GameServices::Actor& oActor)
        {
            // The order counts: the bank is on the actor before the sound component, and fnTune
            // runs after both setup functions, so a test can override single values. Tuning also
            // comes before the component joins the actor, so the start already sees the tuned
            // indices.
            AddBank(oActor);
            auto pSound = std::make_unique<GwVehicleSnd>(oActor, GameServices::CreationDesc());
            SetUpSound(*pSound);
            SetUpTruckSound(*pSound);
            if (fnTune)
            {
                fnTune(*pSound);
            }
            oActor.AddComponent(std::move(pSound));
        };
        RcVehicle* pTruck = AddVehicle(szName, vPosition, oRecipe);
        // A start that failed is reported here, and the test still goes on with the component it
        // gets.
        EXPECT_EQ(m_iStartResult, 0);
        return pTruck->GetOwner().GetComponent<GwVehicleSnd>();
    }

    // Event mode: the game's sound project is the truck's.
    void LoadGameProject()
    {
        // The engine object holds the project's id, and changing that one field is enough to
        // switch a running truck between cue and samples, as the test of Stop does. The truck can
        // therefore be added after this call, as the tests do, or before it.
        m_pEngine->m_iSoundProject = LoadTruckCues();
        // A failed ASSERT leaves only this helper, not the test that called it; the caller would
        // then go on in sample mode.
        ASSERT_NE(m_pEngine->m_iSoundProject, Audio::AudioDriver::s_iNoProject);
    }

    // An empty handle counts as not playing, so tests can ask about a sound that was never
    // started.
    static bool IsPlaying(const Audio::SoundHandle& hSound) { return hSound && hSound->IsPlaying(); }

    static float Parameter(GwVehicleSnd& oSound, const char* szName)
    {
        // The engine cue has to exist already, which takes a managed frame with the project
        // loaded. Neither the handle nor the parameter found by name is checked here.
        return oSound.m_ahCue[RcVehicleSnd::E_CUE_ENGINE]->FindParameter(szName)->m_fValue;
    }

    // The sound's Manage of one frame, outside the frame's other slots.
    static void Manage(GwVehicleSnd& oSound)
    {
        BeginFrame();
        oSound.Manage(QelGameContext::GetInstance());
    }

    // A prop of level geometry: a rigid body of group 0 made of that material.
    GameServices::Actor* AddProp(const char* szName, const char* szMaterial)
    {
        GameServices::Actor* pProp = m_pLevel->CreateActor(szName, nullptr);
        auto pBody = std::make_unique<GameServices::RigidBody>(*pProp);
        // The material is set while the body is still owned here; after the move pBody is empty.
        pBody->SetMaterial(Physics::PhysicalMaterialManager::GetInstance().GetMaterial(szMaterial));
        pProp->AddComponent(std::move(pBody));
        return pProp;
    }

    std::unique_ptr<GwGameEngine> m_pEngine;

private:
    std::uint32_t m_uWheelRayGroupMask = 0;
};

} // namespace

TEST_F(GwVehicleSndTest, TheTruckTakesItsEngineModelAndTheEventsOfItsSounds)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck", {0.0f, 0.0f, 0.75f},
                                         [](GwVehicleSnd& o)
                                         {
                                             // Two entries are given where the component keeps
                                             // three variants, and the second is -1. Both the -1
                                             // and the absent third entry have to end up as no
                                             // event, as the horn's -1 does.
                                             o.m_vTruckCollisionsHighIndex = {E_BANK_HIGH, -1};
                                             o.m_iTruckHornIndex = -1;
                                         });
    EXPECT_EQ(pSound->m_fRpmRateScale, 1500.0f);
    EXPECT_EQ(pSound->m_fLoadAttack, 2.8f);
    EXPECT_EQ(pSound->m_fLoadDecay, 1.7f);
    // The array is indexed by the cue enumeration and its second place has no cue. Cue 1 is the
    // one later found started by an up-shift and cue 2 by a down-shift.
    EXPECT_EQ(pSound->m_aiCueId, (std::array<int, 4>{0, RcVehicleSnd::s_iNoCue, 1, 2}));
    EXPECT_EQ(pSound->m_pArcadeGearBox, pSound->GetOwner().GetComponent<GwArcadeGearBox>());
    EXPECT_EQ(pSound->m_uBoostEvent, EventOf(E_BANK_BOOST));
    EXPECT_EQ(pSound->m_uHornEvent, SoundSlot::s_uNoEvent);
    EXPECT_EQ(pSound->m_auCollisionEvents[GwVehicleSnd::E_COLLISION_MEDIUM][2], EventOf(E_BANK_MEDIUM + 2));
    EXPECT_EQ(
        pSound->m_auCollisionEvents[GwVehicleSnd::E_COLLISION_HIGH],
        (std::array<std::uint32_t, 3>{EventOf(E_BANK_HIGH), SoundSlot::s_uNoEvent, SoundSlot::s_uNoEvent}));
    EXPECT_EQ(pSound->m_aSlots[RcVehicleSnd::E_SLOT_SURFACE + 1].m_uEventId, EventOf(E_BANK_SAND));
}

TEST_F(GwVehicleSndTest, FromRestToTopSpeedTheEngineCueRisesInEachGearAndEachUpShiftIsHeardOnce)
{
    LoadGameProject();
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    RcVehicle* pTruck = pSound->m_pVehicle;
    // Full throttle from rest; the one frame played next creates the cue, so that the loop has an
    // earlier rpm to compare with. It also explains why iFrame starts at 1.
    pTruck->m_fThrottle = 1.0f;
    Play(1);
    ASSERT_TRUE(pSound->m_ahCue[RcVehicleSnd::E_CUE_ENGINE]);
    EXPECT_EQ(pSound->m_fCueRpmMax, 6900.0f);
    EXPECT_EQ(pSound->m_fSoundMinDist, 0.0f) << "a computer's truck is heard from 0 to 40 m";
    EXPECT_EQ(pSound->m_fSoundMaxDist, 40.0f);
    float fPreviousRpm = Parameter(*pSound, "rpm");
    int iPreviousSegment = 0;
    int iPreviousGear = 0;
    std::vector<int> vUpShifts;
    int iFrame = 1;
    // The bound of 1200 frames, 20 s, ends the test should the truck never reach its top speed.
    for (; iFrame < 1200 && pTruck->m_fSpeed < TOP_WITHOUT_BOOST; ++iFrame)
    {
        // The shift cue does not exist before the first audible shift, so an empty handle counts
        // as zero starts. Reading the count before and after the frame ties each start to the
        // frame in which the gear changed.
        const int iStarts = pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]
                                ? pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]->GetStartCount()
                                : 0;
        Play(1);
        const float fRpm = Parameter(*pSound, "rpm");
        ASSERT_GE(fRpm, 800.0f) << iFrame;
        ASSERT_LE(fRpm, 6900.0f) << iFrame;
        const float fKmh = pTruck->m_fSpeed * 3.6f;
        // The limits are the gearbox's table speeds. The rpm drops where a new gear takes over, so
        // a rise is demanded only between two frames of the same segment: from 29.9 to 30.1 km/h
        // the rpm may fall.
        const int iSegment = fKmh < 30.0f ? 0 : fKmh < 60.0f ? 1 : fKmh < 90.0f ? 2 : 3;
        if (iSegment == iPreviousSegment)
        {
            ASSERT_GT(fRpm, fPreviousRpm) << "frame " << iFrame << " at " << fKmh << " km/h";
        }
        const int iGear = pSound->m_pArcadeGearBox->GetCurrentGear();
        const int iNowStarts = pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]
                                   ? pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]->GetStartCount()
                                   : 0;
        // A start is expected only when the gear went up by exactly one from gear 1 or higher.
        // Leaving gear 0 for gear 1 is silent, which is why the list of heard shifts begins with
        // 2.
        EXPECT_EQ(iNowStarts - iStarts, iGear == iPreviousGear + 1 && iPreviousGear > 0 ? 1 : 0) << iFrame;
        if (iNowStarts != iStarts)
        {
            vUpShifts.push_back(iGear);
        }
        fPreviousRpm = fRpm;
        iPreviousSegment = iSegment;
        iPreviousGear = iGear;
    }
    // 110 km/h is reached after 16 s.
    EXPECT_NEAR(iFrame, 960, 2);
    EXPECT_EQ(vUpShifts, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]->GetCueId(), 1);
    EXPECT_FALSE(pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_DOWN]);
    // The three up-shifts restart one cue instance, so the log of created cues holds it once
    // although it was started three times.
    EXPECT_EQ(m_pDriver->GetCueLog().size(), 2u) << "one engine cue, one shift cue";
    // In event mode the sample side stays unused: no looping engine sample in its slot and no gear
    // shift sample.
    EXPECT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE), nullptr);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_GEAR_SHIFT)), 0);
}

TEST_F(GwVehicleSndTest, AtASteadyEngineSpeedUnderThrottleTheEngineCueJittersCellByCell)
{
    LoadGameProject();
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    HoldSpeed(*pSound, TOP_WITHOUT_BOOST);
    Play(2);
    // At this speed the gearbox gives 6000 rpm, so the steady value is 800 + 4000 * 1.525 = 6900,
    // the top of the cue's range. The noise may move it by 300 gearbox rpm, which is 457.5 on the
    // cue's scale.
    const float fSteady = 800.0f + (6000.0f - 2000.0f) * CUE_RPM_SCALE;
    std::set<int> oCells;
    std::set<float> oLoads;
    // The clock is a fixed-point number with 16 fractional bits, so a shift by 16 gives the noise
    // cell. Over the loop it advances by 1999920 units, about 30.5 cells; how many different cells
    // are met depends on where in a cell it started, hence the tolerance of one.
    const std::int32_t iStartClock = pSound->m_iNoiseClock;
    for (int iFrame = 0; iFrame < 240; ++iFrame)
    {
        Play(1);
        ASSERT_LE(std::fabs(Parameter(*pSound, "rpm") - fSteady), 300.0f * CUE_RPM_SCALE) << iFrame;
        oCells.insert(pSound->m_iNoiseClock >> 16);
        oLoads.insert(pSound->m_fLoad);
    }
    // 8333 clock units a frame: a new cell every 65536 / 500000 s, 30 of them in 4 s.
    EXPECT_EQ(pSound->m_iNoiseClock - iStartClock, 240 * 8333);
    EXPECT_NEAR(static_cast<double>(oCells.size()), 240.0 * 8333.0 / 65536.0, 1.0);
    EXPECT_GT(oLoads.size(), 200u) << "the load keeps moving";

    // Released, the noise stops and the load decays towards 0.
    pSound->m_pVehicle->m_fThrottle = 0.0f;
    // One frame passes with the throttle released before anything is recorded, so the comparison
    // below is between two frames that both run without noise.
    Play(1);
    const std::int32_t iClock = pSound->m_iNoiseClock;
    const float fLoad = pSound->m_fLoad;
    Play(1);
    EXPECT_EQ(pSound->m_iNoiseClock, iClock);
    // The decay is proportional to the load itself: each frame takes away 1.7 / 60 of it, so a
    // load of 0.6 becomes 0.583. It approaches 0 without crossing it.
    EXPECT_NEAR(pSound->m_fLoad, fLoad - FRAME * 1.7f * fLoad, 1e-6f);
    EXPECT_NEAR(Parameter(*pSound, "rpm"), fSteady, 1e-3f);
    // The parameter maps a load from -1 to 1 onto 0.4 to 0.6, so a load of 0 is sent as 0.5.
    EXPECT_NEAR(Parameter(*pSound, "load"), 0.4f + 0.2f * (0.5f + 0.5f * pSound->m_fLoad), 1e-6f);
}

TEST_F(GwVehicleSndTest, ShiftsOfOneGearAboveTheFirstAreHeardAndPullTheLoad)
{
    LoadGameProject();
    GwVehicleSnd* pSound = AddSoundTruck("Player");
    pSound->m_pVehicle->SetControl(VehicleControlEnum(VehicleControl::E_CONTROL_HUMAN));
    HoldSpeed(*pSound, 50.0f * KMH);
    Play(1);
    EXPECT_EQ(pSound->m_fSoundMinDist, 5.0f) << "a player's truck is heard from 5 to 100 m";
    EXPECT_EQ(pSound->m_fSoundMaxDist, 100.0f);
    GwArcadeGearBox* pGearBox = pSound->m_pArcadeGearBox;
    // The ups and downs are totals since the start of the test, not starts of that step, and the
    // shift state is the one left by the latest audible shift. That is why the row for gear 4
    // repeats the values of the row before it.
    struct Step
    {
        int iGear;
        int iUps;
        int iDowns;
        int iShiftState;
    };
    // From gear 0 to 1 nothing, 1 to 2 up, a jump of two none, one down, to gear 0 nothing.
    const Step aSteps[] = {{1, 0, 0, 0}, {2, 1, 0, 1}, {4, 1, 0, 1}, {3, 1, 1, -1}, {0, 1, 1, -1}};
    for (const Step& oStep : aSteps)
    {
        pGearBox->m_iCurrentGear = oStep.iGear;
        // The load is set far from the value where the pull ends, so that the shift state survives
        // the one Manage and can be checked. Left at 0.2 or less after an up-shift it would fall
        // back to 0.
        pSound->m_fLoad = oStep.iShiftState < 0 ? -0.5f : 0.9f;
        Manage(*pSound);
        const auto& ahCue = pSound->m_ahCue;
        EXPECT_EQ(ahCue[RcVehicleSnd::E_CUE_SHIFT_UP] ? ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]->GetStartCount()
                                                      : 0,
                  oStep.iUps)
            << oStep.iGear;
        EXPECT_EQ(ahCue[RcVehicleSnd::E_CUE_SHIFT_DOWN]
                      ? ahCue[RcVehicleSnd::E_CUE_SHIFT_DOWN]->GetStartCount()
                      : 0,
                  oStep.iDowns)
            << oStep.iGear;
        EXPECT_EQ(pSound->m_iShiftState, oStep.iShiftState) << oStep.iGear;
    }
    EXPECT_EQ(pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_DOWN]->GetCueId(), 2);

    // After an up-shift the load falls by 4 per second more than the engine alone lets it, down to 0.2.
    pGearBox->m_iCurrentGear = 1;
    Manage(*pSound);
    pSound->m_fLoad = 0.9f;
    pSound->m_pVehicle->m_fThrottle = 0.0f;
    pGearBox->m_iCurrentGear = 2;
    Manage(*pSound);
    // With the throttle released both falls add up: 0.9 - 0.0255 - 0.0667 = 0.8078 after one
    // frame.
    EXPECT_NEAR(pSound->m_fLoad, 0.9f - FRAME * 1.7f * 0.9f - 4.0f * FRAME, 1e-6f);
    for (int i = 0; i < 60 && pSound->m_iShiftState != 0; ++i)
    {
        Manage(*pSound);
    }
    EXPECT_EQ(pSound->m_iShiftState, 0);
    EXPECT_LE(pSound->m_fLoad, 0.2f);
    // The pull ends in the first frame that finds the load at 0.2 or below. From just above 0.2
    // one frame takes away at most about 0.072, so the load cannot end under 0.128.
    EXPECT_GT(pSound->m_fLoad, 0.1f);
}

TEST_F(GwVehicleSndTest, DamagesFollowTheMotorLife)
{
    LoadGameProject();
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    // The parameter is 100 minus the motor life and is not clamped: a life of -20 is sent as 120.
    const std::pair<float, float> aCases[] = {
        {100.0f, 0.0f}, {50.0f, 50.0f}, {0.0f, 100.0f}, {-20.0f, 120.0f}};
    for (const auto& [fLife, fDamages] : aCases)
    {
        pSound->m_pVehicle->m_fMotorLife = fLife;
        Play(1);
        EXPECT_NEAR(Parameter(*pSound, "damages"), fDamages, 1e-4f) << fLife;
    }
}

TEST_F(GwVehicleSndTest, WithoutTheGameProjectTwoEngineLayersCrossfadeOverTheSpeed)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    const float fEngineGain = 0.8f;
    const float fSecondGain = 0.7f;
    struct Case
    {
        float fRatio;
        bool bFirst;
        float fFirstVolume;
        bool bSecond;
        float fSecondVolume;
    };
    // Outside the crossfade a layer keeps the volume it had (a run through it ends each at its own gain); the
    // table runs up and down again, so that a layer stopped on the way is heard again.
    const Case aCases[] = {
        {0.2f, true, fEngineGain, false, 0.0f},
        {0.5f, true, fEngineGain * 0.15f / 0.35f, true, fSecondGain * 0.2f / 0.35f},
        {0.8f, false, 0.0f, true, fSecondGain * 0.2f / 0.35f},
        {0.5f, true, fEngineGain * 0.15f / 0.35f, true, fSecondGain * 0.2f / 0.35f},
        {0.1f, true, fEngineGain * 0.15f / 0.35f, false, 0.0f},
        {0.4f, true, fEngineGain * 0.25f / 0.35f, true, fSecondGain * 0.1f / 0.35f},
    };
    for (const Case& oCase : aCases)
    {
        const float fSpeed = oCase.fRatio * TOP_WITHOUT_BOOST;
        HoldSpeed(*pSound, fSpeed);
        Play(1);
        SoundInstance* pFirst = Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE);
        // Both layers share one pitch, which is 0 at 2000 rpm and grows by 13 for each further
        // 2000 rpm.
        const float fPitch = 13.0f * (pSound->m_pGearBox->GetRpm(fSpeed) - 2000.0f) / 2000.0f;
        ASSERT_EQ(pFirst && pFirst->IsPlaying(), oCase.bFirst) << oCase.fRatio;
        ASSERT_EQ(IsPlaying(pSound->m_hEngineSecond), oCase.bSecond) << oCase.fRatio;
        if (oCase.bFirst)
        {
            EXPECT_NEAR(pFirst->GetVolume(), oCase.fFirstVolume, 1e-5f) << oCase.fRatio;
            EXPECT_NEAR(pFirst->GetPitch(), fPitch, 1e-4f) << oCase.fRatio;
        }
        if (oCase.bSecond)
        {
            EXPECT_NEAR(pSound->m_hEngineSecond->GetVolume(), oCase.fSecondVolume, 1e-5f) << oCase.fRatio;
            EXPECT_NEAR(pSound->m_hEngineSecond->GetPitch(), fPitch, 1e-4f) << oCase.fRatio;
            EXPECT_EQ(pSound->m_hEngineSecond->GetPosition(), pSound->m_vSoundPos);
        }
    }
    // A layer that leaves its range is stopped and later resumed on the same instance, so going up
    // and down the table adds no plays.
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_ENGINE)), 1);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_ENGINE_SECOND)), 1);
}

TEST_F(GwVehicleSndTest, WithoutTheGameProjectARunToTopSpeedShiftsAudiblyAndCrossfadesTheLayers)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    RcVehicle* pTruck = pSound->m_pVehicle;
    pTruck->m_fThrottle = 1.0f;
    const float fEngineGain = 0.8f;
    const float fSecondGain = 0.7f;
    bool bMiddleHeard = false;
    for (int iFrame = 0; iFrame < 960; ++iFrame)
    {
        Play(1);
        const float fRatio = pTruck->m_fSpeed / TOP_WITHOUT_BOOST;
        SoundInstance* pFirst = Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE);
        // The instance stays in its slot after the layer has stopped, so the pointer is valid for
        // the whole run and only its playing state changes.
        ASSERT_TRUE(pFirst) << iFrame;
        ASSERT_EQ(pFirst->IsPlaying(), fRatio <= 0.65f) << iFrame;
        ASSERT_EQ(IsPlaying(pSound->m_hEngineSecond), fRatio >= 0.3f) << iFrame;
        // Outside the crossfade the volumes are held, not computed, so the formulas below apply
        // only inside it.
        if (fRatio < 0.3f || fRatio > 0.65f)
        {
            continue;
        }
        ASSERT_NEAR(pFirst->GetVolume(), fEngineGain * (0.65f - fRatio) / 0.35f, 1e-5f) << iFrame;
        ASSERT_NEAR(pSound->m_hEngineSecond->GetVolume(), fSecondGain * (fRatio - 0.3f) / 0.35f, 1e-5f)
            << iFrame;
        if (!bMiddleHeard && pTruck->m_fSpeed >= 55.0f * KMH)
        {
            // 55 km/h, half the top speed without boost, passes within a frame.
            EXPECT_NEAR(pFirst->GetVolume(), fEngineGain * 0.15f / 0.35f, 0.005f) << iFrame;
            EXPECT_NEAR(pSound->m_hEngineSecond->GetVolume(), fSecondGain * 0.2f / 0.35f, 0.005f) << iFrame;
            bMiddleHeard = true;
        }
    }
    EXPECT_TRUE(bMiddleHeard);
    EXPECT_NEAR(pTruck->m_fSpeed, TOP_WITHOUT_BOOST, 1e-4f);
    // The second layer's last update inside the crossfade was a little short of 0.65, and that
    // volume is held up to the top speed. It is therefore near the full gain but not equal to it.
    EXPECT_NEAR(pSound->m_hEngineSecond->GetVolume(), fSecondGain, 0.01f);
    EXPECT_EQ(pSound->m_pArcadeGearBox->GetCurrentGear(), 4);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_GEAR_SHIFT)), 3)
        << "2, 3 and 4; the first gear is not heard";
    // The shift into gear 4 at 90 km/h comes after both layers have started, so it is the last
    // sound in the log.
    EXPECT_FLOAT_EQ(m_pDriver->GetPlayLog().back()->GetVolume(), 0.6f);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_ENGINE)), 1);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_ENGINE_SECOND)), 1);
    EXPECT_TRUE(m_pDriver->GetCueLog().empty());
}

TEST_F(GwVehicleSndTest, ADeadEngineIsHeardOnlyAsItsBrokenLoopEachTimeItDies)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    // Half the top speed lies inside the crossfade, so both layers are playing when the engine
    // dies and both have to fall silent, then both have to come back with the motor life.
    HoldSpeed(*pSound, 0.5f * TOP_WITHOUT_BOOST);
    Play(1);
    // The second round shows that the broken loop can be started again after it was stopped, and
    // on the instance of the first death.
    for (int iDeath = 0; iDeath < 2; ++iDeath)
    {
        pSound->m_pVehicle->m_fMotorLife = -1.0f;
        Play(2);
        EXPECT_TRUE(IsPlaying(pSound->m_hEngineBroken)) << iDeath;
        EXPECT_FALSE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->IsPlaying()) << iDeath;
        EXPECT_FALSE(IsPlaying(pSound->m_hEngineSecond)) << iDeath;
        EXPECT_FLOAT_EQ(pSound->m_hEngineBroken->GetVolume(), 0.75f);
        EXPECT_EQ(pSound->m_hEngineBroken->GetPosition(), pSound->m_vSoundPos);
        pSound->m_pVehicle->m_fMotorLife = 100.0f;
        Play(1);
        EXPECT_FALSE(IsPlaying(pSound->m_hEngineBroken)) << iDeath;
        EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->IsPlaying()) << iDeath;
        EXPECT_TRUE(IsPlaying(pSound->m_hEngineSecond)) << iDeath;
    }
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_ENGINE_BROKEN)), 1) << "the same loop, resumed";
    pSound->Stop(QelGameContext::GetInstance());
    EXPECT_TRUE(m_pDriver->GetPlaying().empty());
}

TEST_F(GwVehicleSndTest, DuringTheCountdownTheSampleEngineRevsWithTheThrottle)
{
    StartCountdown();
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    HoldSpeed(*pSound, 0.0f);
    pSound->m_pVehicle->m_fThrottle = -1.0f;
    Play(1);
    // A pitch of 13 stands for 4000 rpm: 13 * (4000 - 2000) / 2000. The truck is standing, so the
    // rpm can only come from the throttle.
    EXPECT_FLOAT_EQ(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->GetPitch(), 13.0f) << "as at full reverse";
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    Play(1);
    // At full throttle the layers are chosen as if the truck were past the crossfade, although its
    // speed is 0.
    EXPECT_FALSE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->IsPlaying());
    EXPECT_TRUE(IsPlaying(pSound->m_hEngineSecond));
    m_pRaceManager->SetCurrentRace(nullptr);
}

TEST_F(GwVehicleSndTest, ATruckWithoutATopSpeedPlaysTheFirstLayerAtRestAndTheSecondOnceItMoves)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    GwArcadeGearBox* pGearBox = pSound->m_pArcadeGearBox;
    // With 0 as the only table speed there is no top speed to divide by: a plain ratio would be 0
    // / 0 at rest and 3 / 0 when moving. The test demands the first layer at rest, the second when
    // moving, and a finite volume.
    pGearBox->m_vSpeed = {0.0f};
    pGearBox->m_vAcceleration = {0.0f};
    HoldSpeed(*pSound, 0.0f);
    Play(1);
    EXPECT_TRUE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->IsPlaying());
    EXPECT_FALSE(pSound->m_hEngineSecond);
    HoldSpeed(*pSound, 3.0f);
    Play(1);
    EXPECT_FALSE(Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE)->IsPlaying());
    EXPECT_TRUE(IsPlaying(pSound->m_hEngineSecond));
    EXPECT_TRUE(std::isfinite(pSound->m_hEngineSecond->GetVolume()));
}

TEST_F(GwVehicleSndTest, AWallHitPlaysAVariantOfItsClassAndScrapesWhileTheContactLasts)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    GameServices::Actor* pWall = AddProp("Wall", "$WALL");
    SetBodyVelocity(*pSound, {10.0f, 0.0f, 0.0f});
    // The generator is seeded, the draw that picks the variant is repeated here by the same
    // formula, and the seed is set again so that the component draws the same number. A further
    // random draw before the pick would break the match.
    Math::gen_seed32(5);
    const std::uint32_t uVariant = (Math::gen_rand32() >> 16) % 3;
    Math::gen_seed32(5);
    pSound->OnCollisionGameplay(Report(pWall, Physics::ContactReport::E_CONTACT_BEGIN));
    // The hit comes first in the log and the scraping loop second. At 10 m/s the hit is of the
    // medium class, hence the volume of 0.6.
    ASSERT_EQ(m_pDriver->GetPlayLog().size(), 2u);
    const Audio::SoundHandle hHit = m_pDriver->GetPlayLog().front();
    EXPECT_EQ(hHit->GetEventId(), EventOf(E_BANK_MEDIUM + static_cast<int>(uVariant)));
    EXPECT_FLOAT_EQ(hHit->GetVolume(), 0.6f);
    EXPECT_FALSE(hHit->IsLooping());
    ASSERT_TRUE(IsPlaying(pSound->m_hFriction));
    EXPECT_TRUE(pSound->m_hFriction->IsLooping());
    EXPECT_EQ(pSound->m_uFrictionPair, 7u);

    // Each continue report of that contact holds it; 0.1 s after the last one it stops.
    for (int i = 0; i < 20; ++i)
    {
        pSound->OnCollisionGameplay(Report(pWall, Physics::ContactReport::E_CONTACT_CONTINUE));
        // Another pair reports its contact in the same frame; the scrape that belongs to pair 7
        // has to go on regardless.
        pSound->OnCollisionGameplay(Report(pWall, Physics::ContactReport::E_CONTACT_CONTINUE, 9));
        // The velocity is set again before each frame because a truck slower than 1 m/s stops
        // scraping; a body that lost speed would end the loop for the wrong reason.
        SetBodyVelocity(*pSound, {10.0f, 0.0f, 0.0f});
        Play(1);
        ASSERT_TRUE(IsPlaying(pSound->m_hFriction)) << i;
    }
    int iFrames = 0;
    while (IsPlaying(pSound->m_hFriction) && iFrames < 20)
    {
        SetBodyVelocity(*pSound, {10.0f, 0.0f, 0.0f});
        Play(1);
        ++iFrames;
    }
    // 0.1 s is 6 frames, and one more is allowed for rounding when the frame times are added up.
    EXPECT_GE(iFrames, 6);
    EXPECT_LE(iFrames, 7);
    EXPECT_EQ(pSound->m_uFrictionPair, 0u);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_FRICTION)), 1);

    // The end of the contact stops it at once; so does a truck slower than 1 m/s.
    pSound->OnCollisionGameplay(Report(pWall, Physics::ContactReport::E_CONTACT_BEGIN, 8));
    EXPECT_TRUE(IsPlaying(pSound->m_hFriction));
    pSound->OnCollisionGameplay(Report(pWall, Physics::ContactReport::E_CONTACT_END, 8));
    EXPECT_FALSE(IsPlaying(pSound->m_hFriction));
    pSound->OnCollisionGameplay(Report(pWall, Physics::ContactReport::E_CONTACT_BEGIN, 8));
    SetBodyVelocity(*pSound, {0.5f, 0.0f, 0.0f});
    Play(1);
    EXPECT_FALSE(IsPlaying(pSound->m_hFriction));
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_FRICTION)), 1) << "the one loop, resumed";
}

TEST_F(GwVehicleSndTest, TheClassOfAHitFollowsItsClosingSpeed)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    GwVehicleSnd* pOther = AddSoundTruck("Other", {10.0f, 0.0f, 0.75f});
    GameServices::Actor* pWall = AddProp("Wall", "$WALL");
    GameServices::Actor* pGround = AddProp("Kerb", "$GROUND");
    GameServices::Actor* pBare = m_pLevel->CreateActor("Cone", nullptr);
    struct Case
    {
        GameServices::Actor* pWith;
        float fSpeed;
        int iFirstEntry; // -1: nothing
    };
    // The limits belong to the upper class: 4.9 m/s is low, 5.0 medium, 19.9 still medium and 20.0
    // high. The second truck stands still, so the closing speed with it is the first truck's own 3
    // m/s.
    const Case aCases[] = {
        {pWall, 4.9f, E_BANK_LOW},
        {pWall, 5.0f, E_BANK_MEDIUM},
        {pWall, 19.9f, E_BANK_MEDIUM},
        {pWall, 20.0f, E_BANK_HIGH},
        {pWall, 0.5f, -1},
        {&pOther->GetOwner(), 3.0f, E_BANK_LOW},
        {pGround, 10.0f, -1},
        {pBare, 3.0f, E_BANK_COLLISION2},
        {pBare, 2.0f, E_BANK_PLASTIC}, // without rigid body every material flag is set
    };
    for (const Case& oCase : aCases)
    {
        m_pDriver->ClearRecord();
        // The cooldown is cleared so that a case does not depend on what the case before it
        // played.
        pSound->m_fPlasticCooldown = 0.0f;
        SetBodyVelocity(*pSound, {oCase.fSpeed, 0.0f, 0.0f});
        // Pair 0 means no pair, so no scraping loop starts and the log holds the hit alone.
        pSound->OnCollisionGameplay(Report(oCase.pWith, Physics::ContactReport::E_CONTACT_BEGIN, 0));
        if (oCase.iFirstEntry < 0)
        {
            EXPECT_TRUE(m_pDriver->GetPlayLog().empty()) << oCase.fSpeed;
            continue;
        }
        ASSERT_EQ(m_pDriver->GetPlayLog().size(), 1u) << oCase.fSpeed << " (no scrape without a pair)";
        const std::uint32_t uEvent = m_pDriver->GetPlayLog().front()->GetEventId();
        // The truck's three classes pick one of three variants at random, so a range of ids is
        // accepted; the other two sounds have a single entry and have to match exactly.
        const bool bVariant = oCase.iFirstEntry == E_BANK_LOW || oCase.iFirstEntry == E_BANK_MEDIUM ||
                              oCase.iFirstEntry == E_BANK_HIGH;
        const int iLast = bVariant ? oCase.iFirstEntry + 2 : oCase.iFirstEntry;
        EXPECT_GE(uEvent, EventOf(oCase.iFirstEntry)) << oCase.fSpeed;
        EXPECT_LE(uEvent, EventOf(iLast)) << oCase.fSpeed;
    }
}

TEST_F(GwVehicleSndTest, PlasticHitsCloserThanTheCooldownPlayOnceAndHitsWaitForTheStart)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    GameServices::Actor* pCone = AddProp("Cone", "$PLASTIC");
    SetBodyVelocity(*pSound, {3.0f, 0.0f, 0.0f});
    pSound->OnCollisionGameplay(Report(pCone, Physics::ContactReport::E_CONTACT_BEGIN));
    EXPECT_FLOAT_EQ(m_pDriver->GetPlayLog().back()->GetVolume(), 0.35f);
    // After 6 frames, 0.1 s, a second hit is still swallowed; after 13 frames, about 0.22 s, it is
    // heard. The cooldown has to lie between the two.
    Play(6);
    SetBodyVelocity(*pSound, {3.0f, 0.0f, 0.0f});
    pSound->OnCollisionGameplay(Report(pCone, Physics::ContactReport::E_CONTACT_BEGIN));
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_PLASTIC)), 1);
    EXPECT_FALSE(pSound->m_hFriction) << "plastic does not scrape";
    Play(7);
    SetBodyVelocity(*pSound, {3.0f, 0.0f, 0.0f});
    pSound->OnCollisionGameplay(Report(pCone, Physics::ContactReport::E_CONTACT_BEGIN));
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_PLASTIC)), 2);

    // While the race waits for its start the truck's hits are silent.
    pSound->m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    m_pDriver->ClearRecord();
    // These 20 frames, 0.33 s, let the plastic cooldown run out, so the silence that follows can
    // only come from the waiting state.
    Play(20);
    for (GameServices::Actor* pWith :
         {pCone, AddProp("Wall", "$WALL"), m_pLevel->CreateActor("Bare", nullptr)})
    {
        SetBodyVelocity(*pSound, {12.0f, 0.0f, 0.0f});
        pSound->OnCollisionGameplay(Report(pWith, Physics::ContactReport::E_CONTACT_BEGIN));
    }
    EXPECT_TRUE(m_pDriver->GetPlayLog().empty());
}

TEST_F(GwVehicleSndTest, AfterStopNoTruckSoundPlaysOn)
{
    LoadGameProject();
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    HoldSpeed(*pSound, 0.5f * TOP_WITHOUT_BOOST);
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    pSound->m_pVehicle->m_pVehiclePhysic->m_uGroundSurfaceFlags = GROUND_FLAG;
    // The truck is run in both modes in turn. The second layer started in sample mode is still
    // playing once the cue has started, so Stop has to end both. Setting the id back to 0 relies
    // on the loaded project having that id.
    m_pEngine->m_iSoundProject = Audio::AudioDriver::s_iNoProject; // the sample layers
    Play(1);
    m_pEngine->m_iSoundProject = 0; // and the engine cue
    Play(1);
    pSound->PlayStartBoost();
    pSound->PlayTruckSound(pSound->m_uBoostEvent, true, pSound->m_fBoostGain, nullptr, pSound->m_hBoost);
    pSound->PlayTruckSound(pSound->m_uHornEvent, false, pSound->m_fTruckHornGain, &pSound->m_vSoundPos,
                           pSound->m_hHorn);
    SetBodyVelocity(*pSound, {10.0f, 0.0f, 0.0f});
    pSound->OnCollisionGameplay(Report(AddProp("Wall", "$WALL"), Physics::ContactReport::E_CONTACT_BEGIN));
    pSound->m_abTyreBurst[2] = true;
    pSound->UpdateTyres();
    // Each sound is checked to be playing before Stop; otherwise the test could pass with nothing
    // to stop.
    for (const Audio::SoundHandle* pInstance :
         {&pSound->m_hStartBoost, &pSound->m_hBoost, &pSound->m_hHorn, &pSound->m_hFriction,
          &pSound->m_hEngineSecond, &pSound->m_ahFlatTyre[2]})
    {
        ASSERT_TRUE(IsPlaying(*pInstance));
    }
    ASSERT_TRUE(pSound->m_ahCue[RcVehicleSnd::E_CUE_ENGINE]->IsPlaying());
    pSound->Stop(QelGameContext::GetInstance());
    EXPECT_TRUE(m_pDriver->GetPlayingCues().empty());
    // What plays on are the hit and the burst, one-shots whose handles nobody keeps: they end by themselves.
    for (const Audio::SoundHandle& hSound : m_pDriver->GetPlaying())
    {
        EXPECT_FALSE(hSound->IsLooping()) << hSound->GetEventId();
    }
    // The one-shots left over are shorter than 0.3 s, so one update of that length ends them.
    m_pDriver->Update(0.3f);
    EXPECT_TRUE(m_pDriver->GetPlaying().empty());
}

TEST_F(GwVehicleSndTest, TheBoostStartsWithAOneShotAndLoopsWithoutPosition)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    pSound->PlayStartBoost();
    // The copied handle keeps the first instance within reach after the member has been given the
    // new one.
    const Audio::SoundHandle hFirst = pSound->m_hStartBoost;
    ASSERT_TRUE(hFirst);
    EXPECT_FALSE(hFirst->HasPosition());
    EXPECT_FLOAT_EQ(hFirst->GetVolume(), 0.5f);
    pSound->PlayStartBoost();
    EXPECT_TRUE(hFirst->HasEnded()) << "a new start replaces the one playing";
    EXPECT_TRUE(IsPlaying(pSound->m_hStartBoost));

    pSound->PlayTruckSound(pSound->m_uBoostEvent, true, pSound->m_fBoostGain, nullptr, pSound->m_hBoost);
    const Audio::SoundHandle hBoost = pSound->m_hBoost;
    EXPECT_FALSE(hBoost->HasPosition());
    EXPECT_FLOAT_EQ(hBoost->GetVolume(), 0.45f);
    // Asking for a loop that is already playing changes nothing, and StopBoost keeps the handle,
    // so the next call resumes the same instance. The three requests count as a single play.
    pSound->PlayTruckSound(pSound->m_uBoostEvent, true, pSound->m_fBoostGain, nullptr, pSound->m_hBoost);
    pSound->StopBoost();
    EXPECT_FALSE(IsPlaying(hBoost));
    pSound->PlayTruckSound(pSound->m_uBoostEvent, true, pSound->m_fBoostGain, nullptr, pSound->m_hBoost);
    EXPECT_EQ(pSound->m_hBoost, hBoost) << "the stopped loop is resumed";
    EXPECT_TRUE(IsPlaying(hBoost));
    EXPECT_EQ(m_pDriver->CountPlays(pSound->m_uBoostEvent), 1);
    // Without an event the call leaves the handle empty, which is how a truck with an index of -1
    // stays silent.
    pSound->PlayTruckSound(SoundSlot::s_uNoEvent, true, 1.0f, nullptr, pSound->m_hHorn);
    EXPECT_FALSE(pSound->m_hHorn);
}

TEST_F(GwVehicleSndTest, ABurstTyreIsHeardOnceAndItsFlatLoopFollowsTheWheelWhileItRollsForward)
{
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    // The same index names the wheel, its burst flag and its flat loop.
    const RcPhysicWheel* pWheel = pSound->m_pVehicle->m_pVehiclePhysic->GetWheels()[1];
    HoldSpeed(*pSound, 10.0f);
    pSound->m_abTyreBurst[1] = true;
    pSound->UpdateTyres();
    // The second call finds the tyre already handled: no second burst, and no new position is sent
    // for a wheel that has not moved, which the command count below confirms.
    pSound->UpdateTyres();
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_TYRE_BURST)), 1);
    const Audio::SoundHandle hFlat = pSound->m_ahFlatTyre[1];
    ASSERT_TRUE(IsPlaying(hFlat));
    EXPECT_FLOAT_EQ(hFlat->GetVolume(), 0.25f);
    EXPECT_EQ(hFlat->GetPosition(), pWheel->GetWorldPosition());
    EXPECT_NE(hFlat->GetPosition(), pSound->m_vSoundPos) << "at the wheel's hub, not the truck's origin";
    EXPECT_EQ(hFlat->GetCommandCount(SoundInstance::E_SOUND_SET_POSITION), 1);
    EXPECT_FALSE(pSound->m_ahFlatTyre[0]);

    // UpdateTyres is called directly, so the speed written here is the one it reads. The burst
    // flag stays set, and only the lack of motion silences the loop.
    pSound->m_pVehicle->m_fSpeed = 0.0f;
    pSound->UpdateTyres();
    EXPECT_FALSE(IsPlaying(hFlat));
    pSound->m_pVehicle->m_fSpeed = 5.0f;
    pSound->UpdateTyres();
    EXPECT_TRUE(IsPlaying(hFlat)) << "rolling again";
    pSound->m_abTyreBurst[1] = false;
    pSound->UpdateTyres();
    EXPECT_FALSE(IsPlaying(hFlat));
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_TYRE_FLAT)), 1);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_TYRE_BURST)), 1);
}

TEST_F(GwVehicleSndTest, TheEngineNoiseBlendsItsLatticeValuesByACosine)
{
    // The lattice value of cell i, as the noise's hash gives it.
    auto Lattice = [](std::int32_t iCell)
    {
        const auto u = static_cast<std::uint32_t>(iCell);
        // The arithmetic is unsigned so that it wraps instead of overflowing. The low 31 bits
        // divided by 2^30, less 1, give a value from -1 up to but not including 1. Cell 0 leaves
        // 1266122899 and so about 0.179.
        const std::uint32_t v = (u << 13) ^ u;
        return static_cast<double>(((v * v * 19379u + 819233u) * v - 881360749u) & 0x7FFFFFFFu) /
                   1073741824.0 -
               1.0;
    };
    for (std::int32_t iCell : {0, 1, 7, -3, 32767, -32768})
    {
        // The cell is shifted as an unsigned number so that negative cells work too; 32767 and
        // -32768 are the ends of what the 32-bit clock can hold.
        const std::int32_t iClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(iCell) << 16);
        EXPECT_NEAR(GwVehicleSnd::EngineNoise(iClock), Lattice(iCell), 1e-6) << iCell;
        // Half a cell further the cosine weight is exactly 0.5, so the noise is the plain mean of
        // the two neighbouring lattice values.
        EXPECT_NEAR(GwVehicleSnd::EngineNoise(iClock + 32768), 0.5 * (Lattice(iCell) + Lattice(iCell + 1)),
                    1e-6)
            << iCell;
    }
    float fPrevious = GwVehicleSnd::EngineNoise(0);
    for (std::int32_t iClock = 8333; iClock < 40 * 65536; iClock += 8333)
    {
        const float fNoise = GwVehicleSnd::EngineNoise(iClock);
        ASSERT_GE(fNoise, -1.0f);
        ASSERT_LT(fNoise, 1.0f);
        // One frame moves the clock by 0.127 of a cell. Even between lattice values that differ by
        // 2, the steepest part of the cosine changes the noise by less than 0.4 in that step.
        ASSERT_LT(std::fabs(fNoise - fPrevious), 0.5f) << "no jump at " << iClock;
        fPrevious = fNoise;
    }
}

TEST_F(GwVehicleSndTest, WithoutAnAudioDriverTheTruckAsksNothing)
{
    Audio::AudioDriver::DestroyInstance();
    GwVehicleSnd* pSound = AddSoundTruck("Truck");
    // The truck has started without a driver. A new one is created to count calls, and the
    // fixture's pointer has to be set to it because the old instance is gone.
    m_pDriver = &Audio::AudioDriver::CreateInstance();
    LoadGameProject();
    pSound->m_pVehicle->m_fThrottle = 1.0f;
    Play(60);
    pSound->PlayStartBoost();
    pSound->StopBoost();
    pSound->m_abTyreBurst[0] = true;
    pSound->UpdateTyres();
    pSound->OnCollisionGameplay(Report(AddProp("Wall", "$WALL"), Physics::ContactReport::E_CONTACT_BEGIN));
    pSound->Stop(QelGameContext::GetInstance());
    // The count covers 60 frames at full throttle, a boost, a burst tyre, a wall hit and Stop: a
    // driver that appears after the start is not picked up.
    EXPECT_EQ(m_pDriver->GetCallCount(), 0);
}

TEST_F(GwVehicleSndTest, APlayersTruckBrakingFromTopSpeedLoopsItsBrakeAndHearsATunedEngineGainAtOnce)
{
    // A player's truck from the start: its sound settings are declared.
    GwVehicleSnd* pSound = AddSoundTruck("Player", {0.0f, 0.0f, 0.75f}, {}, VehicleControl::E_CONTROL_HUMAN);
    RcVehicle* pTruck = pSound->m_pVehicle;
    pTruck->m_fThrottle = 1.0f;
    Play(960);
    EXPECT_NEAR(pTruck->m_fSpeed, TOP_WITHOUT_BOOST, 1e-4f);
    pTruck->m_fThrottle = -1.0f;
    int iFrames = 0;
    while (!Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE) && iFrames < 60)
    {
        Play(1);
        ++iFrames;
    }
    // The brake loop starts in the first frame whose braking time exceeds 0.3 s; one frame earlier
    // the time was still at or under it. The volume is half that time, so it begins just above
    // 0.15.
    EXPECT_GT(pSound->m_fBrakeTime, 0.3f);
    EXPECT_LE(pSound->m_fBrakeTime - FRAME, 0.3f);
    EXPECT_NEAR(Slot(*pSound, RcVehicleSnd::E_SLOT_BRAKE)->GetVolume(), 0.5f * pSound->m_fBrakeTime, 1e-6f);

    // Braked below 65 % of the top speed, the first layer is back; the tuned gain reaches it at once.
    while (pTruck->m_fSpeed > 0.5f * TOP_WITHOUT_BOOST && iFrames < 200)
    {
        Play(1);
        ++iFrames;
    }
    SoundInstance* pFirst = Slot(*pSound, RcVehicleSnd::E_SLOT_ENGINE);
    ASSERT_TRUE(pFirst && pFirst->IsPlaying());
    m_pSettings->FindSetting(RcSettingMgr::GetSettingId("Player.RcSound.EngineGain"))->SetValueString("0.4");
    // No frame is played between the change of the setting and this check: the new gain goes
    // straight to the playing instance, without the crossfade.
    EXPECT_FLOAT_EQ(pFirst->GetVolume(), 0.4f);
    pTruck->m_abStateFlags[E_VEHICLE_STATE_DISABLED] = true;
    Play(1);
    // The next frame puts the new gain through the crossfade, also for a disabled truck. At half
    // the top speed that would be 0.4 * 0.15 / 0.35, about 0.171.
    EXPECT_NEAR(pFirst->GetVolume(),
                RemapClamped(0.3f, 0.4f, 0.65f, 0.0f, pTruck->m_fSpeed / TOP_WITHOUT_BOOST, false), 1e-6f);
}
