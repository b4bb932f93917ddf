/*
 * Checks that a label and its shadow twin, bound by one name from a movie, behave as a single
 * label. One test writes through a complete pair and reads both twins back; the other does the
 * same with a pair of which only the label was found, then with no movie and with an unbound pair.
 */
#include "Common/Racing/Hud/LabelPair.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

using LabelPairTest = HudElementFixture;

TEST_F(LabelPairTest, APairBindsBothTwinsAndEveryTextGoesToBoth)
{
    Core::StrongPtr<Graphics::FlashRenderer> pPrompt =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/BOUTONS.FLS");
    ASSERT_TRUE(pPrompt);
    LabelPair xPair;
    ASSERT_EQ(BindLabelPair(pPrompt.Get(), "TXT_Continue", xPair), CV_OK);
    xPair.SetText(u"%%Validate%% Go");
    xPair.SetTextSetting(0);
    xPair.SetDisplayMode(0);
    xPair.Refresh();
    for (const Graphics::HudTextLabel* pLabel : {xPair.m_pLabel, xPair.m_pShadow})
    {
        // The %% markers come back as written: GetText returns the raw text, not what is drawn for
        // it.
        EXPECT_TRUE(pLabel->GetText() == u"%%Validate%% Go");
        EXPECT_EQ(pLabel->GetTextSetting(), 0);
        EXPECT_EQ(pLabel->GetDisplayMode(), 0);
        EXPECT_TRUE(pLabel->NeedsRefresh());
    }
}

// What was found is kept, and what is missing is left alone: a half pair takes texts but no refresh.
TEST_F(LabelPairTest, AHalfPairIsAFailureThatStaysHarmless)
{
    Core::StrongPtr<Graphics::FlashRenderer> pStamp =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS");
    LabelPair xPair;
    EXPECT_EQ(BindLabelPair(pStamp.Get(), "TXT_Player", xPair), CV_E_FAILED);
    // Fatal, because the label is dereferenced below.
    ASSERT_NE(xPair.m_pLabel, nullptr);
    EXPECT_EQ(xPair.m_pShadow, nullptr);
    xPair.SetText(u"P1");
    xPair.Refresh();
    EXPECT_TRUE(xPair.m_pLabel->GetText() == u"P1");
    // Refresh needs both twins, so even the label that was found is not marked.
    EXPECT_FALSE(xPair.m_pLabel->NeedsRefresh());
    EXPECT_EQ(BindLabelPair(nullptr, "TXT_Player", xPair), CV_E_FAILED);
    LabelPair().SetText(u"nothing to write to");
}
