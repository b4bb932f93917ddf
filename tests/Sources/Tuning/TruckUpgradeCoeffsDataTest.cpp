/*
 * Reads upgrade coefficients from Lua text: six ratios, three single base values and the base
 * curves. Build reads them in that order and stops at the first missing ratio or single base, so
 * the curves are reached only when those are complete. The loaded flag tells a finished set of
 * bases from one that was left half read.
 */
#include "Sources/Tuning/TruckUpgradeCoeffsData.h"

#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::StringId;

namespace
{

using TruckUpgradeCoeffsDataTest = TuningRecordFixture;

// The six values differ, so a ratio stored at the wrong index shows up. The braces are left out so
// that a test can append its base values to the same table.
constexpr const char* s_szRatios = "Speed = 1, Acceleration = 2, GroundLinearDamping = 3, Braking = 4, "
                                   "EngineResistance = 5, BoostGain = 6";

TEST_F(TruckUpgradeCoeffsDataTest, RatiosGoToTheirIndicesAndCurvesAreReadByIndex)
{
    TruckUpgradeCoeffsData oCoeffs;
    EXPECT_TRUE(
        oCoeffs.Build(Value(std::string("{ ") + s_szRatios +
                            ", BrakingTimeBase = 2.5, EngineResistanceBase = 100, BoostGainBase = 1.5, "
                            "SpeedBase = { 100, 150, 200 }, GroundLinearDampingBase = { 0.5, 2, 9 } }"),
                      StringId("Default")));
    // The field names and the indices are not the same throughout: Braking goes to
    // E_RATIOS_BRAKING_TIME and EngineResistance to E_RATIOS_ENGINE_LIFE.
    EXPECT_EQ(oCoeffs.m_vRatios[E_RATIOS_SPEED], 1.0f);
    EXPECT_EQ(oCoeffs.m_vRatios[E_RATIOS_GROUND_LINEAR_DAMPING], 3.0f);
    EXPECT_EQ(oCoeffs.m_vRatios[E_RATIOS_ACCELERATION], 2.0f);
    EXPECT_EQ(oCoeffs.m_vRatios[E_RATIOS_BRAKING_TIME], 4.0f);
    EXPECT_EQ(oCoeffs.m_vRatios[E_RATIOS_ENGINE_LIFE], 5.0f);
    EXPECT_EQ(oCoeffs.m_vRatios[E_RATIOS_BOOST_GAIN], 6.0f);
    const TruckBasisCharacteristics& oBases = oCoeffs.m_oBasisCharacteristics;
    EXPECT_EQ(oBases.m_fBrakingTime, 2.5f);
    EXPECT_EQ(oBases.m_fEngineResistance, 100.0f);
    EXPECT_EQ(oBases.m_fBoostGain, 1.5f);
    EXPECT_EQ(oBases.m_vSpeedBase, (std::vector<float>{100.0f, 150.0f, 200.0f}));
    // AccelerationBase is not in the table. A missing curve is no failure; it just stays empty.
    EXPECT_TRUE(oBases.m_vAccelerationBase.empty());
    EXPECT_EQ(oBases.m_vGroundLinearDampingBase, (std::vector<float>{0.5f, 2.0f, 9.0f}));
    EXPECT_TRUE(oBases.m_bLoaded);
}

TEST_F(TruckUpgradeCoeffsDataTest, AMissingRatioOrBaseFailsBeforeTheCurvesAreRead)
{
    TruckUpgradeCoeffsData oNoBoost;
    EXPECT_FALSE(oNoBoost.Build(Value("{ Speed = 1, Acceleration = 2, GroundLinearDamping = 3, Braking = 4, "
                                      "EngineResistance = 5, SpeedBase = { 1 } }"),
                                StringId("Default")));
    TruckUpgradeCoeffsData oNoBase;
    // EngineResistanceBase is missing here. BrakingTimeBase is read before it and keeps its 2.5,
    // while the SpeedBase that is present is never reached.
    EXPECT_FALSE(oNoBase.Build(Value(std::string("{ ") + s_szRatios +
                                     ", BrakingTimeBase = 2.5, BoostGainBase = 1, "
                                     "SpeedBase = { 1 } }"),
                               StringId("Default")));
    EXPECT_EQ(oNoBase.m_oBasisCharacteristics.m_fBrakingTime, 2.5f);
    EXPECT_TRUE(oNoBase.m_oBasisCharacteristics.m_vSpeedBase.empty());
    EXPECT_FALSE(oNoBase.m_oBasisCharacteristics.m_bLoaded);
    // The reports of both builds are compared together, one for each record in the order they were
    // built.
    EXPECT_EQ(DataCheckReportTexts(),
              (std::vector<std::string>{
                  "TruckUpgradeCoeffsData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"BoostGain\" ], "
                  "m_vRatios[ E_RATIOS_BOOST_GAIN ] )",
                  "TruckUpgradeCoeffsData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ "
                  "\"EngineResistanceBase\" ], m_oBasisCharacteristics.m_fEngineResistance )"}));
}

} // namespace
