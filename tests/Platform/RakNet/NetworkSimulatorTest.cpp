/*
 * Draws losses and delays from the simulator directly, with no sockets or peers involved. Seed
 * fixes the random sequence, Apply sets the loss rate, the extra ping and its variance, and the
 * draws that follow are compared with those settings.
 */
#include "Platform/RakNet/NetworkSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using RakNet::NetworkSimulator;

TEST(NetworkSimulatorTest, TheSameSeedLosesTheSameHandOversAtTheRateApplied)
{
    NetworkSimulator oFirst;
    NetworkSimulator oSecond;
    oFirst.Seed(47);
    oSecond.Seed(47);
    oFirst.Apply(0.3f, 0, 0);
    oSecond.Apply(0.3f, 0, 0);
    int iLost = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const bool bLost = oFirst.DrawLoss();
        // Both simulators must be drawn in step, since a draw moves its own sequence on.
        ASSERT_EQ(bLost, oSecond.DrawLoss()) << i;
        iLost += bLost ? 1 : 0;
    }
    // 10000 draws at 0.3 give 3000 expected losses; 150 is a little over three standard deviations
    // of about 46.
    EXPECT_NEAR(iLost, 3000, 150);
}

TEST(NetworkSimulatorTest, DelaysLieBetweenTheExtraPingAndItsVarianceAndOddLossesAreClamped)
{
    NetworkSimulator oSimulator;
    EXPECT_FALSE(oSimulator.IsActive());
    EXPECT_EQ(oSimulator.DrawDelay(), 0u);
    oSimulator.Apply(0.0f, 40, 10);
    EXPECT_TRUE(oSimulator.IsActive());
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint32_t uDelay = oSimulator.DrawDelay();
        ASSERT_GE(uDelay, 40u);
        ASSERT_LE(uDelay, 50u);
    }
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through.
    for (float fLoss : {-1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        oSimulator.Apply(fLoss, 0, 0);
        EXPECT_EQ(oSimulator.GetLoss(), 0.0f);
        EXPECT_FALSE(oSimulator.DrawLoss());
    }
    oSimulator.Apply(7.0f, 0, 0);
    EXPECT_EQ(oSimulator.GetLoss(), 1.0f);
    EXPECT_TRUE(oSimulator.DrawLoss());
}
