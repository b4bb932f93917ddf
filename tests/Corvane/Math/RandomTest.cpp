/*
 * Checks a seeded random generator: setting a seed replays one sequence, and the values drawn use
 * all 32 bits.
 */
#include "Corvane/Math/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Corvane::Math;

namespace
{

std::vector<std::uint32_t> Draw(std::uint32_t uSeed)
{
    gen_seed32(uSeed);
    std::vector<std::uint32_t> vValues(16);
    for (std::uint32_t& uValue : vValues)
    {
        uValue = gen_rand32();
    }
    return vValues;
}

} // namespace

TEST(RandomTest, ASeedGivesTheSameSequenceEveryTime)
{
    const std::vector<std::uint32_t> vFirst = Draw(7);
    // One draw beyond the sixteen moves the state on, so the match below shows that seeding starts
    // the sequence over.
    gen_rand32();
    EXPECT_EQ(Draw(7), vFirst);
    EXPECT_NE(Draw(8), vFirst);
}

TEST(RandomTest, TheSequenceCoversTheWholeThirtyTwoBits)
{
    gen_seed32(3);
    std::uint32_t uOr = 0;
    std::uint32_t uAnd = 0xFFFFFFFFu;
    for (int i = 0; i < 256; ++i)
    {
        const std::uint32_t uValue = gen_rand32();
        uOr |= uValue;
        uAnd &= uValue;
    }
    EXPECT_EQ(uOr, 0xFFFFFFFFu);
    EXPECT_EQ(uAnd, 0u);
}
