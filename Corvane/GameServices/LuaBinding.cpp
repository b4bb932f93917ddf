/*
 * Gives scripts access to component properties by name. A pushed component becomes a small
 * userdata whose metatable is the class table stored as a Lua global, so that table has to be
 * registered before a component of the class is pushed. GetValue and SetValue turn the userdata
 * back into a live component, find the member by name and then serialize or deserialize it.
 * Failures leave through a Lua error, which does not return to the caller.
 */
#include "Corvane/GameServices/LuaBinding.h"

#include "Corvane/Core/SerializationContext.h"
#include "Corvane/GameServices/Component.h"

#include <lua.hpp>

namespace Corvane::GameServices
{

namespace
{

struct ComponentHandle
{
    std::uint32_t m_uScriptId;
};

Core::MemberTraitsInterface* CheckMember(lua_State* pLua, Component& oComponent)
{
    const char* szName = luaL_checkstring(pLua, 2);
    Core::MemberTraitsInterface* pMember = Core::MemberMap::FindInHierarchy(oComponent.GetTypeInfo(), szName);
    if (!pMember)
    {
        // luaL_error does not return, so callers get a member and need no null check.
        luaL_error(pLua, "%s has no property '%s'", oComponent.GetTypeInfo()->GetTypeName(), szName);
    }
    return pMember;
}

} // namespace

// The value is written as level text and read back as a Lua value, so scripts see exactly the forms
// level files hold.
int LuaBinding::MemberGetter(lua_State* pLua)
{
    Component* pComponent = CheckComponent(pLua, 1);
    Core::MemberTraitsInterface* pMember = CheckMember(pLua, *pComponent);
    std::string sText;
    Core::SerializationElement oElement = Core::SerializationElement::ForWriting(sText);
    if (!pMember->Serialize(Core::SerializationContext::GetEngineContext(), pComponent, oElement))
    {
        return luaL_error(pLua, "property '%s' cannot be read from a script", pMember->GetName().c_str());
    }
    // A property whose text is 3 becomes the chunk "return 3", and running it leaves the value on
    // the stack as the single result.
    const std::string sChunk = "return " + sText;
    if (luaL_loadbuffer(pLua, sChunk.data(), sChunk.size(), "=GetValue") != 0)
    {
        return lua_error(pLua);
    }
    lua_call(pLua, 0, 1);
    return 1;
}

int LuaBinding::MemberSetter(lua_State* pLua)
{
    Component* pComponent = CheckComponent(pLua, 1);
    Core::MemberTraitsInterface* pMember = CheckMember(pLua, *pComponent);
    // A missing value is an error here, while an explicit nil goes on to Deserialize.
    luaL_checkany(pLua, 3);
    Core::SerializationElement oElement = Core::SerializationElement::ForReading(pLua, 3);
    if (!pMember->Deserialize(Core::SerializationContext::GetEngineContext(), pComponent, oElement))
    {
        return luaL_error(pLua, "property '%s' does not take a %s", pMember->GetName().c_str(),
                          luaL_typename(pLua, 3));
    }
    return 0;
}

void LuaBinding::PushComponent(lua_State* pLua, Component* pComponent)
{
    if (!pComponent)
    {
        lua_pushnil(pLua);
        return;
    }
    auto* pHandle = static_cast<ComponentHandle*>(lua_newuserdata(pLua, sizeof(ComponentHandle)));
    pHandle->m_uScriptId = pComponent->GetScriptId();
    lua_getglobal(pLua, GetMetatableName(pComponent->GetTypeInfo()).c_str());
    lua_setmetatable(pLua, -2);
}

Component* LuaBinding::CheckComponent(lua_State* pLua, int iIndex)
{
    auto* pHandle = static_cast<ComponentHandle*>(lua_touserdata(pLua, iIndex));
    // Only full userdata made by PushComponent carry a class table with our GetValue.
    bool bOurs = pHandle && lua_type(pLua, iIndex) == LUA_TUSERDATA &&
                 lua_objlen(pLua, iIndex) == sizeof(ComponentHandle) && lua_getmetatable(pLua, iIndex);
    // lua_getmetatable pushes only when it succeeds, and it is tested last, so the stack holds one
    // extra value exactly when bOurs is true. The field makes two, and both are popped together.
    if (bOurs)
    {
        lua_getfield(pLua, -1, "GetValue");
        bOurs = lua_tocfunction(pLua, -1) == &LuaBinding::MemberGetter;
        lua_pop(pLua, 2);
    }
    if (!bOurs)
    {
        luaL_typerror(pLua, iIndex, "component");
        return nullptr;
    }
    Component* pComponent = Component::FindByScriptId(pHandle->m_uScriptId);
    if (!pComponent)
    {
        luaL_error(pLua, "the component no longer exists");
    }
    return pComponent;
}

void LuaBinding::RegisterMetatable(lua_State* pLua, const Core::TYPE_INFO* pType,
                                   void (*pRegisterScriptFunction)(lua_State*))
{
    lua_createtable(pLua, 0, 0);
    const int iTable = lua_gettop(pLua);
    lua_pushvalue(pLua, iTable);
    lua_setfield(pLua, iTable, "__index");
    lua_pushcclosure(pLua, &LuaBinding::MemberGetter, 0);
    lua_setfield(pLua, -2, "GetValue");
    lua_pushcclosure(pLua, &LuaBinding::MemberSetter, 0);
    lua_setfield(pLua, -2, "SetValue");
    // Runs with the class table on top of the stack and has to leave it there, since the top value
    // is stored as the global next. It must also keep GetValue as set above, or CheckComponent
    // would refuse the components of this class.
    pRegisterScriptFunction(pLua);
    lua_setfield(pLua, LUA_GLOBALSINDEX, GetMetatableName(pType).c_str());
}

std::string LuaBinding::GetMetatableName(const Core::TYPE_INFO* pType)
{
    return std::string(pType->GetLiteTypeName()) + "_mt";
}

} // namespace Corvane::GameServices
