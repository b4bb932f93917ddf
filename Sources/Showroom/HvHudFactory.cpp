#include "Sources/Showroom/HvHudFactory.h"

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/FlashResourceManager.h"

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

int HvHudFactory::LoadMovie(const char* szPath, Core::StrongPtr<Graphics::FlashResource>& pOut)
{
    return Graphics::GetFlashResourceManager()->Load(Core::VirtualPath(szPath), pOut);
}
