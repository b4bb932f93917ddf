/*
 * Runs small Lua scripts against the GwGameEngine table and checks where each call ends up. The
 * first fixture puts logging doubles in place of the race manager, the front end and the showroom;
 * the second uses the game's own managers and a race HUD. Not every effect comes with the call: a
 * message box runs its action when Update() handles the queued answer, and a restart without a
 * question waits for the script event manager's Update(). The functions find their targets through
 * globals and singletons, so an engine or front end made later inside a test takes over from the
 * fixture's own.
 */
#include "Sources/Engine/GwGameEngineLua.h"

#include "Common/Racing/Hud/RcHUD.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LocalisationKeys.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"
#include "Sources/Showroom/HvShowRoom.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "tests/Support/Game/GameFixture.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Game::MessageBoxManager;
using Input::InputManager;

namespace
{

// The race manager with a two-race table; every call the Lua table makes is logged.
class FakeRaceSession : public GwRaceManager
{
public:
    bool ChooseRaceByName(const Core::StringId& oName, int iPath, int iLaps, int iOpponents, int iRaceMode,
                          std::string& sLevelFile) override
    {
        // The call is logged before the lookup, so a name that is not in the table still leaves an
        // entry. An empty name leaves two spaces after Choose.
        m_vLog.push_back("Choose " + oName.GetString() + " " + std::to_string(iPath) + " " +
                         std::to_string(iLaps) + " " + std::to_string(iOpponents) + " " +
                         std::to_string(iRaceMode));
        const auto oFound = m_oRaces.find(oName.GetString());
        if (oFound == m_oRaces.end())
        {
            return false;
        }
        // The level file is written only when the race is found. On failure the caller's string
        // stays as it was.
        sLevelFile = oFound->second;
        return true;
    }
    // The base class is not called, so a test sees that the request arrived without a race being
    // prepared.
    void PrepareQuickRace() override { m_vLog.push_back("PrepareQuickRace"); }
    int RestartRace() override
    {
        m_vLog.push_back("RestartRace");
        return 0;
    }

    std::map<std::string, std::string> m_oRaces = {{"Circuit1", "DATA:/LEVELS/C1/C1.CLM"},
                                                   {"Track1", "DATA:/LEVELS/T1/T1.CLM"}};
    std::vector<std::string> m_vLog;
};

class FakeFrontEnd : public GwMain
{
public:
    using GwMain::GwMain;
    void OpenLeaderboards() override { ++m_iOpened; }
    int m_iOpened = 0;
};

// Takes the showroom's place with its state open to the tests. The using declarations make
// inherited members public, so that a case can set the state, the hovered tab, the box and the
// drag directly.
class FakeShowRoom : public HvShowRoom
{
public:
    using HvShowRoom::HvShowRoom;
    using HvShowRoom::m_bOrbitDrag;
    using HvShowRoom::m_iHoveredState;
    using HvShowRoom::m_iState;
    using HvShowRoom::m_oMessageBox;

    bool IsInputAllowed() const override { return m_bInputAllowed; }
    // The overrides only log. A SetHoveredTab call therefore does not move m_iHoveredState, and
    // what a case sets holds until the next case sets it again.
    void SetHoveredTab(int i) override { Log("SetHoveredTab", i); }
    void SwitchState(int i) override { Log("SwitchState", i); }
    void SwitchConfig(int i) override { Log("SwitchConfig", i); }
    void SelectColor(int i) override { Log("SelectColor", i); }
    void SelectWheel(int i) override { Log("SelectWheel", i); }
    void SelectAmbiance(int i) override { Log("SelectAmbiance", i); }
    void SelectInfo(int i) override { Log("SelectInfo", i); }
    void SelectMenu(int i) override { Log("SelectMenu", i); }
    void SelectInfoArray(int i) override { Log("SelectInfoArray", i); }
    void SelectStoryArray(int i) override { Log("SelectStoryArray", i); }
    void SelectMsgboxButton(int i) override { Log("SelectMsgboxButton", i); }

    void Log(const char* szCall, int i)
    {
        // Calls are joined in the order they arrive, as in "SetHoveredTab 5, SwitchState 5", so
        // comparing the text checks the order as well as the arguments.
        m_sLog += std::string(m_sLog.empty() ? "" : ", ") + szCall + " " + std::to_string(i);
    }

    bool m_bInputAllowed = true;
    std::string m_sLog;
};

class GwGameEngineLuaTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
        m_pLua = Core::LuaScript::GetInstance();
        // The box descriptions are loaded before any script runs, since the tests look for boxes
        // by the names given there. A failed assertion in SetUp also keeps the test body from
        // running.
        ASSERT_EQ(MessageBoxManager::GetInstance().Load(MessageBoxManager::s_szDescription), 0);
        ASSERT_EQ(m_oEngine.CreateProfile(), 0);
        Core::LUAEngine oLuaEngine(m_pLua->GetState());
        // The table lives in the Lua state. The engine wrapper used for binding can go out of
        // scope here while the functions stay callable.
        ASSERT_EQ(m_oEngine.BindLuaFunctions(&oLuaEngine), 0);
        // The starting point for each test is a quick race under way. Tests of other situations
        // change these values themselves.
        m_oRaces.m_eSessionType = E_SESSION_TYPE_QUICK_RACE;
        m_oRaces.SetCurrentGwRace(&m_oRace);
        m_oRace.SetState(E_RACE_STATE_RACING);
    }
    // Runs a script; fails the test when it raises an error.
    void Lua(const std::string& sScript)
    {
        EXPECT_EQ(m_pLua->DoString(sScript.c_str()), 0) << sScript << ": " << m_pLua->GetLastError();
    }
    // The number of results a call of the table gives, and the first of them when there is one.
    int Results(const std::string& sCall, double* pFirst = nullptr)
    {
        // Inside a Lua vararg function, select('#', ...) counts the results and (...) keeps only
        // the first. This tells no result from a nil result: a call that pushes nothing gives n =
        // 0, one that pushes nil gives n = 1, and first is nil both times.
        Lua("n, first = (function(...) return select('#', ...), (...) end)(GwGameEngine." + sCall + ")");
        lua_State* pState = m_pLua->GetState();
        lua_getglobal(pState, "first");
        if (pFirst != nullptr)
        {
            *pFirst = lua_tonumber(pState, -1);
        }
        lua_getglobal(pState, "n");
        const int iCount = static_cast<int>(lua_tointeger(pState, -1));
        // Takes both globals off again, so the helper leaves the stack at the height it found.
        lua_pop(pState, 2);
        return iCount;
    }
    // This is the record of the fixture's engine, also in a test that makes a second engine.
    GwSaveData& Record(int iPlayer) { return m_oEngine.m_pSave->GetSaveData(iPlayer); }
    static Audio::AudioDriver& Driver() { return *Audio::AudioDriver::GetInstance(); }
    static MessageBoxManager& Boxes() { return MessageBoxManager::GetInstance(); }

    GwGameEngine m_oEngine;
    Core::LuaScript* m_pLua = nullptr;
    FakeRaceSession m_oRaces;
    // Declared before the front end, the showroom and the race, which are all built from it.
    // Members are constructed in the order of their declaration, so it cannot move below them.
    GameServices::Actor m_oActor{"Doubles", 3, nullptr};
    FakeFrontEnd m_oFrontEnd{m_oActor, GameServices::CreationDesc()};
    FakeShowRoom m_oShowRoom{m_oActor, GameServices::CreationDesc()};
    // The current race: a quick race under way.
    GwRace m_oRace{m_oActor, GameServices::CreationDesc()};
};

} // namespace

TEST_F(GwGameEngineLuaTest, TheTableHoldsItsTwentyFourFunctionsInOrderAndLeavesTheStackAsItWas)
{
    const std::vector<std::string> oExpected = {
        "RestartLevel",         "LaunchNextRace",     "LaunchQuickRace",
        "LaunchLeaderBoard",    "ReturnMain",         "GiveUp",
        "ShowHowToPlay",        "ShowStatistics",     "SetBusVolume",
        "GetBusVolume",         "SetVibrationVolume", "ForceVibration",
        "GetVibrationVolume",   "HalvardSwitchState", "HalvardSwitchConfig",
        "HalvardSetColor",      "HalvardSetWheel",    "HalvardSetAmbiant",
        "HalvardSetInfo",       "HalvardSetMenu",     "HalvardSetInfoArray",
        "HalvardSetStoryArray", "HalvardSetMsgbox",   "HalvardReloadLevel"};
    std::vector<std::string> oNames;
    // The array ends with an entry whose name is null, as luaL_Reg arrays do. Walking it also
    // checks that each listed function was really bound in the Lua state.
    for (const luaL_Reg* pEntry = GwGameEngineLua::GetFunctions(); pEntry->name != nullptr; ++pEntry)
    {
        oNames.push_back(pEntry->name);
        Lua(std::string("assert(type(GwGameEngine.") + pEntry->name + ") == 'function')");
    }
    EXPECT_EQ(oNames, oExpected);
    // Anything left behind by the binding or by the scripts above would show here as a height
    // above zero.
    EXPECT_EQ(lua_gettop(m_pLua->GetState()), 0);
}

// Bus volumes always go to the first player's record; each set applies all three stored volumes again.
TEST_F(GwGameEngineLuaTest, AScriptSetsBusVolumesAndReadsThemBack)
{
    struct Case
    {
        const char* szSet;
        // The script's number of the bus that is read back after the call, which for an index
        // outside 0 to 2 differs from the one passed.
        int iLuaBus;
        std::uint32_t uStored;
        float fMaster, fBuses24, fBus1;
    };
    // Twelve steps are a gain of 1, so 6 steps give 0.5 and 3 give 0.25. Script bus 0 plays on
    // driver bus 1, script bus 1 on driver buses 2 and 4, and script bus 2 on the master volume.
    const Case aCases[] = {
        {"SetBusVolume(0, 6)", 0, 6, 1.0f, 1.0f, 0.5f},
        {"SetBusVolume(1, 3)", 1, 3, 1.0f, 0.25f, 1.0f},
        {"SetBusVolume(7, 12)", 2, 12, 1.0f, 1.0f, 1.0f},
        {"SetBusVolume(2, 20)", 2, 20, 20.0f / 12.0f, 1.0f, 1.0f}, // not range-tested: a gain above 1
        {"SetBusVolume(0, 2.9)", 0, 2, 1.0f, 1.0f, 2.0f / 12.0f},  // truncated toward zero
        {"SetBusVolume(0, -0.5)", 0, 0, 1.0f, 1.0f, 0.0f},
        {"SetBusVolume(1, -3)", 1, 0, 1.0f, 0.0f, 1.0f}, // a negative step would wrap into a huge gain
        {"SetBusVolume(0, 2e9)", 0, 2000000000u, 1.0f, 1.0f, 20.0f / 12.0f}, // kept, played as 20 steps
    };
    // The second player controls the menus and has a volume of 9 on record, so a set that followed
    // the input player would show in record 1 at the end.
    InputManager::GetInstance().SetCurrentInputPlayer(1);
    Record(1).SetVolume(0, 9);
    for (const Case& oCase : aCases)
    {
        for (int iLuaBus = 0; iLuaBus < 3; ++iLuaBus)
        {
            // With 12 stored everywhere, each bus a case does not name must come out at a gain of
            // exactly 1.
            Record(0).SetVolume(iLuaBus, 12);
        }
        // The value 0.1 is no expected result of a set. Each bus that should be applied must move
        // away from it, and driver bus 3, which should not be, must still hold it.
        Driver().SetMasterVolume(0.1f);
        for (int iBus = 1; iBus <= 4; ++iBus)
        {
            Driver().SetBusVolume(iBus, 0.1f);
        }
        Lua(std::string("GwGameEngine.") + oCase.szSet);
        double fRead = -1.0;
        EXPECT_EQ(Results("GetBusVolume(" + std::to_string(oCase.iLuaBus) + ")", &fRead), 1) << oCase.szSet;
        EXPECT_EQ(fRead, oCase.uStored) << oCase.szSet;
        EXPECT_EQ(Record(0).GetVolume(oCase.iLuaBus), oCase.uStored) << oCase.szSet;
        EXPECT_FLOAT_EQ(Driver().GetMasterVolume(), oCase.fMaster) << oCase.szSet;
        EXPECT_FLOAT_EQ(Driver().GetBusVolume(2), oCase.fBuses24) << oCase.szSet;
        EXPECT_FLOAT_EQ(Driver().GetBusVolume(4), oCase.fBuses24) << oCase.szSet;
        EXPECT_FLOAT_EQ(Driver().GetBusVolume(1), oCase.fBus1) << oCase.szSet;
        EXPECT_FLOAT_EQ(Driver().GetBusVolume(3), 0.1f) << oCase.szSet;
    }
    EXPECT_EQ(Record(1).GetVolume(0), 9u); // the second player's record is never written

    // Without an audio driver the volume is stored and nothing is applied.
    Audio::AudioDriver::DestroyInstance();
    // From here on Driver() must not be used, because it dereferences the instance that has just
    // been destroyed.
    Lua("GwGameEngine.SetBusVolume(0, 4)");
    EXPECT_EQ(Record(0).GetVolume(0), 4u);
}

// A mistyped or missing argument: no result, no error, nothing changed anywhere.
TEST_F(GwGameEngineLuaTest, MistypedArgumentsDoNothingAndPushNothing)
{
    // A numeric string such as '0' counts as mistyped here, although Lua itself would convert it
    // to a number. An explicit nil differs from a missing argument too: RestartLevel(nil) does
    // nothing, while RestartLevel() is a valid call that restarts.
    const char* aCalls[] = {
        "GetBusVolume('0')",        "GetBusVolume()",       "SetBusVolume(0, '6')",
        "SetBusVolume('0', 6)",     "SetBusVolume(0)",      "SetBusVolume({}, print)",
        "SetVibrationVolume(true)", "SetVibrationVolume()", "RestartLevel(1)",
        "RestartLevel('yes')",      "RestartLevel(nil)",    "LaunchNextRace(5)",
        "LaunchNextRace({})",       "HalvardSwitchState()", "HalvardSwitchState('5')",
        "HalvardSetColor('1')",     "HalvardSetMsgbox({})", "HalvardSetStoryArray(false)",
    };
    // Marker values for the driver and the first pad. A bad call that applied stored volumes or
    // vibration again would replace them.
    Driver().SetMasterVolume(0.3f);
    InputManager::GetInstance().SetVibrationScale(0, 0.3f);
    // The records are compared as whole byte blocks, so a change in any field is caught, not only
    // in the volumes.
    const std::vector<std::uint8_t> vRecord0(Record(0).GetBytes(),
                                             Record(0).GetBytes() + GwSaveData::s_uSize);
    const std::vector<std::uint8_t> vRecord1(Record(1).GetBytes(),
                                             Record(1).GetBytes() + GwSaveData::s_uSize);
    for (const char* szCall : aCalls)
    {
        EXPECT_EQ(Results(szCall), 0) << szCall;
        // A restart is carried out in this pass and not in the call, so without it a restart
        // queued by mistake would go unnoticed.
        QelScriptEventManager::GetInstance().Update(0.0f);
        EXPECT_TRUE(std::equal(vRecord0.begin(), vRecord0.end(), Record(0).GetBytes())) << szCall;
        EXPECT_TRUE(std::equal(vRecord1.begin(), vRecord1.end(), Record(1).GetBytes())) << szCall;
        EXPECT_FLOAT_EQ(Driver().GetMasterVolume(), 0.3f) << szCall;
        EXPECT_FLOAT_EQ(InputManager::GetInstance().GetVibrationScale(0), 0.3f) << szCall;
        EXPECT_FALSE(m_oEngine.HasNextLevel()) << szCall;
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped()) << szCall;
        EXPECT_TRUE(m_oRaces.m_vLog.empty()) << szCall;
        EXPECT_TRUE(m_oShowRoom.m_sLog.empty()) << szCall;
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(GwGameEngineLuaTest, AScriptUsingAMissingResultGetsALuaErrorAndTheTableStillWorks)
{
    // The call pushes no value, which Lua turns into nil inside an expression, and adding 1 to nil
    // raises the error. The error thus comes from the script's own arithmetic and not from the
    // function.
    EXPECT_NE(m_pLua->DoString("local v = GwGameEngine.GetBusVolume('0') + 1"), 0);
    EXPECT_NE(m_pLua->GetLastError().find("arithmetic on a nil value"), std::string::npos)
        << m_pLua->GetLastError();
    // The failed script must leave nothing on the stack, so that the next one starts from the same
    // state.
    EXPECT_EQ(lua_gettop(m_pLua->GetState()), 0);
    Lua("GwGameEngine.SetBusVolume(1, 5) assert(GwGameEngine.GetBusVolume(1) == 5)");
}

// The pad in control of the menus gets the scale; its record keeps the level, pads above 1 using record 0.
TEST_F(GwGameEngineLuaTest, VibrationGoesToThePadInControlAndToItsRecord)
{
    struct Case
    {
        int iCurrentInputPlayer;
        const char* szLevel;
        int iPad;
        int iRecord;
        std::uint32_t uStored;
        float fScale;
    };
    // Twenty is full vibration: 10 gives a scale of 0.5, 5 gives 0.25, and anything above 20 stays
    // at 1. Input players 0 to 3 use their own pad, while 4 and -1 fall back to pad 0.
    const Case aCases[] = {
        {0, "10", 0, 0, 10, 0.5f},
        {1, "10", 1, 1, 10, 0.5f},
        {3, "10", 3, 0, 10, 0.5f},
        {4, "5", 0, 0, 5, 0.25f},
        {-1, "20", 0, 0, 20, 1.0f},
        {1, "30", 1, 1, 30, 1.0f},
        {1, "-4", 1, 1, 0, 0.0f},            // a negative level would wrap into a huge scale
        {0, "2e9", 0, 0, 2000000000u, 1.0f}, // stored as given, applied as full vibration
    };
    for (const Case& oCase : aCases)
    {
        for (int iPad = 0; iPad < 4; ++iPad)
        {
            // None of the cases leads to 0.75, so a pad that still holds it was not touched. The
            // level 7 in both records serves the same purpose.
            InputManager::GetInstance().SetVibrationScale(iPad, 0.75f);
        }
        Record(0).SetVibration(7);
        Record(1).SetVibration(7);
        InputManager::GetInstance().SetCurrentInputPlayer(oCase.iCurrentInputPlayer);
        Lua(std::string("GwGameEngine.SetVibrationVolume(") + oCase.szLevel + ")");
        EXPECT_EQ(Record(oCase.iRecord).GetVibration(), oCase.uStored) << oCase.iCurrentInputPlayer;
        // With two records, 1 - iRecord is the other one, which must keep its 7.
        EXPECT_EQ(Record(1 - oCase.iRecord).GetVibration(), 7u) << oCase.iCurrentInputPlayer;
        for (int iPad = 0; iPad < 4; ++iPad)
        {
            EXPECT_FLOAT_EQ(InputManager::GetInstance().GetVibrationScale(iPad),
                            iPad == oCase.iPad ? oCase.fScale : 0.75f)
                << oCase.iCurrentInputPlayer << " pad " << iPad;
        }
        double fRead = -1.0;
        EXPECT_EQ(Results("GetVibrationVolume()", &fRead), 1);
        EXPECT_EQ(fRead, oCase.uStored) << oCase.iCurrentInputPlayer;

        // Vibrations are kept in a list, which is emptied so that the one expected below can only
        // come from this call.
        QelInputManager::GetInstance().ClearVibrations();
        Lua("GwGameEngine.ForceVibration()");
        ASSERT_EQ(QelInputManager::GetInstance().GetVibrations().size(), 1u);
        const QelInputManager::Vibration& oVibration = QelInputManager::GetInstance().GetVibrations()[0];
        EXPECT_EQ(oVibration.m_iPad, oCase.iPad);
        EXPECT_EQ(oVibration.m_iSpeed, 5);
        EXPECT_EQ(oVibration.m_iMotor, 2);
        // The forced vibration carries the scale just set for the pad, so a player who chose level
        // 5 feels it at 0.25.
        EXPECT_FLOAT_EQ(oVibration.m_fScale, oCase.fScale);
    }
}

// Each box is popped for the pad in control of the menus; the yes answer runs the box's action, no runs none.
TEST_F(GwGameEngineLuaTest, MessageBoxAnswersCallTheirCallbacks)
{
    const int iLeaveTitle = Core::LocaleManager::GetInstance().GetLocaId("MSGBOX_TITLE_LEAVE");
    const int iLeavePrompt = Core::LocaleManager::GetInstance().GetLocaId("MSGBOX_PROMPT_LEAVE");
    const int iEndTitle = Core::LocaleManager::GetInstance().GetLocaId("MSGBOX_TITLE_END_GAME");
    struct Case
    {
        const char* szCall;
        int iSessionType, iRaceMode;
        const char* szBox;
        int iTitle, iPrompt;
        Game::MessageBoxAnswer eAnswer;
        std::string sEffect;
    };
    // GiveUp offers to end the time trial only for session type 1 together with race mode 2.
    // Changing either one, as in the last two cases, brings up the leave box, whose yes answer
    // loads the main level. ReturnMain shows the same leave box, but its yes answer asks to quit.
    const Case aCases[] = {
        {"RestartLevel(true)", 1, 0, "YesNo", 301, 305, Game::E_MESSAGEBOX_ANSWER_FIRST, "RestartRace"},
        {"RestartLevel(true)", 1, 0, "YesNo", 301, 305, Game::E_MESSAGEBOX_ANSWER_SECOND, ""},
        {"ReturnMain()", 1, 0, "GuiGiveUp", iLeaveTitle, iLeavePrompt, Game::E_MESSAGEBOX_ANSWER_FIRST,
         "quit"},
        {"GiveUp()", 1, 2, "GuiEndTimeTrial", iEndTitle, iLeavePrompt, Game::E_MESSAGEBOX_ANSWER_FIRST,
         "FinishRace"},
        {"GiveUp()", 1, 2, "GuiEndTimeTrial", iEndTitle, iLeavePrompt, Game::E_MESSAGEBOX_ANSWER_SECOND, ""},
        {"GiveUp()", 2, 2, "GuiGiveUp", iLeaveTitle, iLeavePrompt, Game::E_MESSAGEBOX_ANSWER_FIRST,
         "DATA:/LEVELS/MAIN/MAIN.CLM"},
        {"GiveUp()", 1, 1, "GuiGiveUp", iLeaveTitle, iLeavePrompt, Game::E_MESSAGEBOX_ANSWER_FIRST,
         "DATA:/LEVELS/MAIN/MAIN.CLM"},
    };
    InputManager::GetInstance().SetCurrentInputPlayer(1);
    for (const Case& oCase : aCases)
    {
        // The bound functions act on this newer engine and not on the fixture's, as the checks on
        // it below show.
        GwGameEngine oEngine; // fresh quit request and next level
        m_oRaces.m_vLog.clear();
        m_oRaces.m_eSessionType = static_cast<SessionType>(oCase.iSessionType);
        m_oRaces.m_iRaceMode = oCase.iRaceMode;
        // The case that finishes the race leaves it over, and the next GiveUp case needs it under
        // way again.
        m_oRace.SetState(E_RACE_STATE_RACING);
        EXPECT_EQ(Results(oCase.szCall), 0) << oCase.szCall;
        const Game::ShownMessageBox* pShown = Boxes().GetShownBox();
        ASSERT_NE(pShown, nullptr) << oCase.szCall;
        EXPECT_EQ(pShown->m_sName, oCase.szBox) << oCase.szCall;
        EXPECT_EQ(pShown->m_iPlayer, 1) << oCase.szCall;
        EXPECT_EQ(pShown->m_iTitleText, oCase.iTitle) << oCase.szCall;
        EXPECT_EQ(pShown->m_iPromptText, oCase.iPrompt) << oCase.szCall;
        EXPECT_TRUE(m_oRaces.m_vLog.empty()) << oCase.szCall; // nothing runs before the answer

        // Queueing only stores the answer. The box closes and its action runs in the Update() that
        // follows.
        Boxes().QueueAnswer(oCase.eAnswer);
        Boxes().Update();
        // The traces of all possible effects are joined into one text, so an additional effect
        // fails the comparison just as a missing one does.
        std::string sEffect = m_oRaces.m_vLog.empty() ? "" : m_oRaces.m_vLog.back();
        sEffect += m_oRace.GetState() == E_RACE_STATE_RACE_OVER ? "FinishRace" : "";
        sEffect += oEngine.IsQuitRequested() ? "quit" : "";
        sEffect += oEngine.HasNextLevel() ? "DATA:/LEVELS/MAIN/MAIN.CLM" : "";
        EXPECT_EQ(sEffect, oCase.sEffect) << oCase.szCall << " answer " << oCase.eAnswer;
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped());
    }

    // Without a race under way there is no time attack to end: leaving is offered.
    GwGameEngine oEngine;
    m_oRaces.m_iRaceMode = GwRaceManager::s_iRaceModeTimeAttack;
    // The session type is still 1 from the last case and the mode is time attack, so only the
    // missing race can turn the time-trial box into the leave box.
    m_oRaces.SetCurrentGwRace(nullptr);
    EXPECT_EQ(Results("GiveUp()"), 0);
    ASSERT_TRUE(Boxes().IsAMessageBoxPoped());
    EXPECT_EQ(Boxes().GetShownBox()->m_sName, "GuiGiveUp");
    // Answering no closes the box without an action, so that none stays open in the shared
    // manager.
    Boxes().QueueAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND);
    Boxes().Update();
}

TEST_F(GwGameEngineLuaTest, ARestartWithoutAskingRunsAtTheNextTimedEventPass)
{
    for (const char* szCall : {"RestartLevel()", "RestartLevel(false)"})
    {
        m_oRaces.m_vLog.clear();
        Lua(std::string("GwGameEngine.") + szCall);
        // The call itself must not restart anything. The pass below runs the restart even though
        // it is given zero elapsed time.
        EXPECT_TRUE(m_oRaces.m_vLog.empty()) << szCall;
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped()) << szCall;
        QelScriptEventManager::GetInstance().Update(0.0f);
        EXPECT_EQ(m_oRaces.m_vLog, (std::vector<std::string>{"RestartRace"})) << szCall;
    }
}

TEST_F(GwGameEngineLuaTest, LaunchingARaceChoosesItAndItsLevelOnlyWhenTheTableHasIt)
{
    struct Case
    {
        const char* szCall;
        std::vector<std::string> vLog;
        const char* szNextLevel; // null: none
    };
    // The numbers after the name are path 0, 3 laps, 9 opponents and race mode 0, the values used
    // when a script names only the race. A missing name is passed on as an empty one, finds no
    // race and sets no level.
    const Case aCases[] = {
        {"LaunchNextRace('Track1')", {"Choose Track1 0 3 9 0"}, "DATA:/LEVELS/T1/T1.CLM"},
        {"LaunchNextRace('Nowhere')", {"Choose Nowhere 0 3 9 0"}, nullptr},
        {"LaunchNextRace()", {"Choose  0 3 9 0"}, nullptr},
        {"LaunchQuickRace()", {"PrepareQuickRace"}, nullptr},
    };
    for (const Case& oCase : aCases)
    {
        GwGameEngine oEngine;
        m_oRaces.m_vLog.clear();
        Lua(std::string("GwGameEngine.") + oCase.szCall);
        EXPECT_EQ(m_oRaces.m_vLog, oCase.vLog) << oCase.szCall;
        EXPECT_EQ(oEngine.HasNextLevel(), oCase.szNextLevel != nullptr) << oCase.szCall;
    }
}

// The way back from the test drive leads to the showroom that last started; before any, to the level
// that is running.
TEST_F(GwGameEngineLuaTest, TheWayBackLeadsToTheLastShowroomStarted)
{
    GwGameEngine oEngine;
    // The level is written straight into the shared choices, which stands in for a showroom that
    // has started.
    HvShowRoomChoices::GetInstance().m_sShowroomLevel = "DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM";
    Lua("GwGameEngine.HalvardReloadLevel()");
    EXPECT_EQ(oEngine.GetNextLevel().GetString(), "DATA:/LEVELS/SHOWROOM/SHOWROOM.CLM");
    HvShowRoomChoices::GetInstance().Reset();
    // The next level is cleared as well. Otherwise the showroom's path from the first call would
    // still be set and hide what the second call does.
    oEngine.SetNextLevel(Core::VirtualPath());
    Lua("GwGameEngine.HalvardReloadLevel()");
    EXPECT_EQ(oEngine.GetNextLevel().GetString(), oEngine.GetCurrentLevelPath());
}

// The showroom's choices reach it only while it takes input; its confirmation box's choice also while
// that box is open.
TEST_F(GwGameEngineLuaTest, ShowroomChoicesReachTheShowroomWhenItTakesThem)
{
    struct Case
    {
        const char* szCall;
        int iState, iHovered;
        bool bMessageBoxOpen, bBusy, bInputAllowed;
        const char* szLog;
    };
    // A tab that is already hovered is not hovered again, and of the tabs tried only 5 also
    // switches the state. A choice made while another tab is hovered first brings the hover back
    // to the current state, as in "SetHoveredTab 1, SelectColor 3". Numbers are cut toward zero
    // before the sign is tested, so -0.5 counts as button 0 while -2 is ignored.
    const Case aCases[] = {
        {"HalvardSwitchState(2)", 1, 1, false, false, true, "SetHoveredTab 2"},
        {"HalvardSwitchState(5)", 1, 1, false, false, true, "SetHoveredTab 5, SwitchState 5"},
        {"HalvardSwitchState(1)", 1, 3, false, false, true, "SetHoveredTab 1"},
        {"HalvardSwitchState(2)", 1, 2, false, false, true, ""},
        {"HalvardSwitchState(-1)", 1, 1, false, false, true, ""},
        {"HalvardSetColor(-1)", 1, 2, false, false, true, ""},
        {"HalvardSetMsgbox(-0.5)", 1, 1, true, false, true, "SelectMsgboxButton 0"},
        {"HalvardSetMsgbox(-2)", 1, 1, true, false, true, ""},
        {"HalvardSwitchConfig(2.9)", 1, 1, false, false, true, "SwitchConfig 2"},
        {"HalvardSetColor(3)", 1, 2, false, false, true, "SetHoveredTab 1, SelectColor 3"},
        {"HalvardSetWheel(1)", 2, 2, false, false, true, "SelectWheel 1"},
        {"HalvardSetAmbiant(0)", 2, 2, false, false, true, "SelectAmbiance 0"},
        {"HalvardSetInfo(4)", 2, 2, false, false, true, "SelectInfo 4"},
        {"HalvardSetMenu(1)", 2, 2, false, false, true, "SelectMenu 1"},
        {"HalvardSetInfoArray(5)", 2, 2, false, false, true, "SelectInfoArray 5"},
        {"HalvardSetStoryArray(2)", 2, 2, false, false, true, "SelectStoryArray 2"},
        {"HalvardSetColor(3)", 1, 1, true, false, true, ""},
        {"HalvardSetColor(3)", 1, 1, false, true, true, ""},
        {"HalvardSetColor(3)", 1, 1, false, false, false, ""},
        {"HalvardSwitchState(5)", 1, 1, true, false, true, ""},
        {"HalvardSetMsgbox(1)", 1, 1, true, false, true, "SelectMsgboxButton 1"},
        {"HalvardSetMsgbox(1)", 1, 1, true, true, true, ""},
        {"HalvardSetMsgbox(1)", 1, 1, false, false, false, ""},
    };
    for (const Case& oCase : aCases)
    {
        m_oShowRoom.m_sLog.clear();
        m_oShowRoom.m_iState = oCase.iState;
        m_oShowRoom.m_iHoveredState = oCase.iHovered;
        m_oShowRoom.m_oMessageBox.Show(false, oCase.bMessageBoxOpen);
        // An orbit drag in progress makes the showroom busy, which blocks the ordinary choices and
        // those of the confirmation box alike.
        m_oShowRoom.m_bOrbitDrag = oCase.bBusy;
        m_oShowRoom.m_bInputAllowed = oCase.bInputAllowed;
        EXPECT_EQ(Results(oCase.szCall), 0) << oCase.szCall;
        EXPECT_EQ(m_oShowRoom.m_sLog, oCase.szLog) << oCase.szCall;
    }
}

// Until their managers exist the functions that need them do nothing; the rest still work.
TEST_F(GwGameEngineLuaTest, WithoutTheirManagersTheFunctionsDoNothing)
{
    // The doubles still exist but can no longer be reached through the globals, so their logs and
    // counters must stay empty to the end.
    g_pGwRaceManager = nullptr;
    g_pRcRaceManager = nullptr;
    g_pGwMain = nullptr;
    g_pHvShowRoom = nullptr;
    for (const char* szCall :
         {"RestartLevel(true)", "RestartLevel()", "LaunchNextRace('Track1')", "LaunchQuickRace()",
          "LaunchLeaderBoard()", "ShowHowToPlay()", "ShowStatistics()", "HalvardSwitchState(5)",
          "HalvardSetColor(1)", "HalvardSetMsgbox(1)"})
    {
        EXPECT_EQ(Results(szCall), 0) << szCall;
        // RestartLevel() works through a timed event, so the missing race manager has to be
        // harmless in this pass as well as in the call.
        QelScriptEventManager::GetInstance().Update(0.0f);
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped()) << szCall;
        EXPECT_FALSE(m_oEngine.HasNextLevel()) << szCall;
    }
    EXPECT_TRUE(m_oRaces.m_vLog.empty());
    EXPECT_TRUE(m_oShowRoom.m_sLog.empty());
    EXPECT_EQ(m_oFrontEnd.m_iOpened, 0);
    // ShowHowToPlay and ShowStatistics would hide the menu. With no screen to close later, it has
    // to stay up.
    EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());

    // Leaving needs only the engine.
    Lua("GwGameEngine.GiveUp()");
    ASSERT_TRUE(Boxes().IsAMessageBoxPoped());
    EXPECT_EQ(Boxes().GetShownBox()->m_sName, "GuiGiveUp");
    Boxes().QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    Boxes().Update();
    EXPECT_TRUE(m_oEngine.HasNextLevel());

    // A front end that comes with its level is reached at once.
    FakeFrontEnd oFrontEnd(m_oActor, GameServices::CreationDesc());
    // Constructing the new front end is enough to make it the one that is called. The fixture's
    // older one was detached above and keeps its count of zero.
    Lua("GwGameEngine.LaunchLeaderBoard()");
    EXPECT_EQ(oFrontEnd.m_iOpened, 1);
    EXPECT_EQ(m_oFrontEnd.m_iOpened, 0);
}

namespace
{

// The game's own managers as CreateGameManagers makes them, a race under way with two local players and
// the race HUD with both players' panels, each with its Validate prompt and the prompt's label pair.
class GwGameEngineLuaScreensTest : public GameStartFixture
{
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        Core::LUAEngine oLuaEngine(Core::LuaScript::GetInstance()->GetState());
        ASSERT_EQ(m_pEngine->BindLuaFunctions(&oLuaEngine), 0);
        StartRace(E_RACE_STATE_RACING, 2);
        for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
        {
            // Each player gets a panel with the prompt as its child node. The main label comes
            // from inside the prompt, while the shadow is made separately and kept alive by the
            // fixture.
            m_aPanels[iPlayer].Reset(new Graphics::HudNode("Panel"));
            m_aPrompts[iPlayer] = MakeRenderer("Validate");
            m_aPanels[iPlayer]->AddNode(m_aPrompts[iPlayer]);
            m_aShadows[iPlayer].Reset(new Graphics::HudTextLabel("TXT_Player_S"));
            HudPlayerPanel& oPanel = *m_pHud->GetPanel(iPlayer);
            oPanel.m_pRoot = m_aPanels[iPlayer];
            oPanel.m_pValidatePrompt = m_aPrompts[iPlayer];
            oPanel.m_xValidatePromptLabels = LabelPair{
                Graphics::HudNodeCast<Graphics::HudTextLabel>(m_aPrompts[iPlayer]->GetSymbol("TXT_Player")),
                m_aShadows[iPlayer].Get()};
        }
        // The second player controls the menus, so a screen has to borrow the prompt of panel 1
        // and leave panel 0 alone.
        InputManager::GetInstance().SetCurrentInputPlayer(1);
    }
    void TearDown() override
    {
        // The input manager is shared between tests, so the input player goes back to 0. The HUD
        // is destroyed before the base class takes down the game it belongs to.
        InputManager::GetInstance().SetCurrentInputPlayer(0);
        m_pHud.reset();
        GameStartFixture::TearDown();
    }

    void Lua(const char* szCall) const
    {
        EXPECT_EQ(Core::LuaScript::GetInstance()->DoString(szCall), 0) << szCall;
    }
    // The screens over the race, built (the race manager builds its statistics screen).
    StatsScreen& Statistics() const
    {
        StatsScreen& oScreen = *g_pGwRaceManager->GetStatsScreen();
        EXPECT_NE(oScreen.GetRoot(), nullptr);
        return oScreen;
    }
    // The statistics close once their page has moved out.
    static void CloseStatistics(StatsScreen& oScreen)
    {
        oScreen.Close();
        // The limit of 120 frames, two seconds, turns a screen that never closes into a failed
        // check instead of an endless loop.
        for (int iFrame = 0; iFrame < 120 && oScreen.IsOpen(); ++iFrame)
        {
            Graphics::FlashRenderer::UpdateAll(1.0f / 60.0f);
        }
    }
    GwHowToPlayPopup& HowToPlay() const
    {
        auto pPopup = std::make_unique<GwHowToPlayPopup>();
        EXPECT_EQ(pPopup->Build(), 0);
        // The race takes over the popup and pPopup is null afterwards, so the reference returned
        // is read back from the race. It is good for as long as the race keeps this popup.
        m_pRace->SetHowToPlayPopup(std::move(pPopup));
        return *m_pRace->GetHowToPlayPopup();
    }
    const Graphics::HudTextLabel& Label(int iPlayer) const
    {
        return *m_pHud->GetPanel(iPlayer)->m_xValidatePromptLabels.m_pLabel;
    }
    // The player's prompt is back on its panel, hidden, and the menu shows again.
    void ExpectPromptReturned(int iPlayer) const
    {
        EXPECT_EQ(m_aPrompts[iPlayer]->GetParent(), m_aPanels[iPlayer].Get());
        EXPECT_FALSE(m_aPrompts[iPlayer]->IsVisible());
        EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());
    }

    GameServices::Actor m_oHudActor{"Hud", 2, nullptr};
    std::unique_ptr<RcHUD> m_pHud = std::make_unique<RcHUD>(m_oHudActor, GameServices::CreationDesc());
    Core::StrongPtr<Graphics::HudNode> m_aPanels[2];
    Core::StrongPtr<Graphics::FlashRenderer> m_aPrompts[2];
    Core::StrongPtr<Graphics::HudTextLabel> m_aShadows[2];
};

} // namespace

// The screens are the race manager's and the race's own; the pad in control lends its Validate prompt, with
// the back text, while a screen is open, and the GUI menu hides behind it.
TEST_F(GwGameEngineLuaScreensTest, ScreensOverTheRaceBorrowThePlayersValidatePromptUntilTheyClose)
{
    StatsScreen& oStats = Statistics();
    Lua("GwGameEngine.ShowStatistics()");
    EXPECT_EQ(oStats.GetPlayer(), 1);
    EXPECT_TRUE(oStats.IsVisible());
    Graphics::FlashRenderer& oPrompt = *m_aPrompts[1];
    // The prompt node itself is moved under the screen and not copied, which is why it has to be
    // handed back when the screen closes.
    EXPECT_EQ(oPrompt.GetParent(), oStats.GetRoot());
    EXPECT_TRUE(oPrompt.IsVisible());
    EXPECT_TRUE(oPrompt.IsPlaying());
    EXPECT_EQ(oPrompt.GetClip(), "idle");
    EXPECT_TRUE(Label(1).GetText() == u"%%Cancel%% Back");
    EXPECT_TRUE(m_aShadows[1]->GetText() == u"%%Cancel%% Back");
    // Only the prompt of the player in control is lent. The first player's stays on its panel.
    EXPECT_EQ(m_aPrompts[0]->GetParent(), m_aPanels[0].Get());
    EXPECT_TRUE(QelGuiManager::GetInstance().IsMenuHidden());
    EXPECT_TRUE(m_pEngine->IsStatisticsShown());
    CloseStatistics(oStats);
    ExpectPromptReturned(1);
    EXPECT_FALSE(m_pEngine->IsStatisticsShown());

    GwHowToPlayPopup& oPopup = HowToPlay();
    // The same prompt is lent a second time, which works only because closing the statistics put
    // it back on its panel.
    Lua("GwGameEngine.ShowHowToPlay()");
    EXPECT_TRUE(oPopup.IsVisible());
    EXPECT_EQ(oPrompt.GetParent(), oPopup.GetRoot());
    EXPECT_TRUE(oPrompt.IsVisible());
    EXPECT_TRUE(QelGuiManager::GetInstance().IsMenuHidden());
    EXPECT_TRUE(m_pEngine->IsHowToPlayShown());
    // The count rises when the popup opens and must be zero again once it has closed. Hide() only
    // starts the closing, which ends while the frames below play.
    EXPECT_EQ(g_pGwGameEngine->m_iOpenOverlayCount, 1);
    oPopup.Hide();
    // The popup closes once its screen is back at its closing clip.
    for (int iFrame = 0; iFrame < 120 && oPopup.IsVisible(); ++iFrame)
    {
        Graphics::FlashRenderer::UpdateAll(1.0f / 60.0f);
    }
    EXPECT_FALSE(oPopup.IsVisible());
    EXPECT_EQ(g_pGwGameEngine->m_iOpenOverlayCount, 0);
    ExpectPromptReturned(1);
}

TEST_F(GwGameEngineLuaScreensTest, WithoutAHudAScreenOpensWithoutAPrompt)
{
    m_pHud.reset();
    StatsScreen& oStats = Statistics();
    Lua("GwGameEngine.ShowStatistics()");
    EXPECT_TRUE(oStats.IsVisible());
    EXPECT_EQ(m_aPrompts[1]->GetParent(), nullptr); // the HUD took its prompts along; nothing lent
    // Hiding the menu does not depend on a prompt being lent, and closing the screen must bring
    // the menu back in this case too.
    EXPECT_TRUE(QelGuiManager::GetInstance().IsMenuHidden());
    CloseStatistics(oStats);
    EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());
}

// A screen that is not built stays closed and the menu stays up: nothing could bring it back.
TEST_F(GwGameEngineLuaScreensTest, AScreenThatIsNotBuiltIsNotOpened)
{
    // The popup is handed over without Build() and the statistics lose their root, so both screens
    // exist but have nothing to show.
    m_pRace->SetHowToPlayPopup(std::make_unique<GwHowToPlayPopup>());
    g_pGwRaceManager->GetStatsScreen()->SetRoot(nullptr);
    // Both calls are in one script, so the first must return without an error for the second to
    // run at all.
    Lua("GwGameEngine.ShowStatistics() GwGameEngine.ShowHowToPlay()");
    EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());
    EXPECT_EQ(m_aPrompts[1]->GetParent(), m_aPanels[1].Get());
    EXPECT_FALSE(m_aPrompts[1]->IsVisible());
}

// Giving up the time attack of a quick race ends the real race at once.
TEST_F(GwGameEngineLuaScreensTest, GivingUpATimeAttackFinishesTheRace)
{
    // SetUp has already started the race. Only the session type and the race mode are changed,
    // which is what GiveUp looks at to choose the time-trial box.
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_QUICK_RACE;
    g_pGwRaceManager->m_iRaceMode = GwRaceManager::s_iRaceModeTimeAttack;
    Lua("GwGameEngine.GiveUp()");
    MessageBoxManager& oBoxes = MessageBoxManager::GetInstance();
    ASSERT_TRUE(oBoxes.IsAMessageBoxPoped());
    EXPECT_EQ(oBoxes.GetShownBox()->m_sName, "GuiEndTimeTrial");
    // Opening the box must leave the race running. It ends only when Update() handles the yes
    // answer.
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACING);
    oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    oBoxes.Update();
    EXPECT_EQ(m_pRace->GetState(), E_RACE_STATE_RACE_OVER);
}
