#pragma once
// An ordered list of links to actors, held by value in the component that declares it. A list that owns
// its links deletes them when it is cleared or destroyed; one that does not only refers to links kept
// elsewhere. New links are made by the list's link maker, so a list of typed links makes typed links.

#include "Corvane/Core/EntityProperty.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvane::Core
{

class TYPE_INFO;

class EntityPropertyVector
{
public:
    using LinkMaker = EntityProperty* (*)();

    explicit EntityPropertyVector(bool bOwnsLinks = true, LinkMaker pMakeLink = &MakePlainLink);
    // A copy of an owning list owns copies of the links; a copy of a borrowing list borrows the same links.
    EntityPropertyVector(const EntityPropertyVector& oOther);
    EntityPropertyVector& operator=(const EntityPropertyVector& oOther);
    virtual ~EntityPropertyVector();

    virtual const TYPE_INFO* GetTypeInfo() const;
    virtual std::size_t SizeOf() const { return sizeof(*this); }

    bool OwnsLinks() const { return m_bOwnsLinks; }
    std::size_t GetCount() const { return m_oLinks.size(); }
    EntityProperty* GetLink(std::size_t uIndex) const { return m_oLinks[uIndex]; }
    // Appends a link; an owning list takes it over.
    void Add(EntityProperty* pLink);
    void Clear();
    // Replaces the links with new ones, made by the link maker, linking to the ids in order. The new links
    // belong to the list, which therefore owns its links from then on.
    void Rebuild(const std::vector<std::uint32_t>& oUIDs);

    static EntityProperty* MakePlainLink() { return new EntityProperty(); }

private:
    void CopyLinksFrom(const EntityPropertyVector& oOther);

    std::vector<EntityProperty*> m_oLinks;
    bool m_bOwnsLinks;
    LinkMaker m_pMakeLink;
};

} // namespace Corvane::Core
