// The computer drivers' path set: which path actors it takes, from the race's list or the level's
// numbered paths, their borders, and which path each new pilot gets.

#include "Common/Racing/Ai/AiPathSet.h"

#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/PathActors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using GameServices::Actor;
using Math::Vector3;
using PathTesting::MakePath;
using PathTesting::PathSpec;

namespace
{

// A straight line along x at y, from x = 0 to fLength.
PathSpec Line(float fY, float fLength = 100.0f)
{
    // The lines differ in y alone, so the y of a path's first point is enough to tell which line
    // it came from.
    return PathSpec({Vector3(0, fY, 0), Vector3(fLength, fY, 0)});
}

// Path actors that live as long as the test, and the set built from them.
class AiPathSetTest : public testing::Test
{
protected:
    // The vector owns the actors through pointers, so the reference returned stays valid when
    // later calls make the vector grow.
    Actor& Add(const PathSpec& oSpec, const std::string& sName)
    {
        m_vActors.push_back(MakePath(oSpec, sName.c_str()));
        return *m_vActors.back();
    }
    static RcFastPathComp* PathOf(Actor& oActor) { return oActor.GetComponent<RcFastPathComp>(); }
    // The first point of the centre path in the slot, which tells the paths apart.
    Vector3 FirstPoint(int iSlot) const { return m_oSet.GetCentrePath(iSlot)->GetPoint(0); }
    // Every assignment made through this helper also checks that the path handed out is the centre
    // path of the slot returned.
    int Assign(const Vector3& vPosition)
    {
        const FastValuePath* pPath = nullptr;
        const int iSlot = m_oSet.AssignNearestPath(vPosition, pPath);
        EXPECT_EQ(pPath, m_oSet.GetCentrePath(iSlot));
        return iSlot;
    }

    std::vector<std::unique_ptr<Actor>> m_vActors;
    AiPathSet m_oSet;
};

} // namespace

// The actors are added out of order and with gaps. AIPath2 lacks the component and AIPath9 is out
// of range, so two paths remain and are packed by number: slot 0 is AIPath1 at y = 10, slot 1 is
// AIPath3 at y = 30. A slot's index is therefore not its path's number less one.
TEST_F(AiPathSetTest, WithoutAListTheNumberedPathsAreTakenInOrderWithTheirBordersClosedWhenTheirLineIs)
{
    Add(Line(30), "AIPath3");
    PathSpec oClosed = Line(10);
    oClosed.bLoop = true;
    Add(oClosed, "AIPath1");
    PathSpec oNoPath = Line(20);
    oNoPath.bPathComponent = false;
    Add(oNoPath, "AIPath2"); // points, but no path component
    Add(Line(11), "AIPath1_Left");
    Add(Line(9), "AIPath1_Right");
    Add(Line(90), "AIPath9"); // only 1 to 8 count
    Add(Line(31), "AIPath3_Left");

    m_oSet.Build({});
    ASSERT_EQ(m_oSet.GetCount(), 2);
    EXPECT_EQ(FirstPoint(0), Vector3(0, 10, 0));
    EXPECT_EQ(FirstPoint(1), Vector3(0, 30, 0));
    for (int iSlot : {0, 1})
    {
        EXPECT_TRUE(m_oSet.IsFree(iSlot));
    }
    EXPECT_TRUE(m_oSet.GetCentrePath(0)->IsLoop());
    EXPECT_FALSE(m_oSet.GetCentrePath(1)->IsLoop()) << "an open road's line stays open";
    // These are assertions because the lines below read through the pointers.
    ASSERT_NE(m_oSet.GetLeftBorder(0), nullptr);
    ASSERT_NE(m_oSet.GetRightBorder(0), nullptr);
    EXPECT_EQ(m_oSet.GetLeftBorder(0)->GetPoint(0), Vector3(0, 11, 0));
    EXPECT_EQ(m_oSet.GetRightBorder(0)->GetPoint(0), Vector3(0, 9, 0));
    // The border specs do not set bLoop, and neither does that of AIPath3_Left, which stays open
    // below. The closing is thus taken over from the centre line.
    EXPECT_TRUE(m_oSet.GetLeftBorder(0)->IsLoop());
    EXPECT_TRUE(m_oSet.GetRightBorder(0)->IsLoop());
    ASSERT_NE(m_oSet.GetLeftBorder(1), nullptr);
    EXPECT_FALSE(m_oSet.GetLeftBorder(1)->IsLoop());
    // AIPath3 has no right border actor; the path is still taken and only that border is null.
    EXPECT_EQ(m_oSet.GetRightBorder(1), nullptr);
}

TEST_F(AiPathSetTest, AListReplacesTheNumberedPathsAndHoldsAtMostEight)
{
    Add(Line(10), "AIPath1");
    Add(Line(20), "AIPath2");
    // The null entry is skipped and takes up no slot, so this list of two gives a count of 1.
    std::vector<RcFastPathComp*> vList = {PathOf(Add(Line(50), "Racing")), nullptr};
    m_oSet.Build(vList);
    ASSERT_EQ(m_oSet.GetCount(), 1);
    EXPECT_EQ(FirstPoint(0), Vector3(0, 50, 0));

    vList.clear();
    for (int i = 0; i < 10; ++i)
    {
        vList.push_back(PathOf(Add(Line(static_cast<float>(i)), "Line" + std::to_string(i))));
    }
    // The second build starts from nothing. Had the line at y = 50 stayed in slot 0, the new ones
    // would have moved up by one and slot 7 would hold y = 6 instead of 7.
    m_oSet.Build(vList);
    ASSERT_EQ(m_oSet.GetCount(), AiPathSet::MAX_PATHS);
    EXPECT_EQ(FirstPoint(7), Vector3(0, 7, 0));
    EXPECT_EQ(m_oSet.GetCentrePath(8), nullptr);
}

TEST_F(AiPathSetTest, NinePilotsOnEightPathsTakeTheNearestFreeOneAndTheNinthSharesItsNearest)
{
    std::vector<RcFastPathComp*> vList;
    for (int i = 0; i < 8; ++i)
    {
        vList.push_back(PathOf(Add(Line(10.0f * static_cast<float>(i)), "Line" + std::to_string(i))));
    }
    m_oSet.Build(vList);
    // A grid where each pilot's nearest path is taken by the one before it.
    const float aPilots[] = {0.0f, 1.0f, 2.0f, 69.0f, 3.0f, 68.0f, 36.0f, 31.0f};
    // The lines lie at y = 0, 10, up to 70. The pilot at y = 1 finds slot 0 taken and gets slot 1,
    // 9 away; the one at 3 finds slots 0 to 2 taken and gets slot 3. The last, at 31, finds 30, 40
    // and 20 taken and ends on slot 5 at y = 50.
    const int aExpected[] = {0, 1, 2, 7, 3, 6, 4, 5};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(Assign(Vector3(50, aPilots[i], 0)), aExpected[i]) << "pilot " << i;
        EXPECT_FALSE(m_oSet.IsFree(aExpected[i]));
    }
    // Each path now has one pilot, so the nearest wins again: 58 is 2 from the line at 60. That
    // gives slot 6 two pilots, and the next, at -5, goes to slot 0, which still has one.
    EXPECT_EQ(Assign(Vector3(50, 58.0f, 0)), 6);
    EXPECT_EQ(Assign(Vector3(50, -5.0f, 0)), 0);
}

// The cases run in order on one set, and each assignment adds to the sharing that the next one
// meets, so they cannot be reordered or run alone.
TEST_F(AiPathSetTest, DistancesCountALoopsClosingSegmentTiesGoToTheLowerSlotAndSharedPathsFillEvenly)
{
    struct Case
    {
        const char* szName;
        Vector3 vPilot;
        int iExpected;
    };
    // Slot 0: a square ring whose closing side runs along x = 200; slots 1 and 2: lines at y = -10 and 10.
    PathSpec oRing({Vector3(200, 0, 0), Vector3(300, 0, 0), Vector3(300, 100, 0), Vector3(200, 100, 0)});
    oRing.bLoop = true;
    m_oSet.Build({PathOf(Add(oRing, "Ring")), PathOf(Add(Line(-10, 400), "Below")),
                  PathOf(Add(Line(10, 400), "Above"))});
    // In the first case the closing side is 1 away and the line at y = 10 is 40 away; without that
    // side the ring's nearest corner would be 50 away and the line would win. After the first
    // three cases each slot has one pilot, and the next two raise slots 1 and 2 to two. Slot 0 is
    // then the least shared and takes the sixth pilot from about 150 away, after which all have
    // two and distance alone decides.
    const Case aCases[] = {
        {"beside the ring's closing side", Vector3(199, 50, 0), 0},
        {"halfway between the lines: the lower slot", Vector3(50, 0, 0), 1},
        {"on the taken line: the free one", Vector3(50, -10, 0), 2},
        {"nothing free, a tie: the lower slot", Vector3(50, 0, 0), 1},
        {"nothing free: the nearest of those the fewest share", Vector3(50, -10, 0), 2},
        {"the one path with a single pilot, however far", Vector3(50, -10, 0), 0},
        {"every path shared alike: the nearest of all", Vector3(50, -10, 0), 1},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(Assign(oCase.vPilot), oCase.iExpected) << oCase.szName;
    }
}

// An open line's chord from its end back to its start is no road: a pilot beside it takes the line nearer
// to it than the open line's own segments.
TEST_F(AiPathSetTest, AnOpenLinesChordBackToItsStartIsNoRoad)
{
    // The pilot at (410, 40) is 10 from the chord along x = 420, but about 41 from the open line's
    // nearest corner (420, 0). The other line ends at (400, 10), about 32 away, so slot 1 is right
    // only if the chord is left out.
    const PathSpec oOpen(
        {Vector3(420, 0, 0), Vector3(520, 0, 0), Vector3(520, 100, 0), Vector3(420, 100, 0)});
    m_oSet.Build({PathOf(Add(oOpen, "Open")), PathOf(Add(Line(10, 400), "Above"))});
    EXPECT_EQ(Assign(Vector3(410, 40, 0)), 1);
}

TEST_F(AiPathSetTest, APathWithoutPointsCountsAsNearestAndARebuildFreesEveryPath)
{
    const std::vector<RcFastPathComp*> vList = {PathOf(Add(Line(0), "Line")),
                                                PathOf(Add(PathSpec(), "Empty"))};
    m_oSet.Build(vList);
    // The line is 5 away, yet the path without points is taken first; the second pilot gets the
    // line because slot 1 is no longer free.
    EXPECT_EQ(Assign(Vector3(50, 5, 0)), 1);
    EXPECT_EQ(Assign(Vector3(50, 5, 0)), 0);
    m_oSet.Build(vList);
    EXPECT_TRUE(m_oSet.IsFree(0));
    EXPECT_TRUE(m_oSet.IsFree(1));
    // Standing on the line itself, the pilot is no nearer to the empty path, and the lower slot is
    // taken.
    EXPECT_EQ(Assign(Vector3(50, 0, 0)), 0);
}

TEST_F(AiPathSetTest, AnEmptySetGivesNoPathAndNoBorders)
{
    m_oSet.Build({});
    EXPECT_EQ(m_oSet.GetCount(), 0);
    const FastValuePath oOther(Add(Line(0), "Other"));
    // The pointer starts on a real path, so the null below shows that the call cleared it and did
    // not just leave it alone.
    const FastValuePath* pPath = &oOther;
    EXPECT_EQ(m_oSet.AssignNearestPath(Vector3(), pPath), -1);
    EXPECT_EQ(pPath, nullptr);
    // -1 is what a failed assignment returns, so the queries must accept it as a slot; IsFree
    // answers false, which keeps it from passing for a path that can be taken.
    EXPECT_EQ(m_oSet.GetLeftBorder(-1), nullptr);
    EXPECT_EQ(m_oSet.GetRightBorder(-1), nullptr);
    EXPECT_FALSE(m_oSet.IsFree(-1));
}

TEST_F(AiPathSetTest, ThePathsAreSnapshotsOfBuildTime)
{
    Actor& oPath = Add(Line(10), "AIPath1");
    m_oSet.Build({});
    // Moving a point after the build must not move the set's path; destroying the actors further
    // down then shows that it holds no pointer into them.
    oPath.GetChildren()[0]->SetPos(Vector3(0, 500, 0));
    EXPECT_EQ(FirstPoint(0), Vector3(0, 10, 0));
    m_vActors.clear(); // the set keeps its own copy
    EXPECT_EQ(FirstPoint(0), Vector3(0, 10, 0));
    EXPECT_EQ(m_oSet.GetCentrePath(0)->GetPointCount(), 2);
}

namespace
{

// The points are children placed relative to their path actor: AIPath1 stands at z = 2 and AIPath3
// at y = 4, z = 2, so the positions the test expects are sums of both. There is no AIPath2, so
// AIPath3 lands in slot 1, and it has no borders.
const char* const s_szRaceLevel = R"(
Actors = {
  { Name = "AIPath1", Position = {0, 0, 2},
    Components = { { Class = "RcFastPathComp", Properties = { ["Loop"] = false } } },
    Children = {
      { Name = "p0", Position = {0, 0, 0}, Components = { { Class = "RcFastValuePathComp", Properties = { ["Value"] = 80 } } } },
      { Name = "p1", Position = {200, 0, 0}, Components = { { Class = "RcFastValuePathComp", Properties = { ["Value"] = 60 } } } },
      { Name = "p2", Position = {200, 100, 0}, Components = { { Class = "RcFastValuePathComp" } } },
    },
  },
  { Name = "AIPath1_Left", Components = { { Class = "RcFastPathComp" } },
    Children = { { Name = "l0", Position = {0, -6, 2} }, { Name = "l1", Position = {206, -6, 2} } },
  },
  { Name = "AIPath1_Right", Components = { { Class = "RcFastPathComp" } },
    Children = { { Name = "r0", Position = {0, 6, 2} }, { Name = "r1", Position = {194, 6, 2} } },
  },
  { Name = "AIPath3", Position = {0, 4, 2},
    Components = { { Class = "RcFastPathComp" } },
    Children = {
      { Name = "q0", Position = {0, 0, 0} }, { Name = "q1", Position = {200, 0, 0} }, { Name = "q2", Position = {200, 100, 0} },
    },
  },
}
)";

using AiPathSetLevelTest = PathTesting::PathLevelTest;

} // namespace

TEST_F(AiPathSetLevelTest, TheLevelsPathsGiveTwoPilotsTheirLinesAndTheFirstItsBorders)
{
    // The file is written in mixed case and opened in capitals, so the load also depends on a
    // lookup that ignores case.
    m_oData.WriteFile("Levels/Race.clm", s_szRaceLevel);
    GameServices::Level oLevel("DATA:/LEVELS/RACE.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load(oLevel.GetPath(), oLevel), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    ASSERT_EQ(oLevel.PostObjectInit(QelGameContext::GetInstance()), 0);
    ASSERT_EQ(oLevel.StartActors(), 0);

    AiPathSet oSet;
    oSet.Build({});
    ASSERT_EQ(oSet.GetCount(), 2);
    const FastValuePath* pFirst = nullptr;
    const FastValuePath* pSecond = nullptr;
    // From (-3, 5, 2) the start of AIPath3 at (0, 4, 2) is about 3.2 away and that of AIPath1 at
    // (0, 0, 2) about 5.8. The second call asks from the same place and gets slot 0 because slot 1
    // is taken.
    EXPECT_EQ(oSet.AssignNearestPath(Vector3(-3, 5, 2), pSecond), 1); // nearer to AIPath3
    EXPECT_EQ(oSet.AssignNearestPath(Vector3(-3, 5, 2), pFirst), 0);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(pFirst->IsLoop()) << "its Loop is false";
    EXPECT_EQ(pFirst->GetPointCount(), 3);
    EXPECT_EQ(pFirst->GetPoint(1), Vector3(200, 0, 2));
    EXPECT_EQ(pFirst->GetValue(0), 80.0f);
    // The child's (200, 100, 0) plus the actor's (0, 4, 2).
    EXPECT_EQ(pSecond->GetPoint(2), Vector3(200, 104, 2));
    ASSERT_NE(oSet.GetLeftBorder(0), nullptr);
    EXPECT_EQ(oSet.GetLeftBorder(0)->GetPoint(1), Vector3(206, -6, 2));
    EXPECT_EQ(oSet.GetRightBorder(0)->GetPoint(1), Vector3(194, 6, 2));
    EXPECT_EQ(oSet.GetLeftBorder(1), nullptr);
    EXPECT_EQ(oSet.GetRightBorder(1), nullptr);
}
