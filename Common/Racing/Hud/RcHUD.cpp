#include "Common/Racing/Hud/RcHUD.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiMenu.h"

#include <algorithm>
#include <utility>

using namespace Corvane;

bool g_bDrawHud = true;

namespace
{

constexpr int s_iTutorial = 6;
constexpr const char* s_szTutorialFont = "DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT";

int GetLocalPlayerCount()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetLocalPlayerCount() : 0;
}

bool IsTutorial()
{
    return g_pRcRaceManager != nullptr && g_pRcRaceManager->GetRaceMode() == s_iTutorial;
}

// A hidden label of the tutorial under the first player's screens.
Core::StrongPtr<Graphics::HudTextLabel> MakeTutorialLabel(Graphics::HudNodeDesc oDesc)
{
    oDesc.m_bVisible = false;
    oDesc.m_iPivot = 8;
    oDesc.m_iParentPivot = 8;
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iHorizontalAlignment = 2;
    oDesc.m_iVerticalAlignment = 2;
    Graphics::GetFontManager()->Load(s_szTutorialFont, oDesc.m_pFont);
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel());
    pLabel->Create(oDesc);
    QelGameContext::GetInstance().GetHudItemList(0)->AddNode(pLabel);
    return pLabel;
}

void Release(Core::StrongPtr<Graphics::HudTextLabel>& pLabel)
{
    if (pLabel)
    {
        pLabel->Unlink();
        pLabel = nullptr;
    }
}

} // namespace

RcHUD::RcHUD(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcBaseHUD(oOwner, oDesc)
{
}

RcHUD::~RcHUD()
{
    for (HudPlayerPanel& oPanel : m_axPanels)
    {
        oPanel.UnlinkNodes();
    }
    Release(m_pTutorialButtonsLabel);
    Release(m_pTutorialTipLabel);
}

RcHUD* RcHUD::GetCurrent()
{
    return g_pCurrentHUD && g_pCurrentHUD->GetTypeInfo()->IsKindOf(GetStaticTypeInfo())
               ? static_cast<RcHUD*>(g_pCurrentHUD)
               : nullptr;
}

HudPlayerPanel* RcHUD::GetPanel(int iPlayer)
{
    return iPlayer >= 0 && iPlayer < s_iPanelCount ? &m_axPanels[static_cast<std::size_t>(iPlayer)] : nullptr;
}

int RcHUD::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    if ((m_pRace = GetOwner().GetComponent<RcRace>()) == nullptr)
    {
        return 0;
    }
    m_pAudioDriver = Audio::AudioDriver::GetInstance();
    LoadSounds();
    for (int iPlayer = 0; iPlayer < s_iPanelCount; ++iPlayer)
    {
        HudPlayerPanel& oPanel = m_axPanels[static_cast<std::size_t>(iPlayer)];
        oPanel.m_uPlayerIndex = static_cast<std::uint8_t>(iPlayer);
        oPanel.m_pOwner = this;
        oPanel.Create(QelGameContext::GetInstance().GetHudItemList(iPlayer)->GetRoot());
    }
    if (IsTutorial())
    {
        CreateTutorialLabels();
    }
    return 0;
}

void RcHUD::LoadSounds()
{
    const GameServices::BankSound* pBank = GetOwner().GetComponent<GameServices::BankSound>();
    if (pBank == nullptr)
    {
        return;
    }
    const std::pair<const char*, std::uint32_t*> aSounds[] = {
        {"DATA:/SOUNDS/RACE/GUI_GAMEOVER.CAF", &m_uGameOverSound},
        {"DATA:/SOUNDS/MENU/S_MENU_REWARD_02.CAF", &m_uRewardSound},
        {"DATA:/SOUNDS/RACE/GUI_MEDAL.CAF", &m_uMedalSound},
        {"DATA:/SOUNDS/RACE/GUI_TIME_INFO.CAF", &m_uTimeInfoSound},
        {"DATA:/SOUNDS/MENU/E_MENU_WHOOSH_01.CAF", &m_uWhooshSound}};
    for (const auto& [szPath, puSound] : aSounds)
    {
        *puSound = static_cast<std::uint32_t>(pBank->GetResource(Core::VirtualPath(szPath)));
    }
}

void RcHUD::CreateTutorialLabels()
{
    Graphics::HudNodeDesc oButtons;
    oButtons.m_oName = Core::StringId("TutorialButtons");
    oButtons.m_fTextScale = 1.2f;
    oButtons.m_vPosition = Math::Vector2(0.0f, -120.0f);
    m_pTutorialButtonsLabel = MakeTutorialLabel(oButtons);
    Graphics::HudNodeDesc oTip;
    oTip.m_oName = Core::StringId("TutorialTip");
    oTip.m_fTextScale = 1.5f;
    oTip.m_vPosition = Math::Vector2(0.0f, -170.0f);
    oTip.m_vSize = Math::Vector2(750.0f, 0.0f);
    oTip.m_iSizeSpace = 1;
    oTip.m_bMultiline = true;
    m_pTutorialTipLabel = MakeTutorialLabel(oTip);
}

int RcHUD::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || m_pRace == nullptr)
    {
        return 0;
    }
    FindStartGate();
    const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const bool bNetwork = pEngine != nullptr && pEngine->IsInNetworkSession() && pSession != nullptr;
    for (int iPlayer = 0; iPlayer < std::min(GetLocalPlayerCount(), s_iPanelCount); ++iPlayer)
    {
        const int iRacer = bNetwork ? pSession->GetLocalPlayerSlot() : iPlayer;
        m_axPanels[static_cast<std::size_t>(iPlayer)].Start(m_pRace->GetRacer(iRacer));
    }
    return 0;
}

// The first gate of the current race's race path; without one, the first start line of this race.
void RcHUD::FindStartGate()
{
    const RcRace* pCurrent = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    const RcRacePath* pPath = pCurrent ? pCurrent->GetRacePath() : nullptr;
    if (pPath != nullptr && pPath->GetCheckPoints().GetCount() > 0)
    {
        m_pStartGate = pPath->GetCheckPoints().Get(0);
        return;
    }
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        RcPortalAction* pGate = pActor->GetComponent<RcPortalAction>();
        if (pGate != nullptr && pGate->GetRace() == m_pRace &&
            pGate->GetPortalType() == PortalType::START_LINE)
        {
            m_pStartGate = pGate;
            return;
        }
    }
}

int RcHUD::Manage(Game::GameContext& oContext)
{
    if (m_pRace == nullptr)
    {
        return 0;
    }
    if (IsTutorial())
    {
        UpdateTutorialLabels(oContext);
    }
    for (int iPlayer = 0; iPlayer < s_iPanelCount; ++iPlayer)
    {
        HudPlayerPanel& oPanel = m_axPanels[static_cast<std::size_t>(iPlayer)];
        const bool bShown = iPlayer < GetLocalPlayerCount() && g_bDrawHud;
        if (oPanel.m_pRoot)
        {
            oPanel.m_pRoot->SetVisible(bShown);
        }
        if (bShown)
        {
            oPanel.Update();
        }
    }
    return 0;
}

void RcHUD::UpdateTutorialLabels(const Game::GameContext& oContext)
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    const RcVehicleRaceStats* pRacer = pRace ? pRace->GetRacer(0) : nullptr;
    const bool bRunning = pRace != nullptr && pRace->GetState() == E_RACE_STATE_RACING &&
                          !oContext.IsEditorMode() && !QelGuiMenu::IsOpen() && pRacer != nullptr;
    if (bRunning)
    {
        m_iTutorialStep = pRacer->m_iLaps;
        m_iTutorialSubStep = pRacer->m_iCurrentCheckpoint;
    }
    if (m_pTutorialTipLabel)
    {
        m_pTutorialTipLabel->SetVisible(bRunning && m_iTutorialStep > 1);
    }
    if (m_pTutorialButtonsLabel)
    {
        m_pTutorialButtonsLabel->SetVisible(bRunning && m_iTutorialStep < 3);
    }
}

void RcHUD::Reset()
{
    for (int iPlayer = 0; iPlayer < std::min(GetLocalPlayerCount(), s_iPanelCount); ++iPlayer)
    {
        m_axPanels[static_cast<std::size_t>(iPlayer)].Reset();
    }
    m_iTutorialStep = -1;
}

void RcHUD::UpdateTutorialTips()
{
    RcHUD* pHud = GetCurrent();
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pHud == nullptr || pRace == nullptr || pRace->GetState() == E_RACE_STATE_NONE)
    {
        return;
    }
    for (int iPlayer = 0; iPlayer < std::min(GetLocalPlayerCount(), s_iPanelCount); ++iPlayer)
    {
        const HudPlayerPanel& oPanel = pHud->m_axPanels[static_cast<std::size_t>(iPlayer)];
        oPanel.m_xValidatePromptLabels.Refresh();
        oPanel.m_xSecondaryPromptLabels.Refresh();
    }
}
