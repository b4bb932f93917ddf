/*
 * Reads lists of colour presets from Lua text and checks which entries are kept. Build walks the
 * list in order, passes over values that are no tables, and stops at the first table lacking a
 * usable field. The entries read up to then stay in the record while Build returns false.
 */
#include "Sources/Tuning/TruckColorPreset.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::StringId;

namespace
{

using TruckColorPresetTest = TuningRecordFixture;

TEST_F(TruckColorPresetTest, EveryTableValueIsOnePresetInListOrder)
{
    TruckColorPreset oPreset;
    // The string 'x' between the two tables is skipped without a report, so the second table
    // becomes entry 1.
    EXPECT_TRUE(
        oPreset.Build(Value("{ { MaskMap = 1, Color1 = 'RED', Color2 = 'WHITE', Color3 = 'BLACK' }, 'x', "
                            "{ MaskMap = 0, Color1 = 'BLUE', Color2 = 'GREY', Color3 = 'RED' } }"),
                      StringId("COE_01")));
    EXPECT_EQ(oPreset.m_oKey, StringId("COE_01"));
    ASSERT_EQ(oPreset.m_vEntries.size(), 2u);
    EXPECT_EQ(oPreset.m_vEntries[0].m_iMaskMap, 1);
    EXPECT_EQ(oPreset.m_vEntries[0].m_sColor3, "BLACK");
    EXPECT_EQ(oPreset.m_vEntries[1].m_sColor1, "BLUE");
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

TEST_F(TruckColorPresetTest, TheFirstIncompletePresetEndsTheReadingWithTheOnesBeforeKept)
{
    struct Case
    {
        const char* szBroken;
        const char* szReport;
    };
    // The last case gives Color3 as the number 4, which is not accepted as a string.
    const Case aCases[] = {
        {"{ Color1 = 'A', Color2 = 'B', Color3 = 'C' }",
         "TruckColorPreset::Build: LuaPlus::LuaPlusWrapper::Get( oPreset[ \"MaskMap\" ], iType )"},
        {"{ MaskMap = 0, Color1 = 'A', Color3 = 'C' }",
         "TruckColorPreset::Build: LuaPlus::LuaPlusWrapper::Get( oPreset[ \"Color2\" ], oData.m_sColor2 )"},
        {"{ MaskMap = 0, Color1 = 'A', Color2 = 'B', Color3 = 4 }",
         "TruckColorPreset::Build: LuaPlus::LuaPlusWrapper::Get( oPreset[ \"Color3\" ], oData.m_sColor3 )"},
    };
    for (const Case& oCase : aCases)
    {
        // Reports pile up over the loop, so they are cleared for the comparison to see this case's
        // alone.
        Corvane::Core::DataCheck::ClearReports();
        TruckColorPreset oPreset;
        // The broken preset stands between two good ones: a size of 1 shows that reading stops
        // there, where skipping it would give 2.
        EXPECT_FALSE(oPreset.Build(
            Value(std::string("{ { MaskMap = 0, Color1 = 'A', Color2 = 'B', Color3 = 'C' }, ") +
                  oCase.szBroken + ", { MaskMap = 0, Color1 = 'A', Color2 = 'B', Color3 = 'C' } }")));
        EXPECT_EQ(oPreset.m_vEntries.size(), 1u) << oCase.szBroken;
        EXPECT_EQ(DataCheckReportTexts(), std::vector<std::string>{oCase.szReport}) << oCase.szBroken;
    }
}

} // namespace
