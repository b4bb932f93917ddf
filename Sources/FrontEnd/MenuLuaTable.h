#pragma once
// The Lua table "Menu" through which the game's Lua menus call the front end: thirty native closures, each
// with a userdata upvalue naming the GwMain object and the operation it calls. Each checks its arguments by
// kind (number, string, boolean, the engine's wide string) and raises the Lua argument error, calling
// nothing, on a mismatch; it pushes the operation's result (nothing, a number, a boolean or a wide string).
// A closure whose GwMain is no longer the menu level's (the level was unloaded) raises a Lua error naming
// the function and calls nothing. The scripts' own Menu.Pop and Menu.Depop stay beside them.

class GwMain;

class MenuLuaTable
{
public:
    static constexpr int s_iFunctionCount = 30;

    // Stores the thirty functions, in their order, into the global table "Menu" (made when missing).
    static void Register(GwMain& oMain);
};
