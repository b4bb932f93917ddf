#pragma once
// A position on a path's polyline that its caller keeps from one query to the next, so that the next
// search looks at a few segments around it only. A plain 12-byte record copied by value; it belongs to
// whoever queries the path. A default cursor is the none cursor: the next update searches the whole path.

#include <cstdint>

struct PathCursor
{
    std::int32_t m_iIndex = -1; // the segment the last query chose; -1 none
    float m_fFraction = 0.0f;   // projection parameter on that segment, not clamped; -1 on a zero-length one
    float m_fSquaredDistance = 1e38f; // from the query point to the segment, m^2; 1e38 none
};

static_assert(sizeof(PathCursor) == 12, "a cursor is three 4-byte fields");
