/*
 * Turns a code string into a Lua function stored on a HUD node, leaving the Lua stack as it was on
 * both the success and the failure path. Format prepares the string, and both bind methods end in
 * BindFocusCallback.
 */
#include "Sources/Showroom/HvFocusBinding.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"

#include <lua.hpp>

#include <cstdio>

using namespace Corvane;

void HvFocusBinding::BindFocusCallback(Graphics::HudNode* pNode, const char* szCode)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pNode == nullptr || szCode == nullptr || szCode[0] == '\0' || pScript == nullptr)
    {
        return;
    }
    lua_State* pLua = pScript->GetState();
    pNode->PushInstance(pLua);
    if (luaL_loadstring(pLua, szCode) != 0 || lua_pcall(pLua, 0, 1, 0) != 0)
    {
        // An error value stored as "Focus" would raise an error at every later focus of the node.
        std::fprintf(stderr, "showroom: the focus code of \"%s\" fails: %s\n", pNode->GetPath().c_str(),
                     lua_tostring(pLua, -1));
        // Removes the error message and the node's instance beneath it.
        lua_pop(pLua, 2);
        return;
    }
    // A chunk that returns nothing yields nil here, which clears the field.
    lua_setfield(pLua, -2, "Focus");
    lua_pop(pLua, 1);
}

void HvFocusBinding::BindFocusCallbackStopped(Graphics::FlashRenderer* pRenderer, const char* szCode)
{
    if (pRenderer != nullptr)
    {
        pRenderer->SetPlayStateAnim(false);
    }
    BindFocusCallback(pRenderer, szCode);
}

std::string HvFocusBinding::Format(const char* szFormat, int iNumber)
{
    char szCode[128];
    // Longer code is cut at 127 characters.
    std::snprintf(szCode, sizeof(szCode), szFormat, iNumber);
    return szCode;
}
