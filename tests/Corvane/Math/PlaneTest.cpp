/*
 * Checks the signed distance to a plane held as a unit normal and an offset: for z = 2, a point at
 * z = 5 gives 5 - 2 = 3.
 */
#include "Corvane/Math/Plane.h"

#include <gtest/gtest.h>

using namespace Corvane::Math;

TEST(PlaneTest, DistanceToPlaneIsSignedAlongTheNormal)
{
    const Vector4 vGroundAtTwo(0.0f, 0.0f, 1.0f, -2.0f); // z = 2, normal up
    EXPECT_FLOAT_EQ(VectorDistanceToPlane(Vector3(5, -7, 2), vGroundAtTwo), 0.0f);
    EXPECT_FLOAT_EQ(VectorDistanceToPlane(Vector3(5, -7, 5), vGroundAtTwo), 3.0f);
    EXPECT_FLOAT_EQ(VectorDistanceToPlane(Vector3(0, 0, -1), vGroundAtTwo), -3.0f);
    const Vector4 vDiagonal(0.6f, 0.8f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(VectorDistanceToPlane(Vector3(3, 4, 9), vDiagonal), 5.0f);
}
