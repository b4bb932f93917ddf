#pragma once
// The game's engine class: the one object through which the game takes part in the engine's life.
// It lives on the stack of AppMain for the whole run; every other part of the game reaches it through
// g_pGwGameEngine. The engine calls its overrides during start-up, frames, level changes and shut-down.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Engine/DebugToggles.h"
#include "Sources/Engine/GwFrameHook.h"
#include "Sources/Engine/GwOnlineRun.h"
#include "Sources/Save/PlayerProgress.h"
#include "Sources/Save/PlayerStatistics.h"

#include <cstdint>
#include <list>
#include <string>

namespace Corvane::Graphics
{
class HudNode;
}

class GwSave;
class RcRace;
class GwNetworkManager;

class GwGameEngine : public Corvane::QelGameEngine
{
public:
    // The run's exit code when the run ended before the quick or championship race of the options was over.
    static constexpr int s_iRaceCutShort = 4;

    GwGameEngine();
    ~GwGameEngine() override;

    int OnManage(Corvane::Game::GameContext* pContext) override;
    int OnLevelLoaded(Corvane::Game::GameContext* pContext) override;
    int OnLevelUnLoaded(Corvane::Game::GameContext* pContext) override;
    int CreateGameManagers() override;
    int DestroyGameManagers() override;
    int AddMenuDebugEntries() override;
    int ConfigureRenderer(Corvane::Graphics::RendererDesc& oDesc,
                          Corvane::Graphics::GraphicsDescDX9& oGraphicsDesc) override;
    int CreateLoadingScreen() override;
    int ConfigurePhysics(Corvane::Physics::PhysicsManagerDesc* pDesc) override;
    void RegisterComponents(Corvane::GameServices::ObjectFactory* pFactory) override;
    int CreateProfile() override;
    std::string GetProjectName() override;
    int ReturnFirstScreen() override;
    int BindLuaFunctions(Corvane::Core::LUAEngine* pEngine) override;
    int CreateNetworkManager() override;
    int LoadLocalisation() override;
    void UnlockAchievement(std::uint8_t uPlayer, std::int32_t iIndex) override;
    // The game's lines of a GUI dump: "race state=S" (0 without a race), then, with an in-race HUD,
    // "panel P results_step=N" for both panels, then, on the menu level, the front end's lines
    // (GwMain::AppendGuiDump).
    void AppendGuiDump(std::string& sOut) const override;
    // A race level is one whose race rules exist (g_pRcRace).
    bool IsRaceLevel() const override;
    // The quick race the options ask for, chosen as GwQuickRace says; once it is over its results are printed
    // and the run ends. With no input script the game passes its intro and ends it once the computer drivers
    // are in (GwQuickRace::RunParkedRace).
    int StartQuickRace(const Corvane::EngineOptions::QuickRace& oRace) override;
    // Whether the run ended before the quick race of the options was over (said on stderr at shut-down).
    bool IsRaceCutShort() const { return m_bRaceCutShort; }
    // Whether the quick race's level was refused once loaded (said on stderr): the run ends at once.
    bool IsQuickRaceRefused() const { return m_bQuickRaceRefused; }
    // The next race of the championship the options name, as GwChampionshipRun says; once it is over its
    // results are recorded, the championship is printed and the run ends.
    int StartChampionship(int iChampionship) override;
    // The online play the options ask for, as GwOnlineStart says, with the race, the fake player and the
    // races of the run as GwOnlineRun says; the run ends once those races are over.
    int StartOnline(const std::string& sMode, int iReadyAtPlayers, bool bRecord) override;

    // The pause colour ramp of the frame hook: fades the "ColorRamp" post process in while a menu or a
    // message box is open and out when they close, on unscaled time; off in the main menu.
    void UpdatePauseColorRamp() { m_oFrameHook.UpdatePauseColorRamp(); }
    // The engine GUI manager has a current menu, or a message box is shown: driving input is not for the
    // truck then.
    bool IsMenuOrMessageBoxOpen() const
    {
        return GwFrameHook::IsMenuOpen() || GwFrameHook::IsMessageBoxShown();
    }
    // The race's how-to-play popup is up; the race manager's statistics screen is up.
    bool IsHowToPlayShown() const { return GwFrameHook::IsHowToPlayShown(); }
    bool IsStatisticsShown() const { return GwFrameHook::IsStatisticsShown(); }
    // The screens open over the race (the how-to-play popup, the statistics): the player's controller skips
    // its frames while any is open and the frame after.
    int GetOpenOverlayCount() const { return (IsHowToPlayShown() ? 1 : 0) + (IsStatisticsShown() ? 1 : 0); }

    // Text-label callbacks: which local player's input decides the glyphs of a label; a key's name.
    static bool ShowWin32GlyphsCallback(Corvane::Graphics::HudNode* pNode);
    static bool ShowWheelGlyphsCallback(Corvane::Graphics::HudNode* pNode);
    static void InputTextCallback(std::u16string& sText, int iInputCode);

    GwSave* m_pSave = nullptr;                     // the player profile, made by CreateProfile
    GwNetworkManager* m_pNetworkManager = nullptr; // made by CreateNetworkManager
    bool m_bTitlePassed = false;                   // set once the player has passed the title screen
    DebugToggles m_oDebug;                         // the developer menu's values
    std::string m_sMessageBoxDesc;                 // the message-box description path
    // Player stamps: message box P1, message box P2, menu P1, menu P2; null until created. The engine object
    // holds a reference to each until DestroyGameManagers unlinks them.
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_aStamps[4];
    float m_fPauseRampTime = 0.0f;             // seconds: current value of the pause colour ramp
    float m_fPauseRampDuration = 0.3f;         // seconds the ramp takes to reach its full value
    std::int32_t m_iSoundProject = -1;         // the loaded sound project; -1 for none
    bool m_bEnableToChangeController = true;   // while false, player 1's pad slot stays empty
    std::int32_t m_bSinglePlayerQuickRace = 0; // 1 while a one-player quick race is under way
    PlayerProgress m_aPlayerProgress[2];       // achievement progress per local player
    PlayerStatistics m_aPlayerStats[2];        // statistics per local player
    std::int32_t m_iReverbIndex = -1;          // the sound options' reverb; -1 while none is set up
    std::int32_t m_iOpenOverlayCount = 0;      // full-screen overlays open: driving and menu input wait

private:
    // The local player (0 or 1) whose input decides the glyphs of a label.
    static int GetGlyphPlayer(Corvane::Graphics::HudNode* pNode);

    // The creation steps of CreateGameManagers that take more than one call.
    int CreateSettingsManager();
    int CreateRaceManagers();
    void CreatePauseColorRamp();
    void LoadSoundProject();
    void CreateGuiSounds();
    void CheckQuickRaceLevel();
    void RefuseQuickRace();
    void PassTitleForOnlinePlay();
    // A race from the options through the HUD's results (race state 5, when bPrinted is set and
    // PrintResults called, once per race: a restart from the results races again) back to the menu level:
    // true once it is there.
    bool FollowRaceToMenu(bool& bPrinted, void (*pPrintResults)(const RcRace& oRace));
    static void PrintQuickRaceResults(const RcRace& oRace);
    static void PrintChampionshipResults(const RcRace& oRace);

    GwFrameHook m_oFrameHook{*this};
    GwOnlineRun m_oOnlineRun;
    bool m_bQuickRaceRunning = false;        // a quick race from the options not yet back at the menu level
    bool m_bQuickRaceResultsPrinted = false; // its race's results were printed
    bool m_bRaceCutShort = false;            // the run ended before its race was over
    bool m_bQuickRaceRefused = false;        // its level could not hold the race
    bool m_bQuickRaceParked = false;         // no input script drives its local players
    const RcRace* m_pCheckedRace = nullptr;  // the race CanBeRaced last looked at: once per race
    bool m_bChampionshipRaceRunning = false; // the same for a championship race from the options
    bool m_bChampionshipResultsPrinted = false;
};

extern GwGameEngine* g_pGwGameEngine;
// The HUD nodes of the second local player, refilled every frame.
extern std::list<Corvane::Graphics::HudNode*> g_lSecondPlayerNodes;
