#pragma once
// One component of a class under test on an actor of its own, with the class's properties registered:
// typed property reads and writes by name, and the properties written or read as a level file holds them.

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace Corvane::Core::Testing
{

using MakeComponentFunction = GameServices::Component* (*)(GameServices::Actor&);

template <class T> GameServices::Component* MakeComponent(GameServices::Actor& oActor)
{
    return oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc()));
}

class ComponentProbe
{
public:
    explicit ComponentProbe(MakeComponentFunction pfnMake)
        : m_oActor("Probe", 7, nullptr), m_pComponent(pfnMake(m_oActor))
    {
        m_pComponent->RegisterMyStaticMember();
    }

    GameServices::Component& Get() const { return *m_pComponent; }
    template <class T> T& As() const { return static_cast<T&>(*m_pComponent); }

    template <class T> const MemberTraits<T>* Find(const char* szName) const
    {
        return dynamic_cast<const MemberTraits<T>*>(
            MemberMap::FindInHierarchy(m_pComponent->GetTypeInfo(), StringId(szName)));
    }
    template <class T> void Set(const char* szName, const T& oValue) const
    {
        const MemberTraits<T>* pMember = Find<T>(szName);
        ASSERT_NE(pMember, nullptr) << szName;
        pMember->SetValue(m_pComponent, oValue);
    }
    template <class T> T Read(const char* szName) const
    {
        const MemberTraits<T>* pMember = Find<T>(szName);
        EXPECT_NE(pMember, nullptr) << szName;
        return pMember ? pMember->GetValue(m_pComponent) : T();
    }

    // Every property as the level writer writes it.
    std::string WriteProperties() const
    {
        std::string sText;
        SerializationElement oElement = SerializationElement::ForWriting(sText);
        EXPECT_TRUE(m_pComponent->SerializeProperties(SerializationContext::GetEngineContext(), oElement));
        return sText;
    }
    // Reads the properties of the Lua table that szChunk returns, as the level loader does.
    bool ReadProperties(const char* szChunk) const
    {
        std::unique_ptr<lua_State, void (*)(lua_State*)> pLua(luaL_newstate(), &lua_close);
        if (luaL_dostring(pLua.get(), szChunk) != 0)
        {
            ADD_FAILURE() << szChunk;
            return false;
        }
        SerializationElement oElement = SerializationElement::ForReading(pLua.get(), -1);
        return m_pComponent->DeserializeProperties(SerializationContext::GetEngineContext(), oElement);
    }

private:
    GameServices::Actor m_oActor;
    GameServices::Component* m_pComponent;
};

} // namespace Corvane::Core::Testing
