/*
 * Searches the owner's list from the front on each call, so refills show at once and the first
 * duplicate wins.
 */
#include "Corvane/Core/DynamicStringEnum.h"

namespace Corvane::Core
{

const StringEnumerator* DynamicStringEnum::FindElement(const StringId& oName) const
{
    for (const StringEnumerator& oEntry : *m_pEntries)
    {
        if (oEntry.m_oName == oName)
        {
            return &oEntry;
        }
    }
    return nullptr;
}

} // namespace Corvane::Core
