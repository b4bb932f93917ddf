/*
 * Finds the HUD node under the cursor and tells its Lua table when it gains the focus.
 * GetFocusedNode passes one result pointer through FindFront for list after list, so a later hit
 * replaces an earlier one. UpdateFocus compares the result with the node it remembers and goes on
 * to the log and the script only for a new node.
 */
#include "Corvane/Qel/HudCursor.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Qel/QelGameContext.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Corvane
{

namespace
{

// The shown pickable nodes of the subtree under the pixel, last the frontmost, into pBest.
void FindFront(Graphics::HudNode* pNode, const Math::Vector2& vPixel, Graphics::HudNode*& pBest)
{
    // A hidden node hides its whole subtree, whereas the children of one that is not pickable or
    // not under the pixel are still searched.
    if (!pNode->IsVisible())
    {
        return;
    }
    if (pNode->IsPickable() && pNode->ContainsPixel(vPixel))
    {
        pBest = pNode;
    }
    // Sorting a copy leaves the node's own child order alone. With depths 1, 2, 1 the second child
    // is visited first and the third last, so the third wins.
    std::vector<Graphics::HudNode*> vChildren;
    for (const auto& pChild : pNode->GetChildren())
    {
        vChildren.push_back(pChild.Get());
    }
    // Drawn from the largest depth to the smallest: what is drawn last is in front.
    std::stable_sort(vChildren.begin(), vChildren.end(),
                     [](const Graphics::HudNode* pA, const Graphics::HudNode* pB)
                     { return pA->GetDepth() > pB->GetDepth(); });
    for (Graphics::HudNode* pChild : vChildren)
    {
        FindFront(pChild, vPixel, pBest);
    }
}

// Calls the node's "Focus" when it is a function; an error is reported and changes nothing.
void CallFocus(Graphics::HudNode& oNode)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return;
    }
    lua_State* pLua = pScript->GetState();
    oNode.PushInstance(pLua);
    lua_getfield(pLua, -1, "Focus");
    if (!lua_isfunction(pLua, -1))
    {
        lua_pop(pLua, 2);
        return;
    }
    if (lua_pcall(pLua, 0, 0, 0) != 0)
    {
        std::fprintf(stderr, "gui: the focus of \"%s\" fails: %s\n", oNode.GetPath().c_str(),
                     lua_tostring(pLua, -1));
        lua_pop(pLua, 1);
    }
    // The call has taken the function off the stack, and an error's message is popped above, so
    // the instance table is what remains to remove.
    lua_pop(pLua, 1);
}

} // namespace

HudCursor::HudCursor()
{
    Reset();
}

Graphics::HudNode* HudCursor::GetFocusedNode() const
{
    Graphics::HudNode* pBest = nullptr;
    QelGameContext& oContext = QelGameContext::GetInstance();
    for (int iList = 0; iList < 4; ++iList)
    {
        FindFront(oContext.GetHudItemList(iList)->GetRoot(), m_vPosition, pBest);
    }
    FindFront(oContext.GetHudItemList(-1)->GetRoot(), m_vPosition, pBest);
    return pBest;
}

void HudCursor::UpdateFocus()
{
    Graphics::HudNode* pNode = GetFocusedNode();
    if (pNode == m_pFocused)
    {
        return;
    }
    // Null is remembered too, so returning to the same node after leaving it counts as a new
    // focus.
    m_pFocused = pNode;
    if (pNode == nullptr)
    {
        return;
    }
    if (Core::GuiLog::IsOn())
    {
        Core::GuiLog::GetInstance().Add("focus", Core::GuiLog::Quoted(pNode->GetPath()));
    }
    CallFocus(*pNode);
}

void HudCursor::Reset()
{
    m_vPosition =
        Math::Vector2(0.5f * Graphics::HudNode::GetViewSize().x, 0.5f * Graphics::HudNode::GetViewSize().y);
    m_pFocused = nullptr;
}

} // namespace Corvane
