#pragma once
// The engine object: the root of the base-object tree, the current level and the level changes, the
// mode value that survives them, and the hooks a game overrides. One instance runs at a time; the game
// builds it (its own subclass) and QelGameEngine::Run drives it.

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/BaseObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::Core
{
class LUAEngine;
}

namespace Corvane::GameServices
{
class Level;
class ObjectFactory;
} // namespace Corvane::GameServices

namespace Corvane::Graphics
{
struct GraphicsDescDX9;
struct RendererDesc;
} // namespace Corvane::Graphics

namespace Corvane::Physics
{
class PhysicsManager;
class PhysicsManagerDesc;
} // namespace Corvane::Physics

namespace Corvane::Game
{

class LoadingScreen;
class NetworkManager;
class ProfileBase;

class GameEngine : public BaseObject
{
public:
    GameEngine();
    ~GameEngine() override;

    static GameEngine* GetInstance() { return s_pInstance; }
    static std::string s_sGameName;

    // The game's hooks, in the engine's slot order. Each returns 0 (CV_OK) unless said otherwise.
    int OnManage(GameContext* pContext) override;
    int OnLevelLoaded(GameContext* pContext) override;
    int OnLevelUnLoaded(GameContext* pContext) override;
    virtual int CreateGameManagers();
    virtual int DestroyGameManagers();
    virtual int AddMenuDebugEntries();
    virtual int ConfigureRenderer(Graphics::RendererDesc& oDesc, Graphics::GraphicsDescDX9& oGraphicsDesc);
    virtual int CreateLoadingScreen();
    // CV_E_MISSING without a description.
    virtual int ConfigurePhysics(Physics::PhysicsManagerDesc* pDesc);
    virtual void RegisterComponents(GameServices::ObjectFactory* pFactory);
    virtual int CreateProfile();
    virtual std::string GetProjectName();
    // The folder of the user's settings files: the profile folder.
    static std::string GetUserSettingsPath();
    // CV_E_FAILED when the engine has no menu level.
    virtual int ReturnFirstScreen();
    virtual int BindLuaFunctions(Core::LUAEngine* pEngine);
    virtual int CreateNetworkManager();
    virtual int LoadLocalisation();
    virtual void UnlockAchievement(std::uint8_t uPlayer, std::int32_t iIndex);
    // The game's own lines at the end of a GUI dump (Qel/QelGuiDump.h), each ended by '\n'; none here.
    virtual void AppendGuiDump(std::string& sOut) const;

    // The level to load at the end of the current frame.
    void SetNextLevel(const Core::VirtualPath& oPath);
    bool HasNextLevel() const { return !m_oNextLevel.IsEmpty(); }
    const Core::VirtualPath& GetNextLevel() const { return m_oNextLevel; }
    // Back to the menu level; 0.
    int ReturnMain();
    // Ends the run at the end of the current frame.
    void QuitToMain();
    bool IsQuitRequested() const { return m_bQuitRequested; }

    // s_iStateInGame from the moment a level is ready until it begins to unload; s_iStateIdle otherwise.
    static constexpr int s_iStateIdle = 0;
    static constexpr int s_iStateInGame = 1;
    int GetState() const { return m_iState; }

    // The pause counter: while it is not 0 the players' cars keep their controls idle. 0 when a level
    // loads.
    int GetPauseCounter() const { return m_iPauseCounter; }
    void SetPauseCounter(int iCounter) { m_iPauseCounter = iCounter; }

    // The in-game menu. In a race level (IsRaceLevel) whose race leaves it unblocked (QelGuiManager), the
    // pause event (39, any local player) opens the GUI menu the level's script names in Level.InGameMenu,
    // else s_szDefaultInGameMenu, when no GUI menu is open and no message box is shown. The pause counter
    // is 1 while it is open and takes its value from before once the menus are closed (by the menu's own
    // actions); the level's unload closes it.
    static constexpr const char* s_szDefaultInGameMenu = "PauseMenu";
    bool IsInGameMenuOpen() const { return m_bInGameMenuOpen; }
    // The current level runs a race; the game knows, the engine alone has none.
    virtual bool IsRaceLevel() const;

    int GetMode() const { return m_iMode; }
    void SetMode(int iMode) { m_iMode = iMode; }
    // The input lock: while it is 1, the menus leave the pads' input alone. 0 at start-up.
    std::uint8_t GetInputLock() const { return m_uInputLock; }
    void SetInputLock(std::uint8_t uLock) { m_uInputLock = uLock; }
    bool IsMainMenu() const;
    // While the network manager says a session runs.
    virtual bool IsInNetworkSession() const;
    // In a network session on a peer that is not the session's host.
    virtual bool IsNetworkSessionClient() const;
    // The run prints nothing but errors (the option --quiet).
    bool IsQuiet() const { return m_bQuiet; }

    GameServices::Level* GetLevel() const { return m_pLevel.get(); }
    // The path of the loaded level as it was asked for; empty with no level.
    const std::string& GetCurrentLevelPath() const { return m_sCurrentLevel; }
    // The current level's file or script was refused at load (what was made of it stays loaded).
    bool IsLevelRefused() const { return m_pLevel && m_iLevelResult != 0; }
    const std::string& GetMenuDescription() const { return m_sMenuDescription; }
    const std::string& GetMainLevel() const { return m_sMainLevel; }
    Physics::PhysicsManager* GetPhysicsManager() const { return m_pPhysicsManager.get(); }
    // The players' profile, made by the game's CreateProfile; it lives as long as the engine object.
    ProfileBase* GetProfile() const { return m_pProfile.get(); }
    // True once the profile's last save or load is done and none runs; false without a profile.
    bool IsCurrentSaveGameDone() const;
    void SetProfile(std::unique_ptr<ProfileBase> pProfile);
    // The loading screen and the network manager the game's hooks make; the engine destroys them when it
    // shuts down, the network manager first.
    LoadingScreen* GetLoadingScreen() const { return m_pLoadingScreen.get(); }
    void SetLoadingScreen(std::unique_ptr<LoadingScreen> pLoadingScreen);
    NetworkManager* GetNetworkManager() const { return m_pNetworkManager.get(); }
    void SetNetworkManager(std::unique_ptr<NetworkManager> pNetworkManager);
    // How far away detail is kept, in metres; the game tunes it, the headless renderer only keeps it.
    float GetLodDistance() const { return m_fLodDistance; }
    void SetLodDistance(float fDistance) { m_fLodDistance = fDistance; }

protected:
    void SetMenuDescription(const std::string& sPath) { m_sMenuDescription = sPath; }
    void SetMainLevel(const std::string& sPath) { m_sMainLevel = sPath; }

    // Loads a level and its script with its whole start-up; 0, or the loader's failure code, or the
    // script's (what loaded stays).
    int LoadLevel(const Core::VirtualPath& oPath);
    // Stops and destroys the current level, with the unload hooks around it.
    int UnloadLevel();
    // The level's forest into the renderer, once its actors exist; unless quiet, one line of its figures.
    void LoadForest(GameContext& oContext);
    // One frame of fStep seconds of game time.
    void RunFrame(float fStep);
    // The in-game menu's frame step: opened on the pause event, or found closed.
    void UpdateInGameMenu();
    // Loads the level asked for by SetNextLevel, if any, with the network manager's loading notices around
    // it.
    int ApplyLevelChange();
    void CreatePhysicsManager(const Physics::PhysicsManagerDesc& oDesc);
    void DestroyPhysicsManager();
    // Destroys the network manager, then the loading screen.
    void DestroyEngineServices();

    bool m_bQuiet = false;

private:
    static GameEngine* s_pInstance;

    std::string m_sMenuDescription;
    std::string m_sMainLevel;
    std::string m_sCurrentLevel;
    Core::VirtualPath m_oNextLevel;
    int m_iMode = -1;
    int m_iPauseCounter = 0;
    int m_iPauseCounterBeforeMenu = 0; // what the in-game menu's closing gives the pause counter back
    bool m_bInGameMenuOpen = false;
    std::uint8_t m_uInputLock = 0;
    int m_iState = s_iStateIdle;
    int m_iLevelResult = 0; // what LoadLevel returned for the current level
    bool m_bQuitRequested = false;
    std::unique_ptr<GameServices::Level> m_pLevel;
    std::unique_ptr<Physics::PhysicsManager> m_pPhysicsManager;
    std::unique_ptr<ProfileBase> m_pProfile;
    std::unique_ptr<LoadingScreen> m_pLoadingScreen;
    std::unique_ptr<NetworkManager> m_pNetworkManager;
    float m_fLodDistance = 100.0f;
};

} // namespace Corvane::Game
