#include "Corvane/Graphics/HudNode.h"

#include <algorithm>

namespace Corvane::Graphics
{

HudNode::~HudNode()
{
    for (const auto& pChild : m_oChildren)
    {
        pChild->m_pParent = nullptr;
    }
}

void HudNode::AddNode(HudNode* pChild)
{
    if (!pChild || pChild == this)
    {
        return;
    }
    Core::StrongPtr<HudNode> pHeld(pChild);
    pChild->Unlink();
    pChild->m_pParent = this;
    m_oChildren.push_back(pHeld);
}

void HudNode::Unlink()
{
    if (!m_pParent)
    {
        return;
    }
    Core::StrongPtr<HudNode> pSelf(this);
    auto& oSiblings = m_pParent->m_oChildren;
    oSiblings.erase(std::remove(oSiblings.begin(), oSiblings.end(), pSelf), oSiblings.end());
    m_pParent = nullptr;
}

} // namespace Corvane::Graphics
