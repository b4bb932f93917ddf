/*
 * Checks Color's default and its per-channel product; an omitted alpha counts as 1, keeping 0.5.
 */
#include "Corvane/Math/Color.h"

#include <gtest/gtest.h>

using Corvane::Math::Color;

TEST(ColorTest, DefaultIsOpaqueBlackAndTintIsPerChannel)
{
    EXPECT_EQ(Color(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color(0.5f, 1.0f, 0.25f, 0.5f).Multiply(Color(0.5f, 0.0f, 1.0f)),
              Color(0.25f, 0.0f, 0.25f, 0.5f));
}
