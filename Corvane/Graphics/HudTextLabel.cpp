/*
 * Stores a label's raw text with its layout settings and works out the text as shown. GetShownText
 * scans the raw text anew on each call, while the GUI log and the dump write it unconverted,
 * markup included. EscapeText prepares a text so that this scan gives it back unchanged. The three
 * callbacks are static, one set for all labels, and start null.
 */
#include "Corvane/Graphics/HudTextLabel.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/TextEncoding.h"

#include <cstdio>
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
    m_bTextOffset = oDesc.m_bTextOffset;
    m_vTextOffset = oDesc.m_vTextOffset;
    return 0;
}

void HudTextLabel::SetText(const std::u16string& sText)
{
    // Setting the same text again adds no log entry, so a caller may set it repeatedly.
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

namespace
{

constexpr std::u16string_view s_sGlyphMark = u"%%";

bool IsGlyphNameChar(char16_t cChar)
{
    return (cChar >= u'a' && cChar <= u'z') || (cChar >= u'A' && cChar <= u'Z') ||
           (cChar >= u'0' && cChar <= u'9') || cChar == u'_';
}

// The length of the glyph's name when a glyph "%%Name%%" starts at uAt; 0 otherwise.
std::size_t GlyphNameLength(std::u16string_view sText, std::size_t uAt)
{
    // substr cuts the length at the end of the text but throws when uAt lies past it, so uAt must
    // not exceed the size.
    if (sText.substr(uAt, s_sGlyphMark.size()) != s_sGlyphMark)
    {
        return 0;
    }
    const std::size_t uName = uAt + s_sGlyphMark.size();
    std::size_t uEnd = uName;
    while (uEnd < sText.size() && IsGlyphNameChar(sText[uEnd]))
    {
        ++uEnd;
    }
    // An empty name or a missing closing mark gives 0, so "%%%%" and "%%A b%%" are no glyphs and
    // their characters are shown as they stand.
    return uEnd > uName && sText.substr(uEnd, s_sGlyphMark.size()) == s_sGlyphMark ? uEnd - uName : 0;
}

} // namespace

std::u16string HudTextLabel::GetShownText() const
{
    std::u16string sShown;
    for (std::size_t uAt = 0; uAt < m_sText.size(); ++uAt)
    {
        // The backslash is tested before the glyph, so an escaped '%' cannot open one. A backslash
        // at the very end has nothing to escape and is shown itself.
        if (m_sText[uAt] == u'\\' && uAt + 1 < m_sText.size())
        {
            sShown += m_sText[++uAt];
        }
        else if (const std::size_t uName = GlyphNameLength(m_sText, uAt))
        {
            sShown += u'[';
            sShown.append(m_sText, uAt + s_sGlyphMark.size(), uName);
            sShown += u']';
            // Stops on the glyph's last character, as the loop adds one more: "%%Ab%%" at 0 has a
            // name of 2, so uAt becomes 2 + 4 - 1 = 5 and the scan goes on at 6.
            uAt += uName + 2 * s_sGlyphMark.size() - 1;
        }
        else
        {
            sShown += m_sText[uAt];
        }
    }
    return sShown;
}

std::u16string HudTextLabel::EscapeText(std::u16string_view sText)
{
    std::u16string sEscaped;
    sEscaped.reserve(sText.size());
    for (const char16_t cChar : sText)
    {
        // "50%" becomes "50\%", which GetShownText turns back into "50%". The backslash needs
        // escaping too, or it would swallow the character after it.
        if (cChar == u'%' || cChar == u'\\')
        {
            sEscaped += u'\\';
        }
        sEscaped += cChar;
    }
    return sEscaped;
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
    if (m_bTextOffset)
    {
        char szOffset[64];
        std::snprintf(szOffset, sizeof(szOffset), " text_offset=(%g,%g)",
                      static_cast<double>(m_vTextOffset.x), static_cast<double>(m_vTextOffset.y));
        sLine += szOffset;
    }
    // Unset is -1, so a setting given as 0 is still dumped.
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
