/*
 * Tests how Build reads a car's three numbers from a Lua table: out-of-range ones are clamped and
 * still succeed, while a missing one fails the build.
 */
#include "Sources/Showroom/HalvardType.h"

#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::StringId;

namespace
{

using HalvardTypeTest = TuningRecordFixture;

TEST_F(HalvardTypeTest, TheValuesAreBroughtIntoTheirRanges)
{
    struct Case
    {
        const char* szValue;
        int iType;
        int iColor;
        int iWheel;
    };
    // The wheel limit depends on the type: Wheel 7 becomes 2 with type 0, but in the last row Type
    // 5 becomes 1 and Wheel 1 drops to 0.
    const Case aCases[] = {
        {"{ Type = 1, Color = 9, Wheel = 2 }", 1, 5, 0}, // the old generation has one wheel set
        {"{ Type = -3, Color = 2, Wheel = 7 }", 0, 2, 2},
        {"{ Type = 0, Color = -1, Wheel = -4 }", 0, 0, 0},
        {"{ Type = 5, Color = 3, Wheel = 1 }", 1, 3, 0},
    };
    for (const Case& oCase : aCases)
    {
        HalvardType oCar;
        EXPECT_TRUE(oCar.Build(Value(oCase.szValue), StringId("CAR"))) << oCase.szValue;
        EXPECT_EQ(oCar.m_iType, oCase.iType) << oCase.szValue;
        EXPECT_EQ(oCar.m_iColor, oCase.iColor) << oCase.szValue;
        EXPECT_EQ(oCar.m_iWheel, oCase.iWheel) << oCase.szValue;
    }
}

TEST_F(HalvardTypeTest, NothingIsStoredUntilAllThreeValuesAreRead)
{
    HalvardType oCar;
    EXPECT_FALSE(oCar.Build(Value("{ Type = 1, Color = 4 }"), StringId("CAR")));
    // The key is kept even though the build fails.
    EXPECT_EQ(oCar.m_oKey, StringId("CAR"));
    // Type 1 and Color 4 were present in the table, so zeros here prove neither was stored before
    // Wheel failed.
    EXPECT_EQ(oCar.m_iType, 0);
    EXPECT_EQ(oCar.m_iColor, 0);
    EXPECT_EQ(DataCheckReportTexts(),
              std::vector<std::string>{
                  "HalvardType::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Wheel\" ], iWheel )"});
}

} // namespace
