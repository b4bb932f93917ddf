#pragma once
// The functions of the Lua table "GwGameEngine", through which the menus, the pause menu and the showroom
// screens call the game: restart or leave a race, launch races and screens, read and set the audio volumes
// and the pad vibration, forward the showroom's menu choices. GwGameEngine::BindLuaFunctions registers the
// table on the engine's Lua state; the functions run on the main thread, from the Lua host.

#include <string>

struct lua_State;
struct luaL_Reg;

class GwGameEngineLua
{
public:
    static constexpr int s_iFunctionCount = 24;

    // The table's functions in their order, ended by an empty entry, as luaL_register takes them. Each
    // returns the number of results it pushed; none raises a Lua error: a missing or mistyped argument makes
    // it do nothing and push nothing.
    static const luaL_Reg* GetFunctions();

    // 0 with the text of Lua value 1, or CV_E_FAILED (sText untouched) when that value is not a string.
    static int ReadStringArgument(lua_State* pState, std::string& sText);
    // 0 with the number at iIndex truncated toward zero (saturated to 32 bits, 0 for not-a-number), or
    // CV_E_FAILED (iValue untouched) when that value is not a number.
    static int ReadIntegerArgument(lua_State* pState, int iIndex, int& iValue);

    // Called back when a screen opened from the pause menu has closed: the current input player's Cancel
    // prompt is hidden and goes back to its HUD panel, and the GUI menu shows again. Returns 0.
    static int OnOverlayClosed();
};
