// A ghost's sampled track: the whole track spread evenly over its length in time, the spline through the
// samples, the index steps of open and closed tracks and the nearest segment.

#include "Common/Racing/Effects/SampledTrack.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Corvane::Math::Vector3;
using Corvane::Math::Test::IsNear;

namespace
{

// The samples go in through Append, in the order given, so the track does its own bookkeeping; the
// closed flag is already set when the first one arrives.
SampledTrack MakeTrack(const std::vector<Vector3>& vSamples, bool bClosed)
{
    SampledTrack oTrack;
    oTrack.m_bClosed = bClosed;
    for (const Vector3& vSample : vSamples)
    {
        oTrack.Append(vSample);
    }
    return oTrack;
}

// Samples 0, 10, 20, ... m along X.
SampledTrack Straight(int iCount, bool bClosed)
{
    std::vector<Vector3> vSamples;
    for (int i = 0; i < iCount; ++i)
    {
        vSamples.emplace_back(10.0f * static_cast<float>(i), 0.0f, 0.0f);
    }
    return MakeTrack(vSamples, bClosed);
}

// A lap of 10 sampling periods of 0.2 s after the start sample and 0.125 s more measures 2125 ms: its 12
// samples (start, 10, end) are spread evenly, sample k reached at k x 2125 / 11 ms.
TEST(SampledTrackTest, TheWholeTrackIsSpreadEvenlyOverItsTime)
{
    // The 12 samples bound 11 equal time steps of about 193.2 ms. Times are whole milliseconds, so
    // each is rounded up: sample 1 is due at 193.18 ms, and 193 would still fall in segment 0
    // while 194 falls in segment 1.
    const SampledTrack oTrack = Straight(12, false);
    for (int k = 0; k < 12; ++k)
    {
        const int iTime = static_cast<int>(std::ceil(k * 2125.0 / 11.0));
        Vector3 vPoint;
        const int iIndex = SampledTrack::Evaluate(oTrack, 2125, iTime, vPoint);
        EXPECT_EQ(iIndex, k == 11 ? 0 : k) << k; // the end is the time of the lap: back to the start
        if (k < 11)
        {
            // Rounding up adds less than 1 ms, and the track covers 110 m in 2125 ms, about 0.052
            // m per ms, so 0.06 m is enough tolerance.
            EXPECT_NEAR(vPoint.x, 10.0f * static_cast<float>(k), 0.06f) << k;
        }
    }
    Vector3 vHalfway;
    EXPECT_EQ(SampledTrack::Evaluate(oTrack, 2125, 1062, vHalfway), 5);
    EXPECT_NEAR(vHalfway.x, 1062.0f / 2125.0f * 110.0f, 0.01f) << "even spacing: a straight line";

    // A negative time has the lap time added: -1063 + 2125 = 1062, so both calls must give the
    // same index and exactly the same point.
    Vector3 vBefore;
    Vector3 vLate;
    EXPECT_EQ(SampledTrack::Evaluate(oTrack, 2125, -1063, vBefore),
              SampledTrack::Evaluate(oTrack, 2125, 1062, vLate));
    EXPECT_TRUE(IsNear(vBefore, vLate, 0.0f)) << "before the start: from the end back";

    // The vector starts non-zero so that the check can tell a written zero from an output left
    // alone.
    Vector3 vNone(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(SampledTrack::Evaluate(oTrack, 0, 500, vNone), 0);
    EXPECT_TRUE(IsNear(vNone, Vector3(), 0.0f)) << "no time: the zero vector";
}

TEST(SampledTrackTest, TheSplinePassesThroughTheSamples)
{
    const SampledTrack oSquare =
        MakeTrack({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 10, 0), Vector3(0, 10, 0)}, true);
    // Index 9 needs more than one turn taken off: 9 - 4 - 4 = 1. The half-way values fit weights
    // of -1, 9, 9 and -1 sixteenths on the four samples around the segment: for segment 0 these
    // are samples 3, 0, 1 and 2, so y = (-10 + 0 + 0 - 10) / 16 = -1.25.
    const struct
    {
        const char* szCase;
        int i;
        float f;
        Vector3 vExpected;
    } aCases[] = {
        {"at a sample", 1, 0.0f, {10, 0, 0}},
        {"past the count wraps", 5, 0.0f, {10, 0, 0}},
        {"past twice the count", 9, 0.0f, {10, 0, 0}},
        // Between two corners the curve bulges outward by the tangents of the neighbours.
        {"half way along a side", 0, 0.5f, {5.0f, -1.25f, 0.0f}},
        {"the closing side", 3, 0.5f, {-1.25f, 5.0f, 0.0f}},
        {"at the end of a segment", 0, 1.0f, {10, 0, 0}},
    };
    for (const auto& oCase : aCases)
    {
        Vector3 vPoint;
        SampledTrack::Interpolate(oSquare, oCase.i, oCase.f, vPoint);
        EXPECT_TRUE(IsNear(vPoint, oCase.vExpected, 1e-4f)) << oCase.szCase;
    }

    Vector3 vUntouched(7, 7, 7);
    SampledTrack::Interpolate(SampledTrack(), 0, 0.5f, vUntouched);
    EXPECT_TRUE(IsNear(vUntouched, Vector3(7, 7, 7), 0.0f)) << "an empty track writes nothing";
    Vector3 vSingle;
    SampledTrack::Interpolate(MakeTrack({Vector3(3, 4, 5)}, false), 0, 0.5f, vSingle);
    EXPECT_TRUE(IsNear(vSingle, Vector3(3, 4, 5), 0.0f)) << "one sample";
}

TEST(SampledTrackTest, AnOpenTrackStopsAtItsLastSampleAClosedOneWraps)
{
    const SampledTrack oOpen = Straight(4, false);
    const SampledTrack oClosed = Straight(4, true);
    // From sample 3 one step on, the open track stays at 3 and the closed one returns to 0. A
    // start index past the count wraps even on the open track: 5 becomes 1, and one step on is 2,
    // where clamping the sum 6 would have given 3.
    const struct
    {
        int i;
        int iK;
        int iOpen;
        int iClosed;
    } aCases[] = {{0, 1, 1, 1}, {2, 1, 3, 3}, {3, 1, 3, 0}, {2, 2, 3, 0}, {5, 1, 2, 2}};
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(SampledTrack::NextIndex(oOpen, oCase.i, oCase.iK), oCase.iOpen)
            << oCase.i << "+" << oCase.iK;
        EXPECT_EQ(SampledTrack::NextIndex(oClosed, oCase.i, oCase.iK), oCase.iClosed)
            << oCase.i << "+" << oCase.iK;
    }
}

TEST(SampledTrackTest, TheNearestSegmentWithinTheLimit)
{
    const SampledTrack oOpen = Straight(5, false); // segments 0-3, and the closing one back to 0 as 4
    // The limit is the index of the last segment looked at, itself included: with limit 1 the
    // point at x = 35 gets segment 1, though it lies beside segment 3. The point at x = 10 is 3 m
    // from both segment 0 and segment 1, and the lower index wins.
    const struct
    {
        const char* szCase;
        Vector3 vPoint;
        int iLimit;
        int iExpected;
    } aCases[] = {
        {"on segment 2", {25, 1, 0}, 10, 2},
        {"beyond the limit", {35, 1, 0}, 1, 1},
        {"a tie keeps the first", {10, 3, 0}, 10, 0},
        {"past the last sample, open", {60, 0, 0}, 10, 3},
    };
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(SampledTrack::FindNearestSegment(oCase.vPoint, oOpen, oCase.iLimit), oCase.iExpected)
            << oCase.szCase;
    }
    // The point is 1 m from the closing side, which runs from (0, 10) to (0, 0), and about 4.1 m
    // from segment 0, the next nearest. The answer therefore shows whether the closing side was
    // searched: a limit of 10 leaves it out on an open track, while -1 includes it even there.
    const SampledTrack oHook =
        MakeTrack({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 10, 0), Vector3(0, 10, 0)}, false);
    EXPECT_EQ(SampledTrack::FindNearestSegment(Vector3(-1, 4, 0), oHook, 10), 0)
        << "open: no closing segment";
    EXPECT_EQ(SampledTrack::FindNearestSegment(Vector3(-1, 4, 0), oHook, -1), 3)
        << "every segment: the closing one too";
    EXPECT_EQ(SampledTrack::FindNearestSegment(Vector3(), Straight(1, false), -1), 0);
    // x = 35 lies on segment 3 and also on the closing segment, which runs from 40 back to 0, so 3
    // also agrees with the rule that a tie keeps the first.
    EXPECT_EQ(SampledTrack::FindNearestSegment(Vector3(35, 0, 0), Straight(5, true), 99), 3)
        << "a limit past the last segment stops there";
}

} // namespace
