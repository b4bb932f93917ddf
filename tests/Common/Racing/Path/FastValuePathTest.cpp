/*
 * Checks that a value path copies its points and values at construction and answers from that
 * copy, even when it holds no points.
 */
#include "Common/Racing/Path/FastValuePath.h"

#include "tests/Support/Racing/PathActors.h"

#include <gtest/gtest.h>

using Corvane::Math::Vector3;
using PathTesting::MakePath;
using PathTesting::PathSpec;

TEST(FastValuePathTest, ValuesComeFromThePointsInChildOrderAndAMissingOneIsZero)
{
    // Values for the first two points only: the third point carries no value component.
    auto pActor = MakePath(PathSpec{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true, {-1.0f, 4.5f}});
    const FastValuePath oPath(*pActor);
    ASSERT_EQ(oPath.GetPointCount(), 3);
    EXPECT_TRUE(oPath.IsLoop());
    // Two sides of 10: the side that closes the loop, about 14.14 long, is not counted.
    EXPECT_FLOAT_EQ(oPath.GetTotalLength(), 20.0f);
    EXPECT_EQ(oPath.GetValue(0), -1.0f);
    EXPECT_EQ(oPath.GetValue(1), 4.5f);
    EXPECT_EQ(oPath.GetValue(2), 0.0f);

    // Like the points, the values are a snapshot.
    PathTesting::SetProperty<float>(*pActor->GetChildren()[1]->GetComponents()[0], "Value", 7.0f);
    EXPECT_EQ(oPath.GetValue(1), 4.5f);
}

TEST(FastValuePathTest, AnEmptyValuePathAnswersLikeAnEmptyPath)
{
    // The actor is a temporary gone after this statement, so the path can answer only from its own
    // copy.
    const FastValuePath oPath(*MakePath(PathSpec{}));
    EXPECT_EQ(oPath.GetPointCount(), 0);
    PathCursor oCursor{2, 0.5f, 1.0f};
    oPath.UpdateCursor(oCursor, Vector3(1, 1, 1), 3, 0, true);
    EXPECT_EQ(oCursor.m_iIndex, -1);
}
