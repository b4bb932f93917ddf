#include "Corvane/Qel/QelCamAnim.h"

#include "Corvane/Core/TYPE_INFO.h"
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

const Core::TYPE_INFO* QelCamAnim::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("QelCamAnim", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void QelCamAnim::RegisterScriptFunction(lua_State* pLua)
{
    Component::RegisterScriptFunction(pLua);
    lua_pushcfunction(pLua, &ScriptIsPlaying);
    lua_setfield(pLua, -2, "IsPlaying");
}

} // namespace Corvane
