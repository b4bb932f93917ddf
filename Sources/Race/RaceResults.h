#pragma once
// How a race's results are taken: the results sequence's recording on every peer, and a network client's
// results from the session's host. Works on the race manager's race choice, race vehicles and current race
// and on the racers' statistics; no state of its own. Main thread, outside the frame slots.

#include "Sources/Race/GwRaceManager.h"

#include <vector>

class RaceResults
{
public:
    // The race enters its results state and the cameras stop shaking. Outside a championship the profile
    // is saved, once per local player while no save is running; in a championship the results go to the
    // championship while the player's truck still runs, and otherwise (the truck destroyed, or no player's
    // truck at all) the profile is only saved.
    static void Record(GwRaceManager& oManager);
    // Each listed racer takes its position, and a racer whose motor runs its finish time and its finish;
    // then the race is over. Refused (false, nothing changed) outside a network session, without a current
    // race, or when the sender does not hold the host's slot; positions past the racer slots are not read,
    // and an entry that names no racer of the race is skipped.
    static bool ApplyFromHost(GwRaceManager& oManager, int iSenderSlot,
                              const std::vector<GwRaceManager::HostResult>& vResults);
};
