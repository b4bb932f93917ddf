/*
 * Checks that the label binder fails on a missing renderer without touching the caller's pair, and
 * that with a renderer it writes both results even when only one label exists.
 */
#include "Sources/FrontEnd/BindDescriptionLabels.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

class BindDescriptionLabelsTest : public GameFixture
{
};

TEST_F(BindDescriptionLabelsTest, BothLabelsAreStoredAndBothAreNeeded)
{
    m_oData.WriteFile("GUI/Infos.FLS",
                      "Clips = {}\nSymbols = { { Name = 'TXT_Description', Kind = 'Text' } }\n");
    Graphics::HudNodeDesc oDesc;
    ASSERT_EQ(Graphics::GetFlashResourceManager()->Load("DATA:/GUI/INFOS.FLS", oDesc.m_pFlashResource), 0);
    Core::StrongPtr<Graphics::FlashRenderer> pInfos(new Graphics::FlashRenderer());
    pInfos->Create(oDesc);
    Core::StrongPtr<Graphics::HudNode> pKept(new Graphics::HudNode());
    // Both places start with a live node, so a pair left alone can be told from one that was
    // cleared: after the second call the missing label reads null.
    std::pair<Graphics::HudNode*, Graphics::HudNode*> oPair{pKept.Get(), pKept.Get()};
    EXPECT_EQ(BindDescriptionLabels(nullptr, oPair), CV_E_FAILED);
    EXPECT_EQ(oPair.first, pKept.Get());
    EXPECT_EQ(BindDescriptionLabels(pInfos.Get(), oPair), CV_E_FAILED);
    EXPECT_EQ(oPair.first, pInfos->GetSymbol("TXT_Description"));
    EXPECT_EQ(oPair.second, nullptr);
}
