/*
 * Manages a list of link pointers that it either owns or merely refers to, as a flag says. Copies
 * follow the flag: an owning list clones each link, the other kind shares the pointers. Clear
 * deletes owned links, so the flag may change only while the list is empty.
 */
#include "Corvane/Core/EntityPropertyVector.h"

#include "Corvane/Core/TypeInfoTraits.h"

namespace Corvane::Core
{

EntityPropertyVector::EntityPropertyVector(bool bOwnsLinks, LinkMaker pMakeLink)
    : m_bOwnsLinks(bOwnsLinks), m_pMakeLink(pMakeLink ? pMakeLink : &MakePlainLink)
{
}

EntityPropertyVector::EntityPropertyVector(const EntityPropertyVector& oOther)
    : m_bOwnsLinks(oOther.m_bOwnsLinks), m_pMakeLink(oOther.m_pMakeLink)
{
    CopyLinksFrom(oOther);
}

EntityPropertyVector& EntityPropertyVector::operator=(const EntityPropertyVector& oOther)
{
    if (this != &oOther)
    {
        // Must run before the flag is copied, as the old flag decides whether the present links
        // are deleted.
        Clear();
        m_bOwnsLinks = oOther.m_bOwnsLinks;
        m_pMakeLink = oOther.m_pMakeLink;
        CopyLinksFrom(oOther);
    }
    return *this;
}

EntityPropertyVector::~EntityPropertyVector()
{
    Clear();
}

const TYPE_INFO* EntityPropertyVector::GetTypeInfo() const
{
    return TypeInfoTraits<EntityPropertyVector>::GetTypeInfo();
}

void EntityPropertyVector::Add(EntityProperty* pLink)
{
    // Null is dropped here, so the copying loop can call Clone without a test.
    if (pLink)
    {
        m_oLinks.push_back(pLink);
    }
}

void EntityPropertyVector::Clear()
{
    if (m_bOwnsLinks)
    {
        for (EntityProperty* pLink : m_oLinks)
        {
            delete pLink;
        }
    }
    m_oLinks.clear();
}

void EntityPropertyVector::Rebuild(const std::vector<std::uint32_t>& oUIDs)
{
    Clear();
    // Set after Clear, so that links merely referred to are not deleted; the new ones below are
    // owned.
    m_bOwnsLinks = true;
    for (std::uint32_t uUID : oUIDs)
    {
        EntityProperty* pLink = m_pMakeLink();
        pLink->SetUID(uUID);
        // Comes after SetUID so that the link updates with its new id.
        pLink->Update();
        m_oLinks.push_back(pLink);
    }
}

void EntityPropertyVector::CopyLinksFrom(const EntityPropertyVector& oOther)
{
    m_oLinks.reserve(oOther.m_oLinks.size());
    for (EntityProperty* pLink : oOther.m_oLinks)
    {
        m_oLinks.push_back(m_bOwnsLinks ? pLink->Clone() : pLink);
    }
}

} // namespace Corvane::Core
