/*
 * Erases an enumeration's type by keeping its index, count and a pointer to its table, which must
 * outlive the object.
 */
#include "Corvane/Core/GenericStringEnum.h"

namespace Corvane::Core
{

GenericStringEnum::GenericStringEnum(const StringEnumeration& oTyped)
    : GenericStringEnum(oTyped.GetTable(), oTyped.SizeOf(), oTyped.GetEntryIndex())
{
}

// A null table forces the count to 0, whatever uCount says.
GenericStringEnum::GenericStringEnum(const StringEnumerator* pTable, std::size_t uCount, int iIndex)
    : m_pTable(pTable), m_uCount(pTable ? uCount : 0)
{
    m_iIndex = iIndex;
}

} // namespace Corvane::Core
