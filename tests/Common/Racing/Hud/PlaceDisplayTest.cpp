/*
 * Checks the display of a finishing place: the clip and number that Show picks for a rank, and the
 * scale that Create picks from the session. Ranks count from 0, with -1 for a loss. The last
 * checks cover the ways Create can fail.
 */
#include "Common/Racing/Hud/PlaceDisplay.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "tests/Support/Racing/HudElementFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

constexpr const char* s_szMovie = "DATA:/GUI/FLASH/INGAME/RESULTS_PLACE.FLS";

using PlaceDisplayTest = HudElementFixture;

} // namespace

TEST_F(PlaceDisplayTest, EachPlaceHasItsClipAndTheOthersTheirNumber)
{
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode(Core::StringId("RESULT_DUMMY")));
    PlaceDisplay oPlace;
    ASSERT_EQ(oPlace.Create(s_szMovie, pParent.Get()), CV_OK);
    EXPECT_EQ(oPlace.m_pRenderer->GetParent(), pParent.Get());
    EXPECT_EQ(oPlace.m_pRenderer->GetPivot(), 0);
    // A marker text: the cases up to rank 2 must leave it alone, since their clips need no number.
    oPlace.m_pNumber->SetText(u"7");
    struct Case
    {
        int iRank;
        const char* szClip;
        const char16_t* szNumber;
    };
    // The number shown is the rank plus one: 3 gives "4" and 9 gives "10". The cases that write a
    // number come last, so the "7" is still there for the earlier ones.
    for (const Case& oCase :
         {Case{-1, "loose", u"7"}, Case{0, "FirstPlace", u"7"}, Case{1, "SecondPlace", u"7"},
          Case{2, "ThirdPlace", u"7"}, Case{3, "idle", u"4"}, Case{9, "idle", u"10"}})
    {
        oPlace.Show(oCase.iRank);
        EXPECT_EQ(oPlace.m_pRenderer->GetClip(), oCase.szClip) << oCase.iRank;
        EXPECT_TRUE(oPlace.m_pNumber->GetText() == oCase.szNumber) << oCase.iRank;
    }
}

// At three quarters of its size in a quick race for two local players only.
TEST_F(PlaceDisplayTest, ItIsSmallerInAQuickRaceOfTwoPlayers)
{
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode(Core::StringId("RESULT_DUMMY")));
    struct Case
    {
        int iSession;
        int iPlayers;
        float fScale;
    };
    // Only the first case meets both conditions; each of the others breaks one, by a single player
    // or another session type.
    for (const Case& oCase : {Case{1, 2, 0.75f}, Case{1, 1, 1.0f}, Case{2, 2, 1.0f}, Case{3, 2, 1.0f}})
    {
        m_pSession->m_iSessionType = oCase.iSession;
        m_pSession->SetLocalPlayerCount(oCase.iPlayers);
        // The scale is settled in Create, so the session is set up first and each case needs a new
        // display.
        PlaceDisplay oPlace;
        ASSERT_EQ(oPlace.Create(s_szMovie, pParent.Get()), CV_OK);
        EXPECT_EQ(oPlace.m_pRenderer->GetScale(), Math::Vector2(oCase.fScale, oCase.fScale))
            << oCase.iSession << " " << oCase.iPlayers;
    }
    PlaceDisplay oPlace;
    EXPECT_EQ(oPlace.Create(s_szMovie, nullptr), CV_E_FAILED);
    EXPECT_EQ(oPlace.Create("DATA:/GUI/FLASH/INGAME/NONE.FLS", pParent.Get()), CV_E_MISSING);
    // This movie exists, unlike the one before, but lacks what the display binds, hence a
    // different error code.
    EXPECT_EQ(oPlace.Create("DATA:/GUI/FLASH/INGAME/BOUTONS.FLS", pParent.Get()), CV_E_FAILED);
}
