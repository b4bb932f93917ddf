#pragma once
// A counted link to one component that reads null once the component is destroyed: what references to a
// component (ComponentRef) hold. The component makes its link the first time one is asked for and clears
// it when it is destroyed; the link lives on while a reference still holds it. Main thread only.

#include "Corvane/Core/Intrusive.h"

namespace Corvane::GameServices
{

class Component;

class ComponentWeakLink : public Core::Intrusive
{
public:
    explicit ComponentWeakLink(Component* pComponent) : m_pComponent(pComponent) {}

    // The component, or null once it is destroyed.
    Component* Get() const { return m_pComponent; }

private:
    friend class Component;

    Component* m_pComponent;
};

} // namespace Corvane::GameServices
