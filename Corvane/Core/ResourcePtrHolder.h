#pragma once
// The counted holder of one loaded resource (a texture, an animation, a material): everyone who uses the
// resource holds the holder through a StrongPtr, and the last one to let go releases the resource. A
// counted resource (a material shared by several meshes) is referenced, any other is owned.
// The headless engine loads a resource by its name: loading makes the resource object for the path.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Core/VirtualPath.h"

#include <memory>
#include <type_traits>

namespace Corvane::Core
{

template <class T> class ResourcePtrHolder : public Intrusive
{
public:
    explicit ResourcePtrHolder(T* pResource) : m_pResource(pResource) {}

    T* GetResource() const { return m_pResource ? &*m_pResource : nullptr; }

    static StrongPtr<ResourcePtrHolder> Load(const VirtualPath& oPath)
    {
        return StrongPtr<ResourcePtrHolder>(new ResourcePtrHolder(new T(oPath)));
    }

private:
    using Storage = std::conditional_t<std::is_base_of_v<Intrusive, T>, StrongPtr<T>, std::unique_ptr<T>>;
    Storage m_pResource;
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
