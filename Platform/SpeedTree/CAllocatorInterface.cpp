#include "Platform/SpeedTree/CAllocatorInterface.h"

#include "Platform/SpeedTree/CAllocator.h"

#include <cstdint>
#include <new>

namespace SpeedTree
{

namespace
{

constexpr std::size_t s_uAlignment = 16;

CAllocator* g_pAllocator = nullptr;

// Each block starts with a header that names the allocator it came from (null: the C++ heap), so that a
// block goes back where it came from; the header keeps the block behind it aligned.
struct alignas(s_uAlignment) BlockHeader
{
    CAllocator* m_pAllocator;
};

} // namespace

CAllocatorInterface::CAllocatorInterface(CAllocator* pAllocator)
{
    g_pAllocator = pAllocator;
}

CAllocatorInterface::~CAllocatorInterface()
{
    g_pAllocator = nullptr;
}

void* CAllocatorInterface::Allocate(std::size_t uSize)
{
    if (uSize > SIZE_MAX - sizeof(BlockHeader))
    {
        throw std::bad_alloc();
    }
    const std::size_t uTotal = uSize + sizeof(BlockHeader);
    void* pRaw = g_pAllocator ? g_pAllocator->Alloc(uTotal, s_uAlignment)
                              : ::operator new(uTotal, std::align_val_t(s_uAlignment));
    if (!pRaw)
    {
        throw std::bad_alloc();
    }
    auto* pHeader = new (pRaw) BlockHeader{g_pAllocator};
    return pHeader + 1;
}

void CAllocatorInterface::Release(void* pBlock)
{
    if (!pBlock)
    {
        return;
    }
    auto* pHeader = static_cast<BlockHeader*>(pBlock) - 1;
    CAllocator* pAllocator = pHeader->m_pAllocator;
    if (pAllocator)
    {
        pAllocator->Free(pHeader);
        return;
    }
    ::operator delete(pHeader, std::align_val_t(s_uAlignment));
}

} // namespace SpeedTree
