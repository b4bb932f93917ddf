/*
 * Reads a truck's maximum statistics from Lua text and checks the values and the defaults. Build
 * takes the five maxima one after another and the truck at the end, stopping at the first field it
 * can't read. What was read before stays, and the rest keeps its default.
 */
#include "Sources/Tuning/TruckMaxStatsData.h"

#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

#include <iterator>

using Corvane::Core::StringId;

namespace
{

using TruckMaxStatsDataTest = TuningRecordFixture;

// Copied into a vector so that one comparison covers the whole array and prints it on failure.
std::vector<int> MaxStats(const TruckMaxStatsData& oStats)
{
    return std::vector<int>(std::begin(oStats.m_vMaxStats), std::end(oStats.m_vMaxStats));
}

TEST_F(TruckMaxStatsDataTest, TheFiveMaximaAndTheModelAreRead)
{
    TruckMaxStatsData oStats;
    EXPECT_TRUE(oStats.Build(Value("{ Speed = 18, Handling = 17, Acceleration = 16, Braking = 15, "
                                   "EngineResistance = 14, Truck = 4 }"),
                             StringId("LN_02")));
    EXPECT_EQ(MaxStats(oStats), (std::vector<int>{18, 17, 16, 15, 14}));
    EXPECT_EQ(oStats.m_iTruck, 4);
}

// The truck is read last, so a record that fails earlier keeps the first model.
TEST_F(TruckMaxStatsDataTest, AMissingMaximumFailsWithTheRestAtTheirDefaults)
{
    TruckMaxStatsData oStats;
    EXPECT_FALSE(oStats.Build(Value("{ Speed = 18, Handling = 17, Acceleration = 16, EngineResistance = 14, "
                                    "Truck = 4 }"),
                              StringId("LN_02")));
    // Braking is the fourth maximum. Reading stops there, so EngineResistance also stays at 20
    // although the table gives 14.
    EXPECT_EQ(MaxStats(oStats), (std::vector<int>{18, 17, 16, 20, 20}));
    EXPECT_EQ(oStats.m_iTruck, 0);
    EXPECT_EQ(DataCheckReportTexts(),
              std::vector<std::string>{"TruckMaxStatsData::Build: LuaPlus::LuaPlusWrapper::Get( "
                                       "LuaObj[ \"Braking\" ], m_vMaxStats[ E_CHARACTERISTICS_BRAKING ] )"});
}

} // namespace
