#include "Common/Racing/Wheel/PerlinNoise2D.h"

#include <gtest/gtest.h>

#include <cmath>

// Six octaves of values within [-1, 1] weigh at most 1 + 0.5 + ... + 0.5^5 at a persistence of 0.5; the
// noise is smooth where the coordinates are positive, and the same point always gives the same value.
TEST(PerlinNoise2DTest, TheNoiseIsBoundedSmoothAndTheSameEachTime)
{
    float fLowest = 0.0f;
    float fHighest = 0.0f;
    for (int i = 0; i <= 80; ++i)
    {
        for (int j = 0; j <= 80; ++j)
        {
            const float fX = 0.37f * static_cast<float>(i);
            const float fY = 0.29f * static_cast<float>(j);
            const float fValue = PerlinNoise2D(fX, fY, 0.5f);
            fLowest = std::fmin(fLowest, fValue);
            fHighest = std::fmax(fHighest, fValue);
            EXPECT_LE(std::fabs(fValue), 1.96875f);
            EXPECT_EQ(PerlinNoise2D(fX, fY, 0.5f), fValue);
            EXPECT_LT(std::fabs(PerlinNoise2D(fX + 1e-3f, fY, 0.5f) - fValue), 0.05f) << fX << ", " << fY;
        }
    }
    EXPECT_LT(fLowest, -0.2f);
    EXPECT_GT(fHighest, 0.2f);
}

// A cell is that of the coordinates truncated toward zero, so -x and x blend the same lattice points with
// the same weight (below zero the noise therefore jumps where a coordinate crosses a whole number); a
// persistence of 0 keeps the first octave only.
TEST(PerlinNoise2DTest, CellsAreTakenTowardZero)
{
    EXPECT_EQ(PerlinNoise2D(-0.5f, 0.25f, 0.0f), PerlinNoise2D(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(PerlinNoise2D(0.25f, -0.75f, 0.0f), PerlinNoise2D(0.25f, 0.75f, 0.0f));
    EXPECT_NE(PerlinNoise2D(0.5f, 0.25f, 0.5f), PerlinNoise2D(0.5f, 0.25f, 0.0f));
}
