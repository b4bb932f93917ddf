#pragma once
// The tests the border generator runs between the triangles of a road mesh and against the centre path:
// shared edges, contact segments, collinear overlaps and the search corridor around a path segment. Free
// functions without state, world space, metres.

#include "Common/Racing/Path/BorderTriangle.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>

// Which side of a centre segment a search takes, by the path's own side test (right when
// U . (D x (Q - P)) <= 0).
enum class BorderSide
{
    E_LEFT,
    E_RIGHT
};

// Whether Q lies on that side of the segment from P along D, with up vector U.
bool IsOnBorderSide(const Corvane::Math::Vector3& vQ, const Corvane::Math::Vector3& vP,
                    const Corvane::Math::Vector3& vD, const Corvane::Math::Vector3& vUp, BorderSide eSide);

// A shared edge of two triangles of one mesh, by vertex index: exactly two of A's indices found among B's.
// The edges come out by number (0: slots 0-1, 1: slots 1-2, 2: slots 0-2), A's from its two slots and B's
// from the two matching slots of B. Three shared indices are no shared edge.
bool FindSharedEdge(const std::array<std::int32_t, 3>& aA, const std::array<std::int32_t, 3>& aB, int& iEdgeA,
                    int& iEdgeB);

// Where edge B0-B1 lies along edge A0-A1 within fTolerance of A's line: the overlap's two ends; false when
// B is off the line or entirely outside A.
bool GetCollinearOverlap(const Corvane::Math::Vector3& vA0, const Corvane::Math::Vector3& vA1,
                         const Corvane::Math::Vector3& vB0, const Corvane::Math::Vector3& vB1,
                         float fTolerance, Corvane::Math::Vector3& vStart, Corvane::Math::Vector3& vEnd);

// The segment where two triangles touch: the first collinear overlap of an edge of A with an edge of B
// (A's edges in order, B's within each), else the two points where they cut each other.
bool FindTriangleContact(const BorderTriangle& oA, const BorderTriangle& oB, float fTolerance,
                         Corvane::Math::Vector3& vStart, Corvane::Math::Vector3& vEnd);

// Whether a triangle is worth searching for the segment from P along D for fLength metres: its circle
// within fMaxDistance of the segment, a vertex on the side, and not wholly behind the segment's start (by
// a tenth of its length) nor wholly beyond its end (by a tenth).
bool IsTriangleInCorridor(const BorderTriangle& oTriangle, const Corvane::Math::Vector3& vP,
                          const Corvane::Math::Vector3& vD, float fLength, const Corvane::Math::Vector3& vUp,
                          BorderSide eSide, float fMaxDistance);

// The circle through the three vertices: its centre where the perpendicular bisectors meet in the
// triangle's plane; for vertices on one line, the origin with radius |V0|.
void ComputeCircumcircle(BorderTriangle& oTriangle);
