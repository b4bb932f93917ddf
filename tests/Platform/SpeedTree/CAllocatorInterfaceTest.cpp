/*
 * Installs a counting allocator for one scope and follows its count of live blocks while lists are
 * made, regrown and dropped inside and outside that scope.
 */
#include "Platform/SpeedTree/CAllocatorInterface.h"

#include "Platform/SpeedTree/CAllocator.h"
#include "Platform/SpeedTree/CStlAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

using namespace SpeedTree;

namespace
{

class CountingAllocator : public CAllocator
{
public:
    void* Alloc(std::size_t uSize, std::size_t uAlignment) override
    {
        ++m_iLive;
        return ::operator new(uSize, std::align_val_t(uAlignment));
    }
    void Free(void* pBlock) override
    {
        --m_iLive;
        ::operator delete(pBlock, std::align_val_t(16));
    }

    int m_iLive = 0;
};

} // namespace

// A block goes back to the allocator that made it, even after that allocator was uninstalled.
TEST(CAllocatorInterfaceTest, BlocksComeFromTheInstalledAllocatorAndGoBackToIt)
{
    CountingAllocator oAllocator;
    CList<int> vBefore(8, 1);
    {
        CAllocatorInterface oInstall(&oAllocator);
        CList<int> vDuring(100, 2);
        EXPECT_EQ(oAllocator.m_iLive, 1);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(vDuring.data()) % 16, 0u);
        // The old block of vBefore was made before the install, so freeing it leaves the count
        // alone: one block for vDuring and one new one make 2.
        vBefore.assign(1000, 3);
        EXPECT_EQ(oAllocator.m_iLive, 2);
    }
    // vDuring is gone, but vBefore still holds its block, so oAllocator has to outlive it; its
    // earlier declaration sees to that.
    EXPECT_EQ(oAllocator.m_iLive, 1);
    vBefore = CList<int>();
    EXPECT_EQ(oAllocator.m_iLive, 0);
}
