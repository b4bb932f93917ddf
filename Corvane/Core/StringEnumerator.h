#pragma once
// One entry of a named enumeration's static table: its value, a data word the enumeration gives a use
// (a pool size, a time-out), its name (what level files store) and its display name. Tables are filled
// at start-up, before any component exists, and end with an entry named "The end", which is no choice.

#include "Corvane/Core/StringId.h"

#include <cstdint>

namespace Corvane::Core
{

struct StringEnumerator
{
    int m_iValue;
    std::uint32_t m_uData;
    StringId m_oName;
    StringId m_oDisplayName;
};

} // namespace Corvane::Core
