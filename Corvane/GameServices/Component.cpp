/*
 * Gives each component a number and a place in a table of live ones, so that a script can name it
 * without holding a pointer. Destruction clears the table entry, the weak link and the level's
 * slots.
 */
#include "Corvane/GameServices/Component.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LuaBinding.h"

#include <lua.hpp>

#include <unordered_map>

namespace Corvane::GameServices
{

namespace
{

// A static inside the function is made on first use, so the table exists however early a component
// is created.
std::unordered_map<std::uint32_t, Component*>& LiveComponents()
{
    static std::unordered_map<std::uint32_t, Component*> s_oComponents;
    return s_oComponents;
}

std::uint32_t s_uNextScriptId = 1;

int GetActorName(lua_State* pLua)
{
    Component* pComponent = LuaBinding::CheckComponent(pLua, 1);
    lua_pushstring(pLua, pComponent->GetOwner().GetName().c_str());
    return 1;
}

} // namespace

Component::Component(Actor& oOwner, const CreationDesc&) : m_oOwner(oOwner), m_uScriptId(s_uNextScriptId++)
{
    LiveComponents().emplace(m_uScriptId, this);
}

Component::~Component()
{
    if (m_pWeakLink)
    {
        // Holders of the link may outlive the component; from here on they find null.
        m_pWeakLink->m_pComponent = nullptr;
    }
    LiveComponents().erase(m_uScriptId);
    if (Level* pLevel = m_oOwner.GetLevel())
    {
        pLevel->RemoveFromSlots(*this);
    }
}

void Component::RegisterScriptFunction(lua_State* pLua)
{
    lua_pushcfunction(pLua, &GetActorName);
    // The function lies on top, so the table is at -2; setting the field pops the function again.
    lua_setfield(pLua, -2, "GetActorName");
}

Component* Component::FindByScriptId(std::uint32_t uScriptId)
{
    auto it = LiveComponents().find(uScriptId);
    return it == LiveComponents().end() ? nullptr : it->second;
}

void Component::RegisterCallback(int iCallback)
{
    // A repeated request stops here, so a started component is not entered in the same slot twice.
    if (iCallback < 0 || iCallback >= E_CALLBACK_COUNT || HasCallback(iCallback))
    {
        return;
    }
    // One bit per slot: callback 3 sets the value 8.
    m_uCallbacks |= 1u << iCallback;
    Level* pLevel = m_oOwner.GetLevel();
    if (m_bStarted && pLevel)
    {
        pLevel->AddToSlot(iCallback, *this);
    }
}

ComponentWeakLink* Component::GetWeakLink()
{
    if (!m_pWeakLink)
    {
        m_pWeakLink.Reset(new ComponentWeakLink(this));
    }
    return m_pWeakLink.Get();
}

bool Component::HasCallback(int iCallback) const
{
    // The range is tested before the shift, which is undefined for a negative count.
    return iCallback >= 0 && iCallback < E_CALLBACK_COUNT && (m_uCallbacks & (1u << iCallback)) != 0;
}

} // namespace Corvane::GameServices
