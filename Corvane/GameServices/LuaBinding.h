#pragma once
// How components reach Lua scripts. A component travels as a userdata holding its script id (never a
// raw pointer, so a script that keeps a destroyed component gets an error, not a crash), with its
// class's table "<Class>_mt" as metatable. GetValue and SetValue read and write properties by name
// through the class's member map, in the same value forms as level files.

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

#include <string>

struct lua_State;

namespace Corvane::GameServices
{

class Component;

class LuaBinding
{
public:
    // component:GetValue(name) -> value. A name the class does not declare is a Lua error.
    static int MemberGetter(lua_State* pLua);
    // component:SetValue(name, value). A value of the wrong kind is a Lua error; the property keeps its
    // value.
    static int MemberSetter(lua_State* pLua);

    // Pushes the component with its class's metatable (nil for null).
    static void PushComponent(lua_State* pLua, Component* pComponent);
    // The live component at that stack slot; raises a Lua error for anything else.
    static Component* CheckComponent(lua_State* pLua, int iIndex);

    // Makes the class table "<Class>_mt" of a class: __index to itself, GetValue, SetValue and the
    // component functions. The Lua stack is left as it was.
    static void RegisterMetatable(lua_State* pLua, const Core::TYPE_INFO* pType,
                                  void (*pRegisterScriptFunction)(lua_State*));
    static std::string GetMetatableName(const Core::TYPE_INFO* pType);
};

// The class table of T, its member map built first so that scripts find every property.
template <class T> void RegisterLuaMetatable(lua_State* pLua)
{
    T::BuildMemberMap();
    LuaBinding::RegisterMetatable(pLua, T::GetStaticTypeInfo(), &T::RegisterScriptFunction);
}

} // namespace Corvane::GameServices
