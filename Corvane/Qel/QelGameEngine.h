#pragma once
// The engine's game-engine class: Run owns start-up, the fixed-step frame loop and shut-down, and calls
// the game's hooks on the way. Start-up order: the game context's clock back to 0, Lua host, audio driver
// and input script, RegisterComponents, BindLuaFunctions, the message boxes ("Tuning:/MessageBoxes.cfg")
// and the menus (the menu description), each when there is one, LoadLocalisation, ConfigurePhysics,
// ConfigureRenderer, the renderer (from the description ConfigureRenderer filled), CreateProfile,
// CreateLoadingScreen, CreateNetworkManager, CreateGameManagers, AddMenuDebugEntries, the first level;
// shut-down undoes what started, in reverse (the profile lives as long as the engine object), and puts the
// message boxes, the menus and the input back in their start-up state. Each frame first takes its input,
// then runs.

#include "Corvane/Game/GameEngine.h"
#include "Corvane/Input/InputScript.h"
#include "Corvane/Qel/EngineOptions.h"
#include "Corvane/Qel/GenericStartupParameters.h"

#include <string>

namespace Corvane
{

class QelGameEngine : public Game::GameEngine
{
public:
    static std::string s_sDefaultRuntime;
    static std::string s_sDefaultLevel;
    static std::string s_sFirstLevel;
    static int s_iPlayers;

    // Runs the whole game; the result is CV_OK, or the code of the start-up step that failed: CV_E_MISSING
    // when a file start-up needs is missing, CV_E_FAILED for a file refused or another failure. A failed
    // start-up says so in one line on stderr, with the last data file refused or missing and why.
    int Run(int iArgc, char** pArgv, GenericStartupParameters& oParameters);

    void RegisterComponents(GameServices::ObjectFactory* pFactory) override;

    long long GetFramesRun() const { return m_iFramesRun; }
    double GetSimulatedSeconds() const;

private:
    // How far start-up came, so that shut-down undoes exactly that.
    enum Stage
    {
        E_STAGE_NONE,
        E_STAGE_LUA,
        E_STAGE_COMPONENTS,
        E_STAGE_PHYSICS,
        E_STAGE_RENDERER,
        E_STAGE_MANAGERS,
        E_STAGE_RUNNING
    };

    void ApplyOptions(const EngineOptions& oOptions);
    int StartUp();
    int StartServices();
    void LoadMessageBoxes();
    // The menus of the menu description, when there is one.
    void LoadMenus();
    std::string GetFirstLevel() const;
    void LoadInputScript();
    // The frame's input, before anything in the frame reads it.
    void AdvanceInput();
    void RunFrames();
    void ShutDown();

    EngineOptions m_oOptions;
    Input::InputScript m_oInputScript;
    Stage m_eStage = E_STAGE_NONE;
    long long m_iFramesRun = 0;
};

} // namespace Corvane
