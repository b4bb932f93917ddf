/*
 * Binds each of the ten lines of the results table in turn and checks its number, stamps and
 * highlight, then asks for a line past the end. Bind takes an index from 0 and does all the
 * lookups; SetSelected afterwards only switches the clip of the line's highlight.
 */
#include "Common/Racing/Hud/ResultLine.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

using ResultLineTest = HudElementFixture;

// The first three lines have a highlight of their own, the later ones share "pos4"; each line shows its
// number and the stamps beside it the two players' short names.
TEST_F(ResultLineTest, EachLineBindsItsSymbolsAndHighlightsByItsRank)
{
    Core::StrongPtr<Graphics::FlashRenderer> pTable =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/RESULTS_ARRAY.FLS");
    ASSERT_TRUE(pTable);
    const char* const aszHighlights[] = {"pos1", "pos2", "pos3", "pos4", "pos4",
                                         "pos4", "pos4", "pos4", "pos4", "pos4"};
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        ResultLine oLine;
        ASSERT_EQ(oLine.Bind(pTable.Get(), i), CV_OK);
        // Symbols count from 1: index 0 binds "Line1" and index 9 "Line10". The position text
        // follows the same count.
        EXPECT_EQ(oLine.m_pLine->GetName().GetString(), "Line" + std::to_string(i + 1));
        EXPECT_EQ(oLine.m_sPositionLabel, aszHighlights[i]);
        EXPECT_EQ(Core::Utf16ToUtf8(oLine.m_xPosition.m_pShadow->GetText()), std::to_string(i + 1));
        const auto* pStamp2 =
            Graphics::HudNodeCast<Graphics::HudTextLabel>(oLine.m_pStamp2->GetSymbol("TXT_Player"));
        EXPECT_TRUE(pStamp2->GetText() == u"P2");
        EXPECT_FALSE(oLine.m_pStamp1->IsPlaying());
        EXPECT_TRUE(oLine.m_xTime.IsBound() && oLine.m_xUserName.IsBound() && oLine.m_xScoreNew.IsBound());
        oLine.SetSelected(true);
        // Selecting plays the clip named by the line's rank, so index 5 plays "pos4"; deselecting
        // goes back to "idle".
        EXPECT_EQ(oLine.m_pSelect->GetClip(), aszHighlights[i]);
        oLine.SetSelected(false);
        EXPECT_EQ(oLine.m_pSelect->GetClip(), "idle");
    }
    ResultLine oPast;
    // Index 10 would need an eleventh line, which the table lacks, so Bind fails and the line
    // pointer stays null.
    EXPECT_EQ(oPast.Bind(pTable.Get(), 10), CV_E_FAILED);
    EXPECT_EQ(oPast.m_pLine, nullptr);
    // With nothing bound there is no highlight to switch, and the call must simply return.
    oPast.SetSelected(true);
    EXPECT_EQ(oPast.Bind(nullptr, 0), CV_E_FAILED);
}
