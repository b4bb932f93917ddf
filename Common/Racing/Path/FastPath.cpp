#include "Common/Racing/Path/FastPath.h"

#include <algorithm>

#include "Common/Racing/Path/PathGeometry.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Corvane/GameServices/Actor.h"

#include <cfloat>
#include <cmath>

using Corvane::Math::Vector3;

namespace
{

constexpr float CATMULL_ROM_DIVISOR = 6.0f; // uniform Catmull-Rom tangents
// The float steps of a coordinate a distance worked out from it may be off by, with room to spare.
constexpr float ROUNDING_STEPS = 64.0f * FLT_EPSILON;

float LargestCoordinate(const Vector3& v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

PathCursor OnePointCursor(const Vector3& vPoint, const Vector3& vP)
{
    return PathCursor{0, 0.0f, (vPoint - vP).LengthSquared()};
}

// i moved into 0..count-1 by whole turns of the path.
int WrapIndex(int i, int iCount)
{
    const int iWrapped = i % iCount;
    return iWrapped < 0 ? iWrapped + iCount : iWrapped;
}

} // namespace

FastPath::FastPath(const Corvane::GameServices::Actor& oActor)
{
    const RcFastPathComp* pPath = oActor.GetComponent<RcFastPathComp>();
    m_bLoop = pPath && pPath->IsLoop();
    const auto& vChildren = oActor.GetChildren();
    m_iCount = static_cast<int>(vChildren.size());
    if (m_iCount == 0)
    {
        return;
    }
    m_vPoints.reserve(vChildren.size());
    for (const auto& pChild : vChildren)
    {
        m_vPoints.push_back(pChild->GetWorldPos());
    }
    m_vSegmentVectors.resize(vChildren.size());
    m_vSegmentLengths.resize(vChildren.size());
    m_vSquaredLengths.resize(vChildren.size());
    m_vMidpoints.resize(vChildren.size());
    m_vHalfLengths.resize(vChildren.size());
    for (int i = 0; i < m_iCount; ++i)
    {
        m_vSegmentVectors[i] = m_vPoints[NextPoint(i)] - m_vPoints[i];
        m_vSegmentLengths[i] = m_vSegmentVectors[i].Length();
        m_vSquaredLengths[i] = m_vSegmentLengths[i] * m_vSegmentLengths[i];
        m_vMidpoints[i] = 0.5f * (m_vPoints[i] + m_vPoints[NextPoint(i)]);
        m_vHalfLengths[i] = 0.5f * m_vSegmentLengths[i] * (1.0f + ROUNDING_STEPS);
        m_fExtent = std::max(m_fExtent, LargestCoordinate(m_vPoints[i]));
    }
    BuildBlocks();
    m_vRemainingLengths.assign(vChildren.size(), 0.0f);
    for (int i = m_iCount - 2; i >= 0; --i)
    {
        m_vRemainingLengths[i] = m_vRemainingLengths[i + 1] + m_vSegmentLengths[i];
    }
    m_fTotalLength = m_vRemainingLengths[0];
}

// Each block's sphere holds the points of its segments, and with them the segments themselves.
void FastPath::BuildBlocks()
{
    const int iBlocks = (m_iCount + BLOCK_SEGMENTS - 1) / BLOCK_SEGMENTS;
    m_vBlockCentres.resize(static_cast<std::size_t>(iBlocks));
    m_vBlockRadii.resize(static_cast<std::size_t>(iBlocks));
    for (int iBlock = 0; iBlock < iBlocks; ++iBlock)
    {
        const int iFirst = iBlock * BLOCK_SEGMENTS;
        const int iEnd = std::min(iFirst + BLOCK_SEGMENTS, m_iCount);
        Vector3 vLow = m_vPoints[iFirst];
        Vector3 vHigh = vLow;
        for (int i = iFirst; i < iEnd; ++i)
        {
            for (const Vector3& vPoint : {m_vPoints[i], m_vPoints[NextPoint(i)]})
            {
                vLow = Vector3(std::min(vLow.x, vPoint.x), std::min(vLow.y, vPoint.y),
                               std::min(vLow.z, vPoint.z));
                vHigh = Vector3(std::max(vHigh.x, vPoint.x), std::max(vHigh.y, vPoint.y),
                                std::max(vHigh.z, vPoint.z));
            }
        }
        const Vector3 vCentre = 0.5f * (vLow + vHigh);
        float fRadius = 0.0f;
        for (int i = iFirst; i < iEnd; ++i)
        {
            fRadius = std::max(
                {fRadius, (m_vPoints[i] - vCentre).Length(), (m_vPoints[NextPoint(i)] - vCentre).Length()});
        }
        m_vBlockCentres[static_cast<std::size_t>(iBlock)] = vCentre;
        m_vBlockRadii[static_cast<std::size_t>(iBlock)] = fRadius * (1.0f + ROUNDING_STEPS);
    }
}

Vector3 FastPath::GetSegmentVector(int i) const
{
    if (i < 0 || i >= m_iCount)
    {
        return Vector3();
    }
    return m_vSegmentVectors[i];
}

// Inline: the distance walks end with it.
[[gnu::always_inline]] inline Vector3 FastPath::PointAlong(int i, float f) const
{
    return f == 0.0f ? m_vPoints[i] : m_vPoints[i] + f * m_vSegmentVectors[i];
}

Vector3 FastPath::GetPointOnSegment(int i, float f) const
{
    if (i < 0 || i >= m_iCount)
    {
        return Vector3();
    }
    return m_iCount < 2 ? m_vPoints[i] : PointAlong(i, f);
}

bool FastPath::IsPointOnRight(int i, const Vector3& vP, const Vector3& vUp) const
{
    return vUp.Dot(GetSegmentVector(i).Cross(vP - m_vPoints[i])) <= 0.0f;
}

// Inline: the window searches run it for every segment they scan.
[[gnu::always_inline]] inline void FastPath::EvaluateSegment(int i, const Vector3& vP, float& fT,
                                                             float& fSquaredDistance) const
{
    const Vector3& vA = m_vPoints[i];
    if (m_vSegmentLengths[i] == 0.0f)
    {
        fT = -1.0f;
        fSquaredDistance = (vA - vP).LengthSquared();
        return;
    }
    const Vector3& vB = m_vPoints[NextPoint(i)];
    fT = (vP - vA).Dot(m_vSegmentVectors[i]) / m_vSquaredLengths[i];
    if (fT < 0.0f)
    {
        fSquaredDistance = (vA - vP).LengthSquared();
    }
    else if (fT > 1.0f)
    {
        fSquaredDistance = (vB - vP).LengthSquared();
    }
    else
    {
        fSquaredDistance = ((1.0f - fT) * vA + fT * vB - vP).LengthSquared();
    }
}

PathCursor FastPath::FindNearest(const Vector3& vP, int iSideFilter, const Vector3& vUp) const
{
    if (m_iCount <= 0)
    {
        return PathCursor();
    }
    if (m_iCount == 1)
    {
        return OnePointCursor(m_vPoints[0], vP);
    }
    PathCursor oResult{-1, 0.0f, FLT_MAX};
    for (int i = 0; i < m_iCount; ++i)
    {
        float fT = 0.0f;
        float fSquaredDistance = 0.0f;
        EvaluateSegment(i, vP, fT, fSquaredDistance);
        if (i > 0 && fSquaredDistance >= oResult.m_fSquaredDistance)
        {
            continue;
        }
        if (iSideFilter == 1 && IsPointOnRight(i, vP, vUp))
        {
            continue;
        }
        if (iSideFilter == 2 && !IsPointOnRight(i, vP, vUp))
        {
            continue;
        }
        oResult = PathCursor{i, fT, fSquaredDistance};
    }
    return oResult;
}

PathCursor FastPath::FindNearestInWindow(const Vector3& vP, int iFrom, int iTo, bool bLoop) const
{
    if (m_iCount <= 0)
    {
        return PathCursor();
    }
    if (m_iCount == 1)
    {
        return OnePointCursor(m_vPoints[0], vP);
    }
    if (iFrom < 0 || iFrom >= m_iCount)
    {
        return PathCursor();
    }
    const bool bWrapped = iFrom > iTo;
    const int iLast = bLoop ? m_iCount - 1 : m_iCount - 2;
    iTo = iTo > iLast ? iLast : iTo;
    const float fSlack = RoundingSlack(vP);
    PathCursor oResult;
    if (!bWrapped)
    {
        ScanSegments(vP, iFrom, iTo + 1, true, fSlack, oResult);
        return oResult;
    }
    ScanSegments(vP, iFrom, m_iCount, true, fSlack, oResult);
    ScanSegments(vP, 0, iTo + 1, false, fSlack, oResult);
    return oResult;
}

float FastPath::RoundingSlack(const Vector3& vP) const
{
    return ROUNDING_STEPS * (m_fExtent + LargestCoordinate(vP));
}

// A segment's distance is at least the distance to its midpoint less its half length; one whose bound
// exceeds the nearest so far, widened by the rounding both may carry, cannot be nearer, nor tie. A NaN
// anywhere fails the test, and the segment is evaluated.
void FastPath::ScanSegments(const Vector3& vP, int iBegin, int iEnd, bool bFirst, float fSlack,
                            PathCursor& oResult) const
{
    int i = iBegin;
    if (bFirst && i < iEnd)
    {
        float fT = 0.0f;
        float fSquaredDistance = 0.0f;
        EvaluateSegment(i, vP, fT, fSquaredDistance);
        oResult = PathCursor{i, fT, fSquaredDistance};
        ++i;
    }
    float fReach = std::sqrt(oResult.m_fSquaredDistance) * (1.0f + ROUNDING_STEPS) + fSlack;
    for (; i < iEnd; ++i)
    {
        // A whole block of segments is passed over by the sphere around it.
        if (i % BLOCK_SEGMENTS == 0 && i + BLOCK_SEGMENTS <= iEnd)
        {
            const int iBlock = i / BLOCK_SEGMENTS;
            const float fBlockBound = fReach + m_vBlockRadii[iBlock];
            if ((vP - m_vBlockCentres[iBlock]).LengthSquared() > fBlockBound * fBlockBound)
            {
                i += BLOCK_SEGMENTS - 1;
                continue;
            }
        }
        const float fBound = fReach + m_vHalfLengths[i];
        if ((vP - m_vMidpoints[i]).LengthSquared() > fBound * fBound)
        {
            continue;
        }
        float fT = 0.0f;
        float fSquaredDistance = 0.0f;
        EvaluateSegment(i, vP, fT, fSquaredDistance);
        if (fSquaredDistance < oResult.m_fSquaredDistance)
        {
            oResult = PathCursor{i, fT, fSquaredDistance};
            fReach = std::sqrt(fSquaredDistance) * (1.0f + ROUNDING_STEPS) + fSlack;
        }
    }
}

void FastPath::UpdateCursor(PathCursor& oCursor, const Vector3& vP, int iAhead, int iBehind, bool bLoop) const
{
    if (m_iCount <= 0)
    {
        oCursor = PathCursor();
        return;
    }
    if (oCursor.m_iIndex == -1)
    {
        oCursor = FindNearestInWindow(vP, 0, m_iCount - 1, bLoop);
        return;
    }
    // The window's start is taken round the path both ways, so that a window asked for past the end still
    // starts on a segment; its end is only brought back below count.
    // An open path has no way round: its window stops at its ends.
    const int iFrom =
        bLoop ? WrapIndex(oCursor.m_iIndex - iBehind, m_iCount) : std::max(oCursor.m_iIndex - iBehind, 0);
    int iTo = oCursor.m_iIndex + iAhead;
    while (bLoop && iTo >= m_iCount)
    {
        iTo -= m_iCount;
    }
    oCursor = FindNearestInWindow(vP, iFrom, iTo, bLoop);
}

int FastPath::WrapSegment(int i) const
{
    return WrapIndex(i, m_iCount);
}

// Inline: the distance walks share their start.
[[gnu::always_inline]] inline int FastPath::WalkFrom(int i, float fDistance, Vector3& vPoint) const
{
    float fLeft = fDistance;
    if (!std::isfinite(fLeft))
    {
        vPoint = m_vPoints[i];
        return i;
    }
    if (m_bLoop)
    {
        // Whole turns are taken off at once: walking them would never end for a distance so large that
        // taking one segment off no longer changes it.
        const float fTurn = m_fTotalLength + m_vSegmentLengths[m_iCount - 1];
        fLeft = fLeft >= fTurn ? std::fmod(fLeft, fTurn) : fLeft;
    }
    // What is left is less than a turn, so a turn's segments bound the walk; a segment length that is no
    // number (a damaged point) would otherwise keep it going. The walk then ends where it stands.
    for (int iSegments = 0; iSegments <= m_iCount; ++iSegments)
    {
        if (!m_bLoop && i > m_iCount - 2)
        {
            vPoint = m_vPoints[m_iCount - 1];
            return m_iCount - 1;
        }
        const float fLength = m_vSegmentLengths[i];
        if (fLeft < fLength)
        {
            vPoint = PointAlong(i, fLength == 0.0f ? 0.0f : fLeft / fLength);
            return i;
        }
        fLeft -= fLength;
        i = NextPoint(i);
    }
    vPoint = m_vPoints[i];
    return i;
}

int FastPath::GetPointAtDistance(int iStart, float fDistance, Vector3& vPoint) const
{
    if (m_iCount <= 0)
    {
        vPoint = Vector3();
        return -1;
    }
    if (m_iCount == 1 || m_fTotalLength == 0.0f)
    {
        vPoint = m_vPoints[0];
        return 0;
    }
    return WalkFrom(WalkStart(iStart), fDistance, vPoint);
}

void FastPath::GetPointsAtDistances(int iStart, std::span<const float> vDistances,
                                    std::span<Vector3> vPoints) const
{
    const std::size_t uCount = std::min(vDistances.size(), vPoints.size());
    if (m_iCount <= 0 || m_iCount == 1 || m_fTotalLength == 0.0f)
    {
        std::fill_n(vPoints.begin(), uCount, m_iCount <= 0 ? Vector3() : m_vPoints[0]);
        return;
    }
    const int i = WalkStart(iStart);
    for (std::size_t u = 0; u < uCount; ++u)
    {
        WalkFrom(i, vDistances[u], vPoints[u]);
    }
}

Vector3 FastPath::GetSplinePointAtDistance(PathCursor& oCursor, float fDistance) const
{
    if (m_iCount == 0)
    {
        return Vector3();
    }
    if (m_iCount == 1)
    {
        return m_vPoints[0];
    }
    // A cursor of another path (an index off this one) starts from the first point.
    const bool bOnPath = oCursor.m_iIndex >= 0 && oCursor.m_iIndex < m_iCount;
    const int iStart = bOnPath ? oCursor.m_iIndex : 0;
    const float fWalk = bOnPath ? fDistance + m_vSegmentLengths[iStart] * oCursor.m_fFraction : fDistance;
    Vector3 vPoint;
    const int i = GetPointAtDistance(iStart, fWalk, vPoint);
    oCursor = PathCursor{i, ProjectionParameter(m_vPoints[i], m_vPoints[NextPoint(i)], vPoint), 0.0f};
    if (!m_bLoop && (i < 1 || i >= m_iCount - 3))
    {
        return vPoint;
    }
    return CatmullRomPoint(m_vPoints[WrapIndex(i - 1, m_iCount)], m_vPoints[i], m_vPoints[NextPoint(i)],
                           m_vPoints[NextPoint(NextPoint(i))], oCursor.m_fFraction, CATMULL_ROM_DIVISOR);
}
