#pragma once
// Components of a class under test with their class's properties registered, and their properties as a
// level file holds them: written as the level writer writes them, or read from a properties table as the
// level loader reads one. A ComponentProbe puts one component on an actor of its own and reads and
// writes single properties by name.

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Core::Testing
{

using MakeFunction = std::unique_ptr<GameServices::Component> (*)(GameServices::Actor&);

// A new component of class T owned by the caller, on oOwner, its class's properties registered.
template <class T> std::unique_ptr<GameServices::Component> Make(GameServices::Actor& oOwner)
{
    auto pComponent = std::make_unique<T>(oOwner, GameServices::CreationDesc{});
    pComponent->RegisterMyStaticMember();
    return pComponent;
}

// A new component of class T on oOwner, owned by the actor.
template <class T> T* AddTo(GameServices::Actor& oOwner)
{
    return static_cast<T*>(oOwner.AddComponent(std::make_unique<T>(oOwner, GameServices::CreationDesc{})));
}

// Both register the class's properties first, so that they serve components made without Make too.
// Every property, the root ancestor's first, as the level writer writes them: `["Name"] = value, ...`.
std::string WriteProperties(GameServices::Component& oComponent);
// Reads a properties table as a level file holds it (a Lua table, "{ Name = value, ... }") into the
// component; false when a value was refused.
bool ReadProperties(GameServices::Component& oComponent, const std::string& sTable);

// The property of that name and kind on the class or an ancestor; null when there is none.
template <class T>
const MemberTraits<T>* FindProperty(const GameServices::Component& oComponent, const char* szName)
{
    return dynamic_cast<const MemberTraits<T>*>(
        MemberMap::FindInHierarchy(oComponent.GetTypeInfo(), StringId(szName)));
}

// Sets a property of a component as a level file would, the class's properties registered first.
template <class T> void SetProperty(GameServices::Component& oComponent, const char* szName, const T& oValue)
{
    oComponent.RegisterMyStaticMember();
    const MemberTraits<T>* pMember = FindProperty<T>(oComponent, szName);
    ASSERT_NE(pMember, nullptr) << szName;
    pMember->SetValue(&oComponent, oValue);
}

class ComponentProbe
{
public:
    explicit ComponentProbe(MakeFunction pfnMake, const char* szActor = "Probe")
        : m_oActor(szActor, 7, nullptr), m_pComponent(m_oActor.AddComponent(pfnMake(m_oActor)))
    {
    }

    GameServices::Component& Get() const { return *m_pComponent; }
    template <class T> T& As() const { return static_cast<T&>(*m_pComponent); }
    GameServices::Actor& GetActor() { return m_oActor; }

    template <class T> void Set(const char* szName, const T& oValue) const
    {
        const MemberTraits<T>* pMember = FindProperty<T>(*m_pComponent, szName);
        ASSERT_NE(pMember, nullptr) << szName;
        pMember->SetValue(m_pComponent, oValue);
    }
    template <class T> T Read(const char* szName) const
    {
        const MemberTraits<T>* pMember = FindProperty<T>(*m_pComponent, szName);
        EXPECT_NE(pMember, nullptr) << szName;
        return pMember ? pMember->GetValue(m_pComponent) : T();
    }

    std::string WriteProperties() const { return Testing::WriteProperties(*m_pComponent); }
    bool ReadProperties(const std::string& sTable) const
    {
        return Testing::ReadProperties(*m_pComponent, sTable);
    }

private:
    GameServices::Actor m_oActor;
    GameServices::Component* m_pComponent;
};

} // namespace Corvane::Core::Testing
