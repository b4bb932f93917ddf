/*
 * Turns a movie file into a renderer hung in the HUD tree and can take it out again. Create is the
 * shared CreateRenderer applied to the page's own root.
 */
#include "Sources/FrontEnd/FlashPage.h"

#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudNode.h"

using namespace Corvane;

int FlashPage::Create(Graphics::HudNode* pParent, const char* szPath, int iDepth)
{
    return CreateRenderer(pParent, szPath, "FRONT", iDepth, m_pRoot);
}

void FlashPage::Unlink()
{
    if (m_pRoot)
    {
        // Unlinking keeps m_pRoot, so GetRoot still answers afterwards.
        m_pRoot->Unlink();
    }
}

// The renderer replaces the one pOut held before without unlinking it: a page is built once.
int FlashPage::CreateRenderer(Graphics::HudNode* pParent, const char* szPath, const char* szName, int iDepth,
                              Core::StrongPtr<Graphics::FlashRenderer>& pOut)
{
    Graphics::HudNodeDesc oDesc;
    if (const int iResult =
            Graphics::GetFlashResourceManager()->Load(Core::VirtualPath(szPath), oDesc.m_pFlashResource))
    {
        return iResult;
    }
    oDesc.m_oName = Core::StringId(szName);
    oDesc.m_bVisible = true;
    oDesc.m_iDepth = iDepth;
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    oDesc.m_vSize = Math::V_VECTOR2_2;
    // pOut changes hands after the load and before the creation, which is why the two failures
    // leave it in different states.
    pOut.Reset(new Graphics::FlashRenderer());
    if (const int iResult = pOut->Create(oDesc))
    {
        return iResult;
    }
    // A null parent is allowed: the renderer is then made but hung nowhere.
    if (pParent)
    {
        pParent->AddNode(pOut);
    }
    return 0;
}
