/*
 * Owns a root node with both pivots at code 0, the top left corner, and unlinks only its direct
 * children.
 */
#include "Corvane/Graphics/HudItemList.h"

namespace Corvane::Graphics
{

HudItemList::HudItemList(Core::StringId oRootName) : m_pRoot(new HudNode(oRootName))
{
    m_pRoot->SetPivots(0, 0);
    m_pRoot->SetSize(Math::V_VECTOR2_2);
}

void HudItemList::RemoveNode(HudNode* pNode)
{
    if (pNode != nullptr && pNode->GetParent() == m_pRoot.Get())
    {
        pNode->Unlink();
    }
}

} // namespace Corvane::Graphics
