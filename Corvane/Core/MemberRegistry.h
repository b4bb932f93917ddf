#pragma once
// The base of every object with declared properties (components first of all): the property visits
// the level loader and saver use, and the hook every property write ends with.

#include "Corvane/Core/StringId.h"

#include <cstddef>

namespace Corvane::Core
{

class SerializationContext;
class SerializationElement;
class TYPE_INFO;

class MemberRegistry
{
public:
    MemberRegistry() = default;
    MemberRegistry(const MemberRegistry&) = delete;
    MemberRegistry& operator=(const MemberRegistry&) = delete;
    virtual ~MemberRegistry() = default;

    virtual const TYPE_INFO* GetTypeInfo() const = 0;
    virtual std::size_t SizeOf() const = 0;
    // Reads every property named in the element (a Lua table keyed by property name). A name the class
    // does not declare, or a value of the wrong kind, is reported and leaves that property unchanged;
    // the result is false when anything was refused.
    virtual bool DeserializeProperties(const SerializationContext& oContext, SerializationElement& oElement);
    // Appends every property, ancestors' first, as a Lua table body.
    virtual bool SerializeProperties(const SerializationContext& oContext, SerializationElement& oElement);
    virtual void ReleaseDynamicMembers() {}
    virtual void RegisterMyStaticMember() {}
    virtual int OnPropertyModified(StringId /*oName*/) { return 0; }
};

} // namespace Corvane::Core
