/*
 * Fills the result lines of one player's panel for three displays: the race ranking with its
 * times, the points won, and the standings. Each Fill function chooses its source by session type
 * and race mode: the race's ranked trucks, the reference times, the network session's points or
 * the championship's standings. A line is then written through SetRacer when a truck's statistics
 * are known, or SetContender when only a name is. Both blank the score and time labels first, so
 * the callers write times and points after them. The current race and g_pRcRaceManager supply the
 * data, and the panel's lines hold the result.
 */
#include "Common/Racing/Hud/HudResultLines.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/HudResultsSequence.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Qel/QelUtils.h"

#include <algorithm>

using namespace Corvane;

namespace
{

// The first two are compared with HudNodes::SessionType and the next three with
// HudNodes::RaceMode, so the value 2 means championship in one and time attack in the other.
constexpr int s_iChampionship = 2;
constexpr int s_iNetworkSession = 3;
constexpr int s_iTimeAttack = 2;
constexpr int s_iElimination = 4;
constexpr int s_iLastTruckRunning = 5;
constexpr int s_iPointsOfTheWinner = 10; // online: 10 for the first, one less a place

// Gives null for a line outside the array. The Fill functions dereference the result unchecked
// because their loops stay within s_iResultLines; SetRacer, SetContender and SetScore take an
// index from outside and test it.
ResultLine* Line(HudPlayerPanel& oPanel, int iLine)
{
    return iLine >= 0 && iLine < HudPlayerPanel::s_iResultLines
               ? &oPanel.m_axResultLines[static_cast<std::size_t>(iLine)]
               : nullptr;
}

bool IsChampionshipTimeAttack()
{
    return HudNodes::SessionType() == s_iChampionship && HudNodes::RaceMode() == s_iTimeAttack;
}

// 0 without a race manager, which makes the loops below treat every line as one without a racer.
int RacerCount()
{
    return g_pRcRaceManager ? static_cast<int>(g_pRcRaceManager->GetRacerCount()) : 0;
}

// A racer without a truck counts as not alive, and so earns no points in FillNetworkPoints.
bool IsAlive(const RcVehicleRaceStats& oRacer)
{
    return oRacer.GetVehicle() != nullptr && oRacer.GetVehicle()->IsMotorAlive();
}

std::u16string Number(int iValue)
{
    return WSprintf(u"%d", {iValue});
}

// Only -1 stands for no time; any other value, 0 included, is formatted.
std::u16string TimeOrNone(int iTime)
{
    return iTime == -1 ? HudResultLines::NoTimeText() : QelUtils::FormatTime(iTime);
}

// Leaves the user name alone, so a caller that wants an empty line has to blank that label as
// well.
void ClearScores(const ResultLine& oLine)
{
    for (const LabelPair* pPair :
         {&oLine.m_xTime, &oLine.m_xScoreOld, &oLine.m_xNewPoints, &oLine.m_xScoreNew})
    {
        pPair->SetText(u"");
    }
}

void StopStamps(const ResultLine& oLine)
{
    HudNodes::Stop(oLine.m_pStamp1);
    HudNodes::Stop(oLine.m_pStamp2);
}

// The race slot whose statistics these are; -1 outside the current race.
int RaceSlotOf(const RcVehicleRaceStats& oRacer)
{
    const RcRace* pRace = HudNodes::CurrentRace();
    for (int i = 0; pRace != nullptr && i < static_cast<int>(RcRaceManager::s_uMaxRacerSlots); ++i)
    {
        // Matched by address, so the statistics must be the race's own object; a copy would give
        // -1.
        if (pRace->GetRacer(i) == &oRacer)
        {
            return i;
        }
    }
    return -1;
}

// The racer of a race slot a peer's or the championship's grid names: only a slot of the race's table.
const RcVehicleRaceStats* RacerAtSlot(int iSlot)
{
    const RcRace* pRace = HudNodes::CurrentRace();
    return pRace != nullptr && iSlot >= 0 && iSlot < static_cast<int>(RcRaceManager::s_uMaxRacerSlots)
               ? pRace->GetRacer(iSlot)
               : nullptr;
}

// Positions count from 0, as the callers pass their line index; null without a current race.
const RcVehicleRaceStats* Ranked(int iPosition)
{
    const RcRace* pRace = HudNodes::CurrentRace();
    return pRace != nullptr ? pRace->GetRanked(iPosition) : nullptr;
}

void FillRankedLine(HudPlayerPanel& oPanel, int iLine, const RcVehicleRaceStats& oRacer)
{
    // SetRacer goes first because it blanks the time label that is written below.
    HudResultLines::SetRacer(oPanel, iLine, &oRacer);
    const ResultLine& oLine = *Line(oPanel, iLine);
    const int iMode = HudNodes::RaceMode();
    // These two modes show no time at all, not even the placeholder for an unfinished race.
    if (iMode == s_iElimination || iMode == s_iLastTruckRunning)
    {
        oLine.m_xTime.SetText(u"");
    }
    else
    {
        // A negative race time is shown as 0; a racer who did not finish gets the placeholder.
        oLine.m_xTime.SetText(oRacer.m_bFinished ? QelUtils::FormatTime(std::max(oRacer.m_iRaceTime, 0))
                                                 : HudResultLines::NoTimeText());
    }
    HudNodes::AutoPlay(oLine.m_pLine, "idle");
}

// The player's best lap goes before the first reference time it does not exceed; a destroyed truck last,
// without a time. The reference times come fastest first.
RcRaceManager::ResultsTable RankAmongReferences(const HudPlayerPanel& oPanel)
{
    RcRaceManager::ResultsTable aReferences;
    // One entry is kept free for the player, so the insertion below cannot run past the table.
    const int iCount =
        std::min(g_pRcRaceManager->GetReferenceTimes(aReferences), RcRaceManager::s_iResultsEntries - 1);
    RcResultsEntry oPlayer;
    g_pRcRaceManager->GetPlayerStanding(oPlayer);
    // Contender 0 marks the player's entry; FillReferenceRanking relies on it to select and stamp
    // the line.
    oPlayer.m_iContender = 0;
    const bool bAlive = oPanel.m_pVehicle != nullptr && oPanel.m_pVehicle->IsMotorAlive();
    const RcVehicleRaceStats* pRacer = oPanel.m_pRaceStats;
    oPlayer.m_iTime = bAlive && pRacer != nullptr && pRacer->m_iBestLap != RcVehicleRaceStats::s_iNoBestLap
                          ? pRacer->m_iBestLap
                          : -1;
    int iPlace = 0;
    // With references 60000, 62000 and 65000 and a best lap of 62000, the search passes the first
    // and stops at the second, as a tie goes to the player: place 1, counted from 0. A destroyed
    // truck passes all three and takes place 3.
    while (iPlace < iCount &&
           (!bAlive || oPlayer.m_iTime > aReferences[static_cast<std::size_t>(iPlace)].m_iTime))
    {
        ++iPlace;
    }
    RcRaceManager::ResultsTable aRanked;
    std::copy(aReferences.begin(), aReferences.begin() + iPlace, aRanked.begin());
    aRanked[static_cast<std::size_t>(iPlace)] = oPlayer;
    // The references from the player's place on move down by one; in the example above, 62000 and
    // 65000 land at 2 and 3.
    std::copy(aReferences.begin() + iPlace, aReferences.begin() + iCount, aRanked.begin() + iPlace + 1);
    return aRanked;
}

void FillReferenceRanking(HudPlayerPanel& oPanel)
{
    const RcRaceManager::ResultsTable aRanked = RankAmongReferences(oPanel);
    for (int k = 0; k < HudPlayerPanel::s_iResultLines; ++k)
    {
        const RcResultsEntry& oEntry = aRanked[static_cast<std::size_t>(k)];
        HudResultLines::SetContender(oPanel, k, HudNodes::PlainName(oEntry.m_sName),
                                     oEntry.m_iContender == 0);
        const ResultLine& oLine = *Line(oPanel, k);
        oLine.m_xTime.SetText(TimeOrNone(oEntry.m_iTime));
        HudNodes::AutoPlay(oLine.m_pLine, "idle");
    }
}

void FillNetworkPoints(HudPlayerPanel& oPanel)
{
    for (int i = 0; i < HudPlayerPanel::s_iResultLines; ++i)
    {
        const ResultLine& oLine = *Line(oPanel, i);
        // The count is tested first, so the ranking is asked only for positions that have a racer.
        const RcVehicleRaceStats* pRacer = i < RacerCount() ? Ranked(i) : nullptr;
        if (pRacer == nullptr)
        {
            HudNodes::Stop(oLine.m_pLine);
            continue;
        }
        HudResultLines::SetRacer(oPanel, i, pRacer);
        // The session's total is taken as already holding this race's points, so the old score is
        // found by subtraction. The third line (i = 2) with a living truck earns 10 - 2 = 8; with
        // a total of 25 it shows 17 before, "+8" and 25 after. A wrecked truck earns 0 and both
        // scores are equal.
        const int iEarned = IsAlive(*pRacer) ? s_iPointsOfTheWinner - i : 0;
        const int iTotal = g_pRcRaceManager->GetNetworkPoints(RaceSlotOf(*pRacer));
        oLine.m_xScoreOld.SetText(Number(iTotal - iEarned));
        oLine.m_xScoreNew.SetText(Number(iTotal));
        const std::u16string sWon = WSprintf(u"+%d %s", {iEarned, HudNodes::GetText("INFO_GARAGE_POINTS")});
        oLine.m_xNewPoints.SetText(sWon);
        oLine.m_xTime.SetText(sWon);
        // Only the line of the panel's own player carries the callback for step 9 of the results
        // sequence; the other lines play the same clip without it, so they do not ask for the step
        // again.
        if (pRacer == oPanel.m_pRaceStats && oLine.m_pLine != nullptr)
        {
            oLine.m_pLine->AutoPlay("score", HudResultsSequence::MakeStepCallback(oPanel, 9));
        }
        else
        {
            HudNodes::AutoPlay(oLine.m_pLine, "score");
        }
    }
}

// The racer of line i after the race: online the session's grid names its slot (a slot outside the race's
// table leaves the line empty), in a championship the standings' contender races at its grid slot.
const RcVehicleRaceStats* StandingRacer(int i, const RcRaceManager::ResultsTable& aStandings, int& iPoints)
{
    if (HudNodes::SessionType() == s_iNetworkSession)
    {
        const RcVehicleRaceStats* pRacer = RacerAtSlot(g_pRcRaceManager->GetNetworkGridSlot(i));
        iPoints = pRacer != nullptr ? g_pRcRaceManager->GetNetworkPoints(RaceSlotOf(*pRacer)) : 0;
        return pRacer;
    }
    const RcResultsEntry& oEntry = aStandings[static_cast<std::size_t>(i)];
    // Set even when the slot gives no racer; the caller uses the points only when a racer comes
    // back.
    iPoints = oEntry.m_iPoints;
    return RacerAtSlot(oEntry.m_iRaceSlot);
}

} // namespace

namespace HudResultLines
{

// The text is built once, on the first call, and the reference stays valid until the program ends.
const std::u16string& NoTimeText()
{
    static const std::u16string s_sNoTime = u"--'--\"--";
    return s_sNoTime;
}

// Shows a truck's racer on a line and leaves the scores and time blank for the caller. Every
// human-driven truck's line is selected, but the first stamp goes only to the panel's own player.
// With two local players the other human gets the second stamp, so the stamps are swapped between
// the two panels. A null racer or a line out of range changes nothing.
void SetRacer(HudPlayerPanel& oPanel, int iLine, const RcVehicleRaceStats* pRacer)
{
    const ResultLine* pLine = Line(oPanel, iLine);
    if (pRacer == nullptr || pLine == nullptr)
    {
        return;
    }
    StopStamps(*pLine);
    const RcVehicle* pTruck = pRacer->GetVehicle();
    const bool bHuman = pTruck != nullptr && pTruck->IsHumanDriven();
    pLine->SetSelected(bHuman);
    if (pRacer == oPanel.m_pRaceStats)
    {
        HudNodes::AutoPlay(pLine->m_pStamp1, "idle");
    }
    else if (g_pRcRaceManager && g_pRcRaceManager->GetLocalPlayerCount() == 2 && bHuman)
    {
        HudNodes::AutoPlay(pLine->m_pStamp2, "idle");
    }
    ClearScores(*pLine);
    pLine->m_xUserName.SetText(
        pTruck != nullptr
            ? HudNodes::PlainName(std::u16string(pTruck->m_sRacerName.begin(), pTruck->m_sRacerName.end()))
            : std::u16string());
}

// The counterpart of SetRacer for an entry known by name alone: selection and the first stamp both
// follow bPlayer, and the second stamp stays stopped.
void SetContender(HudPlayerPanel& oPanel, int iLine, const std::u16string& sName, bool bPlayer)
{
    const ResultLine* pLine = Line(oPanel, iLine);
    if (pLine == nullptr)
    {
        return;
    }
    StopStamps(*pLine);
    ClearScores(*pLine);
    pLine->SetSelected(bPlayer);
    if (bPlayer)
    {
        HudNodes::AutoPlay(pLine->m_pStamp1, "idle");
    }
    pLine->m_xUserName.SetText(sName);
}

// Expects the line's name to be set already, since SetContender would blank the scores written
// here. With 34 points now and 26 before, the labels read 26, "+8" and 34, the gain going to both
// the new points and the time label.
void SetScore(HudPlayerPanel& oPanel, int iLine, int iPoints, int iPreviousPoints, bool bPlayer)
{
    const ResultLine* pLine = Line(oPanel, iLine);
    if (pLine == nullptr)
    {
        return;
    }
    pLine->m_xScoreOld.SetText(Number(iPreviousPoints));
    pLine->m_xScoreNew.SetText(Number(iPoints));
    const std::u16string sWon =
        WSprintf(u"+%d %s", {iPoints - iPreviousPoints, HudNodes::GetText("INFO_GARAGE_POINTS")});
    pLine->m_xNewPoints.SetText(sWon);
    pLine->m_xTime.SetText(sWon);
    if (bPlayer && pLine->m_pLine != nullptr)
    {
        pLine->m_pLine->AutoPlay("score", HudResultsSequence::MakeStepCallback(oPanel, 9));
    }
    else
    {
        HudNodes::AutoPlay(pLine->m_pLine, "score");
    }
}

void FillRaceResults(HudPlayerPanel& oPanel)
{
    // Without a race manager this branch is skipped and the loop below stops every line, as the
    // racer count is then 0.
    if (IsChampionshipTimeAttack() && g_pRcRaceManager)
    {
        FillReferenceRanking(oPanel);
        return;
    }
    for (int i = 0; i < HudPlayerPanel::s_iResultLines; ++i)
    {
        const RcVehicleRaceStats* pRacer = i < RacerCount() ? Ranked(i) : nullptr;
        if (pRacer != nullptr)
        {
            FillRankedLine(oPanel, i, *pRacer);
        }
        else
        {
            HudNodes::Stop(oPanel.m_axResultLines[static_cast<std::size_t>(i)].m_pLine);
        }
    }
}

void FillPoints(HudPlayerPanel& oPanel)
{
    if (g_pRcRaceManager == nullptr)
    {
        return;
    }
    // Every session type other than the championship takes its points from the network path.
    if (HudNodes::SessionType() != s_iChampionship)
    {
        FillNetworkPoints(oPanel);
        return;
    }
    RcRaceManager::ResultsTable aStandings;
    g_pRcRaceManager->GetStandings(aStandings, true);
    // All the lines are filled from the standings whatever the number of trucks in the race,
    // unlike the network path, which stops the lines past the racer count.
    for (int k = 0; k < HudPlayerPanel::s_iResultLines; ++k)
    {
        const RcResultsEntry& oEntry = aStandings[static_cast<std::size_t>(k)];
        const bool bPlayer = oEntry.m_iContender == 0;
        SetContender(oPanel, k, HudNodes::PlainName(oEntry.m_sName), bPlayer);
        SetScore(oPanel, k, oEntry.m_iPoints, oEntry.m_iPreviousPoints, bPlayer);
    }
}

void FillStandings(HudPlayerPanel& oPanel)
{
    if (g_pRcRaceManager == nullptr)
    {
        return;
    }
    RcRaceManager::ResultsTable aStandings;
    g_pRcRaceManager->GetStandings(aStandings, false);
    for (int i = 0; i < HudPlayerPanel::s_iResultLines; ++i)
    {
        const ResultLine& oLine = *Line(oPanel, i);
        const RcResultsEntry& oEntry = aStandings[static_cast<std::size_t>(i)];
        // Must stay ahead of the racer count test: the contenders here are written by name without
        // needing a truck, and that test would stop the lines past the count.
        if (IsChampionshipTimeAttack())
        {
            SetContender(oPanel, i, HudNodes::PlainName(oEntry.m_sName), oEntry.m_iContender == 0);
            oLine.m_xScoreNew.SetText(Number(oEntry.m_iPoints));
            continue;
        }
        if (i >= RacerCount())
        {
            HudNodes::Stop(oLine.m_pLine);
            continue;
        }
        int iPoints = 0;
        if (const RcVehicleRaceStats* pRacer = StandingRacer(i, aStandings, iPoints))
        {
            SetRacer(oPanel, i, pRacer);
            oLine.m_xScoreNew.SetText(Number(iPoints));
        }
        else
        {
            ClearScores(oLine);
            oLine.m_xUserName.SetText(u"");
        }
    }
}

} // namespace HudResultLines
