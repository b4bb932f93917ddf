#include "Corvane/Math/OrientedBox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane::Math;

namespace
{

void ExpectNear(const Vector3& vActual, const Vector3& vExpected)
{
    EXPECT_NEAR(vActual.x, vExpected.x, 1e-5f);
    EXPECT_NEAR(vActual.y, vExpected.y, 1e-5f);
    EXPECT_NEAR(vActual.z, vExpected.z, 1e-5f);
}

} // namespace

// The box of a sphere is its cube, along the frame's axes: in the sphere's own space the space's axes, in
// a turned, scaled and placed frame the frame's axes made unit, the half sizes scaled with them.
TEST(OrientedBoxTest, ASphereGivesTheCubeAroundItAlongTheFramesAxes)
{
    const OrientedBox oOwn = OrientedBox::BuildFromSphere(Vector3(1.0f, 2.0f, 3.0f), 4.0f);
    ExpectNear(oOwn.m_vCentre, Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(oOwn.m_avAxes[0], Vector3(1.0f, 0.0f, 0.0f));
    ExpectNear(oOwn.m_avAxes[1], Vector3(0.0f, 1.0f, 0.0f));
    ExpectNear(oOwn.m_avAxes[2], Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(oOwn.m_vHalfExtents, Vector3(4.0f, 4.0f, 4.0f));

    // A quarter turn about z, x stretched twice, z flattened to nothing, placed at (10, 0, 0).
    const Matrix34 oFrame(Vector3(0.0f, 2.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f),
                          Vector3(10.0f, 0.0f, 0.0f));
    const OrientedBox oWorld = OrientedBox::BuildFromSphere(Vector3(1.0f, 1.0f, 5.0f), 3.0f, oFrame);
    ExpectNear(oWorld.m_vCentre, Vector3(9.0f, 2.0f, 0.0f));
    ExpectNear(oWorld.m_avAxes[0], Vector3(0.0f, 1.0f, 0.0f));
    ExpectNear(oWorld.m_avAxes[1], Vector3(-1.0f, 0.0f, 0.0f));
    ExpectNear(oWorld.m_avAxes[2], Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(oWorld.m_vHalfExtents, Vector3(6.0f, 3.0f, 0.0f));
}
