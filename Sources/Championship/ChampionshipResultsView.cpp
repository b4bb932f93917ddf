/*
 * Turns the championship manager's standings and reference times into the results entries the HUD
 * draws. Standings pass through Entry, which adds the contender's name and racer slot; reference
 * times fill only contender, name and time. GetReferencePlace builds the sorted reference list
 * anew on each call and counts along it, so it relies on the order GetReferenceTimes leaves.
 */
#include "Sources/Championship/ChampionshipResultsView.h"

#include "Sources/Championship/GwChampionshipManager.h"

#include <algorithm>

namespace
{

std::u16string ContenderName(const GwChampionshipManager& oManager, int iId)
{
    const ChampionshipContender* pContender = oManager.GetContender(iId);
    // An Id the manager does not know gives an empty name, not a failure.
    return pContender != nullptr ? pContender->m_sName : std::u16string();
}

int RaceSlotOf(const GwChampionshipManager& oManager, int iId)
{
    const GwChampionshipManager::Grid aGrid = oManager.GetCurrentRaceGrid();
    const auto itSlot = std::find(aGrid.begin(), aGrid.end(), iId);
    // The test for -1 keeps an entry without a contender from matching a grid place that also
    // holds -1.
    return iId != -1 && itSlot != aGrid.end() ? static_cast<int>(itSlot - aGrid.begin()) : -1;
}

// A contender without a standing before the race had no points before it.
RcResultsEntry Entry(const GwChampionshipManager& oManager, ChampionshipStanding oStanding)
{
    // The standing is a copy taken by value, so raising -1 to 0 does not reach the championship's
    // data.
    oStanding.m_iPreviousPoints = std::max(oStanding.m_iPreviousPoints, 0);
    RcResultsEntry oEntry;
    oEntry.m_iContender = oStanding.m_iContender;
    oEntry.m_sName = ContenderName(oManager, oStanding.m_iContender);
    oEntry.m_iPoints = oStanding.m_iPoints;
    oEntry.m_iPreviousPoints = oStanding.m_iPreviousPoints;
    oEntry.m_iRaceSlot = RaceSlotOf(oManager, oStanding.m_iContender);
    return oEntry;
}

} // namespace

bool ChampionshipResultsView::GetPlayerStanding(const GwChampionshipManager& oManager, RcResultsEntry& oOut)
{
    ChampionshipStanding oStanding;
    // Contender 0 is the player, and a nonzero code means no standing was found.
    if (oManager.GetContenderStanding(0, oStanding) != 0)
    {
        return false;
    }
    oOut = Entry(oManager, oStanding);
    return true;
}

void ChampionshipResultsView::GetStandings(const GwChampionshipManager& oManager,
                                           RcRaceManager::ResultsTable& aOut, bool bByPreviousPoints)
{
    if (oManager.GetCurrentChampionship() == nullptr)
    {
        return;
    }
    GwChampionshipManager::Standings aStandings;
    oManager.GetStandings(aStandings);
    if (bByPreviousPoints)
    {
        GwChampionshipManager::GetStandingsByPreviousPoints(aStandings);
    }
    // Stops at the shorter of the two tables; entries of aOut beyond it keep what they held.
    for (std::size_t i = 0; i < aOut.size() && i < aStandings.size(); ++i)
    {
        aOut[i] = Entry(oManager, aStandings[i]);
    }
}

int ChampionshipResultsView::GetReferenceTimes(const GwChampionshipManager& oManager,
                                               RcRaceManager::ResultsTable& aOut)
{
    const ChampionshipData* pChampionship = oManager.GetCurrentChampionship();
    const ChampionshipRaceData* pRace = pChampionship != nullptr ? pChampionship->GetCurrentRace() : nullptr;
    if (pRace == nullptr)
    {
        return 0;
    }
    int iCount = 0;
    // Starts at 1, as entry 0 of the reference times is the player's and stays empty.
    for (std::size_t i = 1; i < pRace->m_aReferenceTimes.size() && iCount < RcRaceManager::s_iResultsEntries;
         ++i)
    {
        const ChampionshipRaceResult& oReference = pRace->m_aReferenceTimes[i];
        RcResultsEntry& oEntry = aOut[static_cast<std::size_t>(iCount++)];
        // Clears what the caller's table held, so points and racer slot do not survive from an
        // earlier use.
        oEntry = RcResultsEntry();
        oEntry.m_iContender = oReference.m_iContender;
        oEntry.m_sName = ContenderName(oManager, oReference.m_iContender);
        oEntry.m_iTime = oReference.m_iBestLap;
    }
    // Sorts only the entries just filled. A time of -1 goes last: 61000, -1, 59500 becomes 59500,
    // 61000, -1. Equal times keep the order of the race record.
    std::stable_sort(aOut.begin(), aOut.begin() + iCount,
                     [](const RcResultsEntry& a, const RcResultsEntry& b)
                     { return a.m_iTime != -1 && (b.m_iTime == -1 || a.m_iTime < b.m_iTime); });
    return iCount;
}

int ChampionshipResultsView::GetReferencePlace(const GwChampionshipManager& oManager, int iBestLap)
{
    RcRaceManager::ResultsTable aTimes;
    const int iCount = GetReferenceTimes(oManager, aTimes);
    int iPlace = 0;
    // With 59500, 61000 and -1, a lap of 60000 gets place 1 and a lap of 62000 place 2, where the
    // missing time ends the count. The comparison is strict, so a lap of 61000 ties and also gets
    // place 1.
    while (iBestLap != -1 && iPlace < iCount && aTimes[static_cast<std::size_t>(iPlace)].m_iTime != -1 &&
           aTimes[static_cast<std::size_t>(iPlace)].m_iTime < iBestLap)
    {
        ++iPlace;
    }
    return iPlace;
}
