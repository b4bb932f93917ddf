#pragma once
// A counted holder of one resource (a material, a texture): everyone who uses the resource keeps a
// StrongPtr to the holder, and the holder keeps the resource alive for as long as it lives.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"

namespace Corvane::Core
{

template <class T> class ResourcePtrHolder : public Intrusive
{
public:
    explicit ResourcePtrHolder(T* pResource) : m_pResource(pResource) {}

    T* Get() const { return m_pResource.Get(); }

private:
    StrongPtr<T> m_pResource;
};

} // namespace Corvane::Core
