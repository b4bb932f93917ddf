/*
 * Checks the path geometry helpers against cases small enough to work out by hand. The functions
 * with 2D in their name judge by X and Y alone, which several cases show by giving the points
 * stray heights. The intersection functions return a code and write their points through
 * references, so a point is worth reading only as far as the code says it was found.
 */
#include "Common/Racing/Path/PathGeometry.h"

#include "Corvane/Math/Plane.h"
#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using Corvane::Math::Vector3;
using Corvane::Math::Vector4;
using Corvane::Math::Test::IsNear;

// The parameter is not clamped, as -0.5 and 1.3 show; only the distance is. For P = (-5, 3, 0) the
// parameter is -5 * 10 / 100 = -0.5, and the distance is taken to A: 25 + 9 = 34. A segment of no
// length gives parameter 0 instead of a division by its squared length of 0.
TEST(PathGeometryTest, ProjectionAndPointSegmentDistanceClampToTheEnds)
{
    struct Case
    {
        Vector3 vA, vB, vP;
        float fT, fDistanceSquared;
    };
    const Case aCases[] = {
        {{0, 0, 0}, {10, 0, 0}, {-5, 3, 0}, -0.5f, 34.0f}, // before A: the distance to A
        {{0, 0, 0}, {10, 0, 0}, {4, 3, 0}, 0.4f, 9.0f},    // beside the segment
        {{0, 0, 0}, {10, 0, 0}, {13, 0, 4}, 1.3f, 25.0f},  // beyond B: the distance to B
        {{2, 2, 2}, {2, 2, 2}, {2, 5, 6}, 0.0f, 25.0f},    // a point segment: the distance to it
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_FLOAT_EQ(ProjectionParameter(oCase.vA, oCase.vB, oCase.vP), oCase.fT);
        EXPECT_FLOAT_EQ(PointSegmentDistanceSquared(oCase.vA, oCase.vB, oCase.vP), oCase.fDistanceSquared);
    }
}

TEST(PathGeometryTest, TwoDimensionalProjectionAndDistanceIgnoreHeight)
{
    // Upright segments are points seen from above.
    EXPECT_EQ(ProjectionParameter2D({1, 1, 0}, {1, 1, 9}, {4, 5, 3}), 0.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSquared2D({1, 1, 0}, {1, 1, 9}, {4, 5, 3}), 25.0f);
    // Only X counts along this segment: 5 * 10 / 100 = 0.5. With the heights it would be (50 -
    // 350) / 2600, a little below 0.
    EXPECT_FLOAT_EQ(ProjectionParameter2D({0, 0, 0}, {10, 0, 50}, {5, 2, -7}), 0.5f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSquared2D({0, 0, 0}, {10, 0, 50}, {5, 2, -7}), 4.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSquared2D({0, 0, 0}, {10, 0, 50}, {-3, 4, 100}), 25.0f);
    // In three dimensions the same segment is not upright.
    EXPECT_NE(ProjectionParameter({1, 1, 0}, {1, 1, 9}, {4, 5, 3}), 0.0f);
}

TEST(PathGeometryTest, CatmullRomRunsFromP1ToP2)
{
    // The curve runs between the inner points and the outer two only bend it. At 0.5 X is (9 * 20
    // - 0) / 16 = 11.25 and Y is (9 * 10 - 10) / 16 = 5, past the straight side at X = 10.
    const Vector3 vP0(0, 0, 0), vP1(10, 0, 0), vP2(10, 10, 0), vP3(0, 10, 0);
    EXPECT_EQ(CatmullRomPoint(vP0, vP1, vP2, vP3, 0.0f, 6.0f), vP1);
    EXPECT_TRUE(IsNear(CatmullRomPoint(vP0, vP1, vP2, vP3, 1.0f, 6.0f), vP2));
    // The uniform spline's midpoint: 9/16 of each inner point less 1/16 of each outer one.
    EXPECT_TRUE(IsNear(CatmullRomPoint(vP0, vP1, vP2, vP3, 0.5f, 6.0f), Vector3(11.25f, 5.0f, 0.0f)));
    // Evenly spaced points on a line give the straight-line point.
    for (float fT : {0.1f, 0.25f, 0.5f, 0.8f})
    {
        EXPECT_TRUE(IsNear(CatmullRomPoint({0, 0, 0}, {2, 1, 1}, {4, 2, 2}, {6, 3, 3}, fT, 6.0f),
                           Vector3(2, 1, 1) + fT * Vector3(2, 1, 1)))
            << fT;
    }
}

TEST(PathGeometryTest, FastNormalizeEstimatesTheLengthFromItsBitPattern)
{
    // The estimate halves the exponent and the fraction of the squared length: 25 = 1.5625 * 2^4
    // becomes 1.28125 * 2^2 = 5.125 instead of 5. The vector is divided by that estimate, so it
    // ends a little shorter than a unit vector.
    Vector3 vV(3, 4, 0);
    EXPECT_EQ(FastNormalize(vV), 5.125f);
    EXPECT_TRUE(IsNear(vV, Vector3(0.58537f, 0.78049f, 0.0f)));

    Vector3 vZero;
    // A zero vector still gets a positive estimate, so dividing by it leaves zeros and no NaN.
    const float fTiny = FastNormalize(vZero);
    EXPECT_GT(fTiny, 0.0f);
    EXPECT_LT(fTiny, 1e-08f);
    EXPECT_EQ(vZero, Vector3());

    // The estimate is never short and at most a few per cent long.
    for (float fLength : {1e-3f, 0.37f, 1.0f, 2.0f, 3.3f, 1234.5f})
    {
        Vector3 vAxis(0, 0, fLength);
        const float fEstimate = FastNormalize(vAxis);
        EXPECT_GE(fEstimate, fLength * 0.99999f) << fLength;
        // The worst case is a squared length that is an odd power of two: 1.5 against the root of
        // 2, a ratio of about 1.0607.
        EXPECT_LE(fEstimate, fLength * 1.061f) << fLength;
        EXPECT_FLOAT_EQ(vAxis.z, fLength / fEstimate);
    }
}

// Each point lies on the line of its segment, so the answer rests on the range alone: X decides,
// or Y when both ends share an X. An end counts as inside, and the ends may come in either order.
TEST(PathGeometryTest, PointInSegmentTestsXOrYForUprightSegments)
{
    struct Case
    {
        Vector3 vP;
        Segment oS;
        bool bInside;
    };
    const Case aCases[] = {
        {{5, 0, 0}, {{0, 0, 0}, {10, 0, 0}}, true},  {{5, 0, 0}, {{10, 0, 0}, {0, 0, 0}}, true},
        {{10, 0, 0}, {{0, 0, 0}, {10, 0, 0}}, true}, {{11, 0, 0}, {{0, 0, 0}, {10, 0, 0}}, false},
        {{3, 4, 0}, {{3, 0, 0}, {3, 8, 0}}, true},   {{3, 9, 0}, {{3, 8, 0}, {3, 0, 0}}, false},
        {{3, -1, 0}, {{3, 0, 0}, {3, 8, 0}}, false},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(IsPointInSegment2D(oCase.vP, oCase.oS), oCase.bInside) << oCase.vP.x << ", " << oCase.vP.y;
    }
}

// The code is the number of points found: 0 for none, 1 for a crossing or a touch, 2 for the ends
// of a shared stretch. Where it is 2, both segments run the same way and the ends come out in that
// direction: 4 then 6, but 6 then 4 once both are reversed. The height of a crossing is taken from
// S1: halfway up 0 to 10 is 5, although S2 lies at -4.
TEST(PathGeometryTest, SegmentIntersectionFindsCrossingsOverlapsAndPoints)
{
    struct Case
    {
        const char* szName;
        Segment oS1, oS2;
        int iResult;
        Vector3 vI0, vI1;
    };
    const Case aCases[] = {
        {"crossing diagonals", {{0, 0, 0}, {10, 10, 0}}, {{0, 10, 0}, {10, 0, 0}}, 1, {5, 5, 0}, {}},
        {"lines cross beyond S2", {{0, 0, 0}, {10, 10, 0}}, {{0, 10, 0}, {4, 6, 0}}, 0, {}, {}},
        {"lines cross beyond S1", {{0, 0, 0}, {4, 4, 0}}, {{0, 10, 0}, {10, 0, 0}}, 0, {}, {}},
        {"parallel", {{0, 0, 0}, {10, 0, 0}}, {{0, 1, 0}, {10, 1, 0}}, 0, {}, {}},
        {"overlapping collinear", {{0, 0, 0}, {6, 0, 0}}, {{4, 0, 0}, {10, 0, 0}}, 2, {4, 0, 0}, {6, 0, 0}},
        {"collinear reversed", {{6, 0, 0}, {0, 0, 0}}, {{10, 0, 0}, {4, 0, 0}}, 2, {6, 0, 0}, {4, 0, 0}},
        {"collinear upright", {{2, 0, 0}, {2, 5, 0}}, {{2, 3, 0}, {2, 9, 0}}, 2, {2, 3, 0}, {2, 5, 0}},
        {"collinear touching", {{0, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {10, 0, 0}}, 1, {4, 0, 0}, {}},
        {"collinear apart", {{0, 0, 0}, {3, 0, 0}}, {{4, 0, 0}, {10, 0, 0}}, 0, {}, {}},
        {"equal point segments", {{3, 3, 0}, {3, 3, 0}}, {{3, 3, 0}, {3, 3, 0}}, 1, {3, 3, 0}, {}},
        {"different point segments", {{3, 3, 0}, {3, 3, 0}}, {{3, 4, 0}, {3, 4, 0}}, 0, {}, {}},
        {"S1 a point on S2", {{5, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, 1, {5, 0, 0}, {}},
        {"S2 a point on S1", {{0, 0, 0}, {10, 0, 0}}, {{5, 0, 0}, {5, 0, 0}}, 1, {5, 0, 0}, {}},
        {"S2 a point off S1", {{0, 0, 0}, {10, 0, 0}}, {{12, 0, 0}, {12, 0, 0}}, 0, {}, {}},
        {"heights ignored", {{0, 0, 0}, {10, 10, 10}}, {{0, 10, -4}, {10, 0, -4}}, 1, {5, 5, 5}, {}},
    };
    for (const Case& oCase : aCases)
    {
        // Preset to a place no row expects, so a point that was counted but not written fails the
        // comparison below.
        Vector3 vI0(-99, -99, -99), vI1(-99, -99, -99);
        EXPECT_EQ(IntersectSegments2D(oCase.oS1, oCase.oS2, vI0, vI1), oCase.iResult) << oCase.szName;
        if (oCase.iResult >= 1)
        {
            EXPECT_TRUE(IsNear(vI0, oCase.vI0)) << oCase.szName;
        }
        if (oCase.iResult == 2)
        {
            EXPECT_TRUE(IsNear(vI1, oCase.vI1)) << oCase.szName;
        }
    }
}

TEST(PathGeometryTest, SegmentDistanceIsZeroWhenTheyMeetElseTheNearestEnd)
{
    EXPECT_EQ(SegmentDistanceSquared2D({{0, 0, 0}, {10, 10, 0}}, {{0, 10, 0}, {10, 0, 0}}), 0.0f);
    EXPECT_FLOAT_EQ(SegmentDistanceSquared2D({{0, 0, 0}, {10, 0, 0}}, {{0, 3, 5}, {10, 3, 5}}), 9.0f);
    // The nearest pair is an end of S1 against the middle of S2.
    EXPECT_FLOAT_EQ(SegmentDistanceSquared2D({{0, 0, 0}, {4, 0, 0}}, {{6, -5, 0}, {6, 5, 0}}), 4.0f);
    // The same pair swapped: now the nearest end belongs to S2, so the ends of both segments must
    // be tried. From (4, 0) to X = 6 is 2, squared 4.
    EXPECT_FLOAT_EQ(SegmentDistanceSquared2D({{6, -5, 0}, {6, 5, 0}}, {{0, 0, 0}, {4, 0, 0}}), 4.0f);
    EXPECT_FLOAT_EQ(SegmentDistanceSquared2D({{0, 0, 0}, {1, 0, 0}}, {{4, 4, 0}, {5, 5, 0}}), 25.0f);
}

TEST(PathGeometryTest, PlaneFromPointsGivesAUnitNormalAndTheOffset)
{
    // The normal points to the side from which the three points turn clockwise, here down. W is 2
    // because the normal times a point plus W must be 0 on the plane: -2 + 2. At height 5 that sum
    // is -5 + 2 = -3, at height 0 it is 2.
    const Vector4 vPlane = PlaneFromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2});
    EXPECT_EQ(vPlane, Vector4(0, 0, -1, 2));
    EXPECT_FLOAT_EQ(Corvane::Math::VectorDistanceToPlane({7, -3, 5}, vPlane), -3.0f);
    EXPECT_FLOAT_EQ(Corvane::Math::VectorDistanceToPlane({7, -3, 0}, vPlane), 2.0f);
    const Vector4 vTilted = PlaneFromPoints({0, 0, 0}, {0, 4, 4}, {3, 0, 0});
    EXPECT_NEAR(Vector3(vTilted.x, vTilted.y, vTilted.z).Length(), 1.0f, 1e-6f);
    // Points on one line have no plane.
    EXPECT_EQ(PlaneFromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), Vector4());
}

TEST(PathGeometryTest, SegmentPlaneIntersectionIsOnTheLineOrParallel)
{
    const Vector4 vGround(0, 0, 1, 0);
    Vector3 vI;
    EXPECT_EQ(IntersectSegmentPlane({1, 2, 4}, {1, 2, -4}, vGround, vI), 1);
    EXPECT_TRUE(IsNear(vI, Vector3(1, 2, 0)));
    // The crossing need not lie between the two points.
    EXPECT_EQ(IntersectSegmentPlane({0, 0, 4}, {2, 0, 2}, vGround, vI), 1);
    // The line falls 2 in Z for each 2 in X, so it meets the ground at X = 4, twice as far as the
    // second point.
    EXPECT_TRUE(IsNear(vI, Vector3(4, 0, 0)));

    // Neither parallel case may write the point, so this value must survive both calls. 2 means
    // the line lies in the plane, 0 that it runs beside it.
    vI = Vector3(9, 9, 9);
    EXPECT_EQ(IntersectSegmentPlane({0, 0, 0}, {5, 5, 0}, vGround, vI), 2);
    EXPECT_EQ(IntersectSegmentPlane({0, 0, 1}, {5, 5, 1}, vGround, vI), 0);
    EXPECT_EQ(vI, Vector3(9, 9, 9));
}

// 0 to 2 count the points found, while 3 is the code for a triangle lying in the plane. A vertex
// in the plane belongs to two edges but is counted once.
TEST(PathGeometryTest, TrianglePlaneIntersectionCountsTouchingAndCrossingPoints)
{
    const Vector4 vGround(0, 0, 1, 0);
    Vector3 vI0, vI1;
    // Two edges cross the plane.
    EXPECT_EQ(IntersectTrianglePlane({0, 0, -2}, {4, 0, 2}, {0, 4, 2}, vGround, vI0, vI1), 2);
    EXPECT_TRUE(IsNear(vI0, Vector3(2, 0, 0)));
    EXPECT_TRUE(IsNear(vI1, Vector3(0, 2, 0)));
    // A vertex in the plane and the opposite edge crossing it.
    EXPECT_EQ(IntersectTrianglePlane({0, 0, 0}, {4, 0, 2}, {4, 4, -2}, vGround, vI0, vI1), 2);
    EXPECT_EQ(vI0, Vector3(0, 0, 0));
    EXPECT_TRUE(IsNear(vI1, Vector3(4, 2, 0)));
    // One vertex touches, the others stay above.
    EXPECT_EQ(IntersectTrianglePlane({1, 1, 0}, {4, 0, 2}, {0, 4, 2}, vGround, vI0, vI1), 1);
    EXPECT_EQ(vI0, Vector3(1, 1, 0));
    // An edge in the plane: its two ends.
    EXPECT_EQ(IntersectTrianglePlane({0, 0, 0}, {4, 0, 0}, {0, 4, 2}, vGround, vI0, vI1), 2);
    EXPECT_EQ(vI0, Vector3(0, 0, 0));
    EXPECT_EQ(vI1, Vector3(4, 0, 0));
    EXPECT_EQ(IntersectTrianglePlane({0, 0, 1}, {4, 0, 2}, {0, 4, 2}, vGround, vI0, vI1), 0);
    // The triangle's own plane: coplanar.
    const Vector3 vV0(0, 0, 3), vV1(0, 4, 3), vV2(4, 0, 3);
    EXPECT_EQ(IntersectTrianglePlane(vV0, vV1, vV2, PlaneFromPoints(vV0, vV1, vV2), vI0, vI1), 3);
    EXPECT_EQ(vI0, vV0);
    EXPECT_EQ(vI1, vV1);
}

TEST(PathGeometryTest, PointInTriangleCountsTheEdgesAsInside)
{
    const Vector3 vV0(0, 0, 0), vV1(4, 0, 0), vV2(0, 4, 0);
    EXPECT_TRUE(IsPointInTriangle({1, 1, 0}, vV0, vV1, vV2));
    EXPECT_TRUE(IsPointInTriangle({2, 0, 0}, vV0, vV1, vV2));
    EXPECT_TRUE(IsPointInTriangle({2, 2, 0}, vV0, vV1, vV2));
    EXPECT_TRUE(IsPointInTriangle(vV2, vV0, vV1, vV2));
    EXPECT_FALSE(IsPointInTriangle({3, 3, 0}, vV0, vV1, vV2));
    EXPECT_FALSE(IsPointInTriangle({-1, 1, 0}, vV0, vV1, vV2));
    // Either winding.
    EXPECT_TRUE(IsPointInTriangle({1, 1, 0}, vV0, vV2, vV1));
    EXPECT_FALSE(IsPointInTriangle({3, 3, 0}, vV0, vV2, vV1));
}

TEST(PathGeometryTest, TriangleIntersectionGivesTheCrossingOrTheCoveredVertices)
{
    const Triangle oFlat{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    Vector3 vI0, vI1;
    // An upright triangle piercing the flat one: its crossing points that lie in the flat triangle.
    const Triangle oUpright{{2, 2, -3}, {2, 2, 3}, {8, -4, 3}};
    // The upright triangle meets the ground plane from (2, 2, 0) to (5, -1, 0). The second end is
    // outside the flat triangle, so the stretch is cut where it leaves it, at Y = 0: (4, 0, 0).
    EXPECT_EQ(IntersectTriangles(oUpright, oFlat, vI0, vI1), 2);
    EXPECT_TRUE(IsNear(vI0, Vector3(2, 2, 0)));
    EXPECT_TRUE(IsNear(vI1, Vector3(4, 0, 0)));
    // Far to the side: the planes cross, the triangles do not.
    EXPECT_EQ(IntersectTriangles({{20, 2, -3}, {20, 2, 3}, {26, -4, 3}}, oFlat, vI0, vI1), 0);
    // Parallel planes.
    EXPECT_EQ(IntersectTriangles({{0, 0, 1}, {10, 0, 1}, {0, 10, 1}}, oFlat, vI0, vI1), 0);
    // The same plane: T1's vertices inside T2, the first in vI0 and the last in vI1.
    EXPECT_EQ(IntersectTriangles({{1, 1, 0}, {20, 1, 0}, {2, 2, 0}}, oFlat, vI0, vI1), 2);
    // (20, 1, 0) lies outside T2 and is passed over, so the last vertex found is the third of T1.
    EXPECT_EQ(vI0, Vector3(1, 1, 0));
    EXPECT_EQ(vI1, Vector3(2, 2, 0));
    // Corners on corners count as inside, so the code is 3; the middle vertex is counted but not
    // handed out.
    EXPECT_EQ(IntersectTriangles(oFlat, oFlat, vI0, vI1), 3);
    EXPECT_EQ(vI0, oFlat.m_vV0);
    EXPECT_EQ(vI1, oFlat.m_vV2);
}
