#pragma once
// The base of named enumerations: a typed enumeration names one static table of StringEnumerator entries
// and keeps the index of the chosen entry. Held by value wherever the choice lives (a component's member).
// The last entry of every table is the end mark "The end": it is never a choice.

#include "Corvane/Core/StringEnumerator.h"

#include <cstddef>

namespace Corvane::Core
{

class StringEnumeration
{
public:
    virtual ~StringEnumeration() = default;

    virtual const StringEnumerator* GetTable() const = 0;
    // The number of table entries, the end mark included.
    virtual std::size_t SizeOf() const = 0;

    // The table index of the first entry with that value; the end mark's index when no choice has it.
    int GetIndex(int iValue) const;
    // The choice of that name, or null (the end mark and unknown names are no choice).
    const StringEnumerator* FindElement(StringId oName) const;
    bool IsChoice(int iIndex) const;

    int GetEntryIndex() const { return m_iIndex; }
    // Chooses the entry at iIndex; false, and nothing changes, when that entry is no choice.
    bool SetEntryIndex(int iIndex);
    // The chosen entry, or null when the index is no choice. Read every frame by the game's state tests:
    // defined here, so that where the enumeration's own type is known its table is read without a call.
    const StringEnumerator* GetEntry() const
    {
        const StringEnumerator* pTable = GetTable();
        return pTable && m_iIndex >= 0 && static_cast<std::size_t>(m_iIndex) + 1 < SizeOf()
                   ? &pTable[m_iIndex]
                   : nullptr;
    }
    // The chosen entry's value (0 when nothing valid is chosen).
    operator int() const
    {
        const StringEnumerator* pEntry = GetEntry();
        return pEntry ? pEntry->m_iValue : 0;
    }
    // The chosen entry's name (empty when nothing valid is chosen).
    StringId GetName() const;

protected:
    StringEnumeration() = default;
    StringEnumeration(const StringEnumeration&) = default;
    StringEnumeration& operator=(const StringEnumeration&) = default;

    int m_iIndex = 0;
};

} // namespace Corvane::Core
