/*
 * Checks that a rotation in radians is brought into one turn and kept as an angle byte and signed
 * sine and cosine bytes, from which the float getters compute their values.
 */
#include "Platform/SpeedTree/CInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using SpeedTree::CInstance;

TEST(CInstanceTest, RotationIsKeptInThreeBytes)
{
    const float fPi = 3.14159265f;
    struct Case
    {
        float fRadians;
        int iAngle;
        int iSin;
        int iCos;
    };
    // The angle byte is the fraction of a turn times 255, rounded: a quarter turn gives 63.75, so
    // 64; minus a quarter wraps to 191.25, so 191. NaN counts as no rotation.
    const Case aCases[] = {
        {0.0f, 0, 0, 127},
        {0.5f * fPi, 64, 127, 0},
        {fPi, 128, 0, -127},
        {-0.5f * fPi, 191, -127, 0},
        {2.0f * fPi - 0.001f, 255, 0, 127},
        {5.0f * fPi, 128, 0, -127},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 127},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fRadians);
        CInstance oInstance;
        oInstance.SetRotation(oCase.fRadians);
        EXPECT_EQ(oInstance.GetRotationByte(), oCase.iAngle);
        EXPECT_EQ(oInstance.GetSinByte(), oCase.iSin);
        EXPECT_EQ(oInstance.GetCosByte(), oCase.iCos);
        EXPECT_FLOAT_EQ(oInstance.GetRotationAngle(), oCase.iAngle / 255.0f * 2.0f * fPi);
        EXPECT_FLOAT_EQ(oInstance.GetSin(), oCase.iSin / 127.0f);
    }
}
