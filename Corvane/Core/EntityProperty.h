#pragma once
// A property value that links to another actor of the level by the actor's unique id (0: no link).
// Held by value in the component that declares it. The actor is looked up whenever it is asked for, so
// a link never hands out an actor that was destroyed; typed links re-resolve their target in Update.

#include <cstdint>

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Core
{

class EntityProperty
{
public:
    EntityProperty() = default;
    explicit EntityProperty(std::uint32_t uUID) : m_uUID(uUID) {}
    EntityProperty(const EntityProperty&) = default;
    EntityProperty& operator=(const EntityProperty&) = default;
    virtual ~EntityProperty() = default;

    std::uint32_t GetUID() const { return m_uUID; }
    void SetUID(std::uint32_t uUID) { m_uUID = uUID; }
    // The linked actor, or null when there is no link or no live actor has the id. Defined with the
    // object factory's look-up by id (GameServices), which Core does not include.
    GameServices::Actor* GetActor() const;

    // Called whenever the linked id was set from outside (a copy, a property write).
    virtual void Update() {}
    // A link of the same kind with the same id.
    virtual EntityProperty* Clone() const { return new EntityProperty(*this); }

private:
    std::uint32_t m_uUID = 0;
};

} // namespace Corvane::Core
