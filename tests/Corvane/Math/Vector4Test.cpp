/*
 * Checks that normalizing a Vector4 takes its length over all four components, in place and
 * through GetNormalized.
 */
#include "Corvane/Math/Vector4.h"

#include <gtest/gtest.h>

using Corvane::Math::Vector4;

TEST(Vector4Test, NormalizeCountsEveryComponentAndZeroStaysZero)
{
    struct Case
    {
        Vector4 vInput;
        float fLength;
        Vector4 vUnit;
    };
    // The second row has only its last component set, so a length that left it out would be 0, not
    // 2.
    const Case aCases[] = {{Vector4(), 0.0f, Vector4()},
                           {Vector4(0.0f, 0.0f, 0.0f, -2.0f), 2.0f, Vector4(0.0f, 0.0f, 0.0f, -1.0f)},
                           {Vector4(1.0f, 1.0f, 1.0f, 1.0f), 2.0f, Vector4(0.5f, 0.5f, 0.5f, 0.5f)}};
    for (const Case& oCase : aCases)
    {
        Vector4 vValue = oCase.vInput;
        EXPECT_FLOAT_EQ(vValue.Normalize(), oCase.fLength);
        EXPECT_EQ(vValue, oCase.vUnit);
        EXPECT_EQ(oCase.vInput.GetNormalized(), vValue);
    }
}
