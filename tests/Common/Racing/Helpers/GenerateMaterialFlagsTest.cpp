#include "Common/Racing/Helpers/GenerateMaterialFlags.h"

#include <gtest/gtest.h>

// The engine's flags of the name, and the race line's bit for every name that holds "$LINE".
TEST(GenerateMaterialFlagsTest, MaterialsNamingTheRaceLineAddItsFlagToTheEnginesOwn)
{
    struct Case
    {
        const char* szName;
        std::uint32_t uFlags;
    };
    const Case aCases[] = {
        {"$LINE", 0x20020u}, {"Road$LINE_01", 0x20000u}, {"$line", 0u},    {"$GROUND", 0x20u},
        {"$SAND", 0x2000u},  {"$WALL", 0x80u},           {"$GROUND2", 0u}, {"", 0u},
        {nullptr, 0u},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(GenerateMaterialFlags(oCase.szName), oCase.uFlags)
            << (oCase.szName ? oCase.szName : "(null)");
    }
}
