/*
 * Checks the racing maths helpers against tables of worked results: clamping, remapping, angle
 * conversion, vector and matrix building, random draws and quaternion blending. Results that must
 * match to the last bit go through IsSameFloat, which also accepts NaN where NaN is expected. The
 * random tests seed the engine's shared generator first, so their draws repeat from run to run.
 */
#include "Common/Racing/Helpers/MathHelpers.h"

#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

using Corvane::Math::Matrix34;
using Corvane::Math::Vector3;

namespace
{

::testing::AssertionResult IsSameFloat(float fActual, float fExpected)
{
    // NaN compares unequal even to itself, so two NaNs need their own test. Everything else must
    // be exactly equal, with no tolerance.
    if ((std::isnan(fExpected) && std::isnan(fActual)) || fActual == fExpected)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << fActual << " is not " << fExpected;
}

// Draws often enough that each share is within a percent of its expectation.
std::map<int, double> DrawShares(int iLo, int iHi)
{
    constexpr int DRAWS = 100000;
    std::map<int, double> xShares;
    for (int i = 0; i < DRAWS; ++i)
    {
        // A value gets an entry when it is first drawn, so the size of the map tells how many
        // different values came up.
        xShares[RandomIntInRange(iLo, iHi)] += 1.0 / DRAWS;
    }
    return xShares;
}

} // namespace

TEST(MathHelpersTest, ClampFloatTestsTheLowerBoundFirst)
{
    struct Case
    {
        float fValue, fLower, fUpper, fResult;
    };
    // Reversed bounds show the order of the tests: in [1, 0] the value 0.5 is not above the lower
    // bound and gives 1, while 2 passes that test and is cut to the upper bound 0. NaN is not
    // above the lower bound either, so it gives the lower one.
    const Case aCases[] = {{5.0f, 0.0f, 1.0f, 1.0f},  {-1.0f, 0.0f, 1.0f, 0.0f},   {0.0f, 0.0f, 1.0f, 0.0f},
                           {1.0f, 0.0f, 1.0f, 1.0f},  {0.5f, 0.0f, 1.0f, 0.5f},    {NAN, 0.0f, 1.0f, 0.0f},
                           {-5.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f},    {0.5f, 1.0f, 0.0f, 1.0f},
                           {2.0f, 1.0f, 0.0f, 0.0f},  {INFINITY, 0.0f, 1.0f, 1.0f}};
    for (const Case& oCase : aCases)
    {
        EXPECT_TRUE(IsSameFloat(ClampFloat(oCase.fValue, oCase.fLower, oCase.fUpper), oCase.fResult))
            << oCase.fValue << " in [" << oCase.fLower << ", " << oCase.fUpper << "]";
    }
}

TEST(MathHelpersTest, RemapClampedExtrapolatesOrStaysBetweenTheOutputs)
{
    struct Case
    {
        float fIn0, fOut0, fIn1, fOut1, fX;
        bool bClamp;
        float fResult;
    };
    // The value is out0 + (x - in0) / (in1 - in0) * (out1 - out0): x = 2 on 0..1 to 20..10 gives
    // 20 - 20 = 0 unclamped. Clamping works between the smaller and the larger output, so falling
    // outputs stay in range too, and NaN ends at the smaller one, 10, even where out0 is 20.
    const Case aCases[] = {
        {0, 10, 1, 20, 0.5f, false, 15}, {0, 10, 1, 20, 2, false, 30},  {0, 10, 1, 20, 2, true, 20},
        {0, 10, 1, 20, -1, true, 10},    {0, 20, 1, 10, 2, true, 10},   {0, 20, 1, 10, -1, true, 20},
        {0, 20, 1, 10, 2, false, 0},     {2, 0, 4, 1, 3, true, 0.5f},   {0, 5, 1, 5, 3, true, 5},
        {0, 10, 1, 20, NAN, true, 10},   {0, 20, 1, 10, NAN, true, 10}, {0, 10, 1, 20, NAN, false, NAN},
        {1, 10, 1, 20, 1, true, 10}}; // equal input bounds: NaN, clamped to out0
    for (const Case& oCase : aCases)
    {
        EXPECT_TRUE(IsSameFloat(
            RemapClamped(oCase.fIn0, oCase.fOut0, oCase.fIn1, oCase.fOut1, oCase.fX, oCase.bClamp),
            oCase.fResult))
            << "x = " << oCase.fX << (oCase.bClamp ? " clamped" : "");
    }
}

// Turns land on the engine's constants both ways; other angles are multiplied in double precision and
// rounded once, which a float product would round differently (10 degrees, 0.1 radians).
TEST(MathHelpersTest, AnglesConvertInDoublePrecisionRoundedOnce)
{
    struct Case
    {
        float fDegrees, fRadians;
    };
    const Case aToRadians[] = {{180.0f, Corvane::Math::PI},
                               {90.0f, Corvane::Math::HALF_PI},
                               {0.0f, 0.0f},
                               {-180.0f, -Corvane::Math::PI},
                               {10.0f, 0.174532935f}};
    for (const Case& oCase : aToRadians)
    {
        EXPECT_TRUE(IsSameFloat(DegreesToRadians(oCase.fDegrees), oCase.fRadians)) << oCase.fDegrees;
    }
    // The same struct read the other way: fRadians goes in and fDegrees is the expected result.
    const Case aToDegrees[] = {
        {180.0f, Corvane::Math::PI}, {90.0f, Corvane::Math::HALF_PI}, {0.0f, 0.0f}, {5.72957802f, 0.1f}};
    for (const Case& oCase : aToDegrees)
    {
        EXPECT_TRUE(IsSameFloat(RadiansToDegrees(oCase.fRadians), oCase.fDegrees)) << oCase.fRadians;
    }
}

TEST(MathHelpersTest, Vector3CrossMayWriteOverAnInput)
{
    Vector3 vOut;
    Vector3Cross(vOut, Vector3(1, 2, 3), Vector3(4, 5, 6));
    EXPECT_EQ(vOut, Vector3(-3, 6, -3));
    Vector3 vU(0, 1, 0);
    // The output is also the first operand. If x were stored before y is computed, y would use the
    // new x of 1 and come out as -1 instead of 0.
    Vector3Cross(vU, vU, Vector3(0, 0, 1));
    EXPECT_EQ(vU, Vector3(1, 0, 0));
}

TEST(MathHelpersTest, BuildLookAtMatrixPointsMinusZFromTheEyeAtTheTarget)
{
    struct Case
    {
        Vector3 vTarget, vEye, vUp, vX, vY, vZ;
    };
    // Z points from the target to the eye, X is up cross Z and Y is Z cross X. In the second case
    // up has length 2 and the axes still come out with unit length.
    const Case aCases[] = {
        {{0, 0, 0}, {0, 0, 5}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 2}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}; // degenerate: zero axes, no NaN
    for (const Case& oCase : aCases)
    {
        Matrix34 oFrame;
        BuildLookAtMatrix(oFrame, oCase.vTarget, oCase.vEye, oCase.vUp);
        EXPECT_EQ(oFrame.GetAxisX(), oCase.vX);
        EXPECT_EQ(oFrame.GetAxisY(), oCase.vY);
        EXPECT_EQ(oFrame.GetAxisZ(), oCase.vZ);
        EXPECT_EQ(oFrame.GetTranslation(), oCase.vEye);
    }
}

TEST(MathHelpersTest, RandomIntInRangeIncludesBothEndsAtHalfTheWeight)
{
    // A fixed seed keeps the measured shares the same in each run, so the tolerance cannot fail by
    // chance.
    Corvane::Math::gen_seed32(1234);
    struct Case
    {
        int iLo, iHi;
        std::map<int, double> xShares;
    };
    // The shares are those of an even draw over the range rounded to the nearest integer: over
    // 0..2, 0 gets the half unit up to 0.5 and 1 gets the full unit from 0.5 to 1.5, hence 0.25
    // and 0.5. Bounds given in reverse, 2 and 0, have the same shares.
    const Case aCases[] = {{3, 3, {{3, 1.0}}},
                           {0, 1, {{0, 0.5}, {1, 0.5}}},
                           {0, 2, {{0, 0.25}, {1, 0.5}, {2, 0.25}}},
                           {-2, 1, {{-2, 1.0 / 6}, {-1, 1.0 / 3}, {0, 1.0 / 3}, {1, 1.0 / 6}}},
                           {2, 0, {{0, 0.25}, {1, 0.5}, {2, 0.25}}}};
    for (const Case& oCase : aCases)
    {
        const std::map<int, double> xShares = DrawShares(oCase.iLo, oCase.iHi);
        // An equal count, together with the lookup of each expected value below, rules out draws
        // outside the range.
        ASSERT_EQ(xShares.size(), oCase.xShares.size()) << oCase.iLo << ".." << oCase.iHi;
        for (const auto& [iValue, dShare] : oCase.xShares)
        {
            ASSERT_TRUE(xShares.contains(iValue));
            EXPECT_NEAR(xShares.at(iValue), dShare, 0.01)
                << iValue << " of " << oCase.iLo << ".." << oCase.iHi;
        }
    }
    for (int i = 0; i < 1000; ++i)
    {
        const int iValue = RandomIntInRange(INT_MIN, INT_MAX); // the widest span must not overflow
        EXPECT_TRUE(iValue >= INT_MIN && iValue <= INT_MAX);
    }
}

TEST(MathHelpersTest, RandomFloatIsSpreadOverItsRangeAndRepeatsFromItsSeed)
{
    Corvane::Math::gen_seed32(99);
    double dSum = 0.0;
    float aFirst[8];
    for (int i = 0; i < 20000; ++i)
    {
        const float fValue = RandomFloat(2.0f, 4.0f);
        ASSERT_TRUE(fValue >= 2.0f && fValue <= 4.0f) << fValue;
        dSum += fValue;
        if (i < 8)
        {
            aFirst[i] = fValue;
        }
    }
    // The mean of an even spread over 2..4 is 3; a draw leaning to one end would move it.
    EXPECT_NEAR(dSum / 20000.0, 3.0, 0.02);
    // A range of zero width gives its bound exactly.
    EXPECT_EQ(RandomFloat(-1.5f, -1.5f), -1.5f);

    // Seeding again restarts the sequence, whatever was drawn in between, so the first eight
    // values must come back bit for bit.
    Corvane::Math::gen_seed32(99);
    for (float fFirst : aFirst)
    {
        EXPECT_EQ(RandomFloat(2.0f, 4.0f), fFirst);
    }
}

// Along the shorter arc, extrapolating past its ends; nearly equal rotations blend linearly.
TEST(MathHelpersTest, QuaternionSlerpFollowsTheShorterArc)
{
    using Corvane::Math::Quaternion;
    const Quaternion qQuarter(Vector3(0.0f, 0.0f, 1.0f), Corvane::Math::HALF_PI);
    // The negated quaternion is the same rotation, but its dot product with the identity is
    // negative. Without a change of sign the blend would go the long way round and miss the 45
    // degrees expected at the half.
    const Quaternion qNegated(-qQuarter.x, -qQuarter.y, -qQuarter.z, -qQuarter.w);
    // At so small an angle the sine that slerp divides by is almost zero, which is why this case
    // is blended linearly.
    const Quaternion qTiny(Vector3(0.0f, 0.0f, 1.0f), 0.001f);
    struct Case
    {
        const char* szCase;
        Quaternion qB;
        float fT;
        float fAngle; // about Z
    };
    // The blend starts at the identity, so the expected angle is fT times the turn of qB: 1.5
    // times 90 degrees is 135 degrees, or 2.356 radians.
    const Case aCases[] = {{"start", qQuarter, 0.0f, 0.0f},
                           {"end", qQuarter, 1.0f, Corvane::Math::HALF_PI},
                           {"half", qQuarter, 0.5f, 0.785398185f},
                           {"past the end", qQuarter, 1.5f, 2.35619450f},
                           {"the other sign", qNegated, 0.5f, 0.785398185f},
                           {"nearly equal", qTiny, 0.5f, 0.0005f}};
    for (const Case& oCase : aCases)
    {
        const Quaternion qResult = QuaternionSlerp(Quaternion(), oCase.qB, oCase.fT);
        const Quaternion qExpected(Vector3(0.0f, 0.0f, 1.0f), oCase.fAngle);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The length is checked separately on the next line.
        EXPECT_NEAR(std::fabs(qResult.Dot(qExpected)), 1.0f, 1e-6f) << oCase.szCase;
        EXPECT_NEAR(qResult.Dot(qResult), 1.0f, 1e-5f) << oCase.szCase;
    }
}
