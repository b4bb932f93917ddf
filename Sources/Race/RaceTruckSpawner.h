#pragma once
// How the race manager fills a race level with its racers: one truck per racer cloned from the level's
// truck templates into the "InGame" scene in spawn order (or the showroom's cars from theirs), named,
// listed as race vehicles and given its racer slot; the templates then rest. Works on the race manager's
// set-ups and vehicle list; no state of its own. Main thread, while the race level starts.
//
// A clone's actor name is a filtered copy of its racer's name (letters, digits, '_' and '-', at most
// s_uMaxActorName characters), given the racer slot when it had to be changed or another actor already
// has it: a name a peer chose then never reaches the settings tree or the level's look-ups by name.

#include "Sources/Race/GwRaceManager.h"

#include <cstdint>
#include <string>

class GwNetworkManager;

class RaceTruckSpawner
{
public:
    static constexpr std::size_t s_uMaxActorName = 32;

    static int SpawnRaceTrucks(GwRaceManager& oManager);
    static int SpawnShowroomCars(GwRaceManager& oManager);

    // The actor name a clone of that racer slot takes for its display name; no actor has it yet.
    static std::string MakeActorName(const std::u16string& sDisplayName, std::uint32_t uSlot);

private:
    struct SpawnContext;
    static void LimitToHostsGrid(GwRaceManager& oManager, const GwNetworkManager* pSession);
    // The steps of a racer's spawning.
    static bool FindNetworkSlot(const SpawnContext& oContext, std::uint32_t uRacer, std::uint32_t& uSlot);
    static std::uint32_t PrepareComputerRacer(GwRaceManager& oManager, std::uint32_t uRacer);
    static int SpawnRacer(SpawnContext& oContext, std::uint32_t uRacer, std::uint32_t uSlot);
};
