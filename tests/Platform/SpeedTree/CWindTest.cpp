/*
 * Checks that the wind's shader table is a function of its parameters, strength, direction and the
 * time passed to Advance, and that a leader's table replaces a follower's own. Setters come first
 * and Advance then fills the table that is read.
 */
#include "Platform/SpeedTree/CWind.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using SpeedTree::CWind;
using SpeedTree::Vec3;

namespace
{

CWind MakeWind(float fFill)
{
    CWind oWind;
    CWind::SParams aParams;
    aParams.fill(fFill);
    oWind.SetParams(aParams);
    oWind.SetStrength(0.5f);
    oWind.SetDirection(Vec3(3.0f, 4.0f, 0.0f));
    return oWind;
}

} // namespace

TEST(CWindTest, TheShaderValuesFollowParametersStrengthDirectionAndTimeAlone)
{
    CWind oFirst = MakeWind(2.0f);
    CWind oSecond = MakeWind(2.0f);
    oFirst.Advance(true, 1.25f);
    oSecond.Advance(true, 1.25f);
    EXPECT_EQ(oFirst.GetShaderTable(), oSecond.GetShaderTable());
    // The direction (3, 4, 0) has length 5 and is normalised to (0.6, 0.8, 0); the ratio 0.75
    // holds whatever common factor scales both entries.
    EXPECT_FLOAT_EQ(oFirst.GetShaderTable()[0] / oFirst.GetShaderTable()[1], 0.75f);

    oSecond.Advance(true, 2.5f);
    EXPECT_NE(oFirst.GetShaderTable(), oSecond.GetShaderTable());
    // Advancing with the wind switched off clears the table to zeros.
    oSecond.Advance(false, 2.5f);
    EXPECT_EQ(oSecond.GetShaderTable(), CWind::SShaderTable{});
}

TEST(CWindTest, AFollowingWindTakesItsLeadersValues)
{
    CWind oLeader = MakeWind(2.0f);
    CWind oFollower = MakeWind(7.0f);
    oFollower.SetLeader(&oLeader);
    // The leader advances first, so its table is ready to take; the follower's own fill of 7 and
    // time of 1 must leave no trace.
    oLeader.Advance(true, 3.0f);
    oFollower.Advance(true, 1.0f);
    EXPECT_EQ(oFollower.GetShaderTable(), oLeader.GetShaderTable());
}

TEST(CWindTest, StrengthStaysWithinOneAndExtremeParametersGiveFiniteValues)
{
    CWind oWind = MakeWind(FLT_MAX);
    oWind.SetStrength(4.0f);
    EXPECT_EQ(oWind.GetStrength(), 1.0f);
    // NaN would pass through a plain clamp by comparisons, so it is pinned to 0 here.
    oWind.SetStrength(std::nanf(""));
    EXPECT_EQ(oWind.GetStrength(), 0.0f);
    oWind.SetStrength(1.0f);
    oWind.SetDirection(Vec3());
    EXPECT_EQ(oWind.GetDirection(), Vec3(1.0f, 0.0f, 0.0f));
    oWind.Advance(true, FLT_MAX);
    for (float fValue : oWind.GetShaderTable())
    {
        EXPECT_TRUE(std::isfinite(fValue));
    }
}
