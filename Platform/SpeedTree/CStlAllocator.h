#pragma once
// The standard-container allocator of the kit: the kit's lists and names take their storage through
// CAllocatorInterface, so that a program's allocator sees every block of the kit's.

#include "Platform/SpeedTree/CAllocatorInterface.h"

#include <cstddef>
#include <string>
#include <vector>

namespace SpeedTree
{

template <class T> class CStlAllocator
{
public:
    using value_type = T;

    CStlAllocator() = default;
    template <class U> CStlAllocator(const CStlAllocator<U>&) {}

    T* allocate(std::size_t uCount)
    {
        if (uCount > static_cast<std::size_t>(-1) / sizeof(T))
        {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(CAllocatorInterface::Allocate(uCount * sizeof(T)));
    }
    void deallocate(T* pBlock, std::size_t) { CAllocatorInterface::Release(pBlock); }

    template <class U> bool operator==(const CStlAllocator<U>&) const { return true; }
};

// The kit's growable list and its text.
template <class T> using CList = std::vector<T, CStlAllocator<T>>;
using CString = std::basic_string<char, std::char_traits<char>, CStlAllocator<char>>;

} // namespace SpeedTree
