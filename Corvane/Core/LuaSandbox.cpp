#include "Corvane/Core/LuaSandbox.h"

#include "Corvane/Core/ResultCode.h"

#include <lua.hpp>

#include <cstdlib>

namespace Corvane::Core
{

namespace
{

constexpr int s_iNoRef = LUA_NOREF;
// Instructions between two looks at the budget and the clock: few enough that even slowed instructions
// reach the next look soon.
constexpr int s_iHookPeriod = 100;

// Loads source text as the base library's loaders answer: the function, or nil and the message.
int PushLoaded(lua_State* pState, const char* pText, std::size_t uSize, const char* szChunkName)
{
    if (LuaSandbox::LoadSource(pState, pText, uSize, szChunkName) != 0)
    {
        lua_pushnil(pState);
        lua_insert(pState, -2);
        return 2;
    }
    return 1;
}

// The base library's loadstring, restricted to source text.
int LoadStringSource(lua_State* pState)
{
    std::size_t uSize = 0;
    const char* pText = luaL_checklstring(pState, 1, &uSize);
    return PushLoaded(pState, pText, uSize, luaL_optstring(pState, 2, pText));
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
    return PushLoaded(pState, pText, uSize, szChunkName);
}

// string.rep, refusing a result past the memory cap before building it; an empty piece repeats to "" at
// once (the library's own loop would count to the given number, however large).
int RepeatBounded(lua_State* pState)
{
    std::size_t uSize = 0;
    const char* pPiece = luaL_checklstring(pState, 1, &uSize);
    const double dCount = luaL_checknumber(pState, 2);
    // Written so that NaN repeats nothing.
    if (uSize == 0 || !(dCount >= 1.0))
    {
        lua_pushliteral(pState, "");
        return 1;
    }
    if (dCount > static_cast<double>(LuaSandbox::s_uMemoryLimit / uSize))
    {
        return luaL_error(pState, "string.rep: result too long");
    }
    luaL_Buffer oBuffer;
    luaL_buffinit(pState, &oBuffer);
    for (std::size_t uLeft = static_cast<std::size_t>(dCount); uLeft > 0; --uLeft)
    {
        luaL_addlstring(&oBuffer, pPiece, uSize);
    }
    luaL_pushresult(&oBuffer);
    return 1;
}

void SetField(lua_State* pState, int iTable, const char* szName, lua_CFunction pFunction)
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
    lua_rawset(pState, iTable);
}

// Data must not reach files or other modules.
void RestrictGlobals(lua_State* pState)
{
    for (const char* szName : {"dofile", "loadfile", "require", "module"})
    {
        SetField(pState, LUA_GLOBALSINDEX, szName, nullptr);
    }
    SetField(pState, LUA_GLOBALSINDEX, "loadstring", LoadStringSource);
    SetField(pState, LUA_GLOBALSINDEX, "load", LoadPiecesSource);
}

// What a data file does not get on top of that: finalisers (newproxy), which would run outside the budget
// when the reader or the close collects them, and the string functions that can run unbounded in C.
void RestrictDataGlobals(lua_State* pState)
{
    SetField(pState, LUA_GLOBALSINDEX, "newproxy", nullptr);
    lua_pushstring(pState, LUA_STRLIBNAME);
    lua_rawget(pState, LUA_GLOBALSINDEX);
    const int iString = lua_gettop(pState);
    for (const char* szName : {"find", "match", "gmatch", "gsub"})
    {
        SetField(pState, iString, szName, nullptr);
    }
    SetField(pState, iString, "rep", RepeatBounded);
    lua_pop(pState, 1);
}

struct RunArguments
{
    const std::string* m_pText;
    const std::string* m_pChunkName;
    int m_iFileTable;
};

// Loads and runs the chunk in a new table that falls back to the globals, then keeps that table in the
// registry. Every step runs under the protected call, so a failure of any (memory too) is an error result.
int RunProtected(lua_State* pState)
{
    auto* pArguments = static_cast<RunArguments*>(lua_touserdata(pState, 1));
    const std::string& sText = *pArguments->m_pText;
    if (LuaSandbox::LoadSource(pState, sText.data(), sText.size(), pArguments->m_pChunkName->c_str()) != 0)
    {
        return lua_error(pState);
    }
    lua_newtable(pState);
    lua_createtable(pState, 0, 1);
    lua_pushstring(pState, "__index");
    lua_pushvalue(pState, LUA_GLOBALSINDEX);
    lua_rawset(pState, -3);
    lua_setmetatable(pState, -2);
    lua_pushvalue(pState, -1);
    lua_setfenv(pState, -3);
    lua_insert(pState, -2);
    lua_call(pState, 0, 0);
    pArguments->m_iFileTable = luaL_ref(pState, LUA_REGISTRYINDEX);
    return 0;
}

} // namespace

// The state is made once every member the allocator reads is set.
LuaSandbox::LuaSandbox()
{
    m_pState = lua_newstate(&LuaSandbox::Allocate, this);
    if (m_pState != nullptr)
    {
        OpenLibraries(m_pState);
        RestrictDataGlobals(m_pState);
    }
}

LuaSandbox::~LuaSandbox()
{
    if (m_pState != nullptr)
    {
        lua_close(m_pState);
    }
}

void LuaSandbox::OpenLibraries(lua_State* pState)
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
    RestrictGlobals(pState);
}

// Lua 5.1 does not verify precompiled chunks, so bytes made to look like one could reach past the
// sandbox: everything runs from source text.
int LuaSandbox::LoadSource(lua_State* pState, const char* pText, std::size_t uSize, const char* szChunkName)
{
    if (uSize > 0 && pText[0] == LUA_SIGNATURE[0])
    {
        const bool bDecorated = szChunkName[0] == '@' || szChunkName[0] == '=';
        lua_pushfstring(pState, "%s: precompiled chunks are refused", szChunkName + (bDecorated ? 1 : 0));
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(pState, pText, uSize, szChunkName);
}

int LuaSandbox::Run(const std::string& sText, const std::string& sChunkName)
{
    if (m_pState == nullptr || m_iFileTable != s_iNoRef)
    {
        m_sLastError =
            m_pState == nullptr ? "no memory for a Lua state" : "the sandbox has run a file already";
        return CV_E_FAILED;
    }
    RunArguments oArguments{&sText, &sChunkName, s_iNoRef};
    m_bLimited = true;
    m_oStart = std::chrono::steady_clock::now();
    lua_sethook(m_pState, &LuaSandbox::CountInstructions, LUA_MASKCOUNT, s_iHookPeriod);
    const int iResult = lua_cpcall(m_pState, &RunProtected, &oArguments);
    lua_sethook(m_pState, nullptr, 0, 0);
    m_bLimited = false;
    if (iResult != 0)
    {
        const char* szMessage = lua_tostring(m_pState, -1);
        m_sLastError = iResult == LUA_ERRMEM
                           ? sChunkName.substr(1) + ": uses more memory than a data file may"
                       : szMessage != nullptr ? szMessage
                                              : "error object is not a string";
        lua_pop(m_pState, 1);
        return CV_E_FAILED;
    }
    m_iFileTable = oArguments.m_iFileTable;
    m_sLastError.clear();
    return CV_OK;
}

void LuaSandbox::PushFileTable() const
{
    lua_rawgeti(m_pState, LUA_REGISTRYINDEX, m_iFileTable);
}

void* LuaSandbox::Allocate(void* pSandbox, void* pBlock, std::size_t uOldSize, std::size_t uNewSize)
{
    auto* pThis = static_cast<LuaSandbox*>(pSandbox);
    if (uNewSize == 0)
    {
        std::free(pBlock);
        pThis->m_uAllocated -= uOldSize;
        return nullptr;
    }
    const std::size_t uGrowth = uNewSize > uOldSize ? uNewSize - uOldSize : 0;
    if (pThis->m_bLimited && (uGrowth > s_uMemoryLimit || pThis->m_uAllocated > s_uMemoryLimit - uGrowth))
    {
        return nullptr;
    }
    void* pResized = std::realloc(pBlock, uNewSize);
    if (pResized != nullptr)
    {
        pThis->m_uAllocated = pThis->m_uAllocated - uOldSize + uNewSize;
    }
    return pResized;
}

// Once the budget or the time is spent, every further instruction fails, so that a file that catches the
// error (pcall) cannot go on.
void LuaSandbox::CountInstructions(lua_State* pState, lua_Debug*)
{
    void* pSandbox = nullptr;
    lua_getallocf(pState, &pSandbox);
    auto* pThis = static_cast<LuaSandbox*>(pSandbox);
    pThis->m_iInstructions += s_iHookPeriod;
    const bool bBudgetSpent = pThis->m_iInstructions > s_iInstructionBudget;
    if (!bBudgetSpent && std::chrono::steady_clock::now() - pThis->m_oStart <= s_oTimeLimit)
    {
        return;
    }
    lua_sethook(pState, &LuaSandbox::CountInstructions, LUA_MASKCOUNT, 1);
    // Level 0 in a hook is the running Lua function: its file and line.
    luaL_where(pState, 0);
    if (bBudgetSpent)
    {
        lua_pushfstring(pState, "runs past its budget of %d instructions",
                        static_cast<int>(s_iInstructionBudget));
    }
    else
    {
        lua_pushfstring(pState, "runs past its time limit of %d seconds",
                        static_cast<int>(s_oTimeLimit.count()));
    }
    lua_concat(pState, 2);
    lua_error(pState);
}

} // namespace Corvane::Core
