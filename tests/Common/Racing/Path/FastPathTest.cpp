#include "Common/Racing/Path/FastPath.h"

#include "Common/Racing/Path/PathGeometry.h"
#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/Racing/PathActors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using Corvane::Math::Vector3;
using Corvane::Math::Test::IsNear;
using PathTesting::MakePath;
using PathTesting::PathSpec;

namespace
{

const Vector3 V_UP(0, 0, 1);

// The open example path: segments 10, 10 and the closing chord of 14.142.
const PathSpec s_oCorner{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}};
// A closed square of 10 m sides: its centre is 5 m from every side.
const PathSpec s_oSquare{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true};

::testing::AssertionResult IsCursor(const PathCursor& oCursor, int iIndex, float fFraction,
                                    float fSquaredDistance)
{
    const bool bSame = oCursor.m_iIndex == iIndex && std::fabs(oCursor.m_fFraction - fFraction) <= 1e-5f &&
                       std::fabs(oCursor.m_fSquaredDistance - fSquaredDistance) <=
                           1e-5f * std::fmax(1.0f, std::fabs(fSquaredDistance));
    if (bSame)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "{" << oCursor.m_iIndex << ", " << oCursor.m_fFraction << ", " << oCursor.m_fSquaredDistance
           << "} is not {" << iIndex << ", " << fFraction << ", " << fSquaredDistance << "}";
}

::testing::AssertionResult IsNone(const PathCursor& oCursor)
{
    return IsCursor(oCursor, -1, 0.0f, 1e38f);
}

} // namespace

TEST(FastPathTest, TheSnapshotHoldsWorldPositionsAndLengths)
{
    auto pActor = MakePath(s_oCorner);
    pActor->SetPos(Vector3(100, 0, 5));
    const FastPath oPath(*pActor);
    ASSERT_EQ(oPath.GetPointCount(), 3);
    EXPECT_FALSE(oPath.IsLoop());
    EXPECT_EQ(oPath.GetPoint(2), Vector3(110, 10, 5));
    const float aSegments[] = {10.0f, 10.0f, 14.142136f};
    const float aRemaining[] = {20.0f, 10.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(oPath.GetSegmentLength(i), aSegments[i]) << i;
        EXPECT_FLOAT_EQ(oPath.GetRemainingLength(i), aRemaining[i]) << i;
    }
    EXPECT_FLOAT_EQ(oPath.GetTotalLength(), 20.0f);

    // A snapshot: moving a point afterwards changes nothing.
    pActor->GetChildren()[1]->SetPos(Vector3(50, 50, 50));
    EXPECT_EQ(oPath.GetPoint(1), Vector3(110, 0, 5));

    // The closing chord never counts in the total, also on a looped path.
    const FastPath oSquare(*MakePath(s_oSquare));
    EXPECT_TRUE(oSquare.IsLoop());
    EXPECT_FLOAT_EQ(oSquare.GetTotalLength(), 30.0f);
    EXPECT_FLOAT_EQ(oSquare.GetSegmentLength(3), 10.0f);
}

TEST(FastPathTest, AnActorWithoutPathComponentOrChildrenGivesAnOpenOrEmptyPath)
{
    PathSpec oBare = s_oSquare;
    oBare.bPathComponent = false;
    const FastPath oOpen(*MakePath(oBare));
    EXPECT_EQ(oOpen.GetPointCount(), 4);
    EXPECT_FALSE(oOpen.IsLoop());

    const FastPath oEmpty(*MakePath(PathSpec{{}, true}));
    EXPECT_EQ(oEmpty.GetPointCount(), 0);
    EXPECT_EQ(oEmpty.GetTotalLength(), 0.0f);
    EXPECT_TRUE(IsNone(oEmpty.FindNearest(Vector3(1, 2, 3), 0, V_UP)));
    EXPECT_TRUE(IsNone(oEmpty.FindNearestInWindow(Vector3(1, 2, 3), 0, 0, true)));
    PathCursor oCursor{3, 0.5f, 4.0f};
    oEmpty.UpdateCursor(oCursor, Vector3(1, 2, 3), 3, 0, true);
    EXPECT_TRUE(IsNone(oCursor));
    Vector3 vPoint(9, 9, 9);
    EXPECT_EQ(oEmpty.GetPointAtDistance(0, 5.0f, vPoint), -1);
    EXPECT_EQ(vPoint, Vector3());
    oCursor = PathCursor{1, 0.5f, 4.0f};
    EXPECT_EQ(oEmpty.GetSplinePointAtDistance(oCursor, 5.0f), Vector3());
    EXPECT_EQ(oCursor.m_iIndex, 1);
    EXPECT_EQ(oEmpty.GetSegmentVector(0), Vector3());
    EXPECT_EQ(oEmpty.GetPointOnSegment(0, 0.5f), Vector3());
}

TEST(FastPathTest, AOnePointPathAnswersWithItsPoint)
{
    const FastPath oPath(*MakePath(PathSpec{{{3, 4, 0}}, true}));
    EXPECT_TRUE(IsCursor(oPath.FindNearest(Vector3(0, 0, 0), 2, V_UP), 0, 0.0f, 25.0f));
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(0, 0, 0), 0, 0, false), 0, 0.0f, 25.0f));
    Vector3 vPoint;
    EXPECT_EQ(oPath.GetPointAtDistance(-1, 12.0f, vPoint), 0);
    EXPECT_EQ(vPoint, Vector3(3, 4, 0));
    PathCursor oCursor;
    EXPECT_EQ(oPath.GetSplinePointAtDistance(oCursor, 12.0f), Vector3(3, 4, 0));
    EXPECT_TRUE(IsNone(oCursor));
    EXPECT_EQ(oPath.GetPointOnSegment(0, 0.7f), Vector3(3, 4, 0));
}

TEST(FastPathTest, SegmentVectorsAndPointsOnSegmentsWrapAtTheEnd)
{
    const FastPath oPath(*MakePath(s_oCorner));
    EXPECT_EQ(oPath.GetSegmentVector(1), Vector3(0, 10, 0));
    EXPECT_EQ(oPath.GetSegmentVector(2), Vector3(-10, -10, 0));
    EXPECT_EQ(oPath.GetPointOnSegment(0, 0.25f), Vector3(2.5f, 0, 0));
    EXPECT_EQ(oPath.GetPointOnSegment(0, -0.5f), Vector3(-5, 0, 0));
    EXPECT_EQ(oPath.GetPointOnSegment(2, 0.5f), Vector3(5, 5, 0));
    EXPECT_EQ(oPath.GetPointOnSegment(1, 0.0f), Vector3(10, 0, 0));
    EXPECT_EQ(oPath.GetPointOnSegment(3, 0.5f), Vector3());
    EXPECT_EQ(oPath.GetPointOnSegment(-1, 0.5f), Vector3());
}

TEST(FastPathTest, PointOnRightLooksDownTheUpAxis)
{
    const FastPath oPath(*MakePath(s_oCorner));
    // Driving +X with Z up, the right is -Y.
    EXPECT_TRUE(oPath.IsPointOnRight(0, Vector3(5, -1, 0), V_UP));
    EXPECT_FALSE(oPath.IsPointOnRight(0, Vector3(5, 1, 0), V_UP));
    EXPECT_FALSE(oPath.IsPointOnRight(0, Vector3(5, -1, 0), -V_UP));
    EXPECT_TRUE(oPath.IsPointOnRight(0, Vector3(7, 0, 0), V_UP)); // on the line
}

TEST(FastPathTest, FindNearestSearchesEverySegmentIncludingTheClosingChord)
{
    const FastPath oPath(*MakePath(s_oCorner));
    EXPECT_TRUE(IsCursor(oPath.FindNearest(Vector3(5, -1, 0), 0, V_UP), 0, 0.5f, 1.0f));
    // Near the chord of an open path, the chord wins.
    EXPECT_TRUE(IsCursor(oPath.FindNearest(Vector3(3, 7, 0), 0, V_UP), 2, 0.5f, 8.0f));
    // A side filter skips nearer segments that have the point on the wrong side.
    EXPECT_TRUE(IsCursor(oPath.FindNearest(Vector3(5, -1, 0), 2, V_UP), 0, 0.5f, 1.0f));
    EXPECT_TRUE(IsCursor(oPath.FindNearest(Vector3(5, -1, 0), 1, V_UP), 2, 0.8f, 18.0f));
    // Ties keep the earlier segment.
    const FastPath oSquare(*MakePath(s_oSquare));
    EXPECT_TRUE(IsCursor(oSquare.FindNearest(Vector3(5, 5, 0), 0, V_UP), 0, 0.5f, 25.0f));
    EXPECT_TRUE(IsCursor(oSquare.FindNearest(Vector3(5, 5, 0), 1, V_UP), 0, 0.5f, 25.0f));
}

TEST(FastPathTest, FindNearestWithAFilterThatRejectsEverySegmentFindsNothing)
{
    // A point on the line of a two-point path counts as on the right of both directions.
    const FastPath oPath(*MakePath(PathSpec{{{0, 0, 0}, {10, 0, 0}}}));
    const PathCursor oCursor = oPath.FindNearest(Vector3(15, 0, 0), 1, V_UP);
    EXPECT_EQ(oCursor.m_iIndex, -1);
    EXPECT_EQ(oCursor.m_fFraction, 0.0f);
    EXPECT_EQ(oCursor.m_fSquaredDistance, FLT_MAX);
}

TEST(FastPathTest, WindowSearchKeepsTheFractionUnclampedAndTheFirstScannedOnTies)
{
    const FastPath oPath(*MakePath(s_oCorner));
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(-5, 0, 0), 0, 1, false), 0, -0.5f, 25.0f));
    // An open path's window leaves the chord out, a looped one takes it.
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(4, 7, 0), 0, 2, false), 1, 0.7f, 36.0f));
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(4, 7, 0), 0, 2, true), 2, 0.45f, 4.5f));
    // Two segments at the same distance: the one scanned first.
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(3, 7, 0), 0, 1, false), 0, 0.3f, 49.0f));
    // A window the clamp leaves empty.
    EXPECT_TRUE(IsNone(oPath.FindNearestInWindow(Vector3(4, 7, 0), 2, 2, false)));
    // A wrapped window starts at its first segment, crosses the chord also on an open path, and a tie keeps
    // the segment scanned first.
    const FastPath oSquare(*MakePath(s_oSquare));
    EXPECT_TRUE(IsCursor(oSquare.FindNearestInWindow(Vector3(5, 5, 0), 3, 1, true), 3, 0.5f, 25.0f));
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(4, 7, 0), 1, 0, false), 2, 0.45f, 4.5f));
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(4, 7, 0), 2, 0, false), 2, 0.45f, 4.5f));
}

// The window search passes over segments that cannot be nearer; it must still find, bit for bit, what a
// look at every segment finds, ties at shared corners and zero-length segments included, also far from
// the origin where the rounding is coarse.
TEST(FastPathTest, AWholePathWindowFindsExactlyWhatTheFullScanFinds)
{
    for (const Vector3& vOrigin : {Vector3(0, 0, 0), Vector3(6000, -3000, 250)})
    {
        std::vector<Vector3> vPoints;
        for (int i = 0; i < 48; ++i)
        {
            const float fAngle = 0.13f * static_cast<float>(i);
            const float fRadius = 40.0f + 7.0f * std::sin(3.0f * fAngle);
            vPoints.push_back(vOrigin + Vector3(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle),
                                                2.0f * std::sin(fAngle)));
        }
        vPoints.insert(vPoints.begin() + 20, vPoints[20]);
        const FastPath oPath(*MakePath(PathSpec{vPoints, true}));
        std::vector<Vector3> vProbes(vPoints);
        for (int i = 0; i < 400; ++i)
        {
            const float fX = std::fmod(37.1f * static_cast<float>(i), 140.0f) - 70.0f;
            const float fY = std::fmod(53.7f * static_cast<float>(i), 140.0f) - 70.0f;
            vProbes.push_back(vOrigin + Vector3(fX, fY, std::fmod(3.3f * static_cast<float>(i), 6.0f)));
        }
        vProbes.push_back(vOrigin + Vector3(1e5f, 0, 0));
        for (const Vector3& vProbe : vProbes)
        {
            const PathCursor oFull = oPath.FindNearest(vProbe, 0, V_UP);
            const PathCursor oWindow = oPath.FindNearestInWindow(vProbe, 0, oPath.GetPointCount() - 1, true);
            EXPECT_EQ(oWindow.m_iIndex, oFull.m_iIndex) << vProbe.x << " " << vProbe.y;
            EXPECT_EQ(oWindow.m_fFraction, oFull.m_fFraction) << vProbe.x << " " << vProbe.y;
            EXPECT_EQ(oWindow.m_fSquaredDistance, oFull.m_fSquaredDistance) << vProbe.x << " " << vProbe.y;
        }
        // Windows of every size from every start, wrapped ones too, against their segments one by one (a
        // window of one segment always takes it): the nearest, the first scanned on a tie.
        const int iCount = oPath.GetPointCount();
        for (std::size_t uProbe = 0; uProbe < vProbes.size(); uProbe += 7)
        {
            const Vector3& vProbe = vProbes[uProbe];
            for (int iFrom = 0; iFrom < iCount; iFrom += 3)
            {
                for (int iSize = 1; iSize <= 23; iSize += 2)
                {
                    const int iTo = (iFrom + iSize - 1) % iCount;
                    PathCursor oExpected;
                    for (int k = 0; k < iSize; ++k)
                    {
                        const int i = (iFrom + k) % iCount;
                        const PathCursor oOne = oPath.FindNearestInWindow(vProbe, i, i, true);
                        if (k == 0 || oOne.m_fSquaredDistance < oExpected.m_fSquaredDistance)
                        {
                            oExpected = oOne;
                        }
                    }
                    const PathCursor oWindow = oPath.FindNearestInWindow(vProbe, iFrom, iTo, true);
                    EXPECT_EQ(oWindow.m_iIndex, oExpected.m_iIndex) << iFrom << " " << iTo << " " << uProbe;
                    EXPECT_EQ(oWindow.m_fFraction, oExpected.m_fFraction) << iFrom << " " << iTo;
                    EXPECT_EQ(oWindow.m_fSquaredDistance, oExpected.m_fSquaredDistance)
                        << iFrom << " " << iTo;
                }
            }
        }
    }
}

TEST(FastPathTest, AZeroLengthSegmentHasFractionMinusOneAndTheDistanceToItsPoint)
{
    const FastPath oPath(*MakePath(PathSpec{{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}}));
    EXPECT_TRUE(IsCursor(oPath.FindNearestInWindow(Vector3(0, 3, 0), 0, 0, false), 0, -1.0f, 9.0f));
    // The zero-length segment is scanned first and wins the tie with the next one.
    EXPECT_TRUE(IsCursor(oPath.FindNearest(Vector3(0, 3, 0), 0, V_UP), 0, -1.0f, 9.0f));
}

TEST(FastPathTest, UpdateCursorSearchesAWindowAroundItsIndex)
{
    const FastPath oSquare(*MakePath(s_oSquare));
    // A lost cursor searches the whole path.
    PathCursor oCursor;
    oSquare.UpdateCursor(oCursor, Vector3(-1, 5, 0), 3, 0, true);
    EXPECT_TRUE(IsCursor(oCursor, 3, 0.5f, 1.0f));
    // From the last segment, ahead 3 wraps to 0..2 after scanning the last segment first.
    oCursor = PathCursor{3, 0.0f, 0.0f};
    oSquare.UpdateCursor(oCursor, Vector3(5, 5, 0), 3, 0, true);
    EXPECT_TRUE(IsCursor(oCursor, 3, 0.5f, 25.0f));
    oCursor = PathCursor{3, 0.0f, 0.0f};
    oSquare.UpdateCursor(oCursor, Vector3(5, -1, 0), 3, 0, true);
    EXPECT_TRUE(IsCursor(oCursor, 0, 0.5f, 1.0f));
    // Segments outside the window are not looked at, however near.
    oCursor = PathCursor{0, 0.5f, 0.0f};
    oSquare.UpdateCursor(oCursor, Vector3(-1, 5, 0), 1, 0, true);
    EXPECT_TRUE(IsCursor(oCursor, 0, -0.1f, 26.0f));
    // Behind wraps backwards past 0.
    oCursor = PathCursor{0, 0.5f, 0.0f};
    oSquare.UpdateCursor(oCursor, Vector3(-1, 5, 0), 0, 1, true);
    EXPECT_TRUE(IsCursor(oCursor, 3, 0.5f, 1.0f));
}

// An open path has no way round: a window past its end or before its start stops there, and never takes
// the chord from the last point back to the first, which on a straight road lies along the road itself.
TEST(FastPathTest, UpdateCursorOnAnOpenPathKeepsItsWindowWithinTheEnds)
{
    const FastPath oStraight(*MakePath(PathSpec{{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}}));
    PathCursor oCursor{2, 0.0f, 0.0f};
    oStraight.UpdateCursor(oCursor, Vector3(15, -1, 0), 3, 0, false);
    EXPECT_EQ(oCursor.m_iIndex, 2) << "ahead past the end";
    EXPECT_FLOAT_EQ(oCursor.m_fSquaredDistance, 26.0f);
    oCursor = PathCursor{0, 0.5f, 0.0f};
    oStraight.UpdateCursor(oCursor, Vector3(15, -1, 0), 0, 1, false);
    EXPECT_EQ(oCursor.m_iIndex, 0) << "behind past the start";
}

TEST(FastPathTest, UpdateCursorStaysOnThePathForWindowsLargerThanThePath)
{
    const FastPath oSquare(*MakePath(s_oSquare));
    const int aWindows[][2] = {{9, 0}, {0, 9}, {-2, 0}, {0, -9}, {-9, -9}, {40, 40}};
    for (const auto& aWindow : aWindows)
    {
        for (int iIndex = -3; iIndex < 8; ++iIndex)
        {
            PathCursor oCursor{iIndex, 0.0f, 0.0f};
            oSquare.UpdateCursor(oCursor, Vector3(5, -1, 0), aWindow[0], aWindow[1], iIndex % 2 == 0);
            EXPECT_GE(oCursor.m_iIndex, -1) << aWindow[0] << " " << aWindow[1] << " " << iIndex;
            EXPECT_LT(oCursor.m_iIndex, 4) << aWindow[0] << " " << aWindow[1] << " " << iIndex;
        }
    }
}

TEST(FastPathTest, PointAtDistanceWalksSegmentsAndStopsAtTheEndOfAnOpenPath)
{
    auto pCorner = MakePath(s_oCorner);
    const FastPath oOpen(*pCorner);
    PathTesting::SetProperty<bool>(*pCorner->GetComponents()[0], "Loop", true);
    const FastPath oLooped(*pCorner);
    const float fChord = std::sqrt(200.0f);
    struct Case
    {
        const FastPath* pPath;
        int iStart;
        float fDistance;
        int iSegment;
        Vector3 vPoint;
    };
    const Case aCases[] = {
        {&oOpen, -1, 5.0f, 0, {5, 0, 0}},
        {&oOpen, -1, 10.0f, 1, {10, 0, 0}}, // ending exactly at a point goes on with the next segment
        {&oOpen, 1, 3.0f, 1, {10, 3, 0}},
        {&oOpen, 0, -4.0f, 0, {-4, 0, 0}}, // backwards on the start segment
        {&oOpen, -1, 25.0f, 2, {10, 10, 0}},
        {&oOpen, 2, 1.0f, 2, {10, 10, 0}},
        {&oLooped, -1, 25.0f, 2, Vector3(10, 10, 0) + Vector3(-1, -1, 0) * (5.0f / std::sqrt(2.0f))},
        {&oLooped, -1, 20.0f + fChord + 3.0f, 0, {3, 0, 0}},
        {&oLooped, 2, fChord + 12.0f, 1, {10, 2, 0}},
        {&oLooped, 1, 3.0f * (20.0f + fChord) + 4.0f, 1, {10, 4, 0}},
    };
    for (const Case& oCase : aCases)
    {
        Vector3 vPoint;
        EXPECT_EQ(oCase.pPath->GetPointAtDistance(oCase.iStart, oCase.fDistance, vPoint), oCase.iSegment)
            << oCase.iStart << " " << oCase.fDistance;
        EXPECT_TRUE(IsNear(vPoint, oCase.vPoint, 1e-4f)) << oCase.iStart << " " << oCase.fDistance;
    }
}

TEST(FastPathTest, PointAtDistanceEndsForAnyDistanceOnALoop)
{
    const FastPath oSquare(*MakePath(s_oSquare));
    for (float fDistance : {1e12f, std::numeric_limits<float>::infinity(), std::nanf("")})
    {
        Vector3 vPoint(-1, -1, -1);
        const int iSegment = oSquare.GetPointAtDistance(1, fDistance, vPoint);
        EXPECT_GE(iSegment, 0) << fDistance;
        EXPECT_LT(iSegment, 4) << fDistance;
        EXPECT_TRUE(vPoint.x >= 0.0f && vPoint.x <= 10.0f && vPoint.y >= 0.0f && vPoint.y <= 10.0f)
            << fDistance;
    }
    // All points in one place.
    const FastPath oStill(*MakePath(PathSpec{{{2, 2, 2}, {2, 2, 2}}, true}));
    Vector3 vPoint;
    EXPECT_EQ(oStill.GetPointAtDistance(1, 5.0f, vPoint), 0);
    EXPECT_EQ(vPoint, Vector3(2, 2, 2));
}

// A point that is no number makes its segments' lengths none: a walk over them ends all the same, on the
// path, and one that stops short of them is not disturbed.
TEST(FastPathTest, AWalkOverAPointThatIsNoNumberEnds)
{
    for (bool bLoop : {true, false})
    {
        const FastPath oPath(
            *MakePath(PathSpec{{{0, 0, 0}, {10, 0, 0}, {std::nanf(""), 10, 0}, {0, 10, 0}}, bLoop}));
        for (float fDistance : {15.0f, 35.0f, 1e6f, std::numeric_limits<float>::infinity(), std::nanf("")})
        {
            Vector3 vPoint;
            const int iSegment = oPath.GetPointAtDistance(0, fDistance, vPoint);
            EXPECT_GE(iSegment, 0) << bLoop << " " << fDistance;
            EXPECT_LT(iSegment, 4) << bLoop << " " << fDistance;
        }
        Vector3 vPoint;
        EXPECT_EQ(oPath.GetPointAtDistance(0, 5.0f, vPoint), 0) << bLoop;
        EXPECT_EQ(vPoint, Vector3(5, 0, 0)) << bLoop;
    }
}

// Several distances walked from one start land, bit for bit, where each one's own walk lands, on open
// and looped paths, from before the start, past the end, and for distances no walk could count off.
TEST(FastPathTest, PointsAtDistancesAreThePointsOfEachDistance)
{
    const std::vector<float> vDistances = {0.0f,         3.7f,  10.0f,
                                           13.3f,        -2.5f, 29.99f,
                                           123.4f,       1e12f, std::numeric_limits<float>::infinity(),
                                           std::nanf("")};
    for (const PathSpec& oSpec : {s_oCorner, s_oSquare, PathSpec{{{2, 2, 2}}}, PathSpec{}})
    {
        const FastPath oPath(*MakePath(oSpec));
        for (int iStart : {-1, 0, 2, 5})
        {
            std::vector<Vector3> vPoints(vDistances.size());
            oPath.GetPointsAtDistances(iStart, vDistances, vPoints);
            for (std::size_t u = 0; u < vDistances.size(); ++u)
            {
                Vector3 vPoint;
                oPath.GetPointAtDistance(iStart, vDistances[u], vPoint);
                const bool bSame = std::memcmp(&vPoint, &vPoints[u], sizeof(vPoint)) == 0;
                EXPECT_TRUE(bSame) << oPath.GetPointCount() << " " << iStart << " " << vDistances[u];
            }
        }
    }
}

TEST(FastPathTest, SplinePointIsStraightNearTheEndsOfAnOpenPathAndCurvedBetween)
{
    // Six points along a bend, 10 m apart on the straight and then turning.
    const PathSpec oBend{{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 5, 0}, {35, 15, 0}, {35, 25, 0}}};
    const FastPath oPath(*MakePath(oBend));

    // On the first segment the point is the straight-line point; the cursor moves there.
    PathCursor oCursor;
    EXPECT_TRUE(IsNear(oPath.GetSplinePointAtDistance(oCursor, 4.0f), Vector3(4, 0, 0)));
    EXPECT_TRUE(IsCursor(oCursor, 0, 0.4f, 0.0f));

    // Segment 1 (of 6 points, below count - 3 = 3): the Catmull-Rom point; the cursor's fraction adds on.
    // The bend ahead pulls the spline off the straight line: 9/16 of the inner points less 1/16 of the outer.
    EXPECT_TRUE(IsNear(oPath.GetSplinePointAtDistance(oCursor, 11.0f), Vector3(15, -0.3125f, 0)));
    EXPECT_TRUE(IsCursor(oCursor, 1, 0.5f, 0.0f));

    // From segment 3 on (count - 3) the point is straight again.
    oCursor = PathCursor{3, 0.0f, 0.0f};
    const Vector3 vStraight = oPath.GetSplinePointAtDistance(oCursor, oPath.GetSegmentLength(3) * 0.5f);
    EXPECT_TRUE(IsNear(vStraight, Vector3(32.5f, 10, 0), 1e-4f));
    EXPECT_TRUE(IsCursor(oCursor, 3, 0.5f, 0.0f));
    // Beyond the end: the last point, on the last segment.
    EXPECT_TRUE(IsNear(oPath.GetSplinePointAtDistance(oCursor, 100.0f), Vector3(35, 25, 0)));
    EXPECT_EQ(oCursor.m_iIndex, 5);

    // A looped path is smoothed everywhere, also round the closing corner.
    PathSpec oLoop = oBend;
    oLoop.bLoop = true;
    const FastPath oLooped(*MakePath(oLoop));
    oCursor = PathCursor();
    const Vector3 vFirst = oLooped.GetSplinePointAtDistance(oCursor, 5.0f);
    EXPECT_TRUE(IsNear(vFirst, CatmullRomPoint(oLooped.GetPoint(5), oLooped.GetPoint(0), oLooped.GetPoint(1),
                                               oLooped.GetPoint(2), 0.5f, 6.0f)));
}
