#include "Corvane/Core/LuaDataFile.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"

#include <lua5.1/lua.hpp>

#include <cstdio>

namespace Corvane::Core
{

namespace
{

constexpr const char* s_szFileTable = "CvDataFile";

void DropFileTable(lua_State* pLua)
{
    lua_pushstring(pLua, s_szFileTable);
    lua_pushnil(pLua);
    lua_rawset(pLua, LUA_GLOBALSINDEX);
}

} // namespace

int LuaDataFile::Read(const VirtualPath& oPath, LuaPlus::LuaObject& oOut)
{
    if (!FileSystemController::GetInstance().Exists(oPath))
    {
        return CV_E_MISSING;
    }
    LuaScript* pScript = LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return CV_E_FAILED;
    }
    lua_State* pLua = pScript->GetState();
    DropFileTable(pLua);
    if (pScript->DoFile(oPath, s_szFileTable) != 0)
    {
        std::fprintf(stderr, "engine: %s not read: %s\n", oPath.c_str(), pScript->GetLastError().c_str());
        DropFileTable(pLua);
        return CV_E_FAILED;
    }
    lua_pushstring(pLua, s_szFileTable);
    lua_rawget(pLua, LUA_GLOBALSINDEX);
    oOut = LuaPlus::LuaObject(pLua, -1);
    lua_pop(pLua, 1);
    DropFileTable(pLua);
    return 0;
}

} // namespace Corvane::Core
