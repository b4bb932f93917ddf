#pragma once
// The ordered properties one class declares, owned by the class's type record. Ancestors' properties
// stay in their own maps; FindInHierarchy looks through the class's map, then its ancestors'.

#include "Corvane/Core/MemberTraitsInterface.h"
#include "Corvane/Core/StringId.h"

#include <memory>
#include <vector>

namespace Corvane::Core
{

class TYPE_INFO;

class MemberMap
{
public:
    // Takes ownership; a null descriptor (a creation function that refused) is ignored.
    void Add(MemberTraitsInterface* pMember);
    MemberTraitsInterface* Find(StringId oName) const;
    std::size_t GetCount() const { return m_oMembers.size(); }
    MemberTraitsInterface* GetMember(std::size_t uIndex) const { return m_oMembers[uIndex].get(); }

    // Adds a class's own properties to its new map; the map is never null.
    using AddFunction = void (*)(MemberMap* pMap);

    // Attaches a new, empty map to a record that has none and returns it; null when the record already
    // has its map (a class's map is built once).
    static MemberMap* AttachNew(const TYPE_INFO* pType);
    // A class's BuildMemberMap: attaches the record's map and lets pfnAdd fill it, once; a record that has
    // its map already keeps it as it is. Without pfnAdd the map stays empty (no properties of its own).
    static void BuildOnce(const TYPE_INFO* pType, AddFunction pfnAdd);
    static MemberTraitsInterface* FindInHierarchy(const TYPE_INFO* pType, StringId oName);
    // Every property of the class and its ancestors, the root ancestor's first.
    static std::vector<MemberTraitsInterface*> CollectHierarchy(const TYPE_INFO* pType);

private:
    std::vector<std::unique_ptr<MemberTraitsInterface>> m_oMembers;
};

} // namespace Corvane::Core
