/*
 * Checks how a SelectionLabel binds to the text symbols of a selector movie and which of its three
 * labels each call reaches. A test writes a small movie holding just the symbols it needs, loads
 * it through the resource manager and binds a label to the renderer made from it. The results are
 * then read from the symbols themselves, looked up again by name.
 */
#include "Sources/FrontEnd/SelectionLabel.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class SelectionLabelTest : public GameFixture
{
protected:
    // A selector symbol with the named text symbols.
    Core::StrongPtr<Graphics::FlashRenderer> MakeSelector(const std::string& sSymbols)
    {
        // Each call rewrites the same file, so the cases differ only if Load takes in the new text
        // each time.
        m_oData.WriteFile("GUI/Selector.FLS", "Clips = {}\nSymbols = {" + sSymbols + "}\n");
        Graphics::HudNodeDesc oDesc;
        // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_EQ(Graphics::GetFlashResourceManager()->Load("DATA:/GUI/SELECTOR.FLS", oDesc.m_pFlashResource),
                  0);
        Core::StrongPtr<Graphics::FlashRenderer> pRenderer(new Graphics::FlashRenderer());
        pRenderer->Create(oDesc);
        return pRenderer;
    }
};

Graphics::HudTextLabel* Label(const Graphics::FlashRenderer& oRenderer, const char* szName)
{
    return Graphics::HudNodeCast<Graphics::HudTextLabel>(oRenderer.GetSymbol(szName));
}

} // namespace

// The label and the shadow are required; the third is stored even when missing, and only then does the
// binding fail with the pair bound.
TEST_F(SelectionLabelTest, BindSymbolsNeedsThePairAndReportsAMissingThird)
{
    const char* szText = "Kind = 'Text'";
    // Symbol("TXT_Selection") gives "{ Name = 'TXT_Selection', Kind = 'Text' },"; the closing
    // comma lets the entries be joined with a plain +.
    const auto Symbol = [szText](const char* szName)
    { return std::string("{ Name = '") + szName + "', " + szText + " },"; };
    struct Case
    {
        std::string sSymbols;
        int iResult;
        bool bPair;
        bool bThird;
    };
    const Case aCases[] = {
        {Symbol("TXT_Selection") + Symbol("TXT_SelectionA") + Symbol("TXT_SelectionC"), CV_OK, true, true},
        {Symbol("TXT_Selection") + Symbol("TXT_SelectionA"), CV_E_FAILED, true, false},
        {Symbol("TXT_Selection") + Symbol("TXT_SelectionC"), CV_E_FAILED, false, false},
        {Symbol("TXT_SelectionA") + Symbol("TXT_SelectionC"), CV_E_FAILED, false, false},
    };
    for (const Case& oCase : aCases)
    {
        const Core::StrongPtr<Graphics::FlashRenderer> pSelector = MakeSelector(oCase.sSymbols);
        SelectionLabel oLabel;
        EXPECT_EQ(oLabel.BindSymbols(pSelector.Get()), oCase.iResult) << oCase.sSymbols;
        EXPECT_EQ(oLabel.GetLabel() != nullptr, oCase.bPair) << oCase.sSymbols;
        // With bPair false both sides are false whatever the shadow is, so the shadow is compared
        // only in the first two cases.
        EXPECT_EQ(oLabel.GetShadow() == Label(*pSelector, "TXT_SelectionA") && oCase.bPair, oCase.bPair);
        EXPECT_EQ(oLabel.GetThird() != nullptr, oCase.bThird) << oCase.sSymbols;
    }
    SelectionLabel oLabel;
    EXPECT_EQ(oLabel.BindSymbols(nullptr), CV_E_FAILED);
}

// Texts and the layout flags go to all three labels, the refresh to the pair alone.
TEST_F(SelectionLabelTest, TextsGoToAllThreeLabels)
{
    const Core::StrongPtr<Graphics::FlashRenderer> pSelector =
        MakeSelector("{ Name = 'TXT_Selection', Kind = 'Text' }, { Name = 'TXT_SelectionA', Kind = 'Text' },"
                     "{ Name = 'TXT_SelectionC', Kind = 'Text' },");
    SelectionLabel oLabel;
    ASSERT_EQ(oLabel.BindSymbols(pSelector.Get()), CV_OK);
    // The calls go through the base type, as from code that knows only ShadowedLabel, and must
    // still reach the third label.
    ShadowedLabel& oBase = oLabel;
    oBase.SetText(u"<Quarry Run>");
    oBase.SetVisible(false);
    oBase.SetMultiline(true);
    oBase.SetFit(true);
    oBase.Refresh();
    for (const char* szName : {"TXT_Selection", "TXT_SelectionA", "TXT_SelectionC"})
    {
        const Graphics::HudTextLabel* pLabel = Label(*pSelector, szName);
        EXPECT_EQ(pLabel->GetText(), u"<Quarry Run>") << szName;
        EXPECT_FALSE(pLabel->IsVisible()) << szName;
        EXPECT_TRUE(pLabel->IsMultiline()) << szName;
        EXPECT_TRUE(pLabel->IsFit()) << szName;
    }
    EXPECT_TRUE(Label(*pSelector, "TXT_Selection")->NeedsRefresh());
    // Still false after the setters above, so setting a text or a flag doesn't itself ask for a
    // refresh.
    EXPECT_FALSE(Label(*pSelector, "TXT_SelectionC")->NeedsRefresh());
}
