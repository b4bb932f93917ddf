#include "Corvane/Graphics/HudTextLabel.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/TextEncoding.h"

#include <utility>

namespace Corvane::Graphics
{

HudTextLabel::GlyphCallback HudTextLabel::g_pHasToShowGUIWin32Callback = nullptr;
HudTextLabel::GlyphCallback HudTextLabel::g_pHasToShowGUIWheelCallback = nullptr;
HudTextLabel::InputTextCallback HudTextLabel::g_pGetStringFromInputCallback = nullptr;

int HudTextLabel::Create(const HudNodeDesc& oDesc)
{
    HudNode::Create(oDesc);
    m_sText = oDesc.m_sText;
    m_pFont = oDesc.m_pFont;
    m_fTextScale = oDesc.m_fTextScale;
    m_iHorizontalAlignment = oDesc.m_iHorizontalAlignment;
    m_iVerticalAlignment = oDesc.m_iVerticalAlignment;
    m_bMultiline = oDesc.m_bMultiline;
    m_bFit = oDesc.m_bFit;
    return 0;
}

void HudTextLabel::SetText(const std::u16string& sText)
{
    if (sText == m_sText)
    {
        return;
    }
    m_sText = sText;
    if (Core::GuiLog::IsOn())
    {
        std::string sFields = Core::GuiLog::Quoted(GetPath());
        sFields += ' ';
        Core::GuiLog::AppendQuoted(sFields, Core::Utf16ToUtf8(m_sText));
        Core::GuiLog::GetInstance().Add("text", sFields);
    }
}

void HudTextLabel::AppendDumpState(std::string& sLine) const
{
    if (m_pFont)
    {
        sLine += " font=";
        Core::GuiLog::AppendQuoted(sLine, m_pFont->GetPath());
    }
    if (m_fTextScale != 1.0f)
    {
        AppendNumber(sLine, "text_scale", m_fTextScale);
    }
    if (m_iHorizontalAlignment != 0 || m_iVerticalAlignment != 0)
    {
        sLine +=
            " align=" + std::to_string(m_iHorizontalAlignment) + "/" + std::to_string(m_iVerticalAlignment);
    }
    for (const auto& [szName, bOn] : {std::pair{" multiline=1", m_bMultiline}, std::pair{" fit=1", m_bFit},
                                      std::pair{" refresh=1", m_bRefresh}})
    {
        sLine += bOn ? szName : "";
    }
    if (m_iTextSetting != s_iUnset)
    {
        sLine += " setting=" + std::to_string(m_iTextSetting);
    }
    if (m_iDisplayMode != s_iUnset)
    {
        sLine += " display_mode=" + std::to_string(m_iDisplayMode);
    }
    sLine += " text=";
    Core::GuiLog::AppendQuoted(sLine, Core::Utf16ToUtf8(m_sText));
}

} // namespace Corvane::Graphics
