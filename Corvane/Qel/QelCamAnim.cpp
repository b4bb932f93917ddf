/*
 * Plays a camera animation as a timer that gives camera 0 the world matrix of its actor. Play
 * restarts the time, and Manage adds each frame's time until the duration is reached, then calls
 * the end callback. Level scripts start and pause it by actor name through the QelCamAnim table,
 * and ask a component itself with IsPlaying.
 */
#include "Corvane/Qel/QelCamAnim.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/LuaBinding.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <algorithm>
#include <lua.hpp>

namespace Corvane
{

namespace
{

// Converts between seconds played and frame positions only, 2.5 s being frame 75; Manage advances
// by the real frame time.
constexpr double s_dFramesPerSecond = 30.0;

int ScriptIsPlaying(lua_State* pLua)
{
    GameServices::Component* pComponent = GameServices::LuaBinding::CheckComponent(pLua, 1);
    // The argument may be a component of another kind, so the type is tested before the cast; such
    // a component gives false.
    const bool bAnimation = pComponent->GetTypeInfo()->IsKindOf(QelCamAnim::GetStaticTypeInfo());
    lua_pushboolean(pLua, bAnimation && static_cast<QelCamAnim*>(pComponent)->IsPlaying());
    return 1;
}

// The camera animation of the actor named by the string argument 1, or null.
QelCamAnim* FindNamed(lua_State* pLua)
{
    GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName(luaL_checkstring(pLua, 1));
    return pActor ? pActor->GetComponent<QelCamAnim>() : nullptr;
}

// Makes one Lua function per member function. The result says that the animation was found, not
// that the action changed anything: Pause on a stopped one still returns true.
template <void (QelCamAnim::*pAction)()> int ScriptNamedAction(lua_State* pLua)
{
    QelCamAnim* pAnimation = FindNamed(pLua);
    if (pAnimation)
    {
        (pAnimation->*pAction)();
    }
    lua_pushboolean(pLua, pAnimation != nullptr);
    return 1;
}

} // namespace

void QelCamAnim::RegisterLevelFunctions(lua_State* pLua)
{
    static const luaL_Reg s_aFunctions[] = {{"Play", &ScriptNamedAction<&QelCamAnim::Play>},
                                            {"Pause", &ScriptNamedAction<&QelCamAnim::Pause>},
                                            {"UnPause", &ScriptNamedAction<&QelCamAnim::UnPause>},
                                            {nullptr, nullptr}};
    luaL_register(pLua, "QelCamAnim", s_aFunctions);
    // luaL_register leaves the library's table on the stack.
    lua_pop(pLua, 1);
}

void QelCamAnim::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Duration", &QelCamAnim::m_fDuration));
    pMap->Add(new Core::FieldMember<float>("Fov", &QelCamAnim::m_fFov));
}

void QelCamAnim::RegisterScriptFunction(lua_State* pLua)
{
    Component::RegisterScriptFunction(pLua);
    lua_pushcfunction(pLua, &ScriptIsPlaying);
    // The table being filled is on top of the stack, hence at -2 once the function is pushed.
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
    m_bPaused = false;
    // Shows the shot at once instead of waiting for the next Manage.
    ShowShot();
}

double QelCamAnim::GetFramePosition() const
{
    return static_cast<double>(m_fPlayed) * s_dFramesPerSecond;
}

void QelCamAnim::SetFramePosition(double dFrame)
{
    // Frame 45 becomes 1.5 s and a negative frame 0. There is no upper bound: a position past the
    // end makes the next running Manage finish the animation.
    m_fPlayed = static_cast<float>(std::max(dFrame, 0.0) / s_dFramesPerSecond);
}

void QelCamAnim::StopAnim()
{
    // Ends without the end callback, and keeps the time played.
    m_bPlaying = false;
    m_bPaused = false;
}

void QelCamAnim::Pause()
{
    // Pausing a stopped animation does nothing, so no pause is left over.
    m_bPaused = m_bPlaying;
}

void QelCamAnim::UnPause()
{
    m_bPaused = false;
}

int QelCamAnim::Manage(Game::GameContext& oContext)
{
    if (!m_bPlaying || m_bPaused)
    {
        return 0;
    }
    m_fPlayed += oContext.GetFrameTime();
    if (m_fPlayed < m_fDuration)
    {
        ShowShot();
        return 0;
    }
    // Cleared before the callback, or a Play made inside it would be undone.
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
        // Reads the actor's matrix at each call, so the shot follows an actor that moves.
        pCamera->GetGfxEngineCamera()->SetMatrix(GetOwner().GetWorldMatrix());
    }
}

} // namespace Corvane
