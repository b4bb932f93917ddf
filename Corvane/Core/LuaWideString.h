#pragma once
// The engine's wide-string kind for Lua: a userdata holding a UTF-16 text, so that the game's functions can
// tell a localised or wide text from a plain string and refuse the one they do not take. Scripts make one
// with WideString.FromUtf8(text) or WideString.FromKey(key) (the localised text of a key, empty for a key
// the texts lack); tostring gives its UTF-8. Main thread, as every Lua call.

#include <string>

struct lua_State;

namespace Corvane::Core
{

class LuaWideString
{
public:
    // The kind's name, as a type error reports it.
    static constexpr const char* s_szKind = "WideString";

    // The kind's metatable and the global table "WideString" (FromUtf8, FromKey).
    static void RegisterScriptFunctions(lua_State* pState);
    // Pushes a new wide string holding the text.
    static void Push(lua_State* pState, const std::u16string& sText);
    // The text of the wide string at that stack index; null when the value there is none.
    static const std::u16string* Get(lua_State* pState, int iIndex);
};

} // namespace Corvane::Core
