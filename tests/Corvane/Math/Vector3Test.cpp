/*
 * Checks the length and direction that normalizing a Vector3 yields, and the handedness of its
 * cross product, with one table of cases for each.
 */
#include "Corvane/Math/Vector3.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane::Math;
using Corvane::Math::Test::IsNear;

TEST(Vector3Test, NormalizeReturnsTheOldLengthAndZeroStaysZero)
{
    struct Case
    {
        Vector3 vInput;
        float fLength;
        Vector3 vUnit;
    };
    // The rows cover no direction at all, a 3-4-5 triangle across X and Z, a single negative axis,
    // and three equal components, where the length is sqrt(1 + 1 + 1).
    const Case aCases[] = {{V_VECTOR3_0, 0.0f, V_VECTOR3_0},
                           {Vector3(3.0f, 0.0f, -4.0f), 5.0f, Vector3(0.6f, 0.0f, -0.8f)},
                           {Vector3(0.0f, -2.0f, 0.0f), 2.0f, -V_VECTOR3_Y},
                           {V_VECTOR3_1, std::sqrt(3.0f), V_VECTOR3_1 / std::sqrt(3.0f)}};
    for (const Case& oCase : aCases)
    {
        Vector3 vValue = oCase.vInput;
        EXPECT_FLOAT_EQ(vValue.Normalize(), oCase.fLength);
        EXPECT_TRUE(IsNear(vValue, oCase.vUnit));
        EXPECT_EQ(oCase.vInput.GetNormalized(), vValue);
    }
}

TEST(Vector3Test, CrossOfTheAxesIsRightHanded)
{
    struct Case
    {
        Vector3 vA;
        Vector3 vB;
        Vector3 vCross;
    };
    // The first three rows go round the cycle X, Y, Z; swapping the operands flips the sign, and a
    // vector crossed with itself gives zero.
    const Case aCases[] = {{V_VECTOR3_X, V_VECTOR3_Y, V_VECTOR3_Z},
                           {V_VECTOR3_Y, V_VECTOR3_Z, V_VECTOR3_X},
                           {V_VECTOR3_Z, V_VECTOR3_X, V_VECTOR3_Y},
                           {V_VECTOR3_Y, V_VECTOR3_X, -V_VECTOR3_Z},
                           {V_VECTOR3_X, V_VECTOR3_X, V_VECTOR3_0}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oCase.vA.Cross(oCase.vB), oCase.vCross);
    }
}
