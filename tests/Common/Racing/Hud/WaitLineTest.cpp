/*
 * Binds a wait line to each of the four player rows in one loaded movie, then checks that an index
 * past them is refused. Bind counts from 0 and the row names from 1: index 3 finds Player4.
 */
#include "Common/Racing/Hud/WaitLine.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

using WaitLineTest = HudElementFixture;

TEST_F(WaitLineTest, TheFourLinesBindWithTheirStampsHidden)
{
    Core::StrongPtr<Graphics::FlashRenderer> pWait =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/INTRO_WAIT.FLS");
    ASSERT_TRUE(pWait);
    for (int i = 0; i < 4; ++i)
    {
        WaitLine oLine;
        ASSERT_EQ(oLine.Bind(i, pWait.Get()), CV_OK) << i;
        EXPECT_EQ(oLine.m_pPlayer->GetName().GetString(), "Player" + std::to_string(i + 1));
        EXPECT_FALSE(oLine.m_pStamp->IsVisible());
        const auto* pStamp =
            Graphics::HudNodeCast<Graphics::HudTextLabel>(oLine.m_pStamp->GetSymbol("TXT_Player"));
        // The label inside the stamp reads P1 in each of the four lines, not the number of its own
        // row.
        EXPECT_TRUE(pStamp->GetText() == u"P1");
        EXPECT_TRUE(oLine.m_xName.IsBound());
        EXPECT_NE(oLine.m_pInfo, nullptr);
    }
    WaitLine oFifth;
    EXPECT_EQ(oFifth.Bind(4, pWait.Get()), CV_E_FAILED);
}
