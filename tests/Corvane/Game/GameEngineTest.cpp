/*
 * Runs a whole engine inside the test process, from command line to shut-down, and checks in which
 * order things happened. RecordingEngine replaces the engine's hooks with ones that append a line
 * to TestRecorder::s_oLog, and the recorder component in a level's actor writes to the same log. A
 * test writes its data files, lets the fixture's Run build the arguments, then compares the log,
 * or the part of it that it filters out, with an expected list. Tests that need more derive a
 * local engine and override single hooks. The log is static and shared, so it has to be cleared
 * before a run whose whole content counts.
 */
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/LoadingScreen.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/NetworkManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HHParticleEffectInstance.h"
#include "Corvane/Graphics/RenderEntity.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelCameraMode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/RecordingCallback.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// An engine that writes each hook it gets into the recorders' log, and can fail one start-up step.
class RecordingEngine : public QelGameEngine
{
public:
    // The step name as given to Note, without the "engine:" prefix. A name that no hook passes to
    // Note fails nothing.
    std::string m_sFailStep;
    // The frame whose OnManage asks to quit. The count is compared after it is raised, so it is 1
    // or more and the default of -1 leaves the end of the run to "--frames".
    int m_iQuitAfterFrames = -1;
    // Counts calls of this class's OnManage. A derived engine that overrides OnManage without
    // calling it leaves the count at 0, and m_iQuitAfterFrames without effect.
    int m_iFrames = 0;

    // Logs first and decides on the failure afterwards, so a step that fails is still in the log,
    // and is its last entry if nothing runs after it.
    int Note(const char* szStep)
    {
        TestRecorder::s_oLog.push_back(std::string("engine:") + szStep);
        return m_sFailStep == szStep ? CV_E_MISSING : CV_OK;
    }

    // The engine's own classes go in first, then the test components, among them the
    // 'TestRecorder' class that One.clm names. The hook returns nothing, so m_sFailStep cannot
    // make this step fail.
    void RegisterComponents(GameServices::ObjectFactory* pFactory) override
    {
        QelGameEngine::RegisterComponents(pFactory);
        RegisterTestComponents();
        Note("RegisterComponents");
    }
    // Like the step hooks below, this one only logs and does not call the engine's own version.
    // The engine's Lua tables are therefore not bound unless a derived engine calls
    // QelGameEngine's method itself, as MenuEngine does.
    int BindLuaFunctions(Core::LUAEngine*) override { return Note("BindLuaFunctions"); }
    int LoadLocalisation() override { return Note("LoadLocalisation"); }
    int ConfigurePhysics(Physics::PhysicsManagerDesc*) override { return Note("ConfigurePhysics"); }
    int ConfigureRenderer(Graphics::RendererDesc&, Graphics::GraphicsDescDX9&) override
    {
        return Note("ConfigureRenderer");
    }
    int CreateProfile() override { return Note("CreateProfile"); }
    int CreateLoadingScreen() override { return Note("CreateLoadingScreen"); }
    int CreateNetworkManager() override { return Note("CreateNetworkManager"); }
    int CreateGameManagers() override { return Note("CreateGameManagers"); }
    int AddMenuDebugEntries() override { return Note("AddMenuDebugEntries"); }
    int DestroyGameManagers() override { return Note("DestroyGameManagers"); }
    int OnLevelLoaded(Game::GameContext*) override { return Note("OnLevelLoaded"); }
    int OnLevelUnLoaded(Game::GameContext*) override { return Note("OnLevelUnLoaded"); }
    // Quitting from here does not cut the frame short: with m_iQuitAfterFrames at 3 the engine
    // still reports three frames run. The result is 0 whatever Note says, so a frame cannot be
    // made to fail through m_sFailStep.
    int OnManage(Game::GameContext*) override
    {
        Note("OnManage");
        if (++m_iFrames == m_iQuitAfterFrames)
        {
            QuitToMain();
        }
        return 0;
    }
    // Keeps the state as it is once the components had their PostUpdate, one entry for each frame.
    int OnPostUpdate(Game::GameContext*) override
    {
        m_vStates.push_back(GetState());
        return Note("OnPostUpdate");
    }
    // Keeps the state but writes no log entry, which is why the expected logs show no level-ready
    // step between "engine:OnLevelLoaded" and the frames.
    int OnLevelReady(Game::GameContext*) override
    {
        m_vStates.push_back(GetState());
        return 0;
    }

    std::vector<int> m_vStates; // the engine's state in each level-ready and post-update hook
};

// Gives each test two small levels and a way to start an engine on the fixture's own data and
// profile folders.
class GameEngineTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The log is static and outlives a test; entries of the test before would otherwise stand
        // ahead of this one's.
        TestRecorder::s_oLog.clear();
        // The tests ask for this file as "DATA:/LEVELS/ONE.CLM", so they also depend on virtual
        // paths being found whatever their case. The actor's name becomes the prefix of its
        // component's entries, as in "Racer:Start".
        m_oData.WriteFile("Levels/One.clm",
                          "Actors = { { Name = 'Racer', Components = { { Class = 'TestRecorder' } } } }");
        // This level's actor has no component, so it adds nothing to the log. Tests that look only
        // at engine entries use it.
        m_oData.WriteFile("Levels/Two.clm", "Actors = { { Name = 'Menu' } }");
    }

    // Takes the arguments by value because the engine wants writable char pointers; the copies
    // live here until the engine's Run returns.
    int Run(RecordingEngine& oEngine, std::vector<std::string> oArguments)
    {
        // Puts the program name and the common options in front, so the test's own options come
        // last on the command line.
        oArguments.insert(oArguments.begin(), {"engine", "--quiet", "--data", m_oData.GetPath().string(),
                                               "--profile", m_oProfile.GetPath().string()});
        // The pointers are collected only after the insert above, which may move the strings and
        // would leave earlier pointers dangling. No null pointer closes the array, so the count
        // passed to Run is its only bound.
        std::vector<char*> oArgv;
        for (std::string& sArgument : oArguments)
        {
            oArgv.push_back(sArgument.data());
        }
        GenericStartupParameters oParameters;
        return oEngine.Run(static_cast<int>(oArgv.size()), oArgv.data(), oParameters);
    }
};

} // namespace

// Compares the complete log, so a hook that is added, dropped or moved in the engine shows up here
// first. The actor is initialised before the engine hears of the level and started after it, and
// the managers are destroyed only once the level is gone.
TEST_F(GameEngineTest, StartUpFramesAndShutDownRunInTheirOrder)
{
    RecordingEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM", "--frames", "1"}), 0);
    const std::vector<std::string> oExpected = {
        "engine:RegisterComponents", "engine:BindLuaFunctions", "engine:LoadLocalisation",
        "engine:ConfigurePhysics", "engine:ConfigureRenderer", "engine:CreateProfile",
        "engine:CreateLoadingScreen", "engine:CreateNetworkManager", "engine:CreateGameManagers",
        "engine:AddMenuDebugEntries",
        // the level's life
        "Racer:PostObjectInit", "engine:OnLevelLoaded", "Racer:Start",
        // one frame
        "engine:OnManage", "Racer:Manage", "Racer:BeforePhysicsStep", "Racer:AfterPhysicsStep",
        "Racer:PostStep", "Racer:PostManage", "Racer:PostUpdate", "engine:OnPostUpdate",
        // shut-down
        "Racer:Stop", "engine:OnLevelUnLoaded", "engine:DestroyGameManagers"};
    EXPECT_EQ(TestRecorder::s_oLog, oExpected);
    EXPECT_EQ(oEngine.GetFramesRun(), 1);
}

TEST_F(GameEngineTest, InTheEditorTheFrameEndsWithTheGizmos)
{
    RecordingEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--editor", "--level", "DATA:/LEVELS/ONE.CLM", "--frames", "1"}), 0);
    // The mode is read after the run has ended, so the context has to keep it past shut-down.
    EXPECT_TRUE(QelGameContext::GetInstance().IsEditorMode());
    const auto itFrame =
        std::find(TestRecorder::s_oLog.begin(), TestRecorder::s_oLog.end(), "engine:OnManage");
    // Ten entries from the frame's first one: nine belong to the frame, and the tenth,
    // "Racer:Stop", is the start of shut-down. Including it proves that nothing else follows the
    // gizmos in the frame.
    const std::vector<std::string> oFrame(itFrame, itFrame + 10);
    const std::vector<std::string> oExpected = {
        "engine:OnManage", "Racer:Manage",     "Racer:BeforePhysicsStep", "Racer:AfterPhysicsStep",
        "Racer:PostStep",  "Racer:PostManage", "Racer:PostUpdate",        "engine:OnPostUpdate",
        "Racer:DrawGizmo", "Racer:Stop"};
    EXPECT_EQ(oFrame, oExpected);
}

TEST_F(GameEngineTest, TheEngineIsInGameFromALevelsReadyHookUntilItUnloads)
{
    RecordingEngine oEngine;
    EXPECT_EQ(oEngine.GetState(), Game::GameEngine::s_iStateIdle);
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM", "--frames", "2"}), 0);
    // The first value comes from OnLevelReady, which still sees the idle state; the engine turns
    // to in-game after that hook returns. The other two come from the post-updates of the two
    // frames.
    EXPECT_EQ(oEngine.m_vStates,
              (std::vector<int>{Game::GameEngine::s_iStateIdle, Game::GameEngine::s_iStateInGame,
                                Game::GameEngine::s_iStateInGame}));
    // The level is unloaded during shut-down, and that brings the state back to idle before Run
    // returns.
    EXPECT_EQ(oEngine.GetState(), Game::GameEngine::s_iStateIdle);
}

// ConfigureRenderer comes after the physics step and before the profile. As the last entry in the
// log it shows that no later step ran, and that DestroyGameManagers is not called for a start-up
// that did not get as far as the managers.
TEST_F(GameEngineTest, AFailedStartUpStepStopsStartUpAndIsTheResult)
{
    RecordingEngine oEngine;
    oEngine.m_sFailStep = "ConfigureRenderer";
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM", "--frames", "5"}), CV_E_MISSING);
    EXPECT_EQ(TestRecorder::s_oLog.back(), "engine:ConfigureRenderer");
    EXPECT_EQ(oEngine.GetFramesRun(), 0);
}

// Unlike a failure in an earlier step, one in CreateGameManagers is followed by
// DestroyGameManagers, because some managers may exist by then. An override of DestroyGameManagers
// must therefore cope with a creation that stopped halfway.
TEST_F(GameEngineTest, FailedManagersAreStillDestroyed)
{
    RecordingEngine oEngine;
    oEngine.m_sFailStep = "CreateGameManagers";
    EXPECT_EQ(Run(oEngine, {"--frames", "5"}), CV_E_MISSING);
    EXPECT_EQ(TestRecorder::s_oLog.back(), "engine:DestroyGameManagers");
}

TEST_F(GameEngineTest, LevelChangesKeepTheModeAndQuitEndsTheRun)
{
    // Sets the mode in the first level and reads it back in the second. Both hooks here replace
    // the logging one, so the level's loading leaves no log entry.
    struct ModeKeeper : RecordingEngine
    {
        int OnLevelLoaded(Game::GameContext*) override
        {
            if (GetCurrentLevelPath() == "DATA:/LEVELS/ONE.CLM")
            {
                SetMode(2);
                // Asking for a level from inside the loaded hook only marks it as next; the hook
                // then runs a second time for that level and takes the other branch.
                SetNextLevel("DATA:/LEVELS/TWO.CLM");
            }
            else
            {
                m_iModeInSecondLevel = GetMode();
            }
            return 0;
        }
        // Starts at a value other than 2, so the check fails both when the mode is lost and when
        // the second level is not loaded.
        int m_iModeInSecondLevel = 0;
    };
    ModeKeeper oEngine;
    // No "--frames" is given in this test, so the quit in the third frame is what ends the run.
    oEngine.m_iQuitAfterFrames = 3;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM"}), 0);
    EXPECT_EQ(oEngine.m_iModeInSecondLevel, 2);
    EXPECT_EQ(oEngine.GetFramesRun(), 3);
    // Every frame step simulates 1/60 s whatever the real time spent: three frames make 0.05 s.
    EXPECT_NEAR(oEngine.GetSimulatedSeconds(), 3.0 / 60.0, 1e-6);
}

// A level's script (the ".lua" beside it) runs in the table "Level" before the level's hooks; a level without
// one leaves no "Level" of the level before.
TEST_F(GameEngineTest, EachLevelsScriptRunsInTheLevelTableOfThatLevel)
{
    struct ScriptChecker : RecordingEngine
    {
        int OnLevelLoaded(Game::GameContext*) override
        {
            const bool bFirst = GetCurrentLevelPath() == "DATA:/LEVELS/ONE.CLM";
            // DoString gives 0 when the chunk ran without an error, and a failed assert is an
            // error, so the flag holds the Lua condition's outcome. In the first level, "Greet ==
            // nil" shows that the function went into the level's table and not among the globals.
            // Index 0 is for One, index 1 for Two.
            m_aHeld[bFirst ? 0 : 1] =
                Core::LuaScript::GetInstance()->DoString(
                    bFirst ? "assert(Level.Greet() == 'one' and Greet == nil)" : "assert(Level == nil)") == 0;
            if (bFirst)
            {
                SetNextLevel("DATA:/LEVELS/TWO.CLM");
            }
            return 0;
        }
        // Both start as false, so a loaded hook that did not run for one of the levels fails the
        // test too.
        bool m_aHeld[2] = {false, false};
    };
    // Only One gets a script. Two has none beside it, which is the case where the old "Level"
    // table has to disappear.
    m_oData.WriteFile("Levels/One.lua", "function Greet() return 'one' end");
    ScriptChecker oEngine;
    oEngine.m_iQuitAfterFrames = 3;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM"}), 0);
    EXPECT_TRUE(oEngine.m_aHeld[0]);
    EXPECT_TRUE(oEngine.m_aHeld[1]);
}

// The pause event (39) opens the in-game menu in a race level whose race leaves it unblocked: the menu the
// level's script names, else the pause menu. The pause counter is 1 while it is open and 0 again once the
// menu's own action closes it; the level's change closes it too.
TEST_F(GameEngineTest, ThePauseEventOpensTheLevelsInGameMenuInARaceLevel)
{
    struct MenuEngine : RecordingEngine
    {
        // The description's path is set at construction, so it is known before Run starts reading
        // tuning files. The test writes the file to the "Tuning" folder of the data folder.
        MenuEngine() { SetMenuDescription("Tuning:/Menus.cfg"); }
        bool IsRaceLevel() const override { return m_bRace; }
        // The menus' actions reach the engine's Lua tables.
        int BindLuaFunctions(Core::LUAEngine* pEngine) override
        {
            // Names QelGameEngine outright because RecordingEngine's version only logs. Without
            // this call 'QelGuiMenu.Depop()' would have no table to act on and the menu would stay
            // open.
            QelGameEngine::BindLuaFunctions(pEngine);
            return RecordingEngine::BindLuaFunctions(pEngine);
        }
        int CreateGameManagers() override
        {
            // Written in both directions for every case, since the GUI manager is a shared
            // instance and a block set by one run should not decide the next.
            QelGuiManager::GetInstance().SetBlockInGameMenu(m_bBlocked);
            return RecordingEngine::CreateGameManagers();
        }
        // What each frame's step left, as "pause counter:menu".
        int OnManage(Game::GameContext* pContext) override
        {
            // An open menu gives "1:DriveMenu"; with none open the entry is "0:-", where the dash
            // is the mark for closed. A counter and a menu that disagree would give a string that
            // matches neither form.
            m_vFrames.push_back(std::to_string(GetPauseCounter()) + ":" +
                                QelGuiManager::GetInstance().GetCurrentMenu() +
                                (IsInGameMenuOpen() ? "" : "-"));
            // One entry is added in each frame, so a size of 8 means frame 8. The menu opened in
            // frame 7 is still open then, which lets the level change be what closes it.
            if (m_vFrames.size() == 8)
            {
                SetNextLevel("DATA:/LEVELS/TWO.CLM");
            }
            return RecordingEngine::OnManage(pContext);
        }
        bool m_bRace = true;
        bool m_bBlocked = false;
        std::vector<std::string> m_vFrames;
    };
    // Each menu has a single entry whose action closes the menu, so Validate on the first entry is
    // enough to leave it.
    m_oData.WriteFile("Tuning/Menus.cfg",
                      "PauseMenu = { { Text = 'GUI_RESUME', Action = 'QelGuiMenu.Depop()' } }\n"
                      "DriveMenu = { { Text = 'GUI_RESUME', Action = 'QelGuiMenu.Depop()' } }\n");
    m_oData.WriteFile("Levels/Three.clm", "Actors = { { Name = 'Drive' } }");
    // Names the menu in the level's own script. One has no script in this test, so it stands for
    // the fallback to 'PauseMenu'.
    m_oData.WriteFile("Levels/Three.lua", "InGameMenu = 'DriveMenu'");
    // Pause in frame 2, Validate (the menu's closing action) in frame 5, pause again in frame 7; the level
    // changes at the end of frame 8.
    m_oData.WriteFile("Input/Pause.lua", "Events = {\n"
                                         "  { frame = 2, player = 0, event = 39, state = 'pressed' },\n"
                                         "  { frame = 3, player = 0, event = 39, state = 'released' },\n"
                                         "  { frame = 5, player = 1, event = 38, state = 'pressed' },\n"
                                         "  { frame = 6, player = 1, event = 38, state = 'released' },\n"
                                         "  { frame = 7, player = 1, event = 39, state = 'pressed' },\n"
                                         "}\n");
    const auto Opened = [](const char* szMenu)
    {
        const std::string sOpen = std::string("1:") + szMenu;
        // One entry for each of ten frames: closed in 1, open in 2 to 4, closed in 5 and 6, open
        // again in 7 and 8, closed in 9 and 10. The entry changes in the very frame of its event,
        // so input and menus are handled before OnManage. Player 0 opens the menu first, while
        // player 1 closes and reopens it.
        return std::vector<std::string>{"0:-", sOpen, sOpen, sOpen, "0:-", "0:-", sOpen, sOpen, "0:-", "0:-"};
    };
    // The same input plays in these runs, but neither the counter nor the menu may move in any of
    // the ten frames.
    const std::vector<std::string> vNever(10, "0:-");
    // The first two cases tell the script's menu from the fallback. The last two each change one
    // flag of the first case, so each condition is shown to be enough on its own to keep the menu
    // shut.
    const struct
    {
        const char* szLevel;
        bool bRace;
        bool bBlocked;
        std::vector<std::string> vFrames;
    } aCases[] = {
        {"DATA:/LEVELS/THREE.CLM", true, false, Opened("DriveMenu")},
        {"DATA:/LEVELS/ONE.CLM", true, false, Opened("PauseMenu")},
        {"DATA:/LEVELS/THREE.CLM", false, false, vNever},
        {"DATA:/LEVELS/THREE.CLM", true, true, vNever},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << oCase.szLevel << " race=" << oCase.bRace << " blocked=" << oCase.bBlocked);
        // A new engine for each case starts with an empty m_vFrames, so no clearing is needed
        // between cases.
        MenuEngine oEngine;
        oEngine.m_bRace = oCase.bRace;
        oEngine.m_bBlocked = oCase.bBlocked;
        EXPECT_EQ(
            Run(oEngine, {"--level", oCase.szLevel, "--input", "DATA:/INPUT/PAUSE.LUA", "--frames", "10"}),
            0);
        EXPECT_EQ(oEngine.m_vFrames, oCase.vFrames);
    }
}

// A run whose options are refused starts nothing: no start-up step, no frame, the usage error.
TEST_F(GameEngineTest, RefusedOptionsEndTheRunBeforeItStarts)
{
    // The rows cover a level that does not exist, values that are malformed or out of range,
    // options without their value, an unknown option, a log that cannot be opened, and options
    // that do not go together. "--laps 3" and "--players 2" stand here without "--race", and the
    // last row asks for a championship and a race at once. The name of 33 characters is built to
    // be too long.
    const std::vector<std::vector<std::string>> aCases = {
        {"--level", "DATA:/LEVELS/MISSING.CLM", "--frames", "2"},
        {"--frames", "abc"},
        {"--frames", "-3"},
        {"--frames"},
        {"--fast"},
        {"--laps", "3"},
        {"--race", "Track1", "--opponents", "x3"},
        {"--players", "2"},
        {"--race", "Track1", "--players", "3"},
        {"--gui-log", "/no/such/folder/gui.log"},
        {"--pace", "0"},
        {"--pace", "fast"},
        {"--online", std::string(33, 'q')},
        {"--player-name"},
        {"--online-players", "4"},
        {"--net-record"},
        {"--online", "quick", "--online-players", "0"},
        {"--championship", "one"},
        {"--championship", "-1"},
        {"--championship", "1", "--race", "Track1"},
    };
    for (const std::vector<std::string>& vArgs : aCases)
    {
        // Cleared for each row, so the check for an empty log speaks of this row's run alone.
        TestRecorder::s_oLog.clear();
        RecordingEngine oEngine;
        EXPECT_EQ(Run(oEngine, vArgs), QelGameEngine::s_iUsageError) << vArgs[0];
        EXPECT_EQ(oEngine.GetFramesRun(), 0) << vArgs[0];
        // Not even "engine:RegisterComponents", the first step, may be there: the options are
        // judged before any hook is called.
        EXPECT_TRUE(TestRecorder::s_oLog.empty()) << vArgs[0];
    }
}

// Help wins over the other options: "--frames 2" is valid, yet no frame runs and the result is 0
// instead of the usage error.
TEST_F(GameEngineTest, HelpListsTheOptionsAndRunsNothing)
{
    RecordingEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--help", "--frames", "2"}), 0);
    EXPECT_EQ(oEngine.GetFramesRun(), 0);
    EXPECT_TRUE(TestRecorder::s_oLog.empty());
    const std::string sUsage = EngineOptions::GetUsage();
    // The list is kept by hand, so a new option has to be added here to have its place in the
    // usage text checked.
    for (const char* szOption :
         {"--data", "--profile", "--frames", "--level", "--input", "--gui-log", "--realtime", "--quiet",
          "--race", "--laps", "--opponents", "--players", "--championship", "--online", "--online-players",
          "--net-record", "--pace", "--player-name", "--help"})
    {
        EXPECT_NE(sUsage.find(szOption), std::string::npos) << szOption;
    }
}

// The engine alone knows no quick race and no championship: it refuses either once the first level is in.
TEST_F(GameEngineTest, AQuickRaceIsTheGamesToPlay)
{
    // These options are well formed and pass the first check, unlike those of
    // RefusedOptionsEndTheRunBeforeItStarts. The refusal comes later, so the result is the same
    // usage error but the log already holds start-up and the loaded level.
    for (const std::vector<std::string>& vRace :
         {std::vector<std::string>{"--race", "Track1"}, std::vector<std::string>{"--championship", "0"}})
    {
        TestRecorder::s_oLog.clear();
        RecordingEngine oEngine;
        std::vector<std::string> vArgs = {"--level", "DATA:/LEVELS/ONE.CLM", "--frames", "2"};
        vArgs.insert(vArgs.end(), vRace.begin(), vRace.end());
        EXPECT_EQ(Run(oEngine, vArgs), QelGameEngine::s_iUsageError) << vRace[0];
        EXPECT_EQ(oEngine.GetFramesRun(), 0);
        // Pins the moment of the refusal: the first level was loaded, and still no frame has run.
        EXPECT_NE(std::find(TestRecorder::s_oLog.begin(), TestRecorder::s_oLog.end(), "engine:OnLevelLoaded"),
                  TestRecorder::s_oLog.end());
    }
}

// The engine alone has no online play either.
TEST_F(GameEngineTest, OnlinePlayIsTheGamesToPlay)
{
    // "quick" is accepted as a value, so the error comes from the engine having nothing to play
    // online with. Only the result and the frame count are checked here, not how far start-up got.
    RecordingEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM", "--online", "quick", "--frames", "2"}),
              QelGameEngine::s_iUsageError);
    EXPECT_EQ(oEngine.GetFramesRun(), 0);
}

// A network manager that writes down the engine's calls.
class RecordingNetwork : public Game::NetworkManager
{
public:
    // Calls the base first so that the script table is really registered, then logs. The methods
    // below replace the base's work altogether and only leave their entry.
    void RegisterScript(lua_State* pState) override
    {
        NetworkManager::RegisterScript(pState);
        TestRecorder::s_oLog.push_back("network:RegisterScript");
    }
    int Update() override
    {
        TestRecorder::s_oLog.push_back("network:Update");
        return 0;
    }
    void PostUpdate() override { TestRecorder::s_oLog.push_back("network:PostUpdate"); }
    void OnLoadingStarted() override { TestRecorder::s_oLog.push_back("network:OnLoadingStarted"); }
    void OnLoadingFinished() override { TestRecorder::s_oLog.push_back("network:OnLoadingFinished"); }
    int Destroy() override
    {
        TestRecorder::s_oLog.push_back("network:Destroy");
        return 0;
    }
    // Answers yes from the moment the manager exists, without any connection, which is all the
    // session test needs.
    bool IsInNetworkSession() const override { return true; }
};

// Brings in the recording network manager and changes the level during the first frame, so that
// one short run shows both the frame order and the loading notices.
class NetworkEngine : public RecordingEngine
{
public:
    int CreateNetworkManager() override
    {
        // The engine takes ownership through the unique_ptr, so the test can follow the manager
        // only through the log.
        SetNetworkManager(std::make_unique<RecordingNetwork>());
        return Note("CreateNetworkManager");
    }
    int OnManage(Game::GameContext* pContext) override
    {
        // True in the first frame only, because RecordingEngine::OnManage raises the count. The
        // check has to stand before that call; after it the count would already be 1.
        if (m_iFrames == 0)
        {
            // The run starts in this same level. Asking for the level that is already loaded still
            // counts as a change, with unloading, loading and both notices.
            SetNextLevel(Core::VirtualPath("DATA:/LEVELS/TWO.CLM"));
        }
        return RecordingEngine::OnManage(pContext);
    }
};

// The network manager gets its table after it is made, its update before the managers' and its
// post-update after everyone's, the loading notices around a level change, and Destroy at the end.
TEST_F(GameEngineTest, TheNetworkManagerRunsInEachFrameAndAroundEachLevelChange)
{
    NetworkEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "2"}), 0);
    std::vector<std::string> vNetwork;
    for (const std::string& sEntry : TestRecorder::s_oLog)
    {
        // With position 0, rfind looks only at the start of the entry, so this is a prefix test.
        // The level's own entries are left out, which keeps the expected list to the order between
        // the network manager and the engine's hooks.
        const bool bWanted = sEntry.rfind("network:", 0) == 0 || sEntry == "engine:OnManage" ||
                             sEntry == "engine:OnPostUpdate" || sEntry == "engine:CreateNetworkManager";
        if (bWanted)
        {
            vNetwork.push_back(sEntry);
        }
    }
    // The change asked for in frame 1 waits for that frame's network post-update, and is finished
    // before frame 2's network update. The first level's loading gives no notices, and Destroy
    // comes once, at shut-down.
    const std::vector<std::string> vExpected = {"engine:CreateNetworkManager",
                                                "network:RegisterScript",
                                                "network:Update",
                                                "engine:OnManage",
                                                "engine:OnPostUpdate",
                                                "network:PostUpdate",
                                                "network:OnLoadingStarted",
                                                "network:OnLoadingFinished",
                                                "network:Update",
                                                "engine:OnManage",
                                                "engine:OnPostUpdate",
                                                "network:PostUpdate",
                                                "network:Destroy"};
    EXPECT_EQ(vNetwork, vExpected);
}

// Works on a plain Game::GameEngine without running it: the answers depend on the manager alone
// and need no start-up.
TEST_F(GameEngineTest, TheEngineIsInASessionWhileItsNetworkManagerSaysSo)
{
    Game::GameEngine oEngine;
    EXPECT_FALSE(oEngine.IsInNetworkSession());
    oEngine.SetNetworkManager(std::make_unique<RecordingNetwork>());
    EXPECT_TRUE(oEngine.IsInNetworkSession());
    // RecordingNetwork overrides only the question about the session, and the engine counts as a
    // client on that basis.
    EXPECT_TRUE(oEngine.IsNetworkSessionClient());
}

TEST_F(GameEngineTest, AClipCallbackRunsFirstThingInTheFrameAfterTheClipEnded)
{
    // A clip of one frame lasts two 1/60 s frame steps.
    struct ClipEngine : RecordingEngine
    {
        // Starts the clip during start-up, so its time begins to count with the first frame. The
        // renderer is created on a movie that holds the single clip "in" of one frame.
        int CreateGameManagers() override
        {
            Core::StrongPtr<Graphics::FlashResource> pMovie(new Graphics::FlashResource("clip"));
            pMovie->AddClip("in", 1);
            Graphics::HudNodeDesc oDesc;
            oDesc.m_pFlashResource = pMovie;
            m_pRenderer.Reset(new Graphics::FlashRenderer());
            m_pRenderer->Create(oDesc);
            m_pRenderer->AutoPlay("in",
                                  new Core::Testing::RecordingCallback(TestRecorder::s_oLog, "clip:end"));
            return 0;
        }
        // Lets go of the renderer while the engine is still shutting down. As a member it would
        // otherwise live until the engine object goes, after Run has already returned.
        int DestroyGameManagers() override
        {
            m_pRenderer.Reset();
            return 0;
        }
        Core::StrongPtr<Graphics::FlashRenderer> m_pRenderer;
    };
    ClipEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "3"}), 0);
    std::vector<std::string> oFrames;
    for (const std::string& sEntry : TestRecorder::s_oLog)
    {
        if (sEntry == "engine:OnManage" || sEntry == "clip:end")
        {
            oFrames.push_back(sEntry);
        }
    }
    // The clip's end is reported between the hooks of frames 1 and 2, ahead of what the game does
    // in frame 2. Four entries for three frames also show that the callback ran just once.
    EXPECT_EQ(oFrames, (std::vector<std::string>{"engine:OnManage", "clip:end", "engine:OnManage",
                                                 "engine:OnManage"}));
}

namespace
{

// What the engines below wrote of each frame ("frame:" entries), in order.
std::vector<std::string> FrameLog()
{
    std::vector<std::string> vFrames;
    for (const std::string& sEntry : TestRecorder::s_oLog)
    {
        if (sEntry.rfind("frame:", 0) == 0)
        {
            // Cuts off the six characters of "frame:", so "frame:running" is returned as
            // "running".
            vFrames.push_back(sEntry.substr(6));
        }
    }
    return vFrames;
}

} // namespace

TEST_F(GameEngineTest, ParticleEffectsAdvanceFirstThingInEachFrame)
{
    // 0.04 s: part of a third frame step.
    struct EffectEngine : RecordingEngine
    {
        int CreateGameManagers() override
        {
            // The path given to Load names the file and, after it, the entry inside it: "Spawner"
            // is the table in Puff.hfx. Load's result is returned as the step's result, so an
            // effect that does not load ends start-up instead of showing up as "stopped".
            m_pEffect = QelGameContext::GetInstance().GetRenderer()->GetHHFxManager()->NewEffect();
            const int iResult = m_pEffect->Load("FX/PUFF.HFX/Spawner", 0);
            m_pEffect->Start(Math::Matrix34());
            return iResult;
        }
        int DestroyGameManagers() override
        {
            // Drops the reference during shut-down, before the engine's renderer goes, since the
            // member itself outlives Run.
            m_pEffect = nullptr;
            return 0;
        }
        int OnManage(Game::GameContext*) override
        {
            // Replaces the whole hook, so these frames write a single "frame:" entry and no
            // "engine:OnManage".
            TestRecorder::s_oLog.push_back(m_pEffect->Running() ? "frame:running" : "frame:stopped");
            return 0;
        }
        Core::StrongPtr<Graphics::HHParticleEffectInstance> m_pEffect;
    };
    m_oData.WriteFile("FX/Puff.hfx", "Spawner = { Duration = 0.04 }");
    EffectEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "3"}), 0);
    // After one, two and three steps the effect has run 0.017, 0.033 and 0.05 s against a duration
    // of 0.04. The hook of frame 3 sees "stopped" only because the third step was taken before it;
    // with the step after the hook it would have seen 0.033 s and "running".
    EXPECT_EQ(FrameLog(), (std::vector<std::string>{"running", "running", "stopped"}));
}

TEST_F(GameEngineTest, SoundsPlayOnFirstThingInEachFrame)
{
    // 0.04 s: part of a third frame step.
    struct SoundEngine : RecordingEngine
    {
        int CreateGameManagers() override
        {
            Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
            // The event is registered by its file's path, and the number it gets is what Play
            // takes.
            m_hSound =
                pDriver->Play(static_cast<std::uint32_t>(pDriver->RegisterEvent("DATA:/SOUNDS/CLICK.CAF")),
                              nullptr, Audio::PlaySettings());
            // A sound that could not start fails the step. Otherwise an empty handle would only
            // show as "ended" in the frames and hide the cause.
            return m_hSound ? 0 : CV_E_MISSING;
        }
        int DestroyGameManagers() override
        {
            m_hSound = nullptr;
            return 0;
        }
        int OnManage(Game::GameContext*) override
        {
            const bool bPlaying = Audio::AudioDriver::GetInstance()->IsPlaying(m_hSound);
            TestRecorder::s_oLog.push_back(bPlaying ? "frame:playing" : "frame:ended");
            return 0;
        }
        Audio::SoundHandle m_hSound;
    };
    // The sound file of the tests is a short text that gives the length in seconds.
    m_oData.WriteFile("Sounds/Click.caf", "Length = 0.04");
    SoundEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "3"}), 0);
    // The same count as for the effect: 0.033 s have passed in frame 2 and 0.05 s in frame 3, and
    // the driver is updated before the hook asks.
    EXPECT_EQ(FrameLog(), (std::vector<std::string>{"playing", "playing", "ended"}));
}

TEST_F(GameEngineTest, EachFrameEndsWithItsRenderEntitiesPreparedUnderANewStamp)
{
    // Writes down each preparation with its stamp, so the log shows both the moment and the value.
    struct LoggingEntity : Graphics::RenderEntity
    {
        void PrepareForRender(std::uint32_t uStamp) override
        {
            TestRecorder::s_oLog.push_back("prepare:" + std::to_string(uStamp));
        }
    };
    struct RenderEngine : RecordingEngine
    {
        int CreateGameManagers() override
        {
            // Creating the entity is enough to have it prepared; nothing here adds it to a scene
            // or a level.
            m_pEntity = new LoggingEntity();
            return 0;
        }
        int DestroyGameManagers() override
        {
            // The entity has to go with the managers, before Run returns, and not with the engine
            // object.
            m_pEntity = nullptr;
            return 0;
        }
        Core::StrongPtr<LoggingEntity> m_pEntity;
    };
    RenderEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM", "--frames", "2"}), 0);
    std::vector<std::string> vPrepares;
    for (std::size_t i = 0; i < TestRecorder::s_oLog.size(); ++i)
    {
        if (TestRecorder::s_oLog[i].rfind("prepare:", 0) == 0)
        {
            vPrepares.push_back(TestRecorder::s_oLog[i]);
            // Stops the test before i - 1 could wrap around below zero on the unsigned index.
            ASSERT_GT(i, 0u);
            // Outside the editor OnPostUpdate is the last hook of a frame, so an entry right
            // behind it means that the frame's changes are done when entities are prepared.
            EXPECT_EQ(TestRecorder::s_oLog[i - 1], "engine:OnPostUpdate");
        }
    }
    ASSERT_EQ(vPrepares.size(), 2u);
    // Only the difference is checked. The stamp's first value is left open, since it may depend on
    // runs before this one in the same process.
    EXPECT_NE(vPrepares[0], vPrepares[1]);
}

namespace
{

// Writes what the game would read of Validate (event 38, player 0) in each frame's OnManage.
struct InputEngine : RecordingEngine
{
    int OnManage(Game::GameContext*) override
    {
        const Input::InputManager& rInput = Input::InputManager::GetInstance();
        // Joins two readings: the event's value in this frame, and " down" while it is held. A
        // press gives "validate:1000 down".
        TestRecorder::s_oLog.push_back("validate:" + std::to_string(rInput.GetEventState(38, 0)) +
                                       (rInput.GetEvent(38, 0).m_bDown ? " down" : ""));
        return 0;
    }
};

// Keeps the "validate:" prefix in what it returns, unlike FrameLog, so the expected lists contain
// it.
std::vector<std::string> ValidateLog()
{
    std::vector<std::string> vFrames;
    for (const std::string& sEntry : TestRecorder::s_oLog)
    {
        if (sEntry.rfind("validate:", 0) == 0)
        {
            vFrames.push_back(sEntry);
        }
    }
    return vFrames;
}

} // namespace

TEST_F(GameEngineTest, TheInputScriptFeedsEachFrameBeforeTheGameReadsIt)
{
    m_oData.WriteFile("Input/Intro.lua", "Events = {\n"
                                         "  { frame = 2, player = 0, event = 38, state = 'pressed' },\n"
                                         "  { frame = 4, player = 0, event = 38, state = 'released' },\n"
                                         "}\n");
    InputEngine oEngine;
    EXPECT_EQ(Run(oEngine,
                  {"--level", "DATA:/LEVELS/TWO.CLM", "--input", "DATA:/INPUT/INTRO.LUA", "--frames", "4"}),
              0);
    // Pressed in frame 2 and released in frame 4. The value is 1000 only in the frame of the press
    // and back to 0 in frame 3, while the held flag stays until the release. Each change is
    // visible in its own frame, so the script is applied before OnManage.
    EXPECT_EQ(ValidateLog(), (std::vector<std::string>{"validate:0", "validate:1000 down", "validate:0 down",
                                                       "validate:0"}));
    // An empty report list shows that the data was read without a complaint, so the values above
    // come from a script that was fully understood.
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

// The GUI record of a run: the input script's dumps in the profile folder, taken before their frame runs,
// and the GUI log written at the end with every frame's calls, the same for two runs.
TEST_F(GameEngineTest, AnInputScriptsDumpsAndTheGuiLogRecordTheRun)
{
    // One dump is placed by time and one by frame number, the two ways an entry can say when it is
    // due.
    m_oData.WriteFile("Input/Dumps.lua",
                      "Events = { { time = 0.05, dump = 'early' }, { frame = 4, dump = 'x' } }");
    // Asks for the level again in its third frame.
    struct LevelEngine : RecordingEngine
    {
        int OnManage(Game::GameContext* pContext) override
        {
            // Called first so that m_iFrames already includes this frame and 3 means the third.
            // NetworkEngine tests the count before the call and so starts from 0.
            RecordingEngine::OnManage(pContext);
            if (m_iFrames == 3)
            {
                SetNextLevel(Core::VirtualPath("DATA:/LEVELS/TWO.CLM"));
            }
            return 0;
        }
    };
    std::string sFirstLog;
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        SCOPED_TRACE(iRun);
        // Each run has its own log, gui0.log and gui1.log, while the dumps go to the same names
        // and the second run writes them again.
        const std::string sLog = (m_oProfile.GetPath() / ("gui" + std::to_string(iRun) + ".log")).string();
        LevelEngine oEngine;
        EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--input", "DATA:/INPUT/DUMPS.LUA",
                                "--gui-log", sLog, "--frames", "5"}),
                  0);
        const std::string sEarly = Core::Testing::TempFolder::ReadFile(m_oProfile.GetPath() / "early.txt");
        // Three frames of 1/60 s make 0.05 s, so the dump is due once three frames have run and
        // before the fourth. Only the first line is compared; what follows depends on the GUI's
        // content.
        EXPECT_EQ(sEarly.substr(0, sEarly.find('\n')), "dump \"early\" frames=3 time=0.050");
        EXPECT_TRUE(std::filesystem::exists(m_oProfile.GetPath() / "x.txt"));
        const std::string sGuiLog = Core::Testing::TempFolder::ReadFile(sLog);
        // The number in front counts frames: 0 for the first level, loaded before any frame, and 3
        // for the change asked for in the third. Two has no script, so each of its loadings clears
        // the "Level" table, and that is the Lua call recorded.
        EXPECT_EQ(sGuiLog,
                  "0 lua \"Level = nil\"\n3 level \"DATA:/LEVELS/TWO.CLM\"\n3 lua \"Level = nil\"\n");
        // The first run has nothing to be compared with, so the comparison begins with the second.
        if (iRun == 1)
        {
            EXPECT_EQ(sGuiLog, sFirstLog);
        }
        sFirstLog = sGuiLog;
    }
    // The log's switch is global, so a run has to turn it off at its end or later runs in this
    // process would go on recording.
    EXPECT_FALSE(Core::GuiLog::IsOn());
}

// The run would not be the one asked for: a missing script is refused as a missing level is, before any
// frame runs.
TEST_F(GameEngineTest, AMissingInputScriptIsRefusedAndNoFrameRuns)
{
    // The level itself exists, so the refusal can only come from the input script's path.
    InputEngine oEngine;
    EXPECT_EQ(
        Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--input", "DATA:/INPUT/NONE.LUA", "--frames", "2"}),
        QelGameEngine::s_iUsageError);
    EXPECT_EQ(oEngine.GetFramesRun(), 0);
    EXPECT_TRUE(ValidateLog().empty());
}

TEST_F(GameEngineTest, DebugTextsAndLinesHoldWhatTheCurrentFrameDrew)
{
    struct TextEngine : RecordingEngine
    {
        int OnManage(Game::GameContext*) override
        {
            // Raises the count while drawing, because RecordingEngine::OnManage is not called
            // here. The line and the box below use the new value, so all three carry the number of
            // their frame.
            Graphics::RenderUtils::Printf2D(0.0f, 0.0f, Math::Color(), "frame %d", ++m_iFrames);
            Graphics::RenderUtilsInterface::Begin(Graphics::RenderUtilsInterface::E_PRIMITIVE_LINES);
            Graphics::RenderUtilsInterface::AddVertex(
                Math::Vector3(0.0f, 0.0f, static_cast<float>(m_iFrames)), Graphics::Color32());
            Graphics::RenderUtilsInterface::End();
            GameServices::GizmoManager::AddBox(
                Math::Matrix34(), Math::Vector3(static_cast<float>(m_iFrames), 1, 1), Graphics::Color32());
            return 0;
        }
    };
    TextEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "3"}), 0);
    // Three frames drew one text each and one is left, "frame 3". The lists are emptied between
    // frames, but the last frame's content stays readable after the run.
    const std::vector<Graphics::RenderUtils::Text2D>& vTexts = Graphics::RenderUtils::GetTexts2D();
    ASSERT_EQ(vTexts.size(), 1u);
    EXPECT_EQ(vTexts[0].m_sText, "frame 3");
    const auto& vPrimitives = Graphics::RenderUtilsInterface::GetPrimitives();
    ASSERT_EQ(vPrimitives.size(), 1u);
    ASSERT_EQ(vPrimitives[0].m_vVertices.size(), 1u);
    // The vertex's z and the box's x hold the frame number, so 3 proves that what is kept is the
    // last frame's drawing and not the first's.
    EXPECT_EQ(vPrimitives[0].m_vVertices[0].m_vPosition.z, 3.0f);
    ASSERT_EQ(GameServices::GizmoManager::GetBoxes().size(), 1u);
    EXPECT_EQ(GameServices::GizmoManager::GetBoxes()[0].m_vHalfExtents.x, 3.0f);
    // The primitives are held statically and outlast the engine; this keeps them from reaching the
    // next test.
    Graphics::RenderUtilsInterface::ClearFrame();
}

// The description is read at start-up; an answer queued before the first frame reaches its box in the first
// frame step, before the frame's hooks; shut-down closes what is still shown.
TEST_F(GameEngineTest, MessageBoxesComeFromTheDescriptionAndAreAnsweredInTheFrameStep)
{
    struct BoxEngine : RecordingEngine
    {
        int CreateGameManagers() override
        {
            Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
            // Two boxes get only one answer between them, so the second is still waiting when the
            // run ends. That is what gives shut-down something to close.
            for (int i = 0; i < 2; ++i)
            {
                oBoxes.PopMessageBox("Quit", 0,
                                     new Core::Testing::RecordingCallback(TestRecorder::s_oLog, "box:yes"),
                                     nullptr);
            }
            // Queued during start-up, when no frame has run yet. The answer stays in the queue
            // until the first frame step hands it to a box.
            oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
            return 0;
        }
    };
    m_oData.WriteFile("Tuning/MessageBoxes.cfg", "Quit = {}");
    BoxEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "2"}), 0);
    std::vector<std::string> oFrames;
    for (const std::string& sEntry : TestRecorder::s_oLog)
    {
        if (sEntry == "engine:OnManage" || sEntry == "box:yes")
        {
            oFrames.push_back(sEntry);
        }
    }
    // One "box:yes" in front of the first hook: the answer reached a single box, and closing the
    // other at shut-down did not run its callback.
    EXPECT_EQ(oFrames, (std::vector<std::string>{"box:yes", "engine:OnManage", "engine:OnManage"}));
    EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());
}

// A run in a process that ran before starts its clock at 0 and leaves no input or box description behind.
TEST_F(GameEngineTest, EachRunStartsItsClockAtZeroAndLeavesNoInputOrBoxBehind)
{
    // The press has no release, so the event is still held when the frames are over and only the
    // end of the run can lift it.
    m_oData.WriteFile("Input/Hold.lua",
                      "Events = { { frame = 1, player = 0, event = 38, state = 'pressed' } }");
    m_oData.WriteFile("Tuning/MessageBoxes.cfg", "Quit = {}");
    // The shorter run comes second. If the clock went on from the first run, it would end at 7/60
    // s instead of 2/60 s.
    for (const char* szFrames : {"5", "2"})
    {
        SCOPED_TRACE(szFrames);
        InputEngine oEngine;
        EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--input", "DATA:/INPUT/HOLD.LUA",
                                "--frames", szFrames}),
                  0);
        EXPECT_NEAR(oEngine.GetSimulatedSeconds(), std::stoi(szFrames) / 60.0, 1e-6);
        EXPECT_FALSE(Input::InputManager::GetInstance().GetEvent(38, 0).m_bDown);
        // The description that defined "Quit" was read for this run, so finding no box afterwards
        // shows that shut-down dropped it.
        EXPECT_EQ(Game::MessageBoxManager::GetInstance().FindBox("Quit"), nullptr);
    }
}

// The engine's cameras exist from the renderer's start to the shut-down; each frame ends with the current
// mode of the camera shown.
TEST_F(GameEngineTest, EachFrameEndsWithTheCamerasUpdate)
{
    // Writes an entry for each update and leaves the camera as it is.
    struct CountingMode : QelCameraMode
    {
        CountingMode() : QelCameraMode("Counting") {}
        int Update(QelCamera&) override
        {
            TestRecorder::s_oLog.push_back("camera:Update");
            return 0;
        }
    };
    struct CameraEngine : RecordingEngine
    {
        int CreateGameManagers() override
        {
            // Both cameras are looked up from inside the managers' step and the outcome is kept,
            // since they no longer exist when the test can check it.
            m_bCamerasAtManagers = QelGameEngine::GetCamera(0) && QelGameEngine::GetCamera(1);
            // The camera gets a pointer to a member of the engine, which lives longer than the
            // run. The mode is added first and entered second, so that it is among the camera's
            // modes when it becomes the current one.
            QelGameEngine::GetCamera(0)->AddMode(&m_oMode);
            QelGameEngine::GetCamera(0)->EnterMode(&m_oMode);
            return 0;
        }
        CountingMode m_oMode;
        bool m_bCamerasAtManagers = false;
    };
    CameraEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/ONE.CLM", "--frames", "2"}), 0);
    EXPECT_TRUE(oEngine.m_bCamerasAtManagers);
    EXPECT_EQ(QelGameEngine::GetCamera(0), nullptr);
    std::vector<std::string> oFrameEnds;
    // Starts at 1 because it reads the entry before each one it finds.
    for (std::size_t i = 1; i < TestRecorder::s_oLog.size(); ++i)
    {
        if (TestRecorder::s_oLog[i] == "camera:Update")
        {
            oFrameEnds.push_back(TestRecorder::s_oLog[i - 1]);
        }
    }
    // One update for each of the two frames, both right after the last hook, so the camera sees
    // where everything ended up in that frame.
    EXPECT_EQ(oFrameEnds, (std::vector<std::string>{"engine:OnPostUpdate", "engine:OnPostUpdate"}));
}

// A profile whose saves ask the engine, halfway, whether the current save is done.
class AskingProfile : public Game::ProfileBase
{
public:
    // Called in the middle of a save, which makes it the place to ask. It goes through the
    // engine's instance, so an engine has to exist while a save runs.
    const std::uint8_t* PrepareSaveData(int) override
    {
        m_vDuringSave.push_back(Game::GameEngine::GetInstance()->IsCurrentSaveGameDone());
        // Hands out the member's own memory; it stays valid as long as the profile does, and its
        // size is what GetSaveDataSize gives.
        return m_aBytes;
    }
    std::size_t GetSaveDataSize() const override { return sizeof(m_aBytes); }

    std::vector<bool> m_vDuringSave;

protected:
    // Reports success without storing anything, and ReadSave finds no save, so the test touches no
    // disk.
    int WriteSave(int, const std::uint8_t*, std::size_t) override { return CV_OK; }
    ReadResult ReadSave(int, std::vector<std::uint8_t>&) override { return E_READ_NO_SAVE; }

private:
    std::uint8_t m_aBytes[4] = {};
};

TEST_F(GameEngineTest, TheCurrentSaveIsDoneOnceNoSaveOfTheProfileRuns)
{
    RecordingEngine oEngine;
    EXPECT_FALSE(oEngine.IsCurrentSaveGameDone()) << "no profile";
    auto pProfile = std::make_unique<AskingProfile>();
    // Taken before the pointer is moved. The move changes the owner and not the address, so the
    // reference holds as long as the engine keeps the profile.
    AskingProfile& oProfile = *pProfile;
    ASSERT_EQ(oProfile.Create(Game::ProfileBase::Desc()), CV_OK);
    oEngine.SetProfile(std::move(pProfile));
    EXPECT_TRUE(oEngine.IsCurrentSaveGameDone());
    // The save runs to its end within the call: the question asked halfway got false, and the same
    // question afterwards gets true.
    EXPECT_EQ(oProfile.AutoSave(1, false), CV_OK);
    EXPECT_EQ(oProfile.AutoSave(4, false), CV_E_FAILED) << "no such player: not begun";
    // Just one entry: the refused save for player 4 did not reach PrepareSaveData, and it does not
    // raise the count checked below either.
    EXPECT_EQ(oProfile.m_vDuringSave, std::vector<bool>{false});
    EXPECT_TRUE(oEngine.IsCurrentSaveGameDone());
    EXPECT_EQ(oProfile.GetAutoSaveCount(), 1);
}

// A loading screen that writes down the engine's calls.
class RecordingLoadingScreen : public Game::LoadingScreen
{
public:
    void Start(int iArgument) override
    {
        // The base shows the screen first, so the visibility written next is the result of the
        // start and not the state before it.
        LoadingScreen::Start(iArgument);
        TestRecorder::s_oLog.push_back("loading:Start shown=" + std::to_string(GetRoot()->IsVisible()));
    }
    void Update(float fFrameTime) override
    {
        // Six decimals are printed, so a frame step of 1/60 s appears as "0.016667". The base is
        // not called, as only the time passed in matters here.
        TestRecorder::s_oLog.push_back("loading:Update " + std::to_string(fFrameTime));
    }
    void Stop() override
    {
        // Called before the entry is written, as in Start, so "shown=0" means that the base has
        // hidden the root.
        LoadingScreen::Stop();
        TestRecorder::s_oLog.push_back("loading:Stop shown=" + std::to_string(GetRoot()->IsVisible()));
    }
};

// Inherits the level change in the first frame and the recording network manager, so the screen's
// entries can be placed among the network's notices.
class LoadingEngine : public NetworkEngine
{
public:
    int CreateLoadingScreen() override
    {
        auto pScreen = std::make_unique<RecordingLoadingScreen>();
        // Set up through the local pointer first, because the move below leaves it empty.
        pScreen->Create(this);
        SetLoadingScreen(std::move(pScreen));
        return Note("CreateLoadingScreen");
    }
};

// The loading screen starts before the old level goes, gets the frame's unscaled time once while the change
// lasts, and stops once the new level is in; its root shows only in between.
TEST_F(GameEngineTest, TheLoadingScreenRunsAroundEachLevelChange)
{
    LoadingEngine oEngine;
    EXPECT_EQ(Run(oEngine, {"--level", "DATA:/LEVELS/TWO.CLM", "--frames", "2"}), 0);
    std::vector<std::string> vLoad;
    for (const std::string& sEntry : TestRecorder::s_oLog)
    {
        const bool bWanted = sEntry.rfind("loading:", 0) == 0 || sEntry == "engine:OnLevelLoaded" ||
                             sEntry == "engine:OnLevelUnLoaded" || sEntry == "network:OnLoadingStarted";
        if (bWanted)
        {
            vLoad.push_back(sEntry);
        }
    }
    // The first level's loading has no screen around it: the list opens with a bare OnLevelLoaded.
    // The change then runs from the network's notice to the screen's stop, with a single update
    // although the level is loaded in one go. The last OnLevelUnLoaded belongs to shut-down, which
    // brings up no screen either.
    const std::vector<std::string> vExpected = {"engine:OnLevelLoaded",  "network:OnLoadingStarted",
                                                "loading:Start shown=1", "engine:OnLevelUnLoaded",
                                                "engine:OnLevelLoaded",  "loading:Update 0.016667",
                                                "loading:Stop shown=0",  "engine:OnLevelUnLoaded"};
    EXPECT_EQ(vLoad, vExpected);
}
