#pragma once
// Values sampled at a fixed period in time order (a ghost's positions, or one of its orientation axes) and
// their replay through a uniform Catmull-Rom spline over the samples. A plain record owned by the ghost
// record that fills it; no frame slot.

#include "Corvane/Math/Vector3.h"

#include <vector>

struct SampledTrack
{
    // Appends one sample.
    void Append(const Corvane::Math::Vector3& vSample);
    // No samples; the closed flag and the divisor stay.
    void Clear();

    // The track stretched evenly over iTotal ms, at iT ms (taken modulo iTotal), into vResult; returns the
    // sample index the point lies after. iTotal 0 gives the zero vector and index 0.
    static int Evaluate(const SampledTrack& oTrack, int iTotal, int iT, Corvane::Math::Vector3& vResult);
    // The point at fF (0..1) between sample i and the next; an empty track writes nothing.
    static void Interpolate(const SampledTrack& oTrack, int i, float fF, Corvane::Math::Vector3& vResult);
    // The index iK samples after i; an open track stops at its last sample.
    static int NextIndex(const SampledTrack& oTrack, int i, int iK);
    // The segment (sample i to i + 1) nearest to vPoint among segments 0 to iLimit (an open track's last
    // segment at most); a negative iLimit searches every segment, the closing one included. The first of
    // equal distances wins; fewer than 2 samples give 0.
    static int FindNearestSegment(const Corvane::Math::Vector3& vPoint, const SampledTrack& oTrack,
                                  int iLimit);

    int m_iCount = 0; // kept equal to the number of samples
    std::vector<Corvane::Math::Vector3> m_vSamples;
    bool m_bClosed = true;          // the track wraps from its last sample to its first
    float m_fTangentDivisor = 6.0f; // divides the neighbour differences that form the control points
};
