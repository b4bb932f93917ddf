#pragma once
// The championship block of the first player's save record (39,532 bytes at record offset 2104; GwSaveData
// has the offsets) and the three ways the championship manager meets it: a fresh block, the game's progress
// written into it, and the block applied back. Little-endian 32-bit values, one-byte flags; padding is
// never read. Saved championships and races are matched to the tables by Id, so a table that gained or
// reordered entries since the save still loads it. Main thread.
//
// A saved championship record is checked before anything of it is taken, and one that fails is taken as
// absent (its championship keeps the state it has): a current race that is no race of it, a best rank
// outside -1 to 9, a position outside -1 to 9, a reward type outside 0 to 7 or an index outside -1 to 9,
// standings or results that are not ten different contenders of its grid. A current championship that
// is no table position, or a truck that is no truck model, loads as none (-1); the rest of the block
// applies.

#include "Sources/Save/GwByteBlock.h"

class GwChampionshipManager;

class ChampionshipSaveBlock
{
public:
    // No current championship, no truck, no credits; every championship of the tables in its starting
    // state (the training one open, the others locked, standings in grid order with no points, nothing
    // run, nothing pending). The player's names come from the profile.
    static void Reset(GwChampionshipManager& oManager, GwByteBlock oBlock);
    // The manager's progress; records of positions without a championship or a race keep what the block
    // held.
    static void Fill(const GwChampionshipManager& oManager, GwByteBlock oBlock);
    // The block's progress into the manager, both standings then sorted; the player's names from the
    // profile.
    static void Apply(GwChampionshipManager& oManager, const GwByteBlock& oBlock);
};
