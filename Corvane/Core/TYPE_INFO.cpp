/*
 * Numbers each type record as it is built, answers descent questions by walking the parent links,
 * and owns the member map attached later.
 */
#include "Corvane/Core/TYPE_INFO.h"

#include "Corvane/Core/MemberMap.h"

#include <atomic>

namespace Corvane::Core
{

namespace
{

// Atomic, so records built on different threads at once still get different ids; the first gets 1.
std::atomic<std::uint32_t> s_uNextId{1};

} // namespace

TYPE_INFO::TYPE_INFO(const char* szName, const TYPE_INFO* pParent, const TYPE_INFO* pSecond,
                     std::uint32_t uFlags, CreateFunction pfnCreate)
    : m_szName(szName), m_pParent(pParent), m_pSecond(pSecond), m_uFlags(uFlags), m_uId(s_uNextId++),
      m_pfnCreate(pfnCreate)
{
}

TYPE_INFO::~TYPE_INFO()
{
    delete m_pMemberMap;
}

bool TYPE_INFO::IsKindOf(const TYPE_INFO* pOther) const
{
    // Starts at this record, so it counts as its own kind; a null pOther gives false.
    for (const TYPE_INFO* pRecord = this; pRecord; pRecord = pRecord->m_pParent)
    {
        if (pRecord == pOther)
        {
            return true;
        }
    }
    return false;
}

void TYPE_INFO::SetMemberMap(MemberMap* pMap) const
{
    if (m_pMemberMap != pMap)
    {
        // Only a different map replaces the old one: setting the same map again must not delete
        // it.
        delete m_pMemberMap;
        m_pMemberMap = pMap;
    }
}

} // namespace Corvane::Core
