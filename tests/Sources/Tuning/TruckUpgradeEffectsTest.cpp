// A racer's characteristics turned into its truck's physics: the suspension's bonus by race type, the
// curves scaled from their bases, and the outputs written into the truck's components (those it has).

#include "Sources/Tuning/TruckUpgradeEffects.h"

#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"
#include "tests/Support/ComponentProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Corvane;
using Corvane::Core::Testing::AddTo;

namespace
{

// Every expected bonus is a multiple of 0.5, which a float holds exactly, so the test can compare
// with EXPECT_EQ instead of a tolerance.
struct BonusCase
{
    int iSuspension;
    int iRaceType;
    float fBonus;
};

// The size of the bonus depends on how far the suspension is from zero, in steps of 0.5: 1 and 3
// give 0.5, 4 to 6 give 1, 7 and 9 give 1.5, and 10 gives 2.
TEST(TruckUpgradeEffectsTest, TheSuspensionBonusGrowsByStepsAndTurnsWithTheRaceType)
{
    constexpr int s_iNone = TruckUpgradeEffects::s_iNoRaceType;
    // The race type decides the sign. Types 1 and 3 keep the suspension's own sign (-10 on type 1
    // gives -2), type 2 inverts it (-10 gives +2), and type 0 or no race type gives the size alone
    // (-5 gives +1).
    const BonusCase aCases[] = {
        {0, 1, 0.0f},        {0, 2, 0.0f},    {0, s_iNone, 0.0f}, {-10, 2, 2.0f}, {10, 2, -2.0f},
        {10, 1, 2.0f},       {-10, 1, -2.0f}, {-5, 3, -1.0f},     {-5, 0, 1.0f},  {-5, s_iNone, 1.0f},
        {10, s_iNone, 2.0f}, {9, 0, 1.5f},    {7, 0, 1.5f},       {6, 0, 1.0f},   {4, 0, 1.0f},
        {3, 0, 0.5f},        {1, 0, 0.5f},    {-3, 2, 0.5f},      {3, 2, -0.5f},  {5, 4, 1.0f},
    };
    for (const BonusCase& oCase : aCases)
    {
        // The rows share this one assertion, so the message has to name the row that failed;
        // EXPECT_EQ lets the remaining rows run.
        EXPECT_EQ(TruckUpgradeEffects::GetSuspensionBonus(oCase.iSuspension, oCase.iRaceType), oCase.fBonus)
            << "suspension " << oCase.iSuspension << ", race type " << oCase.iRaceType;
    }
}

// Holds the three inputs of a computation as members. A test changes the bases, the ratios or the
// setup and calls Compute again, which reads them as they stand at that moment.
class TruckUpgradeEffectsComputeTest : public ::testing::Test
{
protected:
    TruckUpgradeEffectsComputeTest()
    {
        // The last value of the speed and acceleration curves matters most: the change is measured
        // against it, and the whole curve is then scaled by the same factor.
        m_oBases.m_vSpeedBase = {100.0f, 150.0f, 200.0f};
        m_oBases.m_vAccelerationBase = {4.0f, 8.0f};
        m_oBases.m_vGroundLinearDampingBase = {0.5f, 2.0f, 9.0f};
        m_oBases.m_fBrakingTime = 2.5f;
        m_oBases.m_fEngineResistance = 100.0f;
        m_oBases.m_fBoostGain = 1.0f;
    }
    void SetCharacteristics(int iSpeed, int iHandling, int iAcceleration, int iBraking, int iEngine,
                            int iSuspension)
    {
        // The position in this array is the characteristic's index in the setup, so the order must
        // follow those indices, and the array must hold at least E_CHARACTERISTICS_COUNT values
        // for the loop to stay inside it.
        const int aiValues[] = {iSpeed, iHandling, iAcceleration, iBraking, iEngine, iSuspension};
        for (int k = 0; k < E_CHARACTERISTICS_COUNT; ++k)
        {
            m_oSetup.SetCharacteristic(k, aiValues[k]);
        }
    }
    // Race type 0 takes the suspension bonus without a sign change, and a suspension of 0 gives no
    // bonus on it, so tests that leave the suspension at 0 can omit the argument.
    TruckUpgradeEffects Compute(int iRaceType = 0) const
    {
        return TruckUpgradeEffects::Compute(m_oSetup, m_afRatios, m_oBases, iRaceType);
    }

    TruckBasisCharacteristics m_oBases;
    TruckUpgradeConfig m_oSetup;
    // Speed, damping, acceleration, braking, engine life, boost gain.
    float m_afRatios[E_RATIOS_COUNT] = {2.0f, 0.05f, 0.5f, 0.1f, 5.0f, 0.02f};
};

// Each characteristic is multiplied by its ratio to give k. Motor life, damping and boost gain add
// k to their base, braking time subtracts it, and the speed and acceleration curves turn it into a
// factor.
TEST_F(TruckUpgradeEffectsComputeTest, EachCharacteristicMovesItsOutputByItsRatio)
{
    // Speed 10 times ratio 2 gives k = 20, and acceleration 4 times 0.5 gives k = 2. The
    // acceleration curve goes from 8 to 6 at its end, a factor of 0.75, which also takes the first
    // value from 4 to 3.
    SetCharacteristics(10, 4, 4, 5, 6, 0);
    const TruckUpgradeEffects oEffects = Compute();
    EXPECT_FLOAT_EQ(oEffects.m_fMotorLife, 100.0f + 6 * 5.0f);
    EXPECT_FLOAT_EQ(oEffects.m_fBrakingTime, 2.5f - 5 * 0.1f);
    // k = 20: the curve is scaled by 1 + 20 / 200.
    EXPECT_EQ(oEffects.m_vSpeed, (std::vector<float>{110.0f, 165.0f, 220.0f}));
    // k = 2: the last value shrinks by exactly 2.
    EXPECT_EQ(oEffects.m_vAcceleration, (std::vector<float>{3.0f, 6.0f}));
    // Handling 4 alone (no suspension): k = 0.2 on every damping value.
    ASSERT_EQ(oEffects.m_vGroundDamping.size(), 3u);
    // Damping is shifted, not scaled: 0.5 and 2.0 both rise by the same 0.2, whereas a common
    // factor would move them by different amounts.
    EXPECT_FLOAT_EQ(oEffects.m_vGroundDamping[0], 0.7f);
    EXPECT_FLOAT_EQ(oEffects.m_vGroundDamping[1], 2.2f);
    EXPECT_FLOAT_EQ(oEffects.m_fBoostGain, 1.0f + 4 * 0.02f);
}

TEST_F(TruckUpgradeEffectsComputeTest, TheSuspensionBonusJoinsTheHandlingForDampingAndBoost)
{
    // Handling 4 and suspension -10 on an asphalt race: 4 + 2 = 6; on a soil race 4 - 2 = 2.
    SetCharacteristics(0, 4, 0, 0, 0, -10);
    // With 0.125 as the ratio the two races are far apart: asphalt gives 0.5 + 0.75 = 1.25 for the
    // first value, soil gives 2.0 + 0.25 = 2.25 for the second.
    m_afRatios[E_RATIOS_GROUND_LINEAR_DAMPING] = 0.125f;
    const TruckUpgradeEffects oAsphalt = Compute(2);
    EXPECT_FLOAT_EQ(oAsphalt.m_vGroundDamping[0], 0.5f + 6 * 0.125f);
    EXPECT_FLOAT_EQ(oAsphalt.m_fBoostGain, 1.0f + 6 * 0.02f);
    const TruckUpgradeEffects oSoil = Compute(1);
    EXPECT_FLOAT_EQ(oSoil.m_vGroundDamping[1], 2.0f + 2 * 0.125f);
    EXPECT_FLOAT_EQ(oSoil.m_fBoostGain, 1.0f + 2 * 0.02f);
}

TEST_F(TruckUpgradeEffectsComputeTest, ZeroCharacteristicsCopyTheBasesAndAZeroLastValueIsLeftUnscaled)
{
    // With every k at 0 the factor is 1 and the offsets are 0, so the outputs must equal the bases
    // exactly, and the motor life is the engine resistance alone.
    SetCharacteristics(0, 0, 0, 0, 0, 0);
    const TruckUpgradeEffects oPlain = Compute();
    EXPECT_EQ(oPlain.m_vSpeed, m_oBases.m_vSpeedBase);
    EXPECT_EQ(oPlain.m_vAcceleration, m_oBases.m_vAccelerationBase);
    EXPECT_EQ(oPlain.m_vGroundDamping, m_oBases.m_vGroundLinearDampingBase);
    EXPECT_EQ(oPlain.m_fMotorLife, 100.0f);

    SetCharacteristics(20, 0, 20, 0, 0, 0);
    // Speed 20 gives k = 40, but scaling would divide by the last value, which is 0 here; the
    // curve has to come back as it was. An empty curve has no last value to read at all and must
    // stay empty.
    m_oBases.m_vSpeedBase = {0.0f, 0.0f};
    m_oBases.m_vAccelerationBase = {};
    const TruckUpgradeEffects oUnscaled = Compute();
    EXPECT_EQ(oUnscaled.m_vSpeed, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(oUnscaled.m_vAcceleration.empty());
}

// A truck as the race spawns it, without a level: vehicle, characteristics, gearbox and physics settings.
class TruckUpgradeEffectsApplyTest : public TruckUpgradeEffectsComputeTest
{
protected:
    TruckUpgradeEffectsApplyTest() : m_oActor(Core::StringId("Truck"), 900, nullptr)
    {
        // The actor owns the component, so this pointer and those set in AddComponents are valid
        // only as long as m_oActor lives.
        m_pTruck = AddTo<GwVehicle>(m_oActor);
    }
    // Kept out of the constructor so that a test can first apply effects to an actor that has the
    // vehicle alone. The start values differ from the computed ones, which shows whether an output
    // was written: the braking time starts at 3 and becomes 2.
    void AddComponents()
    {
        m_pCarac = AddTo<RcVehicleCarac>(m_oActor);
        m_pCarac->SetBrakingTime(3.0f);
        m_pGearBox = AddTo<GwArcadeGearBox>(m_oActor);
        m_pGearBox->m_vSpeed = {1.0f};
        m_pSettings = AddTo<RcVehiclePhysicSettings>(m_oActor);
        m_pSettings->SetGroundLinearDamping({0.1f, 0.2f, 0.3f});
        m_pSettings->SetGroundLinearDampingMax({1.1f, 1.2f, 1.3f});
    }

    GameServices::Actor m_oActor;
    GwVehicle* m_pTruck = nullptr;
    RcVehicleCarac* m_pCarac = nullptr;
    GwArcadeGearBox* m_pGearBox = nullptr;
    RcVehiclePhysicSettings* m_pSettings = nullptr;
};

TEST_F(TruckUpgradeEffectsApplyTest, TheOutputsReachTheTrucksComponentsAndOnlyTheDampingsX)
{
    AddComponents();
    SetCharacteristics(10, 4, 4, 5, 6, 0);
    const TruckUpgradeEffects oEffects = Compute();
    oEffects.ApplyTo(*m_pTruck);
    EXPECT_EQ(m_pTruck->m_fMotorLifeMax, oEffects.m_fMotorLife);
    EXPECT_EQ(m_pCarac->GetBrakingTime(), oEffects.m_fBrakingTime);
    EXPECT_EQ(m_pGearBox->m_vSpeed, oEffects.m_vSpeed);
    EXPECT_EQ(m_pGearBox->m_vAcceleration, oEffects.m_vAcceleration);
    // The first damping value goes to the x of the damping and the second to the x of its maximum;
    // y and z must keep what AddComponents set.
    EXPECT_EQ(m_pSettings->GetGroundLinearDamping(), Math::Vector3(oEffects.m_vGroundDamping[0], 0.2f, 0.3f));
    EXPECT_EQ(m_pSettings->GetGroundLinearDampingMax(),
              Math::Vector3(oEffects.m_vGroundDamping[1], 1.2f, 1.3f));
}

TEST_F(TruckUpgradeEffectsApplyTest, ATruckWithoutItsComponentsTakesTheMotorLifeAlone)
{
    SetCharacteristics(10, 4, 4, 5, 6, 0);
    // The other components do not exist yet, so ApplyTo must pass over each one it does not find
    // and still set the motor life, 100 + 6 * 5 = 130.
    Compute().ApplyTo(*m_pTruck);
    EXPECT_EQ(m_pTruck->m_fMotorLifeMax, 130.0f);

    AddComponents();
    TruckUpgradeEffects oShort = Compute();
    // Both x values are written from a curve of at least two values or not at all: even the 0.9
    // that is present must not replace the 0.1.
    oShort.m_vGroundDamping = {0.9f};
    oShort.ApplyTo(*m_pTruck);
    EXPECT_EQ(m_pSettings->GetGroundLinearDamping().x, 0.1f)
        << "a damping curve of one value reaches nothing";
    EXPECT_EQ(m_pSettings->GetGroundLinearDampingMax().x, 1.1f);
}

} // namespace
