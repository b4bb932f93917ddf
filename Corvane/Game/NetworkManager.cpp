#include "Corvane/Game/NetworkManager.h"

#include <lua.hpp>

namespace Corvane::Game
{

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
    lua_pop(pState, 1);
}

bool NetworkManager::StartNetwork()
{
    m_bNetworkStarted = true;
    return true;
}

} // namespace Corvane::Game
