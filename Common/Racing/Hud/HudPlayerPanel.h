#pragma once
// Everything one local player sees of the in-race HUD: the HUD movie (lap, position, race clock,
// dashboard, the wrong-way warning, the announcement and reward boxes), the countdown, the results screens,
// the intro information, the online wait screen, the name tags and the two button prompts. The HUD
// component (RcHUD) holds one panel per possible local player by value, builds both (Create) once the
// level's objects exist and drives each local player's panel from its Manage; the race resets them at every
// race set-up (Reset). The panel owns the nodes it creates (strong pointers) and points at the symbols its
// movies place (owned by the movies). Main thread only.
//
// The node tree under the player's HUD item list:
//   "RC_ROOT_DUMMY" (m_pRoot): "RACE_DUMMY", "RESULT_DUMMY", "CountFlash", the Validate prompt, the
//     secondary prompt, the intro information, the wait screen;
//   "RACE_DUMMY" (m_pRaceRoot, shown while the player races): the HUD movie "FLASH" (its dashboard holds
//     the condition and nitro gauges), then the minimap "MINI_MAP";
//   "MINI_MAP" (m_pMiniMap, a masked window): the map "RV_MM_MAP", which turns with the truck and moves
//     under the player's marker, and that marker; the opponents' markers and the start line hang under the
//     map and move with it;
//   "RESULT_DUMMY" (m_pResultRoot): the place display, the results background, the lap table, the results
//     array.
// The name tags over the other human players' trucks hang under the player's 3D HUD list while racing.
// With two local players each panel takes its half of the split screen: see Create and Reset.
//
// Every frame (Update): hidden while the engine edits or a GUI menu is open; otherwise the race state's
// entry actions when it changed (EnterRaceState), its handler (UpdateIntro, UpdateCountdown, UpdateRacing),
// the name tags (UpdateNameTags), and in a network session the countdown of the results back to the
// lobby. Racing runs the displays in this order: UpdateReverseWarning, UpdateRaceClock, UpdateLapCounter,
// UpdatePosition, UpdateMiniMap, UpdateDashboard. Each display remembers what it showed and plays its clips
// only on a change.

#include "Common/Racing/Hud/EventMessage.h"
#include "Common/Racing/Hud/IntroInfo.h"
#include "Common/Racing/Hud/LabelPair.h"
#include "Common/Racing/Hud/LapLine.h"
#include "Common/Racing/Hud/NameTag.h"
#include "Common/Racing/Hud/PlaceDisplay.h"
#include "Common/Racing/Hud/ResultLine.h"
#include "Common/Racing/Hud/ResultsTitle.h"
#include "Common/Racing/Hud/WaitLine.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/HudProgressBar.h"
#include "Corvane/Math/Vector2.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>

class RakNetNetworkManager;
class RcHUD;
class RcRace;
class RcRaceManager;
class RcVehicle;
class RcVehicleRaceStats;

namespace Corvane::Graphics
{
class HudTextLabel;
class Skinset;
} // namespace Corvane::Graphics

class HudPlayerPanel
{
public:
    static constexpr int s_iMaxOpponents = 10;
    static constexpr int s_iResultLines = 10;
    static constexpr int s_iLapLines = 11; // ten laps and the total
    static constexpr int s_iWaitLines = 4;
    static constexpr int s_iMaxMarkerParts = 4;         // an opponent's: shadow, border, circle, dot
    static constexpr int s_iMaxStartLineMarkers = 4;    // two in use: the line and its shadow
    static constexpr float s_fColorRampDuration = 3.0f; // s

    using Node = Corvane::Core::StrongPtr<Corvane::Graphics::HudNode>;
    using Renderer = Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>;
    using Panel = Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel>;
    using ProgressBar = Corvane::Core::StrongPtr<Corvane::Graphics::HudProgressBar>;

    // The minimap markers of one opponent slot, in the order they were made; an entry whose making failed
    // stays null and every operation skips it.
    struct MarkerGroup
    {
        std::array<Panel, s_iMaxMarkerParts> m_apMarkers;
        std::uint32_t m_uCount = 0;
    };

    HudPlayerPanel() = default;
    HudPlayerPanel(const HudPlayerPanel&) = delete;
    HudPlayerPanel& operator=(const HudPlayerPanel&) = delete;

    // Builds the node tree under pParent (the root of the player's HUD item list) in the order of the tree
    // above, with the player index and the owner set before: 0; CV_E_FAILED when the panel has no owner or
    // an index above 1, or a symbol or label its movies must have is missing; a font's, movie's or node's
    // failed load or creation gives that code. It stops at the first failure and leaves what it built: the
    // panel's operations skip what is missing, and the failure is reported on stderr.
    int Create(Corvane::Graphics::HudNode* pParent);
    // Back to the state of a new race: Start with the race statistics held, the intro's entry actions, the
    // pending results event removed, the countdown and the HUD movie at their idle clips (the HUD movie at
    // its half of a split screen), the racing displays at their start values (see the .cpp), the message
    // boxes emptied and stopped.
    void Reset();
    // Binds the panel to a player's race statistics: the truck of their actor and, in the race's vehicle
    // order, up to ten other trucks (never more than the racer count), each with its minimap markers shown
    // (the others hidden); the player's marker shown with a truck; the start line shown with a start gate,
    // and with a truck too placed on the map at the gate. Always 0.
    int Start(RcVehicleRaceStats* pRaceStats);
    // The frame of a local player's panel (see the top of the file). Always 0.
    int Update();
    // The entry actions of race state 1 (intro) to 5 (results); in a network session the intro fills the
    // first player's wait screen. Always 0.
    int EnterRaceState(int iState);
    // The handlers of race states 1 (the wait lines of a network race follow their players), 2 (the
    // countdown's clock) and 3 (the player's race: its end, or the displays). Always 0.
    int UpdateIntro();
    int UpdateCountdown();
    int UpdateRacing();
    // The racing displays, in the order UpdateRacing runs them. Always 0.
    int UpdateReverseWarning();
    int UpdateRaceClock();
    int UpdateLapCounter();
    int UpdatePosition();
    int UpdateMiniMap();
    int UpdateDashboard();
    // The two message boxes of a racing frame (see HudEventMessages.h), rewards first. Always 0.
    int UpdateRewardMessages();
    int UpdateAnnouncements();
    // The end of the player's race, once per race (m_bRaceEndHandled), counted in m_iRaceEnds: the place
    // display shows the race manager's place for it (or "loose" for a destroyed truck) with the reward (or
    // game-over) sound, the race manager records the race's end for the player, and the results begin.
    void OnRaceEnd();
    // The results' steps, the race-over and results handlers, the colour ramp (see HudResultsSequence.h) and
    // the result lines (see HudResultLines.h).
    void ResultsSequence(int iStep);
    int UpdateRaceOver();
    int UpdateResults();
    void UpdateColorRamp();
    void SetResultLineRacer(int iLine, const RcVehicleRaceStats* pRacer);
    void SetResultLineContender(int iLine, const std::u16string& sName, bool bPlayer);
    void SetResultLineScore(int iLine, int iPoints, int iPreviousPoints, bool bPlayer);
    // One of the owner's interface sounds, in 2D; nothing for a sound that is not loaded (-1) or without
    // the owner's audio driver.
    void PlayHudSound(std::uint32_t uSound) const;
    // The first frame of racing hangs the opponents' name tags (hidden) under the player's 3D list, with the
    // view's field of view; later frames do nothing. Always 0.
    int ShowNameTags();
    // In a network session or a split screen: each tag over its truck with its player's name, shown while
    // racing over a human-driven truck that is no ghost. Always 0.
    int UpdateNameTags();
    // Takes every node the panel made out of the HUD tree, and the name tags out of the player's 3D list;
    // the results' pending timed step is removed.
    void UnlinkNodes();
    void RemoveResultsTimedEvent();
    // The name tags out of the player's 3D list; labels unlinked, lists let go.
    void RemoveNameTags();

    // The fields, in the order of the panel's record; every one is read by the HUD's other operations.
    std::uint8_t m_uPlayerIndex = 0;
    int m_iResultsStep = 0;
    int m_iLastRaceState = 0;
    RcHUD* m_pOwner = nullptr;
    Node m_pRoot;
    Node m_pRaceRoot;
    Renderer m_pCountdownFlash;
    Node m_pResultRoot;
    Renderer m_pHudFlash;
    ProgressBar m_pConditionGauge; // in the dashboard's "Condition_Gauge"
    ProgressBar m_pNitroGauge;     // in the dashboard's "Nitro_Gauge"
    Corvane::Graphics::FlashRenderer* m_pLapSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pPositionSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pTimerSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pDashboardSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pConditionGraduations = nullptr;
    Corvane::Graphics::FlashRenderer* m_pNitroGraduations = nullptr;
    Corvane::Graphics::FlashRenderer* m_pNitroFx = nullptr;
    LabelPair m_xLapCountLabels;                                   // "/%d" of the race's laps
    Corvane::Graphics::HudTextLabel* m_pLapCurrentLabel = nullptr; // "%d" of the lap
    LabelPair m_xPosCountLabels;                                   // "/%d" of the racers
    LabelPair m_xPosTitleLabels;
    Renderer m_pTeamPosFlash; // "Team pos": the "Position" widget again, for the player's team
    Corvane::Graphics::HudTextLabel* m_pPosCurrentLabel = nullptr; // "%d" of the position
    LabelPair m_xTeamPosCountLabels;
    LabelPair m_xTeamPosTitleLabels;
    Corvane::Graphics::HudTextLabel* m_pTeamPosCurrentLabel = nullptr;
    LabelPair m_xRecordLabels; // the best time
    LabelPair m_xTimeLabels;   // the race clock
    std::u16string
        m_sClockText; // the clock's and the best time's text, written into the same room each frame
    Corvane::Graphics::HudTextLabel* m_pSpeedLabel = nullptr;
    LabelPair m_xSpeedUnitLabels;
    int m_iBestTime = 0;   // ms, the time attack's best time loaded by Reset; 0 for none
    int m_iCheckpoint = 0; // the statistics' checkpoint counter seen last
    int m_iPosition = 0;   // shown, from 1
    int m_iLap = 0;        // shown
    float m_fLastNitroLevel = 0.0f;
    bool m_bRaceEndHandled = false;
    int m_iRaceEnds = 0; // the races whose end the panel handled
    std::uint32_t m_uOpponentCount = 0;
    std::array<RcVehicle*, s_iMaxOpponents> m_apOpponents{}; // slot by slot, in the race's vehicle order
    RcVehicle* m_pVehicle = nullptr;                         // the player's truck; null without one
    RcVehicleRaceStats* m_pRaceStats = nullptr;
    Panel m_pMiniMap;    // "MINI_MAP", the minimap's window
    Panel m_pMiniMapMap; // "RV_MM_MAP", the map; its rotation is the map's turn, radians
    std::array<MarkerGroup, s_iMaxOpponents> m_axOpponentMarkers; // by opponent slot
    std::array<Panel, s_iMaxStartLineMarkers> m_apStartLineMarkers;
    std::uint32_t m_uStartLineMarkerCount = 0;
    Panel m_pPlayerMarker;
    Corvane::Math::Vector2 m_vMapOffset; // map units: where the world's origin lies on the map
    float m_fMapAngularOffset = 0.0f;    // radians: the map's turn against the world
    PlaceDisplay m_xPlaceDisplay;
    Renderer m_pResultsBackground;
    Renderer m_pResultsArray;
    Renderer m_pResultsLap;
    Corvane::Graphics::FlashRenderer* m_pResultsLapArray = nullptr;
    std::array<ResultLine, s_iResultLines> m_axResultLines;
    std::array<LapLine, s_iLapLines> m_axLapLines;
    ResultsTitle m_xResultsLapTitle;
    IntroInfo m_xIntroInfo;
    Renderer m_pValidatePrompt;
    LabelPair m_xValidatePromptLabels;
    Renderer m_pSecondaryPrompt;
    LabelPair m_xSecondaryPromptLabels;
    Corvane::Graphics::FlashRenderer* m_pReverseSymbol = nullptr;
    LabelPair m_xReverseLabels;
    bool m_bReverseShown = false;
    Corvane::Graphics::FlashRenderer* m_pEventsSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pEventsBackground = nullptr;
    LabelPair m_xAnnouncementLabels;
    Corvane::Graphics::FlashRenderer* m_pRewardsSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pRewardsPicto = nullptr;
    LabelPair m_xRewardsLabels;
    std::list<EventMessage> m_xRewardQueue;
    std::list<EventMessage> m_xAnnouncementQueue;
    float m_fRewardTime = 0.0f;       // s left for the reward message shown; 0 for none
    float m_fAnnouncementTime = 0.0f; // s left for the announcement shown; 0 for none
    bool m_bDamageWarningGiven = false;
    int m_iPendingGapCheckpoint = 0; // the checkpoint and lap whose gap to the truck behind is to come;
    int m_iPendingGapLap = 0;        // 0, 0 for none
    std::array<bool, s_iMaxOpponents> m_abWreckAnnounced{};
    std::array<bool, s_iMaxOpponents> m_abEliminationAnnounced{};
    int m_iWreckedOpponents = 0;
    float m_fColorRampTime = 0.0f;                     // s
    float m_fColorRampDuration = s_fColorRampDuration; // s
    std::array<NameTag, s_iMaxOpponents> m_axNameTags;
    bool m_bNameTagsShown = false;
    Renderer m_pIntroWait;
    std::array<WaitLine, s_iWaitLines> m_axWaitLines;
    std::uint8_t m_uWaitLineCount = 0; // filled at the intro of a network race, 0 to 4
    int m_iResultsTimedEvent = 0;      // the pending step of the results sequence; 0 for none

private:
    // The steps of Create, in order; each but the first returns 0 or the failure that stops the building.
    void CreateRoots(Corvane::Graphics::HudNode* pParent);
    int CreateCountdown();
    int CreateHudMovie();
    int BindHudSymbols();
    int CreateTeamPosition();
    int BindDashboard();
    int CreateMiniMap();
    int CreateGauges();
    int CreateGauge(const Corvane::Graphics::Skinset& oSkins, const std::string& sName,
                    Corvane::Graphics::HudNodeDesc oDesc, Corvane::Graphics::HudNode& oSymbol,
                    ProgressBar& pOut);
    int CreateResults();
    int CreateLapTable(Corvane::Graphics::HudNodeDesc oDesc);
    int CreateResultsArray(Corvane::Graphics::HudNodeDesc oDesc);
    int CreatePrompts();
    int CreateIntroScreens();
    // The steps of Reset and Start.
    void ResetRacingDisplays();
    void ResetMessages();
    void TrackOpponents(const RcRaceManager& oSession);
    // The steps of Update and of the entry actions.
    void FollowRace(const RcRace& oRace);
    void UpdateResultsCountdown();
    void EnterIntro();
    void FillWaitLines(const RakNetNetworkManager& oSession);
    void EnterCountdown();
    // The parts of the racing displays.
    void PlayRecord(int iBest);
    void UpdateLapDisplay();
    void ShowTeamPosition();
    template <class Test> int CountTrucks(Test fnTest) const;
};
