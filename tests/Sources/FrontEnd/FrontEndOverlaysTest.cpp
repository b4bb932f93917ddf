#include "Sources/FrontEnd/FrontEndOverlays.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/StatsScreen.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;

namespace
{

class FrontEndOverlaysTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        LoadMenuLevel();
        m_pEngine->m_bTitlePassed = true;
        g_pGwMain->OpenMainMenu();
    }
    void TearDown() override
    {
        m_pEngine->m_bNetworkSession = false;
        MenuLevelFixture::TearDown();
    }

    static Graphics::HudMetaLabel& Credits() { return *g_pGwMain->GetCreditsLabel(); }
    static void StartCredits()
    {
        ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("Menu.Pop( 'Extras' ); Menu.StartCredits()"), 0);
    }
};

} // namespace

// The credits from Extras: the GUI menu leaves, Back alone is offered, the label scrolls by 0.3 a second;
// Cancel hides it at once and Extras comes back.
TEST_F(FrontEndOverlaysTest, TheCreditsScrollAndCancelHidesThemAtOnce)
{
    StartCredits();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CREDITS);
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
    EXPECT_TRUE(Credits().IsVisible());
    EXPECT_EQ(g_pGwMain->GetSelectionPage().GetPromptLine(0).GetLabel()->GetText(),
              u"%%Cancel%% " + MenuText("GUI_BACK") + u"  ");
    for (int iFrame = 0; iFrame < 60; ++iFrame)
    {
        PressOnPad({});
    }
    EXPECT_NEAR(Credits().GetPosition().y, 0.3f, 1e-4f);
    EXPECT_NEAR(g_pGwMain->m_fCreditsTime, 0.3f, 1e-4f);
    PressOnPad({Input::E_INPUT_EVENT_CANCEL});
    EXPECT_FALSE(Credits().IsVisible());
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Extras");
    EXPECT_LT(g_pGwMain->m_fCreditsTime, 0.01f) << "the scroll starts again";
}

// Without Cancel the credits stop by themselves in the first frame whose time x 360 passes 720 plus the
// label's height; the state stays the credits'.
TEST_F(FrontEndOverlaysTest, TheCreditsStopByThemselvesAtTheirEnd)
{
    StartCredits();
    const float fEnd =
        (FrontEndOverlays::s_fCreditsEnd + Credits().GetHeight()) / FrontEndOverlays::s_fCreditsScale;
    const int iLastShown =
        static_cast<int>(std::floor(fEnd / (s_fFrame * FrontEndOverlays::s_fCreditsSpeed)));
    int iFrame = 0;
    for (; iFrame < 100000 && Credits().IsVisible(); ++iFrame)
    {
        PressOnPad({});
    }
    EXPECT_NEAR(iFrame, iLastShown + 1, 1) << "height " << Credits().GetHeight();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CREDITS);
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Extras");
}

// Joining a network session while the credits, how to play, the statistics or the leaderboards are open
// closes them on the next frame.
TEST_F(FrontEndOverlaysTest, ANetworkSessionClosesTheMenuOverlaysOnTheNextFrame)
{
    StartCredits();
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("Menu.ShowHowToPlay()"), 0);
    StatsScreen* pStats = g_pGwRaceManager->GetStatsScreen();
    ASSERT_NE(pStats, nullptr);
    pStats->Open(nullptr);
    g_pLeaderboardScreen->Open(0, 0, false);
    PressOnPad({});
    EXPECT_TRUE(Credits().IsVisible()) << "outside a session nothing closes";
    ASSERT_TRUE(g_pGwMain->GetHowToPlay()->IsVisible());
    ASSERT_TRUE(pStats->IsVisible());

    m_pEngine->m_bNetworkSession = true;
    PressOnPad({});
    EXPECT_FALSE(Credits().IsVisible());
    EXPECT_FALSE(g_pGwMain->GetHowToPlay()->IsVisible());
    EXPECT_FALSE(g_pLeaderboardScreen->IsOpen());
    for (int iFrame = 0; iFrame < 120 && pStats->IsVisible(); ++iFrame)
    {
        PressOnPad({});
    }
    EXPECT_FALSE(pStats->IsVisible()) << "the statistics leave through their closing clip";
    EXPECT_FALSE(pStats->IsOpen());
}
