/*
 * Checks that text passes from UTF-8 script strings into UTF-16 userdata and back, and that the
 * C++ accessor tells such userdata from other Lua values. SetUp creates a script instance and
 * registers the functions on its state before the test runs a chunk. The results travel through
 * Lua globals, which the test then pushes on the stack and reads from there.
 */
#include "Corvane/Core/LuaWideString.h"

#include "Corvane/Core/LuaScript.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

using Corvane::Core::LuaScript;
using Corvane::Core::LuaWideString;

namespace
{

class LuaWideStringTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pLua = LuaScript::CreateInstance();
        ASSERT_NE(m_pLua, nullptr);
        LuaWideString::RegisterScriptFunctions(m_pLua->GetState());
    }

    LuaScript* m_pLua = nullptr;
};

} // namespace

// A wide string made from UTF-8 keeps its text as UTF-16 and gives the UTF-8 back; a key the texts lack
// gives an empty one; plain strings, numbers and other userdata are no wide strings.
TEST_F(LuaWideStringTest, WideStringsCarryTheirTextAndAreToldFromOtherValues)
{
    lua_State* pState = m_pLua->GetState();
    ASSERT_EQ(m_pLua->DoString("Wide = WideString.FromUtf8('\xc3\xa9t\xc3\xa9 \xe2\x82\xac')\n"
                               "Back = tostring(Wide)\n"
                               "Missing = tostring(WideString.FromKey('NO_SUCH_KEY'))\n"
                               "Kind = type(Wide)"),
              0)
        << m_pLua->GetLastError();
    lua_getglobal(pState, "Wide");
    const std::u16string* pText = LuaWideString::Get(pState, -1);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(*pText, u"\u00e9t\u00e9 \u20ac");
    lua_pop(pState, 1);
    for (const char* szGlobal : {"Back", "Missing", "Kind"})
    {
        // Pushed in list order, so Back ends at -3, Missing at -2 and Kind at -1.
        lua_getglobal(pState, szGlobal);
    }
    EXPECT_STREQ(lua_tostring(pState, -3), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    EXPECT_STREQ(lua_tostring(pState, -2), "");
    EXPECT_STREQ(lua_tostring(pState, -1), "userdata");
    lua_pop(pState, 3);

    lua_pushstring(pState, "plain");
    lua_pushinteger(pState, 3);
    // As large as a real wide string but without a metatable: neither the userdata type nor the
    // size may be enough for Get to accept it.
    lua_newuserdata(pState, sizeof(std::u16string));
    for (int iIndex = -3; iIndex < 0; ++iIndex)
    {
        EXPECT_EQ(LuaWideString::Get(pState, iIndex), nullptr) << iIndex;
    }
    lua_pop(pState, 3);
    EXPECT_NE(m_pLua->DoString("WideString.FromUtf8(3, 4) WideString.FromUtf8()"), 0);
    // A full collection lets the unreferenced string made for Missing be finalized while the test
    // still runs.
    lua_gc(pState, LUA_GCCOLLECT, 0);
}
