/*
 * Binds a results title to the Title symbol of a loaded Flash table and compares the texts and the
 * clip that Show writes from the session, first without a race name and then with one.
 */
#include "Common/Racing/Hud/ResultsTitle.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

using ResultsTitleTest = HudElementFixture;

TEST_F(ResultsTitleTest, TheTitleNamesTheRaceChosenAndItsTrack)
{
    Core::StrongPtr<Graphics::FlashRenderer> pTable =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/RESULTS_LAP.FLS");
    ResultsTitle oTitle;
    ASSERT_EQ(oTitle.Bind(Graphics::HudNodeCast<Graphics::FlashRenderer>(pTable->GetSymbol("Title"))), CV_OK);
    oTitle.Show(m_pSession.get());
    // No race name is set in the session yet: the race text stays empty and the symbol gets no
    // clip.
    EXPECT_TRUE(oTitle.m_pRace->GetText().empty());
    EXPECT_EQ(oTitle.m_pSymbol->GetClip(), "");

    m_pSession->m_iRaceNameText = HudData::TextId("CIRCUIT_SPRINT_01_NAME");
    m_pSession->m_uTrack = 1;
    oTitle.Show(m_pSession.get());
    EXPECT_EQ(Core::Utf16ToUtf8(oTitle.m_pRace->GetText()), "Quarry Run");
    EXPECT_FALSE(oTitle.m_pRace->IsMultiline());
    EXPECT_EQ(Core::Utf16ToUtf8(oTitle.m_pTrack->GetText()), "Reverse route");
    EXPECT_EQ(Core::Utf16ToUtf8(oTitle.m_pTitleShadow->GetText()), "Results");
    EXPECT_EQ(oTitle.m_pTitle->GetDisplayMode(), 0);
    EXPECT_EQ(oTitle.m_pSymbol->GetClip(), "idle_start");
    // Bind fails on null and on the whole table, which is not the title symbol.
    EXPECT_EQ(oTitle.Bind(nullptr), CV_E_FAILED);
    EXPECT_EQ(oTitle.Bind(pTable.Get()), CV_E_FAILED);
}
