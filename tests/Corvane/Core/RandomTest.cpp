#include "Corvane/Core/Random.h"

#include "Corvane/Math/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Corvane;

// One generator for the whole engine: a step is a draw of the math generator and shifts its sequence.
TEST(CoreRandomTest, AStepIsTheNextDrawOfTheEnginesOneGenerator)
{
    Math::gen_seed32(11);
    const std::uint32_t uFirst = Math::gen_rand32();
    const std::uint32_t uSecond = Math::gen_rand32();
    Math::gen_seed32(11);
    EXPECT_EQ(Core::Random::Step(), uFirst);
    EXPECT_EQ(Math::gen_rand32(), uSecond);
}
