/*
 * Walks a table by handing lua_next the previous key, which is held in a handle between steps so
 * that nothing stays on the Lua stack.
 */
#include "Platform/LuaPlus/LuaTableIterator.h"

#include <lua.hpp>

namespace LuaPlus
{

LuaTableIterator::LuaTableIterator(const LuaObject& oTable) : m_oTable(oTable)
{
    m_bValid = m_oTable.IsTable();
    Next();
}

bool LuaTableIterator::Next()
{
    // Needed after the end too: the key is stateless again then, and would restart the walk.
    if (!m_bValid)
    {
        return false;
    }
    lua_State* pState = m_oTable.GetCState();
    m_oTable.Push();
    m_oKey.Push();
    // Before the first step the key has no state and pushed nothing, so the nil that starts a
    // traversal is pushed here.
    if (m_oKey.GetCState() == nullptr)
    {
        lua_pushnil(pState);
    }
    if (lua_next(pState, -2) == 0)
    {
        lua_pop(pState, 1);
        m_oKey = LuaObject();
        m_oValue = LuaObject();
        m_bValid = false;
        return false;
    }
    m_oValue = LuaObject(pState, -1);
    m_oKey = LuaObject(pState, -2);
    // Removes value, key and table.
    lua_pop(pState, 3);
    return true;
}

} // namespace LuaPlus
