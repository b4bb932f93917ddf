/*
 * Fills in node descriptions and turns them into nodes through the header's Create template. Both
 * creators here take the same path: complete the description, create, return a nonzero code at
 * once, and only then set what belongs to the node itself, since pOut need not hold a node before
 * Create has returned 0.
 */
#include "Sources/Showroom/HvHudFactory.h"

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Sources/Showroom/HvFocusBinding.h"

using namespace Corvane;

Graphics::HudNodeDesc HvHudFactory::Describe(const char* szName, int iSpace, int iPivot, int iParentPivot,
                                             const Math::Vector2& vPosition)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId(szName);
    oDesc.m_iPositionSpace = iSpace;
    oDesc.m_iSizeSpace = iSpace;
    oDesc.m_iPivot = iPivot;
    oDesc.m_iParentPivot = iParentPivot;
    oDesc.m_vPosition = vPosition;
    oDesc.m_bVisible = true;
    return oDesc;
}

int HvHudFactory::CreateStillMovie(Graphics::HudNodeDesc oDesc, const char* szPath,
                                   Graphics::HudNode* pParent, Core::StrongPtr<Graphics::FlashRenderer>& pOut)
{
    // The load comes first because the description carries the resource into Create. oDesc is a
    // copy, so the caller's description is not changed, and a failed load leaves no node under
    // pParent.
    if (const int iResult = LoadMovie(szPath, oDesc.m_pFlashResource))
    {
        return iResult;
    }
    if (const int iResult = Create(oDesc, pParent, pOut))
    {
        return iResult;
    }
    pOut->SetPlayStateAnim(false);
    pOut->SetPickable(false);
    return 0;
}

int HvHudFactory::LoadMovie(const char* szPath, Core::StrongPtr<Graphics::FlashResource>& pOut)
{
    return Graphics::GetFlashResourceManager()->Load(Core::VirtualPath(szPath), pOut);
}

int HvHudFactory::CreateHitBox(const char* szName, const Math::Vector2& vPosition, const Math::Vector2& vSize,
                               const std::string& sFocus, Graphics::HudNode* pParent,
                               Core::StrongPtr<Graphics::HudNode>& pOut)
{
    Graphics::HudNodeDesc oDesc = Describe(szName, 1, 9, 9, vPosition);
    oDesc.m_vSize = vSize;
    oDesc.m_iDepth = -2;
    if (const int iResult = Create(oDesc, pParent, pOut))
    {
        return iResult;
    }
    pOut->SetPickable(true);
    // Pickable but hidden: a panel brings its boxes up in its own Show.
    pOut->SetVisible(false);
    HvFocusBinding::BindFocusCallback(pOut.Get(), sFocus.c_str());
    return 0;
}
