#pragma once
// What the save record asks of the race manager: its part of a player's record (best times, upgrades,
// paint), the default paint and the key bindings. The race manager implements it and registers itself
// for as long as it exists; while none is registered the record keeps those bytes as they are.

#include "Sources/GwByteBlock.h"

#include <array>

class GwRaceProfileInterface
{
public:
    static constexpr int s_iColorSetSize = 27;
    using ColorSet = std::array<float, s_iColorSetSize>;

    GwRaceProfileInterface() = default;
    GwRaceProfileInterface(const GwRaceProfileInterface&) = delete;
    GwRaceProfileInterface& operator=(const GwRaceProfileInterface&) = delete;
    // Unregisters itself when it is the registered one.
    virtual ~GwRaceProfileInterface();

    static GwRaceProfileInterface* GetInstance();
    static void SetInstance(GwRaceProfileInterface* pInstance);

    // Writes the player's best times, fitted and bought upgrades, preset and mask choices and paint into the
    // race part of the record (offsets as in the whole record, 8..1399).
    virtual void WriteProfileData(GwByteBlock oRacePart, int iPlayer) = 0;
    // Takes them back; a value that picks an entry of a table is checked against that table where it is
    // used, and one that fits no entry leaves that entry at its default.
    virtual void ReadProfileData(const GwByteBlock& oRacePart, int iPlayer) = 0;
    // Resets the player's colour set of every truck model to the values of its presets.
    virtual void ResetCustomColors(int iPlayer) = 0;
    virtual int GetColorPresetCount(int iTruckModel) const = 0;
    // Three groups of nine floats: {Q of colour k (4), P of colour k (4), one value that is not saved}.
    virtual ColorSet GetColorSet(int iPlayer, int iTruckModel) const = 0;
    // Copies the 16 active key codes into the options part (record bytes 1420..1483).
    virtual void WriteKeyBindings(GwByteBlock oOptionsPart) = 0;
    // Takes the 16 codes as both the active and the edited key sets and binds every race vehicle again.
    virtual void ReadKeyBindings(const GwByteBlock& oOptionsPart) = 0;
    // Copies the default codes into the active and the edited key sets.
    virtual void ResetKeyBindings() = 0;
};
