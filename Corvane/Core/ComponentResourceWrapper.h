#pragma once
// A resource property value: the resource's path and what was loaded from it, either a 32-bit handle
// (unsigned long) or a counted reference to the loaded resource (StrongPtr of a ResourcePtrHolder). Held
// by value in the component that declares it; destroying it releases the reference and the path.

#include "Corvane/Core/Crc32StringCompute.h"
#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Core/VirtualPath.h"

#include <cstddef>

namespace Corvane::Core
{

// A handle names its resource: the same path always gives the same handle, and no path gives 0.
inline void LoadResource(const VirtualPath& oPath, unsigned long& uHandle)
{
    uHandle = oPath.IsEmpty() ? 0ul : Crc32StringCompute(oPath.GetString());
}

template <class T> void LoadResource(const VirtualPath& oPath, StrongPtr<ResourcePtrHolder<T>>& pHolder)
{
    pHolder = oPath.IsEmpty() ? nullptr : ResourcePtrHolder<T>::Load(oPath);
}

template <class T> class ComponentResourceWrapper
{
public:
    ComponentResourceWrapper() = default;
    ComponentResourceWrapper(const ComponentResourceWrapper&) = default;
    ComponentResourceWrapper& operator=(const ComponentResourceWrapper&) = default;
    virtual ~ComponentResourceWrapper() = default;

    virtual const TYPE_INFO* GetTypeInfo() const
    {
        return TypeInfoTraits<ComponentResourceWrapper>::GetTypeInfo();
    }
    virtual std::size_t SizeOf() const { return sizeof(*this); }

    const VirtualPath& GetPath() const { return m_oPath; }
    const T& GetResource() const { return m_oResource; }

    // Loads a resource of its own for the path (an empty path holds none). A path without a root
    // ("DATA:", "Tuning:") names nothing and is refused: the value then stays as it was.
    bool Load(const VirtualPath& oPath)
    {
        if (!oPath.IsEmpty() && oPath.GetRoot().empty())
        {
            return false;
        }
        m_oPath = oPath;
        LoadResource(m_oPath, m_oResource);
        return true;
    }

private:
    VirtualPath m_oPath;
    T m_oResource{};
};

// A resource known by its handle alone (a music stream).
using HandleResource = ComponentResourceWrapper<unsigned long>;

template <class T> struct TypeInfoTraits<ComponentResourceWrapper<T>>
{
    static const TYPE_INFO* GetTypeInfo()
    {
        static const TYPE_INFO* s_pRecord =
            MakeTemplateRecord("Corvane::Core::ComponentResourceWrapper", TypeInfoTraits<T>::GetTypeInfo());
        return s_pRecord;
    }
};

} // namespace Corvane::Core
