/*
 * Hands out aligned blocks from operator new and counts the live ones per category. A record of
 * alignment and category sits just before each block, so freeing needs only the pointer.
 * AllocAlignedInfo and FreeAlignedInfo must agree on RecordRoom, because the free works out the
 * start of the raw allocation from the stored alignment. One mutex guards the counts; the
 * allocation itself runs outside it.
 */
#include "Corvane/Core/Memory.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>

namespace Corvane::Core
{

namespace
{

constexpr std::size_t s_uMaxAlignment = 4096;

// Before each block, as far back as its alignment, sits the record of what it is.
struct BlockRecord
{
    std::size_t m_uAlignment;
    int m_iCategory;
};

std::mutex& CountsLock()
{
    static std::mutex s_oLock;
    return s_oLock;
}

std::map<int, std::size_t>& LiveCounts()
{
    // Allocated once and never deleted, so the map still exists for blocks freed while static
    // objects are destroyed.
    static std::map<int, std::size_t>* s_pCounts = new std::map<int, std::size_t>();
    return *s_pCounts;
}

std::size_t RecordRoom(std::size_t uAlignment)
{
    // A multiple of the alignment, so the block stays aligned: with a 16-byte record, alignment 64
    // gives 64 and alignment 8 gives 32.
    return uAlignment >= sizeof(BlockRecord) ? uAlignment : sizeof(BlockRecord) * 2;
}

} // namespace

void* Memory::AllocAlignedInfo(std::size_t uSize, std::size_t uAlignment, int iCategory, const char*, int)
{
    if (uSize == 0 || uAlignment == 0 || (uAlignment & (uAlignment - 1)) != 0 || uAlignment > s_uMaxAlignment)
    {
        return nullptr;
    }
    // The raised alignment is the one recorded, since operator delete must be given the same
    // value.
    uAlignment = std::max(uAlignment, alignof(BlockRecord));
    const std::size_t uRoom = RecordRoom(uAlignment);
    if (uSize > static_cast<std::size_t>(-1) - uRoom)
    {
        return nullptr;
    }
    auto* pRaw = static_cast<unsigned char*>(
        ::operator new(uSize + uRoom, std::align_val_t(uAlignment), std::nothrow));
    if (!pRaw)
    {
        return nullptr;
    }
    unsigned char* pBlock = pRaw + uRoom;
    new (pBlock - sizeof(BlockRecord)) BlockRecord{uAlignment, iCategory};
    std::lock_guard<std::mutex> oGuard(CountsLock());
    ++LiveCounts()[iCategory];
    return pBlock;
}

void Memory::FreeAlignedInfo(void* pBlock)
{
    if (!pBlock)
    {
        return;
    }
    auto* pBytes = static_cast<unsigned char*>(pBlock);
    const BlockRecord oRecord = *reinterpret_cast<BlockRecord*>(pBytes - sizeof(BlockRecord));
    {
        std::lock_guard<std::mutex> oGuard(CountsLock());
        --LiveCounts()[oRecord.m_iCategory];
    }
    ::operator delete(pBytes - RecordRoom(oRecord.m_uAlignment), std::align_val_t(oRecord.m_uAlignment));
}

std::size_t Memory::GetLiveBlocks(int iCategory)
{
    std::lock_guard<std::mutex> oGuard(CountsLock());
    const auto it = LiveCounts().find(iCategory);
    return it != LiveCounts().end() ? it->second : 0;
}

} // namespace Corvane::Core
