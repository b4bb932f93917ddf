/*
 * Checks which HUD lists a game context hands out and how a list attaches nodes to its root. The
 * first test asks the context for lists by player number and counts the data-check reports that
 * bad numbers cause. The second uses a list on its own and follows a node's parent pointer as the
 * node is added and removed.
 */
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/GameContext.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <set>

using namespace Corvane;

TEST(HudItemListTest, TheContextHasOneListForAllViewsAndOnePerPlayer)
{
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    Game::GameContext oContext;
    const struct
    {
        int iPlayer;
        const char* szRoot;
    } aLists[] = {{-1, "HUD_ALL_VIEWS"}, {0, "HUD_PLAYER_0"}, {1, "HUD_PLAYER_1"}, {3, "HUD_PLAYER_3"}};
    std::set<Graphics::HudNode*> oRoots;
    for (const auto& oList : aLists)
    {
        Graphics::HudItemList* pList = oContext.GetHudItemList(oList.iPlayer);
        ASSERT_NE(pList, nullptr) << oList.iPlayer;
        EXPECT_EQ(pList->GetRoot()->GetName(), Core::StringId(oList.szRoot));
        EXPECT_EQ(pList, oContext.GetHudItemList(oList.iPlayer)) << "the same list every time";
        oRoots.insert(pList->GetRoot());
    }
    // A set drops duplicates, so four entries prove that no two of the lists share a root.
    EXPECT_EQ(oRoots.size(), 4u);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    // The numbers just outside the range -1 to 3 give null and one report apiece, hence the two
    // reports below.
    EXPECT_EQ(oContext.GetHudItemList(4), nullptr);
    EXPECT_EQ(oContext.GetHudItemList(-2), nullptr);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u);
}

TEST(HudItemListTest, NodesComeAndGoUnderTheRoot)
{
    Graphics::HudItemList oList(Core::StringId("ROOT"));
    Core::StrongPtr<Graphics::HudNode> pScreen(new Graphics::HudNode("Screen"));
    Core::StrongPtr<Graphics::HudNode> pInner(new Graphics::HudNode("Inner"));
    oList.AddNode(pScreen.Get());
    pScreen->AddNode(pInner);
    EXPECT_EQ(pScreen->GetParent(), oList.GetRoot());

    oList.RemoveNode(pInner.Get());
    EXPECT_EQ(pInner->GetParent(), pScreen.Get()) << "only the root's own children are removed";
    // Removing null changes nothing, so the screen is still there for the next call to remove.
    oList.RemoveNode(nullptr);
    oList.RemoveNode(pScreen.Get());
    EXPECT_EQ(pScreen->GetParent(), nullptr);
    EXPECT_TRUE(oList.GetRoot()->GetChildren().empty());
}
