#pragma once
// A text label of the HUD: a UTF-16 text with its layout flags, owned like any node (by its parent, or by
// the Flash renderer whose movie placed it). Labels whose text holds input glyphs ask the game, through
// three callbacks, whether to draw keyboard or wheel glyphs and how to name an input.
//
// A text marks an input's glyph as "%%Name%%" (Name: letters, digits and '_'); a backslash makes the
// character after it plain ("\%" a percent sign, "\\" a backslash). A text of outside origin (a player's
// name) goes through EscapeText, so that it shows as it is and makes no glyph.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/Font.h"
#include "Corvane/Graphics/HudNode.h"

#include <string>
#include <string_view>

namespace Corvane::Graphics
{

class HudTextLabel : public HudNode
{
    CV_CLASS_RECORD(HudTextLabel, HudNode);

public:
    using GlyphCallback = bool (*)(HudNode* pNode);
    using InputTextCallback = void (*)(std::u16string& sText, int iInputCode);

    using HudNode::HudNode;

    // Takes the description's text, font, text scale, alignments and layout flags besides the node fields;
    // always 0.
    int Create(const HudNodeDesc& oDesc) override;

    // The text as given, glyph placeholders ("%%Validate%%") included. A change goes to the GUI log.
    void SetText(const std::u16string& sText);
    const std::u16string& GetText() const { return m_sText; }
    // The text as drawn: each glyph as "[Name]", each escaped character as itself.
    std::u16string GetShownText() const;
    // The text with every '%' and '\' escaped: drawn as given.
    static std::u16string EscapeText(std::u16string_view sText);
    // Null for the engine's own font.
    Font* GetFont() const { return m_pFont.Get(); }
    float GetTextScale() const { return m_fTextScale; }
    int GetHorizontalAlignment() const { return m_iHorizontalAlignment; }
    int GetVerticalAlignment() const { return m_iVerticalAlignment; }
    void SetMultiline(bool bMultiline) { m_bMultiline = bMultiline; }
    bool IsMultiline() const { return m_bMultiline; }
    // Shrinks the text to fit the label's size.
    void SetFit(bool bFit) { m_bFit = bFit; }
    bool IsFit() const { return m_bFit; }
    // The description's second pass of the text, and where it is moved to. Headless it is only kept, and the
    // dump shows it when it is on.
    bool HasTextOffset() const { return m_bTextOffset; }
    const Math::Vector2& GetTextOffset() const { return m_vTextOffset; }
    // Asks for the text to be laid out again, so that its glyphs follow the input device last used. Headless,
    // the flag is only kept: nothing lays text out, so nothing clears it.
    void SetRefresh(bool bRefresh) { m_bRefresh = bRefresh; }
    bool NeedsRefresh() const { return m_bRefresh; }
    // Two settings of the engine's text layout that the game gives values without saying what they do:
    // headless they are kept, and the dump shows them. s_iUnset until given.
    static constexpr int s_iUnset = -1;
    void SetTextSetting(int iSetting) { m_iTextSetting = iSetting; }
    int GetTextSetting() const { return m_iTextSetting; }
    void SetDisplayMode(int iMode) { m_iDisplayMode = iMode; }
    int GetDisplayMode() const { return m_iDisplayMode; }

    static GlyphCallback g_pHasToShowGUIWin32Callback;
    static GlyphCallback g_pHasToShowGUIWheelCallback;
    static InputTextCallback g_pGetStringFromInputCallback;

protected:
    void AppendDumpState(std::string& sLine) const override;

private:
    std::u16string m_sText;
    Core::StrongPtr<Font> m_pFont;
    float m_fTextScale = 1.0f;
    int m_iHorizontalAlignment = 0;
    int m_iVerticalAlignment = 0;
    int m_iTextSetting = s_iUnset;
    int m_iDisplayMode = s_iUnset;
    bool m_bMultiline = false;
    bool m_bFit = false;
    bool m_bTextOffset = false;
    Math::Vector2 m_vTextOffset;
    bool m_bRefresh = false;
};

} // namespace Corvane::Graphics
