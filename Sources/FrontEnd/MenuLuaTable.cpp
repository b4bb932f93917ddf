/*
 * Wraps GwMain operations as Lua functions. Store packs the object, the operation's pointer and
 * its name into a userdata and makes it the one upvalue of a Dispatch instance for that pointer
 * type. When a script calls the function, Dispatch reads the upvalue back, checks that the object
 * is still the current one, and lets overload resolution pick the Call that fits the signature.
 * That Call checks the arguments, runs the operation and returns how many results it pushed. An
 * operation with a new signature needs its own Call overload.
 */
#include "Sources/FrontEnd/MenuLuaTable.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/LuaWideString.h"
#include "Sources/FrontEnd/GwMain.h"

#include <lua.hpp>

#include <new>
#include <string>

using Corvane::Core::LuaWideString;

namespace
{

// The operation a closure calls, on the object it was made for.
template <class Operation> struct Binding
{
    GwMain* m_pMain;
    Operation m_pOperation;
    const char* m_szName;
};

// The argument's kind, or the Lua argument error naming the kind found.
void CheckKind(lua_State* pState, int iArgument, int iKind)
{
    // Compares the exact type, so Lua's usual conversions don't apply: the string "10" is refused
    // where a number is wanted. A missing argument has a type of its own and is refused too.
    if (lua_type(pState, iArgument) != iKind)
    {
        luaL_argerror(pState, iArgument, lua_typename(pState, lua_type(pState, iArgument)));
    }
}

int CheckNumber(lua_State* pState, int iArgument)
{
    CheckKind(pState, iArgument, LUA_TNUMBER);
    return static_cast<int>(lua_tointeger(pState, iArgument));
}

const std::u16string& CheckWide(lua_State* pState, int iArgument)
{
    const std::u16string* pText = LuaWideString::Get(pState, iArgument);
    // luaL_argerror doesn't return, so the dereference below is reached only with a valid pointer.
    if (pText == nullptr)
    {
        luaL_argerror(pState, iArgument, lua_typename(pState, lua_type(pState, iArgument)));
    }
    return *pText;
}

// One call per signature: the arguments checked, the operation called, its result pushed.
int Call(lua_State*, GwMain& oMain, void (GwMain::*pOperation)())
{
    (oMain.*pOperation)();
    return 0;
}

int Call(lua_State* pState, GwMain& oMain,
         void (GwMain::*pOperation)(const std::u16string&, const std::u16string&))
{
    // Both arguments are checked before the operation runs, so a wrong second one leaves the title
    // untouched.
    const std::u16string& sFirst = CheckWide(pState, 1);
    const std::u16string& sSecond = CheckWide(pState, 2);
    (oMain.*pOperation)(sFirst, sSecond);
    return 0;
}

// The key names need no menu object.
int Call(lua_State* pState, GwMain&, std::u16string (*pOperation)(int))
{
    LuaWideString::Push(pState, pOperation(CheckNumber(pState, 1)));
    return 1;
}

int Call(lua_State* pState, GwMain& oMain, int (GwMain::*pOperation)(int))
{
    lua_pushinteger(pState, (oMain.*pOperation)(CheckNumber(pState, 1)));
    return 1;
}

int Call(lua_State* pState, GwMain& oMain, bool (GwMain::*pOperation)())
{
    lua_pushboolean(pState, (oMain.*pOperation)() ? 1 : 0);
    return 1;
}

int Call(lua_State* pState, GwMain& oMain, void (GwMain::*pOperation)(int))
{
    (oMain.*pOperation)(CheckNumber(pState, 1));
    return 0;
}

int Call(lua_State* pState, GwMain& oMain, bool (GwMain::*pOperation)(const char*))
{
    // Refusing numbers here also keeps lua_tostring from converting a stack value in place. The
    // characters belong to Lua and are good while the string stays on the stack.
    CheckKind(pState, 1, LUA_TSTRING);
    lua_pushboolean(pState, (oMain.*pOperation)(lua_tostring(pState, 1)) ? 1 : 0);
    return 1;
}

int Call(lua_State* pState, GwMain& oMain, void (GwMain::*pOperation)(bool))
{
    // nil and numbers are refused, though Lua's own truth test would accept them.
    CheckKind(pState, 1, LUA_TBOOLEAN);
    (oMain.*pOperation)(lua_toboolean(pState, 1) != 0);
    return 0;
}

int Call(lua_State* pState, GwMain& oMain, int (GwMain::*pOperation)())
{
    lua_pushinteger(pState, (oMain.*pOperation)());
    return 1;
}

int Call(lua_State* pState, GwMain& oMain, std::u16string (GwMain::*pOperation)())
{
    LuaWideString::Push(pState, (oMain.*pOperation)());
    return 1;
}

// The Call overloads have to be declared above this template, since one declared below it would
// not be found.
template <class Operation> int Dispatch(lua_State* pState)
{
    const auto* pBinding =
        static_cast<const Binding<Operation>*>(lua_touserdata(pState, lua_upvalueindex(1)));
    // The stored pointer is compared before it is used, so an object that is gone is not touched.
    // The null test covers the case where both pointers are null, which would otherwise count as a
    // match.
    if (pBinding->m_pMain == nullptr || pBinding->m_pMain != g_pGwMain)
    {
        return luaL_error(pState, "Menu.%s: the menu level is gone", pBinding->m_szName);
    }
    return Call(pState, *pBinding->m_pMain, pBinding->m_pOperation);
}

// Stores the closure under its name in the table on top of the stack.
template <class Operation>
void Store(lua_State* pState, GwMain& oMain, const char* szName, Operation pOperation)
{
    lua_pushstring(pState, szName);
    // Builds the Binding inside memory owned by Lua, which lives as long as the closure refers to
    // it. The name is kept as a pointer, so it must outlive the closure; the literals in Register
    // do.
    new (lua_newuserdata(pState, sizeof(Binding<Operation>))) Binding<Operation>{&oMain, pOperation, szName};
    lua_pushcclosure(pState, &Dispatch<Operation>, 1);
    // The closure is on top, the name below it and the table third, hence -3. The call pops the
    // name and closure, leaving the table on top for the next Store.
    lua_settable(pState, -3);
}

} // namespace

// Calling this again for another GwMain replaces the functions of the same names, which then work
// on the new object.
void MenuLuaTable::Register(GwMain& oMain)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return;
    }
    lua_State* pState = pScript->GetState();
    // Puts the table where each Store expects it, so the Store calls must stay between this and
    // CloseTable.
    pScript->OpenTable("Menu");
    Store(pState, oMain, "SetMainMenu", &GwMain::SetMainMenu);
    Store(pState, oMain, "StartCredits", &GwMain::StartCredits);
    Store(pState, oMain, "StopCredits", &GwMain::StopCredits);
    Store(pState, oMain, "ShowStatistics", &GwMain::ShowStatistics);
    Store(pState, oMain, "ShowHowToPlay", &GwMain::ShowHowToPlay);
    Store(pState, oMain, "HideHowToPlay", &GwMain::HideHowToPlay);
    Store(pState, oMain, "SetTitle", &GwMain::SetTitle);
    Store(pState, oMain, "GetString16FromInput", &GwMain::GetString16FromInput);
    Store(pState, oMain, "GetButtonNameFromInput", &GwMain::GetButtonNameFromInput);
    Store(pState, oMain, "GetBindingKey", &GwMain::GetBindingKey);
    Store(pState, oMain, "SetBindingKey", &GwMain::SetBindingKey);
    Store(pState, oMain, "ApplyBinding", &GwMain::ApplyBinding);
    Store(pState, oMain, "CancelBindingChanges", &GwMain::CancelBindingChanges);
    Store(pState, oMain, "ResetBinding", &GwMain::ResetBinding);
    Store(pState, oMain, "StartCaptureBinding", &GwMain::StartCaptureBinding);
    Store(pState, oMain, "GetInput", &GwMain::GetInput);
    Store(pState, oMain, "SetEnableToChangeController", &GwMain::SetEnableToChangeController);
    Store(pState, oMain, "IsSplitScreen", &GwMain::IsSplitScreen);
    Store(pState, oMain, "InitVideoOptions", &GwMain::InitVideoOptions);
    Store(pState, oMain, "ValidateVideoOptions", &GwMain::ValidateVideoOptions);
    Store(pState, oMain, "GetResolutionName", &GwMain::GetResolutionName);
    Store(pState, oMain, "IncrementResolutionIndex", &GwMain::IncrementResolutionIndex);
    Store(pState, oMain, "DecrementResolutionIndex", &GwMain::DecrementResolutionIndex);
    Store(pState, oMain, "GetFullScreenState", &GwMain::GetFullScreenState);
    Store(pState, oMain, "ChangeFullScreenState", &GwMain::ChangeFullScreenState);
    Store(pState, oMain, "GetSQualityState", &GwMain::GetSQualityState);
    Store(pState, oMain, "IncrementSQualityIndex", &GwMain::IncrementSQualityIndex);
    Store(pState, oMain, "DecrementSQualityIndex", &GwMain::DecrementSQualityIndex);
    Store(pState, oMain, "GetSSAOState", &GwMain::GetSSAOState);
    Store(pState, oMain, "ChangeSSAOState", &GwMain::ChangeSSAOState);
    pScript->CloseTable();
}
