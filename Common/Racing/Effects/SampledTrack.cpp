/*
 * Turns a time into a point on a smooth curve through stored samples, and finds the stretch of
 * track nearest to a given point. Evaluate splits the time into a sample index and a fraction;
 * Interpolate then gathers the four samples around that place, by the closed or the open rule, for
 * the Catmull-Rom helper. The nearest search measures against the straight lines between samples,
 * not against the curve.
 */
#include "Common/Racing/Effects/SampledTrack.h"

#include "Common/Racing/Path/PathGeometry.h"

using Corvane::Math::Vector3;

namespace
{

// i brought into 0..count-1 (count above 0).
int Reduce(int i, int iCount)
{
    // With 10 samples, 7 stays 7, 13 becomes 3 by one subtraction and 25 becomes 5 by the
    // remainder. A negative i comes back unchanged, so callers must not pass one.
    if (i < iCount)
    {
        return i;
    }
    return i < 2 * iCount ? i - iCount : i % iCount;
}

} // namespace

void SampledTrack::Append(const Vector3& vSample)
{
    m_vSamples.push_back(vSample);
    m_iCount = static_cast<int>(m_vSamples.size());
}

void SampledTrack::Clear()
{
    m_vSamples.clear();
    m_iCount = 0;
}

// The whole track is spread over iTotal, however long its last, partial sampling period was.
int SampledTrack::Evaluate(const SampledTrack& oTrack, int iTotal, int iT, Vector3& vResult)
{
    if (iTotal == 0)
    {
        vResult = Vector3();
        return 0;
    }
    // A time before the start wraps back from the end, as any time past the end wraps to the start.
    const int iTime = (iT % iTotal + iTotal) % iTotal;
    // A closed track has one segment more, from the last sample back to the first. With 5 samples,
    // iTotal 1000 and iT 500 the position is 2.5 when closed and 2.0 when open.
    const int iSegments = oTrack.m_bClosed ? oTrack.m_iCount : oTrack.m_iCount - 1;
    const double dPosition = static_cast<double>(iTime) / iTotal * iSegments;
    const int i = static_cast<int>(dPosition);
    Interpolate(oTrack, i, static_cast<float>(dPosition - i), vResult);
    return i;
}

void SampledTrack::Interpolate(const SampledTrack& oTrack, int i, float fF, Vector3& vResult)
{
    const int iCount = oTrack.m_iCount;
    if (iCount == 0)
    {
        return;
    }
    const int iAt = Reduce(i, iCount);
    // A lone sample has no neighbours for a spline, and a fraction of 0 is the sample itself.
    if (iCount < 2 || fF == 0.0f)
    {
        vResult = oTrack.m_vSamples[static_cast<std::size_t>(iAt)];
        return;
    }
    int iPrevious = iAt - 1;
    if (iPrevious < 0)
    {
        // The first sample of an open track stands in for its own missing predecessor.
        iPrevious = oTrack.m_bClosed ? iPrevious + iCount : 0;
    }
    const auto Sample = [&oTrack](int iIndex) { return oTrack.m_vSamples[static_cast<std::size_t>(iIndex)]; };
    vResult = CatmullRomPoint(Sample(iPrevious), Sample(iAt), Sample(NextIndex(oTrack, iAt, 1)),
                              Sample(NextIndex(oTrack, iAt, 2)), fF, oTrack.m_fTangentDivisor);
}

int SampledTrack::NextIndex(const SampledTrack& oTrack, int i, int iK)
{
    const int iCount = oTrack.m_iCount;
    const int iNext = Reduce(i, iCount) + iK;
    if (iNext < iCount)
    {
        return iNext;
    }
    // One subtraction is enough while iK is at most the sample count: with 2 samples, two after
    // index 1 is 3 - 2 = 1.
    return oTrack.m_bClosed ? iNext - iCount : iCount - 1;
}

int SampledTrack::FindNearestSegment(const Vector3& vPoint, const SampledTrack& oTrack, int iLimit)
{
    const int iCount = oTrack.m_iCount;
    if (iCount < 2)
    {
        return 0;
    }
    const bool bAll = iLimit < 0;
    if (!oTrack.m_bClosed && iLimit >= iCount - 1)
    {
        // With 5 samples, segment 4 would be the closing one, so an open track's limit becomes 3.
        iLimit = iCount - 2;
    }
    // A limit past the last segment stops there.
    const int iLast = bAll || iLimit > iCount - 1 ? iCount - 1 : iLimit;
    int iNearest = 0;
    float fNearest = 0.0f;
    for (int i = 0; i <= iLast; ++i)
    {
        const Vector3& vEnd = oTrack.m_vSamples[static_cast<std::size_t>(i + 1 < iCount ? i + 1 : 0)];
        const float fDistance =
            PointSegmentDistanceSquared(oTrack.m_vSamples[static_cast<std::size_t>(i)], vEnd, vPoint);
        if (i == 0 || fDistance < fNearest)
        {
            iNearest = i;
            fNearest = fDistance;
        }
    }
    return iNearest;
}
