/*
 * Tests the engine's Lua host: running files and strings, opening tables to register native
 * functions or read fields, and taking an object pointer out of a table. DoFile and DoString
 * return 0 on success and otherwise leave a message in GetLastError. RegisterFunction and
 * ReadBoolean work on the table that is open, so an opening call has to come first and CloseTable
 * after. Results are often checked by asserts written in Lua, while the height of the Lua stack
 * shows whether a call left anything behind.
 */
#include "Corvane/Core/LuaScript.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

using Corvane::Core::DataCheck;
using Corvane::Core::LuaScript;

namespace
{

class LuaScriptTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pLua = LuaScript::CreateInstance(); // the host the fixture started
        ASSERT_NE(m_pLua, nullptr);
        ASSERT_EQ(LuaScript::GetInstance(), m_pLua);
    }

    int Top() const { return lua_gettop(m_pLua->GetState()); }
    // Runs a check written in Lua; its assert message names the failing line.
    void ExpectLua(const char* szCheck)
    {
        // The "=" tells Lua to use the rest as the chunk name as it stands, so errors begin with
        // "check:" and the line.
        EXPECT_EQ(m_pLua->DoString(szCheck, "=check"), 0) << m_pLua->GetLastError();
    }

    LuaScript* m_pLua = nullptr;
};

int ReturnOne(lua_State* pState)
{
    lua_pushinteger(pState, 1);
    return 1;
}

int ReturnTwo(lua_State* pState)
{
    lua_pushinteger(pState, 2);
    // This is the number of results for Lua, not the value, so it is 1 here as well.
    return 1;
}

} // namespace

TEST_F(LuaScriptTest, DoFileIntoANamedTableKeepsTheGlobalsClean)
{
    // The file needs library functions although its globals go to a table of their own: floor(2.5)
    // is 2, and Twice makes it 4. Twice is local and must show up in neither place.
    m_oData.WriteFile("Tuning/Truck.lua", "Mass = 1200\n"
                                          "Name = string.upper('truck')\n"
                                          "local function Twice(x) return x * 2 end\n"
                                          "Wheels = Twice(math.floor(2.5))\n");
    ASSERT_EQ(m_pLua->DoFile("TUNING:/TRUCK.LUA", "TruckTuning"), 0) << m_pLua->GetLastError();
    EXPECT_EQ(Top(), 0);
    ExpectLua("assert(TruckTuning.Mass == 1200 and TruckTuning.Name == 'TRUCK' and TruckTuning.Wheels == 4)\n"
              "assert(Mass == nil and Name == nil and Wheels == nil and Twice == nil)");

    // Without a table name the file's assignments go to the globals.
    m_oData.WriteFile("Global.lua", "GlobalValue = 7\n");
    ASSERT_EQ(m_pLua->DoFile("DATA:/Global.lua"), 0) << m_pLua->GetLastError();
    ExpectLua("assert(GlobalValue == 7)");
}

TEST_F(LuaScriptTest, DoFileReusesAnExistingTable)
{
    // Before is a second reference to the same table, so the comparison at the end fails if DoFile
    // puts a new table in its place.
    ExpectLua("Shared = { Kept = 1 }\nBefore = Shared");
    m_oData.WriteFile("Added.lua", "Added = Kept + 1\n");
    ASSERT_EQ(m_pLua->DoFile("DATA:/Added.lua", "Shared"), 0) << m_pLua->GetLastError();
    // The second run gives 2 again, since Added is worked out from Kept, which the file finds in
    // the table it runs in.
    ASSERT_EQ(m_pLua->DoFile("DATA:/Added.lua", "Shared"), 0) << m_pLua->GetLastError();
    ExpectLua("assert(Shared == Before and Shared.Kept == 1 and Shared.Added == 2 and Added == nil)");
}

TEST_F(LuaScriptTest, FailuresReturnNonZeroWithFileAndLineAndKeepTheStack)
{
    struct Case
    {
        const char* szSource;
        const char* szMessage;
    };
    // The cases cover a syntax error, a raised error, two runtime errors, a precompiled chunk and
    // an endless loop. The precompiled chunk is refused before any line is read, so its message
    // has no line number.
    const Case aCases[] = {
        {"x = 1\ny = = 2\n", "DATA:/Broken.lua:2:"},
        {"x = 1\n\nerror('boom')\n", "DATA:/Broken.lua:3: boom"},
        {"local t\nt.x = 1\n", "DATA:/Broken.lua:2: attempt to index"},
        {"x = io.open('f')\n", "DATA:/Broken.lua:1: attempt to index"},
        {"\x1bLua\x51", "DATA:/Broken.lua: precompiled chunks are refused"},
        {"x = 1\nwhile true do end\n", "DATA:/Broken.lua:2: runs past its budget of 20000000 instructions"},
    };
    for (const Case& oCase : aCases)
    {
        m_oData.WriteFile("Broken.lua", oCase.szSource);
        // Each source runs once in the globals and once in a named table. The cast gives both list
        // entries one type, without which the list's type could not be deduced.
        for (const char* szTable : {static_cast<const char*>(nullptr), "Broken"})
        {
            EXPECT_NE(m_pLua->DoFile("DATA:/Broken.lua", szTable), 0) << oCase.szSource;
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the expected text.
            EXPECT_EQ(m_pLua->GetLastError().rfind(oCase.szMessage, 0), 0u)
                << oCase.szSource << " gave: " << m_pLua->GetLastError();
            EXPECT_EQ(Top(), 0) << oCase.szSource;
        }
    }
    EXPECT_NE(m_pLua->DoFile("DATA:/Missing.lua", "Missing"), 0);
    EXPECT_NE(m_pLua->GetLastError().find("DATA:/Missing.lua"), std::string::npos);
    EXPECT_NE(m_pLua->DoString("x = = 1", "=Inline"), 0);
    EXPECT_EQ(m_pLua->GetLastError().rfind("Inline:1:", 0), 0u) << m_pLua->GetLastError();
    EXPECT_EQ(Top(), 0);
}

// A function a file left behind loops when the game calls it later: that run fails alone, and the next
// run has a budget of its own.
TEST_F(LuaScriptTest, ARunawayCallFailsAndTheNextRunHasItsOwnBudget)
{
    m_oData.WriteFile("Spin.lua", "function Spin()\n  while true do end\nend\n"
                                  "function Count(n) local i = 0 while i < n do i = i + 1 end end\n");
    ASSERT_EQ(m_pLua->DoFile("DATA:/Spin.lua"), 0);
    // The error names the file and line where the loop was written, not the string that called it.
    EXPECT_NE(m_pLua->DoString("Spin()"), 0);
    EXPECT_EQ(m_pLua->GetLastError().rfind("DATA:/Spin.lua:2: runs past its budget", 0), 0u)
        << m_pLua->GetLastError();
    // The failed call has used up its whole budget, so this loop of two million rounds can finish
    // only if counting starts again.
    EXPECT_EQ(m_pLua->DoString("Count(2000000)"), 0) << m_pLua->GetLastError();
    EXPECT_EQ(m_pLua->DoString("Count(2000000)"), 0) << "the budget is per run";
    EXPECT_EQ(Top(), 0);
}

TEST_F(LuaScriptTest, DataFilesCannotReachFilesOrModules)
{
    // table.remove takes the last piece first, so the lists are in reverse order: 'return 1' and
    // then ' + 1' make "return 1 + 1", which is 2. The dumped function must be refused whether it
    // arrives as a string or in pieces. getfenv(0) looks at the globals behind the file's own
    // table.
    m_oData.WriteFile("Probe.lua",
                      "assert(io == nil and os == nil and package == nil and debug == nil)\n"
                      "assert(require == nil and module == nil and dofile == nil and loadfile == nil)\n"
                      "assert(getfenv(0).io == nil and getfenv(0).dofile == nil)\n"
                      "local f, sError = loadstring(string.dump(function() end))\n"
                      "assert(f == nil and sError:find('precompiled'))\n"
                      "local aPieces = { string.dump(function() end) }\n"
                      "assert(load(function() return table.remove(aPieces) end) == nil)\n"
                      "assert(loadstring('return 1 + 1')() == 2)\n"
                      "aPieces = { ' + 1', 'return 1' }\n"
                      "assert(load(function() return table.remove(aPieces) end)() == 2)\n");
    // Run once in a table and once in the globals, since the limits must hold in both.
    EXPECT_EQ(m_pLua->DoFile("DATA:/Probe.lua", "Probe"), 0) << m_pLua->GetLastError();
    EXPECT_EQ(m_pLua->DoFile("DATA:/Probe.lua"), 0) << m_pLua->GetLastError();
}

TEST_F(LuaScriptTest, OpenTableReusesTheTableAndKeepsEarlierFunctions)
{
    ExpectLua("Game = { Value = 5 }");
    m_pLua->OpenTable("Game");
    m_pLua->RegisterFunction("First", ReturnOne);
    m_pLua->CloseTable();
    // Opening Game a second time must find the same table, or First and Value would be lost.
    m_pLua->OpenTable("Game");
    m_pLua->RegisterFunction("Second", ReturnTwo);
    m_pLua->CloseTable();
    // Fresh does not exist yet, so OpenTable has to create it, whereas OpenMultiTable below
    // refuses a missing name.
    m_pLua->OpenTable("Fresh");
    m_pLua->RegisterFunction("First", ReturnOne);
    m_pLua->CloseTable();
    EXPECT_EQ(Top(), 0);
    ExpectLua("assert(Game.Value == 5 and Game.First() == 1 and Game.Second() == 2 and Fresh.First() == 1)");
}

TEST_F(LuaScriptTest, UnbalancedTableCallsAreReportedAndHarmless)
{
    // No table is open, so this call and the CloseTable after it give one report each.
    m_pLua->RegisterFunction("Lost", ReturnOne);
    m_pLua->CloseTable();
    EXPECT_EQ(DataCheck::GetReports().size(), 2u);
    EXPECT_EQ(Top(), 0);
}

// A dotted name opens only tables that exist, each step read raw; a field reads only as a boolean.
TEST_F(LuaScriptTest, OpenMultiTableFollowsTheDottedNameToAnExistingTable)
{
    const int iTop = Top();
    ASSERT_EQ(
        m_pLua->DoString("Engine = { Renderer = { ZPrePass = { SpeedTree = false, Other = 1 } }, Flat = 3 }"),
        0);
    // The names fail at different depths: at the last step, at a number where a table is needed,
    // at the first step, and at an empty step. Tables already stepped into must come off the stack
    // again.
    for (const char* szMissing :
         {"Engine.Missing", "Engine.Flat", "Engine.Flat.Deeper", "Nothing", "Engine..Renderer"})
    {
        SCOPED_TRACE(szMissing);
        EXPECT_FALSE(m_pLua->OpenMultiTable(szMissing));
        EXPECT_EQ(Top(), iTop);
    }
    ASSERT_TRUE(m_pLua->OpenMultiTable("Engine.Renderer.ZPrePass"));
    // Starts as true, so the false can only have come from the table.
    bool bValue = true;
    EXPECT_TRUE(m_pLua->ReadBoolean("SpeedTree", bValue));
    EXPECT_FALSE(bValue);
    bool bKept = true;
    // Other is the number 1. It is refused instead of being taken as true, and bKept keeps its
    // value.
    EXPECT_FALSE(m_pLua->ReadBoolean("Other", bKept));
    EXPECT_FALSE(m_pLua->ReadBoolean("Absent", bKept));
    EXPECT_TRUE(bKept);
    // One call closes the whole dotted path, however many steps it took to open.
    m_pLua->CloseTable();
    EXPECT_EQ(Top(), iTop);
    EXPECT_FALSE(m_pLua->ReadBoolean("SpeedTree", bKept)) << "no table open";
}

// A bound table gives its "__object" only when that is a light userdata; anything else is refused with
// null, and the stack stays as it was.
TEST_F(LuaScriptTest, GetTableObjectTakesOnlyALightUserdataFromTheTablesObjectField)
{
    lua_State* pState = m_pLua->GetState();
    // Only its address matters: it stands for the object and is compared, not read.
    int iObject = 0;
    lua_pushlightuserdata(pState, &iObject);
    lua_setglobal(pState, "Object");
    // A full userdata is a block that Lua owns, unlike the light one above, which is a bare
    // pointer; the Boxed case must tell them apart.
    lua_newuserdata(pState, sizeof(int));
    lua_setglobal(pState, "Block");
    ASSERT_EQ(m_pLua->DoString("Bound = { __object = Object }; Plain = {}; Wrong = { __object = 'x' }; "
                               "Boxed = { __object = Block }; Named = { object = Object }"),
              0)
        << m_pLua->GetLastError();
    struct Case
    {
        const char* m_szValue;
        const void* m_pObject;
    };
    for (const Case& oCase :
         {Case{"Bound", &iObject}, Case{"Object", nullptr}, Case{"Plain", nullptr}, Case{"Wrong", nullptr},
          Case{"Boxed", nullptr}, Case{"Named", nullptr}, Case{"nil", nullptr}, Case{"7", nullptr}})
    {
        SCOPED_TRACE(oCase.m_szValue);
        const int iTop = Top();
        // The case's text is run as a Lua expression, so "nil" and "7" give values that are not
        // tables at all.
        ASSERT_EQ(m_pLua->DoString((std::string("Value = ") + oCase.m_szValue).c_str()), 0);
        lua_getglobal(pState, "Value");
        // The nil on top puts the value at -2 as well as at iTop + 1. A relative index goes wrong
        // if the function pushes something before using it, which the second check would show.
        lua_pushnil(pState);
        EXPECT_EQ(LuaScript::GetTableObject(pState, iTop + 1), oCase.m_pObject);
        EXPECT_EQ(LuaScript::GetTableObject(pState, -2), oCase.m_pObject) << "counted from the top";
        // Just the value and the nil are left, so the function has removed whatever it pushed, in
        // the refused cases too.
        EXPECT_EQ(Top(), iTop + 2);
        lua_settop(pState, iTop);
    }
}
