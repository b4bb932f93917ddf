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
//   "RACE_DUMMY" (m_pRaceRoot, shown while the player races): the HUD movie "FLASH";
//   "RESULT_DUMMY" (m_pResultRoot): the place display, the results background, the lap table, the results
//     array.
// With two local players each panel takes its half of the split screen: see Create and Reset.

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

#include <array>
#include <cstdint>
#include <list>

class RcHUD;
class RcVehicle;
class RcVehicleRaceStats;

namespace Corvane::Graphics
{
class HudTextLabel;
}

class HudPlayerPanel
{
public:
    static constexpr int s_iMaxOpponents = 10;
    static constexpr int s_iResultLines = 10;
    static constexpr int s_iLapLines = 11; // ten laps and the total
    static constexpr int s_iWaitLines = 4;
    static constexpr float s_fColorRampDuration = 3.0f; // s

    using Node = Corvane::Core::StrongPtr<Corvane::Graphics::HudNode>;
    using Renderer = Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>;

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
    // order, up to ten other trucks (never more than the racer count). Always 0.
    int Start(RcVehicleRaceStats* pRaceStats);
    // The frame of a local player's panel: hidden while the engine edits or a GUI menu is open; otherwise
    // shown, and the entry actions of a race state seen for the first time run. Always 0.
    int Update();
    // The entry actions of race state 1 (intro) to 5 (results). Always 0.
    int EnterRaceState(int iState);
    // Takes every node the panel made out of the HUD tree, and the name tags out of the player's 3D list.
    void UnlinkNodes();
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
    Corvane::Graphics::HudTextLabel* m_pSpeedLabel = nullptr;
    LabelPair m_xSpeedUnitLabels;
    int m_iBestTime = 0;   // ms, the time attack's best time loaded by Reset; 0 for none
    int m_iCheckpoint = 0; // the statistics' checkpoint counter seen last
    int m_iPosition = 0;   // shown, from 1
    int m_iLap = 0;        // shown
    float m_fLastNitroLevel = 0.0f;
    bool m_bRaceEndHandled = false;
    std::uint32_t m_uOpponentCount = 0;
    std::array<RcVehicle*, s_iMaxOpponents> m_apOpponents{}; // slot by slot, in the race's vehicle order
    RcVehicle* m_pVehicle = nullptr;                         // the player's truck; null without one
    RcVehicleRaceStats* m_pRaceStats = nullptr;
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
    Corvane::Graphics::FlashRenderer* m_pEventsSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pEventsBackground = nullptr;
    LabelPair m_xAnnouncementLabels;
    Corvane::Graphics::FlashRenderer* m_pRewardsSymbol = nullptr;
    Corvane::Graphics::FlashRenderer* m_pRewardsPicto = nullptr;
    LabelPair m_xRewardsLabels;
    std::list<EventMessage> m_xRewardQueue;
    std::list<EventMessage> m_xAnnouncementQueue;
    std::array<bool, s_iMaxOpponents> m_abWreckAnnounced{};
    std::array<bool, s_iMaxOpponents> m_abEliminationAnnounced{};
    int m_iWreckedOpponents = 0;
    float m_fColorRampTime = 0.0f;                     // s
    float m_fColorRampDuration = s_fColorRampDuration; // s
    std::array<NameTag, s_iMaxOpponents> m_axNameTags;
    bool m_bNameTagsShown = false;
    Renderer m_pIntroWait;
    std::array<WaitLine, s_iWaitLines> m_axWaitLines;
    int m_iResultsTimedEvent = 0; // the pending step of the results sequence; 0 for none

private:
    // The steps of Create, in order; each but the first returns 0 or the failure that stops the building.
    void CreateRoots(Corvane::Graphics::HudNode* pParent);
    int CreateCountdown();
    int CreateHudMovie();
    int BindHudSymbols();
    int CreateTeamPosition();
    int BindDashboard();
    int CreateResults();
    int CreateLapTable(Corvane::Graphics::HudNodeDesc oDesc);
    int CreateResultsArray(Corvane::Graphics::HudNodeDesc oDesc);
    int CreatePrompts();
    int CreateIntroScreens();
    // The steps of Reset.
    void ResetRacingDisplays();
    void ResetMessages();
    void EnterIntro();
};
