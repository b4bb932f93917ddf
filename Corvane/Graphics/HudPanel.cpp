#include "Corvane/Graphics/HudPanel.h"

#include "Corvane/Core/GuiLog.h"

#include <cstdio>

namespace Corvane::Graphics
{

int HudPanel::Create(const HudNodeDesc& oDesc)
{
    HudNode::Create(oDesc);
    m_xTexture = oDesc.m_xTexture;
    m_pMaterial = oDesc.m_pMaterial;
    m_vTextureRect = oDesc.m_vTextureRect;
    return 0;
}

void HudPanel::AppendDumpState(std::string& sLine) const
{
    if (m_xTexture)
    {
        sLine += " texture=";
        Core::GuiLog::AppendQuoted(sLine, m_xTexture->GetResource()->GetPath().GetString());
    }
    if (m_pMaterial)
    {
        sLine += " material=";
        Core::GuiLog::AppendQuoted(sLine, m_pMaterial->GetResource()->GetPath().GetString());
    }
    if (m_vTextureRect != Math::Vector4())
    {
        char szRect[128];
        std::snprintf(szRect, sizeof(szRect), " rect=(%g,%g,%g,%g)", static_cast<double>(m_vTextureRect.x),
                      static_cast<double>(m_vTextureRect.y), static_cast<double>(m_vTextureRect.z),
                      static_cast<double>(m_vTextureRect.w));
        sLine += szRect;
    }
}

} // namespace Corvane::Graphics
