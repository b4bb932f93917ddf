#pragma once
// A text label of a Flash movie and its shadow twin (the symbol of the same name with "_S"): every text
// goes to both. The labels belong to the movie they were found in; the pair only points at them, and each
// operation skips a label that is missing, so a pair whose binding failed stays harmless.

#include <string>
#include <string_view>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudTextLabel;
} // namespace Corvane::Graphics

struct LabelPair
{
    void SetText(const std::u16string& sText) const;
    // The engine's text-label setting and display mode (Graphics::HudTextLabel).
    void SetTextSetting(int iSetting) const;
    void SetDisplayMode(int iMode) const;
    // When both labels are bound, marks both for a new layout, so that their glyphs follow the input device.
    void Refresh() const;
    bool IsBound() const { return m_pLabel != nullptr && m_pShadow != nullptr; }

    Corvane::Graphics::HudTextLabel* m_pLabel = nullptr;
    Corvane::Graphics::HudTextLabel* m_pShadow = nullptr;
};

// The pair becomes the renderer's text symbols sName and sName + "_S" (a symbol that is no text label
// counts as missing): 0 when both are there; CV_E_FAILED for a null renderer or a missing symbol, what was
// found stored all the same.
int BindLabelPair(Corvane::Graphics::FlashRenderer* pRenderer, std::string_view sName, LabelPair& xPair);
