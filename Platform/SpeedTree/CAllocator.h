#pragma once
// The kit's memory hook: a program that wants the kit's blocks in its own heap hands the kit an object of
// this interface through CAllocatorInterface. Without one the kit takes its blocks from the C++ heap.
// Main thread only, like the rest of the kit.

#include <cstddef>

namespace SpeedTree
{

class CAllocator
{
public:
    virtual ~CAllocator() = default;
    // A block of at least uSize bytes aligned to uAlignment (a power of two); null when there is no room.
    virtual void* Alloc(std::size_t uSize, std::size_t uAlignment) = 0;
    // Gives back a block of this allocator's.
    virtual void Free(void* pBlock) = 0;
};

} // namespace SpeedTree
