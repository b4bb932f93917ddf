#include "Common/Racing/Hud/HudResultsSequence.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/LapLine.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "Corvane/Qel/QelUtils.h"

#include <algorithm>
#include <string>

using namespace Corvane;
using HudNodes::SetText;

namespace
{

constexpr int s_iQuickRace = 1;
constexpr int s_iTimeAttack = 2;
constexpr int s_iElimination = 4;
constexpr int s_iTutorial = 6;
constexpr int s_iValidate = 38;
constexpr float s_fPlaceTime = 3.0f; // s the place display plays before the lap table
constexpr int s_iLapLinesShown = 10; // lap lines of the table; the total comes on the line after them
constexpr float s_fPromptY = -45.0f; // px
constexpr const char16_t* s_szNoTime = u"--'--\"--";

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

int SessionType()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetSessionType() : 0;
}

bool IsAlive(const HudPlayerPanel& oPanel)
{
    return oPanel.m_pVehicle != nullptr && oPanel.m_pVehicle->IsMotorAlive();
}

// The tutorial and a quick time attack show their results on the lap table and record them there.
bool EndsOnTheLapTable()
{
    const int iMode = HudNodes::RaceMode();
    return iMode == s_iTutorial || (SessionType() == s_iQuickRace && iMode == s_iTimeAttack);
}

std::u16string Time(int iTime)
{
    return QelUtils::FormatTime(iTime);
}

int BestLap(const RcVehicleRaceStats& oRacer)
{
    return oRacer.m_iBestLap == RcVehicleRaceStats::s_iNoBestLap ? -1 : oRacer.m_iBestLap;
}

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
    const bool bRecorded = oRacer.m_iLastLapIndex >= 0 && iLap <= oRacer.m_iLastLapIndex &&
                           iLap < RcVehicleRaceStats::s_iMaxLaps;
    return bRecorded ? oRacer.m_aiLapTimes[static_cast<std::size_t>(iLap)] : 0;
}

std::u16string TotalText(const HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer)
{
    const bool bShort = HudNodes::RaceMode() == s_iElimination && oRacer.m_iLaps - 1 < oRacer.m_iLapTarget;
    if (!IsAlive(oPanel) || bShort)
    {
        return s_szNoTime;
    }
    return Time(std::max(oRacer.m_iRaceTime, 0));
}

// A line per lap, the last ten laps of a longer race, then the total on the next line; the lines after it
// hidden. The number of lines used.
int FillLapLines(HudPlayerPanel& oPanel, const RcVehicleRaceStats& oRacer, int iLaps)
{
    const int iShown = std::clamp(iLaps, 0, s_iLapLinesShown);
    const int iFirst = iLaps - iShown;
    const int iBest = BestLap(oRacer);
    for (int i = 0; i < iShown; ++i)
    {
        LapLine& oLine = oPanel.m_axLapLines[static_cast<std::size_t>(i)];
        const std::u16string sName =
            HudNodes::GetText("INGAME_INFO_LAP") + WSprintf(u" %d", {iFirst + i + 1});
        SetText(oLine.m_pLapBest, sName);
        SetText(oLine.m_pLap, sName);
        const int iTime = LapTime(oRacer, iFirst + i);
        SetText(oLine.m_pTimer, Time(iTime));
        SetText(oLine.m_pTimerBest, Time(iTime));
        HudNodes::PlayThenPause(oLine.m_pLine, iTime == iBest ? "over" : "idle");
    }
    LapLine& oTotal = oPanel.m_axLapLines[static_cast<std::size_t>(iShown)];
    SetText(oTotal.m_pTotal, HudNodes::GetText("INFO_ENDRACE_TOTAL"));
    SetText(oTotal.m_pTotalTimer, TotalText(oPanel, oRacer));
    HudNodes::PlayThenPause(oTotal.m_pLine, "total");
    return iShown + 1;
}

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
        iUsed = SessionType() == s_iQuickRace && HudNodes::RaceMode() == s_iTimeAttack
                    ? (FillTimeAttackLines(oPanel, *oPanel.m_pRaceStats), 2)
                    : FillLapLines(oPanel, *oPanel.m_pRaceStats, pRace ? pRace->GetLapCount() : 0);
    }
    for (int i = iUsed; i < HudPlayerPanel::s_iLapLines; ++i)
    {
        HudNodes::SetVisible(oPanel.m_axLapLines[static_cast<std::size_t>(i)].m_pLine, false);
    }
    if (EndsOnTheLapTable() && g_pRcRaceManager)
    {
        g_pRcRaceManager->RecordRaceResults();
    }
}

void WaitForPlace(HudPlayerPanel& oPanel)
{
    if (HudNodes::RaceMode() == s_iTutorial ||
        (SessionType() == s_iQuickRace && HudNodes::RaceMode() == s_iTimeAttack && IsAlive(oPanel)))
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

} // namespace

namespace HudResultsSequence
{

Core::StrongPtr<Core::CallbackBase> MakeStepCallback(HudPlayerPanel& oPanel, int iStep)
{
    return Core::StrongPtr<Core::CallbackBase>(new StepCallback(oPanel, iStep));
}

void Enter(HudPlayerPanel& oPanel, int iStep)
{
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
        if (oPanel.m_pResultsLapArray)
        {
            oPanel.m_pResultsLapArray->AutoPlay("out", MakeStepCallback(oPanel, 5));
        }
        break;
    default:
        break;
    }
}

int UpdateRaceOver(HudPlayerPanel& oPanel)
{
    if (oPanel.m_iResultsStep != 3 || IsAMessageBoxShown())
    {
        return 0;
    }
    Graphics::FlashRenderer* pPrompt = oPanel.m_pValidatePrompt.Get();
    if (pPrompt != nullptr && !pPrompt->IsVisible())
    {
        oPanel.m_xValidatePromptLabels.SetText(ContinueText());
        pPrompt->SetPosition(Math::Vector2(0.0f, s_fPromptY));
        pPrompt->SetVisible(true);
    }
    if (Input::InputManager::GetInstance().GetEventState(s_iValidate, oPanel.m_uPlayerIndex) != 0 &&
        !IsAMessageBoxShown())
    {
        QelGuiManager::GetInstance().PlayValidateSound();
        Enter(oPanel, 4);
    }
    return 0;
}

} // namespace HudResultsSequence
