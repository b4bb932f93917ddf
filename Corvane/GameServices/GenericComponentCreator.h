#pragma once
// Makes components of one class for the object factory, which owns it once registered.

namespace Corvane::Core
{
class TYPE_INFO;
}

namespace Corvane::GameServices
{

class Actor;
class Component;

class GenericComponentCreator
{
public:
    virtual ~GenericComponentCreator() = default;
    virtual const char* GetTypeName() const = 0;
    virtual const Core::TYPE_INFO* GetTypeInfo() const = 0;
    virtual Component* Create(Actor& oOwner) const = 0;
};

} // namespace Corvane::GameServices
