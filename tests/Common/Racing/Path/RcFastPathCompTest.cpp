// The path component's frame work: the line strip it draws while asked to, and a path read from a level
// file, drawn in the level's Manage slot and taken into snapshots.

#include "Common/Racing/Path/RcFastPathComp.h"

#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/PathActors.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvane;
using Graphics::Color32;
using Graphics::RenderUtilsInterface;
using Math::Vector3;
using PathTesting::MakePath;
using PathTesting::PathLevelTest;
using PathTesting::PathSpec;

namespace
{

const Color32 PATH_COLOR(255, 255, 0, 192);

// The entry as Find and SetValue address it: its directories joined by slashes, then its name.
const char* const DRAW_AI_PATHS = "Pathfind/Racing/Draw AI paths";

// The debug menu and the list of drawn primitives are shared by the whole program, so both are
// emptied before and after each test; otherwise one test would see the entry or the strips of
// another.
class RcFastPathCompTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::MenuDebug::Clear();
        RenderUtilsInterface::ClearFrame();
    }
    void TearDown() override
    {
        // The toggle outlives the menu: switch it off before the entry goes.
        if (Core::MenuDebug::Find(DRAW_AI_PATHS))
        {
            Core::MenuDebug::SetValue(DRAW_AI_PATHS, 0.0);
        }
        Core::MenuDebug::Clear();
        RenderUtilsInterface::ClearFrame();
    }

    static RcFastPathComp& PathOf(GameServices::Actor& oActor)
    {
        return *oActor.GetComponent<RcFastPathComp>();
    }
    // Gives the positions in drawing order and checks the colour of each vertex on the way.
    static std::vector<Vector3> StripPoints(const RenderUtilsInterface::Primitive& oStrip)
    {
        std::vector<Vector3> vPoints;
        for (const RenderUtilsInterface::Vertex& oVertex : oStrip.m_vVertices)
        {
            EXPECT_EQ(oVertex.m_oColor, PATH_COLOR);
            vPoints.push_back(oVertex.m_vPosition);
        }
        return vPoints;
    }
};

} // namespace

TEST_F(RcFastPathCompTest, PostObjectInitAsksForTheManageSlotAndTheFirstPathAddsTheMenuEntry)
{
    auto pFirst = MakePath(PathSpec{{{0, 0, 0}, {1, 0, 0}}});
    auto pSecond = MakePath(PathSpec{{{0, 0, 0}, {1, 0, 0}}});
    Game::GameContext& oContext = QelGameContext::GetInstance();
    EXPECT_EQ(PathOf(*pFirst).PostObjectInit(oContext), 0);
    EXPECT_EQ(PathOf(*pSecond).PostObjectInit(oContext), 0);
    EXPECT_TRUE(PathOf(*pFirst).HasCallback(GameServices::E_CALLBACK_MANAGE));
    EXPECT_FALSE(PathOf(*pFirst).HasCallback(GameServices::E_CALLBACK_POST_MANAGE));
    // Two paths were initialised but the menu holds one entry: the second path adds none.
    EXPECT_EQ(Core::MenuDebug::Dump(), "Pathfind/\n  Racing/\n    Draw AI paths: bool\n");
    // Each directory it opened is closed again: the next entry goes to the top of the menu.
    Core::MenuDebug::AddBool("Top", nullptr);
    EXPECT_NE(Core::MenuDebug::Find("Top"), nullptr);

    // The engine empties the menu when it shuts down; a path of the next run adds the entry again.
    Core::MenuDebug::Clear();
    auto pNextRun = MakePath(PathSpec{{{0, 0, 0}, {1, 0, 0}}});
    PathOf(*pNextRun).PostObjectInit(oContext);
    // A path that merely remembered that the entry had once been added would leave the new menu
    // without it.
    EXPECT_NE(Core::MenuDebug::Find(DRAW_AI_PATHS), nullptr);
}

// The strip is built from the children at the moment Manage runs, so a point moved after MakePath
// appears at its new place.
TEST_F(RcFastPathCompTest, DebugDrawDrawsOneStripThroughThePointsWhereTheyAreNow)
{
    auto pActor = MakePath(PathSpec{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}});
    RcFastPathComp& oPath = PathOf(*pActor);
    Game::GameContext& oContext = QelGameContext::GetInstance();
    EXPECT_EQ(oPath.Manage(oContext), 0);
    EXPECT_TRUE(RenderUtilsInterface::GetPrimitives().empty());

    PathTesting::SetProperty<bool>(oPath, "Debug draw", true);
    pActor->GetChildren()[1]->SetPos(Vector3(12, 1, 0));
    EXPECT_EQ(oPath.Manage(oContext), 0);
    ASSERT_EQ(RenderUtilsInterface::GetPrimitives().size(), 1u);
    const RenderUtilsInterface::Primitive& oStrip = RenderUtilsInterface::GetPrimitives()[0];
    EXPECT_EQ(oStrip.m_iType, RenderUtilsInterface::E_PRIMITIVE_LINE_STRIP);
    // True for a path without a loop as well, whose strip ends at its third point, so this flag
    // does not tell whether the path is looped.
    EXPECT_TRUE(oStrip.m_bClosed);
    EXPECT_EQ(StripPoints(oStrip), (std::vector<Vector3>{{0, 0, 0}, {12, 1, 0}, {10, 10, 0}}));
}

TEST_F(RcFastPathCompTest, ALoopedStripGoesBackToTheFirstPoint)
{
    auto pActor = MakePath(PathSpec{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true});
    // The points are children, so moving the path actor lifts each of them by 3. The loop then
    // needs a fourth vertex equal to the first.
    pActor->SetPos(Vector3(0, 0, 3));
    PathTesting::SetProperty<bool>(PathOf(*pActor), "Debug draw", true);
    PathOf(*pActor).Manage(QelGameContext::GetInstance());
    ASSERT_EQ(RenderUtilsInterface::GetPrimitives().size(), 1u);
    EXPECT_EQ(StripPoints(RenderUtilsInterface::GetPrimitives()[0]),
              (std::vector<Vector3>{{0, 0, 3}, {10, 0, 3}, {10, 10, 3}, {0, 0, 3}}));
}

// Neither path has Debug draw set, so whatever is drawn comes from the menu entry. One call to
// SetValue reaches both components, which shows that the toggle is shared and not kept per path.
TEST_F(RcFastPathCompTest, DrawAiPathsFromTheMenuDrawsEveryPathAlsoInTheEditor)
{
    auto pFirst = MakePath(PathSpec{{{0, 0, 0}, {1, 0, 0}}}, "AIPath1");
    auto pSecond = MakePath(PathSpec{{{0, 5, 0}, {1, 5, 0}}, true}, "AIPath2");
    QelGameContext& oContext = QelGameContext::GetInstance();
    PathOf(*pFirst).PostObjectInit(oContext);
    PathOf(*pSecond).PostObjectInit(oContext);
    // The context is one shared instance, so the mode is put back for the tests that follow.
    const bool bWasEditor = oContext.IsEditorMode();
    oContext.SetEditorMode(true);
    PathOf(*pFirst).Manage(oContext);
    EXPECT_TRUE(RenderUtilsInterface::GetPrimitives().empty());
    ASSERT_TRUE(Core::MenuDebug::SetValue(DRAW_AI_PATHS, 1.0));
    PathOf(*pFirst).Manage(oContext);
    PathOf(*pSecond).Manage(oContext);
    oContext.SetEditorMode(bWasEditor);
    ASSERT_EQ(RenderUtilsInterface::GetPrimitives().size(), 2u);
    EXPECT_EQ(RenderUtilsInterface::GetPrimitives()[0].m_vVertices.size(), 2u);
    // Two points and the return to the first one.
    EXPECT_EQ(RenderUtilsInterface::GetPrimitives()[1].m_vVertices.size(), 3u);
}

namespace
{

// A looped path at height 12 with its three points as children. The third has a value component
// that sets no Value, which is not the same case as a point with no such component.
const char* const s_szPathLevel = R"(
Actors = {
  { Name = "AIPath1", Position = {0, 0, 12},
    Components = { { Class = "RcFastPathComp", Properties = { ["Loop"] = true, ["Debug draw"] = true } } },
    Children = {
      { Name = "p0", Position = {0, 0, 0}, Components = { { Class = "RcFastValuePathComp", Properties = { ["Value"] = 2.5 } } } },
      { Name = "p1", Position = {40, 0, 0}, Components = { { Class = "RcFastValuePathComp", Properties = { ["Value"] = -1 } } } },
      { Name = "p2", Position = {40, 30, 0}, Components = { { Class = "RcFastValuePathComp" } } },
    },
  },
}
)";

} // namespace

TEST_F(PathLevelTest, APathFromALevelFileDrawsInTheManageSlotAndGivesItsSnapshot)
{
    m_oData.WriteFile("Levels/Paths.clm", s_szPathLevel);
    // The file is found although its name is written in another case here than where it was
    // created.
    GameServices::Level oLevel("DATA:/LEVELS/PATHS.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load(oLevel.GetPath(), oLevel), 0);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    QelGameContext& oContext = QelGameContext::GetInstance();
    ASSERT_EQ(oLevel.PostObjectInit(oContext), 0);
    ASSERT_EQ(oLevel.StartActors(), 0);
    // Four components are loaded, but only the path component asks for the Manage slot.
    EXPECT_EQ(oLevel.GetSlotCount(GameServices::E_CALLBACK_MANAGE), 1u);

    oLevel.RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, 1.0f / 60.0f);
    ASSERT_EQ(RenderUtilsInterface::GetPrimitives().size(), 1u);
    EXPECT_EQ(RenderUtilsInterface::GetPrimitives()[0].m_vVertices.size(), 4u);
    // The point's own height of 0 plus the 12 of the path actor.
    EXPECT_EQ(RenderUtilsInterface::GetPrimitives()[0].m_vVertices[2].m_vPosition, Vector3(40, 30, 12));

    const FastValuePath oPath(*oLevel.GetRootActors()[0]);
    ASSERT_EQ(oPath.GetPointCount(), 3);
    EXPECT_TRUE(oPath.IsLoop());
    // 40 + 30: the side back to the first point, 50 long, is drawn but not counted in the length.
    EXPECT_FLOAT_EQ(oPath.GetTotalLength(), 70.0f);
    EXPECT_EQ(oPath.GetValue(0), 2.5f);
    EXPECT_EQ(oPath.GetValue(1), -1.0f);
    // The component is there but its Value was not set in the file, so it reads as 0.
    EXPECT_EQ(oPath.GetValue(2), 0.0f);
}
