/*
 * Keeps the texture and material a panel is created with, and names both by quoted resource path
 * in the node's dump line.
 */
#include "Corvane/Graphics/HudPanel.h"

#include "Corvane/Core/GuiLog.h"

namespace Corvane::Graphics
{

int HudPanel::Create(const HudNodeDesc& oDesc)
{
    HudNode::Create(oDesc);
    m_xTexture = oDesc.m_xTexture;
    m_pMaterial = oDesc.m_pMaterial;
    return 0;
}

void HudPanel::AppendDumpState(std::string& sLine) const
{
    // Either holder may be null; its resource is reached only after this test.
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
}

} // namespace Corvane::Graphics
