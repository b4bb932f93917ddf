#pragma once
// The keyboard keys of the truck's sixteen input events (entry k is the key of event 100 + k, a DirectInput
// scan code, 0 for none) in three tables: the defaults, the active keys that the trucks bind and the save
// record keeps, and the edited keys that the options screen changes until they are applied. A plain value
// held by the race manager for the whole run; main thread.

#include "Sources/Save/GwByteBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TruckKeyBindings
{
public:
    static constexpr int s_iEntryCount = 16;
    static constexpr int s_iFirstEvent = 100;
    using Keys = std::array<std::uint32_t, s_iEntryCount>;
    // Q, W, Left and Right arrows, none, 1, Tab, none, left Shift, none, none, Space, none, none, none, left
    // Ctrl.
    static constexpr Keys s_aDefaultKeys = {0x10, 0x11, 0xCB, 0xCD, 0, 0x02, 0x0F, 0,
                                            0x2A, 0,    0,    0x39, 0, 0,    0,    0x1D};
    // Where the active keys lie in the save record's options part, counted from its start: 32 bits each.
    static constexpr std::size_t s_uBlockOffset = 16;

    // The defaults in all three tables.
    TruckKeyBindings();

    void SetDefaults() { m_auDefaultKeys = s_aDefaultKeys; }
    // Active and edited back to the defaults.
    void Reset();
    // Entry -1: every edited key back to its active key; entry 0 to 15: that one; any other: nothing.
    void Revert(int iEntry);
    // True when no edited entry holds the key, the entry being edited included.
    bool IsKeyFree(std::uint32_t uKey) const;
    // The edited key of an entry becomes uKey when it is free; false, nothing changed, when it is bound or
    // the entry is not 0 to 15.
    bool Set(std::uint32_t uEntry, std::uint32_t uKey);
    // The edited key; 0 for an entry out of range.
    std::uint32_t Get(std::uint32_t uEntry) const;
    // The active key, the one the trucks bind; 0 for an entry out of range.
    std::uint32_t GetActive(std::uint32_t uEntry) const;
    // The edited keys become active.
    void Apply() { m_auActiveKeys = m_auEditedKeys; }

    // The active keys into the options part (the block's origin is its first byte).
    void Write(GwByteBlock& oOptionsPart) const;
    // The part's keys become both the active and the edited keys; a key the part does not hold whole stays.
    void Read(const GwByteBlock& oOptionsPart);

private:
    Keys m_auDefaultKeys{};
    Keys m_auActiveKeys{};
    Keys m_auEditedKeys{};
};
