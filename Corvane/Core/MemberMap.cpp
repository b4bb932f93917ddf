/*
 * Builds each class's list of property descriptors and searches it along the chain of parent type
 * records. BuildOnce attaches the map and fills it; the two hierarchy functions then walk from a
 * record to its root, passing over records without a map.
 */
#include "Corvane/Core/MemberMap.h"

#include "Corvane/Core/TYPE_INFO.h"

#include <algorithm>

namespace Corvane::Core
{

void MemberMap::Add(MemberTraitsInterface* pMember)
{
    if (pMember)
    {
        m_oMembers.emplace_back(pMember);
    }
}

MemberTraitsInterface* MemberMap::Find(StringId oName) const
{
    for (const auto& pMember : m_oMembers)
    {
        // The first match wins, so of two members with the same name in one map the later is not
        // found.
        if (pMember->GetName() == oName)
        {
            return pMember.get();
        }
    }
    return nullptr;
}

MemberMap* MemberMap::AttachNew(const TYPE_INFO* pType)
{
    if (pType->GetMemberMap())
    {
        return nullptr;
    }
    auto* pMap = new MemberMap();
    pType->SetMemberMap(pMap);
    return pMap;
}

void MemberMap::BuildOnce(const TYPE_INFO* pType, AddFunction pfnAdd)
{
    // The map is attached before pfnAdd runs, so a nested call for the same type finds it and does
    // nothing.
    MemberMap* pMap = AttachNew(pType);
    if (pMap && pfnAdd)
    {
        pfnAdd(pMap);
    }
}

MemberTraitsInterface* MemberMap::FindInHierarchy(const TYPE_INFO* pType, StringId oName)
{
    for (const TYPE_INFO* pRecord = pType; pRecord; pRecord = pRecord->GetParent())
    {
        if (const MemberMap* pMap = pRecord->GetMemberMap())
        {
            // Searching from the class upwards lets its own property hide an ancestor's of the
            // same name.
            if (MemberTraitsInterface* pMember = pMap->Find(oName))
            {
                return pMember;
            }
        }
    }
    return nullptr;
}

std::vector<MemberTraitsInterface*> MemberMap::CollectHierarchy(const TYPE_INFO* pType)
{
    std::vector<const TYPE_INFO*> oChain;
    for (const TYPE_INFO* pRecord = pType; pRecord; pRecord = pRecord->GetParent())
    {
        oChain.push_back(pRecord);
    }
    // The walk gathers C, B, A for a class C under B under A; reversed, A's properties come first.
    // Names repeated along the chain are all kept.
    std::reverse(oChain.begin(), oChain.end());
    std::vector<MemberTraitsInterface*> oMembers;
    for (const TYPE_INFO* pRecord : oChain)
    {
        if (const MemberMap* pMap = pRecord->GetMemberMap())
        {
            for (std::size_t i = 0; i < pMap->GetCount(); ++i)
            {
                oMembers.push_back(pMap->GetMember(i));
            }
        }
    }
    return oMembers;
}

} // namespace Corvane::Core
