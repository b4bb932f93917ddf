/*
 * Builds colour records from Lua text and compares the fields, the result and the reports. The
 * fixture's Value turns the text into a Lua value, Build reads it under a key, and
 * DataCheckReportTexts returns what failed on the way. Start is read before End, which decides
 * what a failed record still holds.
 */
#include "Sources/Tuning/TruckColorData.h"

#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::StringId;

namespace
{

using TruckColorDataTest = TuningRecordFixture;

TEST_F(TruckColorDataTest, AColourRangeTakesTheFirstThreeValuesOfEachEndWithNoFourth)
{
    TruckColorData oColor;
    // The fourth value of Start, 9, is dropped and w stays 0.
    EXPECT_TRUE(
        oColor.Build(Value("{ Start = { 1, 0.5, 0.25, 9 }, End = { 0, 0.75, 1 } }"), StringId("RED")));
    EXPECT_EQ(oColor.m_oKey, StringId("RED"));
    EXPECT_EQ(oColor.m_vStart.x, 1.0f);
    EXPECT_EQ(oColor.m_vStart.y, 0.5f);
    EXPECT_EQ(oColor.m_vStart.z, 0.25f);
    EXPECT_EQ(oColor.m_vStart.w, 0.0f);
    EXPECT_EQ(oColor.m_vEnd.y, 0.75f);
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

TEST_F(TruckColorDataTest, AShortRangeIsReportedByTheReaderAndThenByItsCheck)
{
    TruckColorData oColor;
    // Two values are too few, and Start.x stays 0 although a 1 was given: a short end is not taken
    // over in part.
    EXPECT_FALSE(oColor.Build(Value("{ Start = { 1, 0.5 }, End = { 0, 0, 0 } }"), StringId("RED")));
    EXPECT_EQ(DataCheckReportTexts(),
              (std::vector<std::string>{
                  "LuaPlus::LuaPlusWrapper::Get: it",
                  "TruckColorData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Start\" ], vTemp )"}));
    EXPECT_EQ(oColor.m_vStart.x, 0.0f);
}

TEST_F(TruckColorDataTest, AMissingEndOrAValueThatIsNoTableFails)
{
    TruckColorData oColor;
    EXPECT_FALSE(oColor.Build(Value("{ Start = { 1, 0.5, 0.25 } }"), StringId("RED")));
    EXPECT_EQ(oColor.m_vStart.y, 0.5f);
    TruckColorData oNotTable;
    // The key is set before the table check, so even a failed record carries it.
    EXPECT_FALSE(oNotTable.Build(Value("'RED'"), StringId("RED")));
    EXPECT_EQ(oNotTable.m_oKey, StringId("RED"));
    EXPECT_EQ(DataCheckReportTexts(),
              (std::vector<std::string>{
                  "TruckColorData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"End\" ], vTemp )",
                  "TruckColorData::Build: LuaObj.IsTable()"}));
}

} // namespace
