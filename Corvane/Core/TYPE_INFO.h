#pragma once
// The run-time type record of a class: its name, its parent's record and the member map of the
// properties the class itself declares. Records are built once, on first use, and live until exit.
// Template kinds ("Corvane::vector" of float, ...) carry their element kind as the second record.

#include <cstdint>

namespace Corvane::Core
{

class MemberMap;

class TYPE_INFO
{
public:
    // Makes a new object of the class as a pointer to the root class of its family (the class whose record
    // has no parent), so that the caller can cast it back to that root.
    using CreateFunction = void* (*)();

    TYPE_INFO(const char* szName, const TYPE_INFO* pParent, const TYPE_INFO* pSecond, std::uint32_t uFlags,
              CreateFunction pfnCreate = nullptr);
    TYPE_INFO(const TYPE_INFO&) = delete;
    TYPE_INFO& operator=(const TYPE_INFO&) = delete;
    ~TYPE_INFO();

    const char* GetTypeName() const { return m_szName; }
    const char* GetLiteTypeName() const { return m_szName; }
    const TYPE_INFO* GetParent() const { return m_pParent; }
    const TYPE_INFO* GetSecond() const { return m_pSecond; }
    std::uint32_t GetFlags() const { return m_uFlags; }
    // A number unique to this record, given in creation order; the serialisation tables are keyed by it.
    std::uint32_t GetId() const { return m_uId; }

    // True when this record is pOther or one of its descendants.
    bool IsKindOf(const TYPE_INFO* pOther) const;

    // Null for classes that ClassRegistry::New cannot make.
    CreateFunction GetCreateFunction() const { return m_pfnCreate; }
    // A game gives a record its creation function once the class is registered; const like the member map.
    void SetCreateFunction(CreateFunction pfnCreate) const { m_pfnCreate = pfnCreate; }

    MemberMap* GetMemberMap() const { return m_pMemberMap; }
    // Takes ownership. Attaching the map is part of building the record lazily, hence const.
    void SetMemberMap(MemberMap* pMap) const;

private:
    const char* m_szName;
    const TYPE_INFO* m_pParent;
    const TYPE_INFO* m_pSecond;
    std::uint32_t m_uFlags;
    std::uint32_t m_uId;
    mutable CreateFunction m_pfnCreate;
    mutable MemberMap* m_pMemberMap = nullptr;
};

} // namespace Corvane::Core
