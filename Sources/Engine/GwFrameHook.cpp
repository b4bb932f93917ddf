/*
 * Keeps the menu presentation in step with the game after each engine step: Run calls the update
 * methods one after another, and they take their facts from the global managers rather than from
 * each other. State that outlives a frame sits in the engine object (ramp time, player
 * statistics), in the last input state, and in g_lSecondPlayerNodes, which the engine's glyph
 * callbacks search to decide whose device a label shows. The race, the front end and the HUD may
 * each be absent, so the methods test for them and do nothing for the part that is missing.
 */
#include "Sources/Engine/GwFrameHook.h"

#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelMessageBoxContainer.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/GwPlayerStamps.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"

#include <algorithm>
#include <initializer_list>
#include <list>

using namespace Corvane;

namespace
{

constexpr int s_iNoPad = 8;
constexpr const char* s_szColorRamp = "ColorRamp";
constexpr const char* s_szColorRampMaterial = "Data:/Effects/ColorRamp.CMA";
// Compared as a whole string with the selected menu item's action in UpdatePrompts, so any
// difference in spelling or punctuation makes the prompt fall back to the plain Validate text.
constexpr const char* s_szVibrationToggle = "FlashLibs.SUBMENU_OPTIONS_MENU.ToggleVibrations();";

// Localised text ids.
constexpr int s_iTextValidate = 231;
constexpr int s_iTextOn = 240;
constexpr int s_iTextOff = 241;

bool IsKeyboardFamily(int iFamily)
{
    // The mouse counts as keyboard play, so moving from one to the other does not change the
    // answer.
    return iFamily == Input::E_FAMILY_KEYBOARD || iFamily == Input::E_FAMILY_MOUSE;
}

int GetLocalPlayerCount()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetLocalPlayerCount() : 0;
}

GwRace* GetCurrentGwRace()
{
    return g_pGwRaceManager ? g_pGwRaceManager->GetCurrentGwRace() : nullptr;
}

// The race with both of its prompts, or null.
GwRace* GetRaceWithPrompts()
{
    GwRace* pRace = GetCurrentGwRace();
    return pRace && pRace->GetValidatePrompt() && pRace->GetCancelPrompt() ? pRace : nullptr;
}

void ShowIfHidden(Graphics::FlashRenderer* pRenderer)
{
    // ShowRenderer restarts the idle clip; calling it every frame on a visible renderer would hold
    // the clip at its beginning.
    if (!pRenderer->IsVisible())
    {
        GwFrameHook::ShowRenderer(pRenderer);
    }
}

// The second player's list is refilled every frame: its nodes go to the spare list and come back from it,
// so that a frame allocates none once the list has held as many.
std::list<Graphics::HudNode*> s_lSpareNodes;

void ClearSecondPlayerNodes()
{
    // Splicing moves the list nodes without freeing or allocating. The spare nodes keep last
    // frame's pointers, which are not read again: AppendSecondPlayerNode overwrites each one
    // before it goes back into use.
    s_lSpareNodes.splice(s_lSpareNodes.end(), g_lSecondPlayerNodes);
}

void AppendSecondPlayerNode(Graphics::HudNode* pNode)
{
    // With six nodes last frame and four wanted now, four spares are reused and two stay behind;
    // with eight wanted, the last two are allocated here and join the spares next frame.
    if (s_lSpareNodes.empty())
    {
        g_lSecondPlayerNodes.push_back(pNode);
        return;
    }
    s_lSpareNodes.front() = pNode;
    g_lSecondPlayerNodes.splice(g_lSecondPlayerNodes.end(), s_lSpareNodes, s_lSpareNodes.begin());
}

void AppendLabels(const ShadowedLabel& oLabel)
{
    for (Graphics::HudTextLabel* pLabel : {oLabel.GetLabel(), oLabel.GetShadow()})
    {
        if (pLabel)
        {
            AppendSecondPlayerNode(pLabel);
        }
    }
}

} // namespace

void GwFrameHook::Run(Game::GameContext& oContext)
{
    UpdatePauseColorRamp();
    UpdateTimeSpent(oContext);
    if (GetLocalPlayerCount() > 1)
    {
        GwPlayerStamps::Update(m_oEngine.m_aStamps);
    }
    UpdateMenuBackground();
    // Repeated every frame while changing controller is disabled, so a pad given to player 0 in
    // the meantime does not last beyond this step.
    if (!m_oEngine.m_bEnableToChangeController)
    {
        Input::InputManager::GetInstance().SetPlayerPad(0, s_iNoPad);
    }
    UpdateGlyphs();
    RcHUD::UpdateTutorialTips();
    FillSecondPlayerNodes();
    UpdatePrompts();
}

void GwFrameHook::ShowRenderer(Graphics::FlashRenderer* pRenderer)
{
    pRenderer->SetVisible(true);
    pRenderer->AutoPlay("idle");
}

void GwFrameHook::HideRenderer(Graphics::FlashRenderer* pRenderer)
{
    pRenderer->SetVisible(false);
    pRenderer->Stop();
}

bool GwFrameHook::IsMenuOpen()
{
    return QelGuiManager::GetInstance().HasCurrentMenu();
}

bool GwFrameHook::IsMessageBoxShown()
{
    return Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped();
}

// The ramp runs on unscaled time, so it fades while the game is paused too.
void GwFrameHook::UpdatePauseColorRamp()
{
    Graphics::PostProcessManager* pPostProcesses =
        QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
    const int iRamp = pPostProcesses ? pPostProcesses->GetPostProcessIndex(s_szColorRamp) : -1;
    // The index is -1 both when there is no post-process manager and when none was asked for, so
    // past this return pPostProcesses can be used without another test.
    if (iRamp < 0)
    {
        return;
    }
    float& fTime = m_oEngine.m_fPauseRampTime;
    const float fDuration = m_oEngine.m_fPauseRampDuration;
    // The main menu clears the time at once instead of fading it, although a menu is open there;
    // the order of these branches matters.
    if (m_oEngine.IsMainMenu())
    {
        fTime = 0.0f;
    }
    else if (!IsMenuOpen() && !IsMessageBoxShown())
    {
        // Counts down and stops at zero. With a time of 0.3 and frames of 0.2, it goes to 0.1 and
        // then to 0, which turns the effect off below.
        fTime =
            fTime > 0.0f ? std::max(0.0f, fTime - QelGameContext::GetInstance().GetUnmodifiedTime()) : fTime;
    }
    else if (fTime < fDuration)
    {
        // Counts up and stops at the duration: with a duration of 0.5 and frames of 0.2, the time
        // goes 0.2, 0.4, 0.5. Closing the menu halfway fades out from the value reached, not from
        // full strength.
        fTime = std::min(fDuration, fTime + QelGameContext::GetInstance().GetUnmodifiedTime());
    }
    // Looked up only while the ramp shows: a racing frame builds no path.
    Graphics::PostProcessMaterial* pMaterial =
        fTime > 0.0f ? pPostProcesses->GetMaterial(Core::VirtualPath(s_szColorRampMaterial)) : nullptr;
    for (int iView = 0; iView < Graphics::PostProcessManager::s_iViewCount; ++iView)
    {
        if (fTime <= 0.0f)
        {
            pPostProcesses->Disable(iRamp, iView);
            continue;
        }
        pPostProcesses->Enable(iRamp, iView);
        if (pMaterial)
        {
            // The blend is the share of the duration that has passed, so 0.1 of 0.5 gives 0.2. A
            // duration of zero takes full strength instead of dividing by zero.
            pMaterial->GetDefinition(iView)->SetFloat(Core::StringId("RampBlend"),
                                                      fDuration > 0.0f ? fTime / fDuration : 1.0f);
        }
    }
}

bool GwFrameHook::IsHowToPlayShown()
{
    const GwRace* pRace = GetCurrentGwRace();
    return pRace && pRace->GetHowToPlayPopup() && pRace->GetHowToPlayPopup()->IsVisible();
}

bool GwFrameHook::IsStatisticsShown()
{
    return g_pGwRaceManager && g_pGwRaceManager->GetStatsScreen() &&
           g_pGwRaceManager->GetStatsScreen()->IsVisible();
}

void GwFrameHook::UpdateTimeSpent(const Game::GameContext& oContext)
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pRace == nullptr || pRace->GetState() != E_RACE_STATE_RACING)
    {
        return;
    }
    // Only the racing state gets this far, so time in other race states is not counted. Both local
    // players are credited with the same frame time.
    m_oEngine.m_aPlayerStats[0].m_fTimeSpentRacing += oContext.GetFrameTime();
    if (GetLocalPlayerCount() > 1)
    {
        m_oEngine.m_aPlayerStats[1].m_fTimeSpentRacing += oContext.GetFrameTime();
    }
}

// The race's background shows behind the engine's menus only.
void GwFrameHook::UpdateMenuBackground()
{
    const GwRace* pRace = GetCurrentGwRace();
    Graphics::FlashRenderer* pBackground = pRace ? pRace->GetBackground() : nullptr;
    if (pBackground == nullptr)
    {
        return;
    }
    // Hiding is repeated every frame without a menu, while showing happens only on the change from
    // hidden, because showing restarts the clip.
    if (!IsMenuOpen())
    {
        HideRenderer(pBackground);
    }
    else if (!pBackground->IsVisible())
    {
        ShowRenderer(pBackground);
    }
}

// Labels whose glyphs depend on the input device are laid out again when a player changes device or
// another player takes the menus.
void GwFrameHook::UpdateGlyphs()
{
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const InputState oNow{oInput.GetLastFamilyUsed(0), oInput.GetLastFamilyUsed(1),
                          oInput.GetCurrentInputPlayer()};
    // The first frame only records the state. Comparing it with the zeroes of a fresh InputState
    // could report a change that no player made.
    if (!m_bInputStateTaken)
    {
        m_oLastInput = oNow;
        m_bInputStateTaken = true;
        return;
    }
    if (oNow == m_oLastInput)
    {
        return;
    }
    if (g_pGwMain)
    {
        g_pGwMain->GetPromptLabel().Refresh();
        for (ShadowedLabel& oLabel : g_pGwMain->GetSecondPlayerLabels())
        {
            oLabel.Refresh();
        }
    }
    if (g_pLeaderboardScreen && g_pLeaderboardScreen->IsOpen())
    {
        g_pLeaderboardScreen->GetCircuitLabel().Refresh();
        g_pLeaderboardScreen->GetTrackLabel().Refresh();
    }
    m_oLastInput = oNow;
    if (GwRace* pRace = GetRaceWithPrompts())
    {
        pRace->GetValidateLabel().Refresh();
        pRace->GetCancelLabel().Refresh();
    }
}

// The nodes whose labels show the second player's glyphs, gathered anew every frame.
void GwFrameHook::FillSecondPlayerNodes()
{
    ClearSecondPlayerNodes();
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    const int iInputPlayer = oInput.GetCurrentInputPlayer();
    if (g_pGwMain)
    {
        // Alone in the menus, the first player on the keyboard leaves the first pad to a second player.
        if (!g_pGwMain->HasSecondPlayer())
        {
            // Set every frame while there is no second player, so the slot follows the first
            // player's device: on keyboard or mouse, pad 0 goes to player 1; once player 0 uses a
            // pad, player 1 has none again.
            oInput.SetPlayerPad(1, IsKeyboardFamily(oInput.GetLastFamilyUsed(0)) ? 0 : s_iNoPad);
        }
        for (ShadowedLabel& oLabel : g_pGwMain->GetSecondPlayerLabels())
        {
            AppendLabels(oLabel);
        }
    }
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    RcHUD* pHud = RcHUD::GetCurrent();
    const HudPlayerPanel* pSecond = pHud ? pHud->GetPanel(1) : nullptr;
    if (pRace && pRace->GetState() != E_RACE_STATE_NONE && pSecond)
    {
        for (const LabelPair* pPair : {&pSecond->m_xValidatePromptLabels, &pSecond->m_xSecondaryPromptLabels})
        {
            for (Graphics::HudTextLabel* pLabel : {pPair->m_pLabel, pPair->m_pShadow})
            {
                if (pLabel)
                {
                    AppendSecondPlayerNode(pLabel);
                }
            }
        }
    }
    GwRace* pPromptRace = GetRaceWithPrompts();
    // The race prompts are shared by both players, so they join the list only while player 1 holds
    // the menus; otherwise their glyphs follow player 0.
    if (pPromptRace && m_oEngine.GetMode() == 1 && iInputPlayer == 1)
    {
        AppendLabels(pPromptRace->GetCancelLabel());
        AppendLabels(pPromptRace->GetValidateLabel());
    }
    // The input player is part of the loop condition, so no box is looked at unless player 1 holds
    // the menus.
    for (int iBox = 0; iInputPlayer == 1 && iBox < Game::MessageBoxManager::s_iBoxCount; ++iBox)
    {
        QelMessageBoxContainer* pBox = Game::MessageBoxManager::GetInstance().GetMessageBox(iBox);
        if (pBox && pBox->IsShown())
        {
            // The box's root stands for the labels beneath it, but GetGlyphPlayer climbs two
            // parents at most, so only labels within two levels of the root are matched.
            AppendSecondPlayerNode(pBox->GetRoot());
            pBox->RefreshButtonWin32();
        }
    }
}

// The race menus' prompts: Validate names what the selected item does, Cancel backs out.
void GwFrameHook::UpdatePrompts()
{
    GwRace* pRace = GetRaceWithPrompts();
    if (pRace == nullptr)
    {
        return;
    }
    // Both prompts belong to the race menus alone; anything shown over the menu hides them, and
    // they come back by themselves on the first frame it is gone.
    if (!IsMenuOpen() || IsMessageBoxShown() || IsHowToPlayShown() || IsStatisticsShown())
    {
        HideRenderer(pRace->GetValidatePrompt());
        HideRenderer(pRace->GetCancelPrompt());
        return;
    }
    const std::string& sAction = QelGuiManager::GetInstance().GetCurrentItemAction();
    // An item without an action has nothing to validate, so only Cancel stays on screen.
    if (sAction.empty())
    {
        HideRenderer(pRace->GetValidatePrompt());
    }
    else
    {
        int iText = s_iTextValidate;
        if (sAction == s_szVibrationToggle)
        {
            // Save data is asked for player 0 or 1 only; a higher input player number reads player
            // 0's. Without a save the level counts as 0.
            const int iPlayer = Input::InputManager::GetInstance().GetCurrentInputPlayer();
            const std::uint32_t uLevel =
                m_oEngine.m_pSave ? m_oEngine.m_pSave->GetSaveData(iPlayer > 1 ? 0 : iPlayer).GetVibration()
                                  : 0;
            // The prompt names what pressing will do, not the present state: a level above 0
            // offers Off, a level of 0 offers On.
            iText = uLevel != 0 ? s_iTextOff : s_iTextOn;
        }
        pRace->GetValidateLabel().SetText(u"%%Validate%% " +
                                          Core::LocaleManager::GetInstance().GetString16(iText));
        ShowIfHidden(pRace->GetValidatePrompt());
    }
    ShowIfHidden(pRace->GetCancelPrompt());
}
