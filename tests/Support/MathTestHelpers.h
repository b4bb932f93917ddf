/*
 * Compares vectors, rotations and matrices within a tolerance and explains a mismatch in the
 * assertion's message.
 */
#pragma once
// Tolerance comparisons shared by the math tests; they return an AssertionResult so a failure
// reports the caller's line and both values.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::Math::Test
{

// An absolute tolerance, not scaled by the size of the values; IsNear callers can pass a wider one
// for large numbers.
constexpr float NEAR = 1.0e-5f;

inline ::testing::AssertionResult IsNear(const Vector3& vActual, const Vector3& vExpected,
                                         float fTolerance = NEAR)
{
    // Each axis is tested on its own, not the distance between the points. A NaN component makes
    // its comparison false, so it ends in the failure below.
    if (std::fabs(vActual.x - vExpected.x) <= fTolerance &&
        std::fabs(vActual.y - vExpected.y) <= fTolerance && std::fabs(vActual.z - vExpected.z) <= fTolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << vActual.x << ", " << vActual.y << ", " << vActual.z << ") is not near (" << vExpected.x
           << ", " << vExpected.y << ", " << vExpected.z << ")";
}

// q and -q are the same rotation, so unit quaternions match when |dot| is 1.
inline ::testing::AssertionResult IsSameRotation(const Quaternion& qActual, const Quaternion& qExpected)
{
    // The inner fabs folds a dot of -1 onto 1. The dot is the cosine of half the angle between the
    // rotations, so those up to about 0.009 rad apart still pass.
    if (std::fabs(std::fabs(qActual.Dot(qExpected)) - 1.0f) <= NEAR)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << qActual.x << ", " << qActual.y << ", " << qActual.z << ", "
                                         << qActual.w << ") is not the rotation (" << qExpected.x << ", "
                                         << qExpected.y << ", " << qExpected.z << ", " << qExpected.w << ")";
}

// Compares against a default-constructed Matrix34 and stops at the first element that is off, so
// the message names only that one.
inline ::testing::AssertionResult IsIdentity(const Matrix34& oMatrix)
{
    const Matrix34 oIdentity;
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        for (int iColumn = 0; iColumn < 4; ++iColumn)
        {
            if (std::fabs(oMatrix.m[iRow][iColumn] - oIdentity.m[iRow][iColumn]) > NEAR)
            {
                return ::testing::AssertionFailure()
                       << "m[" << iRow << "][" << iColumn << "] = " << oMatrix.m[iRow][iColumn];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace Corvane::Math::Test
