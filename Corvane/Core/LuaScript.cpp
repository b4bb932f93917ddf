#include "Corvane/Core/LuaScript.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"

#include <lua.hpp>

#include <cstring>

namespace Corvane::Core
{

namespace
{

constexpr const char* s_szFallbackKey = "Corvane.GlobalFallback";

LuaScript* s_pInstance = nullptr;

// Lua 5.1 does not verify precompiled chunks, so bytes made to look like one could reach past the
// sandbox: everything runs from source text.
int LoadSource(lua_State* pState, const char* pText, std::size_t uSize, const char* szChunkName)
{
    if (uSize > 0 && pText[0] == LUA_SIGNATURE[0])
    {
        const bool bDecorated = szChunkName[0] == '@' || szChunkName[0] == '=';
        lua_pushfstring(pState, "%s: precompiled chunks are refused", szChunkName + (bDecorated ? 1 : 0));
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(pState, pText, uSize, szChunkName);
}

// The base library's loadstring, restricted to source text.
int LoadStringSource(lua_State* pState)
{
    std::size_t uSize = 0;
    const char* pText = luaL_checklstring(pState, 1, &uSize);
    const char* szChunkName = luaL_optstring(pState, 2, pText);
    if (LoadSource(pState, pText, uSize, szChunkName) != 0)
    {
        lua_pushnil(pState);
        lua_insert(pState, -2);
        return 2;
    }
    return 1;
}

// The base library's load, restricted to source text: the pieces are gathered before anything is parsed.
int LoadPiecesSource(lua_State* pState)
{
    luaL_checktype(pState, 1, LUA_TFUNCTION);
    const char* szChunkName = luaL_optstring(pState, 2, "=(load)");
    luaL_Buffer oBuffer;
    luaL_buffinit(pState, &oBuffer);
    for (;;)
    {
        lua_pushvalue(pState, 1);
        lua_call(pState, 0, 1);
        if (lua_isnil(pState, -1) || (lua_isstring(pState, -1) && lua_objlen(pState, -1) == 0))
        {
            lua_pop(pState, 1);
            break;
        }
        if (!lua_isstring(pState, -1))
        {
            return luaL_error(pState, "reader function must return a string");
        }
        luaL_addvalue(&oBuffer);
    }
    luaL_pushresult(&oBuffer);
    std::size_t uSize = 0;
    const char* pText = lua_tolstring(pState, -1, &uSize);
    if (LoadSource(pState, pText, uSize, szChunkName) != 0)
    {
        lua_pushnil(pState);
        lua_insert(pState, -2);
        return 2;
    }
    return 1;
}

void OpenLibraries(lua_State* pState)
{
    const luaL_Reg aLibraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& oLibrary : aLibraries)
    {
        lua_pushcfunction(pState, oLibrary.func);
        lua_pushstring(pState, oLibrary.name);
        lua_call(pState, 1, 0);
    }
}

void SetGlobal(lua_State* pState, const char* szName, lua_CFunction pFunction)
{
    lua_pushstring(pState, szName);
    if (pFunction != nullptr)
    {
        lua_pushcfunction(pState, pFunction);
    }
    else
    {
        lua_pushnil(pState);
    }
    lua_rawset(pState, LUA_GLOBALSINDEX);
}

// Data must not reach files or other modules.
void RestrictGlobals(lua_State* pState)
{
    for (const char* szName : {"dofile", "loadfile", "require", "module"})
    {
        SetGlobal(pState, szName, nullptr);
    }
    SetGlobal(pState, "loadstring", LoadStringSource);
    SetGlobal(pState, "load", LoadPiecesSource);
}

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
    OpenLibraries(m_pState);
    RestrictGlobals(m_pState);
    MakeGlobalFallback(m_pState);
}

LuaScript::~LuaScript()
{
    lua_close(m_pState);
}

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
    const int iLoadResult = LoadSource(m_pState, sText.data(), sText.size(), sChunkName.c_str());
    if (iLoadResult == 0 && szTableName != nullptr)
    {
        PushGlobalTable(m_pState, szTableName);
        SetEnvironment(m_pState);
    }
    const int iResult = RunLoaded(iLoadResult);
    lua_settop(m_pState, iTop);
    return iResult;
}

int LuaScript::DoString(const char* szText, const char* szChunkName)
{
    if (szText == nullptr)
    {
        m_sLastError = "no text to run";
        return CV_E_FAILED;
    }
    const int iTop = lua_gettop(m_pState);
    const int iResult =
        RunLoaded(LoadSource(m_pState, szText, std::strlen(szText), szChunkName ? szChunkName : "=DoString"));
    lua_settop(m_pState, iTop);
    return iResult;
}

int LuaScript::RunLoaded(int iLoadResult)
{
    const int iResult = iLoadResult != 0 ? iLoadResult : lua_pcall(m_pState, 0, 0, 0);
    if (iResult == 0)
    {
        m_sLastError.clear();
        return CV_OK;
    }
    const char* szMessage = lua_tostring(m_pState, -1);
    m_sLastError = szMessage != nullptr ? szMessage : "error object is not a string";
    lua_pop(m_pState, 1);
    return CV_E_FAILED;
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

} // namespace Corvane::Core
