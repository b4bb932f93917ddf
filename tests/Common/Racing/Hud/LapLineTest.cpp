/*
 * Binds a lap line to its symbol in the lap results movie and checks the settings Bind gives its
 * labels, then the failures. The line sits two levels down: the movie holds "Array", which holds
 * "Line_Total".
 */
#include "Common/Racing/Hud/LapLine.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

using LapLineTest = HudElementFixture;

TEST_F(LapLineTest, ALineFindsItsSixLabelsTheLapsOnOneLineToFit)
{
    Core::StrongPtr<Graphics::FlashRenderer> pTable =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/RESULTS_LAP.FLS");
    ASSERT_TRUE(pTable);
    auto* pArray = Graphics::HudNodeCast<Graphics::FlashRenderer>(pTable->GetSymbol("Array"));
    ASSERT_NE(pArray, nullptr);
    LapLine oLine;
    ASSERT_EQ(oLine.Bind(Graphics::HudNodeCast<Graphics::FlashRenderer>(pArray->GetSymbol("Line_Total"))),
              CV_OK);
    for (const Graphics::HudTextLabel* pLabel : {oLine.m_pLap, oLine.m_pLapBest})
    {
        EXPECT_TRUE(pLabel->IsFit());
        EXPECT_FALSE(pLabel->IsMultiline());
    }
    // The fit setting belongs to the two lap labels; the timer keeps its own.
    EXPECT_FALSE(oLine.m_pTimer->IsFit());
    EXPECT_NE(oLine.m_pTimerBest, nullptr);
    EXPECT_NE(oLine.m_pTotalTimer, nullptr);
    LapLine oMissing;
    EXPECT_EQ(oMissing.Bind(nullptr), CV_E_FAILED);
    // The array is a valid renderer but not a line, so Bind fails on the labels it does not find
    // directly there.
    EXPECT_EQ(oMissing.Bind(pArray), CV_E_FAILED);
}
