#pragma once
// A string enumeration over an entry list that its owner fills and refills at run time (a record table's
// names, for instance). It does not own the list: the owner keeps the list alive as long as the enumeration.

#include "Corvane/Core/StringEnumerator.h"

#include <vector>

namespace Corvane::Core
{

class DynamicStringEnum
{
public:
    explicit DynamicStringEnum(const std::vector<StringEnumerator>& vEntries) : m_pEntries(&vEntries) {}

    // The entry of that name, or null when the list has none.
    const StringEnumerator* FindElement(const StringId& oName) const;
    // The entries as they stand now, and their number.
    const StringEnumerator* GetTable() const { return m_pEntries->data(); }
    int SizeOf() const { return static_cast<int>(m_pEntries->size()); }

private:
    const std::vector<StringEnumerator>* m_pEntries;
};

} // namespace Corvane::Core
