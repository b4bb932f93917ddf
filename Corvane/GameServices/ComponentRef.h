#pragma once
// The engine's reference to the T component of another actor by that actor's unique id, held as an entity
// link property (a level stores the id). Get re-resolves the reference whenever the component it holds is
// gone or no longer sits on an actor of that id: the actor is looked up by id and its T is taken. The
// component is held through its weak link, so a destroyed component is never handed out. Held by value in the
// component that declares it, or made by a ComponentRefVector for each entry of a list. Main thread only.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentWeakLink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvane::GameServices
{

template <class T> class ComponentRef : public Core::EntityProperty
{
public:
    ComponentRef() = default;
    explicit ComponentRef(std::uint32_t uUID) : EntityProperty(uUID) {}

    // The referred component, or null when no live actor has the id or that actor carries no T.
    T* Get() const;
    // A new id lets go of the component held; the next Get looks it up.
    void Update() override { m_pWeakLink.Reset(); }
    EntityProperty* Clone() const override { return new ComponentRef(*this); }
    static EntityProperty* Make() { return new ComponentRef(); }

    // For the editor's choice: the names of the live actors that carry a T, in actor-list order.
    static std::vector<Core::StringId> ListCandidates();

private:
    mutable Core::StrongPtr<ComponentWeakLink> m_pWeakLink;
};

// An ordered list of references to T components (a level stores the ids); every entry it makes is a
// ComponentRef<T>.
template <class T> class ComponentRefVector : public Core::EntityPropertyVector
{
public:
    ComponentRefVector() : EntityPropertyVector(true, &ComponentRef<T>::Make) {}

    // Entry i's component (i below GetCount()); null when it does not resolve.
    T* Get(std::size_t uIndex) const
    {
        const auto* pRef = dynamic_cast<const ComponentRef<T>*>(GetLink(uIndex));
        return pRef ? pRef->Get() : nullptr;
    }
};

template <class T> T* ComponentRef<T>::Get() const
{
    Component* pHeld = m_pWeakLink ? m_pWeakLink->Get() : nullptr;
    if (pHeld && pHeld->GetOwner().GetUID() == GetUID())
    {
        return static_cast<T*>(pHeld);
    }
    m_pWeakLink.Reset();
    const Actor* pActor = GetActor();
    T* pComponent = pActor ? pActor->template GetComponent<T>() : nullptr;
    if (pComponent)
    {
        m_pWeakLink.Reset(pComponent->GetWeakLink());
    }
    return pComponent;
}

template <class T> std::vector<Core::StringId> ComponentRef<T>::ListCandidates()
{
    std::vector<Core::StringId> vNames;
    for (const Actor* pActor : Actor::s_lActors)
    {
        if (pActor->template GetComponent<T>())
        {
            vNames.push_back(pActor->GetName());
        }
    }
    return vNames;
}

} // namespace Corvane::GameServices
