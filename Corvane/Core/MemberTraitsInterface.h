#pragma once
// One property of a class: its editor name and how to read, write, copy and (de)serialise it. Owned by
// the class's member map. Values are reached through the object that holds them (a MemberRegistry).

#include "Corvane/Core/StringId.h"

namespace Corvane::Core
{

class MemberRegistry;
class SerializationContext;
class SerializationElement;
class TYPE_INFO;

class MemberTraitsInterface
{
public:
    explicit MemberTraitsInterface(StringId oName) : m_oName(oName) {}
    MemberTraitsInterface(const MemberTraitsInterface&) = delete;
    MemberTraitsInterface& operator=(const MemberTraitsInterface&) = delete;
    virtual ~MemberTraitsInterface() = default;

    // The record of the value kind.
    virtual const TYPE_INFO* GetTypeInfo() const = 0;
    // Write the value into the element / read it from the element; false when no handler serves the kind
    // or the element does not hold a value of the kind (the value is then left as it was).
    virtual bool Serialize(const SerializationContext& oContext, MemberRegistry* pObject,
                           SerializationElement& oElement) const = 0;
    virtual bool Deserialize(const SerializationContext& oContext, MemberRegistry* pObject,
                             SerializationElement& oElement) const = 0;
    // Sets this property of pDestination from pSource's property described by pSourceDescriptor.
    virtual bool Copy(MemberRegistry* pDestination, MemberRegistry* pSource,
                      const MemberTraitsInterface* pSourceDescriptor) const = 0;
    // The address of the value inside the object, or null for a property served by a getter and setter.
    virtual void* GetAddress(MemberRegistry* pObject) const = 0;

    StringId GetName() const { return m_oName; }

private:
    StringId m_oName;
};

} // namespace Corvane::Core
