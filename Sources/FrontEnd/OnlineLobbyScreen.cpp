/*
 * Runs the online lobby from the network session's state, keeping no copy of the player list.
 * UpdateLobbyList binds the four lines to the occupied session slots and redraws names, trucks and
 * readiness. UpdateLobby follows the race choice, shows the countdown and, outside it, turns the
 * first pad's event into an action. Both fetch the session on each call and do nothing without
 * one. The cursor, the race choice and the page belong to the front-end controller, which the
 * other menu screens share.
 */
#include "Sources/FrontEnd/OnlineLobbyScreen.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/RaceChoiceScreens.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Online/GwNetworkPlayerData.h"
#include "Sources/Race/GwRaceManager.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr int s_iLineCount = SelectionPage::s_iLobbyLineCount;
// The racers of an online race, people and computer drivers together; the opponent limit and the
// computer drivers' draw both count against it.
constexpr std::uint32_t s_uRacerSlots = 10;
constexpr std::uint32_t s_uTruckModels = 6;
constexpr float s_fCancelShownAbove = 1.0f; // s: the start can no longer be cancelled after this

GwNetworkManager* GetSession()
{
    return dynamic_cast<GwNetworkManager*>(RakNetNetworkManager::GetSession());
}

void AutoPlay(Graphics::HudNode* pNode, const char* szLabel)
{
    // A null node or one that is not a clip is skipped, so callers can pass the page's optional
    // nodes untested.
    if (auto* pClip = Graphics::HudNodeCast<Graphics::FlashRenderer>(pNode))
    {
        pClip->AutoPlay(szLabel);
    }
}

bool IsHidden(const Graphics::HudNode* pNode)
{
    // A missing node does not count as hidden, so it never causes a highlight change by itself.
    return pNode != nullptr && !pNode->IsVisible();
}

bool IsOccupiedSlot(const GwNetworkManager& oNetwork, std::uint8_t uSlot)
{
    // The range is tested before GetSlot, which lets callers pass the number of an unbound line;
    // that reads as not occupied.
    const NetworkPlayerSlot* pSlot =
        uSlot < RakNetNetworkManager::s_iSlotCount ? oNetwork.GetSlot(uSlot) : nullptr;
    return pSlot != nullptr && pSlot->IsOccupied();
}

void SetFlares(std::uint8_t uSlot, int iLine, bool bOn)
{
    if (g_pGwGarage != nullptr)
    {
        g_pGwGarage->SetTruckLightFlares(uSlot, iLine, bOn);
    }
}

} // namespace

std::uint8_t OnlineLobbyScreen::GetLineSlot(int iLine, std::uint8_t uLocalSlot)
{
    if (iLine == 0)
    {
        return uLocalSlot;
    }
    const auto uBefore = static_cast<std::uint8_t>(iLine - 1);
    return uBefore < uLocalSlot ? uBefore : static_cast<std::uint8_t>(iLine);
}

std::uint8_t OnlineLobbyScreen::MoveCursor(std::uint8_t uCursor, bool bDown, std::uint8_t uOccupiedLines)
{
    const auto Step = [bDown](std::uint8_t uFrom)
    {
        // The lines and the no-line value form one ring. Moving up adds s_uNoLine instead of
        // subtracting 1, which gives the same place in the ring without going below zero.
        return static_cast<std::uint8_t>(bDown ? (uFrom + 1) % (s_uNoLine + 1)
                                               : (uFrom + s_uNoLine) % (s_uNoLine + 1));
    };
    // The cursor is clamped first, so a value beyond the ring starts from no line.
    std::uint8_t uLine = Step(std::min(uCursor, s_uNoLine));
    // No line always ends the walk, so the loop finishes even when the bit of each line is set.
    while (uLine != s_uNoLine && (uOccupiedLines & (1u << uLine)) != 0)
    {
        uLine = Step(uLine);
    }
    return uLine;
}

std::u16string OnlineLobbyScreen::GetTruckModelName(std::uint32_t uModel)
{
    // Checked because the text is found by adding to an id; a larger model number would fetch some
    // unrelated text.
    if (uModel >= s_uTruckModels)
    {
        return u"?";
    }
    // Relies on the six model names having consecutive ids in model order: if the first had id
    // 100, model 3 would read 103.
    return Core::LocaleManager::GetInstance().GetString16(MenuTextId("TRUCK_1_MODELNAME") +
                                                          static_cast<int>(uModel));
}

std::u16string OnlineLobbyScreen::GetCountdownText(float fSeconds)
{
    // Rounds to the nearest second, halves upward for a positive time: 2.4 shows 2 and 2.5 shows
    // 3.
    return Core::Utf8ToUtf16(std::to_string(std::lround(fSeconds)));
}

std::uint8_t OnlineLobbyScreen::GetOccupiedLines(const GwNetworkManager& oNetwork) const
{
    std::uint8_t uLines = 0;
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        if (IsOccupiedSlot(oNetwork, m_oMain.GetPlayerSlot(iLine).GetBoundPlayer()))
        {
            uLines = static_cast<std::uint8_t>(uLines | (1u << iLine));
        }
    }
    return uLines;
}

int OnlineLobbyScreen::UpdateLobbyList()
{
    GwNetworkManager* pNetwork = GetSession();
    if (pNetwork == nullptr)
    {
        return 0;
    }
    // A lost session takes the same way out as a confirmed leave, without asking, and nothing of
    // the list is drawn after it.
    if (pNetwork->IsDisconnected())
    {
        return OnLeaveLobbyConfirmed();
    }
    const int iMask = pNetwork->GetOccupiedSlotMask();
    // The mask is compared with the one kept from the last call, so a player joining or leaving
    // marks the lobby as changed once and not at each call.
    if (iMask != m_oMain.m_iOccupiedSlotMask)
    {
        m_oMain.m_iOccupiedSlotMask = iMask;
        pNetwork->SetLobbyChanged();
    }
    TitlePage::SetSubSteps(m_oMain.m_oTitlePage, -1, 5);
    // Binding comes first: placing the trucks, refreshing them and writing the lines all depend on
    // which player each line stands for.
    BindLines(*pNetwork);
    if (g_pGwGarage != nullptr)
    {
        g_pGwGarage->PlaceLobbyTrucks();
    }
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        m_oMain.m_aPlayerSlots[static_cast<std::size_t>(iLine)].RefreshGarageTruck();
        ShowLine(iLine, *pNetwork);
    }
    // The list makes room only while the local player is choosing a paint on the online truck
    // screen; it is shown again as soon as either condition ends.
    const bool bPaintStep = m_oMain.m_iState == E_FRONT_END_ONLINE_TRUCK &&
                            m_oMain.m_aPlayerSlots[0].m_uStep == MenuPlayerSlot::E_STEP_PAINT;
    if (Graphics::FlashRenderer* pArray = m_oMain.m_oSelectionPage.GetLobbyArray())
    {
        pArray->SetVisible(!bPaintStep);
    }
    return 0;
}

// A line takes its slot's player when that slot holds a peer; it is unbound otherwise.
void OnlineLobbyScreen::BindLines(const GwNetworkManager& oNetwork)
{
    const std::uint8_t uLocal = oNetwork.GetLocalPlayerSlot();
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        const std::uint8_t uSlot = GetLineSlot(iLine, uLocal);
        const std::uint8_t uPlayer = IsOccupiedSlot(oNetwork, uSlot) ? uSlot : MenuPlayerSlot::s_uUnbound;
        MenuPlayerSlot& oSlot = m_oMain.m_aPlayerSlots[static_cast<std::size_t>(iLine)];
        // Binding again would apply the whole truck set-up, so a line whose player has not changed
        // is left alone.
        if (oSlot.GetBoundPlayer() != uPlayer)
        {
            oSlot.Bind(uPlayer);
        }
    }
}

void OnlineLobbyScreen::ShowLine(int iLine, const GwNetworkManager& oNetwork)
{
    LobbyLine& oLine = m_oMain.m_oSelectionPage.GetLobbyLine(iLine);
    // The slot this line would show if it were taken. An empty line is unbound and has no slot of
    // its own, yet the flares of that place must still be switched off.
    const std::uint8_t uCandidate = GetLineSlot(iLine, oNetwork.GetLocalPlayerSlot());
    const std::uint8_t uSlot = m_oMain.GetPlayerSlot(iLine).GetBoundPlayer();
    if (!IsOccupiedSlot(oNetwork, uSlot))
    {
        const std::u16string& sInvite = MenuText("ONLINE_INVITE_FRIEND_PC");
        oLine.m_xName.SetText(sInvite);
        oLine.m_xControls.SetText(sInvite + u" %%Right%%");
        oLine.m_xScore.SetText(MenuText("EMPTY"));
        oLine.m_xTruck.SetText(MenuText("EMPTY"));
        AutoPlay(oLine.m_pReady, "off");
        AutoPlay(oLine.m_pReadyShadow, "off");
        SetFlares(uCandidate, iLine, false);
        return;
    }
    const NetworkPlayerSlot& oPlayer = *oNetwork.GetSlot(uSlot);
    if (Graphics::HudTextLabel* pName = oLine.m_xName.GetLabel())
    {
        pName->SetTextSetting(0);
    }
    const std::u16string sName = Graphics::HudTextLabel::EscapeText(oPlayer.m_sName);
    // The host's name gets an icon mark in front. The name is escaped before the mark is added, so
    // the mark itself stays markup.
    oLine.m_xName.SetText(uSlot == oNetwork.GetHostSlot() ? u"%%Loby_Select%% " + sName : sName);
    oLine.m_xScore.SetText(Core::Utf8ToUtf16(std::to_string(oNetwork.GetPoints()[uSlot])));
    const GwNetworkPlayerData* pTruck = oNetwork.GetPlayerTruck(uSlot);
    // A player whose truck data has not arrived is shown with the first model's name.
    oLine.m_xTruck.SetText(GetTruckModelName(pTruck != nullptr ? pTruck->m_uTruck : 0));
    const bool bReady = oNetwork.IsPlayerReady(uSlot);
    AutoPlay(oLine.m_pReady, bReady ? "on" : "off");
    AutoPlay(oLine.m_pReadyShadow, bReady ? "on" : "off");
    // A ready local player's flares are the truck screen's.
    if (!bReady || uSlot != oNetwork.GetLocalPlayerSlot())
    {
        SetFlares(uSlot, iLine, bReady);
    }
    oLine.m_xControls.SetText(MenuText("USER_SHOW_GAMERCARD_PC") + u" %%Right%%");
}

int OnlineLobbyScreen::UpdateLobby()
{
    GwNetworkManager* pNetwork = GetSession();
    if (pNetwork == nullptr)
    {
        return 0;
    }
    // Runs before the countdown test, so the race shown keeps following the session while the
    // start is counted down.
    FollowRaceChoice(*pNetwork);
    // During the countdown, and outside the lobby state, the prompts and the event handling below
    // are skipped.
    if (ShowCountdown(*pNetwork) || !pNetwork->IsInLobby())
    {
        return 0;
    }
    ShowRaceInfo();
    // Readiness is read once and handed to both the prompts and the handler, so a press is judged
    // by the state its prompt was written for.
    const bool bReady = pNetwork->IsPlayerReady(m_oMain.GetPlayerSlot(0).GetBoundPlayer());
    ShowPrompts(*pNetwork, bReady);
    HandleEvent(*pNetwork, bReady);
    return 0;
}

// The host bounds the race choice's opponents, which the front end's count follows every frame: the
// choice may also come from outside the menus (a command line's online race).
void OnlineLobbyScreen::FollowRaceChoice(const GwNetworkManager& oNetwork)
{
    const int iMode = m_oMain.m_iRaceMode;
    if (oNetwork.IsHost() && g_pGwRaceManager != nullptr)
    {
        // The room left beside the people: 10 racers less 4 players leave 6, so a choice of 8
        // opponents is cut to 6. The lower bound of 0 keeps a full race from giving a negative
        // count.
        const int iRoom = static_cast<int>(s_uRacerSlots) - oNetwork.GetPlayerCount();
        const int iOpponents =
            std::min(static_cast<int>(g_pGwRaceManager->GetOpponentCount()), std::max(iRoom, 0));
        m_oMain.SetOpponentCount(iMode, iOpponents);
        // Written back to the race manager as well, so that the menus and the race agree on the
        // limited count.
        g_pGwRaceManager->m_uOpponentCount = static_cast<std::uint32_t>(iOpponents);
    }
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    // Host and guests alike take the race from the race manager here; when it has no selected
    // race, the front end keeps its own values.
    if (g_pGwRaceManager != nullptr && g_pGwRaceManager->GetSelectedRace(uRace, uPath, uLaps, uOpponents))
    {
        m_oMain.m_uCircuitIndex = uRace;
        m_oMain.m_uTrackIndex = uPath;
        m_oMain.SetLapCount(iMode, static_cast<int>(uLaps));
        m_oMain.SetOpponentCount(iMode, static_cast<int>(uOpponents));
    }
}

bool OnlineLobbyScreen::ShowCountdown(const GwNetworkManager& oNetwork)
{
    SelectionPage& oPage = m_oMain.m_oSelectionPage;
    if (oNetwork.GetState() != NetworkState::E_NETWORK_STATE_READY)
    {
        oPage.GetTimer().SetVisible(false);
        // Also true when the session has just come out of the ready state, which keeps lobby input
        // from being handled straight after a countdown.
        return oNetwork.GetPreviousState() == NetworkState::E_NETWORK_STATE_READY;
    }
    const float fCountdown = oNetwork.GetCountdown();
    if (fCountdown > s_fCancelShownAbove)
    {
        oPage.SetButtonPrompts(0, SelectionPage::s_iPromptCancel, MenuTextId("GUI_VALIDATE"),
                               MenuTextId("GUI_PERSONALIZE"), MenuTextId("GUI_PERSONALIZE_RACE"),
                               MenuTextId("GUI_CANCEL"));
    }
    else
    {
        // In the last second the prompts are cleared, since Cancel is no longer offered.
        oPage.SetButtonPrompts(0, 0, 0, 0, 0, 0);
    }
    oPage.GetTimer().SetText(GetCountdownText(fCountdown));
    oPage.GetTimer().SetVisible(true);
    return true;
}

void OnlineLobbyScreen::ShowRaceInfo()
{
    const auto iCircuit = static_cast<int>(m_oMain.m_uCircuitIndex);
    const int iMode = m_oMain.m_iRaceMode;
    m_oMain.m_oSelectionPage.ShowLobbyRaceInfo(
        iCircuit, static_cast<int>(m_oMain.m_uTrackIndex),
        RaceChoiceScreens::GetRaceName(m_oMain.GetSelectedRaceRecord()), m_oMain.GetLapCount(iMode),
        m_oMain.GetOpponentCount(iMode));
}

void OnlineLobbyScreen::ShowPrompts(const GwNetworkManager& oNetwork, bool bReady)
{
    // The prompt names what the press will do, not the present state: a ready player is offered to
    // stop being ready.
    const int iValidate = MenuTextId(bReady ? "GUI_UNREADY" : "GUI_READY");
    std::vector<std::pair<std::string, int>> vPrompts;
    // Guests get no prompt for changing the race, matching ChooseRace, which ignores them.
    if (oNetwork.IsHost())
    {
        vPrompts.emplace_back("Y", MenuTextId("GUI_PERSONALIZE_RACE"));
    }
    vPrompts.emplace_back("Secondary", MenuTextId("GUI_CHANGE_TRUCK"));
    vPrompts.emplace_back("Cancel", MenuTextId("GUI_LEAVE"));
    vPrompts.emplace_back("Validate", iValidate);
    m_oMain.m_oSelectionPage.SetButtonPromptList(0, vPrompts);
}

void OnlineLobbyScreen::HandleEvent(GwNetworkManager& oNetwork, bool bReady)
{
    // Only slot 0's event counts; the other three slots stand for remote players here.
    switch (m_oMain.m_aPlayerSlots[0].m_uMenuEvent)
    {
    case E_MENU_EVENT_INFO:
        ChooseRace(oNetwork, bReady);
        break;
    case E_MENU_EVENT_SECONDARY:
        ChangeTruck(oNetwork, bReady);
        break;
    case E_MENU_EVENT_CANCEL:
        AskToLeave(oNetwork, bReady);
        break;
    case E_MENU_EVENT_VALIDATE:
        ToggleReady(oNetwork);
        break;
    case E_MENU_EVENT_UP:
    case E_MENU_EVENT_DOWN:
        m_oMain.m_uLobbyCursor =
            MoveCursor(m_oMain.m_uLobbyCursor, m_oMain.m_aPlayerSlots[0].m_uMenuEvent == E_MENU_EVENT_DOWN,
                       GetOccupiedLines(oNetwork));
        RefreshLobbyHighlight();
        break;
    case E_MENU_EVENT_PLAYER_CARD:
        ShowCard(oNetwork);
        break;
    default:
        break;
    }
}

// Only the host chooses the race; it stops being ready while it does.
void OnlineLobbyScreen::ChooseRace(GwNetworkManager& oNetwork, bool bReady)
{
    if (!oNetwork.IsHost())
    {
        return;
    }
    // ToggleReady flips the state, so it is called only for a ready host; otherwise opening the
    // race choice would make the host ready.
    if (bReady)
    {
        oNetwork.ToggleReady();
    }
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->m_pSelectedRace = m_oMain.GetSelectedRaceRecord();
    }
    m_oMain.CloseTruckSelection();
    // The choice is saved before the circuit screen opens and can change the indexes.
    m_oMain.SaveRaceChoice();
    m_oMain.OpenCircuitSelection();
}

void OnlineLobbyScreen::ChangeTruck(GwNetworkManager& oNetwork, bool bReady)
{
    // A ready player stops being ready first, so the race cannot count on a truck that is still
    // being chosen.
    if (bReady)
    {
        oNetwork.ToggleReady();
    }
    m_oMain.OpenTruckSelection();
    const MenuPlayerSlot& oSlot = m_oMain.m_aPlayerSlots[0];
    // Kept for Cancel on the truck screen, which asks the front end to restore the saved truck
    // before it returns to the lobby.
    m_oMain.m_iSavedTruckIndex = static_cast<std::int32_t>(oSlot.m_uTruckIndex);
    m_oMain.m_iSavedPaintIndex = static_cast<std::int32_t>(oSlot.m_uPaintIndex);
}

void OnlineLobbyScreen::AskToLeave(GwNetworkManager& oNetwork, bool bReady)
{
    if (bReady)
    {
        GwMain::PlayValidateSound();
        oNetwork.ToggleReady();
    }
    // The box only asks: this call returns at once and the answer arrives later through one of the
    // two callbacks. Readiness has already been withdrawn by then and stays so if the player
    // declines.
    Game::MessageBoxManager::GetInstance().PopMessageBox(
        "GuiMsgExitLobbyPrompt", 0,
        Game::MessageBoxManager::Callback(
            new MemberResultCallback<GwMain>(&m_oMain, &GwMain::OnLeaveLobbyConfirmed)),
        Game::MessageBoxManager::Callback(
            new MemberResultCallback<GwMain>(&m_oMain, &GwMain::OnLeaveLobbyDeclined)));
}

// The host draws the computer drivers again for the human trucks of the moment at every toggle.
void OnlineLobbyScreen::ToggleReady(GwNetworkManager& oNetwork)
{
    GwMain::PlayValidateSound();
    oNetwork.ToggleReady();
    if (!oNetwork.IsHost() || g_pGwRaceManager == nullptr)
    {
        return;
    }
    GwRaceManager& oManager = *g_pGwRaceManager;
    // The difficulty is worked out from the number of people before any truck is drawn, so the
    // draws below follow the new value.
    oManager.SetAiDifficulty(
        ChampionshipDifficulty(static_cast<int>(oManager.ComputeAiDifficulty(oNetwork.GetPlayerCount()))));
    for (std::uint32_t uRacer = 0; uRacer < s_uRacerSlots; ++uRacer)
    {
        // Racer numbers past the session's slots can only be computer drivers. That test comes
        // first, so the slot lookup is made only for numbers a person can have.
        if (uRacer >= RakNetNetworkManager::s_iSlotCount ||
            !IsOccupiedSlot(oNetwork, static_cast<std::uint8_t>(uRacer)))
        {
            oManager.AssignAiDriverTruck(uRacer);
        }
    }
}

// The cursor's line: a player's card, or on a free line the friend invitation.
void OnlineLobbyScreen::ShowCard(GwNetworkManager& oNetwork)
{
    const std::uint8_t uCursor = m_oMain.m_uLobbyCursor;
    // With the cursor on no line there is neither a card nor an invitation to show.
    if (uCursor >= s_uNoLine)
    {
        return;
    }
    const std::uint8_t uSlot = m_oMain.GetPlayerSlot(uCursor).GetBoundPlayer();
    if (IsOccupiedSlot(oNetwork, uSlot))
    {
        oNetwork.ShowPlayerCard(uSlot);
    }
    else
    {
        oNetwork.ShowInviteOverlay();
    }
}

void OnlineLobbyScreen::RefreshLobbyHighlight()
{
    for (int iLine = 0; iLine < s_iLineCount; ++iLine)
    {
        LobbyLine& oLine = m_oMain.m_oSelectionPage.GetLobbyLine(iLine);
        // A null label leaves a line's clips as they are, so lines that were already idle do not
        // start their animation again.
        const char* szLabel = nullptr;
        if (iLine == m_oMain.m_uLobbyCursor)
        {
            szLabel = "over";
        }
        else if (iLine == m_oMain.m_uLobbyHighlight || IsHidden(oLine.m_pLineClip) ||
                 IsHidden(oLine.m_pControlClip))
        {
            szLabel = "idle";
        }
        if (szLabel != nullptr)
        {
            AutoPlay(oLine.m_pLineClip, szLabel);
            AutoPlay(oLine.m_pControlClip, szLabel);
        }
    }
    // Updated after the loop, which needs the old value to find the line that lost the cursor.
    m_oMain.m_uLobbyHighlight = m_oMain.m_uLobbyCursor;
}

// Reached from the leave prompt and from a lost session. The engine and the menus go back to the
// main menu first, and the session is disconnected last if there still is one.
int OnlineLobbyScreen::OnLeaveLobbyConfirmed()
{
    if (Game::GameEngine* pEngine = Game::GameEngine::GetInstance())
    {
        pEngine->SetMode(GwMain::s_iModeMainMenu);
    }
    m_oMain.OpenMainMenu();
    GwMain::PlayBackSound();
    m_oMain.CloseTruckSelection();
    if (GwNetworkManager* pNetwork = GetSession())
    {
        pNetwork->Disconnect();
    }
    return 0;
}

int OnlineLobbyScreen::OnLeaveLobbyDeclined()
{
    // The player stays in the lobby and the session is untouched; the flag asks the front end to
    // skip input after the answer.
    m_oMain.m_bSkipInput = true;
    return 0;
}
