/*
 * Checks how a ShadowedLabel gets its two text labels, by name with Bind or directly with
 * SetLabels, and that its calls reach both. The nodes are built in code, so no movie or game
 * fixture is needed. The tests hold each node in a StrongPtr and compare the label's pointers with
 * it.
 */
#include "Sources/FrontEnd/ShadowedLabel.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

Core::StrongPtr<Graphics::HudNode> AddChild(Graphics::HudNode& oParent, Graphics::HudNode* pChild,
                                            const char* szName)
{
    // The raw node is taken into a StrongPtr at once, so it has an owner before Create and AddNode
    // use it. Create gives it the name that Bind looks for.
    Core::StrongPtr<Graphics::HudNode> pHeld(pChild);
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId(szName);
    pHeld->Create(oDesc);
    oParent.AddNode(pHeld);
    return pHeld;
}

} // namespace

// Bind finds both labels in the subtree and keeps only text labels: a child of the name that is not one
// counts as missing, and both labels are written whatever the outcome.
TEST(ShadowedLabelTest, BindKeepsOnlyTextLabelsAndWritesBoth)
{
    Core::StrongPtr<Graphics::HudNode> pRoot(new Graphics::HudNode());
    // The labels sit one level below the root, so Bind has to search deeper than the root's own
    // children.
    Core::StrongPtr<Graphics::HudNode> pGroup = AddChild(*pRoot, new Graphics::HudNode(), "Group");
    AddChild(*pGroup, new Graphics::HudNode(), "TXT_Title");
    Core::StrongPtr<Graphics::HudNode> pShadow =
        AddChild(*pGroup, new Graphics::HudTextLabel(), "TXT_Title_S");
    Core::StrongPtr<Graphics::HudNode> pLabel = AddChild(*pGroup, new Graphics::HudTextLabel(), "TXT_Name");
    Core::StrongPtr<Graphics::HudNode> pLabelShadow =
        AddChild(*pGroup, new Graphics::HudTextLabel(), "TXT_Name_S");

    ShadowedLabel oLabel;
    // Only the label's name is passed; the shadow is found under the same name with "_S" added.
    EXPECT_EQ(oLabel.Bind(pRoot.Get(), "TXT_Name"), CV_OK);
    EXPECT_EQ(oLabel.GetLabel(), pLabel.Get());
    // The same object is bound again, so the pair from TXT_Name must not survive: the label
    // becomes null and the shadow is TXT_Title_S.
    EXPECT_EQ(oLabel.Bind(pRoot.Get(), "TXT_Title"), CV_E_FAILED);
    EXPECT_EQ(oLabel.GetLabel(), nullptr) << "a plain node is no label";
    EXPECT_EQ(oLabel.GetShadow(), pShadow.Get());
    oLabel.SetText(u"only the shadow"); // a missing label is skipped
    EXPECT_EQ(static_cast<Graphics::HudTextLabel*>(pShadow.Get())->GetText(), u"only the shadow");
    EXPECT_EQ(oLabel.Bind(nullptr, "TXT_Name"), CV_E_FAILED);
    EXPECT_EQ(oLabel.GetShadow(), nullptr);
}

// SetLabels stores nothing unless both labels are given; the texts and the flags go to both.
TEST(ShadowedLabelTest, SetLabelsTakesBothOrNoneAndEveryTextGoesToBoth)
{
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel());
    Core::StrongPtr<Graphics::HudTextLabel> pShadow(new Graphics::HudTextLabel());
    ShadowedLabel oLabel;
    ASSERT_EQ(oLabel.SetLabels(pLabel.Get(), pShadow.Get()), CV_OK);
    Core::StrongPtr<Graphics::HudTextLabel> pOther(new Graphics::HudTextLabel());
    // A failed SetLabels keeps the old pair, whereas a failed Bind overwrites it.
    EXPECT_EQ(oLabel.SetLabels(pOther.Get(), nullptr), CV_E_FAILED);
    EXPECT_EQ(oLabel.GetLabel(), pLabel.Get());
    oLabel.SetText(u"Laps");
    oLabel.SetVisible(false);
    oLabel.SetMultiline(true);
    oLabel.SetFit(true);
    oLabel.Refresh();
    for (const Graphics::HudTextLabel* pEach : {pLabel.Get(), pShadow.Get()})
    {
        EXPECT_EQ(pEach->GetText(), u"Laps");
        EXPECT_FALSE(pEach->IsVisible());
        EXPECT_TRUE(pEach->IsMultiline());
        EXPECT_TRUE(pEach->IsFit());
        EXPECT_TRUE(pEach->NeedsRefresh());
    }
    // Both labels are null here, and the calls only have to return.
    ShadowedLabel oUnbound;
    oUnbound.SetText(u"nothing to show it");
    oUnbound.Refresh();
}
