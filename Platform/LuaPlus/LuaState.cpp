/*
 * Gives access to Lua globals by wrapping the globals table in a handle and reading names as its
 * fields.
 */
#include "Platform/LuaPlus/LuaState.h"

#include <lua.hpp>

namespace LuaPlus
{

LuaObject LuaState::GetGlobals() const
{
    if (m_pState == nullptr)
    {
        return LuaObject();
    }
    return LuaObject(m_pState, LUA_GLOBALSINDEX);
}

LuaObject LuaState::GetGlobal(const char* szName) const
{
    // Without a state the handle is nil, and so is its field.
    return GetGlobals()[szName];
}

} // namespace LuaPlus
