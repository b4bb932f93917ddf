/*
 * Checks a gearbox simulation that turns road speed into engine rpm, reads a torque curve at that
 * rpm and gives the resulting acceleration after drag, rolling resistance and slope. The tests
 * write the vehicle's speed themselves and work out the expected numbers from the same engine data
 * that Configure fills in. RunFrames carries the automatic shifts, the shift timer and the slope
 * forward, while the getters answer at once for the current gear. A second fixture adds a vehicle
 * sound to follow what a shift plays.
 */
#include "Common/Racing/Vehicle/RcSimuGearBox.h"

#include "Common/Racing/Sound/RcVehicleSnd.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/Racing/SoundWorld.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;

namespace
{

// The drive model takes the body's mass a thousand times over: the car's body weighs 1.2 "kg".
constexpr float BODY_MASS = 1.2f;
// 1.2 becomes 1200, the mass by which the expected forces below are divided.
constexpr float DRIVE_MASS = BODY_MASS * 1000.0f;

// A showroom car's engine and gears.
void Configure(RcSimuGearBox& oBox)
{
    oBox.m_fWheelRadius = 0.3f;
    oBox.m_fIdleRpm = 1000.0f;
    oBox.m_fPeakTorqueRpm = 4000.0f;
    oBox.m_fRedlineRpm = 6000.0f;
    oBox.m_fAutoShiftUpRpm = 5500.0f;
    oBox.m_fIdleTorque = 150.0f;
    oBox.m_fPeakTorque = 300.0f;
    oBox.m_fRedlineTorque = 250.0f;
    oBox.m_fRearGearRatio = 3.0f;
    oBox.m_vGearRatios = {3.5f, 2.0f, 1.4f, 1.0f};
    oBox.m_fFinalDriveRatio = 3.7f;
    oBox.m_fFrontalAreaWidth = 1.8f;
    oBox.m_fFrontalAreaHeight = 1.4f;
    oBox.m_fFrontalAreaFactor = 0.85f;
    oBox.m_fAirDensity = 1.2f;
    oBox.m_fDragCoefficient = 0.3f;
    oBox.m_fRollingFriction = 0.015f;
    oBox.m_fGearShiftDelay = 0.3f;
}

void AddConfiguredGearBox(GameServices::Actor& oActor)
{
    auto* pBox = static_cast<RcSimuGearBox*>(
        oActor.AddComponent(std::make_unique<RcSimuGearBox>(oActor, GameServices::CreationDesc())));
    Configure(*pBox);
}

// The showroom car: the simulation gearbox, a light body.
VehicleRecipe CarRecipe()
{
    VehicleRecipe oRecipe;
    oRecipe.pfnAddGearBox = &AddConfiguredGearBox;
    oRecipe.fMass = BODY_MASS;
    return oRecipe;
}

class RcSimuGearBoxTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        m_pVehicle = AddVehicle("Car", {0.0f, 0.0f, 0.75f}, CarRecipe());
        ASSERT_EQ(m_iStartResult, 0);
        m_pBox = m_pVehicle->GetOwner().GetComponent<RcSimuGearBox>();
        // The speed is set by the tests, not by the driving model.
        m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DISABLED] = true;
        // With a human driver the manual flag decides whether the box shifts by itself. Tests that
        // need a computer driver raise this flag again.
        m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
    }

    // The speed at which gear g turns the engine at fRpm.
    float SpeedAt(float fRpm, float fRatio) const
    {
        // The wheel turns at rpm / (gear ratio x final drive), and each turn covers 2 pi r. In
        // first gear 3000 rpm gives 3000 x 6.283 x 0.3 / (60 x 3.5 x 3.7) = 7.28 m/s. The radius
        // and final drive come from the box as it stands, so a test that changes them changes this
        // result too.
        return fRpm * Math::TWO_PI * m_pBox->m_fWheelRadius / (60.0f * fRatio * m_pBox->m_fFinalDriveRatio);
    }

    RcVehicle* m_pVehicle = nullptr;
    RcSimuGearBox* m_pBox = nullptr;
};

} // namespace

TEST_F(RcSimuGearBoxTest, TheEngineTurnsWithTheWheelsThroughTheGearAndDrivesAlongTheTorqueCurve)
{
    EXPECT_NEAR(m_pBox->GetRpm(SpeedAt(3000.0f, 3.5f)), 3000.0f, 0.05f);
    // The speed is negative but the rpm is not: direction selects the ratio and the engine still
    // turns forward.
    EXPECT_NEAR(m_pBox->GetRpm(-SpeedAt(3000.0f, 3.0f)), 3000.0f, 0.05f) << "reversing turns the rear ratio";
    // At rest the engine gives its idle torque against the rolling resistance on flat ground.
    const float fAtRest = 3.7f * 3.5f * 150.0f / (0.3f * DRIVE_MASS) - 0.015f * 9.81f;
    // The engine would stand at 0 rpm, yet it pulls with the 150 of idle. That is 12.95 x 150 /
    // 360 = 5.40, less 0.147 of rolling resistance, or about 5.25 m/s2.
    EXPECT_NEAR(m_pBox->GetAcceleration(0.0f), fAtRest, 1e-6f);
    // On the peak, the torque line of the rising piece; past the redline nothing but the resistances.
    const float fPeakSpeed = SpeedAt(4000.0f, 3.5f);
    // The rising piece gains 0.05 torque per rpm and meets 0 rpm at 300 - 4000 x 0.05 = 100. The
    // expected value splits into a drag term in v squared, a term in v from this slope and a
    // constant from the 100. At 4000 rpm the last two add up to the full 300 of torque, and the
    // total is about 10.61 m/s2.
    const float fSlope = (300.0f - 150.0f) / 3000.0f;
    const float fExpected =
        fPeakSpeed * fPeakSpeed * (-0.5f * 0.3f * 1.2f * 1.8f * 1.4f * 0.85f / DRIVE_MASS) +
        fPeakSpeed * (3.5f * 3.5f * 3.7f * 3.7f * 60.0f * fSlope / (DRIVE_MASS * Math::TWO_PI * 0.09f)) +
        3.7f * 3.5f * (300.0f - 4000.0f * fSlope) / (0.3f * DRIVE_MASS) - 0.015f * 9.81f;
    EXPECT_NEAR(m_pBox->GetAcceleration(fPeakSpeed), fExpected, 1e-5f);
    EXPECT_LT(m_pBox->GetAcceleration(SpeedAt(6100.0f, 3.5f)), 0.0f);

    // Both start at -1, a value the range cannot hold, so the checks show that each was written.
    float fMinimum = -1.0f;
    float fMaximum = -1.0f;
    m_pBox->GetRpmRange(fMinimum, fMaximum);
    EXPECT_EQ(fMinimum, 0.0f);
    // The upper end is the automatic up-shift rpm and not the redline of 6000; the reverse speed
    // below is held to the same 5500.
    EXPECT_EQ(fMaximum, 5500.0f);
    EXPECT_NEAR(m_pBox->GetMaxReverseSpeed(), -SpeedAt(5500.0f, 3.0f), 1e-4f);
    // The top gear's balance of drive and drag lies beyond the redline: the redline holds it.
    EXPECT_NEAR(m_pBox->GetMaxSpeed(), SpeedAt(6000.0f, 1.0f), 1e-4f);
}

TEST_F(RcSimuGearBoxTest, UnusableValuesGiveNoNumberThatIsNotFinite)
{
    struct Case
    {
        const char* szTitle;
        // Spoils one or two fields of a freshly configured box. A lambda without captures converts
        // to this plain function pointer.
        void (*pfnSpoil)(RcSimuGearBox& oBox);
        bool bReported;
    };
    const Case aCases[] = {
        {"no drag: the balance of a straight line", [](RcSimuGearBox& o) { o.m_fDragCoefficient = 0.0f; },
         false},
        {"a drive that never meets the resistances",
         [](RcSimuGearBox& o)
         {
             // Rolling friction of 50 costs about 490 m/s2, far more than the engine gives, so the
             // equation of drive and resistance has no real solution and its square root would be
             // of a negative number.
             o.m_fRollingFriction = 50.0f;
             o.m_fDragCoefficient = 1e6f;
         },
         false},
        {"no wheel radius", [](RcSimuGearBox& o) { o.m_fWheelRadius = 0.0f; }, true},
        {"no final drive", [](RcSimuGearBox& o) { o.m_fFinalDriveRatio = 0.0f; }, true},
        {"no gears", [](RcSimuGearBox& o) { o.m_vGearRatios.clear(); }, true},
        {"no rear gear", [](RcSimuGearBox& o) { o.m_fRearGearRatio = 0.0f; }, false},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // Restores what the row before spoiled, so each row tests its own fault alone.
        Configure(*m_pBox);
        oCase.pfnSpoil(*m_pBox);
        Core::DataCheck::ClearReports();
        // The reports are emptied just before, so those counted next come from this Start.
        m_pBox->Start(QelGameContext::GetInstance());
        EXPECT_EQ(!Core::DataCheck::GetReports().empty(), oCase.bReported);
        // The speeds cover reversing, standing still and driving far past the redline, so both
        // ratio choices and the ends of the torque curve are visited.
        for (float fSpeed : {-5.0f, 0.0f, 5.0f, 40.0f, 200.0f})
        {
            EXPECT_TRUE(std::isfinite(m_pBox->GetRpm(fSpeed))) << fSpeed;
            EXPECT_TRUE(std::isfinite(m_pBox->GetAcceleration(fSpeed))) << fSpeed;
        }
        EXPECT_TRUE(std::isfinite(m_pBox->GetMaxSpeed()));
        EXPECT_TRUE(std::isfinite(m_pBox->GetMaxReverseSpeed()));
        EXPECT_GE(m_pBox->GetMaxSpeed(), 0.0f);
        // The bound follows the spoiled box: without a wheel radius it is 0 plus the tolerance,
        // which leaves practically no top speed.
        EXPECT_LE(m_pBox->GetMaxSpeed(), SpeedAt(6000.0f, 1.0f) + 1e-3f);
    }
    // Without drag the top speed solves the straight line K + B v = 0, below the redline here.
    Configure(*m_pBox);
    m_pBox->m_fDragCoefficient = 0.0f;
    // Torque now falls from 20 at 4000 rpm to 0 at 6000. Rolling resistance needs about 14.3 in
    // top gear, which is reached near 4570 rpm or 38.8 m/s, well under the 50.9 m/s of the
    // redline.
    m_pBox->m_fPeakTorque = 20.0f;
    m_pBox->m_fRedlineTorque = 0.0f;
    m_pBox->Start(QelGameContext::GetInstance());
    // GetAcceleration works with the current gear and the top speed belongs to the last one, so
    // the two only balance in gear index 3.
    m_pBox->m_iCurrentGear = 3;
    EXPECT_NEAR(m_pBox->GetAcceleration(m_pBox->GetMaxSpeed()), 0.0f, 1e-4f);
    EXPECT_LT(m_pBox->GetMaxSpeed(), SpeedAt(6000.0f, 1.0f));
}

TEST_F(RcSimuGearBoxTest, AutomaticShiftsFollowTheRpmUnlessAHumanShiftsByHand)
{
    struct Case
    {
        const char* szTitle;
        bool bManual;
        bool bAIDriving;
        bool bShifts;
    };
    const Case aCases[] = {{"automatic, human", false, false, true},
                           {"manual, human", true, false, false},
                           {"manual, computer driver", true, true, true}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // Gear and timer are put back for each row, as the row before may have left a shift
        // running.
        m_pBox->m_iCurrentGear = 0;
        m_pBox->m_fShiftTimer = 0.0f;
        m_pBox->m_bManualGearShift = oCase.bManual;
        m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = oCase.bAIDriving;
        // 5600 rpm is just past the up-shift point. In second gear the same speed gives 5600 x 2 /
        // 3.5 = 3200 rpm.
        m_pVehicle->m_fSpeed = SpeedAt(5600.0f, 3.5f);
        RunFrames(1);
        EXPECT_EQ(m_pBox->GetCurrentGear(), oCase.bShifts ? 1 : 0);
        EXPECT_EQ(m_pBox->m_fShiftTimer > 0.0f, oCase.bShifts);
        // Down again once the next lower gear would turn below 0.8 x the up-shift rpm.
        m_pVehicle->m_fSpeed = SpeedAt(0.79f * 5500.0f, 3.5f);
        // First gear would turn at 4345 rpm, below 0.8 x 5500 = 4400, so the box goes down. It
        // does so although the delay of the up-shift is still running. The gap between 4400 and
        // 5500 keeps it from shifting back and forth at one speed.
        RunFrames(1);
        EXPECT_EQ(m_pBox->GetCurrentGear(), 0);
    }
    // Reversing never shifts and turns the rear ratio.
    m_pBox->m_bManualGearShift = false;
    // 5900 rpm is past the automatic up-shift but under the redline, so it tests both that no
    // shift happens and that the rpm is not yet over the maximum.
    m_pVehicle->m_fSpeed = -SpeedAt(5900.0f, 3.0f);
    RunFrames(1);
    EXPECT_EQ(m_pBox->GetCurrentGear(), 0);
    EXPECT_FALSE(m_pBox->IsOverMaxRpm());
    m_pVehicle->m_fSpeed = -SpeedAt(6100.0f, 3.0f);
    EXPECT_TRUE(m_pBox->IsOverMaxRpm());
    // Even a direct request for a higher gear is ignored while the car moves backwards.
    m_pBox->ShiftUp();
    EXPECT_EQ(m_pBox->GetCurrentGear(), 0);
}

TEST_F(RcSimuGearBoxTest, AShiftDimsTheDriveUntilItsDelayHasRun)
{
    m_pVehicle->m_fSpeed = 10.0f;
    m_pBox->m_iCurrentGear = 1;
    // Taken in second gear and used only to show that the drive was not zero before the shift.
    const float fFull = m_pBox->GetAcceleration(10.0f);
    m_pBox->ShiftDown();
    EXPECT_EQ(m_pBox->GetCurrentGear(), 0);
    EXPECT_EQ(m_pBox->GetAcceleration(10.0f), 0.0f) << "the shift has just started";
    RunFrames(9); // 0.15 s of the 0.3 s
    const float fHalf = m_pBox->GetAcceleration(10.0f);
    // Ending the delay by hand gives the full drive of the same gear at the same speed, the right
    // measure for the half. In first gear 10 m/s is about 4120 rpm, so no automatic shift disturbs
    // the nine frames.
    m_pBox->m_fShiftTimer = 0.0f;
    EXPECT_NEAR(fHalf, 0.5f * m_pBox->GetAcceleration(10.0f), 1e-3f * std::fabs(fHalf) + 1e-9f);
    EXPECT_NE(fFull, 0.0f);
    m_pBox->m_iCurrentGear = 3;
    m_pBox->ShiftUp();
    EXPECT_EQ(m_pBox->GetCurrentGear(), 3) << "no gear above the last";
}

TEST_F(RcSimuGearBoxTest, TheSlopeUnderTheWheelsClimbsAlongTheWayTheCarGoes)
{
    const float fTilt = 0.1f;
    for (RcPhysicWheel* pWheel : static_cast<FixtureVehiclePhysic*>(m_pVehicle->m_pVehiclePhysic)->m_apWheels)
    {
        pWheel->m_vContactNormal = {0.0f, std::sin(fTilt), std::cos(fTilt)}; // rising ahead, along -Y
    }
    m_pVehicle->m_fSpeed = 5.0f;
    // Read before a frame has run, so the slope angle is still 0 although the normals are already
    // tilted.
    const float fFlat = m_pBox->GetAcceleration(5.0f);
    RunFrames(1);
    EXPECT_NEAR(m_pBox->m_fSlopeAngle, fTilt, 1e-5f);
    EXPECT_NEAR(m_pBox->GetAcceleration(5.0f),
                fFlat - 9.81f * (std::sin(fTilt) + 0.015f * (std::cos(fTilt) - 1.0f)), 1e-4f)
        << "the climb costs g sin(0.1), the rolling resistance a little less";
    // The ground is the same, but seen in the direction of travel it now falls, so the sign turns.
    m_pVehicle->m_fSpeed = -5.0f;
    RunFrames(1);
    EXPECT_NEAR(m_pBox->m_fSlopeAngle, -fTilt, 1e-5f);
    for (RcPhysicWheel* pWheel : static_cast<FixtureVehiclePhysic*>(m_pVehicle->m_pVehiclePhysic)->m_apWheels)
    {
        // Without a wheel on the ground there is no contact to take a slope from, and the angle
        // goes back to 0 instead of keeping its last value.
        pWheel->m_bOnGround = false;
    }
    RunFrames(1);
    EXPECT_EQ(m_pBox->m_fSlopeAngle, 0.0f);
}

TEST_F(RcSimuGearBoxTest, CopyFromTakesTheEngineButKeepsTheTwoFlags)
{
    GameServices::Actor oOther("Other", 99, nullptr);
    RcSimuGearBox oSource(oOther, GameServices::CreationDesc());
    oSource.RegisterMyStaticMember();
    Configure(oSource);
    // Two gears instead of four and a redline of 7000 make the source differ from the target, so
    // values left over would show.
    oSource.m_vGearRatios = {4.0f, 2.0f};
    oSource.m_fRedlineRpm = 7000.0f;
    oSource.m_bManualGearShift = true;
    oSource.m_bDebugInfo = true;
    m_pBox->CopyFrom(oSource);
    EXPECT_EQ(m_pBox->m_vGearRatios, oSource.m_vGearRatios);
    EXPECT_EQ(m_pBox->m_fRedlineRpm, 7000.0f);
    EXPECT_FALSE(m_pBox->m_bManualGearShift);
    EXPECT_FALSE(m_pBox->m_bDebugInfo);
    // The top speed follows the copied values without another Start: 7000 rpm in the new last gear
    // of 2.0, about 29.7 m/s.
    EXPECT_NEAR(m_pBox->GetMaxSpeed(), SpeedAt(7000.0f, 2.0f), 1e-4f);
}

namespace
{

// The car with its vehicle sound and sound bank.
class RcSimuGearBoxSoundTest : public SoundWorld
{
protected:
    void SetUp() override
    {
        SoundWorld::SetUp();
        VehicleRecipe oRecipe = CarRecipe();
        // Runs while the car is being put together, so the gearbox can find the sound when the
        // vehicle starts.
        oRecipe.fnAddMore = [](GameServices::Actor& oActor)
        {
            AddBank(oActor);
            auto pSound = std::make_unique<RcVehicleSnd>(oActor, GameServices::CreationDesc());
            SetUpSound(*pSound);
            oActor.AddComponent(std::move(pSound));
        };
        m_pVehicle = AddVehicle("Car", {0.0f, 0.0f, 0.75f}, oRecipe);
        ASSERT_EQ(m_iStartResult, 0);
        m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DISABLED] = true;
        m_pBox = m_pVehicle->GetOwner().GetComponent<RcSimuGearBox>();
        m_pSound = m_pVehicle->GetOwner().GetComponent<RcVehicleSnd>();
    }

    RcVehicle* m_pVehicle = nullptr;
    RcSimuGearBox* m_pBox = nullptr;
    RcVehicleSnd* m_pSound = nullptr;
};

} // namespace

TEST_F(RcSimuGearBoxSoundTest, EveryHeardShiftSoundsItsGearShiftOrInEventModeItsCue)
{
    EXPECT_EQ(m_pBox->m_pSound, m_pSound);
    m_pBox->ShiftUp();
    // No frame runs between the two calls, so a shift asked for directly does not wait for the
    // delay of the one before. The gear index is now 2.
    m_pBox->ShiftUp();
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_GEAR_SHIFT)), 2);
    EXPECT_FLOAT_EQ(m_pDriver->GetPlayLog().back()->GetVolume(), 0.6f);
    // A down-shift while reversing is not heard.
    m_pVehicle->m_fSpeed = -1.0f;
    // The gear still changes from 2 to 1; only the sound is left out.
    m_pBox->ShiftDown();
    EXPECT_EQ(m_pBox->GetCurrentGear(), 1);
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_GEAR_SHIFT)), 2);

    // Moving forward again, since the two down-shifts below have to be heard.
    m_pVehicle->m_fSpeed = 5.0f;
    ASSERT_NE(LoadVehicleCues(), Audio::AudioDriver::s_iNoProject);
    m_pBox->ShiftUp();
    m_pBox->ShiftDown();
    m_pBox->ShiftDown();
    EXPECT_EQ(m_pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_UP]->GetStartCount(), 1);
    EXPECT_EQ(m_pSound->m_ahCue[RcVehicleSnd::E_CUE_SHIFT_DOWN]->GetStartCount(), 2);
    // Still the two from the start: once the cues are loaded they replace the bank's sound and do
    // not play on top of it.
    EXPECT_EQ(m_pDriver->CountPlays(EventOf(E_BANK_GEAR_SHIFT)), 2);
}
