#pragma once
// The engine's aligned allocator, for the kits that hand their allocations to the engine: each block is
// counted under its memory category while it lives, so that a test can see that a kit gives back what it
// took. The tag (a source file and line) names where the request comes from. Thread-safe counts.

#include <cstddef>

namespace Corvane::Core
{

class Memory
{
public:
    // A block of uSize bytes aligned to uAlignment (a power of two, at most 4096); null when uSize is 0,
    // uAlignment is not such a power or there is no room.
    static void* AllocAlignedInfo(std::size_t uSize, std::size_t uAlignment, int iCategory,
                                  const char* szFile, int iLine);
    // Gives back a block of AllocAlignedInfo; null does nothing.
    static void FreeAlignedInfo(void* pBlock);
    // The blocks of the category that are out now.
    static std::size_t GetLiveBlocks(int iCategory);
};

} // namespace Corvane::Core
