#include "Corvane/Qel/QelCamAnim.h"

#include "Corvane/GameServices/LuaBinding.h"

#include <lua.hpp>

namespace Corvane
{

namespace
{

int ScriptIsPlaying(lua_State* pLua)
{
    GameServices::Component* pComponent = GameServices::LuaBinding::CheckComponent(pLua, 1);
    const bool bAnimation = pComponent->GetTypeInfo()->IsKindOf(QelCamAnim::GetStaticTypeInfo());
    lua_pushboolean(pLua, bAnimation && static_cast<QelCamAnim*>(pComponent)->IsPlaying());
    return 1;
}

} // namespace

void QelCamAnim::RegisterScriptFunction(lua_State* pLua)
{
    Component::RegisterScriptFunction(pLua);
    lua_pushcfunction(pLua, &ScriptIsPlaying);
    lua_setfield(pLua, -2, "IsPlaying");
}

} // namespace Corvane
