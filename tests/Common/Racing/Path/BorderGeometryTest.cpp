/*
 * Checks the geometry helpers for border triangles with small hand-computed inputs: clipping one
 * edge to another, matching shared vertex indices, circumcircles, the side corridor along a
 * segment, and contact between two triangles. The triangle tests build their inputs through one
 * helper, which fills in the derived fields from three corners. The overlap and corridor tests
 * walk tables of named cases. Expected points are mostly compared exactly, which works because the
 * coordinates are short binary fractions.
 */
#include "Common/Racing/Path/BorderGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using Corvane::Math::Vector3;

namespace
{

// The winding of the three vertices decides which way the normal points. The vertices have to be
// stored before the circle is computed from the triangle.
BorderTriangle MakeTriangle(const Vector3& vV0, const Vector3& vV1, const Vector3& vV2)
{
    BorderTriangle oTriangle;
    oTriangle.m_avVertices = {vV0, vV1, vV2};
    oTriangle.m_vNormal = (vV1 - vV0).Cross(vV2 - vV0).GetNormalized();
    ComputeCircumcircle(oTriangle);
    return oTriangle;
}

// Edge B and the result expected when it is clipped to edge A. vStart and vEnd are compared only
// where bOverlap is true, so the other cases leave them empty.
struct OverlapCase
{
    const char* szName;
    Vector3 vB0;
    Vector3 vB1;
    bool bOverlap;
    Vector3 vStart;
    Vector3 vEnd;
};

TEST(BorderGeometryTest, CollinearOverlapsClipEdgeBToEdgeA)
{
    const Vector3 vA0(0.0f, 0.0f, 0.0f);
    const Vector3 vA1(10.0f, 0.0f, 0.0f);
    // The overlap keeps B's direction: B from 3 to -5 gives 3 to 0, not 0 to 3. Sharing only the
    // point at 10 is no overlap. With a tolerance of 1, points 0.5 off the line pass and keep
    // their offset, while one 1.5 off rejects the edge.
    const std::vector<OverlapCase> vCases = {
        {"inside", {2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, true, {2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
        {"B0 inside, B1 before A0", {3.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, true, {3.0f, 0.0f, 0.0f}, vA0},
        {"covering A", {-1.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}, true, vA0, vA1},
        {"B1 exactly at A1 is within",
         {5.0f, 0.0f, 0.0f},
         {10.0f, 0.0f, 0.0f},
         true,
         {5.0f, 0.0f, 0.0f},
         vA1},
        {"both before A", {-3.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, false, {}, {}},
        {"B0 at A1, B1 beyond", {10.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}, false, {}, {}},
        {"within tolerance of the line",
         {2.0f, 0.5f, 0.0f},
         {4.0f, -0.5f, 0.0f},
         true,
         {2.0f, 0.5f, 0.0f},
         {4.0f, -0.5f, 0.0f}},
        {"off the line", {2.0f, 1.5f, 0.0f}, {4.0f, 0.0f, 0.0f}, false, {}, {}},
    };
    for (const OverlapCase& oCase : vCases)
    {
        SCOPED_TRACE(oCase.szName);
        Vector3 vStart;
        Vector3 vEnd;
        // A wrong answer here ends the whole test, so later cases do not run.
        ASSERT_EQ(GetCollinearOverlap(vA0, vA1, oCase.vB0, oCase.vB1, 1.0f, vStart, vEnd), oCase.bOverlap);
        if (oCase.bOverlap)
        {
            EXPECT_EQ(vStart, oCase.vStart);
            EXPECT_EQ(vEnd, oCase.vEnd);
        }
    }
}

TEST(BorderGeometryTest, TwoSharedVertexIndicesMakeASharedEdgeButThreeDoNot)
{
    int iEdgeA = -1;
    int iEdgeB = -1;
    ASSERT_TRUE(FindSharedEdge({0, 1, 2}, {2, 1, 3}, iEdgeA, iEdgeB));
    EXPECT_EQ(iEdgeA, 1); // A's slots 1 and 2
    EXPECT_EQ(iEdgeB, 0); // B's slots 1 and 0
    // Edge i runs from slot i to the next slot, wrapping round. Indices 5 and 0 sit in slots 0 and
    // 2 of both triangles, which is the closing edge 2.
    ASSERT_TRUE(FindSharedEdge({5, 1, 0}, {0, 7, 5}, iEdgeA, iEdgeB));
    EXPECT_EQ(iEdgeA, 2);
    EXPECT_EQ(iEdgeB, 2);
    EXPECT_FALSE(FindSharedEdge({0, 1, 2}, {2, 0, 1}, iEdgeA, iEdgeB));
    EXPECT_FALSE(FindSharedEdge({0, 1, 2}, {2, 4, 5}, iEdgeA, iEdgeB));
}

TEST(BorderGeometryTest, TheCircleRunsThroughTheVerticesAndALineOfVerticesHasNone)
{
    // With a right angle at the first vertex, the centre is the middle of the long side, (2, 1),
    // and the radius is sqrt(4 + 1).
    const BorderTriangle oRight = MakeTriangle({0.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}, {0.0f, 2.0f, 1.0f});
    EXPECT_NEAR(oRight.m_vCircleCentre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(oRight.m_vCircleCentre.y, 1.0f, 1e-5f);
    EXPECT_NEAR(oRight.m_vCircleCentre.z, 1.0f, 1e-5f);
    EXPECT_NEAR(oRight.m_fCircleRadius, std::sqrt(5.0f), 1e-5f);

    const BorderTriangle oLine = MakeTriangle({3.0f, 4.0f, 0.0f}, {4.0f, 5.0f, 0.0f}, {5.0f, 6.0f, 0.0f});
    EXPECT_EQ(oLine.m_vCircleCentre, Vector3());
    // The centre stays at the origin, and 5 is the distance from there to the first vertex (3, 4,
    // 0).
    EXPECT_FLOAT_EQ(oLine.m_fCircleRadius, 5.0f);
}

TEST(BorderGeometryTest, TheCorridorTakesTrianglesOnItsSideAlongTheSegment)
{
    const Vector3 vP(0.0f, 0.0f, 0.0f);
    const Vector3 vD(1.0f, 0.0f, 0.0f);
    const Vector3 vUp(0.0f, 0.0f, 1.0f);
    const float fLength = 10.0f;
    struct CorridorCase
    {
        const char* szName;
        BorderTriangle oTriangle;
        BorderSide eSide;
        bool bIn;
    };
    // Driving +X with Z up, left is +Y. A triangle ending at x = -0.5 still counts as reaching the
    // start, but one ending at -1 does not.
    const std::vector<CorridorCase> vCases = {
        {"left beside", MakeTriangle({2.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 0.0f}),
         BorderSide::E_LEFT, true},
        {"left beside, right pass", MakeTriangle({2.0f, 1.0f, 0.0f}, {4.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 0.0f}),
         BorderSide::E_RIGHT, false},
        {"wholly behind the start",
         MakeTriangle({-5.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {-3.0f, 3.0f, 0.0f}), BorderSide::E_LEFT,
         false},
        {"reaching the start", MakeTriangle({-5.0f, 1.0f, 0.0f}, {-0.5f, 1.0f, 0.0f}, {-3.0f, 3.0f, 0.0f}),
         BorderSide::E_LEFT, true},
        {"wholly beyond the end",
         MakeTriangle({11.0f, -1.0f, 0.0f}, {14.0f, -1.0f, 0.0f}, {12.0f, -3.0f, 0.0f}), BorderSide::E_RIGHT,
         false},
        {"too far aside", MakeTriangle({2.0f, 60.0f, 0.0f}, {4.0f, 60.0f, 0.0f}, {3.0f, 62.0f, 0.0f}),
         BorderSide::E_LEFT, false},
    };
    for (const CorridorCase& oCase : vCases)
    {
        SCOPED_TRACE(oCase.szName);
        EXPECT_EQ(IsTriangleInCorridor(oCase.oTriangle, vP, vD, fLength, vUp, oCase.eSide, 50.0f), oCase.bIn);
    }
}

TEST(BorderGeometryTest, TrianglesOnTwoEdgesOfOneLineTouchAlongTheirOverlap)
{
    const BorderTriangle oA = MakeTriangle({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f});
    const BorderTriangle oB = MakeTriangle({4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 3.0f}, {12.0f, 0.0f, 0.0f});
    Vector3 vStart;
    Vector3 vEnd;
    ASSERT_TRUE(FindTriangleContact(oA, oB, 0.1f, vStart, vEnd));
    // B's closing edge runs from x = 12 to 4, and clipping it to A's first edge gives 10 to 4, in
    // B's direction.
    EXPECT_EQ(vStart, Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(vEnd, Vector3(4.0f, 0.0f, 0.0f));
}

} // namespace
