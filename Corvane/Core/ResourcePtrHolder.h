#pragma once
// The counted holder of one loaded resource (a texture, an animation): everyone who uses the resource
// holds the holder through a StrongPtr, and the last one to let go destroys holder and resource.
// The headless engine loads a resource by its name: loading makes the resource object for the path.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Core/VirtualPath.h"

#include <memory>

namespace Corvane::Core
{

template <class T> class ResourcePtrHolder : public Intrusive
{
public:
    explicit ResourcePtrHolder(std::unique_ptr<T> pResource) : m_pResource(std::move(pResource)) {}

    T* GetResource() const { return m_pResource.get(); }

    static StrongPtr<ResourcePtrHolder> Load(const VirtualPath& oPath)
    {
        return StrongPtr<ResourcePtrHolder>(new ResourcePtrHolder(std::make_unique<T>(oPath)));
    }

private:
    std::unique_ptr<T> m_pResource;
};

template <class T> struct TypeInfoTraits<ResourcePtrHolder<T>>
{
    static const TYPE_INFO* GetTypeInfo()
    {
        static const TYPE_INFO* s_pRecord =
            MakeTemplateRecord("Corvane::Core::ResourcePtrHolder", TypeInfoTraits<T>::GetTypeInfo());
        return s_pRecord;
    }
};

} // namespace Corvane::Core
