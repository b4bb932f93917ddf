#pragma once
// What the HUD's results show of the current championship, as the framework's results entries: the
// player's standing, the standings with their names and racer slots, a time attack's reference times. Reads
// the championship manager only; no state of its own. Main thread.

#include "Common/Racing/Race/RcRaceManager.h"

class GwChampionshipManager;

class ChampionshipResultsView
{
public:
    // False, nothing written, without a current championship or a standing of the player.
    static bool GetPlayerStanding(const GwChampionshipManager& oManager, RcResultsEntry& oOut);
    // The ten standings (a contender without a standing before the race had 0 points before it), by their
    // points or by the points before; the table unchanged without a current championship.
    static void GetStandings(const GwChampionshipManager& oManager, RcRaceManager::ResultsTable& aOut,
                             bool bByPreviousPoints);
    // The current race's nine reference times, fastest first, those without a time last; 0 without a
    // current race.
    static int GetReferenceTimes(const GwChampionshipManager& oManager, RcRaceManager::ResultsTable& aOut);
    // The place (from 0) of a best lap among those times: the number of reference times below it; -1 (no
    // time) is ahead of them all.
    static int GetReferencePlace(const GwChampionshipManager& oManager, int iBestLap);
};
