#pragma once
// Makes components of one class for the object factory, which owns it once registered.

#include "Corvane/Core/StringId.h"

namespace Corvane::Core
{
class TYPE_INFO;
}

namespace Corvane::GameServices
{

class Actor;
class Component;
struct CreationDesc;

class GenericComponentCreator
{
public:
    virtual ~GenericComponentCreator() = default;
    virtual Core::StringId GetTypeName() const = 0;
    virtual const Core::TYPE_INFO* GetTypeInfo() const = 0;
    // A new component of the class belonging to the actor, or null when none could be made.
    virtual Component* Create(Actor& oOwner, CreationDesc& oDesc) const = 0;
};

} // namespace Corvane::GameServices
