#pragma once
// The creator of one component class T, registered with the object factory under T's type name.

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/CreationDesc.h"
#include "Corvane/GameServices/GenericComponentCreator.h"

#include <new>

namespace Corvane::GameServices
{

template <class T> class ComponentCreator : public GenericComponentCreator
{
public:
    Core::StringId GetTypeName() const override
    {
        return Core::StringId(T::GetStaticTypeInfo()->GetTypeName());
    }
    const Core::TYPE_INFO* GetTypeInfo() const override { return T::GetStaticTypeInfo(); }
    Component* Create(Actor& oOwner, CreationDesc& oDesc) const override
    {
        return new (std::nothrow) T(oOwner, oDesc);
    }
};

} // namespace Corvane::GameServices
