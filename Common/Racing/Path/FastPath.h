#pragma once
// A snapshot of a path actor: the world positions of its child actors at build time, in child order, with
// their segment and remaining lengths, and the searches the computer drivers, the race progress, the intro
// cameras and the border generator run on it every frame with a PathCursor. Built and deleted by its
// owner; never refreshed when the point actors move afterwards. Every query is allocation-free.
//
// Segment i runs from point i to point i + 1; segment count - 1 is the closing chord from the last point
// back to point 0, present on open paths too. Lengths are in metres.

#include "Common/Racing/Path/PathCursor.h"
#include "Corvane/Math/Vector3.h"

#include <algorithm>
#include <span>
#include <vector>

namespace Corvane::GameServices
{
class Actor;
}

class FastPath
{
public:
    // The snapshot of the actor's children; the loop flag is the actor's RcFastPathComp "Loop" (off
    // without one). An actor without children gives an empty path.
    explicit FastPath(const Corvane::GameServices::Actor& oActor);
    FastPath(const FastPath&) = delete;
    FastPath& operator=(const FastPath&) = delete;
    virtual ~FastPath() = default;

    int GetPointCount() const { return m_iCount; }
    // i in 0..count-1 for the accessors below.
    const Corvane::Math::Vector3& GetPoint(int i) const { return m_vPoints[i]; }
    // From point i to point i + 1; for the last point the closing chord.
    float GetSegmentLength(int i) const { return m_vSegmentLengths[i]; }
    // Along the path from point i to the last point (0 at the last point).
    float GetRemainingLength(int i) const { return m_vRemainingLengths[i]; }
    // From the first point to the last; the closing chord never counts, also on a looped path.
    float GetTotalLength() const { return m_fTotalLength; }
    bool IsLoop() const { return m_bLoop; }
    void SetLoop(bool bLoop) { m_bLoop = bLoop; }

    // Point i + 1 - point i, the index wrapping at count; zero for an empty path.
    Corvane::Math::Vector3 GetSegmentVector(int i) const;
    // Point i + f x segment vector i (f not clamped); point i when count < 2 or f == 0; zero when i is not a
    // point of the path.
    Corvane::Math::Vector3 GetPointOnSegment(int i, float f) const;
    // True when P is on the right of segment i (0..count-1) seen from above along vUp, or on its line.
    bool IsPointOnRight(int i, const Corvane::Math::Vector3& vP, const Corvane::Math::Vector3& vUp) const;

    // The segment nearest to P over the whole path, closing chord included; ties keep the earlier segment.
    // iSideFilter 1 takes only segments that have P on their left, 2 only those with P on their right
    // (seen along vUp); 0 takes all. Nothing taken gives index -1 with the largest float as distance.
    PathCursor FindNearest(const Corvane::Math::Vector3& vP, int iSideFilter,
                           const Corvane::Math::Vector3& vUp) const;
    // The segment nearest to P among iFrom..iTo (0 <= iFrom, iTo <= count-1), wrapping past count-1 to 0
    // when iFrom > iTo; ties keep the segment scanned first. Unless bLoop, the window stops before the
    // closing chord (a wrapped window still crosses it). An empty window, or one that starts off the path,
    // gives the none cursor.
    PathCursor FindNearestInWindow(const Corvane::Math::Vector3& vP, int iFrom, int iTo, bool bLoop) const;
    // Moves the cursor to the segment nearest to P from iBehind segments behind its index to iAhead ahead,
    // wrapping around the path; a cursor without index searches the whole path.
    void UpdateCursor(PathCursor& oCursor, const Corvane::Math::Vector3& vP, int iAhead, int iBehind,
                      bool bLoop) const;
    // Walks fDistance along the path from the start of segment iStart (-1 or below: 0) and writes the point
    // reached; returns its segment. An open path ends at its last point (count - 1); a looped one goes on
    // over the closing chord. A negative distance extrapolates backwards on the start segment.
    int GetPointAtDistance(int iStart, float fDistance, Corvane::Math::Vector3& vPoint) const;
    // GetPointAtDistance for each of the distances from the same start, the start worked out once.
    void GetPointsAtDistances(int iStart, std::span<const float> vDistances,
                              std::span<Corvane::Math::Vector3> vPoints) const;
    // The point fDistance ahead of the cursor, smoothed by a Catmull-Rom spline (a straight-line point on
    // the first segment and the last three of an open path); the cursor moves there.
    Corvane::Math::Vector3 GetSplinePointAtDistance(PathCursor& oCursor, float fDistance) const;

private:
    // Projection parameter and squared distance of P on segment i.
    void EvaluateSegment(int i, const Corvane::Math::Vector3& vP, float& fT, float& fSquaredDistance) const;
    // Segments iBegin..iEnd - 1 into the nearest so far; the first one scanned always goes in when bFirst.
    // A segment whose bounding sphere lies further than the nearest so far plus fSlack is not evaluated:
    // its distance could not win.
    void ScanSegments(const Corvane::Math::Vector3& vP, int iBegin, int iEnd, bool bFirst, float fSlack,
                      PathCursor& oResult) const;
    // The spheres around each run of BLOCK_SEGMENTS segments (the last run may be shorter).
    void BuildBlocks();
    // The rounding the distances to P may carry, in metres: a few float steps of the largest coordinate.
    float RoundingSlack(const Corvane::Math::Vector3& vP) const;
    int NextPoint(int i) const { return i + 1 < m_iCount ? i + 1 : 0; }
    // Point i + f x segment vector i, point i itself when f == 0; for a point i of a path of two or more.
    Corvane::Math::Vector3 PointAlong(int i, float f) const;
    // The segment a walk from iStart starts on; for a path of two or more points with a length.
    // An open path's walk starting past its last point starts at it.
    int WalkStart(int iStart) const
    {
        return iStart < 0 ? 0 : (m_bLoop ? WrapSegment(iStart) : std::min(iStart, m_iCount - 1));
    }
    int WrapSegment(int i) const;
    // The walk of GetPointAtDistance from segment i on.
    int WalkFrom(int i, float fDistance, Corvane::Math::Vector3& vPoint) const;

    int m_iCount = 0;
    std::vector<Corvane::Math::Vector3> m_vPoints; // world positions of the children at build time
    std::vector<Corvane::Math::Vector3>
        m_vSegmentVectors;                            // per point, to the next one (the last: to point 0)
    std::vector<float> m_vSegmentLengths;             // the segment vectors' lengths
    std::vector<float> m_vSquaredLengths;             // each segment length times itself
    std::vector<float> m_vRemainingLengths;           // per point, along the path to the last point
    std::vector<Corvane::Math::Vector3> m_vMidpoints; // per segment, halfway between its points
    std::vector<float> m_vHalfLengths; // per segment, a little over half its length: its sphere's radius
    float m_fExtent = 0.0f;            // the largest coordinate of a point, in absolute value
    static constexpr int BLOCK_SEGMENTS = 4;
    std::vector<Corvane::Math::Vector3> m_vBlockCentres; // per run of segments, the centre of its points' box
    std::vector<float> m_vBlockRadii; // per run, a little over the distance to its furthest point
    float m_fTotalLength = 0.0f;
    bool m_bLoop = false;
};
