/*
 * Turns one pad's menu events into a truck and paint choice for the racer it is bound to. Bind
 * fetches that racer's records; after that HandleInput acts on the event according to the current
 * step. A move changes the indexes, writes the racer's paint and set-up, then goes through
 * ApplyTruckSetup, which ends in RefreshGarageTruck. That last call reads the indexes back from
 * the racer, so the race manager's records, not the slot, have the last word. Online, slot 0 also
 * sends its choice to the session.
 */
#include "Sources/FrontEnd/MenuPlayerSlot.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"

#include <lua.hpp>

#include <array>
#include <cstdio>

using namespace Corvane;

namespace
{

constexpr int s_iTurntableEvent = static_cast<int>(0x80000023u); // the pad's analog turntable axis
// The largest signed 16-bit value; dividing an axis reading by it gives a turn rate of about -1 to
// 1, for example 16384 gives about 0.5.
constexpr float s_fAxisRange = 32767.0f;
constexpr float s_fStatsSpeed = 1.0f;
// The slide-out plays four times as fast as the normal display, so InitTruckStats has to set the
// speed back.
constexpr float s_fStatsOffSpeed = 4.0f;
constexpr int s_iPivotLeft = 0;
constexpr int s_iPivotRight = 2;
constexpr int s_iModelCount = 6;
// The truck models in the order Right visits them: the cabovers and the long noses in turn.
constexpr std::array<std::uint32_t, s_iModelCount> s_auRightOfModel = {3, 4, 5, 1, 2, 0};
// The exact inverse of the table above, so Left undoes Right: Right from 0 gives 3 and Left from 3
// gives 0. The full ring to the right is 0, 3, 1, 4, 2, 5 and back to 0. A change to one table
// needs the matching change in the other.
constexpr std::array<std::uint32_t, s_iModelCount> s_auLeftOfModel = {5, 3, 4, 0, 1, 2};

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

// Null both without a session and when the session is of another class, since the cast fails
// quietly; callers test the result.
GwNetworkManager* GetSessionManager()
{
    return dynamic_cast<GwNetworkManager*>(RakNetNetworkManager::GetSession());
}

// Does nothing in a local race, so the move handlers can call it without asking which kind of race
// it is.
void MarkLobbyChanged()
{
    if (IsInNetworkSession())
    {
        if (GwNetworkManager* pNetwork = GetSessionManager())
        {
            pNetwork->SetLobbyChanged();
        }
    }
}

bool IsInDebug()
{
    return g_pGwGameEngine != nullptr && g_pGwGameEngine->m_oDebug.m_bIsInDebug;
}

// "ChampionshipUtils"."szFunction"(array, ...numbers) as a protected call; nothing without the table or
// the function.
void CallStatsScript(const char* szFunction, Graphics::FlashRenderer& oArray,
                     std::initializer_list<lua_Number> lNumbers)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return;
    }
    lua_State* pLua = pScript->GetState();
    // The stack height is kept so that one lua_settop at the end drops whatever was pushed, on the
    // paths where the table or the function is not found as well.
    const int iTop = lua_gettop(pLua);
    const int iErrorFunc = pScript->GetErrorFuncIndex();
    lua_getglobal(pLua, "ChampionshipUtils");
    if (lua_istable(pLua, -1))
    {
        lua_getfield(pLua, -1, szFunction);
        if (lua_isfunction(pLua, -1))
        {
            oArray.PushInstance(pLua);
            for (const lua_Number fNumber : lNumbers)
            {
                lua_pushnumber(pLua, fNumber);
            }
            // The argument count is the numbers plus the array itself: an empty list passes 1, the
            // pad and truck index pass 3.
            pScript->ProtectedCall(static_cast<int>(lNumbers.size()) + 1, iErrorFunc);
        }
    }
    lua_settop(pLua, iTop);
}

} // namespace

void MenuPlayerSlot::Bind(std::uint8_t uPlayer)
{
    // Unbinding drops the borrowed pointers and the count but leaves the truck and paint indexes
    // and the step as they were.
    if (uPlayer == s_uUnbound)
    {
        if (m_uBoundPlayer != s_uUnbound)
        {
            m_ppGarageTrucks = nullptr;
            m_pBody = nullptr;
            m_pPaint = nullptr;
            m_uTruckCount = 0;
            m_uBoundPlayer = s_uUnbound;
        }
        return;
    }
    // Checked before anything is written, so a refused racer leaves no half-bound slot.
    if (g_pGwRaceManager == nullptr || uPlayer >= GwRaceManager::s_uMaxRacers)
    {
        return;
    }
    // Without a garage the slot still binds, with no trucks to show; GetShownTruck then gives null
    // and the choice lives only in the racer's records.
    m_ppGarageTrucks = g_pGwGarage != nullptr ? g_pGwGarage->GetTrucks(uPlayer) : nullptr;
    m_uTruckCount =
        g_pGwGarage != nullptr ? static_cast<std::uint32_t>(g_pGwGarage->GetTruckCount(uPlayer)) : 0;
    m_pBody = &g_pGwRaceManager->GetRacerBody(uPlayer);
    m_pPaint = &g_pGwRaceManager->EditRacerPaint(uPlayer);
    // A negative preset index means the paint matches no preset; converting it to unsigned would
    // give a huge index.
    if (m_pPaint->m_iPresetIndex >= 0)
    {
        m_uPaintIndex = static_cast<std::uint32_t>(m_pPaint->m_iPresetIndex);
    }
    // The bound player and the model must be set before ApplyTruckSetup, which returns at once for
    // an unbound slot and restores the set-up of the model in m_uTruckIndex.
    m_uBoundPlayer = uPlayer;
    m_uTruckIndex = static_cast<std::uint32_t>(m_pBody->m_iModel);
    ApplyTruckSetup();
}

GwTruckGarage* MenuPlayerSlot::GetShownTruck() const
{
    // The index is checked against the count because the model can be one the garage has no truck
    // for. An entry of the array can itself be null, so callers test the result in both cases.
    return m_ppGarageTrucks != nullptr && m_uTruckIndex < m_uTruckCount ? m_ppGarageTrucks[m_uTruckIndex]
                                                                        : nullptr;
}

// The truck shown wears the bodywork the pad stored for its model, so that a developer sees the upgrades.
void MenuPlayerSlot::FitStoredBodywork() const
{
    if (GwTruckGarage* pTruck = GetShownTruck(); pTruck != nullptr && g_pGwRaceManager != nullptr)
    {
        pTruck->ApplyBodywork(g_pGwRaceManager->GetStoredUpgrades(m_uPad, GetShownModel()));
    }
}

// The model of the truck shown: the garage truck's own, else the truck index.
std::uint32_t MenuPlayerSlot::GetShownModel() const
{
    const GwTruckGarage* pTruck = GetShownTruck();
    return pTruck != nullptr ? static_cast<std::uint32_t>(pTruck->GetTruckType()) : m_uTruckIndex;
}

int MenuPlayerSlot::GetPresetCount() const
{
    // The count follows the model shown, so it can change with each truck move and is asked for
    // again at each use. It is 0 without a race manager.
    return g_pGwRaceManager != nullptr
               ? g_pGwRaceManager->GetColorPresetCount(static_cast<int>(GetShownModel()))
               : 0;
}

void MenuPlayerSlot::SetPrompts(int iMask)
{
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->GetSelectionPage().SetButtonPrompts(m_uPad, iMask, MenuTextId("GUI_VALIDATE"), 0, 0,
                                                       MenuTextId("GUI_BACK"));
    }
}

int MenuPlayerSlot::HandleInput()
{
    // The developer toggle holds the choice still, so that the truck shown can be looked at.
    const bool bLocked = IsInDebug();
    if (bLocked)
    {
        FitStoredBodywork();
    }
    // The turntable turns only while a choice is being made; a ready or inactive slot leaves its
    // truck still. The developer lock does not stop it.
    if ((m_uStep == E_STEP_TRUCK || m_uStep == E_STEP_PAINT) && g_pGwGarage != nullptr)
    {
        const int iAxis = Input::InputManager::GetInstance().GetEventState(s_iTurntableEvent, m_uPad);
        g_pGwGarage->RotateTruck(m_uBoundPlayer, static_cast<float>(iAxis) / s_fAxisRange);
    }
    // One handler runs per call, so an event that changes the step is not seen by the new step's
    // handler in the same call: one press moves one step at most.
    switch (m_uStep)
    {
    case E_STEP_TRUCK:
        HandleTruckStep(bLocked);
        break;
    case E_STEP_PAINT:
        HandlePaintStep(bLocked);
        break;
    case E_STEP_READY:
        HandleReadyStep();
        break;
    default:
        break;
    }
    return 0;
}

void MenuPlayerSlot::HandleTruckStep(bool bLocked)
{
    // Cancel and Validate come before the test for garage trucks and ignore the lock, so a pad can
    // leave or go on even when it has nothing to browse.
    if (m_uMenuEvent == E_MENU_EVENT_CANCEL)
    {
        HideTruckStats();
        GwMain::PlayBackSound();
        LeaveTruckStep();
        return;
    }
    if (m_uMenuEvent == E_MENU_EVENT_VALIDATE)
    {
        GwMain::PlayValidateSound();
        m_uStep = E_STEP_PAINT;
        HideTruckStats();
        ShowPaintChoice();
        return;
    }
    if (m_uTruckCount == 0)
    {
        return;
    }
    // Refilled on each call that gets this far, before the move below, so a newly chosen model's
    // figures appear at the next call.
    FillTruckStats();
    if (!bLocked && (m_uMenuEvent == E_MENU_EVENT_LEFT || m_uMenuEvent == E_MENU_EVENT_RIGHT))
    {
        MoveTruck(m_uMenuEvent == E_MENU_EVENT_LEFT);
    }
}

// Slot 0 takes the whole truck screen back with it: to the track choice, or to the lobby online; slot 1
// only leaves.
void MenuPlayerSlot::LeaveTruckStep()
{
    GwMain* pMain = g_pGwMain;
    if (pMain == nullptr)
    {
        return;
    }
    // The second player leaves alone: the join offer comes back and the first player's truck
    // screen stays open.
    if (m_uPad != 0)
    {
        pMain->RemoveSecondPlayer();
        pMain->OfferSecondPlayerJoin();
        return;
    }
    // Slot 0 closes the screen for both panels, so the other panel's statistics have to slide out
    // too.
    pMain->GetPlayerSlot(1).HideTruckStats();
    if (IsInNetworkSession())
    {
        // Cancel online gives up the changes: the lobby saved the truck and paint indexes when it
        // opened this screen, and they are restored before it closes.
        pMain->RestoreSavedTruck();
        pMain->CloseTruckSelection();
        pMain->OpenOnlineLobby();
        return;
    }
    pMain->RemoveSecondPlayer();
    pMain->OfferSecondPlayerJoin();
    pMain->CloseTruckSelection();
    pMain->OpenCircuitSelection();
    if (Graphics::FlashRenderer* pRoot = pMain->GetSelectionPage().GetRoot())
    {
        pRoot->PlayThenPause("quickgame_circuit", "quickgame_track");
    }
    pMain->GetTitlePage().GetSubtitle().SetText(MenuText("MENU_QCKR_SELECT_ROUTE_TITLE"));
    TitlePage::SetSubSteps(pMain->GetTitlePage(), 1, TitlePage::s_iStepCount);
    // The track step is entered last, once the circuit screen is open, on the track index the
    // front end still holds.
    pMain->EnterTrackStep(pMain->m_uTrackIndex);
}

// A new model starts on its own livery, with the pad's stored set-up of it when that one is valid.
void MenuPlayerSlot::MoveTruck(bool bLeft)
{
    const std::uint32_t uOld = m_uTruckIndex;
    // The neighbour tables have six entries, so a larger index must not reach them; an unbound
    // slot has no racer to write to.
    if (uOld >= static_cast<std::uint32_t>(s_iModelCount) || g_pGwRaceManager == nullptr ||
        m_uBoundPlayer == s_uUnbound)
    {
        return;
    }
    m_uTruckIndex = bLeft ? s_auLeftOfModel[uOld] : s_auRightOfModel[uOld];
    GwRaceManager& oManager = *g_pGwRaceManager;
    // RefreshGarageTruck later takes the model from the racer's set-up when that is valid. The new
    // model's stored set-up is therefore copied in first; a valid one of the old model still there
    // by then would put the old truck back.
    oManager.EditRacerUpgrades(m_uBoundPlayer).CopyIfValid(oManager.GetStoredUpgrades(m_uPad, m_uTruckIndex));
    if (m_uTruckIndex == uOld)
    {
        return;
    }
    // The old truck is reached through uOld, because m_uTruckIndex has already moved and
    // GetShownTruck now gives the new one.
    if (m_ppGarageTrucks != nullptr && uOld < m_uTruckCount && m_ppGarageTrucks[uOld] != nullptr)
    {
        m_ppGarageTrucks[uOld]->SetVisible(false);
    }
    if (GwTruckGarage* pTruck = GetShownTruck())
    {
        pTruck->SetVisible(true);
    }
    const int iPresets = oManager.GetColorPresetCount(static_cast<int>(m_uTruckIndex));
    // The last preset is the pad's own livery, as ShowPaintChoice labels it: with 5 presets the
    // index becomes 4. A model without presets takes 0 and leaves the racer's paint alone.
    m_uPaintIndex = iPresets > 0 ? static_cast<std::uint32_t>(iPresets - 1) : 0;
    if (m_pPaint != nullptr && iPresets > 0)
    {
        *m_pPaint = oManager.GetColorPreset(m_uPad, m_uTruckIndex, m_uPaintIndex);
    }
    GwMain::PlayMoveSound();
    MarkLobbyChanged();
    // Comes after the indexes and the paint are written, since it reads them for the label, the
    // garage truck and the session.
    ApplyTruckSetup();
}

void MenuPlayerSlot::HandlePaintStep(bool bLocked)
{
    if (m_uMenuEvent == E_MENU_EVENT_CANCEL)
    {
        GwMain::PlayBackSound();
        // The step is set before the panel is rebuilt; the statistics that Validate slid out are
        // placed and filled again and the livery label gives way to the truck name.
        m_uStep = E_STEP_TRUCK;
        InitTruckStats();
        ShowTruckName();
        return;
    }
    if (m_uMenuEvent == E_MENU_EVENT_VALIDATE)
    {
        GwMain::PlayValidateSound();
        // Online, choosing a paint only ends the truck screen; readiness is a separate toggle in
        // the lobby. The step goes back to truck so that the slot does not stay on paint.
        if (IsInNetworkSession() && g_pGwMain != nullptr)
        {
            g_pGwMain->CloseTruckSelection();
            g_pGwMain->OpenOnlineLobby();
            m_uStep = E_STEP_TRUCK;
            HideTruckStats();
            return;
        }
        BecomeReady();
        return;
    }
    if (!bLocked && (m_uMenuEvent == E_MENU_EVENT_LEFT || m_uMenuEvent == E_MENU_EVENT_RIGHT))
    {
        MovePaint(m_uMenuEvent == E_MENU_EVENT_LEFT);
    }
}

void MenuPlayerSlot::BecomeReady()
{
    // Set before the managers are tested, so the slot counts as ready for the other pad's check
    // whatever follows.
    m_uStep = E_STEP_READY;
    ShowReady();
    GwMain* pMain = g_pGwMain;
    if (g_pGwRaceManager == nullptr || pMain == nullptr)
    {
        return;
    }
    GwRaceManager& oManager = *g_pGwRaceManager;
    oManager.SetAiDifficulty(ChampionshipDifficulty(static_cast<int>(
        oManager.ComputeAiDifficulty(static_cast<std::uint32_t>(oManager.GetLocalPlayerCount())))));
    SetPrompts(SelectionPage::s_iPromptCancel);
    const MenuPlayerSlot& oOther = pMain->GetPlayerSlot(m_uPad == 0 ? 1 : 0);
    // Slot 0 may go on alone when slot 1 never joined, but slot 1 always needs slot 0 ready. With
    // slot 1 still on its paint step, slot 0 waits here, and slot 1's own later call opens the
    // next screen.
    const bool bAllReady =
        oOther.m_uStep == E_STEP_READY || (m_uPad == 0 && oOther.m_uStep == E_STEP_INACTIVE);
    if (bAllReady && oManager.m_eSessionType == E_SESSION_TYPE_QUICK_RACE)
    {
        oManager.m_pSelectedRace = pMain->GetSelectedRaceRecord();
        pMain->CloseTruckSelection();
        pMain->OpenModeSelection();
    }
}

void MenuPlayerSlot::MovePaint(bool bLeft)
{
    const int iPresets = GetPresetCount();
    if (iPresets <= 0 || g_pGwRaceManager == nullptr)
    {
        return;
    }
    const auto uCount = static_cast<std::uint32_t>(iPresets);
    const std::uint32_t uOld = m_uPaintIndex;
    // Wraps at both ends: with 5 presets, Left from 0 gives 4 and Right from 4 gives 0. Testing
    // for 0 first keeps the unsigned index from underflowing.
    m_uPaintIndex = bLeft ? (uOld == 0 ? uCount - 1 : uOld - 1) : (uOld + 1 >= uCount ? 0 : uOld + 1);
    // With a single preset the wrap lands on the same index, so there is no sound and nothing is
    // sent.
    if (m_uPaintIndex == uOld)
    {
        return;
    }
    GwMain::PlayMoveSound();
    if (m_pPaint != nullptr)
    {
        *m_pPaint = g_pGwRaceManager->GetColorPreset(m_uPad, GetShownModel(), m_uPaintIndex);
    }
    if (GwTruckGarage* pTruck = GetShownTruck())
    {
        pTruck->ApplyPaint(m_pPaint);
    }
    ApplyTruckSetup();
    // Written again after ApplyTruckSetup, which sets the label before RefreshGarageTruck and so
    // before the paint index may be taken back from the racer.
    ShowPaintChoice();
    MarkLobbyChanged();
}

void MenuPlayerSlot::HandleReadyStep()
{
    // Only Cancel acts here: it gives back the Validate prompt that BecomeReady took away and
    // returns to the paint, not to the truck.
    if (m_uMenuEvent == E_MENU_EVENT_CANCEL)
    {
        GwMain::PlayBackSound();
        SetPrompts(SelectionPage::s_iPromptValidate | SelectionPage::s_iPromptCancel);
        m_uStep = E_STEP_PAINT;
        ShowPaintChoice();
    }
}

void MenuPlayerSlot::ApplyTruckSetup()
{
    if (g_pGwRaceManager == nullptr || m_uBoundPlayer == s_uUnbound)
    {
        return;
    }
    GwRaceManager& oManager = *g_pGwRaceManager;
    GwNetworkManager* pNetwork = GetSessionManager();
    // The pad's stored configuration is restored for a local race only; with a session the racer's
    // current set-up stands.
    if (pNetwork == nullptr)
    {
        oManager.RestoreTruckConfig(m_uPad, m_uBoundPlayer, m_uTruckIndex);
    }
    if (m_pBody != nullptr)
    {
        m_pBody->ApplyUpgrades(oManager.GetRacerUpgrades(m_uBoundPlayer));
    }
    // The label follows the step; a ready or inactive slot keeps the text it has.
    if (m_uStep == E_STEP_TRUCK)
    {
        ShowTruckName();
    }
    else if (m_uStep == E_STEP_PAINT)
    {
        ShowPaintChoice();
    }
    // In a session the racer's paint is shown as it stands. A local race fetches it afresh from
    // the chosen preset, and only when the index is within the model's presets.
    if (IsInNetworkSession())
    {
        if (GwTruckGarage* pTruck = GetShownTruck())
        {
            pTruck->ApplyPaint(m_pPaint);
        }
        // Only slot 0 is the local player of a session; the other slots show remote players, whose
        // trucks must not be sent from here.
        if (m_uPad == 0 && pNetwork != nullptr)
        {
            std::array<std::uint8_t, GwRaceManager::s_uPackedCustomLength> auBytes{};
            // The buffer has the full packed length, and the count returned tells the session how
            // many of its bytes to take.
            const std::uint32_t uCount =
                oManager.PackRacerTruck(auBytes.data(), m_uPaintIndex, m_uTruckIndex);
            pNetwork->SetPlayerTruck(pNetwork->GetLocalPlayerSlot(), m_uTruckIndex, m_uPaintIndex,
                                     auBytes.data(), uCount);
        }
    }
    else if (m_pPaint != nullptr && static_cast<int>(m_uPaintIndex) < GetPresetCount())
    {
        *m_pPaint = oManager.GetColorPreset(m_uPad, GetShownModel(), m_uPaintIndex);
        if (GwTruckGarage* pTruck = GetShownTruck())
        {
            pTruck->ApplyPaint(m_pPaint);
        }
    }
    RefreshGarageTruck();
}

// Placed by its own size: the left panel's from its left, the right panel's (and the lobby's) from its right.
void MenuPlayerSlot::InitTruckStats()
{
    Graphics::FlashRenderer* pArray =
        g_pGwMain != nullptr ? g_pGwMain->GetSelectionPage().GetStatsArray(m_uPad) : nullptr;
    if (pArray == nullptr)
    {
        return;
    }
    // HideTruckStats leaves the array at its faster speed, which would otherwise carry over to
    // this display.
    pArray->SetPlaySpeed(s_fStatsSpeed);
    const Math::Vector2 vSize = pArray->GetSize();
    const bool bLeft = m_uPad == 0 && !IsInNetworkSession();
    pArray->SetPivots(bLeft ? s_iPivotLeft : s_iPivotRight, pArray->GetParentPivot());
    // For an array 500 wide and 200 high, the left panel puts it at x 100 and the right one at x
    // -200, both at y 150.
    pArray->SetPosition(Math::Vector2(bLeft ? vSize.x / 5.0f : -2.0f * vSize.x / 5.0f, 0.75f * vSize.y));
    pArray->AutoPlay("idle");
    // The script's set-up of the array runs before its first fill; later refills skip the set-up.
    CallStatsScript("InitTruckStatsArray", *pArray, {});
    FillTruckStats();
}

void MenuPlayerSlot::FillTruckStats()
{
    Graphics::FlashRenderer* pArray =
        g_pGwMain != nullptr ? g_pGwMain->GetSelectionPage().GetStatsArray(m_uPad) : nullptr;
    if (pArray != nullptr)
    {
        CallStatsScript("FillTruckStatsArray", *pArray,
                        {static_cast<lua_Number>(m_uPad), static_cast<lua_Number>(m_uTruckIndex)});
    }
}

void MenuPlayerSlot::HideTruckStats()
{
    Graphics::FlashRenderer* pArray =
        g_pGwMain != nullptr ? g_pGwMain->GetSelectionPage().GetStatsArray(m_uPad) : nullptr;
    // An array that is not playing is left alone, so hiding both panels does not start a slide-out
    // on one that was never shown.
    if (pArray != nullptr && pArray->IsPlaying())
    {
        pArray->SetPlaySpeed(s_fStatsOffSpeed);
        pArray->PlayThenStop("off_start", "off_end");
    }
}

void MenuPlayerSlot::ShowTruckName()
{
    // Online only slot 0 has a truck selector; the other slots are lobby lines, which show their
    // truck there.
    if (g_pGwMain == nullptr || (m_uPad != 0 && IsInNetworkSession()))
    {
        return;
    }
    std::u16string sName;
    if (m_uTruckIndex < static_cast<std::uint32_t>(s_iModelCount))
    {
        // The keys count from 1 and the models from 0, so model 0 reads TRUCK_1_FULLNAME and model
        // 5 TRUCK_6_FULLNAME. An index past the models shows empty brackets.
        const std::string sKey = "TRUCK_" + std::to_string(m_uTruckIndex + 1) + "_FULLNAME";
        sName = MenuText(sKey.c_str());
    }
    SelectionLabel& oLabel = g_pGwMain->GetSelectionPage().GetTruckLabel(m_uPad);
    oLabel.SetText(u"<" + sName + u">");
    oLabel.SetVisible(true);
}

void MenuPlayerSlot::ShowPaintChoice()
{
    if (g_pGwMain == nullptr)
    {
        return;
    }
    const int iPresets = GetPresetCount();
    std::u16string sText;
    // The last preset is the own livery and is left out of the numbering: with 5 presets, index 0
    // shows 1/4, index 3 shows 4/4 and index 4 the own livery text.
    if (static_cast<int>(m_uPaintIndex) == iPresets - 1)
    {
        sText = MenuText("TRUCK_SELECT_LIVERY_OWN");
    }
    else
    {
        char szCount[32];
        std::snprintf(szCount, sizeof(szCount), " %u/%d", m_uPaintIndex + 1, iPresets - 1);
        // The counter holds only ASCII characters, so widening it one char at a time gives valid
        // UTF-16.
        sText = MenuText("TRUCK_SELECT_LIVERY") +
                std::u16string(szCount, szCount + std::char_traits<char>::length(szCount));
    }
    g_pGwMain->GetSelectionPage().GetTruckLabel(m_uPad).SetText(u"<" + sText + u">");
}

void MenuPlayerSlot::ShowReady()
{
    if (g_pGwMain != nullptr)
    {
        // Set without the angle brackets, which mark a text that Left and Right can change.
        g_pGwMain->GetSelectionPage().GetTruckLabel(m_uPad).SetText(MenuText("GUI_READY"));
    }
}

void MenuPlayerSlot::RefreshGarageTruck()
{
    if (m_uBoundPlayer == s_uUnbound || g_pGwRaceManager == nullptr)
    {
        return;
    }
    GwRaceManager& oManager = *g_pGwRaceManager;
    const TruckUpgradeConfig& oSetup = oManager.GetRacerUpgrades(m_uBoundPlayer);
    // An invalid set-up keeps the truck index the slot already had.
    if (oSetup.IsValid())
    {
        m_uTruckIndex = oSetup.GetModel();
        if (m_pBody != nullptr)
        {
            m_pBody->ApplyUpgrades(oSetup);
        }
    }
    const std::int32_t iPreset = oManager.GetRacerColorPreset(m_uBoundPlayer);
    // A preset of -1 means the racer's paint is none of the presets; the slot then falls back to
    // the last one, the own livery, and copies it into the racer.
    if (iPreset != -1)
    {
        m_uPaintIndex = static_cast<std::uint32_t>(iPreset);
    }
    else
    {
        const int iPresets = oManager.GetColorPresetCount(static_cast<int>(m_uTruckIndex));
        m_uPaintIndex = iPresets > 0 ? static_cast<std::uint32_t>(iPresets - 1) : 0;
        if (m_pPaint != nullptr && iPresets > 0)
        {
            *m_pPaint = oManager.GetColorPreset(m_uPad, m_uTruckIndex, m_uPaintIndex);
        }
    }
    // Asked again because the branch above may just have written the racer's paint; the truck is
    // repainted only when the racer now has a preset.
    if (oManager.GetRacerColorPreset(m_uBoundPlayer) != -1)
    {
        if (GwTruckGarage* pTruck = GetShownTruck())
        {
            pTruck->ApplyPaint(m_pPaint);
        }
    }
    // Visibility is set on each truck and not just on the one that changed, so the result does not
    // depend on what was shown before: with index 3, only entry 3 stays visible.
    for (std::uint32_t uModel = 0; m_ppGarageTrucks != nullptr && uModel < m_uTruckCount; ++uModel)
    {
        if (m_ppGarageTrucks[uModel] != nullptr)
        {
            m_ppGarageTrucks[uModel]->SetVisible(uModel == m_uTruckIndex);
        }
    }
}
