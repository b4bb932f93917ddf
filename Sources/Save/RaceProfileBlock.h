#pragma once
// The race manager's part of a player's save record: its byte layout, and how the race manager's state of
// one player is written into it and read back from it. The part comes as a window on the record (its
// origin is the part's first byte); every value goes through the window's bounds checks, and every value
// that picks an entry of a table is checked against that table as it is read. No state; main thread.

#include "Sources/Save/GwByteBlock.h"

#include <cstddef>

class GwRaceManager;

class RaceProfileBlock
{
public:
    // Offsets from the start of the part; values little-endian, back to back.
    static constexpr std::size_t s_uBestTimes = 0; // u32 [13 races][9 paths], ms, 0 for none
    static constexpr std::size_t s_uStoredRanks =
        468; // u8 [6 models][28 elements]: rank of the fitted upgrade
    static constexpr std::size_t s_uOwnedUpgrades = 636; // u8 [6 models][28 elements]: bit r = rank r owned
    static constexpr std::size_t s_uChosenPresets = 804; // u8 per model
    static constexpr std::size_t s_uCustomMasks = 810;   // u8 per model
    static constexpr std::size_t s_uColorEnds = 816;     // f32 [6 models][3 colours][x, y, z, w]
    static constexpr std::size_t s_uColorStarts = 1104;  // same order
    static constexpr std::size_t s_uSize = 1392;

    // The player's best times, stored set-ups (rank 0 for an element with nothing fitted), owned upgrades,
    // the shared preset and mask choices and the player's custom colours.
    static void Write(const GwRaceManager& oManager, GwByteBlock& oPart, int iPlayer);
    // The same back into the race manager. The shared choices are those of the last player read; the
    // player's custom presets then paint with the colours and masks read, and the player's racer slot
    // takes the stored set-up of the first model.
    static void Read(GwRaceManager& oManager, const GwByteBlock& oPart, int iPlayer);
};
