/*
 * Checks that a ray built from a segment starts at the segment's first point, with a unit
 * direction and the segment's length as its reach.
 */
#include "Corvane/Physics/Ray.h"

#include <gtest/gtest.h>

using Corvane::Math::Vector3;
using Corvane::Physics::Ray;

TEST(RayTest, ARayFromASegmentStartsAtItsStartAndRunsItsLength)
{
    const Ray oDown = Ray::BuildFromSegment(Vector3(1, 2, 100000), Vector3(1, 2, -100000));
    EXPECT_EQ(oDown.m_vOrigin, Vector3(1, 2, 100000));
    EXPECT_EQ(oDown.m_vDirection, Vector3(0, 0, -1));
    EXPECT_EQ(oDown.m_fLength, 200000.0f);

    // A 3-4-5 triangle: the length is 5, so the direction is (3/5, 4/5, 0).
    const Ray oSlant = Ray::BuildFromSegment(Vector3(0, 0, 0), Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(oSlant.m_fLength, 5.0f);
    EXPECT_FLOAT_EQ(oSlant.m_vDirection.x, 0.6f);
    EXPECT_FLOAT_EQ(oSlant.m_vDirection.y, 0.8f);

    // A segment of no length gives a ray that reaches nothing.
    const Ray oPoint = Ray::BuildFromSegment(Vector3(7, 7, 7), Vector3(7, 7, 7));
    EXPECT_EQ(oPoint.m_fLength, 0.0f);
    // The direction stays a unit vector even when the two ends give none.
    EXPECT_EQ(oPoint.m_vDirection.LengthSquared(), 1.0f);
}
