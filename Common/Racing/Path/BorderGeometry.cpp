/*
 * Tests how road triangles touch and whether one is worth searching from a path segment.
 * FindSharedEdge compares vertex indices alone, while FindTriangleContact works on positions,
 * trying GetCollinearOverlap on the edge pairs before it cuts the triangles. ComputeCircumcircle
 * needs the vertices and normal filled in, and its circle must be in place before
 * IsTriangleInCorridor uses it as a coarse distance test.
 */
#include "Common/Racing/Path/BorderGeometry.h"

#include "Common/Racing/Path/PathGeometry.h"
#include "Corvane/Math/Vector4.h"

using Corvane::Math::Vector3;
using Corvane::Math::Vector4;

namespace
{

// The edge number of two vertex slots: 0-1 is edge 0, 1-2 edge 1, 0-2 edge 2.
int EdgeOfSlots(int iSlot0, int iSlot1)
{
    // The three pairs of different slots have different sums (1, 3 and 2), so the order of the two
    // does not matter.
    const int iSum = iSlot0 + iSlot1;
    return iSum == 1 ? 0 : (iSum == 3 ? 1 : 2);
}

// One end of a collinear overlap: A's start before A, B's point within A, A's end beyond it. The end
// parameter counts exactly 1 as within A, the start parameter does not.
Vector3 OverlapEnd(float fS, bool bStart, const Vector3& vA0, const Vector3& vA1, const Vector3& vB)
{
    if (fS < 0.0f)
    {
        return vA0;
    }
    const bool bWithin = bStart ? fS < 1.0f : fS <= 1.0f;
    return bWithin ? vB : vA1;
}

bool IsNearLine(const Vector3& vA0, const Vector3& vA1, const Vector3& vB, float fTolerance)
{
    const Vector3 vProjection = vA0 + (vA1 - vA0) * ProjectionParameter(vA0, vA1, vB);
    return (vB - vProjection).LengthSquared() <= fTolerance * fTolerance;
}

} // namespace

bool IsOnBorderSide(const Vector3& vQ, const Vector3& vP, const Vector3& vD, const Vector3& vUp,
                    BorderSide eSide)
{
    // A point straight on the line gives 0 and counts as right, so no point falls on both sides or
    // on neither.
    const bool bRight = vUp.Dot(vD.Cross(vQ - vP)) <= 0.0f;
    return bRight == (eSide == BorderSide::E_RIGHT);
}

bool FindSharedEdge(const std::array<std::int32_t, 3>& aA, const std::array<std::int32_t, 3>& aB, int& iEdgeA,
                    int& iEdgeB)
{
    std::array<int, 3> aSlotsA{};
    std::array<int, 3> aSlotsB{};
    int iFound = 0;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            if (aA[i] == aB[j])
            {
                aSlotsA[iFound] = i;
                aSlotsB[iFound] = j;
                ++iFound;
                // Stopping at the first match counts each slot of A once, so iFound cannot run
                // past the three entries.
                break;
            }
        }
    }
    if (iFound != 2)
    {
        return false;
    }
    iEdgeA = EdgeOfSlots(aSlotsA[0], aSlotsA[1]);
    iEdgeB = EdgeOfSlots(aSlotsB[0], aSlotsB[1]);
    return true;
}

bool GetCollinearOverlap(const Vector3& vA0, const Vector3& vA1, const Vector3& vB0, const Vector3& vB1,
                         float fTolerance, Vector3& vStart, Vector3& vEnd)
{
    if (!IsNearLine(vA0, vA1, vB0, fTolerance) || !IsNearLine(vA0, vA1, vB1, fTolerance))
    {
        return false;
    }
    const float fS0 = ProjectionParameter(vA0, vA1, vB0);
    const float fS1 = ProjectionParameter(vA0, vA1, vB1);
    // B may run against A. With A from 0 to 10 m and B from 15 to 5 m the parameters are 1.5 and
    // 0.5: B is kept, the start becomes A1 and the end B1.
    if ((fS0 < 0.0f && fS1 < 0.0f) || (fS0 >= 1.0f && fS1 > 1.0f))
    {
        return false;
    }
    vStart = OverlapEnd(fS0, true, vA0, vA1, vB0);
    vEnd = OverlapEnd(fS1, false, vA0, vA1, vB1);
    return true;
}

bool FindTriangleContact(const BorderTriangle& oA, const BorderTriangle& oB, float fTolerance,
                         Vector3& vStart, Vector3& vEnd)
{
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            if (GetCollinearOverlap(oA.m_avVertices[i], oA.m_avVertices[(i + 1) % 3], oB.m_avVertices[j],
                                    oB.m_avVertices[(j + 1) % 3], fTolerance, vStart, vEnd))
            {
                return true;
            }
        }
    }
    const Triangle oTriangleA{oA.m_avVertices[0], oA.m_avVertices[1], oA.m_avVertices[2]};
    const Triangle oTriangleB{oB.m_avVertices[0], oB.m_avVertices[1], oB.m_avVertices[2]};
    return IntersectTriangles(oTriangleA, oTriangleB, vStart, vEnd) == 2;
}

bool IsTriangleInCorridor(const BorderTriangle& oTriangle, const Vector3& vP, const Vector3& vD,
                          float fLength, const Vector3& vUp, BorderSide eSide, float fMaxDistance)
{
    // Adding the circle's radius keeps a large triangle whose centre is far off but whose edge may
    // be near.
    const float fReach = oTriangle.m_fCircleRadius + fMaxDistance;
    if (PointSegmentDistanceSquared(vP, vP + vD * fLength, oTriangle.m_vCircleCentre) > fReach * fReach)
    {
        return false;
    }
    bool bOnSide = false;
    bool bAllBehind = true;
    bool bAllBeyond = true;
    for (const Vector3& vVertex : oTriangle.m_avVertices)
    {
        bOnSide = bOnSide || IsOnBorderSide(vVertex, vP, vD, vUp, eSide);
        const float fAlong = (vVertex - vP).Dot(vD);
        // D must be of unit length, as fAlong is compared in metres. For a 20 m segment the limits
        // are -2 m and 22 m; a triangle with vertices at -5 m and 30 m spans the segment and
        // passes both.
        bAllBehind = bAllBehind && fAlong <= -0.1f * fLength;
        bAllBeyond = bAllBeyond && fAlong >= 1.1f * fLength;
    }
    return bOnSide && !bAllBehind && !bAllBeyond;
}

void ComputeCircumcircle(BorderTriangle& oTriangle)
{
    const Vector3& vV0 = oTriangle.m_avVertices[0];
    const Vector3& vV1 = oTriangle.m_avVertices[1];
    const Vector3& vV2 = oTriangle.m_avVertices[2];
    const Vector3 vMid12 = (vV1 + vV2) * 0.5f;
    const Vector3 vMid02 = (vV0 + vV2) * 0.5f;
    // The cross product is at right angles to edge 1-2 and stays in the triangle's plane. Points
    // along it are equally far from V1 and V2, those on vPlane from V0 and V2, so their crossing
    // is the centre.
    const Vector3 vBisector = oTriangle.m_vNormal.Cross(vV1 - vV2);
    const Vector3 vPlaneNormal = (vV0 - vV2).GetNormalized();
    const Vector4 vPlane(vPlaneNormal.x, vPlaneNormal.y, vPlaneNormal.z, -vPlaneNormal.Dot(vMid02));
    Vector3 vCentre;
    oTriangle.m_vCircleCentre = Vector3();
    if (IntersectSegmentPlane(vMid12, vMid12 + vBisector, vPlane, vCentre) == 1)
    {
        oTriangle.m_vCircleCentre = vCentre;
    }
    oTriangle.m_fCircleRadius = (vV0 - oTriangle.m_vCircleCentre).Length();
}
