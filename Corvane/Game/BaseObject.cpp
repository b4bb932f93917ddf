/*
 * Keeps objects in a tree where each parent owns its children: creating under a parent hands over
 * ownership, destroying removes the object from that parent, and a hook can be run over a whole
 * subtree.
 */
#include "Corvane/Game/BaseObject.h"

#include <algorithm>

namespace Corvane::Game
{

BaseObject::~BaseObject()
{
    // Children go in reverse order of creation.
    while (!m_oChildren.empty())
    {
        // Taken out of the list first, so the child is destroyed at the end of this pass, when the
        // list no longer holds it.
        std::unique_ptr<BaseObject> pChild = std::move(m_oChildren.back());
        m_oChildren.pop_back();
        pChild->m_pParent = nullptr;
    }
}

int BaseObject::Create(BaseObject* pParent, const Desc& oDesc)
{
    m_sName = oDesc.m_sName;
    if (pParent)
    {
        m_pParent = pParent;
        pParent->m_oChildren.emplace_back(this);
    }
    return 0;
}

int BaseObject::Destroy()
{
    if (!m_pParent)
    {
        // A root deletes itself, so it must come from new and not be used afterwards.
        delete this;
        return 0;
    }
    auto& oSiblings = m_pParent->m_oChildren;
    auto it =
        std::find_if(oSiblings.begin(), oSiblings.end(), [this](const auto& p) { return p.get() == this; });
    m_pParent = nullptr;
    if (it != oSiblings.end())
    {
        // Erasing destroys this object, so no member may be touched after it; the parent link is
        // cleared before.
        oSiblings.erase(it);
    }
    return 0;
}

int BaseObject::VisitTree(int (BaseObject::*pHook)(GameContext*), GameContext* pContext)
{
    int iResult = (this->*pHook)(pContext);
    // By index: a hook may add children (a manager made during a level load).
    for (std::size_t i = 0; i < m_oChildren.size(); ++i)
    {
        const int iChildResult = m_oChildren[i]->VisitTree(pHook, pContext);
        // Keeps the first non-zero result but still visits the rest: 0 here, then 3 and 5 from
        // children, gives 3.
        iResult = iResult ? iResult : iChildResult;
    }
    return iResult;
}

} // namespace Corvane::Game
