/*
 * Keeps a C++ UTF-16 string inside a Lua userdata and marks it with a metatable stored in the
 * registry under the kind's name. RegisterScriptFunctions must run before the first Push, which
 * looks that metatable up; Get and the metamethods recognise a wide string by it.
 */
#include "Corvane/Core/LuaWideString.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/TextEncoding.h"

#include <lua.hpp>

#include <new>

namespace Corvane::Core
{

namespace
{

int Collect(lua_State* pState)
{
    // Lua frees only the userdata block, so the string's own buffer has to be released by running
    // its destructor.
    static_cast<std::u16string*>(luaL_checkudata(pState, 1, LuaWideString::s_szKind))->~basic_string();
    return 0;
}

int ToString(lua_State* pState)
{
    const std::string sText =
        Utf16ToUtf8(*static_cast<std::u16string*>(luaL_checkudata(pState, 1, LuaWideString::s_szKind)));
    lua_pushlstring(pState, sText.data(), sText.size());
    return 1;
}

int FromUtf8(lua_State* pState)
{
    std::size_t uLength = 0;
    const char* szText = luaL_checklstring(pState, 1, &uLength);
    LuaWideString::Push(pState, Utf8ToUtf16(std::string_view(szText, uLength)));
    return 1;
}

int FromKey(lua_State* pState)
{
    const LocaleManager& oTexts = LocaleManager::GetInstance();
    LuaWideString::Push(pState, oTexts.GetString16(oTexts.GetLocaId(StringId(luaL_checkstring(pState, 1)))));
    return 1;
}

} // namespace

void LuaWideString::RegisterScriptFunctions(lua_State* pState)
{
    luaL_newmetatable(pState, s_szKind);
    lua_pushcfunction(pState, &Collect);
    lua_setfield(pState, -2, "__gc");
    lua_pushcfunction(pState, &ToString);
    lua_setfield(pState, -2, "__tostring");
    lua_pop(pState, 1);
    static const luaL_Reg s_aFunctions[] = {
        {"FromUtf8", &FromUtf8}, {"FromKey", &FromKey}, {nullptr, nullptr}};
    luaL_register(pState, s_szKind, s_aFunctions);
    // luaL_register leaves the library table on the stack.
    lua_pop(pState, 1);
}

void LuaWideString::Push(lua_State* pState, const std::u16string& sText)
{
    void* pMemory = lua_newuserdata(pState, sizeof(std::u16string));
    // The string is built before the metatable is attached, so __gc cannot run on raw memory.
    new (pMemory) std::u16string(sText);
    luaL_getmetatable(pState, s_szKind);
    lua_setmetatable(pState, -2);
}

const std::u16string* LuaWideString::Get(lua_State* pState, int iIndex)
{
    // lua_getmetatable pushes nothing when there is no metatable, so this return leaves the stack
    // level.
    if (lua_type(pState, iIndex) != LUA_TUSERDATA || !lua_getmetatable(pState, iIndex))
    {
        return nullptr;
    }
    luaL_getmetatable(pState, s_szKind);
    const bool bWide = lua_rawequal(pState, -1, -2) != 0;
    // With both metatables popped, a negative iIndex means the caller's slot again. The pointer
    // returned lasts only as long as Lua keeps the userdata.
    lua_pop(pState, 2);
    return bWide ? static_cast<const std::u16string*>(lua_touserdata(pState, iIndex)) : nullptr;
}

} // namespace Corvane::Core
