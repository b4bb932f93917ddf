#pragma once
// The engine's game-engine class: Run owns start-up, the fixed-step frame loop and shut-down, and calls
// the game's hooks on the way. Start-up order: the game context's clock back to 0, Lua host, audio driver
// and input script, RegisterComponents, BindLuaFunctions, the message boxes ("Tuning:/MessageBoxes.cfg")
// and the menus (the menu description), each when there is one, LoadLocalisation, ConfigurePhysics,
// ConfigureRenderer, the renderer (from the description ConfigureRenderer filled) and the cameras,
// CreateProfile (then --player-name names player 0), CreateLoadingScreen, CreateNetworkManager (then the
// network manager's RegisterScript), CreateGameManagers, AddMenuDebugEntries, the first level; shut-down
// undoes what started, in reverse (the profile lives as long as the engine object), and puts the message
// boxes, the menus and the input back in their start-up state. Each frame first takes its input (an input
// script's dumps are written and its box answers queued then: Qel/QelGuiDump.h), then runs, then the
// cameras show it. With --gui-log the GUI log (Core/GuiLog.h) covers the whole run, start-up and shut-down
// included.

#include "Corvane/Core/RingLog.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Input/InputScript.h"
#include "Corvane/Qel/EngineOptions.h"
#include "Corvane/Qel/GenericStartupParameters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane
{

class QelCamera;

class QelGameEngine : public Game::GameEngine
{
public:
    // A pad's two vibration motors.
    enum ePadMotor
    {
        E_PAD_MOTOR_1 = 1,
        E_PAD_MOTOR_2 = 2
    };
    // How fast a motor turns, slowest first.
    enum EVibrationSpeed
    {
        E_VIBRATION_SPEED_1 = 1,
        E_VIBRATION_SPEED_2 = 2,
        E_VIBRATION_SPEED_3 = 3,
        E_VIBRATION_SPEED_4 = 4,
        E_VIBRATION_SPEED_5 = 5
    };
    // A vibration asked of a local player's pad; headless, the engine keeps the requests.
    struct VibrationRequest
    {
        int m_iMotor = 0;
        int m_iSpeed = 0;
        float m_fDuration = 0.0f; // s
        std::uint8_t m_uPlayer = 0;
    };
    static constexpr std::uint8_t s_uNoPlayer = 255;

    static std::string s_sDefaultRuntime;
    static std::string s_sDefaultLevel;
    static std::string s_sFirstLevel;
    static int s_iPlayers;

    // The result of a run whose options were refused: an unknown option, a malformed value, a --level or
    // --input file that does not exist, an input script that does not load, or a quick race the game
    // refused. Each refusal is one line on stderr.
    static constexpr int s_iUsageError = 2;
    // The result of a run that ended normally but lost a save it wrote (each loss said on stderr).
    static constexpr int s_iSaveLost = 5;

    // Runs the whole game; the result is CV_OK, s_iUsageError, or the code of the start-up step that failed:
    // CV_E_MISSING when a file start-up needs is missing, CV_E_FAILED for a file refused or another failure.
    // A failed start-up says so in one line on stderr, with the last data file refused or missing and why.
    // A run that lost a save ends with s_iSaveLost. --help prints the options and runs nothing (0).
    int Run(int iArgc, char** pArgv, GenericStartupParameters& oParameters);
    // The quick race the options ask for, once the first level (the menu level) is loaded: the game makes
    // the choice its front end would make and asks for the race level, or refuses it with a message on
    // stderr (non-zero: the run ends with s_iUsageError). The engine alone plays no quick race.
    virtual int StartQuickRace(const EngineOptions::QuickRace& oRace);
    // The same for the championship race the options ask for (--championship): the game races the next race
    // of the championship of that Id, or refuses it. The engine alone plays no championship.
    virtual int StartChampionship(int iChampionship);
    // The online play --online asks for, once the first level is loaded (and the race asked for started):
    // 0, s_iUsageError for a mode the game does not have (said on stderr), or CV_E_FAILED when the network
    // does not start (the run then ends at once with exit code 1). The engine alone has no online play.
    // iReadyAtPlayers: the players in the lobby at which the local one gets ready; 0 for never. bRecord:
    // the session's messages are recorded. Also called with an empty mode when only --online-service
    // is given.
    virtual int StartOnline(const std::string& sMode, int iReadyAtPlayers, bool bRecord);
    // What --online-service names: "lan", "steam", or empty for the game's default.
    const std::string& GetOnlineService() const { return m_oOptions.m_sOnlineService; }
    // The current level is loaded again at the end of the frame; CV_E_FAILED without a running engine or a
    // level.
    static int RestartLevel();

    void RegisterComponents(GameServices::ObjectFactory* pFactory) override;

    // Split screen: each of the two local players sees his own view, camera p showing player p.
    void SetSplitModeOn(bool bOn) { m_bSplitMode = bOn; }
    bool IsSplitModeOn() const { return m_bSplitMode; }

    // Local players by the actor they drive: the index of the first of the s_iPlayers slots that is free,
    // or the actor's own slot when it has one; s_uNoPlayer when every slot is taken (reported).
    static std::uint8_t RegisterPlayer(GameServices::Actor& oActor);
    // Frees the actor's slot; an actor without one is ignored.
    static void UnRegisterPlayer(GameServices::Actor& oActor);
    // The actor of a local player's slot; null for a free slot or an index out of range.
    static GameServices::Actor* GetPlayerActor(int iPlayer);
    // Kept in the order asked, for every player index (s_uNoPlayer too) until ClearVibrations: the latest
    // s_uVibrationLogLimit of them, so that a long session's requests take no more room.
    static constexpr std::size_t s_uVibrationLogLimit = 256;
    static void AddVibration(ePadMotor eMotor, EVibrationSpeed eSpeed, float fDuration, std::uint8_t uPlayer);
    static const Core::RingLog<VibrationRequest>& GetVibrations() { return s_oVibrations; }
    static void ClearVibrations() { s_oVibrations.clear(); }

    // Ends every shake of both engine cameras at once.
    static void ClearAllShakes();

    long long GetFramesRun() const { return m_iFramesRun; }
    double GetSimulatedSeconds() const;

    // The engine's cameras: camera p shows local player p. Both exist from the renderer's start to the
    // shut-down (tests make them with CreateCameras); null for any other index or while they do not exist.
    static QelCamera* GetCamera(int iIndex);
    static void CreateCameras();
    // The modes still added to the cameras are left to their owners.
    static void DestroyCameras();
    // The end of every frame: camera 0 updates its current mode, and camera 1 in split screen, the only
    // time it is shown; the renderer's view context of each camera shown takes the eye it shows.
    static void UpdateCameras(bool bSplitScreen);

    const EngineOptions& GetOptions() const { return m_oOptions; }

private:
    static constexpr int s_iCameraCount = 2;
    static std::array<std::unique_ptr<QelCamera>, s_iCameraCount> s_apCameras;
    static constexpr int s_iMaxPlayers = 4;
    static std::array<GameServices::Actor*, s_iMaxPlayers> s_aPlayers;
    static Core::RingLog<VibrationRequest> s_oVibrations;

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
    void CheckOptionFiles(std::vector<std::string>& oErrors) const;
    int StartUp();
    int StartServices();
    void LoadMessageBoxes();
    // The menus of the menu description, when there is one.
    void LoadMenus();
    std::string GetFirstLevel() const;
    // The quick race or championship race the options ask for: 0, or s_iUsageError when the game refused it.
    int StartRequestedRace();
    // False, said on stderr, when the options name a script that does not load.
    bool LoadInputScript();
    // The frame's input, before anything in the frame reads it.
    void AdvanceInput();
    // Simulated seconds per real second, 0 for as fast as the machine allows.
    double GetPace() const;
    void RunFrames();
    void ShutDown();

    EngineOptions m_oOptions;
    Input::InputScript m_oInputScript;
    Stage m_eStage = E_STAGE_NONE;
    long long m_iFramesRun = 0;
    bool m_bSplitMode = false;
};

} // namespace Corvane
