/*
 * Runs a table of ground names through QelFlagsRegisterer and compares the bits it returns; names
 * match exactly, so other case, a trailing space, empty and null give 0.
 */
#include "Corvane/Qel/QelFlagsRegisterer.h"

#include <gtest/gtest.h>

namespace
{

// The union is 0x223020, and one shared bit is enough: 0x2000 for $SAND hits it, while 0x40000 for
// $PLASTIC falls beside 0x20000 and misses.
constexpr std::uint32_t GROUND_BITS = 0x20u | 0x223000u;

} // namespace

TEST(QelFlagsRegistererTest, RoadAndLooseGroundAreGroundWallsWaterAndPropsAreNot)
{
    struct Case
    {
        const char* szName;
        std::uint32_t uFlags;
        bool bGround;
    };
    const Case aCases[] = {
        {"$GROUND", 0x20u, true},      {"$LINE", 0x20u, true},
        {"$SAND", 0x2000u, true},      {"$DIRT", 0x200000u, true},
        {"$WALL", 0x80u, false},       {"$WATER", 0x80u, false},
        {"$PLASTIC", 0x40000u, false}, {"$ground", 0u, false},
        {"$GROUND ", 0u, false},       {"", 0u, false},
        {nullptr, 0u, false},
    };
    for (const Case& oCase : aCases)
    {
        const char* szShown = oCase.szName ? oCase.szName : "(null)";
        const std::uint32_t uFlags = QelFlagsRegisterer(oCase.szName);
        EXPECT_EQ(uFlags, oCase.uFlags) << szShown;
        EXPECT_EQ((uFlags & GROUND_BITS) != 0, oCase.bGround) << szShown;
        EXPECT_EQ(uFlags & 0x8000u, 0u) << szShown;
    }
}
