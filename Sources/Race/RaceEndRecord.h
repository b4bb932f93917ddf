#pragma once
// What the end of a local player's race leaves behind, once the HUD has shown its place: the place kept in
// the race's record of the player for the results, the race counted in the player's statistics, and the
// achievements the race earned. Works on the race manager's session and race choice, the current race and
// the engine object's statistics and achievement progress; no state of its own. Main thread.

#include <cstdint>

class GwRaceManager;
class RcVehicle;
class RcVehicleRaceStats;

class RaceEndRecord
{
public:
    // The place (from 0) of the player's race: its rank; in last truck running the place the race gave the
    // truck when it was eliminated; in a championship time attack the place of its best lap among the
    // reference times (first without a lap time), last (9) for a destroyed truck.
    static int GetPlace(const GwRaceManager& oManager, const RcVehicleRaceStats& oRacer);
    static void Record(GwRaceManager& oManager, std::uint8_t uPlayer, int iPlace, const RcVehicle& oTruck);

private:
    // A race counts unless it is a race of the first championship.
    static bool Counts(const GwRaceManager& oManager);
    static void CountRace(const GwRaceManager& oManager, std::uint8_t uPlayer, int iModel);
    static void UnlockAchievements(GwRaceManager& oManager, std::uint8_t uPlayer, int iPlace,
                                   const RcVehicle& oTruck);
};
