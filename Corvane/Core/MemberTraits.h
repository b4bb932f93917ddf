#pragma once
// A property of value kind T: the typed read and write that Lua, the editor and copies use on top of
// the untyped descriptor. A write always ends with the object's OnPropertyModified(name).

#include "Corvane/Core/MemberTraitsInterface.h"
#include "Corvane/Core/TypeInfoTraits.h"

namespace Corvane::Core
{

template <class T> class MemberTraits : public MemberTraitsInterface
{
public:
    using MemberTraitsInterface::MemberTraitsInterface;

    const TYPE_INFO* GetTypeInfo() const override { return TypeInfoTraits<T>::GetTypeInfo(); }
    // Stores the value and returns the object's OnPropertyModified(name).
    virtual int SetValue(MemberRegistry* pObject, const T& oValue) const = 0;
    virtual T GetValue(MemberRegistry* pObject) const = 0;
};

} // namespace Corvane::Core
