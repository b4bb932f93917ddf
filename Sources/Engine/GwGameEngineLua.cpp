#include "Sources/Engine/GwGameEngineLua.h"

#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Sources/Engine/FunctionCallback.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/MemberCallback.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"
#include "Sources/Showroom/HvShowRoom.h"
#include "Sources/Showroom/HvShowRoomChoices.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Corvane;

namespace
{

using Callback = Core::StrongPtr<Core::CallbackBase>;

constexpr int s_iTextBack = 233;          // "GUI_BACK"
constexpr int s_iTextRestartTitle = 301;  // "MSGBOX_TITLE_RESTART"
constexpr int s_iTextRestartPrompt = 305; // "MSGBOX_PROMPT_RESTART"
// The race choice LaunchNextRace makes.
constexpr int s_iChosenPath = 0;
constexpr int s_iChosenLaps = 3;
constexpr int s_iChosenOpponents = 9;
constexpr int s_iChosenRaceMode = 0;
// The test vibration of the options menu.
constexpr int s_iTestVibrationSpeed = 5;
constexpr int s_iTestVibrationMotor = 2;
constexpr const char16_t* s_szCancelGlyph = u"%%Cancel%% ";

// Truncation toward zero; a number beyond 32 bits saturates and one that is not a number reads 0, as a
// plain conversion of those is undefined.
int TruncateToInteger(lua_Number fValue)
{
    if (std::isnan(fValue))
    {
        return 0;
    }
    if (fValue >= static_cast<lua_Number>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (fValue <= static_cast<lua_Number>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(fValue);
}

// The pad in control of the menus; an index outside the four pads counts as pad 0. The profile's records
// are picked with the same index, any index above 1 then counting as record 0 (GwSave::GetSaveData).
int GetCurrentInputPad()
{
    const int iPad = Input::InputManager::GetInstance().GetCurrentInputPlayer();
    return iPad >= 0 && iPad < Input::InputManager::s_iMaxPads ? iPad : 0;
}

// A volume or vibration step as the record keeps it. A negative step would be kept as its unsigned form
// and applied as a gain in the hundreds of millions: it counts as 0.
std::uint32_t ToStoredStep(int iStep)
{
    return iStep < 0 ? 0u : static_cast<std::uint32_t>(iStep);
}

GwSave* GetSave()
{
    return g_pGwGameEngine != nullptr ? g_pGwGameEngine->m_pSave : nullptr;
}

void PopYesBox(const char* szName, Callback pOnYes)
{
    Game::MessageBoxManager::GetInstance().PopMessageBox(szName, GetCurrentInputPad(), pOnYes, nullptr);
}

// Restart with ask = true asks first; otherwise the restart runs at the next timed-event pass, outside the
// Lua call that asked for it.
int RestartLevel(lua_State* pState)
{
    RcRaceManager* pRaces = g_pRcRaceManager;
    if ((lua_gettop(pState) > 0 && lua_type(pState, 1) != LUA_TBOOLEAN) || pRaces == nullptr)
    {
        return 0;
    }
    Callback pRestart(new MemberResultCallback<RcRaceManager>(pRaces, &RcRaceManager::RestartRace));
    if (lua_toboolean(pState, 1))
    {
        Game::MessageBoxManager::GetInstance().PopMessageBox(
            "YesNo", GetCurrentInputPad(), s_iTextRestartTitle, s_iTextRestartPrompt, pRestart, nullptr);
    }
    else
    {
        QelScriptEventManager::GetInstance().AddTimedEvent(0.0f, pRestart, true, false);
    }
    return 0;
}

// Without an argument the empty name is looked up.
int LaunchNextRace(lua_State* pState)
{
    std::string sName;
    if ((lua_gettop(pState) > 0 && GwGameEngineLua::ReadStringArgument(pState, sName) != CV_OK) ||
        g_pGwRaceManager == nullptr || g_pGwGameEngine == nullptr)
    {
        return 0;
    }
    std::string sLevelFile;
    if (g_pGwRaceManager->ChooseRaceByName(Core::StringId(sName), s_iChosenPath, s_iChosenLaps,
                                           s_iChosenOpponents, s_iChosenRaceMode, sLevelFile))
    {
        g_pGwGameEngine->SetNextLevel(Core::VirtualPath(sLevelFile));
    }
    return 0;
}

int LaunchQuickRace(lua_State*)
{
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->PrepareQuickRace();
    }
    return 0;
}

int LaunchLeaderBoard(lua_State*)
{
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->OpenLeaderboards();
    }
    return 0;
}

int ReturnMain(lua_State*)
{
    if (g_pGwGameEngine != nullptr)
    {
        PopYesBox("GuiGiveUp", Callback(new MemberCallback<Game::GameEngine>(g_pGwGameEngine,
                                                                             &Game::GameEngine::QuitToMain)));
    }
    return 0;
}

// The time attack of a quick race under way can be ended as it stands; anything else is left for the main
// menu.
int GiveUp(lua_State*)
{
    RcRace* pRace = g_pRcRaceManager != nullptr ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    if (pRace != nullptr && g_pGwRaceManager != nullptr &&
        g_pGwRaceManager->m_eSessionType == E_SESSION_TYPE_QUICK_RACE &&
        g_pGwRaceManager->m_iRaceMode == GwRaceManager::s_iRaceModeTimeAttack)
    {
        PopYesBox("GuiEndTimeTrial", Callback(new MemberCallback<RcRace>(pRace, &RcRace::FinishRace)));
    }
    else if (g_pGwGameEngine != nullptr)
    {
        PopYesBox("GuiGiveUp", Callback(new MemberResultCallback<Game::GameEngine>(
                                   g_pGwGameEngine, &Game::GameEngine::ReturnMain)));
    }
    return 0;
}

// The HUD panel of a local player, while the current HUD has one with its Validate prompt.
HudPlayerPanel* FindPromptPanel(int iPlayer)
{
    RcHUD* pHud = RcHUD::GetCurrent();
    HudPlayerPanel* pPanel = pHud != nullptr ? pHud->GetPanel(iPlayer) : nullptr;
    return pPanel != nullptr && pPanel->m_pValidatePrompt ? pPanel : nullptr;
}

// A screen over the race takes the player's Validate prompt (when the HUD has one) and the place of the GUI
// menu until it closes: the prompt is shown, on the screen, with the back text.
template <class Screen> void LendPrompt(Screen& oScreen, int iPlayer)
{
    if (HudPlayerPanel* pPanel = FindPromptPanel(iPlayer))
    {
        oScreen.AttachNode(pPanel->m_pValidatePrompt.Get());
        pPanel->m_pValidatePrompt->SetVisible(true);
        pPanel->m_pValidatePrompt->AutoPlay("idle");
        pPanel->m_xValidatePromptLabels.SetText(s_szCancelGlyph +
                                                Core::LocaleManager::GetInstance().GetString16(s_iTextBack));
    }
    QelGuiManager::GetInstance().HideMenu();
}

Callback OverlayClosedCallback()
{
    return Callback(new FunctionCallback(&GwGameEngineLua::OnOverlayClosed));
}

// A popup that is not built is not shown: the menu would be hidden with nothing to bring it back.
int ShowHowToPlay(lua_State*)
{
    GwRace* pRace = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetCurrentGwRace() : nullptr;
    GwHowToPlayPopup* pPopup = pRace != nullptr ? pRace->GetHowToPlayPopup() : nullptr;
    if (pPopup != nullptr && pPopup->GetRoot() != nullptr)
    {
        LendPrompt(*pPopup, GetCurrentInputPad());
        pPopup->Show(OverlayClosedCallback());
    }
    return 0;
}

int ShowStatistics(lua_State*)
{
    StatsScreen* pScreen = g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetStatsScreen() : nullptr;
    if (pScreen != nullptr && pScreen->GetRoot() != nullptr)
    {
        pScreen->SetPlayer(GetCurrentInputPad());
        LendPrompt(*pScreen, GetCurrentInputPad());
        pScreen->Open(OverlayClosedCallback());
    }
    return 0;
}

// Bus volumes live in the first player's record, whoever uses the menu; all three are applied again.
int SetBusVolume(lua_State* pState)
{
    int iBus = 0;
    int iVolume = 0;
    GwSave* pSave = GetSave();
    if (GwGameEngineLua::ReadIntegerArgument(pState, 1, iBus) != CV_OK ||
        GwGameEngineLua::ReadIntegerArgument(pState, 2, iVolume) != CV_OK || pSave == nullptr)
    {
        return 0;
    }
    GwSaveData& oRecord = pSave->GetSaveData(0);
    oRecord.SetVolume(iBus, ToStoredStep(iVolume));
    oRecord.ApplyVolumes();
    return 0;
}

int GetBusVolume(lua_State* pState)
{
    int iBus = 0;
    GwSave* pSave = GetSave();
    if (GwGameEngineLua::ReadIntegerArgument(pState, 1, iBus) != CV_OK || pSave == nullptr)
    {
        return 0;
    }
    lua_pushnumber(pState, static_cast<lua_Number>(pSave->GetSaveData(0).GetVolume(iBus)));
    return 1;
}

// Vibration belongs to the player in control of the menus: that pad's scale, that player's record.
int SetVibrationVolume(lua_State* pState)
{
    int iLevel = 0;
    GwSave* pSave = GetSave();
    if (GwGameEngineLua::ReadIntegerArgument(pState, 1, iLevel) != CV_OK || pSave == nullptr)
    {
        return 0;
    }
    const int iPad = GetCurrentInputPad();
    GwSaveData& oRecord = pSave->GetSaveData(iPad);
    oRecord.SetVibration(ToStoredStep(iLevel));
    Input::InputManager::GetInstance().SetVibrationScale(
        iPad, GwSaveData::StepToGain(oRecord.GetVibration(), GwSaveData::s_uMaxVibration));
    return 0;
}

int ForceVibration(lua_State*)
{
    const int iPad = GetCurrentInputPad();
    QelInputManager::GetInstance().DoVibration(iPad, s_iTestVibrationSpeed, s_iTestVibrationMotor,
                                               Input::InputManager::GetInstance().GetVibrationScale(iPad));
    return 0;
}

int GetVibrationVolume(lua_State* pState)
{
    GwSave* pSave = GetSave();
    if (pSave == nullptr)
    {
        return 0;
    }
    lua_pushnumber(pState, static_cast<lua_Number>(pSave->GetSaveData(GetCurrentInputPad()).GetVibration()));
    return 1;
}

// The showroom when it takes its menus' choices: it takes input and the visitor is not turning the view; the
// choices of its confirmation box also come while that box is open.
HvShowRoom* GetShowRoomForChoice(bool bFromMessageBox)
{
    HvShowRoom* pShowRoom = g_pHvShowRoom;
    if (pShowRoom == nullptr || !pShowRoom->IsInputAllowed() || pShowRoom->IsBusy() ||
        (!bFromMessageBox && pShowRoom->IsMessageBoxOpen()))
    {
        return nullptr;
    }
    return pShowRoom;
}

// The index a showroom hover names: a number, truncated. A negative one names nothing and is ignored, as the
// showroom's panels take any index at or past their count as "none" but have no meaning for one below 0.
bool ReadShowRoomIndex(lua_State* pState, int& iIndex)
{
    return GwGameEngineLua::ReadIntegerArgument(pState, 1, iIndex) == CV_OK && iIndex >= 0;
}

int HalvardSwitchState(lua_State* pState)
{
    int iState = 0;
    HvShowRoom* pShowRoom = GetShowRoomForChoice(false);
    if (pShowRoom == nullptr || !ReadShowRoomIndex(pState, iState))
    {
        return 0;
    }
    if (pShowRoom->GetHoveredState() != iState)
    {
        pShowRoom->SetHoveredTab(iState);
    }
    if (iState == HvShowRoom::s_iStateSwitchedByLua)
    {
        pShowRoom->SwitchState(iState);
    }
    return 0;
}

// A choice inside the current state: the hover first goes back to the state's own tab.
int ForwardShowRoomChoice(lua_State* pState, void (HvShowRoom::*pChoice)(int))
{
    int iChoice = 0;
    HvShowRoom* pShowRoom = GetShowRoomForChoice(false);
    if (pShowRoom == nullptr || !ReadShowRoomIndex(pState, iChoice))
    {
        return 0;
    }
    if (pShowRoom->GetState() != pShowRoom->GetHoveredState())
    {
        pShowRoom->SetHoveredTab(pShowRoom->GetState());
    }
    (pShowRoom->*pChoice)(iChoice);
    return 0;
}

int HalvardSwitchConfig(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SwitchConfig);
}

int HalvardSetColor(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectColor);
}

int HalvardSetWheel(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectWheel);
}

int HalvardSetAmbiant(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectAmbiance);
}

int HalvardSetInfo(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectInfo);
}

int HalvardSetMenu(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectMenu);
}

int HalvardSetInfoArray(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectInfoArray);
}

int HalvardSetStoryArray(lua_State* pState)
{
    return ForwardShowRoomChoice(pState, &HvShowRoom::SelectStoryArray);
}

int HalvardSetMsgbox(lua_State* pState)
{
    int iButton = 0;
    HvShowRoom* pShowRoom = GetShowRoomForChoice(true);
    if (pShowRoom != nullptr && ReadShowRoomIndex(pState, iButton))
    {
        pShowRoom->SelectMsgboxButton(iButton);
    }
    return 0;
}

int HalvardReloadLevel(lua_State*)
{
    if (g_pGwGameEngine != nullptr)
    {
        const std::string& sShowroom = HvShowRoomChoices::GetInstance().m_sShowroomLevel;
        g_pGwGameEngine->SetNextLevel(
            Core::VirtualPath(sShowroom.empty() ? g_pGwGameEngine->GetCurrentLevelPath() : sShowroom));
    }
    return 0;
}

const luaL_Reg s_aFunctions[GwGameEngineLua::s_iFunctionCount + 1] = {
    {"RestartLevel", RestartLevel},
    {"LaunchNextRace", LaunchNextRace},
    {"LaunchQuickRace", LaunchQuickRace},
    {"LaunchLeaderBoard", LaunchLeaderBoard},
    {"ReturnMain", ReturnMain},
    {"GiveUp", GiveUp},
    {"ShowHowToPlay", ShowHowToPlay},
    {"ShowStatistics", ShowStatistics},
    {"SetBusVolume", SetBusVolume},
    {"GetBusVolume", GetBusVolume},
    {"SetVibrationVolume", SetVibrationVolume},
    {"ForceVibration", ForceVibration},
    {"GetVibrationVolume", GetVibrationVolume},
    {"HalvardSwitchState", HalvardSwitchState},
    {"HalvardSwitchConfig", HalvardSwitchConfig},
    {"HalvardSetColor", HalvardSetColor},
    {"HalvardSetWheel", HalvardSetWheel},
    {"HalvardSetAmbiant", HalvardSetAmbiant},
    {"HalvardSetInfo", HalvardSetInfo},
    {"HalvardSetMenu", HalvardSetMenu},
    {"HalvardSetInfoArray", HalvardSetInfoArray},
    {"HalvardSetStoryArray", HalvardSetStoryArray},
    {"HalvardSetMsgbox", HalvardSetMsgbox},
    {"HalvardReloadLevel", HalvardReloadLevel},
    {nullptr, nullptr},
};

} // namespace

const luaL_Reg* GwGameEngineLua::GetFunctions()
{
    return s_aFunctions;
}

int GwGameEngineLua::ReadStringArgument(lua_State* pState, std::string& sText)
{
    if (lua_type(pState, 1) != LUA_TSTRING)
    {
        return CV_E_FAILED;
    }
    std::size_t uSize = 0;
    const char* pText = lua_tolstring(pState, 1, &uSize);
    sText.assign(pText, uSize);
    return CV_OK;
}

int GwGameEngineLua::ReadIntegerArgument(lua_State* pState, int iIndex, int& iValue)
{
    if (lua_type(pState, iIndex) != LUA_TNUMBER)
    {
        return CV_E_FAILED;
    }
    iValue = TruncateToInteger(lua_tonumber(pState, iIndex));
    return CV_OK;
}

int GwGameEngineLua::OnOverlayClosed()
{
    if (HudPlayerPanel* pPanel = FindPromptPanel(GetCurrentInputPad()))
    {
        pPanel->m_pValidatePrompt->SetVisible(false);
        if (pPanel->m_pRoot)
        {
            pPanel->m_pRoot->AddNode(pPanel->m_pValidatePrompt);
        }
    }
    QelGuiManager::GetInstance().ShowMenu();
    return 0;
}
