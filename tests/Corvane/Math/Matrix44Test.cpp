/*
 * Checks the 4x4 matrix built from an affine transform and the two projections by sending points
 * through it. Apply gives the raw clip coordinates, which the perspective test then divides by w.
 * In both projections the camera looks along -Z, x and y run from -1 to 1, and depth runs from 0
 * at the near plane to 1 at the far one.
 */
#include "Corvane/Math/Matrix44.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace Corvane::Math;

namespace
{

// Multiplies each row by the point with w = 1, so the fourth column is added as it is. The result
// isn't divided by its w.
std::array<float, 4> Apply(const Matrix44& oMatrix, const Vector3& vPoint)
{
    std::array<float, 4> aOut{};
    for (int iRow = 0; iRow < 4; ++iRow)
    {
        aOut[static_cast<std::size_t>(iRow)] = oMatrix.m[iRow][0] * vPoint.x + oMatrix.m[iRow][1] * vPoint.y +
                                               oMatrix.m[iRow][2] * vPoint.z + oMatrix.m[iRow][3];
    }
    return aOut;
}

} // namespace

TEST(Matrix44Test, AnAffineTransformKeepsItsRowsAndGainsTheLastOne)
{
    const Matrix34 oAffine(Quaternion(V_VECTOR3_Z, 0.7f), Vector3(1.0f, 2.0f, 3.0f));
    const Matrix44 oMatrix(oAffine);
    const Vector3 vPoint(4.0f, -5.0f, 6.0f);
    const std::array<float, 4> aOut = Apply(oMatrix, vPoint);
    const Vector3 vExpected = oAffine.TransformPoint(vPoint);
    EXPECT_FLOAT_EQ(aOut[0], vExpected.x);
    EXPECT_FLOAT_EQ(aOut[1], vExpected.y);
    EXPECT_FLOAT_EQ(aOut[2], vExpected.z);
    // The added last row is 0, 0, 0, 1, which leaves w at 1 for any finite point.
    EXPECT_FLOAT_EQ(aOut[3], 1.0f);
}

// Looking along -Z with a vertical field of 90 degrees, twice as wide as high, clipping at 1 and 100: the
// frustum's corners and centres land on the clip space's bounds.
TEST(Matrix44Test, PerspectiveMapsTheFrustumOntoClipSpace)
{
    struct Case
    {
        Vector3 m_vPoint;
        std::array<float, 3> m_afClipOverW;
    };
    // With 90 degrees the half height equals the distance, and the half width is twice that: 2 by
    // 1 at distance 1, 200 by 100 at distance 100.
    const std::vector<Case> vCases = {
        {Vector3(0.0f, 0.0f, -1.0f), {0.0f, 0.0f, 0.0f}},
        {Vector3(0.0f, 0.0f, -100.0f), {0.0f, 0.0f, 1.0f}},
        {Vector3(2.0f, 1.0f, -1.0f), {1.0f, 1.0f, 0.0f}},
        {Vector3(-200.0f, -100.0f, -100.0f), {-1.0f, -1.0f, 1.0f}},
    };
    // acos(0) is pi / 2, the 90 degrees of the vertical field.
    const Matrix44 oProjection = Matrix44::Perspective(std::acos(0.0f), 2.0f, 1.0f, 100.0f);
    for (const Case& oCase : vCases)
    {
        const std::array<float, 4> aClip = Apply(oProjection, oCase.m_vPoint);
        // w is the distance in front of the camera, so dividing by it makes far things smaller.
        EXPECT_FLOAT_EQ(aClip[3], -oCase.m_vPoint.z);
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(aClip[i] / aClip[3], oCase.m_afClipOverW[i], 1e-5f) << "axis " << i;
        }
    }
}

// Over a box 50 to each side, from 10 to 110 in front: its corners and centre land on the clip space's
// bounds, with w 1.
TEST(Matrix44Test, OrthographicMapsTheBoxOntoClipSpace)
{
    struct Case
    {
        Vector3 m_vPoint;
        std::array<float, 3> m_afClip;
    };
    // Depth is linear here: at 60 in front it is (60 - 10) / (110 - 10) = 0.5, and x is -25 / 50 =
    // -0.5.
    const std::vector<Case> vCases = {
        {Vector3(0.0f, 0.0f, -10.0f), {0.0f, 0.0f, 0.0f}},
        {Vector3(50.0f, -50.0f, -110.0f), {1.0f, -1.0f, 1.0f}},
        {Vector3(-25.0f, 25.0f, -60.0f), {-0.5f, 0.5f, 0.5f}},
    };
    const Matrix44 oProjection = Matrix44::Orthographic(50.0f, 10.0f, 110.0f);
    for (const Case& oCase : vCases)
    {
        const std::array<float, 4> aClip = Apply(oProjection, oCase.m_vPoint);
        EXPECT_FLOAT_EQ(aClip[3], 1.0f);
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(aClip[i], oCase.m_afClip[i], 1e-5f) << "axis " << i;
        }
    }
}
