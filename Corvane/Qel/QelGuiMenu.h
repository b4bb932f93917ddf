#pragma once
// The engine's Lua menus as the game and its scripts move through them: the GUI manager's stack of open
// menus (QelGuiManager holds it). Scripts reach it through the Lua table "QelGuiMenu" (Pop(name), Depop()),
// which the engine registers at start-up; the game's scripts wrap it in their own functions. Main thread.

struct lua_State;

namespace Corvane
{

class QelGuiMenu
{
public:
    // A menu is open: the GUI manager has a current menu, shown or hidden behind a screen.
    static bool IsOpen();
    static int GetOpenMenuCount();
    // Opens the menu on top of the open ones; the menu already on top stays as it is. Headless the opening
    // transition (bAnimated) ends at once. 0, or CV_E_FAILED for a menu the menu file lacks (reported).
    static int Pop(const char* szName, bool bAnimated);
    // Closes every open menu and shows the menus again; headless the closing transition ends at once.
    static void Depop(bool bAnimated);
    // Registers the Lua table "QelGuiMenu": Pop(name) with a string, Depop(). A call with another argument
    // is a Lua argument error.
    static void RegisterScriptFunctions(lua_State* pLua);
};

} // namespace Corvane
