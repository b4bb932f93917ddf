/*
 * Leads a HUD player panel through the results of a race: place display, lap table, results table,
 * points, standings, then the restart or return prompts. The panel holds the state, above all
 * m_iResultsStep. Enter stores a step and starts its clips; the end of a clip or a timed event
 * calls Enter again with the next step. Steps 3, 6 and 11 wait for input, which UpdateResults and
 * UpdateRaceOver poll. With two local players both panels run up to step 5, where player 0's panel
 * carries on for both.
 */
#include "Common/Racing/Hud/HudResultsSequence.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/HudResultLines.h"
#include "Common/Racing/Hud/LapLine.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Corvane/Qel/QelUtils.h"

#include <algorithm>
#include <string>

using namespace Corvane;
using HudNodes::SetText;

namespace
{

// Quick race, championship and network session are compared with HudNodes::SessionType(); time
// attack, team racing, elimination and tutorial with HudNodes::RaceMode(). The values 2 and 3
// occur in both groups, so a constant must not be tested against the other function.
constexpr int s_iQuickRace = 1;
constexpr int s_iChampionship = 2;
constexpr int s_iNetworkSession = 3;
constexpr int s_iTimeAttack = 2;
constexpr int s_iTeamRacing = 3;
constexpr int s_iElimination = 4;
constexpr int s_iTutorial = 6;
constexpr float s_fPlaceTime = 3.0f;      // s the place display plays before the lap table
constexpr int s_iLapLinesShown = 10;      // lap lines of the table; the total comes on the line after them
constexpr float s_fPromptY = -45.0f;      // px
constexpr float s_fRightPromptX = 250.0f; // px: the Validate prompt beside the secondary one
constexpr const char* s_szColorRamp = "ColorRamp";
constexpr const char* s_szColorRampMaterial = "Data:/Effects/ColorRamp.CMA";

// Enters a fixed step when a clip or a timed event ends. It keeps a reference to the panel, so the
// panel must outlive the callback.
class StepCallback : public Core::CallbackBase
{
public:
    StepCallback(HudPlayerPanel& oPanel, int iStep) : m_oPanel(oPanel), m_iStep(iStep) {}
    int Call() override
    {
        HudResultsSequence::Enter(m_oPanel, m_iStep);
        return 0;
    }

private:
    HudPlayerPanel& m_oPanel;
    int m_iStep;
};

bool IsAlive(const HudPlayerPanel& oPanel)
{
    // A panel without a vehicle counts as not alive, so its total time becomes the no-time text.
    return oPanel.m_pVehicle != nullptr && oPanel.m_pVehicle->IsMotorAlive();
}

// The tutorial and a quick time attack show their results on the lap table and record them there.
bool EndsOnTheLapTable()
{
    const int iMode = HudNodes::RaceMode();
    return iMode == s_iTutorial || (HudNodes::SessionType() == s_iQuickRace && iMode == s_iTimeAttack);
}

std::u16string Time(int iTime)
{
    return QelUtils::FormatTime(iTime);
}

// The "no best lap" marker becomes -1. LapTime gives 0 for a lap that was not recorded, so such a
// lap can't match a missing best and be highlighted in FillLapLines.
int BestLap(const RcVehicleRaceStats& oRacer)
{
    return oRacer.m_iBestLap == RcVehicleRaceStats::s_iNoBestLap ? -1 : oRacer.m_iBestLap;
}

// Uses the first two table lines: the best lap of this race, then the best time the race manager
// has for the player, or 0 without a manager. ShowLapTable counts on exactly these two lines when
// it hides the rest.
void FillTimeAttackLines(HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    LapLine& oBest = oPanel.m_axLapLines[0];
    SetText(oBest.m_pLapBest, HudNodes::GetText("INFO_RACE_BESTTIME"));
    SetText(oBest.m_pTimerBest, Time(BestLap(oRacer)));
    HudNodes::PlayThenPause(oBest.m_pLine, "over");
    LapLine& oTotal = oPanel.m_axLapLines[1];
    SetText(oTotal.m_pTotal, HudNodes::GetText("INFO_ENDRACE_BEST"));
    const std::uint32_t uBest =
        g_pRcRaceManager ? g_pRcRaceManager->GetPlayerBestTime(oPanel.m_uPlayerIndex) : 0;
    SetText(oTotal.m_pTotalTimer, Time(static_cast<int>(uBest)));
    HudNodes::PlayThenPause(oTotal.m_pLine, "total");
}

// Lap iLap (from 0) of the racer: its time, or 0 before it was recorded.
int LapTime(const RcVehicleRaceStats& oRacer, int iLap)
{
    // A lap counts as recorded up to and including m_iLastLapIndex, within the size of the array.
    // With a last index of 1, laps 0 and 1 give their times and lap 2 gives 0. A negative iLap is
    // not filtered, so callers must pass 0 or more.
    const bool bRecorded = oRacer.m_iLastLapIndex >= 0 && iLap <= oRacer.m_iLastLapIndex &&
                           iLap < RcVehicleRaceStats::s_iMaxLaps;
    return bRecorded ? oRacer.m_aiLapTimes[static_cast<std::size_t>(iLap)] : 0;
}

std::u16string TotalText(const HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    // An elimination race has a total only once m_iLaps - 1 reaches the target. With a target of
    // 3, m_iLaps at 3 gives 2 < 3 and the no-time text, while 4 gives 3 < 3, which is false, and
    // the time is shown.
    const bool bShort = HudNodes::RaceMode() == s_iElimination && oRacer.m_iLaps - 1 < oRacer.m_iLapTarget;
    if (!IsAlive(oPanel) || bShort)
    {
        return HudResultLines::NoTimeText();
    }
    // A negative race time is shown as 0.
    return Time(std::max(oRacer.m_iRaceTime, 0));
}

// A line per lap, the last ten laps of a longer race, then the total on the next line; the lines after it
// hidden. The number of lines used.
int FillLapLines(HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer, int iLaps)
{
    // With 14 laps, iShown is 10 and iFirst is 4, so the lines read laps 5 to 14 and the total
    // goes to index 10. With 3 laps they read 1 to 3 and the total goes to index 3. With no laps
    // the total takes index 0. The array therefore needs at least s_iLapLinesShown + 1 lines.
    const int iShown = std::clamp(iLaps, 0, s_iLapLinesShown);
    const int iFirst = iLaps - iShown;
    const int iBest = BestLap(oRacer);
    for (int i = 0; i < iShown; ++i)
    {
        LapLine& oLine = oPanel.m_axLapLines[static_cast<std::size_t>(i)];
        const std::u16string sName =
            HudNodes::GetText("INGAME_INFO_LAP") + WSprintf(u" %d", {iFirst + i + 1});
        // The name and the time are each written to two labels, so the texts are in place
        // whichever of the two clips, "over" or "idle", is chosen below.
        SetText(oLine.m_pLapBest, sName);
        SetText(oLine.m_pLap, sName);
        const int iTime = LapTime(oRacer, iFirst + i);
        SetText(oLine.m_pTimer, Time(iTime));
        SetText(oLine.m_pTimerBest, Time(iTime));
        // The best lap is found by comparing times, so two laps that tie for the best are both
        // highlighted.
        HudNodes::PlayThenPause(oLine.m_pLine, iTime == iBest ? "over" : "idle");
    }
    LapLine& oTotal = oPanel.m_axLapLines[static_cast<std::size_t>(iShown)];
    SetText(oTotal.m_pTotal, HudNodes::GetText("INFO_ENDRACE_TOTAL"));
    SetText(oTotal.m_pTotalTimer, TotalText(oPanel, oRacer));
    HudNodes::PlayThenPause(oTotal.m_pLine, "total");
    return iShown + 1;
}

// Step 2: swaps the place display for the lap table and fills it. The end of the array's "idle"
// clip enters step 3, and the continue or final prompts are not offered before that.
void ShowLapTable(HudPlayerPanel& oPanel)
{
    HudNodes::SetVisible(oPanel.m_xPlaceDisplay.m_pRenderer.Get(), false);
    HudNodes::Stop(oPanel.m_xPlaceDisplay.m_pRenderer.Get());
    HudNodes::SetVisible(oPanel.m_pResultsLap.Get(), true);
    HudNodes::SetVisible(oPanel.m_pResultsBackground.Get(), true);
    HudNodes::AutoPlay(oPanel.m_pResultsBackground.Get(), "idle");
    if (oPanel.m_pOwner)
    {
        oPanel.PlayHudSound(oPanel.m_pOwner->m_uMedalSound);
    }
    // The split layouts are used only with exactly two local players: player 0's table on the
    // left, the other's on the right.
    const bool bSplit = g_pRcRaceManager && g_pRcRaceManager->GetLocalPlayerCount() == 2;
    HudNodes::AutoPlay(oPanel.m_pResultsLap.Get(),
                       !bSplit ? "idle" : (oPanel.m_uPlayerIndex == 0 ? "split_left" : "split_right"));
    if (oPanel.m_pResultsLapArray)
    {
        oPanel.m_pResultsLapArray->AutoPlay("idle", HudResultsSequence::MakeStepCallback(oPanel, 3));
    }
    oPanel.m_xResultsLapTitle.Show(g_pRcRaceManager);
    int iUsed = 0;
    if (oPanel.m_pRaceStats != nullptr)
    {
        const RcRace* pRace = HudNodes::CurrentRace();
        // The comma expression fills the time attack lines and then yields 2, the number of lines
        // used, to match what FillLapLines returns.
        iUsed = HudNodes::SessionType() == s_iQuickRace && HudNodes::RaceMode() == s_iTimeAttack
                    ? (FillTimeAttackLines(oPanel, *oPanel.m_pRaceStats), 2)
                    : FillLapLines(oPanel, *oPanel.m_pRaceStats, pRace ? pRace->GetLapCount() : 0);
    }
    // Lines beyond those filled are hidden, or the whole table when the panel has no race stats
    // and iUsed stays 0.
    for (int i = iUsed; i < HudPlayerPanel::s_iLapLines; ++i)
    {
        HudNodes::SetVisible(oPanel.m_axLapLines[static_cast<std::size_t>(i)].m_pLine, false);
    }
    // Sessions that stop here don't reach ShowResultsTable, where the others record their results,
    // so they are recorded now.
    if (EndsOnTheLapTable() && g_pRcRaceManager)
    {
        g_pRcRaceManager->RecordRaceResults();
    }
}

// Step 1: the place display gets its three seconds before the lap table. The tutorial, and a quick
// time attack whose truck still runs, go to step 2 at once; a quick time attack with a destroyed
// truck still waits.
void WaitForPlace(HudPlayerPanel& oPanel)
{
    if (HudNodes::RaceMode() == s_iTutorial ||
        (HudNodes::SessionType() == s_iQuickRace && HudNodes::RaceMode() == s_iTimeAttack && IsAlive(oPanel)))
    {
        HudNodes::Stop(oPanel.m_pCountdownFlash.Get());
        HudResultsSequence::Enter(oPanel, 2);
        return;
    }
    oPanel.m_iResultsTimedEvent = QelScriptEventManager::GetInstance().AddTimedEvent(
        s_fPlaceTime, HudResultsSequence::MakeStepCallback(oPanel, 2), false, false);
}

bool IsAMessageBoxShown()
{
    return Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped();
}

std::u16string ContinueText()
{
    return u"%%Validate%% " + HudNodes::GetText("GUI_CONTINUE");
}

int LocalPlayerCount()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetLocalPlayerCount() : 1;
}

void PlayMedal(const HudPlayerPanel& oPanel)
{
    if (oPanel.m_pOwner)
    {
        oPanel.PlayHudSound(oPanel.m_pOwner->m_uMedalSound);
    }
}

// Plays a clip whose end enters iStep. With a null renderer nothing plays and the step is not
// entered, so the panel stays where it is.
void PlayWithStep(Graphics::FlashRenderer* pRenderer, const char* szLabel, HudPlayerPanel& oPanel, int iStep)
{
    if (pRenderer != nullptr)
    {
        pRenderer->AutoPlay(szLabel, HudResultsSequence::MakeStepCallback(oPanel, iStep));
    }
}

void ShowBackground(const HudPlayerPanel& oPanel)
{
    HudNodes::SetVisible(oPanel.m_pResultsBackground.Get(), true);
    HudNodes::AutoPlay(oPanel.m_pResultsBackground.Get(), "idle");
}

// The race manager's restart or return, called when the clip that leaves the results ends.
class RaceManagerCallback : public Core::CallbackBase
{
public:
    using Operation = int (RcRaceManager::*)();
    explicit RaceManagerCallback(Operation pfnOperation) : m_pfnOperation(pfnOperation) {}
    int Call() override
    {
        // The manager is tested when the clip ends, not when the callback is made, because it may
        // have gone in the meantime.
        if (g_pRcRaceManager)
        {
            (g_pRcRaceManager->*m_pfnOperation)();
        }
        return 0;
    }

private:
    Operation m_pfnOperation;
};

// Plays the "out" clip and runs the operation at its end. Without a renderer the operation is not
// run at all.
void PlayThenCall(Graphics::FlashRenderer* pRenderer, RaceManagerCallback::Operation pfnOperation)
{
    if (pRenderer != nullptr)
    {
        pRenderer->AutoPlay("out",
                            Core::StrongPtr<Core::CallbackBase>(new RaceManagerCallback(pfnOperation)));
    }
}

// Step 5 leads to the points when a championship race changed the player's points and the truck runs,
// else straight to the final prompts; other sessions always show the points' prompt next.
int StepAfterResults(const HudPlayerPanel& oPanel)
{
    if (HudNodes::SessionType() != s_iChampionship)
    {
        return 6;
    }
    RcResultsEntry oStanding;
    // A player who had 12 points before the race and still has 12 skips the points and standings
    // and goes to step 11; so does one whose truck is destroyed, or whose standing can't be read.
    const bool bChanged = g_pRcRaceManager && g_pRcRaceManager->GetPlayerStanding(oStanding) &&
                          oStanding.m_iPoints != oStanding.m_iPreviousPoints;
    return bChanged && IsAlive(oPanel) ? 6 : 11;
}

// With two local players the results table waits for both; player 0's panel shows it.
bool WaitsForTheOtherPlayer(HudPlayerPanel& oPanel)
{
    if (LocalPlayerCount() != 2 || oPanel.m_pOwner == nullptr)
    {
        return false;
    }
    HudPlayerPanel* pOther = oPanel.m_pOwner->GetPanel(oPanel.m_uPlayerIndex == 0 ? 1 : 0);
    // Enter stores the step before it runs the handler, so a panel that is waiting here already
    // reads as step 5. The first player to arrive finds the other one elsewhere and waits.
    if (pOther == nullptr || pOther->m_iResultsStep != 5)
    {
        return true;
    }
    // When player 1 arrives last, step 5 is entered again on player 0's panel. That call finds
    // player 1 at step 5 and gets false, so the table is filled there and the recursion ends. When
    // player 0 arrives last, it gets false directly.
    if (oPanel.m_uPlayerIndex == 1)
    {
        HudResultsSequence::Enter(*pOther, 5);
        return true;
    }
    return false;
}

void ShowResultsTable(HudPlayerPanel& oPanel)
{
    PlayMedal(oPanel);
    HudNodes::AutoPlay(oPanel.m_pResultsLap.Get(), "idle");
    // The wait comes before the recording and the table, so a panel that waits does neither; the
    // call that gets past it does both for the two players.
    if (WaitsForTheOtherPlayer(oPanel))
    {
        return;
    }
    if (g_pRcRaceManager)
    {
        g_pRcRaceManager->RecordRaceResults();
    }
    // The step to follow is worked out now, after the results were recorded, and stays fixed in
    // the callback while the "in" clip plays.
    PlayWithStep(oPanel.m_pResultsArray.Get(), "in", oPanel, StepAfterResults(oPanel));
    ShowBackground(oPanel);
    HudResultLines::FillRaceResults(oPanel);
}

// A quick race has no points to show, so step 6 is its last stop. A quick team race is left out:
// it goes on to step 8 for the team's rank and finishes at step 11.
bool EndsOnTheResultsTable()
{
    return HudNodes::SessionType() == s_iQuickRace && HudNodes::RaceMode() != s_iTeamRacing;
}

void ShowPointsPrompt(HudPlayerPanel& oPanel)
{
    // Races that end on the results table get their prompts from FinishOnTheResultsTable instead,
    // which UpdateResults calls at this same step.
    if (EndsOnTheResultsTable() || !oPanel.m_pValidatePrompt)
    {
        return;
    }
    oPanel.m_pValidatePrompt->SetPosition(Math::Vector2(0.0f, s_fPromptY));
    oPanel.m_pValidatePrompt->SetVisible(true);
    oPanel.m_xValidatePromptLabels.SetText(ContinueText());
    oPanel.m_pValidatePrompt->AutoPlay("idle");
}

// Step 8: a team race reuses the place display for the team's rank, -1 without a race, and a timed
// event leads to step 11. In other races no callback is set here: the player's score line enters
// step 9 when its clip ends.
void ShowPoints(HudPlayerPanel& oPanel)
{
    PlayMedal(oPanel);
    if (HudNodes::RaceMode() == s_iTeamRacing)
    {
        const RcRace* pRace = HudNodes::CurrentRace();
        HudNodes::SetVisible(oPanel.m_xPlaceDisplay.m_pRenderer.Get(), true);
        oPanel.m_xPlaceDisplay.Show(pRace ? pRace->GetTeamRank(oPanel.m_pVehicle) : -1);
        oPanel.m_iResultsTimedEvent = QelScriptEventManager::GetInstance().AddTimedEvent(
            s_fPlaceTime, HudResultsSequence::MakeStepCallback(oPanel, 11), false, false);
        return;
    }
    HudNodes::AutoPlay(oPanel.m_pResultsArray.Get(), "in");
    ShowBackground(oPanel);
    HudResultLines::FillPoints(oPanel);
}

void ShowStandings(HudPlayerPanel& oPanel)
{
    PlayMedal(oPanel);
    PlayWithStep(oPanel.m_pResultsArray.Get(), "in", oPanel, 11);
    ShowBackground(oPanel);
    HudResultLines::FillStandings(oPanel);
}

// Written every frame while the prompt waits; a hidden prompt comes in with its "idle" clip.
void ShowPrompt(Graphics::FlashRenderer* pPrompt, const LabelPair& xLabels, const std::u16string& sText)
{
    xLabels.SetText(sText);
    // The clip starts only on the change from hidden to visible. Without this test the per-frame
    // calls would restart it every frame.
    if (pPrompt != nullptr && !pPrompt->IsVisible())
    {
        pPrompt->SetVisible(true);
        pPrompt->AutoPlay("idle");
    }
}

// Online only Continue, centred; otherwise Restart where the secondary prompt was made and Continue right.
void ShowFinalPrompts(HudPlayerPanel& oPanel)
{
    Graphics::FlashRenderer* pValidate = oPanel.m_pValidatePrompt.Get();
    if (HudNodes::IsInNetworkSession())
    {
        if (pValidate != nullptr)
        {
            pValidate->SetPosition(Math::Vector2(0.0f, s_fPromptY));
        }
        ShowPrompt(pValidate, oPanel.m_xValidatePromptLabels, ContinueText());
        return;
    }
    ShowPrompt(oPanel.m_pSecondaryPrompt.Get(), oPanel.m_xSecondaryPromptLabels,
               u"%%Secondary%% " + HudNodes::GetText("GUI_RESTART"));
    if (pValidate != nullptr)
    {
        // The position is set before ShowPrompt makes the prompt visible, so it does not appear
        // first at the centred place used by the earlier continue prompt.
        pValidate->SetPosition(Math::Vector2(s_fRightPromptX, s_fPromptY));
    }
    ShowPrompt(pValidate, oPanel.m_xValidatePromptLabels,
               u" %%Validate%% " + HudNodes::GetText("GUI_CONTINUE"));
}

// At most one action a frame: Secondary, when it may act, before Validate; Validate only while no message
// box is shown.
enum class FinalAction
{
    None,
    Restart,
    Return
};

// Reads the input of player 0 only. If both inputs are active in one frame, Restart wins when it
// is allowed; when it is not, Secondary is ignored and Validate still counts.
FinalAction ReadFinalAction(bool bRestartAllowed)
{
    const Input::InputManager& rInput = Input::InputManager::GetInstance();
    if (bRestartAllowed && rInput.GetEventState(Input::E_INPUT_EVENT_SECONDARY, 0) != 0)
    {
        return FinalAction::Restart;
    }
    if (rInput.GetEventState(Input::E_INPUT_EVENT_VALIDATE, 0) != 0 && !IsAMessageBoxShown())
    {
        return FinalAction::Return;
    }
    return FinalAction::None;
}

void PlayActionSound(FinalAction eAction)
{
    if (eAction == FinalAction::Restart)
    {
        QelGuiManager::GetInstance().PlayBackSound();
    }
    else if (eAction == FinalAction::Return)
    {
        QelGuiManager::GetInstance().PlayValidateSound();
    }
}

// Anything but Restart maps to the return to the menu, None included, so callers must leave on
// None first.
RaceManagerCallback::Operation OperationOf(FinalAction eAction)
{
    return eAction == FinalAction::Restart ? &RcRaceManager::RestartRace : &RcRaceManager::ReturnToMenu;
}

// The tutorial and a quick time attack end on the lap table, once the leaderboard has the player's time.
void FinishOnTheLapTable(HudPlayerPanel& oPanel)
{
    // While a message box is up or the upload is pending, neither the prompts nor the input are
    // handled; UpdateResults tries again the next frame.
    if (IsAMessageBoxShown() || (g_pRcRaceManager && g_pRcRaceManager->IsUploadPending()))
    {
        return;
    }
    ShowFinalPrompts(oPanel);
    const FinalAction eAction = ReadFinalAction(true);
    if (eAction == FinalAction::None)
    {
        return;
    }
    PlayActionSound(eAction);
    // Step 12 hides both prompts and is not polled by UpdateResults, so a second press can't start
    // another action while the "out" clip plays.
    HudResultsSequence::Enter(oPanel, 12);
    PlayThenCall(oPanel.m_pResultsLapArray, OperationOf(eAction));
}

// The other races end on the results table, once the profile is idle. A team race restarts or returns at
// once: its results array has left already.
void FinishOnTheResultsTable(HudPlayerPanel& oPanel)
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const Game::ProfileBase* pProfile = pEngine != nullptr ? pEngine->GetProfile() : nullptr;
    // A missing engine or profile does not hold the prompts back; a profile in a state other than
    // 0 does, until a later frame finds it at 0.
    if ((pProfile != nullptr && pProfile->GetProfileState() != 0) || IsAMessageBoxShown())
    {
        return;
    }
    ShowFinalPrompts(oPanel);
    // Restart is refused in a network session, where one player can't restart the race for the
    // others.
    const FinalAction eAction = ReadFinalAction(HudNodes::SessionType() != s_iNetworkSession);
    if (eAction == FinalAction::None)
    {
        return;
    }
    PlayActionSound(eAction);
    if (HudNodes::RaceMode() == s_iTeamRacing)
    {
        if (g_pRcRaceManager)
        {
            (g_pRcRaceManager->*OperationOf(eAction))();
        }
        if (eAction == FinalAction::Restart)
        {
            HudNodes::SetVisible(oPanel.m_pSecondaryPrompt.Get(), false);
        }
    }
    else
    {
        HudResultsSequence::Enter(oPanel, 12);
        PlayThenCall(oPanel.m_pResultsArray.Get(), OperationOf(eAction));
    }
    HudNodes::SetVisible(oPanel.m_pResultsBackground.Get(), false);
    if (eAction == FinalAction::Return)
    {
        oPanel.m_fColorRampTime = 0.0f;
    }
}

} // namespace

namespace HudResultsSequence
{

Core::StrongPtr<Core::CallbackBase> MakeStepCallback(HudPlayerPanel& oPanel, int iStep)
{
    return Core::StrongPtr<Core::CallbackBase>(new StepCallback(oPanel, iStep));
}

// Steps 3 and 11 have no case because they only wait for the update functions. The usual path is
// 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12; steps 6 to 10 are skipped when StepAfterResults gives 11,
// and a team race goes from 8 to 11.
void Enter(HudPlayerPanel& oPanel, int iStep)
{
    // Stored before the handler runs, because a handler may enter another step itself: step 1 can
    // call Enter with 2, and a later store here would put the panel back to 1.
    oPanel.m_iResultsStep = iStep;
    switch (iStep)
    {
    case 1:
        WaitForPlace(oPanel);
        break;
    case 2:
        ShowLapTable(oPanel);
        break;
    case 4:
        HudNodes::SetVisible(oPanel.m_pValidatePrompt.Get(), false);
        PlayWithStep(oPanel.m_pResultsLapArray, "out", oPanel, 5);
        break;
    case 5:
        ShowResultsTable(oPanel);
        break;
    case 6:
        ShowPointsPrompt(oPanel);
        break;
    case 7:
        HudNodes::SetVisible(oPanel.m_pValidatePrompt.Get(), false);
        PlayWithStep(oPanel.m_pResultsArray.Get(), "out", oPanel, 8);
        break;
    case 8:
        ShowPoints(oPanel);
        break;
    case 9:
        PlayWithStep(oPanel.m_pResultsArray.Get(), "out", oPanel, 10);
        break;
    case 10:
        ShowStandings(oPanel);
        break;
    case 12:
        HudNodes::SetVisible(oPanel.m_pValidatePrompt.Get(), false);
        HudNodes::SetVisible(oPanel.m_pSecondaryPrompt.Get(), false);
        break;
    default:
        break;
    }
}

// Fades the colour ramp in over m_fColorRampDuration seconds and then holds it. The time does not
// advance while the post process is not found.
void UpdateColorRamp(HudPlayerPanel& oPanel)
{
    QelGameContext& rContext = QelGameContext::GetInstance();
    Graphics::PostProcessManager* pPostProcesses = rContext.GetRenderer()->GetPostProcessManager();
    const int iRamp = pPostProcesses ? pPostProcesses->GetPostProcessIndex(s_szColorRamp) : -1;
    if (iRamp < 0)
    {
        return;
    }
    // The time stops at the duration, so the blend ends at 1. A duration of 0 keeps the time at 0,
    // which leaves the effect disabled below.
    oPanel.m_fColorRampTime =
        std::min(oPanel.m_fColorRampTime + rContext.GetUnmodifiedTime(), oPanel.m_fColorRampDuration);
    const float fTime = oPanel.m_fColorRampTime;
    Graphics::PostProcessMaterial* pMaterial =
        fTime > 0.0f ? pPostProcesses->GetMaterial(Core::VirtualPath(s_szColorRampMaterial)) : nullptr;
    for (int iView = 0; iView < 2 && iView < Graphics::PostProcessManager::s_iViewCount; ++iView)
    {
        const bool bEnabled = pPostProcesses->IsEnabled(iRamp, iView);
        if (fTime <= 0.0f)
        {
            if (bEnabled)
            {
                pPostProcesses->Disable(iRamp, iView);
            }
            continue;
        }
        if (!bEnabled)
        {
            pPostProcesses->Enable(iRamp, iView);
        }
        if (pMaterial != nullptr && oPanel.m_fColorRampDuration > 0.0f)
        {
            // The blend is the elapsed share of the duration: 0.5 s of a 2 s ramp gives 0.25.
            pMaterial->GetDefinition(iView)->SetFloat(Core::StringId("RampBlend"),
                                                      fTime / oPanel.m_fColorRampDuration);
        }
    }
}

// Runs once a frame. The ramp advances for whichever panel is passed, but only player 0's panel
// handles input here, in line with step 5, which hands the results to that panel.
int UpdateResults(HudPlayerPanel& oPanel)
{
    UpdateColorRamp(oPanel);
    if (oPanel.m_uPlayerIndex != 0)
    {
        return 0;
    }
    switch (oPanel.m_iResultsStep)
    {
    case 3:
        // In other races step 3 is left through UpdateRaceOver, which takes the panel to step 4.
        if (EndsOnTheLapTable())
        {
            FinishOnTheLapTable(oPanel);
        }
        break;
    case 6:
        if (EndsOnTheResultsTable())
        {
            FinishOnTheResultsTable(oPanel);
        }
        else if (ReadFinalAction(false) == FinalAction::Return)
        {
            QelGuiManager::GetInstance().PlayValidateSound();
            Enter(oPanel, 7);
        }
        break;
    case 11:
        FinishOnTheResultsTable(oPanel);
        break;
    default:
        break;
    }
    return 0;
}

// Lets each local player leave their own lap table: it reads the input of the panel's own player,
// unlike ReadFinalAction. Step 4 then hides the prompt and plays the table out towards step 5.
int UpdateRaceOver(HudPlayerPanel& oPanel)
{
    UpdateColorRamp(oPanel);
    if (oPanel.m_iResultsStep != 3 || IsAMessageBoxShown())
    {
        return 0;
    }
    Graphics::FlashRenderer* pPrompt = oPanel.m_pValidatePrompt.Get();
    // The text and position are set once, when the prompt first appears. A panel without a prompt
    // still reacts to the input below.
    if (pPrompt != nullptr && !pPrompt->IsVisible())
    {
        oPanel.m_xValidatePromptLabels.SetText(ContinueText());
        pPrompt->SetPosition(Math::Vector2(0.0f, s_fPromptY));
        pPrompt->SetVisible(true);
    }
    if (Input::InputManager::GetInstance().GetEventState(Input::E_INPUT_EVENT_VALIDATE,
                                                         oPanel.m_uPlayerIndex) != 0 &&
        !IsAMessageBoxShown())
    {
        QelGuiManager::GetInstance().PlayValidateSound();
        Enter(oPanel, 4);
    }
    return 0;
}

} // namespace HudResultsSequence
