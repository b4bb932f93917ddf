/*
 * Keeps the truck's key bindings in step between defaults, active keys and edited keys. Set
 * changes only the edited table, Apply makes it active, Revert goes the other way, and Write and
 * Read exchange the active keys with the save record.
 */
#include "Sources/Save/TruckKeyBindings.h"

#include <algorithm>

namespace
{

std::size_t KeyOffset(const GwByteBlock& oOptionsPart, int iEntry)
{
    // Entry 15 lies at 16 + 60 = 76, so its four bytes end the 80-byte options part.
    return oOptionsPart.GetOrigin() + TruckKeyBindings::s_uBlockOffset + 4 * static_cast<std::size_t>(iEntry);
}

bool IsEntry(std::uint32_t uEntry)
{
    return uEntry < static_cast<std::uint32_t>(TruckKeyBindings::s_iEntryCount);
}

} // namespace

TruckKeyBindings::TruckKeyBindings()
{
    // Must come before Reset, which copies the default table.
    SetDefaults();
    Reset();
}

void TruckKeyBindings::Reset()
{
    m_auActiveKeys = m_auDefaultKeys;
    m_auEditedKeys = m_auDefaultKeys;
}

void TruckKeyBindings::Revert(int iEntry)
{
    if (iEntry == -1)
    {
        m_auEditedKeys = m_auActiveKeys;
    }
    else if (iEntry >= 0 && IsEntry(static_cast<std::uint32_t>(iEntry)))
    {
        m_auEditedKeys[iEntry] = m_auActiveKeys[iEntry];
    }
}

bool TruckKeyBindings::IsKeyFree(std::uint32_t uKey) const
{
    return std::find(m_auEditedKeys.begin(), m_auEditedKeys.end(), uKey) == m_auEditedKeys.end();
}

bool TruckKeyBindings::Set(std::uint32_t uEntry, std::uint32_t uKey)
{
    // Giving entry 0 the key 0x11 fails while entry 1 holds it.
    if (!IsEntry(uEntry) || !IsKeyFree(uKey))
    {
        return false;
    }
    m_auEditedKeys[uEntry] = uKey;
    return true;
}

std::uint32_t TruckKeyBindings::Get(std::uint32_t uEntry) const
{
    return IsEntry(uEntry) ? m_auEditedKeys[uEntry] : 0;
}

std::uint32_t TruckKeyBindings::GetActive(std::uint32_t uEntry) const
{
    return IsEntry(uEntry) ? m_auActiveKeys[uEntry] : 0;
}

void TruckKeyBindings::Write(GwByteBlock& oOptionsPart) const
{
    for (int iEntry = 0; iEntry < s_iEntryCount; ++iEntry)
    {
        // Edits not yet applied stay out of the record.
        oOptionsPart.WriteU32(KeyOffset(oOptionsPart, iEntry), m_auActiveKeys[iEntry]);
    }
}

void TruckKeyBindings::Read(const GwByteBlock& oOptionsPart)
{
    for (int iEntry = 0; iEntry < s_iEntryCount; ++iEntry)
    {
        oOptionsPart.ReadU32(KeyOffset(oOptionsPart, iEntry), m_auActiveKeys[iEntry]);
    }
    // Without this, a later Apply would put the old edited keys over the loaded ones.
    m_auEditedKeys = m_auActiveKeys;
}
