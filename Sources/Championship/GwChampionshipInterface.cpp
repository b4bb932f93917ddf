#include "Sources/Championship/GwChampionshipInterface.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/VirtualPath.h"

#include <lua.hpp>

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr const char* s_szUtilsScript = "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CHAMPIONSHIPUTILS.LUA";
constexpr const char* s_szUtilsTable = "ChampionshipUtils";

} // namespace

GwChampionshipInterface::GwChampionshipInterface(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

int GwChampionshipInterface::Start(Game::GameContext&)
{
    if (Core::LuaScript* pScript = Core::LuaScript::GetInstance();
        pScript != nullptr && pScript->DoFile(Core::VirtualPath(s_szUtilsScript), s_szUtilsTable) != 0)
    {
        std::fprintf(stderr, "championship: %s\n", pScript->GetLastError().c_str());
    }
    return 0;
}

int GwChampionshipInterface::Stop(Game::GameContext&)
{
    if (Core::LuaScript* pScript = Core::LuaScript::GetInstance())
    {
        lua_pushnil(pScript->GetState());
        lua_setglobal(pScript->GetState(), s_szUtilsTable);
    }
    return 0;
}
