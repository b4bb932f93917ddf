#pragma once
// The starting grid of a network race, which the session's host builds from the session's points before
// every race and sends to the other peers: vehicle ids in starting order, s_iEmpty for a place nobody
// takes. The first race of a session puts the players first (the lowest ids with four racers or more),
// then reverses the order so that the players start at the back; a later race keeps who raced, brings in
// the players who did not, and orders everyone by points, the last race's position breaking a tie (a racer
// without a position, and an empty place, come last). A grid from another peer is checked before use:
// entries s_iEmpty to 15, no id twice. Stateless; any thread.

#include <array>
#include <cstdint>
#include <functional>

class GwStartingGrid
{
public:
    static constexpr std::int32_t s_iEmpty = -1;
    static constexpr int s_iSize = 16;
    static constexpr int s_iPlayerSlots = 4;
    using Grid = std::array<std::int32_t, s_iSize>;
    using Points = std::array<std::int32_t, s_iSize>;
    // The racer's position in the race that is current (0 first), or -1 without a race or that racer.
    using PositionOf = std::function<int(std::int32_t iVehicle)>;

    // The grid for a race of uRacers (at most s_iSize) with the players of the occupied-slot mask (bit i:
    // slot i); the places from uRacers on become empty.
    static void Build(Grid& aGrid, std::uint8_t uOccupiedSlots, int iRacers, const Points& aiPoints,
                      const PositionOf& fnPosition);
    // The first iCount places ordered by points (a stable order among equals).
    static void SortByPoints(Grid& aGrid, int iCount, const Points& aiPoints, const PositionOf& fnPosition);
    // Whether a starts before b.
    static bool StartsBefore(std::int32_t a, std::int32_t b, const Points& aiPoints,
                             const PositionOf& fnPosition);
    // Every entry s_iEmpty to 15, and no vehicle id twice.
    static bool IsValid(const Grid& aGrid);

private:
    static void BuildFirst(Grid& aGrid, std::uint8_t uOccupiedSlots, int iRacers);
    static void BuildNext(Grid& aGrid, std::uint8_t uOccupiedSlots, int iRacers);
};
