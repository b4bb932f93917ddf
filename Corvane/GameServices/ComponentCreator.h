#pragma once
// The creator of one component class T, registered with the object factory under T's type name.

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/GenericComponentCreator.h"

namespace Corvane::GameServices
{

template <class T> class ComponentCreator : public GenericComponentCreator
{
public:
    const char* GetTypeName() const override { return T::GetStaticTypeInfo()->GetTypeName(); }
    const Core::TYPE_INFO* GetTypeInfo() const override { return T::GetStaticTypeInfo(); }
    Component* Create(Actor& oOwner) const override { return new T(oOwner); }
};

} // namespace Corvane::GameServices
