/*
 * Hands menu calls from the game and from Lua scripts to the one QelGuiManager, which holds all
 * the state; the script functions go through the same static methods as C++ callers.
 */
#include "Corvane/Qel/QelGuiMenu.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGuiManager.h"

#include <lua.hpp>

namespace Corvane
{

namespace
{

int ScriptPop(lua_State* pLua)
{
    QelGuiMenu::Pop(luaL_checkstring(pLua, 1), false);
    return 0;
}

int ScriptDepop(lua_State*)
{
    QelGuiMenu::Depop(false);
    return 0;
}

} // namespace

bool QelGuiMenu::IsOpen()
{
    return QelGuiManager::GetInstance().HasCurrentMenu();
}

int QelGuiMenu::GetOpenMenuCount()
{
    return QelGuiManager::GetInstance().GetOpenMenuCount();
}

int QelGuiMenu::Pop(const char* szName, bool)
{
    // A null name is caught here, as a std::string must not be built from null.
    return szName != nullptr ? QelGuiManager::GetInstance().OpenMenu(szName) : CV_E_FAILED;
}

void QelGuiMenu::Depop(bool)
{
    QelGuiManager& oManager = QelGuiManager::GetInstance();
    oManager.CloseMenu();
    oManager.ShowMenu();
}

void QelGuiMenu::RegisterScriptFunctions(lua_State* pLua)
{
    static const luaL_Reg s_aFunctions[] = {{"Pop", &ScriptPop}, {"Depop", &ScriptDepop}, {nullptr, nullptr}};
    luaL_register(pLua, "QelGuiMenu", s_aFunctions);
    // luaL_register leaves the table on the Lua stack; popping it keeps the stack balanced.
    lua_pop(pLua, 1);
}

} // namespace Corvane
