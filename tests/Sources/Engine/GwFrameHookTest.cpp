/*
 * Runs the engine one frame at a time with the fixture's Frame() and checks what a frame leaves in
 * shared objects: the colour ramp drawn over a paused game, racing time, the race's background,
 * player pads, prompt labels and the list of second-player nodes. A test changes something the
 * hook looks at, such as a menu, the race state or the input player, runs a frame and then reads
 * the outcome. The ramp and the racing time build up over frames, so the number of Frame() calls
 * is part of what is tested. Menus, message boxes and input are singletons, so a state set early
 * in a test still counts in its later steps until it is undone.
 */
#include "Sources/Engine/GwFrameHook.h"

#include "Common/Racing/Hud/RcHUD.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelMessageBoxContainer.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Corvane;

namespace
{

class GwFrameHookTest : public GameStartFixture
{
protected:
    Graphics::PostProcessManager& PostProcesses() const
    {
        // Nothing here is tested for null, so the helpers that build on this one need a renderer
        // with its post-process manager in place.
        return *QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    }
    float RampBlend(int iView) const
    {
        // The blend is read from the definition of one view, which lets a test check that both
        // players' views carry the same value.
        return PostProcesses()
            .GetMaterial("Data:/Effects/ColorRamp.CMA")
            ->GetDefinition(iView)
            ->GetFloat("RampBlend");
    }
    bool RampEnabled(int iView) const
    {
        // The index is looked up by name on every call, so no index is kept that a level load
        // could make stale.
        return PostProcesses().IsEnabled(PostProcesses().GetPostProcessIndex("ColorRamp"), iView);
    }
    static bool IsSecondPlayerNode(const Graphics::HudNode* pNode)
    {
        // Nodes are matched by identity and not by name, as several labels in these tests could
        // share a name.
        return std::find(g_lSecondPlayerNodes.begin(), g_lSecondPlayerNodes.end(), pNode) !=
               g_lSecondPlayerNodes.end();
    }
};

// A label pair of the front end, made for the test.
struct TestLabelPair
{
    // The pair owns its two labels and BindTo only passes on plain pointers, so a test keeps its
    // pairs in scope for as long as frames may reach the labels.
    Core::StrongPtr<Graphics::HudTextLabel> m_pLabel{new Graphics::HudTextLabel("TXT")};
    Core::StrongPtr<Graphics::HudTextLabel> m_pShadow{new Graphics::HudTextLabel("TXT_S")};

    void BindTo(ShadowedLabel& oLabel) const { oLabel.SetLabels(m_pLabel.Get(), m_pShadow.Get()); }
    // True only when both labels are flagged. A false result therefore says that at least one was
    // left alone.
    bool Refreshed() const { return m_pLabel->NeedsRefresh() && m_pShadow->NeedsRefresh(); }
    void Clear() const
    {
        m_pLabel->SetRefresh(false);
        m_pShadow->SetRefresh(false);
    }
};

} // namespace

// With 0.3 s and steps of 1/60 s: 18 frames to fade in, 18 to fade out, also while the game is paused.
TEST_F(GwFrameHookTest, ThePauseRampFadesInWhileAMenuIsOpenAndOutWhenItCloses)
{
    // A frame without a menu gives the starting point: no time on the ramp and the effect off.
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(RampEnabled(0));
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    // Nine steps of 1/60 s make 0.15 s, half of the 0.3 s fade, which is where the blend of 0.5
    // below comes from.
    for (int i = 0; i < 9; ++i)
    {
        ASSERT_EQ(Frame(true), 0);
    }
    EXPECT_NEAR(m_pEngine->m_fPauseRampTime, 0.15f, 1e-5f);
    EXPECT_TRUE(RampEnabled(0));
    EXPECT_TRUE(RampEnabled(1));
    EXPECT_NEAR(RampBlend(0), 0.5f, 1e-4f);
    EXPECT_NEAR(RampBlend(1), 0.5f, 1e-4f);
    // 29 frames in all would add up to about 0.48 s. The time has to stop at 0.3 s, or the
    // fade-out counted below would take 29 frames instead of 18.
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(Frame(true), 0);
    }
    EXPECT_FLOAT_EQ(m_pEngine->m_fPauseRampTime, 0.3f); // held at the duration
    EXPECT_FLOAT_EQ(RampBlend(1), 1.0f);

    QelGuiManager::GetInstance().CloseMenu();
    // 17 frames take about 0.283 s off and leave about 0.017 s, so the ramp must still be on. The
    // 18th frame brings it to about zero, and a 19th leaves room for float rounding.
    for (int i = 0; i < 17; ++i)
    {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_TRUE(RampEnabled(0));
    ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FLOAT_EQ(m_pEngine->m_fPauseRampTime, 0.0f);
    EXPECT_FALSE(RampEnabled(0));
    EXPECT_FALSE(RampEnabled(1));

    // A message box fades it in as a menu does.
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("YesNo", 0, nullptr, nullptr), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(RampEnabled(0));
}

TEST_F(GwFrameHookTest, TheMainMenuSwitchesTheRampOff)
{
    // Five frames bring the ramp to about 0.083 s. A single frame of fading could take off only
    // 0.017 s, so the zero expected after the level load shows a reset and not a fade.
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_EQ(Frame(), 0);
    }
    ASSERT_TRUE(RampEnabled(0));
    // The load's console output is captured and dropped. The capture has to be ended as well,
    // because googletest allows only one at a time.
    testing::internal::CaptureStdout();
    m_pEngine->LoadLevel("DATA:/LEVELS/MAIN/MAIN.CLM");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(RampEnabled(0));
    EXPECT_FALSE(RampEnabled(1));
    EXPECT_FLOAT_EQ(m_pEngine->m_fPauseRampTime, 0.0f);
    m_pEngine->UnloadLevel();
}

TEST_F(GwFrameHookTest, TimeSpentRacingGrowsOnlyWhileTheRaceRunsAndForTheSecondPlayerWithTwo)
{
    struct Case
    {
        RaceState eState;
        int iPlayers;
        float fPlayer1;
        float fPlayer2;
    };
    // One frame is run per case, so a running clock gains exactly s_fFrame and a stopped one gains
    // nothing. Countdown and race over use two players to show that neither clock moves.
    const Case aCases[] = {
        {E_RACE_STATE_COUNTDOWN, 2, 0.0f, 0.0f},
        {E_RACE_STATE_RACING, 1, s_fFrame, 0.0f},
        {E_RACE_STATE_RACING, 2, s_fFrame, s_fFrame},
        {E_RACE_STATE_RACE_OVER, 2, 0.0f, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        StartRace(oCase.eState, oCase.iPlayers);
        // Time left from an earlier case would add up: without the reset, player 1 would enter the
        // third case with one frame already counted and end it with two.
        m_pEngine->m_aPlayerStats[0].m_fTimeSpentRacing = 0.0f;
        m_pEngine->m_aPlayerStats[1].m_fTimeSpentRacing = 0.0f;
        ASSERT_EQ(Frame(), 0);
        EXPECT_FLOAT_EQ(m_pEngine->m_aPlayerStats[0].m_fTimeSpentRacing, oCase.fPlayer1) << oCase.eState;
        EXPECT_FLOAT_EQ(m_pEngine->m_aPlayerStats[1].m_fTimeSpentRacing, oCase.fPlayer2) << oCase.eState;
    }
}

TEST_F(GwFrameHookTest, TheRacesBackgroundShowsBehindAMenuOnlyAndTheControllerSlotStaysEmptyWhenLocked)
{
    GwRace& oRace = StartRace(E_RACE_STATE_RACING, 1);
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(oRace.GetBackground()->IsVisible());
    EXPECT_EQ(oRace.GetBackground()->GetClip(), "idle");
    QelGuiManager::GetInstance().CloseMenu();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(oRace.GetBackground()->IsVisible());
    EXPECT_FALSE(oRace.GetBackground()->IsPlaying());

    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // This frame fills the slot with pad 0 first, so the -1 after the switch below shows that a
    // filled slot is emptied, not merely left unset.
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(oInput.GetPlayerPad(0), 0);
    m_pEngine->m_bEnableToChangeController = false;
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(oInput.GetPlayerPad(0), -1); // no pad
}

// The first frame only takes the input state; a change of any of its three values refreshes once.
TEST_F(GwFrameHookTest, ChangingOnlyTheInputPlayerRefreshesTheLabelsOnce)
{
    GameServices::Actor oActor("Main", 2, nullptr);
    GwMain oMain(oActor, GameServices::CreationDesc{});
    TestLabelPair aPairs[3];
    aPairs[0].BindTo(oMain.GetPromptLabel());
    aPairs[1].BindTo(oMain.GetSecondPlayerLabels()[0]);
    aPairs[2].BindTo(oMain.GetSecondPlayerLabels()[1]);
    GwRace& oRace = StartRace(E_RACE_STATE_RACING, 1);
    // The flags are lowered by hand between frames, since one still raised from an earlier frame
    // would pass for a new refresh.
    const auto ClearAll = [&]
    {
        for (const TestLabelPair& oPair : aPairs)
        {
            oPair.Clear();
        }
        oRace.GetValidateLabel().GetLabel()->SetRefresh(false);
    };
    Input::InputManager& oInput = Input::InputManager::GetInstance();

    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(aPairs[0].Refreshed());
    // Only the input player changes here, while the input families stay as they were, so this
    // value alone must be enough to cause the refresh.
    oInput.SetCurrentInputPlayer(1);
    ASSERT_EQ(Frame(), 0);
    for (const TestLabelPair& oPair : aPairs)
    {
        EXPECT_TRUE(oPair.Refreshed());
    }
    EXPECT_TRUE(oRace.GetValidateLabel().GetLabel()->NeedsRefresh());
    ClearAll();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(aPairs[0].Refreshed());
    EXPECT_FALSE(oRace.GetValidateLabel().GetLabel()->NeedsRefresh());
    // This counts as a change only if player 1's last family was not the pad already, which the
    // test relies on.
    oInput.SetLastFamilyUsed(1, Input::E_FAMILY_PAD);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(aPairs[2].Refreshed());
}

TEST_F(GwFrameHookTest, TheSecondPlayersNodesAreGatheredAnewEveryFrame)
{
    GameServices::Actor oActor("Main", 2, nullptr);
    GwMain oMain(oActor, GameServices::CreationDesc{});
    TestLabelPair aPairs[2];
    aPairs[0].BindTo(oMain.GetSecondPlayerLabels()[0]);
    aPairs[1].BindTo(oMain.GetSecondPlayerLabels()[1]);
    Input::InputManager& oInput = Input::InputManager::GetInstance();

    // Alone in the menus on the keyboard, player 1 leaves the first pad to a second player.
    oInput.SetLastFamilyUsed(0, Input::E_FAMILY_KEYBOARD);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(oInput.GetPlayerPad(1), 0);
    // Two pairs of a label and its shadow make four nodes. A list that was added to instead of
    // rebuilt would grow with each frame.
    EXPECT_EQ(g_lSecondPlayerNodes.size(), 4u);
    EXPECT_TRUE(IsSecondPlayerNode(aPairs[1].m_pShadow.Get()));
    oInput.SetLastFamilyUsed(0, Input::E_FAMILY_PAD);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(oInput.GetPlayerPad(1), -1);
    // The slot's step and the pad are both set before the frame. With the step set, the frame must
    // leave pad 1 alone instead of writing -1 or 0 over it as in the two frames before.
    oMain.GetPlayerSlot(1).m_uStep = MenuPlayerSlot::E_STEP_TRUCK; // a second player joined
    oInput.SetPlayerPad(1, 1);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(oInput.GetPlayerPad(1), 1); // a second player keeps the pad

    // The HUD's second-player prompts while a race state is set; the race's prompts in a quick race, and
    // the shown boxes, while player 2 holds the menus.
    GameServices::Actor oHudActor("HUD", 3, nullptr);
    RcHUD oHud(oHudActor, GameServices::CreationDesc{});
    Core::StrongPtr<Graphics::HudTextLabel> pHudLabel(new Graphics::HudTextLabel("TXT_Continue"));
    oHud.GetPanel(1)->m_xSecondaryPromptLabels.m_pLabel = pHudLabel.Get();
    GwRace& oRace = StartRace(E_RACE_STATE_NONE, 2);
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("YesNo", 0, nullptr, nullptr), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(IsSecondPlayerNode(pHudLabel.Get()));
    EXPECT_FALSE(IsSecondPlayerNode(oRace.GetCancelLabel().GetLabel()));
    // Three conditions are turned on for one frame: a race state for the HUD's prompt, mode 1 for
    // the race's own prompts, and input player 1 for those prompts and for the box.
    oRace.SetState(E_RACE_STATE_INTRO);
    m_pEngine->SetMode(1);
    oInput.SetCurrentInputPlayer(1);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(IsSecondPlayerNode(pHudLabel.Get()));
    const auto itCancel = std::find(g_lSecondPlayerNodes.begin(), g_lSecondPlayerNodes.end(),
                                    oRace.GetCancelLabel().GetLabel());
    const auto itValidate = std::find(g_lSecondPlayerNodes.begin(), g_lSecondPlayerNodes.end(),
                                      oRace.GetValidateLabel().GetLabel());
    // Testing itValidate alone is enough. A missing cancel label would give end(), whose distance
    // is the size of the list and thus above that of itValidate, so the comparison below would
    // fail.
    ASSERT_NE(itValidate, g_lSecondPlayerNodes.end());
    EXPECT_LT(std::distance(g_lSecondPlayerNodes.begin(), itCancel),
              std::distance(g_lSecondPlayerNodes.begin(), itValidate));
    QelMessageBoxContainer* pBox = Game::MessageBoxManager::GetInstance().GetMessageBox(0);
    EXPECT_TRUE(IsSecondPlayerNode(pBox->GetRoot()));
    // Two frames have run since the box was popped, yet its buttons were refreshed once, so the
    // refresh does not come with every frame.
    EXPECT_EQ(pBox->GetButtonRefreshCount(), 1);
    m_pEngine->SetMode(2);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(IsSecondPlayerNode(oRace.GetCancelLabel().GetLabel()));
}

// The Validate prompt names what the selected item does: the vibration toggle shows the state it turns to.
TEST_F(GwFrameHookTest, TheValidatePromptNamesTheSelectedItemsAction)
{
    struct Case
    {
        const char* szMenu;
        int iItem;
        int iInputPlayer;
        std::uint32_t uVibration; // of the save record the input player reads
        const char16_t* szText;   // null: the prompt is hidden
    };
    // A vibration of 0 gives On and any other level used here gives Off. The case with player 3
    // also tells the records apart: record 1 still holds 20 from the case before, so reading it
    // would give Off, while record 0 holds 0 and gives On.
    const Case aCases[] = {
        {"OptionsMenu", 0, 0, 0, u"%%Validate%% On"},   {"OptionsMenu", 0, 0, 10, u"%%Validate%% Off"},
        {"OptionsMenu", 0, 1, 20, u"%%Validate%% Off"}, {"OptionsMenu", 0, 3, 0, u"%%Validate%% On"},
        {"PauseMenu", 0, 0, 0, u"%%Validate%% Select"}, {"OptionsMenu", 1, 0, 0, nullptr},
    };
    GwRace& oRace = StartRace(E_RACE_STATE_RACING, 1);
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << oCase.szMenu << " " << oCase.iItem << " player " << oCase.iInputPlayer);
        // A player index above 1 reads the first player's record.
        m_pEngine->m_pSave->GetSaveData(oCase.iInputPlayer > 1 ? 0 : oCase.iInputPlayer)
            .SetVibration(oCase.uVibration);
        QelGuiManager::GetInstance().OpenMenu(oCase.szMenu);
        QelGuiManager::GetInstance().SelectItem(oCase.iItem);
        oInput.SetCurrentInputPlayer(oCase.iInputPlayer);
        // The text is emptied first, so that words left by the case before cannot satisfy the
        // check.
        oRace.GetValidateLabel().SetText(u"");
        ASSERT_EQ(Frame(), 0);
        EXPECT_EQ(oRace.GetValidatePrompt()->IsVisible(), oCase.szText != nullptr);
        if (oCase.szText)
        {
            EXPECT_EQ(oRace.GetValidateLabel().GetLabel()->GetText(), oCase.szText);
            EXPECT_EQ(oRace.GetValidateLabel().GetShadow()->GetText(), oCase.szText);
        }
        // The cancel prompt stays up in every case, even where the selected item has no action and
        // the validate prompt is hidden.
        EXPECT_TRUE(oRace.GetCancelPrompt()->IsVisible());
    }
}

TEST_F(GwFrameHookTest, BothPromptsHideUnderABoxAPopupTheStatisticsOrWithoutMenu)
{
    GwRace& oRace = StartRace(E_RACE_STATE_RACING, 1);
    auto pPopup = std::make_unique<GwHowToPlayPopup>();
    pPopup->SetRoot(MakeRenderer("HowToPlay"));
    // The plain pointer is taken before the move, because pPopup is null afterwards and the race
    // owns the popup.
    Graphics::FlashRenderer* pPopupRoot = pPopup->GetRoot();
    oRace.SetHowToPlayPopup(std::move(pPopup));
    g_pGwRaceManager->GetStatsScreen()->SetRoot(MakeRenderer("Statistics"));
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    // Besides giving the state, each call checks that the two prompts agree, so one value can
    // stand for both.
    const auto PromptsShown = [&]
    {
        EXPECT_EQ(oRace.GetValidatePrompt()->IsVisible(), oRace.GetCancelPrompt()->IsVisible());
        return oRace.GetCancelPrompt()->IsVisible();
    };
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(PromptsShown());
    // Each cover is raised alone and lowered before the next one, which shows that it hides the
    // prompts by itself.
    pPopupRoot->SetVisible(true);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(PromptsShown());
    EXPECT_TRUE(m_pEngine->IsHowToPlayShown());
    pPopupRoot->SetVisible(false);
    g_pGwRaceManager->GetStatsScreen()->GetRoot()->SetVisible(true);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(PromptsShown());
    EXPECT_TRUE(m_pEngine->IsStatisticsShown());
    g_pGwRaceManager->GetStatsScreen()->GetRoot()->SetVisible(false);
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("YesNo", 0, nullptr, nullptr), 0);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(PromptsShown());
    // With the last cover gone the prompts must return within one frame, so the hiding is worked
    // out anew and does not stick.
    Game::MessageBoxManager::GetInstance().Clear();
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(PromptsShown());
    QelGuiManager::GetInstance().CloseMenu();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(PromptsShown());
}
