/*
 * Works out how points, segments, planes and triangles lie to each other, as plain functions of
 * their arguments. Point distances first compute an unclamped projection parameter and clamp it in
 * a second step. The segment test divides by a cross product and hands parallel input on to
 * separate cases for single points and for overlaps. The triangle test cuts each triangle with the
 * other's plane and keeps the cut points inside the other triangle, unless the two share a plane.
 * Callers must read the returned count before the output points, which may be left unwritten.
 */
#include "Common/Racing/Path/PathGeometry.h"

#include "Corvane/Math/Plane.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

using Corvane::Math::Vector3;
using Corvane::Math::Vector4;

namespace
{

constexpr float PARALLEL_2D = 1e-08f;    // |cross| below this: the 2D segments are parallel
constexpr float PARALLEL_PLANE = 1e-05f; // |n . D| below this: the line runs along the plane
constexpr float NORMALIZE_MIN = 1e-08f;  // FastNormalize leaves shorter vectors alone

float Dot2D(const Vector3& vA, const Vector3& vB)
{
    return vA.x * vB.x + vA.y * vB.y;
}

// The z component of a x b.
float Perp2D(const Vector3& vA, const Vector3& vB)
{
    return vA.x * vB.y - vA.y * vB.x;
}

float LengthSquared2D(const Vector3& vV)
{
    return Dot2D(vV, vV);
}

bool IsInUnitRange(float fT)
{
    return fT >= 0.0f && fT <= 1.0f;
}

// The squared distance from P to the segment A-B given P's projection parameter t on it.
float ClampedDistanceSquared(const Vector3& vA, const Vector3& vB, const Vector3& vP, float fT)
{
    // Outside 0..1 the nearest point is an end, not the projection. For A = (0,0,0), B = (10,0,0)
    // and P = (12,3,0), t is 1.2, so the result is the squared distance to B, 4 + 9 = 13.
    if (fT < 0.0f)
    {
        return (vA - vP).LengthSquared();
    }
    if (fT > 1.0f)
    {
        return (vB - vP).LengthSquared();
    }
    return ((1.0f - fT) * vA + fT * vB - vP).LengthSquared();
}

float ClampedDistanceSquared2D(const Vector3& vA, const Vector3& vB, const Vector3& vP, float fT)
{
    if (fT < 0.0f)
    {
        return LengthSquared2D(vA - vP);
    }
    if (fT > 1.0f)
    {
        return LengthSquared2D(vB - vP);
    }
    return LengthSquared2D((1.0f - fT) * vA + fT * vB - vP);
}

// Collinear segments of which at least one is a single point (du or dv is 0).
int IntersectDegenerateSegments2D(const Segment& oS1, const Segment& oS2, float fDu, float fDv, Vector3& vI0)
{
    // Two single points pass the caller's collinearity test wherever they lie, because every cross
    // product with a zero direction is 0. Only this exact comparison tells whether they meet.
    if (fDu == 0.0f && fDv == 0.0f)
    {
        if (oS1.m_vP0.x != oS2.m_vP0.x || oS1.m_vP0.y != oS2.m_vP0.y)
        {
            return 0;
        }
        vI0 = oS1.m_vP0;
        return 1;
    }
    // S1 is a point already known to be on the line of S2, which is what IsPointInSegment2D
    // requires, so checking the extent is enough.
    if (fDu == 0.0f)
    {
        if (!IsPointInSegment2D(oS1.m_vP0, oS2))
        {
            return 0;
        }
        vI0 = oS1.m_vP0;
        return 1;
    }
    if (!IsPointInSegment2D(oS2.m_vP0, oS1))
    {
        return 0;
    }
    vI0 = oS2.m_vP0;
    return 1;
}

// Collinear segments of non-zero length: the part of S1 that lies on S2, as parameters along S2.
int IntersectCollinearSegments2D(const Segment& oS1, const Segment& oS2, Vector3& vI0, Vector3& vI1)
{
    const Vector3 vV = oS2.m_vP1 - oS2.m_vP0;
    const Vector3 vW = oS1.m_vP0 - oS2.m_vP0;
    const Vector3 vW2 = oS1.m_vP1 - oS2.m_vP0;
    // S2 has a length here, so when its x extent is 0 its y extent is not, and neither division is
    // by zero.
    float fT0 = vV.x != 0.0f ? vW.x / vV.x : vW.y / vV.y;
    float fT1 = vV.x != 0.0f ? vW2.x / vV.x : vW2.y / vV.y;
    if (fT0 > fT1)
    {
        std::swap(fT0, fT1);
    }
    if (fT0 > 1.0f || fT1 < 0.0f)
    {
        return 0;
    }
    // The overlap is what both ranges share. With S2 from x = 0 to 10 and S1 from 14 to 4, the
    // parameters 1.4 and 0.4 are swapped and cut to 0.4 and 1, giving x = 4 and x = 10. If S1 runs
    // from 10 to 20 instead, both become 1 and a single point is returned.
    fT0 = fT0 < 0.0f ? 0.0f : fT0;
    fT1 = fT1 > 1.0f ? 1.0f : fT1;
    vI0 = oS2.m_vP0 + fT0 * vV;
    if (fT0 == fT1)
    {
        return 1;
    }
    vI1 = oS2.m_vP0 + fT1 * vV;
    return 2;
}

// Adds a found point to the first free of the two outputs; true once both are filled.
bool AddFoundPoint(const Vector3& vPoint, int& iCount, Vector3& vI0, Vector3& vI1)
{
    (iCount == 0 ? vI0 : vI1) = vPoint;
    ++iCount;
    return iCount == 2;
}

} // namespace

float ProjectionParameter(const Vector3& vA, const Vector3& vB, const Vector3& vP)
{
    // Equal ends would divide zero by zero. The 0 returned instead makes the distance functions
    // measure to A.
    if (vA == vB)
    {
        return 0.0f;
    }
    const Vector3 vAB = vB - vA;
    return (vP - vA).Dot(vAB) / vAB.LengthSquared();
}

float ProjectionParameter2D(const Vector3& vA, const Vector3& vB, const Vector3& vP)
{
    if (vA.x == vB.x && vA.y == vB.y)
    {
        return 0.0f;
    }
    const Vector3 vAB = vB - vA;
    return Dot2D(vP - vA, vAB) / LengthSquared2D(vAB);
}

float PointSegmentDistanceSquared(const Vector3& vA, const Vector3& vB, const Vector3& vP)
{
    return ClampedDistanceSquared(vA, vB, vP, ProjectionParameter(vA, vB, vP));
}

float PointSegmentDistanceSquared2D(const Vector3& vA, const Vector3& vB, const Vector3& vP)
{
    return ClampedDistanceSquared2D(vA, vB, vP, ProjectionParameter2D(vA, vB, vP));
}

Vector3 CatmullRomPoint(const Vector3& vP0, const Vector3& vP1, const Vector3& vP2, const Vector3& vP3,
                        float fT, float fK)
{
    if (fT == 0.0f)
    {
        return vP1;
    }
    const Vector3 vC1 = vP1 + (vP2 - vP0) / fK;
    const Vector3 vC2 = vP2 + (vP1 - vP3) / fK;
    const float fU = 1.0f - fT;
    return (fU * fU * fU) * vP1 + (3.0f * fU * fU * fT) * vC1 + (3.0f * fU * fT * fT) * vC2 +
           (fT * fT * fT) * vP2;
}

float FastSqrt(float fSquared)
{
    // Halving the exponent of the bit pattern is a square root to within a few per cent.
    const std::int32_t iBits = std::bit_cast<std::int32_t>(fSquared);
    // For 4.0 the bits 0x40800000 become 0x40000000, exactly 2.0; for 2.0 they become 0x3FC00000,
    // which is 1.5 instead of 1.414. An input of 0 gives a tiny positive number, not 0.
    return std::bit_cast<float>(((iBits - 0x800000) >> 1) + 0x20000000);
}

float FastNormalize(Vector3& vV)
{
    const float fEstimate = FastSqrt(vV.x * vV.x + vV.y * vV.y + vV.z * vV.z);
    // The estimate for a zero vector stays far below this limit, so such a vector is not blown up.
    // Scaled vectors are only roughly of unit length: a squared length of 2 ends up at 1.414 /
    // 1.5, about 0.94.
    if (fEstimate > NORMALIZE_MIN)
    {
        vV *= 1.0f / fEstimate;
    }
    return fEstimate;
}

bool IsPointInSegment2D(const Vector3& vP, const Segment& oS)
{
    // One coordinate is enough for a point on the line. It is x unless the segment has no x
    // extent, where x could not tell its points apart. Both orders of the ends are tested below.
    const float fA = oS.m_vP0.x != oS.m_vP1.x ? oS.m_vP0.x : oS.m_vP0.y;
    const float fB = oS.m_vP0.x != oS.m_vP1.x ? oS.m_vP1.x : oS.m_vP1.y;
    const float fP = oS.m_vP0.x != oS.m_vP1.x ? vP.x : vP.y;
    return (fA <= fP && fP <= fB) || (fA >= fP && fP >= fB);
}

int IntersectSegments2D(const Segment& oS1, const Segment& oS2, Vector3& vI0, Vector3& vI1)
{
    const Vector3 vU = oS1.m_vP1 - oS1.m_vP0;
    const Vector3 vV = oS2.m_vP1 - oS2.m_vP0;
    const Vector3 vW = oS1.m_vP0 - oS2.m_vP0;
    const float fD = Perp2D(vU, vV);
    if (std::fabs(fD) >= PARALLEL_2D)
    {
        // Fractions along S1 and S2 where their lines cross. For S1 from (0,0) to (4,0) and S2
        // from (1,-1) to (1,3), D is 16 and both s and t are 4 / 16 = 0.25, giving the point
        // (1,0).
        const float fS = Perp2D(vV, vW) / fD;
        if (!IsInUnitRange(fS))
        {
            return 0;
        }
        const float fT = Perp2D(vU, vW) / fD;
        if (!IsInUnitRange(fT))
        {
            return 0;
        }
        vI0 = oS1.m_vP0 + fS * vU;
        return 1;
    }
    // Parallel segments meet only on one common line, and this test is exact, without a tolerance.
    // Zero-length segments come this way too, as their cross product is 0.
    if (Perp2D(vU, vW) != 0.0f || Perp2D(vV, vW) != 0.0f)
    {
        return 0;
    }
    const float fDu = Dot2D(vU, vU);
    const float fDv = Dot2D(vV, vV);
    if (fDu == 0.0f || fDv == 0.0f)
    {
        return IntersectDegenerateSegments2D(oS1, oS2, fDu, fDv, vI0);
    }
    return IntersectCollinearSegments2D(oS1, oS2, vI0, vI1);
}

float SegmentDistanceSquared2D(const Segment& oS1, const Segment& oS2)
{
    Vector3 vI0;
    Vector3 vI1;
    if (IntersectSegments2D(oS1, oS2, vI0, vI1) != 0)
    {
        return 0.0f;
    }
    // When segments do not cross, an end of one of them is always among the closest pair of
    // points, so these four distances are enough.
    const float aDistances[] = {PointSegmentDistanceSquared2D(oS1.m_vP0, oS1.m_vP1, oS2.m_vP0),
                                PointSegmentDistanceSquared2D(oS1.m_vP0, oS1.m_vP1, oS2.m_vP1),
                                PointSegmentDistanceSquared2D(oS2.m_vP0, oS2.m_vP1, oS1.m_vP0),
                                PointSegmentDistanceSquared2D(oS2.m_vP0, oS2.m_vP1, oS1.m_vP1)};
    float fBest = aDistances[0];
    for (float fDistance : aDistances)
    {
        fBest = fDistance < fBest ? fDistance : fBest;
    }
    return fBest;
}

Vector4 PlaneFromPoints(const Vector3& vP0, const Vector3& vP1, const Vector3& vP2)
{
    // The factor order decides the facing: (0,0,5), (1,0,5), (0,1,5), anticlockwise from above,
    // give the normal (0,0,-1) and the offset 5. Swapping two points negates the whole plane.
    const Vector3 vNormal = (vP2 - vP0).Cross(vP1 - vP0).GetNormalized();
    return Vector4(vNormal.x, vNormal.y, vNormal.z, -vNormal.Dot(vP0));
}

int IntersectSegmentPlane(const Vector3& vP0, const Vector3& vP1, const Vector4& vPlane, Vector3& vI)
{
    const Vector3 vNormal(vPlane.x, vPlane.y, vPlane.z);
    const Vector3 vD = vP1 - vP0;
    const float fDen = vNormal.Dot(vD);
    // Putting P0 + t * D into the plane equation gives t = fNum / fDen. Nothing limits t to 0..1,
    // so a caller that needs a point within the segment must ensure that itself.
    const float fNum = -(vNormal.Dot(vP0) + vPlane.w);
    if (std::fabs(fDen) >= PARALLEL_PLANE)
    {
        vI = vP0 + (fNum / fDen) * vD;
        return 1;
    }
    return fNum == 0.0f ? 2 : 0;
}

int IntersectTrianglePlane(const Vector3& vV0, const Vector3& vV1, const Vector3& vV2, const Vector4& vPlane,
                           Vector3& vI0, Vector3& vI1)
{
    // The comparison covers the sign of the normal, so the order of the vertices matters as well
    // as the plane they lie in.
    if (PlaneFromPoints(vV0, vV1, vV2) == vPlane)
    {
        vI0 = vV0;
        vI1 = vV1;
        return 3;
    }
    const Vector3* aVertices[] = {&vV0, &vV1, &vV2};
    const float aDistances[] = {Corvane::Math::VectorDistanceToPlane(vV0, vPlane),
                                Corvane::Math::VectorDistanceToPlane(vV1, vPlane),
                                Corvane::Math::VectorDistanceToPlane(vV2, vPlane)};
    int iCount = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Vertices in the plane are collected before the edges are cut. With distances 0, 2 and
        // -2, V0 is taken here and the edge from V1 to V2 supplies the second point.
        if (aDistances[i] == 0.0f && AddFoundPoint(*aVertices[i], iCount, vI0, vI1))
        {
            return 2;
        }
    }
    // Each edge as (from, to) and, should it lie in the plane, the two ends reported for it.
    struct Edge
    {
        int iFrom, iTo, iEnd0, iEnd1;
    };
    constexpr Edge aEdges[] = {{0, 1, 0, 1}, {1, 2, 2, 1}, {2, 0, 0, 2}};
    for (const Edge& oEdge : aEdges)
    {
        // Only ends on strictly opposite sides are cut. An edge with an end in the plane gives a
        // product of 0 and is skipped, otherwise a vertex found above would be counted again.
        if (aDistances[oEdge.iFrom] * aDistances[oEdge.iTo] >= 0.0f)
        {
            continue;
        }
        Vector3& vFree = iCount == 0 ? vI0 : vI1;
        const int iFound =
            IntersectSegmentPlane(*aVertices[oEdge.iFrom], *aVertices[oEdge.iTo], vPlane, vFree);
        if (iFound == 2)
        {
            vI0 = *aVertices[oEdge.iEnd0];
            vI1 = *aVertices[oEdge.iEnd1];
            return 2;
        }
        iCount += iFound;
        if (iCount == 2)
        {
            return 2;
        }
    }
    return iCount;
}

bool IsPointInTriangle(const Vector3& vP, const Vector3& vV0, const Vector3& vV1, const Vector3& vV2)
{
    // Inside the triangle the three cross products point the same way. For (0,0), (4,0), (0,4) and
    // P = (1,1) their z values are -4, -8 and -4, so both dot products are positive; for P = (5,1)
    // the second is 8, and the first dot product is negative.
    const Vector3 vC1 = (vP - vV0).Cross(vV1 - vV0);
    const Vector3 vC2 = (vP - vV1).Cross(vV2 - vV1);
    const Vector3 vC3 = (vP - vV2).Cross(vV0 - vV2);
    return vC1.Dot(vC2) >= 0.0f && vC1.Dot(vC3) >= 0.0f;
}

int IntersectTriangles(const Triangle& oT1, const Triangle& oT2, Vector3& vI0, Vector3& vI1)
{
    const Vector4 vPlane1 = PlaneFromPoints(oT1.m_vV0, oT1.m_vV1, oT1.m_vV2);
    const Vector4 vPlane2 = PlaneFromPoints(oT2.m_vV0, oT2.m_vV1, oT2.m_vV2);
    Vector3 aJ[2];
    const int iFirst = IntersectTrianglePlane(oT1.m_vV0, oT1.m_vV1, oT1.m_vV2, vPlane2, aJ[0], aJ[1]);
    int iCount = 0;
    if (iFirst == 3)
    {
        for (const Vector3* pVertex : {&oT1.m_vV0, &oT1.m_vV1, &oT1.m_vV2})
        {
            if (!IsPointInTriangle(*pVertex, oT2.m_vV0, oT2.m_vV1, oT2.m_vV2))
            {
                continue;
            }
            // The first vertex inside sets both ends, each later one the second end.
            if (iCount == 0)
            {
                vI0 = *pVertex;
            }
            vI1 = *pVertex;
            ++iCount;
        }
        return iCount;
    }
    // Touching the other plane with a single vertex counts as no meeting, since a stretch needs
    // two points.
    if (iFirst != 2)
    {
        return 0;
    }
    Vector3 aK[2];
    if (IntersectTrianglePlane(oT2.m_vV0, oT2.m_vV1, oT2.m_vV2, vPlane1, aK[0], aK[1]) != 2)
    {
        return 0;
    }
    // The crossing points of T1 that lie in T2, then those of T2 that lie in T1.
    for (const Vector3& vPoint : aJ)
    {
        // Both pairs of points lie on the line where the two planes cross, so the ends of the
        // stretch common to both triangles are among these four points.
        if (IsPointInTriangle(vPoint, oT2.m_vV0, oT2.m_vV1, oT2.m_vV2) &&
            AddFoundPoint(vPoint, iCount, vI0, vI1))
        {
            return 2;
        }
    }
    for (const Vector3& vPoint : aK)
    {
        if (IsPointInTriangle(vPoint, oT1.m_vV0, oT1.m_vV1, oT1.m_vV2) &&
            AddFoundPoint(vPoint, iCount, vI0, vI1))
        {
            return 2;
        }
    }
    return iCount;
}
