/*
 * Drives the GwGameEngine Lua table by running script strings and checks what each call changes in
 * the save records, the audio driver, the pads, the message boxes and the engine's next level. The
 * fixture binds the table into the shared Lua state, and the fakes register themselves as the
 * interface instances, so a call travels from script to bound function to fake, which logs it or
 * keeps what it was handed. Some effects come late: a message box acts on its answer only in
 * Boxes().Update(), and an unasked restart waits for QelScriptEventManager's Update(). The tests
 * check both before and after those passes.
 */
#include "Sources/GwGameEngineLua.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Sources/GwFrontEndInterface.h"
#include "Sources/GwGameEngine.h"
#include "Sources/GwHudPromptInterface.h"
#include "Sources/GwOverlayScreenInterface.h"
#include "Sources/GwRaceSessionInterface.h"
#include "Sources/GwSave.h"
#include "Sources/GwShowRoomInterface.h"
#include "tests/Sources/GameFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Corvane;
using Game::MessageBoxManager;
using Input::InputManager;

namespace
{

// The race manager as the Lua table sees it: a two-race table; every call is logged.
class FakeRaceSession : public GwRaceSessionInterface
{
public:
    // Construction makes this fake the instance the bound functions reach. A test that wants no
    // race manager has to set the instance to null itself, after the fixture is built.
    FakeRaceSession() { SetInstance(this); }

    // Logs the lookup before its outcome is known, so a failed search can be told from no search
    // at all: 'Nowhere' leaves "Find Nowhere" and returns false. On a miss sLevelFile is left as
    // it was.
    bool FindRaceLevel(const Core::StringId& oName, std::string& sLevelFile) const override
    {
        m_vLog.push_back("Find " + oName.GetString());
        const auto oFound = m_oRaces.find(oName.GetString());
        if (oFound == m_oRaces.end())
        {
            return false;
        }
        sLevelFile = oFound->second;
        return true;
    }
    // The entry holds name, path, laps, opponents and race mode in that order, so "Choose Track1 0
    // 3 9 0" is path 0, three laps, nine opponents and mode 0. Tests compare the whole string, so
    // a change of format breaks them.
    void ChooseRace(const Core::StringId& oName, int iPath, int iLaps, int iOpponents, int iRaceMode) override
    {
        m_vLog.push_back("Choose " + oName.GetString() + " " + std::to_string(iPath) + " " +
                         std::to_string(iLaps) + " " + std::to_string(iOpponents) + " " +
                         std::to_string(iRaceMode));
    }
    void PrepareQuickRace() override { m_vLog.push_back("PrepareQuickRace"); }
    int GetSessionType() const override { return m_iSessionType; }
    int GetRaceMode() const override { return m_iRaceMode; }
    void RestartRace() override { m_vLog.push_back("RestartRace"); }
    int FinishRace() override
    {
        m_vLog.push_back("FinishRace");
        return 0;
    }
    GwOverlayScreenInterface* GetStatsScreen() override { return m_pStats; }
    GwOverlayScreenInterface* GetHowToPlayPopup() override { return m_pHowToPlay; }

    std::map<std::string, std::string> m_oRaces = {{"Circuit1", "DATA:/LEVELS/C1/C1.CLM"},
                                                   {"Track1", "DATA:/LEVELS/T1/T1.CLM"}};
    int m_iSessionType = s_iSessionQuickRace;
    int m_iRaceMode = 0;
    // Borrowed, never deleted here: both stay null until a test points them at overlays of its
    // own.
    GwOverlayScreenInterface* m_pStats = nullptr;
    GwOverlayScreenInterface* m_pHowToPlay = nullptr;
    // Mutable because FindRaceLevel() is const in the interface and still has to log.
    mutable std::vector<std::string> m_vLog;
};

// A screen over the race: its own node, the player it was given and the close callback it keeps.
class FakeOverlay : public GwOverlayScreenInterface
{
public:
    void SetPlayer(int iPlayer) override { m_iPlayer = iPlayer; }
    // Really moves the node under m_pRoot, since the tests read the prompt's parent to learn who
    // holds it.
    void AttachNode(Graphics::HudNode* pNode) override { m_pRoot->AddNode(pNode); }
    // Only keeps the callback. The test closes the screen by calling it later, and the strong
    // pointer keeps it alive after the Lua call that made it has returned.
    void Open(Core::StrongPtr<Core::CallbackBase> pOnClosed) override { m_pOnClosed = pOnClosed; }

    Core::StrongPtr<Graphics::HudNode> m_pRoot{new Graphics::HudNode("Overlay")};
    int m_iPlayer = -1;
    Core::StrongPtr<Core::CallbackBase> m_pOnClosed;
};

// Two player panels, each with a Cancel prompt whose movie has an "idle" clip.
class FakeHud : public GwHudPromptInterface
{
public:
    FakeHud()
    {
        SetInstance(this);
        Core::StrongPtr<Graphics::FlashResource> pMovie(new Graphics::FlashResource("BOUTONS.FLS"));
        pMovie->AddClip("idle", 30);
        for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
        {
            m_aPanels[iPlayer].Reset(new Graphics::HudNode("Panel"));
            Graphics::HudNodeDesc oDesc;
            oDesc.m_oName = Core::StringId("Cancel");
            oDesc.m_pFlashResource = pMovie;
            // Starts hidden, so a visible prompt later on can only come from the screen that
            // borrowed it.
            oDesc.m_bVisible = false;
            m_aPrompts[iPlayer].Reset(new Graphics::FlashRenderer());
            m_aPrompts[iPlayer]->Create(oDesc);
            // The panel is the prompt's home: closing a screen must bring the prompt back under
            // this same parent.
            m_aPanels[iPlayer]->AddNode(m_aPrompts[iPlayer]);
        }
    }
    Graphics::HudNode* GetPanel(int iPlayer) override
    {
        return IsPlayer(iPlayer) ? m_aPanels[iPlayer].Get() : nullptr;
    }
    Graphics::FlashRenderer* GetCancelPrompt(int iPlayer) override
    {
        return IsPlayer(iPlayer) ? m_aPrompts[iPlayer].Get() : nullptr;
    }
    void SetCancelPromptText(int iPlayer, const std::u16string& sText) override { m_aTexts[iPlayer] = sText; }

    // Guards the two-element arrays: a pad such as 2 or 3 has no panel and no prompt, and the
    // getters answer null for it.
    static bool IsPlayer(int iPlayer) { return iPlayer == 0 || iPlayer == 1; }

    Core::StrongPtr<Graphics::HudNode> m_aPanels[2];
    Core::StrongPtr<Graphics::FlashRenderer> m_aPrompts[2];
    std::u16string m_aTexts[2];
};

// Counts the openings rather than flagging them, so a test can tell one call from two as well as
// from none.
class FakeFrontEnd : public GwFrontEndInterface
{
public:
    FakeFrontEnd() { SetInstance(this); }
    void OpenLeaderboards() override { ++m_iOpened; }
    int m_iOpened = 0;
};

// The getters answer from plain fields that a test sets before a call, and the choices only write
// to the log. The fake refuses nothing itself, so an empty log means that the Lua function held
// the choice back.
class FakeShowRoom : public GwShowRoomInterface
{
public:
    FakeShowRoom() { SetInstance(this); }

    int GetState() const override { return m_iState; }
    int GetHoveredState() const override { return m_iHovered; }
    bool IsMessageBoxOpen() const override { return m_bMessageBoxOpen; }
    bool IsBusy() const override { return m_bBusy; }
    bool IsInputAllowed() const override { return m_bInputAllowed; }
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

    // Joins the calls with ", " and puts no separator before the first, so one string shows which
    // calls came, their order and their number, as in "SetHoveredTab 5, SwitchState 5". An empty
    // string means no call.
    void Log(const char* szCall, int i)
    {
        m_sLog += std::string(m_sLog.empty() ? "" : ", ") + szCall + " " + std::to_string(i);
    }

    // These defaults describe a showroom that takes choices. The mistyped-argument test relies on
    // them: its empty log then comes from the refused argument and not from a showroom that is
    // closed to input.
    int m_iState = 1;
    int m_iHovered = 1;
    bool m_bMessageBoxOpen = false;
    bool m_bBusy = false;
    bool m_bInputAllowed = true;
    std::string m_sLog;
};

class GwGameEngineLuaTest : public GameFixture
{
protected:
    // The base set-up and the sample game come first, the binding last. A failed ASSERT here ends
    // the set-up, and GoogleTest then skips the test body, so the tests can use m_pLua and the
    // bound table without checking them.
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
        m_pLua = Core::LuaScript::GetInstance();
        ASSERT_EQ(MessageBoxManager::GetInstance().Load(MessageBoxManager::s_szDescription), 0);
        ASSERT_EQ(m_oEngine.CreateProfile(), 0);
        // This wrapper lives only for the binding. The table stays in the script's lua_State,
        // which the tests go on using after the wrapper is gone.
        Core::LUAEngine oLuaEngine(m_pLua->GetState());
        ASSERT_EQ(m_oEngine.BindLuaFunctions(&oLuaEngine), 0);
    }
    // Runs a script; fails the test when it raises an error.
    void Lua(const std::string& sScript)
    {
        // An assert() inside the script that fails is a Lua error too, so it also ends up here.
        // EXPECT lets the test go on with its next case.
        EXPECT_EQ(m_pLua->DoString(sScript.c_str()), 0) << sScript << ": " << m_pLua->GetLastError();
    }
    // The number of results a call of the table gives, and the first of them when there is one.
    int Results(const std::string& sCall, double* pFirst = nullptr)
    {
        // The call's results become the arguments of a vararg function: select('#', ...) counts
        // them, nils included, and (...) keeps the first. That tells no result from a nil result:
        // GetBusVolume('0') gives n = 0, whereas a returned nil would give n = 1. sCall must be a
        // single call without the table's name. Both values go into globals so that C++ can fetch
        // them.
        Lua("n, first = (function(...) return select('#', ...), (...) end)(GwGameEngine." + sCall + ")");
        lua_State* pState = m_pLua->GetState();
        lua_getglobal(pState, "first");
        // lua_tonumber turns a nil into 0, so the number means something only when the returned
        // count is at least 1.
        if (pFirst != nullptr)
        {
            *pFirst = lua_tonumber(pState, -1);
        }
        lua_getglobal(pState, "n");
        const int iCount = static_cast<int>(lua_tointeger(pState, -1));
        // Removes the two globals pushed above, which keeps the stack level across calls.
        lua_pop(pState, 2);
        return iCount;
    }
    // A reference into the engine's own save, so presets written through it are what the Lua
    // functions find, and their writes show here at once.
    GwSaveData& Record(int iPlayer) { return m_oEngine.m_pSave->GetSaveData(iPlayer); }
    static Audio::AudioDriver& Driver() { return *Audio::AudioDriver::GetInstance(); }
    static MessageBoxManager& Boxes() { return MessageBoxManager::GetInstance(); }

    GwGameEngine m_oEngine;
    Core::LuaScript* m_pLua = nullptr;
    FakeRaceSession m_oRaces;
    FakeFrontEnd m_oFrontEnd;
    FakeShowRoom m_oShowRoom;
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
    // A luaL_Reg array ends with an entry whose name is null; the loop depends on that end marker.
    for (const luaL_Reg* pEntry = GwGameEngineLua::GetFunctions(); pEntry->name != nullptr; ++pEntry)
    {
        oNames.push_back(pEntry->name);
        Lua(std::string("assert(type(GwGameEngine.") + pEntry->name + ") == 'function')");
    }
    // Comparing whole vectors checks names, order and count together, so a new function must be
    // added to the list at its place in the table.
    EXPECT_EQ(oNames, oExpected);
    // Covers the binding done in SetUp() as well as the scripts run above: neither may leave a
    // value behind.
    EXPECT_EQ(lua_gettop(m_pLua->GetState()), 0);
}

// Bus volumes always go to the first player's record; each set applies all three stored volumes again.
TEST_F(GwGameEngineLuaTest, AScriptSetsBusVolumesAndReadsThemBack)
{
    struct Case
    {
        const char* szSet;
        int iLuaBus;
        std::uint32_t uStored;
        float fMaster, fBuses24, fBus1;
    };
    // A stored step becomes a gain by dividing by 12, so 6 gives 0.5 and 3 gives 0.25. Lua bus 0
    // drives the driver's bus 1, Lua bus 1 drives buses 2 and 4 together, and Lua bus 2 is the
    // master. The row with bus 7 expects its volume under index 2, on the master.
    const Case aCases[] = {
        {"SetBusVolume(0, 6)", 0, 6, 1.0f, 1.0f, 0.5f},
        {"SetBusVolume(1, 3)", 1, 3, 1.0f, 0.25f, 1.0f},
        {"SetBusVolume(7, 12)", 2, 12, 1.0f, 1.0f, 1.0f},
        {"SetBusVolume(2, 20)", 2, 20, 20.0f / 12.0f, 1.0f, 1.0f}, // not range-tested: a gain above 1
        {"SetBusVolume(0, 2.9)", 0, 2, 1.0f, 1.0f, 2.0f / 12.0f},  // truncated toward zero
        {"SetBusVolume(0, -0.5)", 0, 0, 1.0f, 1.0f, 0.0f},
        {"SetBusVolume(1, -3)", 1, 0, 1.0f, 0.0f, 1.0f}, // a negative step would wrap into a huge gain
    };
    // Puts the second player in control and gives that record a value of its own, so a function
    // that followed the current pad instead of the first player would be caught at the end.
    InputManager::GetInstance().SetCurrentInputPlayer(1);
    Record(1).SetVolume(0, 9);
    for (const Case& oCase : aCases)
    {
        for (int iLuaBus = 0; iLuaBus < 3; ++iLuaBus)
        {
            // Step 12 is a gain of 1, so in each row the volumes that the call does not set must
            // come out as 1.0.
            Record(0).SetVolume(iLuaBus, 12);
        }
        // No row expects 0.1, so a gain that still reads 0.1 was not applied by this call. Without
        // this preset, values left by the previous row could pass for new ones.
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
        // No stored volume feeds bus 3, so it must keep the preset.
        EXPECT_FLOAT_EQ(Driver().GetBusVolume(3), 0.1f) << oCase.szSet;
    }
    EXPECT_EQ(Record(1).GetVolume(0), 9u); // the second player's record is never written

    // Without an audio driver the volume is stored and nothing is applied.
    Audio::AudioDriver::DestroyInstance();
    Lua("GwGameEngine.SetBusVolume(0, 4)");
    EXPECT_EQ(Record(0).GetVolume(0), 4u);
}

// A mistyped or missing argument: no result, no error, nothing changed anywhere.
TEST_F(GwGameEngineLuaTest, MistypedArgumentsDoNothingAndPushNothing)
{
    // The type test is strict: '0' is refused although Lua itself would convert it to a number,
    // and 5 is refused as a race name. An explicit nil differs from a missing argument too:
    // RestartLevel(nil) does nothing, while RestartLevel() restarts the race.
    const char* aCalls[] = {
        "GetBusVolume('0')",        "GetBusVolume()",       "SetBusVolume(0, '6')",
        "SetBusVolume('0', 6)",     "SetBusVolume(0)",      "SetBusVolume({}, print)",
        "SetVibrationVolume(true)", "SetVibrationVolume()", "RestartLevel(1)",
        "RestartLevel('yes')",      "RestartLevel(nil)",    "LaunchNextRace(5)",
        "LaunchNextRace({})",       "HalvardSwitchState()", "HalvardSwitchState('5')",
        "HalvardSetColor('1')",     "HalvardSetMsgbox({})", "HalvardSetStoryArray(false)",
    };
    Driver().SetMasterVolume(0.3f);
    InputManager::GetInstance().SetVibrationScale(0, 0.3f);
    // Copies of both records' full bytes, so a write to any field shows, not just one to the
    // volumes.
    const std::vector<std::uint8_t> vRecord0(Record(0).GetBytes(),
                                             Record(0).GetBytes() + GwSaveData::s_uSize);
    const std::vector<std::uint8_t> vRecord1(Record(1).GetBytes(),
                                             Record(1).GetBytes() + GwSaveData::s_uSize);
    for (const char* szCall : aCalls)
    {
        EXPECT_EQ(Results(szCall), 0) << szCall;
        // An unasked restart is only queued by the call. Without this pass a wrongly accepted
        // RestartLevel would leave the log empty and go unnoticed.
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
    // Refusing an argument is silent: it must not raise a data check either.
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(GwGameEngineLuaTest, AScriptUsingAMissingResultGetsALuaErrorAndTheTableStillWorks)
{
    // The refused call pushes nothing, which an expression reads as nil, so the addition raises
    // the error. It stays inside DoString, which reports it as a non-zero result.
    EXPECT_NE(m_pLua->DoString("local v = GwGameEngine.GetBusVolume('0') + 1"), 0);
    EXPECT_NE(m_pLua->GetLastError().find("arithmetic on a nil value"), std::string::npos)
        << m_pLua->GetLastError();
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
    // A level becomes a scale by dividing by 20: 10 gives 0.5 and 30 gives 1.5, with no upper
    // limit. Players 4 and -1 are outside the four pads and fall back to pad 0. Pad 3 gets its own
    // scale, but its level is kept in record 0.
    const Case aCases[] = {
        {0, "10", 0, 0, 10, 0.5f}, {1, "10", 1, 1, 10, 0.5f},  {3, "10", 3, 0, 10, 0.5f},
        {4, "5", 0, 0, 5, 0.25f},  {-1, "20", 0, 0, 20, 1.0f}, {1, "30", 1, 1, 30, 1.5f},
        {1, "-4", 1, 1, 0, 0.0f}, // a negative level would wrap into a huge scale
    };
    for (const Case& oCase : aCases)
    {
        for (int iPad = 0; iPad < 4; ++iPad)
        {
            // No row expects 0.75, so a pad still at 0.75 is one the call left alone. The 7 preset
            // in both records does the same for the stored level.
            InputManager::GetInstance().SetVibrationScale(iPad, 0.75f);
        }
        Record(0).SetVibration(7);
        Record(1).SetVibration(7);
        InputManager::GetInstance().SetCurrentInputPlayer(oCase.iCurrentInputPlayer);
        Lua(std::string("GwGameEngine.SetVibrationVolume(") + oCase.szLevel + ")");
        EXPECT_EQ(Record(oCase.iRecord).GetVibration(), oCase.uStored) << oCase.iCurrentInputPlayer;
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

        // Empties the list so that the single entry expected below belongs to this row's
        // ForceVibration().
        QelInputManager::GetInstance().ClearVibrations();
        Lua("GwGameEngine.ForceVibration()");
        ASSERT_EQ(QelInputManager::GetInstance().GetVibrations().size(), 1u);
        const QelInputManager::Vibration& oVibration = QelInputManager::GetInstance().GetVibrations()[0];
        EXPECT_EQ(oVibration.m_iPad, oCase.iPad);
        // Speed and motor are the same in all rows; the level set above reaches the vibration only
        // through its scale.
        EXPECT_EQ(oVibration.m_iSpeed, 5);
        EXPECT_EQ(oVibration.m_iMotor, 2);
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
    // GiveUp() asks to end a time trial only for session type 1 with race mode 2; with (2, 2) or
    // (1, 1) it pops the leave box, whose yes goes to the main level. ReturnMain() shows the same
    // leave box, but its yes asks the engine to quit. An empty effect is the no answer.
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
        GwGameEngine oEngine; // fresh quit request and next level
        m_oRaces.m_vLog.clear();
        m_oRaces.m_iSessionType = oCase.iSessionType;
        m_oRaces.m_iRaceMode = oCase.iRaceMode;
        EXPECT_EQ(Results(oCase.szCall), 0) << oCase.szCall;
        const Game::ShownMessageBox* pShown = Boxes().GetShownBox();
        ASSERT_NE(pShown, nullptr) << oCase.szCall;
        EXPECT_EQ(pShown->m_sName, oCase.szBox) << oCase.szCall;
        EXPECT_EQ(pShown->m_iPlayer, 1) << oCase.szCall;
        EXPECT_EQ(pShown->m_iTitleText, oCase.iTitle) << oCase.szCall;
        EXPECT_EQ(pShown->m_iPromptText, oCase.iPrompt) << oCase.szCall;
        EXPECT_TRUE(m_oRaces.m_vLog.empty()) << oCase.szCall; // nothing runs before the answer

        // Queuing does not run anything yet: the callback fires in the Update() that follows.
        Boxes().QueueAnswer(oCase.eAnswer);
        Boxes().Update();
        // The three possible effects are joined into one string, so an unwanted second one breaks
        // the comparison: a finished race that also quit would read "FinishRacequit". The level
        // path serves as the label for HasNextLevel().
        std::string sEffect = m_oRaces.m_vLog.empty() ? "" : m_oRaces.m_vLog.back();
        sEffect += oEngine.IsQuitRequested() ? "quit" : "";
        sEffect += oEngine.HasNextLevel() ? "DATA:/LEVELS/MAIN/MAIN.CLM" : "";
        EXPECT_EQ(sEffect, oCase.sEffect) << oCase.szCall << " answer " << oCase.eAnswer;
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped());
    }
}

TEST_F(GwGameEngineLuaTest, ARestartWithoutAskingRunsAtTheNextTimedEventPass)
{
    // A missing argument and false mean the same: no question is asked.
    for (const char* szCall : {"RestartLevel()", "RestartLevel(false)"})
    {
        m_oRaces.m_vLog.clear();
        Lua(std::string("GwGameEngine.") + szCall);
        EXPECT_TRUE(m_oRaces.m_vLog.empty()) << szCall;
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped()) << szCall;
        // A pass of zero seconds is enough, so the restart is due at once and not after a delay.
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
    // A race launched by name gets path 0, three laps, nine opponents and mode 0. A missing name
    // is still looked up, as an empty one, and is not found, so nothing is chosen.
    // LaunchQuickRace() only prepares the race and sets no level here.
    const Case aCases[] = {
        {"LaunchNextRace('Track1')", {"Find Track1", "Choose Track1 0 3 9 0"}, "DATA:/LEVELS/T1/T1.CLM"},
        {"LaunchNextRace('Nowhere')", {"Find Nowhere"}, nullptr},
        {"LaunchNextRace()", {"Find "}, nullptr},
        {"LaunchQuickRace()", {"PrepareQuickRace"}, nullptr},
    };
    for (const Case& oCase : aCases)
    {
        // A new engine for each row, because a next level set by the first row would otherwise
        // still be there for the rows that expect none.
        GwGameEngine oEngine;
        m_oRaces.m_vLog.clear();
        Lua(std::string("GwGameEngine.") + oCase.szCall);
        EXPECT_EQ(m_oRaces.m_vLog, oCase.vLog) << oCase.szCall;
        EXPECT_EQ(oEngine.HasNextLevel(), oCase.szNextLevel != nullptr) << oCase.szCall;
    }
}

// The screen borrows the Cancel prompt of the pad in control while it is open and hides the GUI menu.
TEST_F(GwGameEngineLuaTest, ScreensOverTheRaceBorrowThePlayersCancelPromptUntilTheyClose)
{
    FakeHud oHud;
    FakeOverlay oStats;
    FakeOverlay oHowToPlay;
    m_oRaces.m_pStats = &oStats;
    m_oRaces.m_pHowToPlay = &oHowToPlay;
    struct Case
    {
        const char* szCall;
        FakeOverlay* pScreen;
        FakeOverlay* pOther;
    };
    // The second screen of each row is there to show that only the requested one opens.
    const Case aCases[] = {{"ShowStatistics()", &oStats, &oHowToPlay},
                           {"ShowHowToPlay()", &oHowToPlay, &oStats}};
    InputManager::GetInstance().SetCurrentInputPlayer(1);
    for (const Case& oCase : aCases)
    {
        Graphics::FlashRenderer& oPrompt = *oHud.m_aPrompts[1];
        Lua(std::string("GwGameEngine.") + oCase.szCall);
        EXPECT_EQ(oCase.pScreen->m_iPlayer, 1) << oCase.szCall;
        EXPECT_EQ(oPrompt.GetParent(), oCase.pScreen->m_pRoot.Get()) << oCase.szCall;
        EXPECT_TRUE(oPrompt.IsVisible()) << oCase.szCall;
        EXPECT_TRUE(oPrompt.IsPlaying()) << oCase.szCall;
        EXPECT_EQ(oPrompt.GetClip(), "idle") << oCase.szCall;
        EXPECT_TRUE(oHud.m_aTexts[1] == u"%%Cancel%% Back") << oCase.szCall;
        // The other player's prompt must stay in its own panel.
        EXPECT_EQ(oHud.m_aPrompts[0]->GetParent(), oHud.m_aPanels[0].Get()) << oCase.szCall;
        EXPECT_TRUE(QelGuiManager::GetInstance().IsMenuHidden()) << oCase.szCall;
        EXPECT_FALSE(oCase.pOther->m_pOnClosed) << oCase.szCall;
        ASSERT_TRUE(oCase.pScreen->m_pOnClosed) << oCase.szCall;

        // Plays the closing of the screen: the callback has to return the prompt to its panel,
        // hide it and bring the menu back.
        EXPECT_EQ(oCase.pScreen->m_pOnClosed->Call(), 0) << oCase.szCall;
        // Drops the used callback; the next row checks that this screen, then the other one, holds
        // none.
        oCase.pScreen->m_pOnClosed.Reset();
        EXPECT_EQ(oPrompt.GetParent(), oHud.m_aPanels[1].Get()) << oCase.szCall;
        EXPECT_FALSE(oPrompt.IsVisible()) << oCase.szCall;
        EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden()) << oCase.szCall;
    }
}

// No FakeHud is built here. The screen must still open and receive its close callback, and that
// callback must cope with having no prompt to give back while it still shows the menu again.
TEST_F(GwGameEngineLuaTest, WithoutAHudAScreenOpensWithoutAPrompt)
{
    FakeOverlay oStats;
    m_oRaces.m_pStats = &oStats;
    Lua("GwGameEngine.ShowStatistics()");
    ASSERT_TRUE(oStats.m_pOnClosed);
    EXPECT_TRUE(oStats.m_pRoot->GetChildren().empty());
    EXPECT_EQ(oStats.m_pOnClosed->Call(), 0);
    EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());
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
    // Switching to 2 only moves the hovered tab, while 5 also switches the state; asking for the
    // current state does nothing, even with another tab hovered. A choice made while another tab
    // is hovered first moves the hover back to the current state, as SetColor shows with 1 and 2.
    // Fractions are cut, so 2.9 selects 2. An open box, a busy showroom or blocked input each stop
    // the ordinary choices, and being busy stops the box's own buttons too.
    const Case aCases[] = {
        {"HalvardSwitchState(2)", 1, 1, false, false, true, "SetHoveredTab 2"},
        {"HalvardSwitchState(5)", 1, 1, false, false, true, "SetHoveredTab 5, SwitchState 5"},
        {"HalvardSwitchState(1)", 1, 3, false, false, true, ""},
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
        m_oShowRoom.m_iHovered = oCase.iHovered;
        m_oShowRoom.m_bMessageBoxOpen = oCase.bMessageBoxOpen;
        m_oShowRoom.m_bBusy = oCase.bBusy;
        m_oShowRoom.m_bInputAllowed = oCase.bInputAllowed;
        EXPECT_EQ(Results(oCase.szCall), 0) << oCase.szCall;
        EXPECT_EQ(m_oShowRoom.m_sLog, oCase.szLog) << oCase.szCall;
    }
}

// Until their managers exist the functions that need them do nothing; the rest still work.
TEST_F(GwGameEngineLuaTest, WithoutTheirManagersTheFunctionsDoNothing)
{
    // Only the registrations are removed. The fakes themselves live on, so their empty logs after
    // the loop prove that no call reached them.
    GwRaceSessionInterface::SetInstance(nullptr);
    GwFrontEndInterface::SetInstance(nullptr);
    GwShowRoomInterface::SetInstance(nullptr);
    for (const char* szCall :
         {"RestartLevel(true)", "RestartLevel()", "LaunchNextRace('Track1')", "LaunchQuickRace()",
          "LaunchLeaderBoard()", "ShowHowToPlay()", "ShowStatistics()", "HalvardSwitchState(5)",
          "HalvardSetColor(1)", "HalvardSetMsgbox(1)"})
    {
        EXPECT_EQ(Results(szCall), 0) << szCall;
        // Gives a restart queued by mistake the chance to run before the checks.
        QelScriptEventManager::GetInstance().Update(0.0f);
        EXPECT_FALSE(Boxes().IsAMessageBoxPoped()) << szCall;
        EXPECT_FALSE(m_oEngine.HasNextLevel()) << szCall;
    }
    EXPECT_TRUE(m_oRaces.m_vLog.empty());
    EXPECT_TRUE(m_oShowRoom.m_sLog.empty());
    EXPECT_EQ(m_oFrontEnd.m_iOpened, 0);
    EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());

    // Leaving needs only the engine.
    Lua("GwGameEngine.GiveUp()");
    ASSERT_TRUE(Boxes().IsAMessageBoxPoped());
    // With no race manager to report a time trial, GiveUp() pops the ordinary leave box.
    EXPECT_EQ(Boxes().GetShownBox()->m_sName, "GuiGiveUp");
    Boxes().QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    Boxes().Update();
    EXPECT_TRUE(m_oEngine.HasNextLevel());

    // Registering the front end again is enough, without a new binding: the function looks its
    // instance up at each call, so managers may come and go after the table is bound.
    GwFrontEndInterface::SetInstance(&m_oFrontEnd);
    Lua("GwGameEngine.LaunchLeaderBoard()");
    EXPECT_EQ(m_oFrontEnd.m_iOpened, 1);
}
