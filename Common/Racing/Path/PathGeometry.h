#pragma once
// Geometry shared by the paths, the computer drivers, the ghost track and the border generator:
// projections and distances between points and segments, a Catmull-Rom point, a fast normalisation and
// the segment, plane and triangle intersections. The world is Z-up; the 2D functions work in the ground
// plane on x and y and ignore z. Free functions without state; callers rely on the exact tie-breaks and
// thresholds given here.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Math/Vector4.h"

// A segment from m_vP0 to m_vP1.
struct Segment
{
    Corvane::Math::Vector3 m_vP0;
    Corvane::Math::Vector3 m_vP1;
};

// A triangle with its vertices in order.
struct Triangle
{
    Corvane::Math::Vector3 m_vV0;
    Corvane::Math::Vector3 m_vV1;
    Corvane::Math::Vector3 m_vV2;
};

// t = ((P - A) . (B - A)) / |B - A|^2, not clamped; 0 when A and B are equal.
float ProjectionParameter(const Corvane::Math::Vector3& vA, const Corvane::Math::Vector3& vB,
                          const Corvane::Math::Vector3& vP);
// The same on x and y; 0 when A and B are equal there.
float ProjectionParameter2D(const Corvane::Math::Vector3& vA, const Corvane::Math::Vector3& vB,
                            const Corvane::Math::Vector3& vP);

// The squared distance from P to the segment A-B (to A when A and B are equal).
float PointSegmentDistanceSquared(const Corvane::Math::Vector3& vA, const Corvane::Math::Vector3& vB,
                                  const Corvane::Math::Vector3& vP);
float PointSegmentDistanceSquared2D(const Corvane::Math::Vector3& vA, const Corvane::Math::Vector3& vB,
                                    const Corvane::Math::Vector3& vP);

// The point at t (0..1) between p1 and p2 of the cubic through p1 and p2 whose tangents are (p2 - p0) / k
// and (p3 - p1) / k; p1 exactly at t = 0, p2 at t = 1. k = 6 gives the uniform Catmull-Rom spline.
Corvane::Math::Vector3 CatmullRomPoint(const Corvane::Math::Vector3& vP0, const Corvane::Math::Vector3& vP1,
                                       const Corvane::Math::Vector3& vP2, const Corvane::Math::Vector3& vP3,
                                       float fT, float fK);

// An estimate of the square root of fSquared (0 or more) within a few per cent, from its bit pattern.
float FastSqrt(float fSquared);
// An estimate of |v| within a few per cent, from the bit pattern of |v|^2; v is divided by the estimate
// when it exceeds 1e-08, else left as it is. Returns the estimate either way.
float FastNormalize(Corvane::Math::Vector3& vV);

// For P on the line of S: true when P lies within S's extent (on x, or on y when S is upright in x).
bool IsPointInSegment2D(const Corvane::Math::Vector3& vP, const Segment& oS);

// 0 when the segments do not meet on x and y; 1 when they meet in one point, written to vI0; 2 when they
// overlap from vI0 to vI1 (collinear). Segments closer to parallel than 1e-08 (cross product of their
// directions) count as parallel. A found point lies on S1 (a crossing) or on S2 (an overlap), z included.
int IntersectSegments2D(const Segment& oS1, const Segment& oS2, Corvane::Math::Vector3& vI0,
                        Corvane::Math::Vector3& vI1);

// 0 when the segments meet on x and y; else the smallest squared 2D distance from an end of one segment to
// the other segment.
float SegmentDistanceSquared2D(const Segment& oS1, const Segment& oS2);

// The plane through the three points with the normal (P2 - P0) x (P1 - P0), normalised; a plane of zero
// normal and offset for points on one line.
Corvane::Math::Vector4 PlaneFromPoints(const Corvane::Math::Vector3& vP0, const Corvane::Math::Vector3& vP1,
                                       const Corvane::Math::Vector3& vP2);

// The line through P0 and P1 against the plane: 1 with the crossing point in vI (anywhere on the line,
// not only between P0 and P1); for a line within 1e-05 of parallel, 2 when P0 is exactly in the plane,
// else 0.
int IntersectSegmentPlane(const Corvane::Math::Vector3& vP0, const Corvane::Math::Vector3& vP1,
                          const Corvane::Math::Vector4& vPlane, Corvane::Math::Vector3& vI);

// The triangle against the plane: 3 when the triangle's own plane equals it exactly (vI0, vI1 = V0, V1);
// 2 with the two points where it touches or crosses the plane; 1 with one point (a vertex in the plane);
// 0 when it stays on one side.
int IntersectTrianglePlane(const Corvane::Math::Vector3& vV0, const Corvane::Math::Vector3& vV1,
                           const Corvane::Math::Vector3& vV2, const Corvane::Math::Vector4& vPlane,
                           Corvane::Math::Vector3& vI0, Corvane::Math::Vector3& vI1);

// For P in the triangle's plane: true when P is inside, the edges counting as inside.
bool IsPointInTriangle(const Corvane::Math::Vector3& vP, const Corvane::Math::Vector3& vV0,
                       const Corvane::Math::Vector3& vV1, const Corvane::Math::Vector3& vV2);

// Where two triangles meet. Coplanar triangles: the number of T1's vertices inside T2 (0 to 3), the first
// of them in vI0 and the last in vI1. Otherwise 0, or the number (at most 2) of the points where each
// triangle crosses the other's plane that lie inside the other triangle, in vI0 then vI1.
int IntersectTriangles(const Triangle& oT1, const Triangle& oT2, Corvane::Math::Vector3& vI0,
                       Corvane::Math::Vector3& vI1);
