#pragma once
// The type-erased copy of a typed enumeration: the table, its entry count and the chosen index. This is
// what enumeration properties hold, so one handler reads and writes every enumeration by entry name.

#include "Corvane/Core/StringEnumeration.h"

namespace Corvane::Core
{

class GenericStringEnum : public StringEnumeration
{
public:
    // No table: no entry is a choice until a typed enumeration is assigned.
    GenericStringEnum() = default;
    GenericStringEnum(const StringEnumeration& oTyped);
    GenericStringEnum(const StringEnumerator* pTable, std::size_t uCount, int iIndex);

    const StringEnumerator* GetTable() const override { return m_pTable; }
    std::size_t SizeOf() const override { return m_uCount; }

private:
    const StringEnumerator* m_pTable = nullptr;
    std::size_t m_uCount = 0;
};

} // namespace Corvane::Core
