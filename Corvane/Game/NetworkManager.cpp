#include "Corvane/Game/NetworkManager.h"

#include "Corvane/Core/LuaScript.h"

#include <lua.hpp>

namespace Corvane::Game
{

namespace
{

// The object a call on the table names: the table's "__object" (a call with ':'), or the light userdata
// passed itself; null for anything else.
const void* GetCalledObject(lua_State* pState)
{
    return lua_islightuserdata(pState, 1) ? lua_touserdata(pState, 1)
                                          : Core::LuaScript::GetTableObject(pState, 1);
}

// "StartNetwork", set on the manager's table beside "__object": the menus' way into online play, called as
// "NetworkManager:StartNetwork()" when the player enters it. Only the manager the closure was made for
// answers, and only while the table still names it, so a manager that has gone is never called.
int StartNetworkFromLua(lua_State* pState)
{
    auto* pManager = static_cast<NetworkManager*>(lua_touserdata(pState, lua_upvalueindex(1)));
    if (pManager != nullptr && GetCalledObject(pState) == pManager)
    {
        pManager->StartNetwork();
    }
    return 0;
}

} // namespace

void NetworkManager::RegisterScript(lua_State* pState)
{
    if (pState == nullptr)
    {
        return;
    }
    lua_getglobal(pState, "NetworkManager");
    if (!lua_istable(pState, -1))
    {
        lua_pop(pState, 1);
        lua_newtable(pState);
        lua_pushvalue(pState, -1);
        lua_setglobal(pState, "NetworkManager");
    }
    lua_pushlightuserdata(pState, this);
    lua_setfield(pState, -2, "__object");
    lua_pushlightuserdata(pState, this);
    lua_pushcclosure(pState, StartNetworkFromLua, 1);
    lua_setfield(pState, -2, "StartNetwork");
    lua_pop(pState, 1);
}

bool NetworkManager::StartNetwork()
{
    m_bNetworkStarted = true;
    return true;
}

} // namespace Corvane::Game
