/*
 * Pins down the HUD scene tree: searching, moving nodes, lifetime, refused cycles, creation from a
 * description, raised states, and the text forms of a tree and a path. The tests build small
 * trees, mostly with the fixture's Add, and read them back through child names, parent pointers,
 * reference counts and data-check reports. A parent holds a counted reference to its children,
 * while a child's link to its parent does not keep the parent alive. Dumps are compared as exact
 * strings, so a change to their field order, spacing or number format must be matched here.
 */
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudList3D.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;
using Graphics::HudNode;

namespace
{

// Lets a test see the moment a node dies: the destructor sets a flag that belongs to the test,
// which can still be read once the node is gone.
class DestructionProbe : public HudNode
{
public:
    DestructionProbe(const char* szName, bool& bDestroyed)
        : HudNode(Core::StringId(szName)), m_bDestroyed(bDestroyed)
    {
    }
    ~DestructionProbe() override { m_bDestroyed = true; }

private:
    // The flag is written during destruction, so it has to exist for as long as the node does.
    bool& m_bDestroyed;
};

// Returns the names of the direct children in their stored order, so one comparison checks both
// membership and order.
std::vector<std::string> ChildNames(const HudNode& oNode)
{
    std::vector<std::string> vNames;
    for (const auto& pChild : oNode.GetChildren())
    {
        vNames.push_back(pChild->GetName().GetString());
    }
    return vNames;
}

class HudNodeTest : public testing::Test
{
protected:
    // The new node ends up with two owners, the parent and the returned pointer. A caller that
    // drops the result leaves the parent as the only owner.
    Core::StrongPtr<HudNode> Add(HudNode& oParent, const char* szName)
    {
        Core::StrongPtr<HudNode> pNode(new HudNode(Core::StringId(szName)));
        oParent.AddNode(pNode);
        return pNode;
    }

    // GoogleTest builds a new fixture object for each test, so this is in place before the test
    // body starts and goes after it ends.
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(HudNodeTest, GetChildSearchesDepthFirstInChildOrder)
{
    // ROOT -> A -> B -> X (deep); A -> X (shallow); ROOT -> C -> X (late)
    Core::StrongPtr<HudNode> pRoot(new HudNode("ROOT"));
    Core::StrongPtr<HudNode> pA = Add(*pRoot, "A");
    Core::StrongPtr<HudNode> pB = Add(*pA, "B");
    Core::StrongPtr<HudNode> pDeepX = Add(*pB, "X");
    // Added after B, so A's children are B and then this X; the order decides which X a recursive
    // search meets first.
    Core::StrongPtr<HudNode> pShallowX = Add(*pA, "X");
    Core::StrongPtr<HudNode> pC = Add(*pRoot, "C");
    Add(*pC, "X");
    Core::StrongPtr<HudNode> pSecondB = Add(*pC, "B");
    struct Case
    {
        const HudNode* pFrom;
        const char* szName;
        bool bRecursive;
        const HudNode* pExpected;
    };
    // From ROOT the search for X goes A, B, then B's X, and stops there, although A's own X is
    // nearer the root. A search by levels would return the shallow one instead. Without recursion
    // only direct children count, so ROOT finds C but no X.
    const Case aCases[] = {
        {pRoot.Get(), "X", true, pDeepX.Get()}, // a child's whole subtree comes before its next sibling
        {pRoot.Get(), "X", false, nullptr},
        {pRoot.Get(), "C", false, pC.Get()},
        {pRoot.Get(), "B", true, pB.Get()},
        {pA.Get(), "X", false, pShallowX.Get()},
        {pC.Get(), "B", true, pSecondB.Get()},
        {pRoot.Get(), "ROOT", true, nullptr}, // the node itself is not a child
        {pRoot.Get(), "Z", true, nullptr},
        {pRoot.Get(), "", true, nullptr},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oCase.pFrom->GetChild(oCase.szName, oCase.bRecursive), oCase.pExpected)
            << oCase.pFrom->GetName().c_str() << " / " << oCase.szName << " / " << oCase.bRecursive;
    }
}

TEST_F(HudNodeTest, AddNodeReparentsAndUnlinkKeepsAHeldNodeAlive)
{
    Core::StrongPtr<HudNode> pFirst(new HudNode("FIRST"));
    Core::StrongPtr<HudNode> pSecond(new HudNode("SECOND"));
    Add(*pFirst, "a");
    bool bDestroyed = false;
    Core::StrongPtr<HudNode> pMoved(new DestructionProbe("moved", bDestroyed));
    pFirst->AddNode(pMoved);
    Add(*pFirst, "b");

    // No Unlink is needed first: adding to a new parent takes the node out of the old one, and the
    // siblings a and b keep their order.
    pSecond->AddNode(pMoved);
    EXPECT_EQ(ChildNames(*pFirst), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ChildNames(*pSecond), (std::vector<std::string>{"moved"}));
    EXPECT_EQ(pMoved->GetParent(), pSecond.Get());

    pFirst->AddNode(pMoved);
    // The list goes from a, b, moved to b, moved, a. The parent is the only owner of a here, so
    // the move must not let its count reach zero on the way.
    pFirst->AddNode(pFirst->GetChild("a", false));
    EXPECT_EQ(ChildNames(*pFirst), (std::vector<std::string>{"b", "moved", "a"}))
        << "adding again moves to the end";
    EXPECT_TRUE(pSecond->GetChildren().empty());

    pMoved->Unlink();
    EXPECT_EQ(pMoved->GetParent(), nullptr);
    EXPECT_EQ(ChildNames(*pFirst), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(bDestroyed);
    // With the parent's reference given up, pMoved is the sole owner.
    EXPECT_EQ(pMoved->GetRefCount(), 1);

    // Held by its parent only, an unlinked node goes.
    pSecond->AddNode(pMoved);
    // The second parent's reference now keeps the node alive by itself.
    pMoved.Reset();
    EXPECT_FALSE(bDestroyed);
    // Unlink gives up the last reference here, so the node is gone after the call and the pointer
    // that GetChild returned must not be used again.
    pSecond->GetChild("moved", false)->Unlink();
    EXPECT_TRUE(bDestroyed);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(HudNodeTest, AddingANodeUnderItselfOrItsSubtreeIsRefused)
{
    Core::StrongPtr<HudNode> pRoot(new HudNode("ROOT"));
    Core::StrongPtr<HudNode> pChild = Add(*pRoot, "child");
    Core::StrongPtr<HudNode> pGrandchild = Add(*pChild, "grandchild");
    // Four refusals follow: a node under itself, the root under its grandchild, a child under its
    // own child, and null. The first three would close a loop in the tree, where a recursive walk
    // would not end and the counted references would keep the nodes alive.
    pRoot->AddNode(pRoot);
    pGrandchild->AddNode(pRoot);
    pGrandchild->AddNode(pChild);
    pRoot->AddNode(static_cast<HudNode*>(nullptr));
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 4u);
    // The refused calls must leave the tree untouched, so the old parents and children are checked
    // as well as the reports.
    EXPECT_EQ(pRoot->GetParent(), nullptr);
    EXPECT_EQ(ChildNames(*pRoot), (std::vector<std::string>{"child"}));
    EXPECT_EQ(pChild->GetParent(), pRoot.Get());
    EXPECT_TRUE(pGrandchild->GetChildren().empty());
}

TEST_F(HudNodeTest, ADestroyedParentLeavesHeldChildrenWithoutParent)
{
    Core::StrongPtr<HudNode> pRoot(new HudNode("ROOT"));
    Core::StrongPtr<HudNode> pChild = Add(*pRoot, "child");
    // This was the only reference to the root, so the root is destroyed while pChild still holds
    // the child. The child's parent pointer has to be cleared then, or it would point at freed
    // memory.
    pRoot.Reset();
    EXPECT_EQ(pChild->GetParent(), nullptr);
    // Unlinking a node that has no parent does nothing; in particular it does not drop a
    // reference, so the count stays at 1.
    pChild->Unlink();
    EXPECT_EQ(pChild->GetRefCount(), 1);
}

TEST_F(HudNodeTest, CreateTakesTheDescriptionAndKindsAreTypeRecords)
{
    Graphics::HudNodeDesc oDesc;
    // The defaults are read before the description is filled in, as the same object is used for
    // both checks.
    EXPECT_EQ(oDesc.m_iPivot, 5);
    EXPECT_EQ(oDesc.m_iParentPivot, 5);
    EXPECT_EQ(oDesc.m_vScale, Math::V_VECTOR2_1);
    EXPECT_EQ(oDesc.m_oColor, Math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(oDesc.m_bVisible);
    oDesc.m_oName = Core::StringId("Leaderboard message noscore");
    oDesc.m_vPosition = Math::Vector2(-150.0f, 0.0f);
    oDesc.m_iPositionSpace = 1;
    oDesc.m_vSize = Math::Vector2(500.0f, 0.0f);
    oDesc.m_iSizeSpace = 1;
    // The two pivots get different values, both away from the default 5, so mixing them up or
    // failing to copy one would show below.
    oDesc.m_iPivot = 2;
    oDesc.m_iParentPivot = 8;
    oDesc.m_fRotation = 0.0873f;
    oDesc.m_bVisible = false;
    oDesc.m_iColorMode = 3;
    oDesc.m_iBlendMode = 5;
    oDesc.m_iDepth = -2;
    // The count comes first in assign, so this is a text of one space, which must come through
    // creation untrimmed.
    oDesc.m_sText.assign(1, u' ');
    oDesc.m_bMultiline = true;
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel());
    ASSERT_EQ(pLabel->Create(oDesc), 0);
    EXPECT_EQ(pLabel->GetName(), oDesc.m_oName);
    EXPECT_EQ(pLabel->GetPosition(), oDesc.m_vPosition);
    EXPECT_EQ(pLabel->GetPositionSpace(), 1);
    EXPECT_EQ(pLabel->GetSize(), oDesc.m_vSize);
    EXPECT_EQ(pLabel->GetSizeSpace(), 1);
    EXPECT_EQ(pLabel->GetPivot(), 2);
    EXPECT_EQ(pLabel->GetParentPivot(), 8);
    EXPECT_FLOAT_EQ(pLabel->GetRotation(), 0.0873f);
    EXPECT_FALSE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetColorMode(), 3);
    EXPECT_EQ(pLabel->GetBlendMode(), 5);
    EXPECT_EQ(pLabel->GetDepth(), -2);
    EXPECT_TRUE(pLabel->GetText() == u" ");
    EXPECT_TRUE(pLabel->IsMultiline());
    // The description never set this flag, so it shows that multiline and fit are not confused.
    EXPECT_FALSE(pLabel->IsFit());

    // Seen through the base pointer the static type is lost, so the casts below depend on the kind
    // the object itself records. Its own kind and its base kind succeed, an unrelated kind gives
    // null, and null stays null.
    HudNode* pAsNode = pLabel.Get();
    EXPECT_EQ(Graphics::HudNodeCast<Graphics::HudTextLabel>(pAsNode), pLabel.Get());
    EXPECT_EQ(Graphics::HudNodeCast<HudNode>(pAsNode), pAsNode);
    EXPECT_EQ(Graphics::HudNodeCast<Graphics::FlashRenderer>(pAsNode), nullptr);
    EXPECT_EQ(Graphics::HudNodeCast<Graphics::HudTextLabel>(nullptr), nullptr);
}

TEST_F(HudNodeTest, TheTreeDumpShowsNameKindVisibilityDepthAndState)
{
    Core::StrongPtr<HudNode> pRoot(new HudNode("RC_ROOT_DUMMY"));
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel(Core::StringId("TXT_Time")));
    pRoot->AddNode(pLabel);
    pLabel->SetText(u"0'00''00 \"\u00e9\"\nnext");
    pLabel->SetDepth(-3);
    Core::StrongPtr<HudNode> pHidden = Add(*pRoot, "RESULT \"DUMMY\"");
    pHidden->SetVisible(false);
    Add(*pHidden, "deeper");
    // Each level is indented by two more spaces. The node named deeper shows visible=1 under a
    // hidden parent, because the dump prints a node's own flag and not whether it can be seen.
    EXPECT_EQ(pRoot->DumpTree(),
              "\"RC_ROOT_DUMMY\" HudNode visible=1 depth=0\n"
              "  \"TXT_Time\" HudTextLabel visible=1 depth=-3 text=\"0'00''00 \\\"\xC3\xA9\\\"\\nnext\"\n"
              "  \"RESULT \\\"DUMMY\\\"\" HudNode visible=0 depth=0\n"
              "    \"deeper\" HudNode visible=1 depth=0\n");
}

// A raised state is the node's own, or its whole subtree's with the flag; the dump shows it while it is not
// the normal state 0.
TEST_F(HudNodeTest, ARaisedEventStateIsKeptForTheNodeOrItsSubtreeAndDumped)
{
    Core::StrongPtr<HudNode> pRoot(new HudNode("Item"));
    Core::StrongPtr<HudNode> pPanel = Add(*pRoot, "Panel");
    Core::StrongPtr<HudNode> pTag = Add(*pPanel, "Tag");
    EXPECT_EQ(pRoot->GetEventState(), 0);
    // Without the subtree flag only the root takes state 2, so the panel still reads 0.
    EXPECT_EQ(pRoot->RaiseEvent(2, false), 0);
    EXPECT_EQ(pPanel->GetEventState(), 0);
    // With the flag, state 1 reaches the tag too but does not go upwards: the root keeps its 2 in
    // the dump.
    EXPECT_EQ(pPanel->RaiseEvent(1, true), 0);
    EXPECT_EQ(pTag->GetEventState(), 1);
    EXPECT_EQ(pRoot->DumpTree(), "\"Item\" HudNode visible=1 depth=0 event=2\n"
                                 "  \"Panel\" HudNode visible=1 depth=0 event=1\n"
                                 "    \"Tag\" HudNode visible=1 depth=0 event=1\n");
    // Raising 0 over the whole subtree replaces both the 2 and the 1s, and the event field
    // disappears from the three lines.
    pRoot->RaiseEvent(0, true);
    EXPECT_EQ(pRoot->DumpTree(), "\"Item\" HudNode visible=1 depth=0\n"
                                 "  \"Panel\" HudNode visible=1 depth=0\n"
                                 "    \"Tag\" HudNode visible=1 depth=0\n");
}

// What a node was created with shows in its line when it differs from a new node's, with a label's font,
// scale, alignment, flags and engine settings, and a 3D list's place, projection and field of view.
TEST_F(HudNodeTest, TheTreeDumpShowsTheLayoutAndTheKindsSettingsThatDifferFromTheDefaults)
{
    Core::StrongPtr<HudNode> pRoot(new HudNode("HUD_PLAYER_1"));
    Core::StrongPtr<HudNode> pNode = Add(*pRoot, "RC_ROOT_DUMMY");
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("TutorialTip");
    oDesc.m_vPosition = Math::Vector2(0.0f, -170.0f);
    oDesc.m_iPositionSpace = 1;
    oDesc.m_vSize = Math::Vector2(750.0f, 0.0f);
    oDesc.m_iSizeSpace = 1;
    oDesc.m_iPivot = 8;
    oDesc.m_iParentPivot = 8;
    oDesc.m_vScale = Math::Vector2(1.0f, 0.5f);
    oDesc.m_fRotation = 0.25f;
    oDesc.m_oColor = Math::Color(0.5f, 0.25f, 1.0f, 1.0f);
    oDesc.m_iColorMode = 3;
    oDesc.m_iBlendMode = 15;
    oDesc.m_bVisible = false;
    oDesc.m_pFont.Reset(new Graphics::Font("DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT"));
    oDesc.m_fTextScale = 1.5f;
    oDesc.m_iHorizontalAlignment = 2;
    oDesc.m_iVerticalAlignment = 2;
    oDesc.m_bMultiline = true;
    oDesc.m_bFit = true;
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel());
    pLabel->Create(oDesc);
    // Zero still appears in the dump as setting=0, so a new label's setting is something other
    // than 0.
    pLabel->SetTextSetting(0);
    pLabel->SetDisplayMode(1);
    pLabel->SetRefresh(true);
    pNode->AddNode(pLabel);
    Core::StrongPtr<Graphics::HudList3D> pList(new Graphics::HudList3D(Core::StringId("NameTag")));
    Math::Matrix34 oAt;
    // Only the translation is set, and it is the part of the matrix that the dump prints, as
    // at=(1.5,-2,3.5).
    oAt.SetTranslation(Math::Vector3(1.5f, -2.0f, 3.5f));
    pList->SetWorldMatrix(oAt);
    pList->SetProjectionMode(3);
    pList->SetFieldOfView(45.0f);
    pRoot->AddNode(pList);
    // Whole numbers print without decimals, so -170.0f becomes -170. The text field is there even
    // when empty, unlike the layout fields, which are left out at their defaults.
    EXPECT_EQ(pRoot->DumpTree(),
              "\"HUD_PLAYER_1\" HudNode visible=1 depth=0\n"
              "  \"RC_ROOT_DUMMY\" HudNode visible=1 depth=0\n"
              "    \"TutorialTip\" HudTextLabel visible=0 depth=0 pos=(0,-170) pos_space=1 size=(750,0) "
              "size_space=1 pivots=8/8 scale=(1,0.5) rot=0.25 color=(0.5,0.25,1,1) color_mode=3 blend=15 "
              "font=\"DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT\" text_scale=1.5 align=2/2 multiline=1 fit=1 "
              "refresh=1 setting=0 display_mode=1 text=\"\"\n"
              "  \"NameTag\" HudList3D visible=1 depth=0 at=(1.5,-2,3.5) projection=3 fov=45\n");
}

// The GUI log names a node by its path; among siblings of one name the later ones are numbered.
TEST_F(HudNodeTest, APathNamesTheAncestorsAndNumbersSiblingsOfTheSameName)
{
    Core::StrongPtr<HudNode> pRoot(new HudNode("HUD_PLAYER_0"));
    Core::StrongPtr<HudNode> pPanel = Add(*pRoot, "RC_ROOT_DUMMY");
    Core::StrongPtr<HudNode> pFirst = Add(*pPanel, "FLASH");
    // A sibling of another name between the equal ones shows that only equal names are counted:
    // the next FLASH is the third child but gets [2].
    Core::StrongPtr<HudNode> pOther = Add(*pPanel, "CountFlash");
    Core::StrongPtr<HudNode> pSecond = Add(*pPanel, "FLASH");
    Core::StrongPtr<HudNode> pThird = Add(*pPanel, "FLASH");
    Core::StrongPtr<HudNode> pLabel = Add(*pThird, "TXT_Continue");
    EXPECT_EQ(pRoot->GetPath(), "HUD_PLAYER_0");
    EXPECT_EQ(pFirst->GetPath(), "HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH");
    EXPECT_EQ(pSecond->GetPath(), "HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH[2]");
    EXPECT_EQ(pLabel->GetPath(), "HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH[3]/TXT_Continue");
    // Numbers come from the siblings present at the time of the call, so the third FLASH moves
    // from [3] to [2]. A path kept from earlier may therefore name a different node.
    pFirst->Unlink();
    EXPECT_EQ(pFirst->GetPath(), "FLASH");
    EXPECT_EQ(pLabel->GetPath(), "HUD_PLAYER_0/RC_ROOT_DUMMY/FLASH[2]/TXT_Continue");
}
