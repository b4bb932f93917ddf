#pragma once
// The front-end controller of the menu level: its HUD tree and pages, the title screen and the main menu,
// the front-end state that ties the screens together, the pads' menu events, the second local player's
// join, the entry into the online lobby and the return to the right screen after a race. One per menu
// level, owned by its actor; runs in the Manage slot; declares no properties. Reached through g_pGwMain
// while it exists. The engine class reads whether a second local player has joined and refreshes its
// prompt labels (one prompt and the second player's two) when the input device changes; the race manager
// opens the quick-race, championship and online screens. The quick race's screens (circuit and track,
// truck and paint, race mode and launch) and the host's race choice run in RaceChoiceScreens; the lobby
// runs in OnlineLobbyScreen, the credits and a session's upkeep in FrontEndOverlays.
//
// One frame (Manage): a frame marked to skip input is only cleared; otherwise pads 0 and 1 give their menu
// events and the state's screen runs. Then, in a network session, the session's upkeep; an information box
// of the race-mode screen (sub-state 5) marks the next frame to skip input.

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudMetaLabel.h"
#include "Sources/FrontEnd/FlashPage.h"
#include "Sources/FrontEnd/GwKeyBindingOptions.h"
#include "Sources/FrontEnd/GwVideoOptions.h"
#include "Sources/FrontEnd/KeyNameTable.h"
#include "Sources/FrontEnd/MenuPlayerSlot.h"
#include "Sources/FrontEnd/PopupPage.h"
#include "Sources/FrontEnd/QuickRaceModes.h"
#include "Sources/FrontEnd/SelectionPage.h"
#include "Sources/FrontEnd/ShadowedLabel.h"
#include "Sources/FrontEnd/TitlePage.h"

#include <array>
#include <cstdint>
#include <string>

namespace Corvane
{
class QelCameraFixed;
}

class GwNetworkManager;
class RaceData;

// The screen the front end shows.
enum FrontEndState
{
    E_FRONT_END_NONE = 0,
    E_FRONT_END_TITLE = 1,
    E_FRONT_END_MAIN_MENU = 2,
    E_FRONT_END_CIRCUIT_SELECTION = 3,
    E_FRONT_END_TRUCK_SELECTION = 4,
    E_FRONT_END_LEADERBOARDS = 5,
    E_FRONT_END_MODE_SELECTION = 6,
    E_FRONT_END_ONLINE_LOBBY = 7,
    E_FRONT_END_ONLINE_TRUCK = 8,
    E_FRONT_END_ONLINE_TRACK = 9,
    E_FRONT_END_CHAMPIONSHIP = 10,
    E_FRONT_END_CREDITS = 11
};

class GwMain : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(GwMain, Corvane::GameServices::Component);

public:
    static constexpr int s_iPlayerSlotCount = 4;
    static constexpr std::uint8_t s_uNoLobbyLine = 4;
    // The race-mode screen's information box is open in this sub-state: input waits for its answer.
    static constexpr int s_iSubStateInformationBox = 5;
    // The engine modes that tell the menu level which screen to reopen after a race.
    static constexpr int s_iModeMainMenu = -1;
    static constexpr int s_iModeChampionship = 0;
    static constexpr int s_iModeQuickRace = 1;
    static constexpr int s_iModeOnline = 2;

    // Becomes g_pGwMain; the slots serve their pads with the own livery of the first model, the quick-race
    // modes start from their defaults for one local player.
    GwMain(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Closes the leaderboard screen, stops the music, clears g_pGwMain (when it names this controller),
    // unregisters the start buttons it registered and takes its nodes out of the HUD.
    ~GwMain() override;

    int Start(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    // The Manage slot, the menus (their result is not looked at: the front end runs with what was built) and
    // the engine's in-game menu blocked on the menu level.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;

    // The menus' HUD tree, built once: the how-to-play page, the root "GwMain dummy" with the menu node, the
    // popup, title and selection pages, the logo, the autosave notice and the credits label, stopping at the
    // first failure with its code (a line on stderr names the step); what was built stays.
    virtual int CreateMenus();
    // State 2: the menu scene runs, the logo and the title page show the main menu, the GUI menu's Lua side
    // opens, the step indicators stop and the titles' camera is active.
    virtual void OpenMainMenu();
    // Leaves the main menu: the titles' camera released, the logo hidden, the GUI menus closed, the menu
    // scene stopped.
    virtual void CloseMainMenu();
    // The truck screen (state 4, or 8 in a network session): each local player's truck and paint on their
    // panel and the garage's turntable (RaceChoiceScreens says how). Its frame runs the slots' steps; 0.
    virtual void OpenTruckSelection();
    virtual void CloseTruckSelection();
    virtual int UpdateTruckSelection();
    // State 5, the logo hidden, the leaderboards of circuit 0 and track 0 opened from the main menu.
    virtual void OpenLeaderboards();
    // The circuit and track screen's frame (state 3, RaceChoiceScreens says how); 0.
    virtual int UpdateCircuitSelection();
    // The race-mode screen's frame (state 6): 0, or the race manager's refusal of the launched choice.
    virtual int UpdateModeSelection();
    // The host's circuit and track choice of a network session (state 9); 0.
    virtual int UpdateOnlineTrackSelection();

    // The slot's menu event of this frame, from its pad (see the header of MenuEvent).
    void ReadPadInput(MenuPlayerSlot& oSlot);
    // The second local player joins: slot 1 on the truck step, two local players, the quick-race modes'
    // opponents bounded by ten racers and the elimination's laps one fewer than its racers; from the
    // race-mode screen both players go back to the truck screen. 0.
    int EnableSecondPlayer();
    // The online lobby (state 7); from outside it (the main menu or nothing) with the race choice, the
    // computer drivers and the slots' binding of a new entry.
    void OpenOnlineLobby();
    // The online lobby's frames (OnlineLobbyScreen says how): the lines in states 7 to 9, then the lobby's
    // own step in state 7; 0.
    int UpdateLobbyList();
    int UpdateLobby();
    // The lobby lines' highlight follows the cursor.
    void RefreshLobbyHighlight();
    // The answers of the lobby's leave box: the main menu with the session left, or back to the lobby.
    int OnLeaveLobbyConfirmed();
    int OnLeaveLobbyDeclined();
    // Reopens the screen that the engine mode names; called by Start once the title has been passed.
    void ReturnToMenuAfterRace();
    // Engine mode -1, the main menu, then the Lua menu "Main".
    void ReturnToMainMenu();
    // The start-button callback of the title: with player 0 bound, the title is passed and the main menu
    // opens (0); otherwise the profile of player 0 is made and loaded and the title stays (CV_E_FAILED).
    int OnStartPressed();
    // The race choice of the race-mode screen, kept while the leaderboards are open.
    void SaveRaceChoice();
    // Slot 0 takes back the truck and paint saved while the leaderboards or the lobby's truck screen were
    // open.
    void RestoreSavedTruck();

    // The operations of the Lua table "Menu" (MenuLuaTable binds them).
    // Leaves any other screen for the main menu.
    void SetMainMenu();
    // The scrolling credits (FrontEndOverlays says how).
    void StartCredits();
    void StopCredits();
    // Hides the GUI menu and the logo and opens the statistics screen, whose close brings them back.
    void ShowStatistics();
    int OnStatisticsClosed();
    // The how-to-play page replaces the GUI menus; it leaves with its exit clip and the logo comes back.
    void ShowHowToPlay();
    void HideHowToPlay();
    // The title page's title and subtitle.
    void SetTitle(const std::u16string& sTitle, const std::u16string& sSubtitle);
    // A key's localised name and how a message names it (KeyNameTable); they need no menu level.
    static std::u16string GetString16FromInput(int iScanCode) { return KeyNameTable::GetText(iScanCode); }
    static std::u16string GetButtonNameFromInput(int iScanCode)
    {
        return KeyNameTable::GetButtonName(iScanCode);
    }
    // The options' key-binding page (GwKeyBindingOptions.h).
    int GetBindingKey(int iAction) { return m_oKeyBindings.GetBindingKey(iAction); }
    bool SetBindingKey() { return m_oKeyBindings.SetBindingKey(); }
    void ApplyBinding() { m_oKeyBindings.ApplyBinding(); }
    void CancelBindingChanges() { m_oKeyBindings.CancelBindingChanges(); }
    void ResetBinding() { m_oKeyBindings.ResetBinding(); }
    void StartCaptureBinding(int iAction) { m_oKeyBindings.StartCaptureBinding(iAction); }
    GwKeyBindingOptions& GetKeyBindings() { return m_oKeyBindings; }
    // Whether the menu input of that name is active on pad 0: "Validate", "Cancel" or "Secondary", case
    // included; any other name is false.
    bool GetInput(const char* szName);
    // While false, no pad is the menus' own (the engine's frame hook sees to it every frame).
    void SetEnableToChangeController(bool bEnable);
    // A race for two local players is loaded, outside a network session.
    bool IsSplitScreen();
    // The options' video page (GwVideoOptions.h).
    void InitVideoOptions() { m_oVideoOptions.InitVideoOptions(); }
    int ValidateVideoOptions() { return m_oVideoOptions.ValidateVideoOptions(); }
    std::u16string GetResolutionName() { return m_oVideoOptions.GetResolutionName(); }
    void IncrementResolutionIndex() { m_oVideoOptions.IncrementResolutionIndex(); }
    void DecrementResolutionIndex() { m_oVideoOptions.DecrementResolutionIndex(); }
    std::u16string GetFullScreenState() { return m_oVideoOptions.GetFullScreenState(); }
    void ChangeFullScreenState() { m_oVideoOptions.ChangeFullScreenState(); }
    std::u16string GetSQualityState() { return m_oVideoOptions.GetSQualityState(); }
    void IncrementSQualityIndex() { m_oVideoOptions.IncrementSQualityIndex(); }
    void DecrementSQualityIndex() { m_oVideoOptions.DecrementSQualityIndex(); }
    std::u16string GetSSAOState() { return m_oVideoOptions.GetSSAOState(); }
    void ChangeSSAOState() { m_oVideoOptions.ChangeSSAOState(); }
    GwVideoOptions& GetVideoOptions() { return m_oVideoOptions; }

    // The circuit screen at its circuit step: of the network session in one (state 9), else of the quick
    // race (state 3).
    void OpenCircuitSelection();
    // The track step of both circuit screens, on that track.
    void EnterTrackStep(std::uint32_t uTrack);
    // The race-mode screen (state 6) on race mode 0.
    void OpenModeSelection();
    // The second player's join box of the circuit and mode screens; slot 1's Cancel leaves.
    void UpdateSecondPlayerBox();
    // Leaving a race-choice screen: no more joins, the circuit selector and the options box hidden.
    void HideRaceChoiceWidgets();
    // The race of the circuit index; null past the race table.
    const RaceData* GetSelectedRaceRecord() const;
    // Modes 0, 1 and 3 choose their laps.
    static bool ModeHasLapChoice(int iMode) { return iMode == 0 || iMode == 1 || iMode == 3; }
    // The mode information box's close: back to the mode choice.
    int OnModeInfoClosed();
    // Start on another pad joins the second player while slot 1 is inactive.
    void OfferSecondPlayerJoin();
    // The second local player leaves: slot 1 inactive, one local player, the modes' full fields again.
    void RemoveSecondPlayer();
    // Leaves the main menu for the championship screens: the garage's championship scene and camera, the
    // player panels open, the player's truck shown (model 0 before the first truck is chosen) and the
    // profile's name as the player's.
    void OpenChampionship();
    // The championship truck of player 0 shown with a colour preset: the model held to the garage's trucks
    // of player 0 (nothing without any), the preset copied into the player's paint (the own livery for one
    // the model does not have), the body reset to the stored set-up's parts and shown on that truck alone
    // when the player's set-up is valid, then the stored set-up fitted to the racer when it is valid.
    void SelectChampionshipTruck(int iTruck, int iPreset);
    // The championship screens are left: the main menu again.
    void ReturnFromChampionship();

    // The GUI manager's validate, move and back sounds.
    static void PlayValidateSound();
    static void PlayMoveSound();
    static void PlayBackSound();

    // Set while a second local player takes part in the menus (slot 1 is not inactive).
    bool HasSecondPlayer() const { return m_aPlayerSlots[1].m_uStep != MenuPlayerSlot::E_STEP_INACTIVE; }
    ShadowedLabel& GetPromptLabel() { return m_xPromptLabel; }
    std::array<ShadowedLabel, 2>& GetSecondPlayerLabels() { return m_axSecondPlayerLabels; }

    FrontEndState GetState() const { return static_cast<FrontEndState>(m_iState); }
    void SetState(FrontEndState eState) { m_iState = eState; }
    int GetSubState() const { return m_iSubState; }
    void SetSubState(int iSubState) { m_iSubState = iSubState; }
    bool IsInputSkipped() const { return m_bSkipInput; }
    // Slot i serves pad i; slots 0 and 1 are the two local players.
    MenuPlayerSlot& GetPlayerSlot(int iSlot) { return m_aPlayerSlots[static_cast<std::size_t>(iSlot)]; }
    TitlePage& GetTitlePage() { return m_oTitlePage; }
    SelectionPage& GetSelectionPage() { return m_oSelectionPage; }
    PopupPage& GetPopupPage() { return m_oPopupPage; }
    // The lap and opponent counts of a quick-race mode (0 to 5), which the race-mode screen edits; 0 for any
    // other mode, whose counts cannot be set.
    int GetLapCount(int iMode) const;
    int GetOpponentCount(int iMode) const;
    void SetLapCount(int iMode, int iLaps);
    void SetOpponentCount(int iMode, int iOpponents);
    Corvane::Graphics::HudNode* GetRootNode() const { return m_pRootNode.Get(); }
    Corvane::Graphics::HudNode* GetMenuNode() const { return m_pMenuNode.Get(); }
    Corvane::Graphics::FlashRenderer* GetLogo() const { return m_pLogo.Get(); }
    Corvane::Graphics::FlashRenderer* GetHowToPlay() const { return m_pHowToPlay.Get(); }
    Corvane::Graphics::FlashRenderer* GetAutosaveNotice() const { return m_pAutosaveNotice.Get(); }
    Corvane::Graphics::HudMetaLabel* GetCreditsLabel() const { return m_pCreditsLabel.Get(); }
    Corvane::Audio::AudioDriver::StreamHandle GetMenuMusic() const { return m_hMenuMusic; }
    // The front end's lines of a GUI dump: its state, the music, the titles' camera and player 0's profile.
    void AppendGuiDump(std::string& sOut) const;

    std::uint32_t m_uSelectedTruckModel = 0; // a TruckType value: the truck the truck screens show
    std::uint32_t m_uCircuitIndex = 0;       // the chosen race, in the race table's order
    std::uint32_t m_uTrackIndex = 0;         // the chosen path of the chosen race
    std::int32_t m_iRaceMode = 0;            // the chosen quick-race mode, 0 to 5
    std::int32_t m_iSavedTruckIndex = 0;
    std::int32_t m_iSavedPaintIndex = 0;
    std::uint8_t m_uLobbyCursor = s_uNoLobbyLine;
    std::uint8_t m_uLobbyHighlight = s_uNoLobbyLine;
    std::int32_t m_iSavedCircuit = 0;
    std::int32_t m_iSavedTrack = 0;
    std::int32_t m_iSavedOpponents = 0;
    std::int32_t m_iSavedLaps = 0;
    std::int32_t m_iOccupiedSlotMask = 0; // bit i: network player slot i held a peer, as last seen
    float m_fCreditsTime = 0.0f;          // s

private:
    // The race-choice screens' steps work on the front end's state and pages.
    friend class RaceChoiceScreens;
    friend class OnlineLobbyScreen;
    friend class FrontEndOverlays;

    // The credits' frame and, in a network session, the menu overlays closed (FrontEndOverlays).
    int UpdateCredits();
    void UpdateNetworkSession();
    // The screen of the state for this frame; non-zero ends the frame with it.
    int RunScreen();
    void UpdateLeaderboards();
    // Both stamps of the selection page hidden, unless two local players are on the truck screen.
    void HideStampsOutsideTwoPlayerTruckScreen();
    // The menu level's pieces that Start sets up.
    // The lobby entry's steps.
    void EnterLobbyFromOutside(GwNetworkManager* pNetwork, std::uint8_t uLocalSlot);
    void ChooseLobbyRace(GwNetworkManager& oNetwork, bool bInRoom);
    void AssignLobbyComputerDrivers(std::uint32_t uOccupiedMask);
    void ShareLocalTruck(GwNetworkManager& oNetwork, std::uint8_t uLocalSlot);
    void BindLobbyNameLabels();
    void StartMenuMusic();
    // Prompt line 0 of the selection page: the menus' Validate and Back for the buttons of the mask.
    void ShowMenuPrompts(int iMask);
    void ShowTitleScreen(bool bEditor);
    // The fixed camera of "Camera_Titles", or null.
    static Corvane::QelCameraFixed* FindTitlesCamera();
    // The child actors of the front end's actor: running ones stop, or stopped ones start.
    void SetSceneRunning(bool bRunning);
    // The menus' pieces that CreateMenus builds, in its order; each returns 0 or the failing step's code.
    int CreateHowToPlay();
    int CreateRootNodes();
    int CreatePages();
    int CreateAutosaveNotice();
    int CreateCreditsLabel();

    int m_iState = E_FRONT_END_NONE;
    int m_iSubState = 0;
    bool m_bSkipInput = false;
    std::array<MenuPlayerSlot, s_iPlayerSlotCount> m_aPlayerSlots;
    std::array<int, QuickRaceModes::s_iModeCount> m_aiLapCounts{};
    std::array<int, QuickRaceModes::s_iModeCount> m_aiOpponentCounts{};
    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_pRootNode;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudNode> m_pMenuNode;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pLogo;
    TitlePage m_oTitlePage;
    SelectionPage m_oSelectionPage;
    PopupPage m_oPopupPage;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pAutosaveNotice;
    Corvane::Audio::AudioDriver::StreamHandle m_hMenuMusic = 0;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudMetaLabel> m_pCreditsLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pHowToPlay;
    ShadowedLabel m_xPromptLabel;
    std::array<ShadowedLabel, 2> m_axSecondPlayerLabels;
    GwVideoOptions m_oVideoOptions;
    GwKeyBindingOptions m_oKeyBindings; // holds the action being captured
};

extern GwMain* g_pGwMain;
