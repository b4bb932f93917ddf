#include "Corvane/Core/LuaSandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <string>

using Corvane::Core::LuaSandbox;
using testing::HasSubstr;

namespace
{

constexpr const char* s_szChunk = "@DATA:/TEST.LUA";

// The error of a file that must not run, or "ran" when it did.
std::string RunError(const std::string& sText)
{
    LuaSandbox oSandbox;
    return oSandbox.Run(sText, s_szChunk) == 0 ? "ran" : oSandbox.GetLastError();
}

} // namespace

TEST(LuaSandboxTest, TheFilesGlobalsLandInItsOwnTableWithTheLibrariesBehindIt)
{
    LuaSandbox oSandbox;
    ASSERT_EQ(oSandbox.Run("Laps = math.floor(3.7)\nName = string.upper('alps')\n_G.Shared = 1\n", s_szChunk),
              0)
        << oSandbox.GetLastError();
    lua_State* pLua = oSandbox.GetState();
    oSandbox.PushFileTable();
    lua_getfield(pLua, -1, "Laps");
    lua_getfield(pLua, -2, "Name");
    EXPECT_EQ(lua_tonumber(pLua, -2), 3.0);
    EXPECT_STREQ(lua_tostring(pLua, -1), "ALPS");
    lua_pop(pLua, 2);
    // Only what the file set is the table's own.
    int iKeys = 0;
    lua_pushnil(pLua);
    while (lua_next(pLua, -2) != 0)
    {
        ++iKeys;
        lua_pop(pLua, 1);
    }
    EXPECT_EQ(iKeys, 2);
    lua_pop(pLua, 1);
    EXPECT_EQ(lua_gettop(pLua), 0);
    EXPECT_NE(oSandbox.Run("Laps = 1", s_szChunk), 0) << "one run per sandbox";
}

TEST(LuaSandboxTest, AFileReachesNoFileModuleFinaliserOrUnboundedStringFunction)
{
    const char* const aNames[] = {"os",          "io",           "dofile",        "loadfile", "require",
                                  "module",      "newproxy",     "debug",         "package",  "string.find",
                                  "string.gsub", "string.match", "string.gmatch", "('').find"};
    for (const char* szName : aNames)
    {
        EXPECT_EQ(RunError(std::string("assert(") + szName + " == nil)"), "ran") << szName;
    }
    EXPECT_EQ(RunError("assert(string.format('%d', 3) == '3' and table.concat({1, 2}) == '12')"), "ran");
    EXPECT_THAT(RunError("\x1bLua"), HasSubstr("precompiled chunks are refused"));
    EXPECT_THAT(RunError("f = loadstring('\\27Lua') assert(f)"), HasSubstr("assertion failed"));
}

TEST(LuaSandboxTest, ARunawayFileStopsAtItsBudgetWithAnErrorNamingIt)
{
    const char* const aRunaways[] = {
        "while true do end",
        "local function f() return f() end f()",
        // Catching the budget's error does not buy more instructions.
        "while true do pcall(function() while true do end end) end",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "t = {} for i = 1, 3 do t[i] = i end table.sort(t, function(a, b) while true do end end)",
    };
    for (const char* szText : aRunaways)
    {
        const std::string sError = RunError(szText);
        EXPECT_THAT(sError, HasSubstr("DATA:/TEST.LUA:1:")) << szText;
        EXPECT_THAT(sError, HasSubstr("budget")) << szText;
    }
}

TEST(LuaSandboxTest, AFileCannotTakeMoreThanItsMemory)
{
    EXPECT_EQ(RunError("s = string.rep('x', 2^20) t = {} for i = 1, 1000 do t[i] = s .. i end"),
              "DATA:/TEST.LUA: uses more memory than a data file may");
    EXPECT_EQ(RunError("s = 'x' for i = 1, 40 do s = s .. s end"),
              "DATA:/TEST.LUA: uses more memory than a data file may");
    EXPECT_THAT(RunError("s = string.rep('xy', 1e12)"), HasSubstr("string.rep: result too long"));
    // An empty piece or a count below one gives "" at once, however large the count.
    EXPECT_EQ(RunError("assert(string.rep('', 1e15) == '' and ('x'):rep(0 / 0) == '' and ('ab'):rep(2.5) == "
                       "'abab')"),
              "ran");
    // The reading that follows is not capped.
    LuaSandbox oSandbox;
    ASSERT_EQ(oSandbox.Run("s = string.rep('x', 2^20)", s_szChunk), 0) << oSandbox.GetLastError();
    lua_createtable(oSandbox.GetState(), static_cast<int>(LuaSandbox::s_uMemoryLimit / 16), 0);
    EXPECT_TRUE(lua_istable(oSandbox.GetState(), -1));
}

// Long strings that differ only where Lua's string hash does not look collide in its string table, so that
// each new one costs more than the last: a few million instructions take minutes. The clock stops it.
TEST(LuaSandboxTest, AFileMadeToDefeatTheInstructionCountStopsAtItsTimeLimit)
{
    const auto oStart = std::chrono::steady_clock::now();
    // The prefix of NUL bytes is what the hash mixes least; the chain keeps every string alive.
    const std::string sError = RunError("local a, p = {}, string.rep('\\0', 76) .. 'Chih%'\nActors = { a }\n"
                                        "for i = 0, 1/0 do\n  local c = { Name = p .. i }\n"
                                        "  a.Children = { c }\n  a = c\nend\n");
    const auto oTaken = std::chrono::steady_clock::now() - oStart;
    EXPECT_THAT(sError, HasSubstr("DATA:/TEST.LUA:"));
    EXPECT_THAT(sError, HasSubstr("runs past its time limit of 5 seconds"));
    EXPECT_LT(oTaken, LuaSandbox::s_oTimeLimit + std::chrono::seconds(3));
}
