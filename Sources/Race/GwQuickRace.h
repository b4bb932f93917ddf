#pragma once
// A quick race asked for on the command line, in place of the front end's choice: the choice the front end
// would make for it, and the results printed once the race is over. Main thread.

#include "Corvane/Qel/EngineOptions.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

class GwRaceManager;
class RcRace;
class RcVehicle;
class RcVehicleRaceStats;

namespace Corvane::Game
{
class GameEngine;
}

class GwQuickRace
{
public:
    // Opponents when the options name none.
    static constexpr int s_iDefaultOpponents = 3;

    // In the menu level: a quick race (PrepareQuickRace) on the race of that key, its first layout, the
    // options' laps (the layout's own without), opponents (s_iDefaultOpponents without) and local players
    // (one without; with two, the second drives with pad 1 in split screen); a choice the race mode's rules
    // accept sends the engine to the race's level. CV_E_FAILED, with the reason on stderr and nothing loaded,
    // for an unknown race or a refused choice.
    static int Start(GwRaceManager& oRaces, Corvane::Game::GameEngine& oEngine,
                     const Corvane::EngineOptions::QuickRace& oRace);
    // Whether the loaded race level can hold the race: a race path whose gates have one start line and
    // check, a progress path and computer drivers' lines of two points or more, a grid place for each of
    // uRacers racers, racers' trucks that can move (wheels, a physics shape, a mass), and respawn points
    // (grid places, points of a progress path that give them) that no respawn checker's height rule
    // respawns from. False, with the reason on pOut, when it cannot: such a race would never end.
    static bool CanBeRaced(const RcRace& oRace, std::uint32_t uRacers, std::FILE* pOut);
    // One frame of a race whose local players are parked (no input script drives them): the intro ends as a
    // local player's Validate ends it, and the race, which the parked players would never finish, ends as
    // "End Race" ends it once every computer driver of lVehicles has finished; then the local players press
    // Validate through the results, every other frame.
    static void RunParkedRace(RcRace& oRace, const std::list<RcVehicle*>& lVehicles, int iLocalPlayers);
    // Every vehicle of lVehicles a computer drives has finished the race (true when none does).
    static bool IsEveryComputerDriverIn(const std::list<RcVehicle*>& lVehicles);
    // The line above the results, naming their columns.
    static constexpr const char* s_szResultsHeader = "rank, name, best lap, time";

    // The header line, then one line per ranked racer (FormatResult), in rank order.
    static void PrintResults(const RcRace& oRace, std::FILE* pOut);
    // A racer's line of the results: its rank from 1, its racer's name, its best lap and its race time, both
    // as m:ss.mmm; a racer without a best lap shows "-" for it, one without a result (its motor died, it was
    // eliminated, or it had not finished) "-" for its time, and an estimated time is followed by
    // "(estimated)". No line break.
    static std::string FormatResult(int iRank, const RcVehicleRaceStats& oRacer);
    // The name the race manager gave the vehicle's racer, in UTF-8, as the results show it; a vehicle it did
    // not name goes by its actor's name, no vehicle by "-".
    static std::string GetRacerName(const RcVehicle* pVehicle);
};
