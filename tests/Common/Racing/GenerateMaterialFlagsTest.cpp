/*
 * Checks that a name containing "$LINE" in capitals, alone or inside a longer name, yields
 * 0x20000, and that the other names tried, empty and null included, yield 0.
 */
#include "Common/Racing/GenerateMaterialFlags.h"

#include <gtest/gtest.h>

TEST(GenerateMaterialFlagsTest, OnlyMaterialsNamingTheRaceLineCarryItsFlag)
{
    struct Case
    {
        const char* szName;
        std::uint32_t uFlags;
    };
    const Case aCases[] = {
        {"$LINE", 0x20000u}, {"Road$LINE_01", 0x20000u}, {"$line", 0u}, {"$GROUND", 0u}, {"", 0u},
        {nullptr, 0u},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(GenerateMaterialFlags(oCase.szName), oCase.uFlags)
            << (oCase.szName ? oCase.szName : "(null)");
    }
}
