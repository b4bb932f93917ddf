#pragma once
// Installs an allocator for the kit while it lives: every block the kit takes from then on comes from that
// allocator, and goes back to the allocator that gave it, even when another one was installed meanwhile.
// A program makes one at start-up and keeps it until the kit's objects are gone; the destructor only
// uninstalls it. Main thread only.

#include <cstddef>

namespace SpeedTree
{

class CAllocator;

class CAllocatorInterface
{
public:
    explicit CAllocatorInterface(CAllocator* pAllocator);
    ~CAllocatorInterface();
    CAllocatorInterface(const CAllocatorInterface&) = delete;
    CAllocatorInterface& operator=(const CAllocatorInterface&) = delete;

    // A block of uSize bytes, aligned to 16, from the installed allocator (the C++ heap without one); throws
    // std::bad_alloc when there is no room, as the standard containers that use it expect.
    static void* Allocate(std::size_t uSize);
    // Gives a block of Allocate back to the allocator that made it; null does nothing.
    static void Release(void* pBlock);
};

} // namespace SpeedTree
