#pragma once
// The championship screens of the menu level: which screen is shown, the moves between the Lua screen
// libraries, the announcement and payment of pending rewards and the launch of championship races. One per
// menu level, owned by its actor; Manage runs in the frame's Manage slot; declares no properties. While it
// runs, the screen libraries reach it through the Lua object "ChampionshipManager" (ChampionshipManagerLua).

#include "Corvane/GameServices/Component.h"
#include "Sources/Championship/ChampionshipRaceInfoPopup.h"
#include "Sources/Championship/ChampionshipRacePreview.h"
#include "Sources/Championship/ChampionshipScreenState.h"

#include <map>
#include <set>
#include <string>
#include <utility>

class GwChampionshipInterface : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(GwChampionshipInterface, Corvane::GameServices::Component);

public:
    static constexpr int s_iLibraryCount = 11;
    // The truck turns with the right stick's horizontal axis of player 0.
    static constexpr int s_iTurnAxisEvent = static_cast<int>(0x80000023u);
    static constexpr float s_fRaceInfoBlockTime = 1.0f; // s
    static constexpr int s_iEngineElement = 9;          // the upgrade element whose ranks are the engines
    static constexpr int s_iPreviewChampionships = 14;  // championship Ids 0 to 13 get previews
    static constexpr int s_iRaceInfoLayer = -100;       // in front of the screens' pages
    static constexpr int s_iPreviewPanels = 20;         // the menu level's "ChampionshipPreview_0" to "_19"

    GwChampionshipInterface(Corvane::GameServices::Actor& oOwner,
                            const Corvane::GameServices::CreationDesc& oDesc);
    ~GwChampionshipInterface() override;

    // The screens' enumeration and Lua object, the screen libraries in order, the race previews, the masks
    // of the menu level's preview panels, then the race description box; the first failure ends Start with
    // its code (reported) and the screens stay closed.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Leaves for the main menu when an invitation or a network session comes, turns the garage truck,
    // announces the next pending reward and runs the race-info block timer down. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The libraries, the Lua object and the state enumeration go. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // The running screens; null outside the menu level.
    static GwChampionshipInterface* GetInstance() { return s_pInstance; }

    // The entry from the main menu and from a race's return: the screen it calls for.
    void Enter();
    // The screen a library has opened (previous becomes the current one) and its prompt line.
    void SetState(int iState);
    int GetState() const { return m_iState; }
    int GetPreviousState() const { return m_iPreviousState; }
    int GetNextState() const { return m_iNextState; }

    // The moves between screens; each leaves for the main menu instead when an invitation or a network
    // session is pending.
    void ShowFirstTruck();
    void ChooseChampionship();
    void ChooseRace();
    void ShowGarage();
    void UpgradeTruck();
    void ChooseColor();
    void CustomColor();
    void ChangeTruck();
    void ShowResults();
    void ShowStatistics();
    // Autosaves, then leaves the screens for the main menu.
    void ReturnMain();
    // Autosaves, then launches the current race: at once when the screens are closed, else once the current
    // library has left.
    void GotoRace();
    // A library's exit has finished: on to the next state.
    void TransitionDone();
    // The Back of the current screen.
    void Back();

    // The next pending reward of the current championship in its message box (only on the championship and
    // race selections with no box open); OnRewardClosed pays it when the box closes.
    void ShowNextReward();
    int OnRewardClosed();
    int OnStatisticsClosed();

    // The preview of race iRace of championship iChampionship; null for a race without one (no such race,
    // or a level the race table does not know).
    const ChampionshipRacePreview* GetPreview(int iChampionship, int iRace) const;
    // The item of kind T (Graphics::FlashRenderer or Graphics::HudPanel) of the menu level's HUD item
    // container actor of that name; null without one.
    template <class T> static T* FindHudItem(const std::string& sActor);
    // The screens' menu: the Flash renderer of "Submenu_Championship"; null without it.
    static Corvane::Graphics::FlashRenderer* GetMenuRenderer();

    ChampionshipRaceInfoPopup& GetRaceInfoPopup() { return m_oRaceInfoPopup; }

    // The race-info block: the race selection holds the description back while it runs.
    void StartBlockRaceInfo() { m_fRaceInfoBlockTimer = s_fRaceInfoBlockTime; }
    float GetBlockRaceInfoTime() const { return m_fRaceInfoBlockTimer; }
    // Counts the block down by a frame's time; it stops once below zero.
    void UpdateRaceInfoBlock(float fFrameTime);

    // The screens' line of a GUI dump: the state, the current championship and race, and the player's
    // credits, truck, paint and engine.
    void AppendGuiDump(std::string& sOut) const;

    // A Lua call with an argument out of range did nothing: said once per function.
    void ReportRefused(const char* szFunction);

private:
    // Chooses the next state (None instead when the screens must leave), then Transition and the statement.
    void Move(int iState, int iSubStep, int iSubStepCount, const char* szSubtitle, const char* szStatement);
    int GuardNextState(int iState) const;
    static bool IsLeavingForced();
    void ShowPromptLine(int iState);
    void ExitCurrentLibrary();
    // Runs one statement of the screen libraries: 0, or the failure (reported).
    static int RunLua(const char* szStatement);
    void ReleaseLibraries();
    int BuildPreviews();
    static int MaskPreviewPanels();
    void ReleasePreviews();

    static GwChampionshipInterface* s_pInstance;

    int m_iState = ChampionshipScreenState::None;
    int m_iNextState = ChampionshipScreenState::None;
    int m_iPreviousState = ChampionshipScreenState::None;
    ChampionshipRaceInfoPopup m_oRaceInfoPopup;
    float m_fRaceInfoBlockTimer = 0.0f; // s; below 0 once run down
    bool m_bLibrariesLoaded = false;
    std::set<std::string> m_oReported; // the functions whose refused call was said
    // Held here rather than in the race records, which outlive the menu level the panels belong to.
    std::map<std::pair<int, int>, ChampionshipRacePreview> m_oPreviews; // by championship and race Id
};
