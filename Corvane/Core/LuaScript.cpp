/*
 * Holds the one Lua state that outlives single files, runs scripts in it and lets native code fill
 * and read its global tables. DoFile and DoString load source, and RunLoaded then runs it; they
 * and ProtectedCall share RunBudgeted, which limits the instructions of a whole nest of runs. An
 * open table is simply the value on top of the Lua stack, so reads and registrations work on the
 * table opened last, and whatever is pushed in between must be popped before them. The message of
 * a failure is kept in m_sLastError.
 */
#include "Corvane/Core/LuaScript.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaSandbox.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringEnumeration.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <string>

namespace Corvane::Core
{

namespace
{

constexpr const char* s_szFallbackKey = "Corvane.GlobalFallback";
constexpr int s_iHookPeriod = 1000;

LuaScript* s_pInstance = nullptr;

// The metatable that lets an environment table fall back to the globals for the names it lacks.
void MakeGlobalFallback(lua_State* pState)
{
    lua_newtable(pState);
    lua_pushstring(pState, "__index");
    lua_pushvalue(pState, LUA_GLOBALSINDEX);
    lua_rawset(pState, -3);
    lua_setfield(pState, LUA_REGISTRYINDEX, s_szFallbackKey);
}

// Pushes the global table of that name, made (or put in place of a value that is not a table) when needed.
// Raw access: a metatable a script put on the globals must not run here, outside any protected call.
void PushGlobalTable(lua_State* pState, const char* szName)
{
    lua_pushstring(pState, szName);
    lua_rawget(pState, LUA_GLOBALSINDEX);
    if (lua_istable(pState, -1))
    {
        return;
    }
    lua_pop(pState, 1);
    lua_newtable(pState);
    lua_pushstring(pState, szName);
    lua_pushvalue(pState, -2);
    lua_rawset(pState, LUA_GLOBALSINDEX);
}

// A table with a metatable of its own keeps it; the caller's names then resolve as that metatable says.
void AddGlobalFallback(lua_State* pState)
{
    if (lua_getmetatable(pState, -1))
    {
        lua_pop(pState, 1);
        return;
    }
    lua_getfield(pState, LUA_REGISTRYINDEX, s_szFallbackKey);
    lua_setmetatable(pState, -2);
}

// Makes the table on top the environment of the function below it. The globals table itself must not fall
// back onto itself, or every missing name would loop.
void SetEnvironment(lua_State* pState)
{
    // A table name of "_G" leads here with the globals themselves.
    if (!lua_rawequal(pState, -1, LUA_GLOBALSINDEX))
    {
        AddGlobalFallback(pState);
    }
    lua_setfenv(pState, -2);
}

} // namespace

LuaScript* LuaScript::GetInstance()
{
    return s_pInstance;
}

LuaScript* LuaScript::CreateInstance()
{
    if (s_pInstance == nullptr)
    {
        s_pInstance = new LuaScript();
    }
    return s_pInstance;
}

void LuaScript::DestroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

LuaScript::LuaScript() : m_pState(luaL_newstate())
{
    LuaSandbox::OpenLibraries(m_pState);
    MakeGlobalFallback(m_pState);
}

LuaScript::~LuaScript()
{
    lua_close(m_pState);
}

// With a table name the file's new globals land in that table, while names it lacks are read from
// the globals; with null the file runs in the globals directly.
int LuaScript::DoFile(const VirtualPath& oPath, const char* szTableName)
{
    std::string sText;
    if (!FileSystemController::GetInstance().ReadFile(oPath, sText))
    {
        m_sLastError = "cannot read " + oPath.GetString();
        return CV_E_FAILED;
    }
    const int iTop = lua_gettop(m_pState);
    const std::string sChunkName = "@" + oPath.GetString();
    const int iLoadResult = LuaSandbox::LoadSource(m_pState, sText.data(), sText.size(), sChunkName.c_str());
    // After a failed load an error message, not a function, is on top, and RunLoaded needs to find
    // it there.
    if (iLoadResult == 0 && szTableName != nullptr)
    {
        PushGlobalTable(m_pState, szTableName);
        SetEnvironment(m_pState);
    }
    const int iResult = RunLoaded(iLoadResult);
    lua_settop(m_pState, iTop);
    return iResult;
}

int LuaScript::AddLibRef(const char* szName, const VirtualPath& oPath)
{
    if (!CV_TEST(szName != nullptr))
    {
        return CV_E_FAILED;
    }
    // A name that is loaded already just counts up, and oPath is not looked at again.
    if (const auto it = m_oLibRefs.find(szName); it != m_oLibRefs.end())
    {
        ++it->second;
        return 0;
    }
    if (const int iResult = DoFile(oPath, szName))
    {
        return iResult;
    }
    // Entered after a successful run, so a library that failed is tried afresh by the next call.
    m_oLibRefs[szName] = 1;
    return 0;
}

void LuaScript::ReleaseLibRef(const char* szName)
{
    const auto it = szName ? m_oLibRefs.find(szName) : m_oLibRefs.end();
    // Unknown and null names are ignored. After two AddLibRef calls the first release takes the
    // count from 2 to 1 and stops here; the second reaches 0 and removes the global.
    if (it == m_oLibRefs.end() || --it->second > 0)
    {
        return;
    }
    m_oLibRefs.erase(it);
    lua_pushnil(m_pState);
    lua_setglobal(m_pState, szName);
}

int LuaScript::DoString(const char* szText, const char* szChunkName)
{
    if (szText == nullptr)
    {
        m_sLastError = "no text to run";
        return CV_E_FAILED;
    }
    if (GuiLog::IsOn())
    {
        GuiLog::GetInstance().Add("lua", GuiLog::Quoted(szText));
    }
    const int iTop = lua_gettop(m_pState);
    const int iResult = RunLoaded(LuaSandbox::LoadSource(m_pState, szText, std::strlen(szText),
                                                         szChunkName ? szChunkName : "=DoString"));
    lua_settop(m_pState, iTop);
    return iResult;
}

int LuaScript::RunLoaded(int iLoadResult)
{
    const int iResult = iLoadResult != 0 ? iLoadResult : RunBudgeted(0, 0);
    if (iResult == 0)
    {
        m_sLastError.clear();
        return CV_OK;
    }
    TakeError();
    return CV_E_FAILED;
}

void LuaScript::TakeError()
{
    const char* szMessage = lua_tostring(m_pState, -1);
    // Copied before the pop, after which Lua may free the string.
    m_sLastError = szMessage != nullptr ? szMessage : "error object is not a string";
    lua_pop(m_pState, 1);
}

// The outermost run starts the budget; the runs nested in it share it.
int LuaScript::RunBudgeted(int iArgs, int iErrorFunc)
{
    // When a script calls a host function that calls DoString, the depth is 2 and the count goes
    // on. The inner run thus gets no fresh budget, and the hook stays until the outer run ends.
    if (m_iRunDepth++ == 0)
    {
        m_iInstructions = 0;
        lua_sethook(m_pState, &LuaScript::CountInstructions, LUA_MASKCOUNT, s_iHookPeriod);
    }
    const int iResult = lua_pcall(m_pState, iArgs, 0, iErrorFunc);
    if (--m_iRunDepth == 0)
    {
        lua_sethook(m_pState, nullptr, 0, 0);
    }
    return iResult;
}

namespace
{

// The host's error function: the failing function's file and line before a text message.
int AddErrorPlace(lua_State* pState)
{
    // An error object that is not text, such as a table, passes through unchanged.
    if (lua_isstring(pState, 1))
    {
        luaL_where(pState, 1);
        lua_pushvalue(pState, 1);
        lua_concat(pState, 2);
    }
    return 1;
}

} // namespace

// Call it before pushing the function and its arguments, which lua_pcall expects on top. The
// handler stays on the stack after the call and is the caller's to remove.
int LuaScript::GetErrorFuncIndex()
{
    lua_pushcfunction(m_pState, &AddErrorPlace);
    return lua_gettop(m_pState);
}

int LuaScript::ProtectedCall(int iArgs, int iErrorFunc)
{
    return CheckError(RunBudgeted(iArgs, iErrorFunc));
}

int LuaScript::CheckError(int iResult)
{
    if (iResult == 0)
    {
        return CV_OK;
    }
    TakeError();
    std::fprintf(stderr, "lua: %s\n", m_sLastError.c_str());
    return CV_E_FAILED;
}

// The hook finds its counter through s_pInstance. At 1000 instructions a look, the 20000th look
// reaches 20000000 and still passes; the next one fails.
void LuaScript::CountInstructions(lua_State* pState, lua_Debug*)
{
    s_pInstance->m_iInstructions += s_iHookPeriod;
    if (s_pInstance->m_iInstructions <= LuaSandbox::s_iInstructionBudget)
    {
        return;
    }
    // From here the hook comes at each instruction, so a script that catches the error with pcall
    // fails again at once, and the runs around it fail too.
    lua_sethook(pState, &LuaScript::CountInstructions, LUA_MASKCOUNT, 1);
    // Level 0 in a hook is the running Lua function: its file and line.
    luaL_where(pState, 0);
    lua_pushfstring(pState, "runs past its budget of %d instructions",
                    static_cast<int>(LuaSandbox::s_iInstructionBudget));
    lua_concat(pState, 2);
    lua_error(pState);
}

void LuaScript::OpenTable(const char* szName)
{
    if (!CV_TEST(szName != nullptr))
    {
        return;
    }
    PushGlobalTable(m_pState, szName);
    ++m_iOpenTables;
}

// Walks from the globals, whatever table is open, and creates nothing. A false result leaves the
// stack as it was, so no CloseTable belongs to it.
bool LuaScript::OpenMultiTable(const char* szDottedName)
{
    if (!CV_TEST(szDottedName != nullptr))
    {
        return false;
    }
    const std::string sName = szDottedName;
    lua_pushvalue(m_pState, LUA_GLOBALSINDEX);
    std::size_t uStart = 0;
    while (true)
    {
        const std::size_t uDot = sName.find('.', uStart);
        const std::string sStep =
            sName.substr(uStart, uDot == std::string::npos ? std::string::npos : uDot - uStart);
        lua_pushlstring(m_pState, sStep.data(), sStep.size());
        lua_rawget(m_pState, -2);
        // Drops the parent: for "A.B" the stack holds the globals, then A, then B, one value at a
        // time.
        lua_remove(m_pState, -2);
        if (!lua_istable(m_pState, -1))
        {
            lua_pop(m_pState, 1);
            return false;
        }
        if (uDot == std::string::npos)
        {
            ++m_iOpenTables;
            return true;
        }
        uStart = uDot + 1;
    }
}

void* LuaScript::GetTableObject(lua_State* pState, int iIndex)
{
    if (!lua_istable(pState, iIndex))
    {
        return nullptr;
    }
    // With 5 values on the stack, index -1 becomes 5 + -1 + 1 = 5, which still means the table
    // after something is pushed.
    const int iTable = iIndex < 0 ? lua_gettop(pState) + iIndex + 1 : iIndex;
    lua_getfield(pState, iTable, "__object");
    void* pObject = lua_islightuserdata(pState, -1) ? lua_touserdata(pState, -1) : nullptr;
    lua_pop(pState, 1);
    return pObject;
}

// bValue is written just when the field is a boolean, so a caller's default survives a missing or
// mistyped field.
bool LuaScript::ReadBoolean(const char* szField, bool& bValue) const
{
    if (m_iOpenTables == 0 || szField == nullptr)
    {
        return false;
    }
    lua_pushstring(m_pState, szField);
    lua_rawget(m_pState, -2);
    const bool bBoolean = lua_isboolean(m_pState, -1);
    if (bBoolean)
    {
        bValue = lua_toboolean(m_pState, -1) != 0;
    }
    lua_pop(m_pState, 1);
    return bBoolean;
}

bool LuaScript::ReadString(const char* szField, std::string& sValue) const
{
    if (m_iOpenTables == 0 || szField == nullptr)
    {
        return false;
    }
    lua_pushstring(m_pState, szField);
    lua_rawget(m_pState, -2);
    // A number converts to a string in Lua's eyes: only a string is taken.
    const bool bString = lua_type(m_pState, -1) == LUA_TSTRING;
    if (bString)
    {
        sValue = lua_tostring(m_pState, -1);
    }
    lua_pop(m_pState, 1);
    return bString;
}

void LuaScript::RegisterFunction(const char* szName, lua_CFunction pFunction)
{
    if (!CV_TEST(m_iOpenTables > 0 && szName != nullptr && pFunction != nullptr))
    {
        return;
    }
    lua_pushstring(m_pState, szName);
    lua_pushcfunction(m_pState, pFunction);
    lua_rawset(m_pState, -3);
}

void LuaScript::CloseTable()
{
    if (!CV_TEST(m_iOpenTables > 0))
    {
        return;
    }
    lua_pop(m_pState, 1);
    --m_iOpenTables;
}

// Pushes and pops its own table without touching m_iOpenTables, so a table that is open is on top
// again afterwards. An existing table of that name is kept and added to.
void LuaScript::RegisterEnumeration(const char* szName, const StringEnumeration& oEnumeration)
{
    if (!CV_TEST(szName != nullptr))
    {
        return;
    }
    PushGlobalTable(m_pState, szName);
    const StringEnumerator* pTable = oEnumeration.GetTable();
    for (std::size_t i = 0; i < oEnumeration.SizeOf(); ++i)
    {
        lua_pushstring(m_pState, pTable[i].m_oName.c_str());
        lua_pushinteger(m_pState, pTable[i].m_iValue);
        lua_rawset(m_pState, -3);
    }
    lua_pop(m_pState, 1);
}

} // namespace Corvane::Core
