/*
 * Reads single truck upgrades from Lua text and checks the fields, defaults and reports. Build
 * takes the category first, and that decides what else is needed: a truck is read for categories 0
 * and 1, while category 2 leaves it at its default. A missing required field ends the build with
 * one report, whereas a value out of range is passed over silently and the default stays. Tests
 * mostly vary the fields in front of a fixed tail made by Upgrade.
 */
#include "Sources/Tuning/TruckUpgradeData.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using Corvane::Core::StringId;

namespace
{

using TruckUpgradeDataTest = TuningRecordFixture;

// An upgrade's table with the given fields before its characteristics.
std::string Upgrade(const std::string& sFields)
{
    // The tail holds the rank, the price and all six characteristics, so a test using it can only
    // fail over the fields it passes in. The characteristics differ in value and two are negative,
    // which shows their order and that the sign is kept.
    return "{ " + sFields +
           ", Rank = 1, Price = 500, Speed = 1, Handling = -2, Acceleration = 3, Braking = 4, "
           "EngineResistance = 5, Suspension = -6 }";
}

std::vector<int> Positions(const TruckUpgradeData& oUpgrade)
{
    return std::vector<int>(std::begin(oUpgrade.m_aPositions), std::end(oUpgrade.m_aPositions));
}

TEST_F(TruckUpgradeDataTest, ASharedUpgradeReadsItsPlaceAndCharacteristicsButNoTruck)
{
    TruckUpgradeData oUpgrade;
    // Truck and Positions are given but belong to no category 2 upgrade, so both are ignored
    // without a report.
    EXPECT_TRUE(oUpgrade.Build(Value(Upgrade("Category = 2, Element = 12, Truck = 3, Positions = { 1 }")),
                               StringId("E12_R1")));
    EXPECT_EQ(oUpgrade.m_oKey, StringId("E12_R1"));
    EXPECT_EQ(oUpgrade.m_uCategory, 2u);
    EXPECT_EQ(oUpgrade.m_uElement, 12u);
    EXPECT_EQ(oUpgrade.m_uRank, 1u);
    EXPECT_EQ(oUpgrade.m_uPrice, 500u);
    EXPECT_EQ(
        std::vector<int>(std::begin(oUpgrade.m_vCharacteristics), std::end(oUpgrade.m_vCharacteristics)),
        (std::vector<int>{1, -2, 3, 4, 5, -6}));
    // 6 is the default for no particular truck, and -1 marks a position that is not used.
    EXPECT_EQ(oUpgrade.m_uTruck, 6u);
    EXPECT_EQ(Positions(oUpgrade), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

TEST_F(TruckUpgradeDataTest, OutOfRangeValuesKeepTheirDefaultsWithoutAReport)
{
    struct Case
    {
        const char* szFields;
        unsigned int uCategory;
        unsigned int uElement;
        unsigned int uTruck;
    };
    // The defaults are 5 for the category, 28 for the element and 6 for the truck. Element 28 is
    // itself out of range, so the third case ends up with the same value as the -1 above it.
    const Case aCases[] = {
        {"Category = 7, Element = 3", 5, 3, 6}, // neither Truck nor Positions read
        {"Category = 2, Element = -1", 2, 28, 6},
        {"Category = 2, Element = 28", 2, 28, 6},
        {"Category = 1, Element = 4, Truck = 9", 1, 4, 6}, // a bodywork truck must be a model
        {"Category = 0, Element = 0, Truck = 9", 0, 0, 9}, // the model's own upgrade keeps it as read
    };
    for (const Case& oCase : aCases)
    {
        TruckUpgradeData oUpgrade;
        // Build still succeeds, so a caller can't tell from its result that a value was dropped.
        EXPECT_TRUE(oUpgrade.Build(Value(Upgrade(oCase.szFields)), StringId("U"))) << oCase.szFields;
        EXPECT_EQ(oUpgrade.m_uCategory, oCase.uCategory) << oCase.szFields;
        EXPECT_EQ(oUpgrade.m_uElement, oCase.uElement) << oCase.szFields;
        EXPECT_EQ(oUpgrade.m_uTruck, oCase.uTruck) << oCase.szFields;
    }
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

TEST_F(TruckUpgradeDataTest, BodyworkPositionsFillFromTheFirstAndAListTooLongIsCut)
{
    TruckUpgradeData oUpgrade;
    EXPECT_TRUE(oUpgrade.Build(Value(Upgrade("Category = 1, Element = 2, Truck = 4, Positions = { 3, 4 }")),
                               StringId("E02_LN_02_B")));
    EXPECT_EQ(oUpgrade.m_uTruck, 4u);
    // The two positions given fill the first places and the other four stay at -1.
    EXPECT_EQ(Positions(oUpgrade), (std::vector<int>{3, 4, -1, -1, -1, -1}));
    EXPECT_TRUE(DataCheckReportTexts().empty());

    TruckUpgradeData oLong;
    // Eight positions are given for six places. The first six are kept and Build succeeds, but
    // unlike other values out of range this leaves a report.
    EXPECT_TRUE(
        oLong.Build(Value(Upgrade("Category = 1, Element = 2, Truck = 4, Positions = { 1, 2, 3, 4, 5, 6, "
                                  "7, 8 }")),
                    StringId("E02_LN_02_B")));
    EXPECT_EQ(Positions(oLong), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(DataCheckReportTexts().size(), 1u);
}

TEST_F(TruckUpgradeDataTest, EachRequiredFieldReportsItsOwnCheck)
{
    struct Case
    {
        const char* szValue;
        const char* szReport;
    };
    // Several cases lack more than one field, yet only the first in reading order is reported. The
    // second has neither Rank nor any characteristic and reports Rank alone. The fourth is
    // complete but for Truck, which category 1 requires.
    const Case aCases[] = {
        {"{ Element = 1, Rank = 0, Price = 0 }",
         "LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Category\" ], iCategory )"},
        {"{ Category = 2, Element = 9, Price = 0 }",
         "LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Rank\" ], m_uRank )"},
        {"{ Category = 2, Element = 9, Rank = 0, Price = 0, Speed = 0, Handling = 0, Acceleration = 0, "
         "Braking = 0, EngineResistance = 0 }",
         "LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Suspension\" ], m_vCharacteristics[ "
         "E_CHARACTERISTICS_SUSPENSION "
         "] )"},
        {"{ Category = 1, Element = 1, Rank = 0, Price = 0, Speed = 0, Handling = 0, Acceleration = 0, "
         "Braking = 0, EngineResistance = 0, Suspension = 0 }",
         "LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Truck\" ], uTruckType )"},
        {"true", "LuaObj.IsTable()"},
    };
    for (const Case& oCase : aCases)
    {
        // Without this the reports of earlier cases would still be in the list and the comparison
        // with a single one would fail.
        Corvane::Core::DataCheck::ClearReports();
        TruckUpgradeData oUpgrade;
        EXPECT_FALSE(oUpgrade.Build(Value(oCase.szValue), StringId("U"))) << oCase.szValue;
        // The prefix common to all the reports is added here, so the cases hold only the text of
        // the failed check.
        EXPECT_EQ(DataCheckReportTexts(),
                  std::vector<std::string>{std::string("TruckUpgradeData::Build: ") + oCase.szReport});
    }
}

} // namespace
