/*
 * Runs the credits' scroll and shuts overlays during a network session, working directly on the
 * controller's members. The scroll's position lives in the controller's m_fCreditsTime, because
 * this object lasts for one call. StartCredits sets the state, UpdateCredits then moves the label
 * each frame, and StopCredits rewinds it.
 */
#include "Sources/FrontEnd/FrontEndOverlays.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/FrontEnd/GwHowToPlayPopup.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/StatsScreen.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"

using namespace Corvane;

namespace
{

void RunLua(const char* szText)
{
    if (Core::LuaScript* pScript = Core::LuaScript::GetInstance())
    {
        pScript->DoString(szText);
    }
}

// Tests visibility first, so a per-frame caller does not hide a node again.
void Hide(Graphics::HudNode* pNode)
{
    if (pNode != nullptr && pNode->IsVisible())
    {
        pNode->SetVisible(false);
    }
}

} // namespace

void FrontEndOverlays::StartCredits()
{
    RunLua("Menu.Depop();");
    m_oMain.m_iState = E_FRONT_END_CREDITS;
    m_oMain.m_oSelectionPage.SetButtonPrompts(0, SelectionPage::s_iPromptCancel, 0, 0, 0,
                                              MenuTextId("GUI_BACK"));
    if (Graphics::HudMetaLabel* pLabel = m_oMain.m_pCreditsLabel.Get())
    {
        pLabel->SetVisible(true);
    }
}

void FrontEndOverlays::StopCredits()
{
    RunLua("Menu.Pop( 'Extras' );");
    Hide(m_oMain.m_pCreditsLabel.Get());
    m_oMain.m_fCreditsTime = 0.0f;
}

int FrontEndOverlays::UpdateCredits()
{
    if (Input::InputManager::GetInstance().GetEventState(Input::E_INPUT_EVENT_CANCEL, 0) != 0)
    {
        StopCredits();
    }
    // The time is already scaled by the pace: ten seconds add 3.0, which is also the label's
    // vertical position.
    m_oMain.m_fCreditsTime += QelGameContext::GetInstance().GetFrameTime() * s_fCreditsSpeed;
    Graphics::HudMetaLabel* pLabel = m_oMain.m_pCreditsLabel.Get();
    if (pLabel == nullptr)
    {
        return 0;
    }
    pLabel->SetPosition(Math::Vector2(0.0f, m_oMain.m_fCreditsTime));
    // With a label 1080 high the limit is 720 + 1080 = 1800, reached at a time of 5.0, about 16.7
    // seconds in.
    if (m_oMain.m_fCreditsTime * s_fCreditsScale > s_fCreditsEnd + pLabel->GetHeight())
    {
        StopCredits();
    }
    return 0;
}

void FrontEndOverlays::UpdateNetworkSession()
{
    Hide(m_oMain.m_pCreditsLabel.Get());
    Hide(m_oMain.m_pHowToPlay.Get());
    // Outside a race the manager or its race may be missing; each lookup then gives null and its
    // overlay is passed over.
    StatsScreen* pStats = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetStatsScreen() : nullptr;
    const auto* pRace =
        g_pGwRaceManager != nullptr ? dynamic_cast<GwRace*>(g_pGwRaceManager->GetCurrentRace()) : nullptr;
    GwHowToPlayPopup* pPopup = pRace != nullptr ? pRace->GetHowToPlayPopup() : nullptr;
    if (pPopup != nullptr && pPopup->IsVisible() && pStats != nullptr)
    {
        pPopup->Hide();
    }
    if (pStats != nullptr && pStats->IsVisible())
    {
        pStats->Close();
    }
    if (g_pLeaderboardScreen != nullptr && g_pLeaderboardScreen->IsOpen())
    {
        g_pLeaderboardScreen->Close();
    }
}
