// The smoothed vector: its first target, its share of the way by the elapsed time, its landing on the
// target, and the durations that stop it.

#include "Common/Racing/Helpers/SmoothedValue.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

using Corvane::Math::Vector3;
using Corvane::Math::Test::IsNear;

namespace
{

TEST(SmoothedValueTest, TheFirstTargetIsTheStartAndLaterOnesAreReachedOverTheDuration)
{
    SmoothedValue oValue;
    oValue.m_fDuration = 1.0f;
    oValue.SetTarget(Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(oValue.m_vCurrent, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(oValue.m_vStart, Vector3(0.0f, 0.0f, 1.0f));
    oValue.SetTarget(Vector3(4.0f, 0.0f, 1.0f));
    EXPECT_EQ(oValue.m_vCurrent, Vector3(0.0f, 0.0f, 1.0f));
    oValue.Update(0.25f); // a quarter of the time: a quarter of the way
    EXPECT_TRUE(IsNear(oValue.m_vCurrent, Vector3(1.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(oValue.m_bMoving);
    oValue.Update(0.25f); // half the time: half of what was left
    EXPECT_TRUE(IsNear(oValue.m_vCurrent, Vector3(2.5f, 0.0f, 1.0f)));
    oValue.Update(0.6f);
    EXPECT_EQ(oValue.m_vCurrent, Vector3(4.0f, 0.0f, 1.0f)) << "the duration is over: on the target";
    oValue.Update(0.1f);
    EXPECT_FALSE(oValue.m_bMoving);
}

TEST(SmoothedValueTest, NothingMovesWithoutADurationOrATarget)
{
    SmoothedValue oValue;
    oValue.m_fDuration = 1.0f;
    oValue.Update(0.5f);
    EXPECT_FALSE(oValue.m_bMoving) << "no target yet";
    oValue.SetTarget(Vector3(1.0f, 1.0f, 1.0f));
    oValue.SetTarget(Vector3(3.0f, 3.0f, 3.0f));
    oValue.SetDuration(0.0f);
    oValue.Update(0.5f);
    EXPECT_FALSE(oValue.m_bMoving);
    EXPECT_EQ(oValue.m_vCurrent, Vector3(1.0f, 1.0f, 1.0f));
}

// A new duration keeps the elapsed time within both the old and the new one.
TEST(SmoothedValueTest, ANewDurationBoundsTheElapsedTime)
{
    SmoothedValue oValue;
    oValue.m_fDuration = 2.0f;
    oValue.SetTarget(Vector3());
    oValue.SetTarget(Vector3(1.0f, 0.0f, 0.0f));
    oValue.Update(1.5f);
    oValue.SetDuration(0.8f);
    EXPECT_FLOAT_EQ(oValue.m_fElapsed, 0.8f);
    EXPECT_FLOAT_EQ(oValue.m_fDuration, 0.8f);
}

} // namespace
