#include "Corvane/Game/GameEngine.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/LuaWideString.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/LoadingScreen.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/NetworkManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HHParticlesMaterialWatcher.h"
#include "Corvane/Graphics/RenderEntity.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelGuiMenu.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Corvane/Qel/SteamManager.h"

#include <cstdio>
#include <strings.h>

namespace Corvane::Game
{

GameEngine* GameEngine::s_pInstance = nullptr;
std::string GameEngine::s_sGameName;

// The engine's classes that a game may overload are registered before any hook runs.
GameEngine::GameEngine()
{
    s_pInstance = this;
    Core::ClassRegistry::Register(Graphics::HHParticlesMaterialWatcher::GetStaticTypeInfo());
}

GameEngine::~GameEngine()
{
    // The developer menu's entries point at the game's variables, which go with the game's engine object.
    Core::MenuDebug::Clear();
    m_pLevel.reset();
    DestroyEngineServices();
    m_pProfile.reset();
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

int GameEngine::OnManage(GameContext*)
{
    return 0;
}

int GameEngine::OnLevelLoaded(GameContext*)
{
    return 0;
}

int GameEngine::OnLevelUnLoaded(GameContext*)
{
    return 0;
}

int GameEngine::CreateGameManagers()
{
    return 0;
}

int GameEngine::DestroyGameManagers()
{
    return 0;
}

int GameEngine::AddMenuDebugEntries()
{
    return 0;
}

int GameEngine::ConfigureRenderer(Graphics::RendererDesc&, Graphics::GraphicsDescDX9&)
{
    return 0;
}

int GameEngine::CreateLoadingScreen()
{
    return 0;
}

int GameEngine::ConfigurePhysics(Physics::PhysicsManagerDesc* pDesc)
{
    return pDesc ? CV_OK : CV_E_MISSING;
}

void GameEngine::RegisterComponents(GameServices::ObjectFactory*) {}

int GameEngine::CreateProfile()
{
    return 0;
}

std::string GameEngine::GetProjectName()
{
    return s_sGameName;
}

std::string GameEngine::GetUserSettingsPath()
{
    return Core::FileSystemController::GetInstance().GetProfileFolder().string();
}

// The first screen lives in the menu level: without one there is nowhere to return to.
int GameEngine::ReturnFirstScreen()
{
    return m_sMainLevel.empty() ? CV_E_FAILED : CV_OK;
}

int GameEngine::BindLuaFunctions(Core::LUAEngine* pEngine)
{
    QelCamAnim::RegisterLevelFunctions(pEngine->GetLuaState());
    QelGuiMenu::RegisterScriptFunctions(pEngine->GetLuaState());
    Core::LuaWideString::RegisterScriptFunctions(pEngine->GetLuaState());
    return 0;
}

int GameEngine::CreateNetworkManager()
{
    return 0;
}

int GameEngine::LoadLocalisation()
{
    return 0;
}

void GameEngine::UnlockAchievement(std::uint8_t, std::int32_t) {}

void GameEngine::AppendGuiDump(std::string&) const {}

void GameEngine::SetNextLevel(const Core::VirtualPath& oPath)
{
    m_oNextLevel = oPath;
    if (Core::GuiLog::IsOn())
    {
        Core::GuiLog::GetInstance().Add("level", Core::GuiLog::Quoted(oPath.GetString()));
    }
}

void GameEngine::SetProfile(std::unique_ptr<ProfileBase> pProfile)
{
    m_pProfile = std::move(pProfile);
}

void GameEngine::SetLoadingScreen(std::unique_ptr<LoadingScreen> pLoadingScreen)
{
    m_pLoadingScreen = std::move(pLoadingScreen);
}

void GameEngine::SetNetworkManager(std::unique_ptr<NetworkManager> pNetworkManager)
{
    m_pNetworkManager = std::move(pNetworkManager);
}

void GameEngine::DestroyEngineServices()
{
    if (m_pNetworkManager)
    {
        m_pNetworkManager->Destroy();
    }
    m_pNetworkManager.reset();
    m_pLoadingScreen.reset();
}

int GameEngine::ReturnMain()
{
    SetNextLevel(Core::VirtualPath(m_sMainLevel));
    return 0;
}

void GameEngine::QuitToMain()
{
    m_bQuitRequested = true;
}

bool GameEngine::IsCurrentSaveGameDone() const
{
    return m_pProfile && m_pProfile->GetProfileState() == ProfileBase::s_iStateIdle;
}

bool GameEngine::IsInNetworkSession() const
{
    return m_pNetworkManager && m_pNetworkManager->IsInNetworkSession();
}

bool GameEngine::IsNetworkSessionClient() const
{
    return IsInNetworkSession() && !m_pNetworkManager->IsHost();
}

bool GameEngine::IsMainMenu() const
{
    return m_pLevel && !m_sMainLevel.empty() &&
           strcasecmp(m_sCurrentLevel.c_str(), m_sMainLevel.c_str()) == 0;
}

// The life of a level, in this order:
//   1. OnBeginLevelLoad for the base-object tree;
//   2. every actor and component of the file is made and its properties set, then the level's script runs;
//   3. PostObjectInit for every component (actors cloned meanwhile get theirs as they are made);
//   4. OnLevelLoaded for the base-object tree (the engine first, then the game's managers);
//   5. Start for every actor that is not inactive (clones made from now on are started as they come);
//   6. OnLevelReady for the base-object tree; then the frames run.
namespace
{

// The level's script is the file beside it with the level's name and the extension ".LUA". It runs in the
// global table "Level", made anew for each level, so that the level's components call its functions as
// "Level.<name>()". 0 also for a level without a script; CV_E_FAILED when the script fails.
int RunLevelScript(const Core::VirtualPath& oLevel)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (!pScript)
    {
        return 0;
    }
    pScript->DoString("Level = nil");
    const std::string& sLevel = oLevel.GetString();
    const std::size_t uDot = sLevel.find_last_of("./");
    if (uDot == std::string::npos || sLevel[uDot] != '.')
    {
        return 0;
    }
    const Core::VirtualPath oScript(sLevel.substr(0, uDot) + ".LUA");
    if (!Core::FileSystemController::GetInstance().Exists(oScript))
    {
        return 0;
    }
    const int iResult = pScript->DoFile(oScript, "Level");
    if (iResult)
    {
        std::fprintf(stderr, "level script: %s\n", pScript->GetLastError().c_str());
    }
    return iResult;
}

} // namespace

int GameEngine::LoadLevel(const Core::VirtualPath& oPath)
{
    GameContext& oContext = QelGameContext::GetInstance();
    VisitTree(&BaseObject::OnBeginLevelLoad, &oContext);
    // A count a level left behind would keep the next level's cars idle.
    m_iPauseCounter = 0;
    m_pLevel = std::make_unique<GameServices::Level>(oPath);
    m_sCurrentLevel = oPath.GetString();
    const int iLevelResult = GameServices::LevelLoader::Load(oPath, *m_pLevel);
    oContext.SetCapsuleRayMode(m_pLevel->IsCapsuleRayMode());
    const int iScriptResult = RunLevelScript(oPath);
    const int iLoadResult = iLevelResult ? iLevelResult : iScriptResult;
    m_iLevelResult = iLoadResult;
    if (!m_bQuiet)
    {
        std::printf("level loaded: %s%s\n", oPath.c_str(), iLoadResult ? " (with errors)" : "");
    }
    LoadForest(oContext);
    m_pLevel->PostObjectInit(oContext);
    VisitTree(&BaseObject::OnLevelLoaded, &oContext);
    m_pLevel->StartActors();
    VisitTree(&BaseObject::OnLevelReady, &oContext);
    m_iState = s_iStateInGame;
    return iLoadResult;
}

void GameEngine::LoadForest(GameContext& oContext)
{
    const Graphics::ForestDescription& oForest = m_pLevel->GetForest();
    Renderer::ForestFigures oFigures;
    if (oForest.m_xEntries.empty() || oContext.GetRenderer()->LoadForest(oForest, oFigures) != 0 || m_bQuiet)
    {
        return;
    }
    std::printf("forest: %zu trees of %zu base trees, %zu capsules\n", oFigures.m_uTrees,
                oFigures.m_uBaseTrees, oFigures.m_uCapsules);
}

int GameEngine::UnloadLevel()
{
    if (!m_pLevel)
    {
        return 0;
    }
    m_iState = s_iStateIdle;
    // The in-game menu belongs to its level.
    if (m_bInGameMenuOpen)
    {
        QelGuiManager::GetInstance().CloseMenu();
        m_bInGameMenuOpen = false;
        m_iPauseCounter = m_iPauseCounterBeforeMenu;
    }
    GameContext& oContext = QelGameContext::GetInstance();
    VisitTree(&BaseObject::OnBeginLevelUnload, &oContext);
    const int iResult = m_pLevel->StopActors();
    oContext.GetRenderer()->UnloadForest();
    m_pLevel.reset();
    VisitTree(&BaseObject::OnLevelUnLoaded, &oContext);
    m_sCurrentLevel.clear();
    return iResult;
}

bool GameEngine::IsRaceLevel() const
{
    return false;
}

namespace
{

// The menu the level's script names for its in-game menu, else the engine's.
std::string GetInGameMenuName()
{
    std::string sName = GameEngine::s_szDefaultInGameMenu;
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript && pScript->OpenMultiTable("Level"))
    {
        pScript->ReadString("InGameMenu", sName);
        pScript->CloseTable();
    }
    return sName;
}

} // namespace

// Runs after the open GUI menu took its input, so that the press that opens the in-game menu is not also
// that menu's Cancel.
void GameEngine::UpdateInGameMenu()
{
    QelGuiManager& oGui = QelGuiManager::GetInstance();
    if (m_bInGameMenuOpen)
    {
        if (!oGui.HasCurrentMenu())
        {
            m_bInGameMenuOpen = false;
            m_iPauseCounter = m_iPauseCounterBeforeMenu;
        }
        return;
    }
    const bool bPause = Input::InputManager::GetInstance().GetEventState(
                            Input::E_INPUT_EVENT_CANCEL, Input::InputManager::s_iAnyPlayer) != 0;
    if (!bPause || m_iState != s_iStateInGame || !IsRaceLevel() || oGui.IsInGameMenuBlocked() ||
        oGui.HasCurrentMenu() || MessageBoxManager::GetInstance().IsAMessageBoxPoped())
    {
        return;
    }
    if (oGui.OpenMenu(GetInGameMenuName()) == 0)
    {
        m_bInGameMenuOpen = true;
        m_iPauseCounterBeforeMenu = m_iPauseCounter;
        m_iPauseCounter = 1;
    }
}

// One frame, in this order (the debug texts and lines of the previous frame are dropped first):
//   1. timed script events that came due, the first queued message-box answer, the clip callbacks that
//      came due (clips run on unscaled time, as menus play while the game is paused), the GUI's input
//      handler takes its input, then the open GUI menu, the in-game menu, the cursor's focus, the start
//      buttons of the pads, and the particle effects advance (on game time: they pause with it); then the
//      network manager's Update;
//   2. OnManage for the base-object tree (the engine's, then the managers');
//   3. every component's Manage;
//   4. the physics step on the game's scaled time, skipped while the time factor freezes the game: every
//      BeforePhysicsStep, the world integrates, every AfterPhysicsStep; then the triggers test the actors
//      that moved (PostStep);
//   5. every PostManage, then OnPostManage for the tree;
//   6. every PostUpdate, then OnPostUpdate for the tree, then the network manager's PostUpdate;
//   7. in editor mode, every gizmo drawing;
//   8. the forest's wind advances and its frame ends; the render entities prepare their geometry for the
//      frame and are drawn.
// Within a slot, components run in the order they started.
void GameEngine::RunFrame(float fStep)
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    oContext.BeginFrame(fStep, false);
    Core::GuiLog::GetInstance().SetFrame(oContext.GetFrameIndex());
    Graphics::RenderUtils::ClearFrame();
    Graphics::RenderUtilsInterface::ClearFrame();
    GameServices::GizmoManager::ClearFrame();
    QelScriptEventManager::GetInstance().Update(oContext.GetFrameTime());
    MessageBoxManager::GetInstance().Update();
    Graphics::FlashRenderer::UpdateAll(oContext.GetUnmodifiedTime());
    QelGuiManager::GetInstance().UpdateInputHandler();
    QelGuiManager::GetInstance().UpdateMenuInput();
    UpdateInGameMenu();
    QelGuiManager::GetInstance().UpdateCursor();
    QelInputManager::GetInstance().UpdateStartButtons();
    QelInputManager::GetInstance().UpdateButtonScripts();
    // Sounds play on in real time, paused or not.
    if (Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance())
    {
        pDriver->Update(oContext.GetUnmodifiedTime());
    }
    oContext.GetRenderer()->GetHHFxManager()->Update(oContext.GetFrameTime());
    if (SteamManager* pSteam = SteamManager::GetInstance())
    {
        pSteam->Update(GetProfile());
    }
    if (m_pNetworkManager)
    {
        m_pNetworkManager->Update();
    }
    VisitTree(&BaseObject::OnManage, &oContext);
    if (m_pLevel)
    {
        m_pLevel->RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, fStep);
    }
    // The physics step takes the game's scaled time: a time factor of 0 holds every body where it is.
    const float fGameStep = oContext.GetFrameTime();
    if (fGameStep > 0.0f)
    {
        if (m_pLevel)
        {
            m_pLevel->RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, fGameStep);
        }
        if (m_pPhysicsManager)
        {
            m_pPhysicsManager->Step(fGameStep);
        }
        if (m_pLevel)
        {
            m_pLevel->RunSlot(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, oContext, fGameStep);
            m_pLevel->RunSlot(GameServices::E_CALLBACK_POST_STEP, oContext, fGameStep);
        }
    }
    if (m_pLevel)
    {
        m_pLevel->RunSlot(GameServices::E_CALLBACK_POST_MANAGE, oContext, fStep);
    }
    VisitTree(&BaseObject::OnPostManage, &oContext);
    if (m_pLevel)
    {
        m_pLevel->RunSlot(GameServices::E_CALLBACK_POST_UPDATE, oContext, fStep);
    }
    VisitTree(&BaseObject::OnPostUpdate, &oContext);
    if (m_pNetworkManager)
    {
        m_pNetworkManager->PostUpdate();
    }
    if (m_pLevel && oContext.IsEditorMode())
    {
        m_pLevel->RunSlot(GameServices::E_CALLBACK_DRAW_GIZMO, oContext, fStep);
    }
    oContext.GetRenderer()->UpdateForest(oContext.GetFrameTime());
    Graphics::RenderEntity::RenderAll(static_cast<std::uint32_t>(oContext.GetFrameIndex()));
}

int GameEngine::ApplyLevelChange()
{
    if (m_oNextLevel.IsEmpty())
    {
        return 0;
    }
    const Core::VirtualPath oNext = m_oNextLevel;
    m_oNextLevel = Core::VirtualPath();
    if (m_pNetworkManager)
    {
        m_pNetworkManager->OnLoadingStarted();
    }
    if (m_pLoadingScreen)
    {
        m_pLoadingScreen->Start(0);
    }
    UnloadLevel();
    const int iResult = LoadLevel(oNext);
    // The loading screen runs around the change. The load runs within this frame: the screen gets the one
    // frame it lasts.
    if (m_pLoadingScreen)
    {
        m_pLoadingScreen->Update(QelGameContext::GetInstance().GetUnmodifiedTime());
        m_pLoadingScreen->Stop();
    }
    if (m_pNetworkManager)
    {
        m_pNetworkManager->OnLoadingFinished();
    }
    return iResult;
}

void GameEngine::CreatePhysicsManager(const Physics::PhysicsManagerDesc& oDesc)
{
    m_pPhysicsManager = std::make_unique<Physics::PhysicsManager>();
    m_pPhysicsManager->Create(oDesc);
}

void GameEngine::DestroyPhysicsManager()
{
    m_pPhysicsManager.reset();
}

} // namespace Corvane::Game
