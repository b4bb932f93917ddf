/*
 * Searches the derived enumeration's table by value or name and guards changes to the chosen
 * index. The searches and the index check all stop short of the end mark.
 */
#include "Corvane/Core/StringEnumeration.h"

namespace Corvane::Core
{

int StringEnumeration::GetIndex(int iValue) const
{
    const std::size_t uCount = SizeOf();
    // Adding to i rather than subtracting from uCount keeps an empty table from wrapping around.
    for (std::size_t i = 0; i + 1 < uCount; ++i)
    {
        if (GetTable()[i].m_iValue == iValue)
        {
            return static_cast<int>(i);
        }
    }
    // With 4 entries a miss gives 3, which IsChoice refuses because 3 + 1 is not below 4.
    return uCount == 0 ? 0 : static_cast<int>(uCount - 1);
}

const StringEnumerator* StringEnumeration::FindElement(StringId oName) const
{
    const std::size_t uCount = SizeOf();
    for (std::size_t i = 0; i + 1 < uCount; ++i)
    {
        if (GetTable()[i].m_oName == oName)
        {
            return &GetTable()[i];
        }
    }
    return nullptr;
}

bool StringEnumeration::IsChoice(int iIndex) const
{
    return GetTable() && iIndex >= 0 && static_cast<std::size_t>(iIndex) + 1 < SizeOf();
}

bool StringEnumeration::SetEntryIndex(int iIndex)
{
    if (!IsChoice(iIndex))
    {
        return false;
    }
    m_iIndex = iIndex;
    return true;
}

StringId StringEnumeration::GetName() const
{
    const StringEnumerator* pEntry = GetEntry();
    return pEntry ? pEntry->m_oName : StringId::s_empty;
}

} // namespace Corvane::Core
