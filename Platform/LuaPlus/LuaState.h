#pragma once
// A view of a Lua state for reading its globals through LuaObject handles. It does not own the state:
// the engine's Lua host does. Readers make one on the stack where they need it, on the main thread.

#include "Platform/LuaPlus/LuaObject.h"

struct lua_State;

namespace LuaPlus
{

class LuaState
{
public:
    explicit LuaState(lua_State* pState) : m_pState(pState) {}

    lua_State* GetCState() const { return m_pState; }
    LuaObject GetGlobals() const;
    // A global read raw (nil when absent): a metatable a script put on the globals does not run.
    LuaObject GetGlobal(const char* szName) const;

private:
    lua_State* m_pState;
};

} // namespace LuaPlus
