/*
 * Runs the race HUD: one panel per local player, plus two text labels for the tutorial.
 * PostObjectInit finds the race on the same actor and builds the panels, Start ties them to their
 * racers, and Manage then shows and updates them every frame. Without a race component these steps
 * do nothing, so m_pRace is the test that guards them. In the tutorial the racer's lap and
 * checkpoint select the texts, and the values of the previous frame, kept in m_iTutorialStep and
 * m_iTutorialSubStep, tell when something new has begun.
 */
#include "Common/Racing/Hud/RcHUD.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

using namespace Corvane;

bool g_bDrawHud = true;
RcHUD::ButtonNameCallback RcHUD::g_pButtonNameCallback = nullptr;

namespace
{

constexpr int s_iTutorial = 6;
constexpr const char* s_szTutorialFont = "DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT";

// Gives 0 without a race manager, so the loops over local players do nothing and Manage hides
// every panel.
int GetLocalPlayerCount()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetLocalPlayerCount() : 0;
}

bool IsTutorial()
{
    return g_pRcRaceManager != nullptr && g_pRcRaceManager->GetRaceMode() == s_iTutorial;
}

// The truck controls the tutorial names, by their key-binding entry.
enum TutorialControl : std::uint32_t
{
    // These values are passed to GetKeyBinding as they are, so they must stay equal to the entry
    // numbers of the key bindings.
    E_CONTROL_ACCELERATE = 0,
    E_CONTROL_BRAKE = 1,
    E_CONTROL_BOOST = 8,
    E_CONTROL_HANDBRAKE = 11
};

// The hints of the second lap's first checkpoints.
constexpr const char* s_aszSecondLapTips[] = {"LOADINGTIP_13", "LOADINGTIP_7", "LOADINGTIP_8"};

// The tutorial's racer, the player: race slot 0 of the current race.
const RcVehicleRaceStats* TutorialRacer(const RcRace* pRace)
{
    return pRace != nullptr ? pRace->GetRacer(0) : nullptr;
}

// The tutorial's tips change while the race is racing, outside the editor and the menus.
bool IsTutorialRacing(const RcRace* pRace, bool bEditorMode)
{
    return pRace != nullptr && pRace->GetState() == E_RACE_STATE_RACING && !bEditorMode &&
           QelGuiManager::GetInstance().GetOpenMenuCount() == 0;
}

// Player 0 last used the keyboard (or the mouse): keys are named, else the pad's glyphs stand for them.
bool UsesKeyboard()
{
    const int iFamily = Input::InputManager::GetInstance().GetLastFamilyUsed(0);
    return iFamily == Input::E_FAMILY_KEYBOARD || iFamily == Input::E_FAMILY_MOUSE;
}

// The name of the key bound to a truck control, as a message names it.
std::u16string KeyName(std::uint32_t uControl)
{
    // With no manager or no callback installed the name is empty, and KeyAndText then yields a
    // blank followed by the control's text.
    if (g_pRcRaceManager == nullptr || RcHUD::g_pButtonNameCallback == nullptr)
    {
        return std::u16string();
    }
    return RcHUD::g_pButtonNameCallback(static_cast<int>(g_pRcRaceManager->GetKeyBinding(uControl)));
}

// A key's name, a blank and its control's text.
std::u16string KeyAndText(std::uint32_t uControl, const char* szText)
{
    return KeyName(uControl) + u" " + HudNodes::GetText(szText);
}

// A hidden label of the tutorial under the first player's screens.
Core::StrongPtr<Graphics::HudTextLabel> MakeTutorialLabel(Graphics::HudNodeDesc oDesc)
{
    // The description comes by value: the caller's name, scale and position are kept, and the
    // settings common to both labels are written over the copy. The label starts hidden because
    // UpdateTutorialLabels decides each frame whether it shows.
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

// The label was also added to player 0's HUD item list, so it is unlinked there before the HUD
// lets go of its own pointer.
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
    // The panels were created under the roots of the game context's item lists, which this HUD
    // does not own, so their nodes must be taken out before the panels go.
    for (HudPlayerPanel& oPanel : m_axPanels)
    {
        oPanel.UnlinkNodes();
    }
    Release(m_pTutorialButtonsLabel);
    Release(m_pTutorialTipLabel);
}

RcHUD* RcHUD::GetCurrent()
{
    // The current HUD may be of another class derived from RcBaseHUD; the type test is what makes
    // the cast below valid.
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
    // Every panel is built, whatever the number of local players; Manage hides those beyond that
    // number.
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
    // Each path is paired with the member that receives its resource number. Without a sound bank
    // the function has already returned and the members keep their earlier values.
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
    // Both labels are visible during lap 2, so the tip has a position of its own, 50 units from
    // the buttons' line.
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
        // In a network session the local player's racer is found by the slot the session gave him:
        // with slot 3, panel 0 follows racer 3. Otherwise the panel and racer numbers are the
        // same.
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
    // Reached when the current race has no path or its path has no checkpoints. Only start lines
    // belonging to m_pRace are accepted, and if there is none m_pStartGate is left as it was.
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
        // A hidden panel is not updated either, so whatever it advances frame by frame waits until
        // it is shown again.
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
    const RcVehicleRaceStats* pRacer = TutorialRacer(pRace);
    const bool bRunning = IsTutorialRacing(pRace, oContext.IsEditorMode()) && pRacer != nullptr;
    if (bRunning)
    {
        // The tip must be chosen before the two members are stored: ShowTutorialTip compares the
        // racer's lap and checkpoint with the previous frame's. Stored first, they would always be
        // equal, and the driving keys, the boost refill and the new tips would never appear.
        ShowTutorialTip(pRacer->m_iLaps, pRacer->m_iCurrentCheckpoint, false);
        m_iTutorialStep = pRacer->m_iLaps;
        m_iTutorialSubStep = pRacer->m_iCurrentCheckpoint;
    }
    // Laps 0 and 1 show only the buttons, lap 2 shows both labels, and from lap 3 only the tip
    // remains. While the race is not running, or a menu is open, both are hidden but the stored
    // step is kept.
    HudNodes::SetVisible(m_pTutorialTipLabel.Get(), bRunning && m_iTutorialStep > 1);
    HudNodes::SetVisible(m_pTutorialButtonsLabel.Get(), bRunning && m_iTutorialStep < 3);
}

// Sets the texts for a lap. Lap 1 matches no branch, so the driving keys written at lap 0 stay on
// screen through it.
void RcHUD::ShowTutorialTip(int iLap, int iCheckpoint, bool bForce)
{
    // A forced call rewrites the driving keys on any lap; during lap 2 the next frame's
    // ShowSecondLap puts the boost text back.
    if (bForce || (iLap != m_iTutorialStep && iLap == 0))
    {
        ShowDrivingKeys();
    }
    else if (iLap == 2)
    {
        ShowSecondLap(iCheckpoint);
    }
    else if (iLap == 3 && iLap != m_iTutorialStep)
    {
        HudNodes::SetText(m_pTutorialTipLabel.Get(), HudNodes::GetText("LOADINGTIP_12"));
        m_axPanels[0].PlayHudSound(m_uTimeInfoSound);
    }
}

void RcHUD::ShowDrivingKeys()
{
    std::u16string sLine;
    if (UsesKeyboard())
    {
        sLine = KeyAndText(E_CONTROL_ACCELERATE, "MENU_CONFIG_ACCELERATE") + u" " +
                KeyAndText(E_CONTROL_BRAKE, "MENU_CONFIG_BRAKE") + u" " +
                KeyAndText(E_CONTROL_HANDBRAKE, "MENU_CONFIG_HANDBRAKE");
    }
    else
    {
        // The words between double percent signs are markers in the text that the label shows as
        // the pad's buttons.
        sLine = u"%%RT%% " + HudNodes::GetText("MENU_CONFIG_ACCELERATE") + u"  %%LT%% " +
                HudNodes::GetText("MENU_CONFIG_BRAKE") + u"  %%Cancel%% " +
                HudNodes::GetText("MENU_CONFIG_HANDBRAKE");
    }
    HudNodes::SetText(m_pTutorialButtonsLabel.Get(), sLine);
}

// The second lap starts with a full boost and names the boost key; its first checkpoints bring a hint each.
void RcHUD::ShowSecondLap(int iCheckpoint)
{
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    const RcVehicleRaceStats* pRacer = TutorialRacer(pRace);
    RcVehicle* pTruck = pRacer != nullptr ? pRacer->GetVehicle() : nullptr;
    // The stored step is still that of the previous lap only in the first frame of lap 2. Without
    // this test the boost would be refilled every frame and could never run out.
    if (m_iTutorialStep != 2 && pTruck != nullptr)
    {
        pTruck->SetBoostRemaining(pTruck->GetBoostCapacity());
    }
    // Written every frame of lap 2, so a change between keyboard and pad shows at once.
    HudNodes::SetText(m_pTutorialButtonsLabel.Get(),
                      UsesKeyboard() ? KeyAndText(E_CONTROL_BOOST, "MENU_CONFIG_BOOST")
                                     : u"%%Validate%% " + HudNodes::GetText("MENU_CONFIG_BOOST"));
    // The tip changes only when the checkpoint does, which also lets its sound play once per hint.
    if (iCheckpoint == m_iTutorialSubStep)
    {
        return;
    }
    // Checkpoints 0 to 2 have a hint, so checkpoint 1 shows "LOADINGTIP_7"; checkpoint 3 clears
    // the tip and plays no sound.
    const bool bHint = iCheckpoint >= 0 && iCheckpoint < static_cast<int>(std::size(s_aszSecondLapTips));
    HudNodes::SetText(m_pTutorialTipLabel.Get(),
                      bHint ? HudNodes::GetText(s_aszSecondLapTips[iCheckpoint]) : std::u16string());
    if (bHint)
    {
        m_axPanels[0].PlayHudSound(m_uTimeInfoSound);
    }
}

void RcHUD::Reset()
{
    for (int iPlayer = 0; iPlayer < std::min(GetLocalPlayerCount(), s_iPanelCount); ++iPlayer)
    {
        m_axPanels[static_cast<std::size_t>(iPlayer)].Reset();
    }
    // No lap equals -1, so the first racing frame at lap 0 counts as a change and writes the
    // driving keys again.
    m_iTutorialStep = -1;
}

// Brings the texts that name buttons up to date outside the normal frame update: the tutorial's
// line while it is racing, then the prompts of the local players' panels.
void RcHUD::UpdateTutorialTips()
{
    RcHUD* pHud = GetCurrent();
    const RcRace* pRace = g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pHud == nullptr || pRace == nullptr)
    {
        return;
    }
    if (IsTutorial() && IsTutorialRacing(pRace, QelGameContext::GetInstance().IsEditorMode()))
    {
        pHud->ShowTutorialTip(pHud->m_iTutorialStep, pHud->m_iTutorialSubStep, true);
        if (pHud->m_pTutorialButtonsLabel)
        {
            // The text may be the same as before, with the same markers, so the label is told
            // explicitly to lay itself out again.
            pHud->m_pTutorialButtonsLabel->SetRefresh(true);
        }
    }
    // In this state the panels' prompts are left alone.
    if (pRace->GetState() == E_RACE_STATE_NONE)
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
