#include "Corvane/Graphics/HudTextLabel.h"

#include "Corvane/Core/TextEncoding.h"

namespace Corvane::Graphics
{

HudTextLabel::GlyphCallback HudTextLabel::g_pHasToShowGUIWin32Callback = nullptr;
HudTextLabel::GlyphCallback HudTextLabel::g_pHasToShowGUIWheelCallback = nullptr;
HudTextLabel::InputTextCallback HudTextLabel::g_pGetStringFromInputCallback = nullptr;

int HudTextLabel::Create(const HudNodeDesc& oDesc)
{
    HudNode::Create(oDesc);
    m_sText = oDesc.m_sText;
    m_bMultiline = oDesc.m_bMultiline;
    m_bFit = oDesc.m_bFit;
    return 0;
}

void HudTextLabel::AppendDumpState(std::string& sLine) const
{
    sLine += " text=";
    AppendQuoted(sLine, Core::Utf16ToUtf8(m_sText));
}

} // namespace Corvane::Graphics
