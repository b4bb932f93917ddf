/*
 * Checks that normalizing a Vector2 in place returns its old length and agrees with GetNormalized.
 */
#include "Corvane/Math/Vector2.h"

#include <gtest/gtest.h>

using Corvane::Math::V_VECTOR2_0;
using Corvane::Math::Vector2;

TEST(Vector2Test, NormalizeReturnsTheOldLengthAndZeroStaysZero)
{
    struct Case
    {
        Vector2 vInput;
        float fLength;
        Vector2 vUnit;
    };
    // A 3-4-5 triangle: 3 / 5 = 0.6 and -4 / 5 = -0.8. The zero row must not be divided by its
    // length.
    const Case aCases[] = {{V_VECTOR2_0, 0.0f, V_VECTOR2_0},
                           {Vector2(3.0f, -4.0f), 5.0f, Vector2(0.6f, -0.8f)}};
    for (const Case& oCase : aCases)
    {
        Vector2 vValue = oCase.vInput;
        EXPECT_FLOAT_EQ(vValue.Normalize(), oCase.fLength);
        EXPECT_FLOAT_EQ(vValue.x, oCase.vUnit.x);
        EXPECT_FLOAT_EQ(vValue.y, oCase.vUnit.y);
        EXPECT_EQ(oCase.vInput.GetNormalized(), vValue);
    }
}
