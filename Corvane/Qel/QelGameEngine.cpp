/*
 * Takes the game from its command line to its exit code: options are applied and checked, services
 * start in a fixed order, fixed-step frames run until a quit or the frame limit, and shut-down
 * undoes what was reached. m_eStage records how far start-up got, and ShutDown reads it to skip
 * what was not made. A start-up step that returns non-zero ends start-up, and its code becomes the
 * result of the run. Cameras, player slots and the vibration log are static, so they belong to the
 * process rather than to one engine object.
 */
#include "Corvane/Qel/QelGameEngine.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/CrashReporter.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/NetworkManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Animation.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/HudList3D.h"
#include "Corvane/GameServices/HudTextLabel.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/GameServices/SpotLight.h"
#include "Corvane/GameServices/TriggerVolume.h"
#include "Corvane/Graphics/GraphicsDescDX9.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/HudItemContainer.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiDump.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/Qel/QelMoviePlayer.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Corvane/Qel/QelTime.h"
#include "Corvane/Qel/QelUserSettings.h"
#include "Corvane/Qel/SteamManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace Corvane
{

std::string QelGameEngine::s_sDefaultRuntime;
std::string QelGameEngine::s_sDefaultLevel;
std::string QelGameEngine::s_sFirstLevel;
int QelGameEngine::s_iPlayers = 1;
std::array<std::unique_ptr<QelCamera>, QelGameEngine::s_iCameraCount> QelGameEngine::s_apCameras;
std::array<GameServices::Actor*, QelGameEngine::s_iMaxPlayers> QelGameEngine::s_aPlayers{};
Core::RingLog<QelGameEngine::VibrationRequest> QelGameEngine::s_oVibrations(s_uVibrationLogLimit);

namespace
{

// The input script, the frames and the pacing all use this step, so they must keep sharing it to
// count time alike.
constexpr float s_fFixedStep = 1.0f / 60.0f;

} // namespace

int QelGameEngine::Run(int iArgc, char** pArgv, GenericStartupParameters&)
{
    std::vector<std::string> oErrors;
    const EngineOptions oOptions = EngineOptions::Parse(iArgc, pArgv, oErrors);
    // Help is answered before any option takes effect, and wins over parse errors.
    if (oOptions.m_bHelp)
    {
        std::printf("%s", EngineOptions::GetUsage());
        return 0;
    }
    ApplyOptions(oOptions);
    // The options go in first, because these checks read m_oOptions and look for files under the
    // data folder it names. File errors join the parse errors in one list, so the user sees them
    // all at once.
    CheckOptionFiles(oErrors);
    if (!oErrors.empty())
    {
        for (const std::string& sError : oErrors)
        {
            std::fprintf(stderr, "engine: %s\n", sError.c_str());
        }
        return s_iUsageError;
    }
    // Cleared so that a refusal quoted after a failed start-up comes from this run.
    Core::DataRefusal::Clear();
    if (!m_oOptions.m_sGuiLog.empty())
    {
        Core::GuiLog::GetInstance().OpenFile(m_oOptions.m_sGuiLog);
    }
    int iResult = StartUp();
    // A usage error has had its own line from the loading of the input script, so only other
    // failures are described here.
    if (iResult != 0 && iResult != s_iUsageError)
    {
        const std::string& sRefusal = Core::DataRefusal::GetLast();
        std::fprintf(stderr, "engine: start-up failed (0x%X); the game does not run%s%s\n",
                     static_cast<unsigned>(iResult),
                     sRefusal.empty() ? "" : "; last data file refused: ", sRefusal.c_str());
    }
    else if (iResult == 0)
    {
        LoadLevel(Core::VirtualPath(GetFirstLevel()));
        // From here on ShutDown also unloads the level, even when the race or online start below
        // fails and no frame runs.
        m_eStage = E_STAGE_RUNNING;
        iResult = StartRequestedRace();
        // Online play is tried only when the race step returned 0. An online service named alone
        // is enough to start it, with an empty mode, and a player count not given is passed as 0.
        iResult = iResult == 0 && (!m_oOptions.m_sOnline.empty() || !m_oOptions.m_sOnlineService.empty())
                      ? StartOnline(m_oOptions.m_sOnline, m_oOptions.m_oOnlinePlayers.value_or(0),
                                    m_oOptions.m_bNetRecord)
                      : iResult;
    }
    if (iResult == 0)
    {
        // A check that fails every frame would fill stderr: each site reports once per object, then counts.
        Core::DataCheck::SetRepeatsCounted(true);
        RunFrames();
    }
    // Runs after a failed start-up too; the stage reached decides what is taken down.
    ShutDown();
    Core::GuiLog::GetInstance().CloseFile();
    Core::DataCheck::SetRepeatsCounted(false);
    if (const std::string sRepeats = Core::DataCheck::DescribeRepeats(); !sRepeats.empty())
    {
        std::fprintf(stderr, "engine: %s\n", sRepeats.c_str());
    }
    // A lost save only replaces a result of 0, so an earlier failure keeps its own code.
    if (iResult == 0 && GetProfile() != nullptr && GetProfile()->GetLostSaveCount() > 0)
    {
        iResult = s_iSaveLost;
    }
    if (!m_bQuiet)
    {
        std::printf("frames run: %lld, simulated seconds: %.3f\n", m_iFramesRun, GetSimulatedSeconds());
    }
    return iResult;
}

// Refuses the race; StartRequestedRace turns this failure into the usage error.
int QelGameEngine::StartQuickRace(const EngineOptions::QuickRace&)
{
    std::fprintf(stderr, "engine: this game plays no quick race\n");
    return CV_E_FAILED;
}

// Returns the usage error itself, because Run takes this result as it is, with no step between to
// convert it.
int QelGameEngine::StartOnline(const std::string& sMode, int, bool)
{
    std::fprintf(stderr, "engine: this game has no online play (--online %s)\n", sMode.c_str());
    return s_iUsageError;
}

int QelGameEngine::StartChampionship(int)
{
    std::fprintf(stderr, "engine: this game plays no championship\n");
    return CV_E_FAILED;
}

// A race the game refuses ends the run as a refused option does.
int QelGameEngine::StartRequestedRace()
{
    // Online, the race is what this peer chooses as a host (the game reads it from the options).
    if (m_oOptions.m_oQuickRace && m_oOptions.m_sOnline.empty())
    {
        // Offline, a quick race comes before a championship when both are asked for.
        return StartQuickRace(*m_oOptions.m_oQuickRace) != 0 ? s_iUsageError : 0;
    }
    if (m_oOptions.m_oChampionship)
    {
        return StartChampionship(*m_oOptions.m_oChampionship) != 0 ? s_iUsageError : 0;
    }
    return 0;
}

int QelGameEngine::RestartLevel()
{
    Game::GameEngine* pEngine = GetInstance();
    if (pEngine == nullptr || pEngine->GetCurrentLevelPath().empty())
    {
        return CV_E_FAILED;
    }
    // The change is only booked here. RunFrames applies it after the frame, so code running in the
    // level can call this without the level going away under it.
    pEngine->SetNextLevel(Core::VirtualPath(pEngine->GetCurrentLevelPath()));
    return CV_OK;
}

// A first level that is not there would run the game on an empty level.
void QelGameEngine::CheckOptionFiles(std::vector<std::string>& oErrors) const
{
    // An option that was not given makes an empty path and is not checked.
    const Core::VirtualPath oLevel(m_oOptions.m_sFirstLevel);
    if (!oLevel.IsEmpty() && !Core::FileSystemController::GetInstance().Exists(oLevel))
    {
        oErrors.push_back("--level " + m_oOptions.m_sFirstLevel + ": no such level file");
    }
    const Core::VirtualPath oScript(m_oOptions.m_sInputScript);
    if (!oScript.IsEmpty() && !Core::FileSystemController::GetInstance().Exists(oScript))
    {
        oErrors.push_back("--input " + m_oOptions.m_sInputScript + ": no such input script");
    }
    // Only the folder has to exist, not the log file. A bare file name has an empty parent path
    // and passes.
    const std::filesystem::path oLogFolder = std::filesystem::path(m_oOptions.m_sGuiLog).parent_path();
    std::error_code oError;
    // With the error code argument a failed query does not throw; it reads as a folder that is not
    // there.
    if (!oLogFolder.empty() && !std::filesystem::is_directory(oLogFolder, oError))
    {
        oErrors.push_back("--gui-log " + m_oOptions.m_sGuiLog + ": no such folder");
    }
}

// StartUp calls this before the first level loads. ShutDown empties the whole factory, so a class
// added here needs no removal of its own.
void QelGameEngine::RegisterComponents(GameServices::ObjectFactory* pFactory)
{
    pFactory->RegisterComponent<QelMoviePlayer>();
    pFactory->RegisterComponent<QelTime>();
    pFactory->RegisterComponent<QelCamAnim>();
    pFactory->RegisterComponent<GameServices::Animation>();
    pFactory->RegisterComponent<QelCameraFixed>();
    pFactory->RegisterComponent<HudItemContainer>();
    pFactory->RegisterComponent<GameServices::HudList3D>();
    pFactory->RegisterComponent<GameServices::SoundListener3D>();
    pFactory->RegisterComponent<GameServices::RigidBody>();
    pFactory->RegisterComponent<GameServices::Mesh>();
    pFactory->RegisterComponent<GameServices::BankSound>();
    pFactory->RegisterComponent<GameServices::TriggerVolume>();
    pFactory->RegisterComponent<GameServices::HudTextLabel>();
    pFactory->RegisterComponent<GameServices::LensFlare>();
    pFactory->RegisterComponent<GameServices::SpotLight>();
}

// Null for an index out of range, and also before CreateCameras and after DestroyCameras, so
// callers have to test the result.
QelCamera* QelGameEngine::GetCamera(int iIndex)
{
    return iIndex >= 0 && iIndex < s_iCameraCount ? s_apCameras[static_cast<std::size_t>(iIndex)].get()
                                                  : nullptr;
}

void QelGameEngine::CreateCameras()
{
    for (std::unique_ptr<QelCamera>& pCamera : s_apCameras)
    {
        pCamera = std::make_unique<QelCamera>();
    }
}

void QelGameEngine::DestroyCameras()
{
    for (std::unique_ptr<QelCamera>& pCamera : s_apCameras)
    {
        pCamera.reset();
    }
}

void QelGameEngine::UpdateCameras(bool bSplitScreen)
{
    // Without split screen only camera 0 is updated. The modes and shakes of the other camera
    // stand still until the screen is split again.
    const int iShown = bSplitScreen ? s_iCameraCount : 1;
    QelGameContext::GetInstance().GetRenderer()->SetSplitScreen(bSplitScreen);
    for (int iCamera = 0; iCamera < iShown; ++iCamera)
    {
        if (QelCamera* pCamera = GetCamera(iCamera))
        {
            // The update comes before SetView so that the renderer is handed this frame's view,
            // not the last one.
            pCamera->Update();
            QelGameContext::GetInstance().GetRenderer()->SetView(iCamera, *pCamera->GetGfxEngineCamera());
        }
    }
}

void QelGameEngine::ClearAllShakes()
{
    for (const std::unique_ptr<QelCamera>& pCamera : s_apCameras)
    {
        if (pCamera)
        {
            pCamera->ClearShakes();
        }
    }
}

std::uint8_t QelGameEngine::RegisterPlayer(GameServices::Actor& oActor)
{
    // Only the first s_iPlayers slots are open, held within the array. With two players, slots 0
    // and 1 are searched, and a third actor is reported and gets s_uNoPlayer.
    const int iSlots = std::clamp(s_iPlayers, 0, s_iMaxPlayers);
    const auto itBegin = s_aPlayers.begin();
    // An actor registered before keeps its slot; only a new one takes the first free slot.
    auto it = std::find(itBegin, itBegin + iSlots, &oActor);
    if (it == itBegin + iSlots)
    {
        it = std::find(itBegin, itBegin + iSlots, nullptr);
    }
    if (!CV_TEST(it != itBegin + iSlots))
    {
        return s_uNoPlayer;
    }
    *it = &oActor;
    return static_cast<std::uint8_t>(it - itBegin);
}

void QelGameEngine::UnRegisterPlayer(GameServices::Actor& oActor)
{
    // Goes through the whole array rather than the open slots, so an actor is found even if
    // s_iPlayers has dropped since it registered. The other actors keep their numbers.
    std::replace(s_aPlayers.begin(), s_aPlayers.end(), &oActor, static_cast<GameServices::Actor*>(nullptr));
}

GameServices::Actor* QelGameEngine::GetPlayerActor(int iPlayer)
{
    return iPlayer >= 0 && iPlayer < s_iMaxPlayers ? s_aPlayers[iPlayer] : nullptr;
}

void QelGameEngine::AddVibration(ePadMotor eMotor, EVibrationSpeed eSpeed, float fDuration,
                                 std::uint8_t uPlayer)
{
    // The request is only logged here; no motor is driven.
    s_oVibrations.push_back({eMotor, eSpeed, fDuration, uPlayer});
}

double QelGameEngine::GetSimulatedSeconds() const
{
    // The game context's clock, not the wall clock, so pacing does not change it.
    return QelGameContext::GetInstance().GetTime();
}

void QelGameEngine::ApplyOptions(const EngineOptions& oOptions)
{
    m_oOptions = oOptions;
    m_bQuiet = oOptions.m_bQuiet;
    // Editor mode is only ever switched on here; a run without the option leaves the context as it
    // is.
    if (oOptions.m_bEditor)
    {
        QelGameContext::GetInstance().SetEditorMode(true);
    }
    Core::FileSystemController& oFiles = Core::FileSystemController::GetInstance();
    oFiles.SetDataFolder(oOptions.m_sDataFolder);
    // Without the option the file system keeps the profile folder it has.
    if (!oOptions.m_sProfileFolder.empty())
    {
        oFiles.SetProfileFolder(oOptions.m_sProfileFolder);
    }
    Core::CrashReporter::SetGameName(s_sGameName);
    // Has to follow the profile folder option, since it reads the folder back.
    Core::CrashReporter::SetFolder(oFiles.GetProfileFolder());
}

int QelGameEngine::StartUp()
{
    QelGameContext::GetInstance().RestartClock();
    Core::GuiLog::GetInstance().SetFrame(0);
    Core::LuaScript::CreateInstance();
    Audio::AudioDriver::CreateInstance();
    // Each stage is set once the things it stands for exist, so a return from any later step
    // leaves ShutDown knowing what to undo.
    m_eStage = E_STAGE_LUA;
    if (!LoadInputScript())
    {
        return s_iUsageError;
    }
    RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    m_eStage = E_STAGE_COMPONENTS;
    Core::LUAEngine oLuaEngine(Core::LuaScript::GetInstance()->GetState());
    if (const int iResult = BindLuaFunctions(&oLuaEngine))
    {
        return iResult;
    }
    // The script keeps tables that are already there and adds the flag to them, instead of
    // replacing what the bindings may have put in.
    if (m_oOptions.m_bFakePlayer)
    {
        // The network manager reads it when it is made.
        Core::LuaScript::GetInstance()->DoString(
            "Engine = Engine or {} Engine.Network = Engine.Network or {} Engine.Network.FakePlayer = true");
    }
    LoadMessageBoxes();
    LoadMenus();
    if (const int iResult = LoadLocalisation())
    {
        return iResult;
    }
    Physics::PhysicsManagerDesc oPhysicsDesc;
    // The description is filled in before the manager is made from it; on failure no manager is
    // made and the stage stays at components.
    if (const int iResult = ConfigurePhysics(&oPhysicsDesc))
    {
        return iResult;
    }
    CreatePhysicsManager(oPhysicsDesc);
    m_eStage = E_STAGE_PHYSICS;
    return StartServices();
}

int QelGameEngine::StartServices()
{
    Graphics::RendererDesc oRendererDesc;
    Graphics::GraphicsDescDX9 oGraphicsDesc;
    if (const int iResult = ConfigureRenderer(oRendererDesc, oGraphicsDesc))
    {
        return iResult;
    }
    // A renderer without its post processes still runs, and one without readable user settings too.
    Game::Renderer& oRenderer = *QelGameContext::GetInstance().GetRenderer();
    oRenderer.Create(oRendererDesc);
    oRenderer.ResetDisplay();
    // Read after the renderer is created and its display reset, so that the reset does not undo
    // the user's settings.
    QelUserSettings::ReadIntoRenderer(oRenderer);
    CreateCameras();
    m_eStage = E_STAGE_RENDERER;
    if (const int iResult = CreateProfile())
    {
        return iResult;
    }
    // Needs the profile made just above. The name given on the command line then replaces the one
    // the profile holds for player 0.
    if (Game::ProfileBase* pProfile = GetProfile(); pProfile && !m_oOptions.m_sPlayerName.empty())
    {
        pProfile->SetPlayerName(0, Core::Utf8ToUtf16(m_oOptions.m_sPlayerName));
    }
    if (const int iResult = CreateLoadingScreen())
    {
        return iResult;
    }
    if (const int iResult = CreateNetworkManager())
    {
        return iResult;
    }
    // A game may make no network manager and still return 0; start-up then goes on without its Lua
    // functions.
    if (Game::NetworkManager* pNetwork = GetNetworkManager())
    {
        pNetwork->RegisterScript(Core::LuaScript::GetInstance()->GetState());
    }
    // Managers made before a failure are destroyed at shut-down too.
    m_eStage = E_STAGE_MANAGERS;
    if (const int iResult = CreateGameManagers())
    {
        return iResult;
    }
    return AddMenuDebugEntries();
}

// A script that does not load ends the run as a refused option does: the run would not be the one asked for.
// The reader's refusal is the one line that says so: the data checks' lines, which the game otherwise logs,
// stay quiet while the script loads.
bool QelGameEngine::LoadInputScript()
{
    // The handlers are set before the check for an empty path, so they are in place with or
    // without a script.
    m_oInputScript.SetDumpHandler([](const std::string& sName) { QelGuiDump::Write(sName); });
    // The script's mouse moves the pointer as the device does: the jump is this frame's pointer motion.
    m_oInputScript.SetCursorHandler(
        [](float fX, float fY)
        {
            QelGuiManager& oGui = QelGuiManager::GetInstance();
            // The old position is read before the cursor moves, since the motion is the
            // difference: from (100, 50) to (130, 40) the pointer moves by (30, -10).
            const Math::Vector3 vFrom = oGui.GetCursorPos();
            Input::InputManager::GetInstance().MovePointer(fX - vFrom.x, fY - vFrom.y);
            oGui.SetCursorPos(Math::Vector3(fX, fY, 0.0f), false);
        });
    m_oInputScript.SetCursorBounds(Graphics::HudNode::GetViewSize().x, Graphics::HudNode::GetViewSize().y);
    m_oInputScript.SetBoxHandler(
        [](bool bFirst)
        {
            Game::MessageBoxManager::GetInstance().QueueAnswer(bFirst ? Game::E_MESSAGEBOX_ANSWER_FIRST
                                                                      : Game::E_MESSAGEBOX_ANSWER_SECOND);
        });
    m_oInputScript.SetKeyHandler([](int iScanCode) { QelInputManager::GetInstance().PressKey(iScanCode); });
    const Core::VirtualPath oPath(m_oOptions.m_sInputScript);
    if (oPath.IsEmpty())
    {
        // Having no script is a normal run, not a failure.
        return true;
    }
    Core::DataCheck::SetLogToStderr(false);
    const int iResult = m_oInputScript.Load(oPath, s_fFixedStep);
    // Switched back on before the result is looked at, so that a failed load does not leave the
    // checks silent.
    Core::DataCheck::SetLogToStderr(true);
    // Prints only when the reader recorded no refusal, so a failed load is not reported twice.
    // This relies on Run having cleared the record before start-up.
    if (iResult != 0 && Core::DataRefusal::GetLast().empty())
    {
        std::fprintf(stderr, "engine: --input %s: the input script does not load\n",
                     m_oOptions.m_sInputScript.c_str());
    }
    return iResult == 0;
}

void QelGameEngine::AdvanceInput()
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // The input frame is opened first, so that what the script presses belongs to the new frame.
    oInput.BeginFrame();
    // The script counts frames from 1, while m_iFramesRun goes up only after a frame: the first
    // frame has 0 behind it and asks for 1.
    m_oInputScript.Advance(m_iFramesRun + 1, oInput);
}

// A game without a message-box description shows no boxes; a description that is there must load.
void QelGameEngine::LoadMessageBoxes()
{
    const Core::VirtualPath oPath(Game::MessageBoxManager::s_szDescription);
    if (Core::FileSystemController::GetInstance().Exists(oPath))
    {
        Game::MessageBoxManager::GetInstance().Load(oPath);
    }
}

void QelGameEngine::LoadMenus()
{
    const Core::VirtualPath oPath(GetMenuDescription());
    // A game that names no menu description, or names one that is not there, starts without menus.
    if (!oPath.IsEmpty() && Core::FileSystemController::GetInstance().Exists(oPath))
    {
        QelGuiManager::GetInstance().LoadMenus(oPath);
    }
}

// A quick race or a championship race starts from the menu level, where the front end would have chosen it;
// so does online play, whose lobby is a screen of the menu level.
std::string QelGameEngine::GetFirstLevel() const
{
    // A level named on the command line wins over the menu level, even for a race or online play.
    if (!m_oOptions.m_sFirstLevel.empty())
    {
        return m_oOptions.m_sFirstLevel;
    }
    if ((m_oOptions.m_oQuickRace || m_oOptions.m_oChampionship || !m_oOptions.m_sOnline.empty()) &&
        !GetMainLevel().empty())
    {
        return GetMainLevel();
    }
    // Only the default level gets the DATA:/ prefix, so s_sFirstLevel has to be a full virtual
    // path.
    return s_sFirstLevel.empty() ? "DATA:/" + s_sDefaultLevel : s_sFirstLevel;
}

// Real time for --realtime and for an online run, unless --pace says otherwise; 0 for no pace.
double QelGameEngine::GetPace() const
{
    // A given pace wins even when it is 0, which turns pacing off for an online run too.
    if (m_oOptions.m_oPace)
    {
        return *m_oOptions.m_oPace;
    }
    return m_oOptions.m_bRealTime || !m_oOptions.m_sOnline.empty() ? 1.0 : 0.0;
}

void QelGameEngine::RunFrames()
{
    using Clock = std::chrono::steady_clock;
    const auto oStart = Clock::now();
    // The limit is tested before the frame, so a limit of 0 runs none.
    while (!IsQuitRequested() && (!m_oOptions.m_oFrameLimit || m_iFramesRun < *m_oOptions.m_oFrameLimit))
    {
        AdvanceInput();
        RunFrame(s_fFixedStep);
        // Cameras update after the frame, so their modes see where this frame left what they
        // follow.
        UpdateCameras(IsSplitModeOn());
        ++m_iFramesRun;
        if (const double dPace = GetPace(); dPace > 0.0)
        {
            // Each deadline is measured from the start of the run, not from the last frame, so
            // sleep errors do not add up and a late run catches up without sleeping. At pace 2,
            // frame 120 is due 120 / 60 / 2 = 1 s after the start.
            std::this_thread::sleep_until(
                oStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                             static_cast<double>(m_iFramesRun) * s_fFixedStep / dPace)));
        }
        // Levels change between frames, when neither the frame nor the cameras are at work on the
        // old one.
        ApplyLevelChange();
    }
}

void QelGameEngine::ShutDown()
{
    // The comparisons rely on the stage values rising in start-up order; a new stage has to be
    // placed where its step runs.
    if (m_eStage >= E_STAGE_RUNNING)
    {
        UnloadLevel();
    }
    if (m_eStage >= E_STAGE_MANAGERS)
    {
        DestroyGameManagers();
    }
    // In reverse of the start-up: the network manager leaves its session through the message boxes it
    // shows, which must still be loaded.
    if (m_eStage >= E_STAGE_RENDERER)
    {
        DestroyEngineServices();
    }
    // The menu's entries point at the game's variables.
    Core::MenuDebug::Clear();
    // These shared objects are reset whatever the stage, since they outlive the run and would
    // carry its callbacks and state into the next.
    QelScriptEventManager::GetInstance().Clear();
    Game::MessageBoxManager::GetInstance().Reset();
    QelGuiManager::GetInstance().Reset();
    QelInputManager::GetInstance().ClearStartButtonCallbacks();
    QelInputManager::GetInstance().ClearButtonCallbacks();
    QelInputManager::GetInstance().ResetCapture();
    Input::InputManager::GetInstance().Reset();
    if (m_eStage >= E_STAGE_RENDERER)
    {
        // Modes still added at this point are unlinked by the camera's destructor, so their owners
        // may delete them later.
        DestroyCameras();
        QelGameContext::GetInstance().GetRenderer()->Shutdown();
    }
    // After the network manager and the online services, which both use the service.
    SteamManager::DestroyInstance();
    if (m_eStage >= E_STAGE_PHYSICS)
    {
        DestroyPhysicsManager();
    }
    if (m_eStage >= E_STAGE_COMPONENTS)
    {
        GameServices::ObjectFactory::GetInstance().UnregisterAll();
    }
    if (m_eStage >= E_STAGE_LUA)
    {
        // Among the first things made and the last to go, so the services taken down above can
        // still use Lua and the audio driver.
        Audio::AudioDriver::DestroyInstance();
        Core::LuaScript::DestroyInstance();
    }
    // Back to the start, so a second call skips every staged step.
    m_eStage = E_STAGE_NONE;
}

} // namespace Corvane
