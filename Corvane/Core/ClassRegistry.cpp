/*
 * Keeps two maps by class id, the registered records and the overloads, and makes objects through
 * them. Overload looks both classes up among the records, so they must be registered first. New
 * follows the overload, if there is one, and calls the creation function of the record it arrives
 * at.
 */
#include "Corvane/Core/ClassRegistry.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TYPE_INFO.h"

#include <map>

namespace Corvane::Core
{

namespace
{

struct Registry
{
    std::map<std::uint32_t, const TYPE_INFO*> m_oRecords;
    std::map<std::uint32_t, const TYPE_INFO*> m_oOverloads; // by the base's id
};

Registry& GetRegistry()
{
    static Registry s_oRegistry;
    return s_oRegistry;
}

} // namespace

int ClassRegistry::Register(const TYPE_INFO* pType)
{
    if (pType == nullptr)
    {
        return CV_E_FAILED;
    }
    // emplace leaves an existing entry alone, so the first record under an id stays.
    return GetRegistry().m_oRecords.emplace(pType->GetId(), pType).second ? 0 : s_iAlreadyDone;
}

const TYPE_INFO* ClassRegistry::Find(std::uint32_t uId)
{
    const auto& oRecords = GetRegistry().m_oRecords;
    const auto it = oRecords.find(uId);
    return it != oRecords.end() ? it->second : nullptr;
}

int ClassRegistry::Overload(std::uint32_t uBaseId, std::uint32_t uDerivedId)
{
    const TYPE_INFO* pBase = Find(uBaseId);
    const TYPE_INFO* pDerived = Find(uDerivedId);
    if (pBase == nullptr || pDerived == nullptr || !pDerived->IsKindOf(pBase))
    {
        return CV_E_FAILED;
    }
    // operator[] adds a null entry for a new base, so the checks come first: a refused call must
    // not leave a null overload behind.
    const TYPE_INFO*& pOverload = GetRegistry().m_oOverloads[uBaseId];
    if (pOverload == pDerived)
    {
        return s_iAlreadyDone;
    }
    pOverload = pDerived;
    return 0;
}

const TYPE_INFO* ClassRegistry::GetOverload(const TYPE_INFO* pType)
{
    if (pType == nullptr)
    {
        return nullptr;
    }
    const auto& oOverloads = GetRegistry().m_oOverloads;
    const auto it = oOverloads.find(pType->GetId());
    // One step only: with A overloaded by B and B by C, New of A makes a B.
    return it != oOverloads.end() ? it->second : pType;
}

void* ClassRegistry::New(const TYPE_INFO* pType)
{
    const TYPE_INFO* pClass = GetOverload(pType);
    return pClass && pClass->GetCreateFunction() ? pClass->GetCreateFunction()() : nullptr;
}

} // namespace Corvane::Core
