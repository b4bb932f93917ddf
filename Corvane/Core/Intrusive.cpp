#include "Corvane/Core/Intrusive.h"

namespace Corvane::Core
{

Intrusive::~Intrusive() = default;

void Intrusive::AddRef()
{
    m_iRefCount.fetch_add(1, std::memory_order_relaxed);
}

void Intrusive::Release()
{
    // Acquire-release so that every write made through other references is visible to the destructor.
    if (m_iRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        delete this;
    }
}

} // namespace Corvane::Core
