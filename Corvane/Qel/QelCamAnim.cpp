#include "Corvane/Qel/QelCamAnim.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/LuaBinding.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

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

void QelCamAnim::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Duration", &QelCamAnim::m_fDuration));
}

void QelCamAnim::RegisterScriptFunction(lua_State* pLua)
{
    Component::RegisterScriptFunction(pLua);
    lua_pushcfunction(pLua, &ScriptIsPlaying);
    lua_setfield(pLua, -2, "IsPlaying");
}

int QelCamAnim::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

void QelCamAnim::Play()
{
    m_fPlayed = 0.0f;
    m_bPlaying = true;
    ShowShot();
}

void QelCamAnim::StopAnim()
{
    m_bPlaying = false;
}

int QelCamAnim::Manage(Game::GameContext& oContext)
{
    if (!m_bPlaying)
    {
        return 0;
    }
    m_fPlayed += oContext.GetFrameTime();
    if (m_fPlayed < m_fDuration)
    {
        ShowShot();
        return 0;
    }
    m_bPlaying = false;
    // The callback may play the animation again or replace itself.
    const Core::StrongPtr<Core::CallbackBase> pCallback = m_pEndCallback;
    if (pCallback)
    {
        pCallback->Call();
    }
    return 0;
}

void QelCamAnim::ShowShot() const
{
    if (QelCamera* pCamera = QelGameEngine::GetCamera(0))
    {
        pCamera->GetGfxEngineCamera()->SetMatrix(GetOwner().GetWorldMatrix());
    }
}

} // namespace Corvane
