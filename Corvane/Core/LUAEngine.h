#pragma once
// The engine's Lua engine as handed to the game when it binds its Lua functions.

struct lua_State;

namespace Corvane::Core
{

class LUAEngine
{
public:
    explicit LUAEngine(lua_State* pState) : m_pState(pState) {}
    lua_State* GetLuaState() const { return m_pState; }

private:
    lua_State* m_pState;
};

} // namespace Corvane::Core
