/*
 * Runs the steps that set up a race: circuit, track, truck and race mode, ending in Launch, or for
 * a network host in the lobby. Open methods dress the shared selection page and set the
 * controller's state and sub-state; the Update methods then turn menu events into a move, a step
 * on or a step back. The choice itself lives in GwMain, so it outlasts a call; the race manager
 * follows the circuit at once and gets the rest in Launch. Steps set m_bSkipInput when they change
 * screen, so that the press that led there is not taken again.
 */
#include "Sources/FrontEnd/RaceChoiceScreens.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"

using namespace Corvane;

namespace
{

// The input manager's number for the second player's join callback; the steps that end the offer
// unregister it by this number.
constexpr int s_iStartCallbackJoin = 1;
constexpr int s_iSubStateCircuit = 0;
constexpr int s_iSubStateTrack = 1;
constexpr int s_iSubStateMode = 2;
// Laps and opponents must stay consecutive and in the order of the box's lines: UpdateModeChoice
// subtracts s_iSubStateLaps to get the line, 3 - 3 = 0 and 4 - 3 = 1.
constexpr int s_iSubStateLaps = 3;
constexpr int s_iSubStateOpponents = 4;
constexpr int s_iModeRace = 0;
constexpr int s_iModeTimeAttack = 2;
constexpr int s_iModeTeamRace = 3;
constexpr int s_iModeElimination = 4;
constexpr int s_iModeLastTruckRunning = 5;
constexpr int s_iOfferedModeType = 3; // races of this Type offer last truck running
// One above the ten racers, because EditOpponents takes the local player off again. With 3 players
// connected the bound is 11 - 3 = 8, which leaves 8 - 1 = 7 opponents, and 3 + 7 = 10.
constexpr int s_iOnlineRacersMax = 11;
constexpr int s_iLineLaps = 0;
constexpr int s_iLineOpponents = 1;
constexpr std::uint32_t s_uQuickRaceMarker = 3;
constexpr int s_iModeScreenPrompts = SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel |
                                     SelectionPage::s_iPromptSecondary | SelectionPage::s_iPromptInfo;
constexpr int s_iValidateCancel = SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel;

// The information box of each race mode; none for last truck running.
const char* FindModeInfoBox(int iMode)
{
    switch (iMode)
    {
    case s_iModeRace:
        return "RaceModeInfo";
    case s_iModeTimeAttack:
        return "TimeAttackModeInfo";
    case s_iModeTeamRace:
        return "TeamRaceModeInfo";
    case s_iModeElimination:
        return "PlayOffModeInfo";
    default:
        return nullptr;
    }
}

// Without an engine the screens take their offline paths.
bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

// Null both without a session and for a session of another type, so callers need a single test.
GwNetworkManager* GetSessionManager()
{
    return dynamic_cast<GwNetworkManager*>(RakNetNetworkManager::GetSession());
}

// Does nothing for a null renderer, so callers can pass the page's getters straight in; AutoPlay
// below works the same way.
void PlayThenPause(Graphics::FlashRenderer* pRenderer, const char* szStart, const char* szEnd)
{
    if (pRenderer)
    {
        pRenderer->PlayThenPause(szStart, szEnd);
    }
}

void AutoPlay(Graphics::FlashRenderer* pRenderer, const char* szLabel)
{
    if (pRenderer)
    {
        pRenderer->AutoPlay(szLabel);
    }
}

// One player is assumed while there is no race manager.
int GetLocalPlayerCount()
{
    return g_pGwRaceManager != nullptr ? static_cast<int>(g_pGwRaceManager->GetLocalPlayerCount()) : 1;
}

// One step up or down within 0 .. iCount - 1, without wrap-around.
std::uint32_t StepWithin(std::uint32_t uValue, bool bLeft, std::uint32_t uCount)
{
    if (bLeft)
    {
        // Tested before the subtraction, as 0 - 1 would wrap around to the largest unsigned value.
        return uValue > 0 ? uValue - 1 : uValue;
    }
    // With 5 entries, 3 goes to 4 and 4 stays. With a count of 0 the value stays as well, and
    // callers read an unchanged value as "no move".
    return uValue + 1 < uCount ? uValue + 1 : uValue;
}

} // namespace

std::u16string RaceChoiceScreens::GetRaceName(const RaceData* pRace)
{
    return pRace != nullptr ? Core::LocaleManager::GetInstance().GetString16(pRace->m_iName) : u"";
}

// Pad 0 alone drives the circuit, track and mode steps; the second player's events are read by
// that player's slot and by UpdateSecondPlayerBox.
std::uint32_t RaceChoiceScreens::GetEvent() const
{
    return m_oMain.m_aPlayerSlots[0].m_uMenuEvent;
}

// No selected race counts as no paths, so callers handle both cases alike.
std::uint32_t RaceChoiceScreens::GetPathCount() const
{
    const RaceData* pRace = m_oMain.GetSelectedRaceRecord();
    return pRace != nullptr ? static_cast<std::uint32_t>(pRace->m_vPaths.size()) : 0;
}

// Serves the first entry and the way back from the track step, offline and in a session. The last
// circuit and track are kept where they still exist.
void RaceChoiceScreens::OpenCircuitSelection()
{
    GwMain& oMain = m_oMain;
    if (g_pGwGarage != nullptr)
    {
        g_pGwGarage->ResetScene();
    }
    const std::uint32_t uRaces = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRaces().GetCount() : 0;
    // The index is brought into range before the race record is looked up below. With no races at
    // all it becomes 0, and the record may then be null.
    if (oMain.m_uCircuitIndex >= uRaces)
    {
        oMain.m_uCircuitIndex = 0;
    }
    SelectionPage& oPage = oMain.m_oSelectionPage;
    AutoPlay(oPage.GetRoot(), "quickgame_circuit");
    const RaceData* pRace = oMain.GetSelectedRaceRecord();
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->m_pSelectedRace = pRace;
        g_pGwRaceManager->m_uQuickRaceMarker = s_uQuickRaceMarker;
    }
    // The kept track may come from a race with more paths, so it is checked against this one.
    if (pRace != nullptr && oMain.m_uTrackIndex >= pRace->m_vPaths.size())
    {
        oMain.m_uTrackIndex = 0;
    }
    const bool bOnline = IsInNetworkSession();
    // The state decides which Update method handles the next events: UpdateOnlineTrackSelection in
    // a session, UpdateCircuitSelection otherwise.
    oMain.m_iState = bOnline ? E_FRONT_END_ONLINE_TRACK : E_FRONT_END_CIRCUIT_SELECTION;
    oMain.m_bSkipInput = true;
    oMain.m_iSubState = s_iSubStateCircuit;
    if (bOnline)
    {
        // Replaces the "quickgame_circuit" label played on the same root above.
        PlayThenPause(oPage.GetRoot(), "online_circuit", "");
    }
    else
    {
        // A second local player is offered offline only; a network session has one local player.
        oMain.OfferSecondPlayerJoin();
    }
    oMain.m_oTitlePage.GetSubtitle().SetText(MenuText("MENU_QCKR_SELECT_TRACK_TITLE"));
    // The title page counts the set-up as sub-steps: circuit 0, track 1, truck 2 and mode 3.
    TitlePage::SetSubSteps(oMain.m_oTitlePage, 0, TitlePage::s_iStepCount);
    oPage.SetButtonPrompts(0, s_iValidateCancel, MenuTextId("GUI_VALIDATE"), 0, 0, MenuTextId("GUI_BACK"));
    // The second prompt line is emptied, since pad 0 makes this choice alone.
    oPage.SetButtonPrompts(1, 0, 0, 0, 0, 0);
    oPage.ShowCircuit(static_cast<int>(oMain.m_uCircuitIndex), GetRaceName(pRace));
}

// The part of the track step shared by ConfirmCircuit and the online circuit step. Root animation,
// subtitle and prompts differ between the two, so the callers set what they need first.
void RaceChoiceScreens::EnterTrackStep(std::uint32_t uTrack)
{
    GwMain& oMain = m_oMain;
    oMain.m_iSubState = s_iSubStateTrack;
    oMain.m_bSkipInput = true;
    oMain.m_uTrackIndex = uTrack;
    SelectionPage& oPage = oMain.m_oSelectionPage;
    // A race without paths still enters the step, but no track is drawn for it.
    if (const std::uint32_t uPaths = GetPathCount(); uPaths > 0)
    {
        oPage.ShowTrack(static_cast<int>(uTrack), static_cast<int>(oMain.m_uCircuitIndex),
                        static_cast<int>(uPaths));
    }
    PlayThenPause(oPage.GetCircuits(), "validate_start", "validate_end");
    PlayThenPause(oPage.GetCircuitsPattern(), "validate_start", "validate_end");
    AutoPlay(oPage.GetCircuitSelection(), "validate");
    oPage.GetCircuitLabel().SetText(GetRaceName(oMain.GetSelectedRaceRecord()));
}

// The offline way from circuit to track; UpdateOnlineCircuitStep has its own, with other labels
// and prompts.
void RaceChoiceScreens::ConfirmCircuit()
{
    GwMain& oMain = m_oMain;
    PlayThenPause(oMain.m_oSelectionPage.GetRoot(), "quickgame_circuit", "quickgame_track");
    oMain.m_oTitlePage.GetSubtitle().SetText(MenuText("MENU_QCKR_SELECT_ROUTE_TITLE"));
    TitlePage::SetSubSteps(oMain.m_oTitlePage, 1, TitlePage::s_iStepCount);
    // Confirming a circuit starts again from its first track, whatever track was kept before.
    EnterTrackStep(0);
}

// Moves the circuit cursor and takes the manager's race and the track along. True when the cursor
// moved, which the online step needs to know before it tells the session.
bool RaceChoiceScreens::MoveCircuit(bool bLeft)
{
    GwMain& oMain = m_oMain;
    const std::uint32_t uRaces = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRaces().GetCount() : 0;
    const std::uint32_t uCircuit = StepWithin(oMain.m_uCircuitIndex, bLeft, uRaces);
    // At either end of the list, or without races, nothing plays and nothing scrolls.
    if (uCircuit == oMain.m_uCircuitIndex)
    {
        return false;
    }
    oMain.m_uCircuitIndex = uCircuit;
    GwMain::PlayMoveSound();
    const RaceData* pRace = oMain.GetSelectedRaceRecord();
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->m_pSelectedRace = pRace;
    }
    // A track the new race also has is kept: track 1 survives a move to a race with 2 paths, track
    // 3 falls back to 0, and the manager's path with it.
    if (pRace != nullptr && oMain.m_uTrackIndex >= pRace->m_vPaths.size())
    {
        oMain.m_uTrackIndex = 0;
        if (g_pGwRaceManager != nullptr)
        {
            g_pGwRaceManager->m_uPathIndex = 0;
        }
    }
    oMain.m_oSelectionPage.ScrollCircuit(static_cast<int>(uCircuit), bLeft, GetRaceName(pRace));
    return true;
}

void RaceChoiceScreens::MoveTrack(bool bLeft)
{
    GwMain& oMain = m_oMain;
    const std::uint32_t uPaths = GetPathCount();
    // StepWithin would leave a stale index as it is when the count is 0, so this case resets it.
    if (uPaths == 0)
    {
        oMain.m_uTrackIndex = 0;
        return;
    }
    const std::uint32_t uTrack = StepWithin(oMain.m_uTrackIndex, bLeft, uPaths);
    if (uTrack != oMain.m_uTrackIndex)
    {
        oMain.m_uTrackIndex = uTrack;
        GwMain::PlayMoveSound();
        oMain.m_oSelectionPage.ShowTrack(static_cast<int>(uTrack), static_cast<int>(oMain.m_uCircuitIndex),
                                         static_cast<int>(uPaths));
    }
}

// Two steps share this state and the sub-state tells them apart. Validate goes from circuit to
// track to the truck screen; Cancel goes from track to circuit to the main menu, dropping the
// second player on the last step.
int RaceChoiceScreens::UpdateCircuitSelection()
{
    GwMain& oMain = m_oMain;
    UpdateSecondPlayerBox();
    const std::uint32_t uEvent = GetEvent();
    const bool bTrackStep = oMain.m_iSubState == s_iSubStateTrack;
    switch (uEvent)
    {
    case E_MENU_EVENT_VALIDATE:
        GwMain::PlayValidateSound();
        if (bTrackStep)
        {
            HideRaceChoiceWidgets();
            oMain.OpenTruckSelection();
        }
        else
        {
            ConfirmCircuit();
        }
        break;
    case E_MENU_EVENT_CANCEL:
        GwMain::PlayBackSound();
        if (bTrackStep)
        {
            oMain.OpenCircuitSelection();
            // Has to follow OpenCircuitSelection, which plays its own label on the same root and
            // would replace this backward transition.
            PlayThenPause(oMain.m_oSelectionPage.GetRoot(), "quickgame_track", "quickgame_circuit");
        }
        else
        {
            oMain.RemoveSecondPlayer();
            HideRaceChoiceWidgets();
            oMain.ReturnToMainMenu();
        }
        break;
    case E_MENU_EVENT_LEFT:
    case E_MENU_EVENT_RIGHT:
        // MoveCircuit's result matters to a network session alone, so it is discarded here.
        bTrackStep ? MoveTrack(uEvent == E_MENU_EVENT_LEFT)
                   : static_cast<void>(MoveCircuit(uEvent == E_MENU_EVENT_LEFT));
        break;
    default:
        break;
    }
    return 0;
}

// Coming back from the race-mode screen, a ready second player chooses again too.
void RaceChoiceScreens::OpenTruckSelection()
{
    GwMain& oMain = m_oMain;
    MenuPlayerSlot& oFirst = oMain.m_aPlayerSlots[0];
    MenuPlayerSlot& oSecond = oMain.m_aPlayerSlots[1];
    // Has to be tested before m_iState is overwritten below, as the old state is the one sign of
    // where the player came from.
    if (oMain.m_iState == E_FRONT_END_MODE_SELECTION && oSecond.m_uStep == MenuPlayerSlot::E_STEP_READY)
    {
        oSecond.m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
        oSecond.InitTruckStats();
    }
    const bool bOnline = IsInNetworkSession();
    if (g_pGwGarage != nullptr && !bOnline)
    {
        g_pGwGarage->SetupTruckSelectionScene();
    }
    oMain.m_bSkipInput = true;
    // Slot 0 goes back to choosing a truck on every entry, even if it was ready before.
    oFirst.m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
    oMain.m_iState = bOnline ? E_FRONT_END_ONLINE_TRUCK : E_FRONT_END_TRUCK_SELECTION;
    oFirst.InitTruckStats();
    if (QelCameraFixed* pCamera = g_pGwGarage != nullptr ? g_pGwGarage->GetTwoPlayerCamera() : nullptr)
    {
        pCamera->Activate(false);
    }
    oFirst.RefreshGarageTruck();
    oSecond.RefreshGarageTruck();
    SelectionPage& oPage = oMain.m_oSelectionPage;
    if (bOnline)
    {
        PlayThenPause(oPage.GetRoot(), "online_truck", "");
        AutoPlay(oPage.GetLobbyArray(), "id");
    }
    else
    {
        const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
        const Game::ProfileBase* pProfile = pEngine != nullptr ? pEngine->GetProfile() : nullptr;
        // The join is offered while user 1 is not signed in. A signed-in second player who already
        // takes part is sent back to the truck step instead, with fresh statistics.
        if (pProfile == nullptr || !pProfile->IsUserSignedIn(1))
        {
            oMain.OfferSecondPlayerJoin();
        }
        else if (oSecond.m_uStep != MenuPlayerSlot::E_STEP_INACTIVE)
        {
            oSecond.m_uStep = MenuPlayerSlot::E_STEP_TRUCK;
            oSecond.InitTruckStats();
        }
        PlayThenPause(oPage.GetRoot(), "quickgame_truck", "");
    }
    // The panels come after the slots' steps are settled, because ShowTruckPanel reads m_uStep to
    // decide between an open and an idle panel.
    ShowTruckPanel(0);
    ShowTruckPanel(1);
    oMain.m_oTitlePage.GetSubtitle().SetText(MenuText("MENU_QCKR_SELECT_TRUCK_TITLE"));
    TitlePage::SetSubSteps(oMain.m_oTitlePage, 2, TitlePage::s_iStepCount);
    if (Graphics::FlashRenderer* pCircuits = oPage.GetCircuits())
    {
        pCircuits->SetVisible(false);
    }
}

// Opens a player's truck panel or puts it to rest. Resting also hides the name and prompts and
// stops the statistics, so a player who has left leaves nothing on screen.
void RaceChoiceScreens::ShowTruckPanel(int iPanel)
{
    GwMain& oMain = m_oMain;
    SelectionPage& oPage = oMain.m_oSelectionPage;
    MenuPlayerSlot& oSlot = oMain.m_aPlayerSlots[static_cast<std::size_t>(iPanel)];
    // Panel 1 rests in a session even if its slot is active, since the second pad takes no part
    // there.
    const bool bActive =
        oSlot.m_uStep != MenuPlayerSlot::E_STEP_INACTIVE && (iPanel == 0 || !IsInNetworkSession());
    if (!bActive)
    {
        oPage.GetTruckLabel(iPanel).SetVisible(false);
        oPage.GetPromptLine(iPanel).SetVisible(false);
        PlayThenPause(oPage.GetPanel(iPanel), "idle", "");
        if (Graphics::FlashRenderer* pArray = oPage.GetStatsArray(iPanel))
        {
            pArray->Stop();
        }
        return;
    }
    oSlot.ShowTruckName();
    oPage.SetButtonPrompts(iPanel, s_iValidateCancel, MenuTextId("GUI_VALIDATE"), 0, 0,
                           MenuTextId("GUI_BACK"));
    PlayThenPause(oPage.GetPanel(iPanel), "open_start", "open_end");
}

// Takes down what the truck step put up: both statistics displays, the join offer and the garage
// scene. OpenModeSelection makes a join offer of its own.
void RaceChoiceScreens::CloseTruckSelection()
{
    m_oMain.m_aPlayerSlots[0].HideTruckStats();
    m_oMain.m_aPlayerSlots[1].HideTruckStats();
    QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
    if (g_pGwGarage != nullptr)
    {
        g_pGwGarage->ResetScene();
    }
}

// Both players' stamps show while two local players choose their trucks.
int RaceChoiceScreens::UpdateTruckSelection()
{
    GwMain& oMain = m_oMain;
    // The slots handle their own input; a nonzero result ends this step and goes to the caller, so
    // slot 1 is not read after a failure of slot 0.
    if (const int iResult = oMain.m_aPlayerSlots[0].HandleInput())
    {
        return iResult;
    }
    if (IsInNetworkSession())
    {
        return 0;
    }
    if (const int iResult = oMain.m_aPlayerSlots[1].HandleInput())
    {
        return iResult;
    }
    if (GetLocalPlayerCount() > 1)
    {
        for (int iStamp = 0; iStamp < 2; ++iStamp)
        {
            Graphics::FlashRenderer* pStamp = oMain.m_oSelectionPage.GetStamp(iStamp);
            // A stamp is started only while hidden; without this test "idle" would begin again at
            // every update.
            if (pStamp != nullptr && !pStamp->IsVisible())
            {
                pStamp->SetVisible(true);
                pStamp->AutoPlay("idle");
            }
        }
    }
    return 0;
}

// Puts the circuit widgets back in their confirmed look before showing the modes. They play the
// end labels directly, without the validate transition, because the circuit was confirmed two
// steps earlier.
void RaceChoiceScreens::OpenModeSelection()
{
    GwMain& oMain = m_oMain;
    SelectionPage& oPage = oMain.m_oSelectionPage;
    const RaceData* pRace = oMain.GetSelectedRaceRecord();
    const std::u16string sName = GetRaceName(pRace);
    oPage.ShowCircuit(static_cast<int>(oMain.m_uCircuitIndex), sName);
    AutoPlay(oPage.GetCircuits(), "validate_end");
    AutoPlay(oPage.GetCircuitsPattern(), "validate_end");
    AutoPlay(oPage.GetCircuitSelection(), "validate");
    oPage.GetCircuitLabel().SetText(sName);
    if (g_pGwGarage != nullptr)
    {
        g_pGwGarage->ResetScene();
    }
    // Each entry starts from mode 0, which is offered to one player and to two, so a mode chosen
    // for another number of players cannot linger.
    oMain.m_iRaceMode = s_iModeRace;
    oMain.OfferSecondPlayerJoin();
    oMain.m_iSubState = s_iSubStateMode;
    oMain.m_bSkipInput = true;
    AutoPlay(oPage.GetRoot(), "quickgame_mode");
    oMain.m_oTitlePage.GetSubtitle().SetText(MenuText("MENU_QCKR_SELECT_MODE"));
    TitlePage::SetSubSteps(oMain.m_oTitlePage, 3, TitlePage::s_iStepCount);
    oMain.m_iState = E_FRONT_END_MODE_SELECTION;
    // Last truck running is offered only for a race of the matching type; ChangeMode gets the same
    // condition on every move.
    oPage.ShowMode(s_iModeRace, pRace != nullptr && pRace->m_iType == s_iOfferedModeType);
    oPage.SetButtonPrompts(0, s_iModeScreenPrompts, MenuTextId("GUI_VALIDATE"), MenuTextId("GUI_PERSONALIZE"),
                           MenuTextId("GUI_INFORMATIONS"), MenuTextId("GUI_BACK"));
}

// The sub-state picks the mode row or one of the two option lines. A sub-state other than these
// three takes no input here.
int RaceChoiceScreens::UpdateModeSelection()
{
    GwMain& oMain = m_oMain;
    UpdateSecondPlayerBox();
    const std::uint32_t uEvent = GetEvent();
    switch (oMain.m_iSubState)
    {
    case s_iSubStateMode:
        return UpdateModeChoice(uEvent);
    case s_iSubStateLaps:
        // Edits are stored as they are made, so Validate merely closes the box, and Cancel has no
        // effect while it is open.
        uEvent == E_MENU_EVENT_VALIDATE ? CloseOptions(s_iSubStateMode) : EditLaps(uEvent, false);
        return 0;
    case s_iSubStateOpponents:
        uEvent == E_MENU_EVENT_VALIDATE ? CloseOptions(s_iSubStateMode) : EditOpponents(uEvent, false);
        return 0;
    default:
        return 0;
    }
}

int RaceChoiceScreens::UpdateModeChoice(std::uint32_t uEvent)
{
    GwMain& oMain = m_oMain;
    const RaceData* pRace = oMain.GetSelectedRaceRecord();
    switch (uEvent)
    {
    case E_MENU_EVENT_VALIDATE:
        // Launch uses the selected race's level path without a null test, so it must not run
        // without a race.
        return pRace != nullptr ? Launch() : 0;
    case E_MENU_EVENT_CANCEL:
        HideRaceChoiceWidgets();
        oMain.OpenTruckSelection();
        return 0;
    case E_MENU_EVENT_SECONDARY:
        // Time attack has nothing to set in the options box, so the same button opens its
        // leaderboard instead.
        if (oMain.m_iRaceMode == s_iModeTimeAttack)
        {
            OpenTimeAttackLeaderboard();
        }
        else
        {
            // A mode without a lap choice opens directly on its opponents. Select then shows them
            // on the single line and ignores the line number passed here.
            oMain.m_iSubState =
                GwMain::ModeHasLapChoice(oMain.m_iRaceMode) ? s_iSubStateLaps : s_iSubStateOpponents;
            oMain.m_oPopupPage.PlayIdle(oMain.m_iRaceMode, oMain.m_iSubState - s_iSubStateLaps);
            oMain.m_bSkipInput = true;
        }
        return 0;
    case E_MENU_EVENT_LEFT:
    case E_MENU_EVENT_RIGHT:
        if (pRace != nullptr)
        {
            ChangeMode(uEvent, pRace->m_iType == s_iOfferedModeType);
        }
        return 0;
    case E_MENU_EVENT_INFO:
        if (pRace != nullptr)
        {
            OpenModeInfo();
        }
        return 0;
    default:
        return 0;
    }
}

// Race, then time attack (one player) or team race (two), elimination and, where offered, last truck
// running; mode 1 is the network sessions' and never shown.
void RaceChoiceScreens::ChangeMode(std::uint32_t uEvent, bool bOffered)
{
    GwMain& oMain = m_oMain;
    // The second place in the row depends on the number of players, which can change while this
    // screen is up.
    const int iSecondMode = oMain.HasSecondPlayer() ? s_iModeTeamRace : s_iModeTimeAttack;
    const int iPrevious = oMain.m_iRaceMode;
    int iMode = iPrevious;
    // Both modes count as the second place. If a player joins while time attack is shown, Right
    // still leads to elimination and Left to race.
    const bool bSecond = iPrevious == s_iModeTimeAttack || iPrevious == s_iModeTeamRace;
    if (uEvent == E_MENU_EVENT_RIGHT)
    {
        // Right goes 0, 2, 4, 5 for one player and 0, 3, 4, 5 for two. Where mode 5 is not offered
        // it stops at 4, and there is no wrap-around.
        iMode = iPrevious == s_iModeRace                      ? iSecondMode
                : bSecond                                     ? s_iModeElimination
                : iPrevious == s_iModeElimination && bOffered ? s_iModeLastTruckRunning
                                                              : iPrevious;
    }
    else
    {
        // Left runs the same row backwards: 5, 4, then 2 or 3 by the number of players, then 0,
        // where it stops.
        iMode = iPrevious == s_iModeLastTruckRunning && bOffered ? s_iModeElimination
                : iPrevious == s_iModeElimination                ? iSecondMode
                : bSecond                                        ? s_iModeRace
                                                                 : iPrevious;
    }
    // At an end of the row there is no sound, animation or change of prompts.
    if (iMode == iPrevious)
    {
        return;
    }
    oMain.m_iRaceMode = iMode;
    GwMain::PlayMoveSound();
    oMain.m_oSelectionPage.ChangeMode(iMode, iPrevious, bOffered);
    // The prompts are set after m_iRaceMode, from which they take the secondary button's text.
    SetPromptsForMode();
}

void RaceChoiceScreens::SetPromptsForMode()
{
    // The text has to match UpdateModeChoice, where the secondary button opens the leaderboard for
    // time attack and the options box for the other modes.
    const bool bTimeAttack = m_oMain.m_iRaceMode == s_iModeTimeAttack;
    m_oMain.m_oSelectionPage.SetButtonPrompts(
        0, s_iModeScreenPrompts, MenuTextId("GUI_VALIDATE"),
        MenuTextId(bTimeAttack ? "MENU_MAIN_LEADERBOARDS_PS3" : "GUI_PERSONALIZE"),
        MenuTextId("GUI_INFORMATIONS"), MenuTextId("GUI_BACK"));
}

void RaceChoiceScreens::OpenModeInfo()
{
    GwMain& oMain = m_oMain;
    const char* szBox = FindModeInfoBox(oMain.m_iRaceMode);
    // A mode without a box leaves the sub-state alone, so the mode row goes on taking input.
    if (szBox == nullptr)
    {
        return;
    }
    Game::MessageBoxManager::GetInstance().PopMessageBox(
        szBox, 0,
        Game::MessageBoxManager::Callback(
            new MemberResultCallback<GwMain>(&oMain, &GwMain::OnModeInfoClosed)),
        nullptr);
    oMain.m_bSkipInput = true;
    // Takes the screen out of the mode sub-state while the box is up, so that the events which
    // answer the box do not also change the mode or launch the race.
    oMain.m_iSubState = GwMain::s_iSubStateInformationBox;
}

// Slot 0's truck and paint are kept for the way back, with the race choice.
void RaceChoiceScreens::OpenTimeAttackLeaderboard()
{
    GwMain& oMain = m_oMain;
    const MenuPlayerSlot& oSlot = oMain.m_aPlayerSlots[0];
    // Everything needed for the way back is stored before the widgets are hidden and the main menu
    // is opened.
    oMain.m_iSavedTruckIndex = static_cast<std::int32_t>(oSlot.m_uTruckIndex);
    oMain.m_iSavedPaintIndex = static_cast<std::int32_t>(oSlot.m_uPaintIndex);
    oMain.SaveRaceChoice();
    HideRaceChoiceWidgets();
    oMain.OpenMainMenu();
    // Set after OpenMainMenu, so that the leaderboard state is the one that stands at the end.
    oMain.m_iState = E_FRONT_END_LEADERBOARDS;
    if (oMain.m_pLogo)
    {
        oMain.m_pLogo->SetVisible(false);
    }
    if (g_pLeaderboardScreen != nullptr)
    {
        g_pLeaderboardScreen->Open(oMain.m_uCircuitIndex, oMain.m_uTrackIndex, true);
    }
}

// Handles an event on the lap line of the options box. Left and Right change the count, Down goes
// to the opponents and any other event does nothing.
void RaceChoiceScreens::EditLaps(std::uint32_t uEvent, bool bAlwaysToOpponents)
{
    GwMain& oMain = m_oMain;
    const int iMode = oMain.m_iRaceMode;
    const QuickRaceMode* pMode = QuickRaceModes::Find(iMode);
    if (pMode == nullptr)
    {
        return;
    }
    // Time attack has no opponents to go to; the online track step passes true, so that both lines
    // can be reached in every mode.
    if (uEvent == E_MENU_EVENT_DOWN && (bAlwaysToOpponents || iMode != s_iModeTimeAttack))
    {
        oMain.m_oPopupPage.Select(iMode, s_iLineOpponents);
        oMain.m_iSubState = s_iSubStateOpponents;
        oMain.m_bSkipInput = true;
        return;
    }
    const int iLaps = oMain.GetLapCount(iMode);
    int iNew = iLaps;
    if (uEvent == E_MENU_EVENT_RIGHT)
    {
        // The limit is one past the highest count. In mode 0 (1 to 10 laps, limit 11) Right from
        // 10 gives 10 + 1 >= 11 and wraps to 1.
        iNew = iLaps + 1 >= pMode->m_iLapsLimit ? pMode->m_iLapsMin : iLaps + 1;
    }
    else if (uEvent == E_MENU_EVENT_LEFT)
    {
        // The same wrap the other way: Left from 1 gives 0 < 1 and goes to 11 - 1 = 10.
        iNew = iLaps - 1 < pMode->m_iLapsMin ? pMode->m_iLapsLimit - 1 : iLaps - 1;
    }
    if (iNew != iLaps)
    {
        oMain.SetLapCount(iMode, iNew);
        GwMain::PlayMoveSound();
        // Select reads the stored count, so the redraw has to follow SetLapCount.
        oMain.m_oPopupPage.Select(iMode, s_iLineLaps);
    }
}

// Opponents within the mode's racers less the local players; a team race moves by two, so that the teams
// stay even.
void RaceChoiceScreens::EditOpponents(std::uint32_t uEvent, bool bAlwaysToLaps)
{
    GwMain& oMain = m_oMain;
    const int iMode = oMain.m_iRaceMode;
    const QuickRaceMode* pMode = QuickRaceModes::Find(iMode);
    if (pMode == nullptr)
    {
        return;
    }
    // Up leads to the laps only where the mode lets the player choose them, or from the online
    // track step, which passes true.
    if (uEvent == E_MENU_EVENT_UP && (bAlwaysToLaps || GwMain::ModeHasLapChoice(iMode)))
    {
        oMain.m_oPopupPage.Select(iMode, s_iLineLaps);
        oMain.m_iSubState = s_iSubStateLaps;
        oMain.m_bSkipInput = true;
        return;
    }
    // In a session the connected players are already off the row's upper bound, so just the one
    // local player is taken off here.
    const int iPlayers = IsInNetworkSession() ? 1 : GetLocalPlayerCount();
    // For one player mode 0 gives 1 to 9 opponents; a team race for two gives 4 - 2 = 2 to 10 - 2
    // = 8.
    const int iLow = pMode->m_iRacersMin - iPlayers;
    const int iHigh = pMode->m_iRacersMax - iPlayers;
    const int iOpponents = oMain.GetOpponentCount(iMode);
    int iNew = iOpponents;
    const bool bTeams = iMode == s_iModeTeamRace;
    if (uEvent == E_MENU_EVENT_RIGHT)
    {
        // A team race for one player runs 3, 5, 7, 9, that is 4 to 10 racers in even numbers. From
        // 9, 9 + 2 + 1 = 12 is above 10, so the count wraps to 3.
        iNew = bTeams ? (iOpponents + 2 + iPlayers > pMode->m_iRacersMax ? iLow : iOpponents + 2)
                      : (iOpponents >= iHigh ? iLow : iOpponents + 1);
    }
    else if (uEvent == E_MENU_EVENT_LEFT)
    {
        // Left wraps at the lower bound: in that team race 3 + 1 = 4 is the fewest racers, so 3
        // goes to 9, and 9 goes to 7.
        iNew = bTeams ? (iOpponents + iPlayers == pMode->m_iRacersMin ? iHigh : iOpponents - 2)
                      : (iOpponents <= iLow ? iHigh : iOpponents - 1);
    }
    if (iNew == iOpponents)
    {
        return;
    }
    oMain.SetOpponentCount(iMode, iNew);
    GwMain::PlayMoveSound();
    // Elimination has one lap fewer than racers, so its laps follow each change of opponents: 4
    // opponents and 1 player give 4 + 1 - 1 = 4 laps, the same pair as the table's defaults of 5
    // racers and 4 laps.
    if (iMode == s_iModeElimination)
    {
        oMain.SetLapCount(iMode, iNew + iPlayers - 1);
    }
    oMain.m_oPopupPage.Select(iMode, s_iLineOpponents);
}

// Closes the options box and returns to the step that opened it: the mode row offline, the track
// step online. The page's race information is then shown again, as the counts may have changed.
void RaceChoiceScreens::CloseOptions(int iSubState)
{
    GwMain& oMain = m_oMain;
    oMain.m_oPopupPage.SetVisible(false);
    oMain.m_iSubState = iSubState;
    oMain.m_bSkipInput = true;
    oMain.m_oSelectionPage.ShowRaceInfo(oMain.m_iRaceMode);
}

// The choice goes into the race manager, which must accept it; then the race level is asked for. A race
// for one player comes back to the circuit screen through the solo flag and engine mode 0; two players
// keep engine mode 1.
int RaceChoiceScreens::Launch()
{
    GwMain& oMain = m_oMain;
    if (g_pGwRaceManager == nullptr)
    {
        return 0;
    }
    GwRaceManager& oManager = *g_pGwRaceManager;
    const int iMode = oMain.m_iRaceMode;
    const int iOpponents = oMain.GetOpponentCount(iMode);
    // ValidateRaceSettings judges the manager's own fields, so all of them are filled in first.
    oManager.m_iRaceMode = iMode;
    oManager.m_bRaceSelected = true;
    oManager.m_uOpponentCount = static_cast<std::uint32_t>(iOpponents);
    oManager.m_uLapCount = static_cast<std::uint32_t>(oMain.GetLapCount(iMode));
    oManager.m_uPathIndex = oMain.m_uTrackIndex;
    // Racers are the opponents plus the local players: 9 opponents and 1 player make 10.
    oManager.m_uRacerCount = static_cast<std::uint32_t>(iOpponents + oManager.GetLocalPlayerCount());
    // On a refusal the manager keeps the values just written, but the join offer stays, no level
    // is asked for and the mode screen remains.
    if (const int iResult = oManager.ValidateRaceSettings())
    {
        return iResult;
    }
    QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
    Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (oManager.GetLocalPlayerCount() == 1)
    {
        if (g_pGwGameEngine != nullptr)
        {
            g_pGwGameEngine->m_bSinglePlayerQuickRace = 1;
        }
        if (pEngine != nullptr)
        {
            pEngine->SetMode(GwMain::s_iModeChampionship);
        }
    }
    if (pEngine != nullptr)
    {
        pEngine->SetNextLevel(Core::VirtualPath(oMain.GetSelectedRaceRecord()->m_sCLM));
    }
    return 0;
}

// Keeps the join box up to date during the circuit, track and mode steps: it reads "quit" while a
// second player takes part and "join" otherwise, and that player's Cancel leaves the game.
void RaceChoiceScreens::UpdateSecondPlayerBox()
{
    GwMain& oMain = m_oMain;
    SelectionPage& oPage = oMain.m_oSelectionPage;
    if (Graphics::FlashRenderer* pJoin = oPage.GetJoinMini())
    {
        pJoin->SetVisible(true);
    }
    const MenuPlayerSlot& oSecond = oMain.m_aPlayerSlots[1];
    const bool bJoined = oSecond.m_uStep != MenuPlayerSlot::E_STEP_INACTIVE;
    oPage.GetJoinMiniLabel().SetText(MenuText(bJoined ? "MENU_QCKR_QUIT" : "MENU_QCKR_JOIN"));
    if (bJoined && oSecond.m_uMenuEvent == E_MENU_EVENT_CANCEL)
    {
        GwMain::PlayBackSound();
        oMain.RemoveSecondPlayer();
        // Offered again at once, so that the player who left can come back on the same screen.
        oMain.OfferSecondPlayerJoin();
        if (g_pGwRaceManager != nullptr)
        {
            // The manager holds its own player count, which has to drop together with the slot.
            g_pGwRaceManager->m_uLocalPlayerCount = 1;
        }
    }
}

// The common way out of the circuit, mode and online track steps. The join offer goes with the
// widgets, and the next offline screen makes its own where it applies.
void RaceChoiceScreens::HideRaceChoiceWidgets()
{
    QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
    m_oMain.m_oSelectionPage.GetCircuitLabel().SetVisible(false);
    m_oMain.m_oPopupPage.SetVisible(false);
}

// The host's version of the circuit and track steps. There is no truck or mode step after them:
// the options box opens from the track step, and confirming the track returns to the lobby.
int RaceChoiceScreens::UpdateOnlineTrackSelection()
{
    GwMain& oMain = m_oMain;
    const std::uint32_t uEvent = GetEvent();
    switch (oMain.m_iSubState)
    {
    case s_iSubStateCircuit:
        UpdateOnlineCircuitStep(uEvent);
        break;
    case s_iSubStateTrack:
        UpdateOnlineTrackStep(uEvent);
        break;
    case s_iSubStateLaps:
    case s_iSubStateOpponents:
        if (uEvent == E_MENU_EVENT_VALIDATE)
        {
            GwMain::PlayValidateSound();
            // Returns to the track step, so the host still has to confirm the track before the new
            // counts reach the session.
            CloseOptions(s_iSubStateTrack);
        }
        else
        {
            // True opens the way between the two lines in both directions, whatever the race mode.
            oMain.m_iSubState == s_iSubStateLaps ? EditLaps(uEvent, true) : EditOpponents(uEvent, true);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Cancel gives the lobby back the choice it had when the host came here.
void RaceChoiceScreens::UpdateOnlineCircuitStep(std::uint32_t uEvent)
{
    GwMain& oMain = m_oMain;
    SelectionPage& oPage = oMain.m_oSelectionPage;
    if (uEvent == E_MENU_EVENT_VALIDATE)
    {
        GwMain::PlayValidateSound();
        PlayThenPause(oPage.GetRoot(), "online_track", "");
        oPage.SetButtonPrompts(0, s_iValidateCancel | SelectionPage::s_iPromptSecondary,
                               MenuTextId("GUI_VALIDATE"), MenuTextId("GUI_PERSONALIZE"), 0,
                               MenuTextId("GUI_BACK"));
        oMain.m_oTitlePage.GetSubtitle().SetText(MenuText("MENU_QCKR_SELECT_ROUTE_TITLE"));
        EnterTrackStep(0);
    }
    else if (uEvent == E_MENU_EVENT_CANCEL)
    {
        GwMain::PlayBackSound();
        QelInputManager::GetInstance().UnregisterCallback(s_iStartCallbackJoin);
        oPage.GetCircuitLabel().SetVisible(false);
        oMain.m_oPopupPage.SetVisible(false);
        // The saved choice is put back before the lobby opens. The counts are stored under the
        // current race mode, the one the options box edits.
        oMain.m_uCircuitIndex = static_cast<std::uint32_t>(oMain.m_iSavedCircuit);
        oMain.m_uTrackIndex = static_cast<std::uint32_t>(oMain.m_iSavedTrack);
        oMain.SetOpponentCount(oMain.m_iRaceMode, oMain.m_iSavedOpponents);
        oMain.SetLapCount(oMain.m_iRaceMode, oMain.m_iSavedLaps);
        if (GwNetworkManager* pNetwork = GetSessionManager())
        {
            // The session is given the same four values as the local fields, so that the lobby and
            // the controller agree on the race.
            pNetwork->SetRaceChoice(oMain.m_uCircuitIndex, oMain.m_uTrackIndex,
                                    static_cast<std::uint32_t>(oMain.m_iSavedLaps),
                                    static_cast<std::uint32_t>(oMain.m_iSavedOpponents));
        }
        oMain.OpenOnlineLobby();
    }
    else if (uEvent == E_MENU_EVENT_LEFT || uEvent == E_MENU_EVENT_RIGHT)
    {
        // A press at the end of the list moves nothing and is not reported to the session.
        if (MoveCircuit(uEvent == E_MENU_EVENT_LEFT))
        {
            if (GwNetworkManager* pNetwork = GetSessionManager())
            {
                pNetwork->SetLobbyChanged();
            }
        }
    }
}

// Secondary opens the options box with the network race's bounds widened to the room left beside the
// connected players; the widened bounds stay for the rest of the run.
void RaceChoiceScreens::UpdateOnlineTrackStep(std::uint32_t uEvent)
{
    GwMain& oMain = m_oMain;
    switch (uEvent)
    {
    case E_MENU_EVENT_VALIDATE:
        GwMain::PlayValidateSound();
        // Without a race the host stays on this step and nothing is sent.
        if (oMain.GetSelectedRaceRecord() != nullptr)
        {
            if (GwNetworkManager* pNetwork = GetSessionManager())
            {
                // Sent before the lobby opens, so the session already holds the new choice when
                // the lobby is shown.
                pNetwork->SetRaceChoice(
                    oMain.m_uCircuitIndex, oMain.m_uTrackIndex,
                    static_cast<std::uint32_t>(oMain.GetLapCount(oMain.m_iRaceMode)),
                    static_cast<std::uint32_t>(oMain.GetOpponentCount(oMain.m_iRaceMode)));
            }
            HideRaceChoiceWidgets();
            oMain.OpenOnlineLobby();
        }
        oMain.m_bSkipInput = true;
        break;
    case E_MENU_EVENT_CANCEL:
        GwMain::PlayBackSound();
        // Finds the session again and so returns to the online circuit step; the saved choice is
        // given back only by a further Cancel there.
        oMain.OpenCircuitSelection();
        break;
    case E_MENU_EVENT_SECONDARY:
        if (QuickRaceMode* pMode = QuickRaceModes::Find(oMain.m_iRaceMode))
        {
            const RakNetNetworkManager* pNetwork = RakNetNetworkManager::GetSession();
            const int iConnected = pNetwork != nullptr ? pNetwork->GetPlayerCount() : 1;
            // One racer less the local player allows 0 opponents, so the connected players can
            // race on their own.
            pMode->m_iRacersMin = 1;
            pMode->m_iRacersMax = s_iOnlineRacersMax - iConnected;
            pMode->m_iRacersDefault = 1;
        }
        oMain.m_bSkipInput = true;
        // Comes after the bounds are widened, because the box clamps the opponents it shows to
        // this row.
        oMain.m_oPopupPage.PlayIdle(oMain.m_iRaceMode, s_iLineLaps);
        oMain.m_iSubState = s_iSubStateLaps;
        break;
    case E_MENU_EVENT_LEFT:
    case E_MENU_EVENT_RIGHT:
        // Track moves stay local until Validate sends the whole choice.
        MoveTrack(uEvent == E_MENU_EVENT_LEFT);
        break;
    default:
        break;
    }
}
