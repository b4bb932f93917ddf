/*
 * Checks how a preset is built from a Lua table: which fields are taken over, which list entries
 * are kept, and what remains after a failed read. Each test hands a table expression to Build,
 * then looks at the result and the record. The data check's reports show which read failed.
 */
#include "Sources/Tuning/TruckUpgradePreset.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::StringId;

namespace
{

using TruckUpgradePresetTest = TuningRecordFixture;

TEST_F(TruckUpgradePresetTest, APresetReadsItsPlaceAndItsUpgradesInListOrder)
{
    // The bare 3 between the two upgrades is not a table; it is passed over without a report and
    // without ending the list, so E09_R1 lands at index 1.
    TruckUpgradePreset oPreset;
    EXPECT_TRUE(
        oPreset.Build(Value("{ UpgradesNumber = 2, Element = 9, Category = 2, Upgrades = { "
                            "{ Name = 'E09_R0', UpgradeNo = 0 }, 3, { Name = 'E09_R1', UpgradeNo = 1 } } }"),
                      StringId("E09")));
    EXPECT_EQ(oPreset.m_uUpgradesNumber, 2u);
    EXPECT_EQ(oPreset.m_uElement, 9u);
    EXPECT_EQ(oPreset.m_uCategory, 2u);
    ASSERT_EQ(oPreset.m_vUpgrades.size(), 2u);
    EXPECT_EQ(oPreset.m_vUpgrades[1].m_sUpgradeName, "E09_R1");
    EXPECT_EQ(oPreset.m_vUpgrades[1].m_uUpgradeNo, 1u);
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

// An element or category out of range keeps the record's start value: none.
TEST_F(TruckUpgradePresetTest, AnElementOrCategoryOutOfRangeIsNone)
{
    TruckUpgradePreset oPreset;
    // A range miss is not a failure: Build still returns true, as it does for a table without an
    // Upgrades list.
    EXPECT_TRUE(oPreset.Build(Value("{ UpgradesNumber = 0, Element = 28, Category = 5 }"), StringId("P")));
    EXPECT_EQ(oPreset.m_uElement, 28u);
    EXPECT_EQ(oPreset.m_uCategory, 5u);
    EXPECT_TRUE(oPreset.m_vUpgrades.empty());
}

TEST_F(TruckUpgradePresetTest, TheFirstIncompleteUpgradeEndsTheReading)
{
    TruckUpgradePreset oPreset;
    EXPECT_FALSE(oPreset.Build(
        Value("{ UpgradesNumber = 3, Element = 9, Category = 2, Upgrades = { "
              "{ Name = 'A', UpgradeNo = 0 }, { Name = 'B' }, { Name = 'C', UpgradeNo = 2 } } }"),
        StringId("P")));
    // Only A is kept. B has no UpgradeNo, and C is never reached although it is complete.
    EXPECT_EQ(oPreset.m_vUpgrades.size(), 1u);
    TruckUpgradePreset oNoCategory;
    EXPECT_FALSE(oNoCategory.Build(Value("{ UpgradesNumber = 3, Element = 9 }"), StringId("P")));
    // Element 9 was in the table but does not reach the record, because the category could not be
    // read after it.
    EXPECT_EQ(oNoCategory.m_uElement, 28u);
    // One report for each failed Build, in call order; the text repeats the checked expression, so
    // rewording that expression in Build changes it.
    EXPECT_EQ(
        DataCheckReportTexts(),
        (std::vector<std::string>{
            "TruckUpgradePreset::Build: LuaPlus::LuaPlusWrapper::Get( oUpgrade[ \"UpgradeNo\" ], "
            "oData.m_uUpgradeNo )",
            "TruckUpgradePreset::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Category\" ], uCategory )"}));
}

} // namespace
