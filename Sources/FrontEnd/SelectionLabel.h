#pragma once
// A selector caption of the selection page: a label pair with a third label; the texts and the visibility go
// to all three, the binding and the refresh to the pair only. The labels belong to the selector's Flash
// symbol.

#include "Sources/FrontEnd/ShadowedLabel.h"

namespace Corvane::Graphics
{
class FlashRenderer;
}

class SelectionLabel : public ShadowedLabel
{
public:
    // The selector's symbols "TXT_Selection" (the label), "TXT_SelectionA" (the shadow) and "TXT_SelectionC"
    // (the third). Without the renderer, the label or the shadow nothing is stored and the result is
    // CV_E_FAILED; otherwise all three are stored, the third even when missing (null), and the result is 0
    // when the third was found, else CV_E_FAILED.
    int BindSymbols(Corvane::Graphics::FlashRenderer* pRenderer);

    void SetVisible(bool bVisible) override;
    void SetText(const std::u16string& sText) override;
    void SetMultiline(bool bMultiline) override;
    void SetFit(bool bFit) override;

    Corvane::Graphics::HudTextLabel* GetThird() const { return m_pThird; }

private:
    Corvane::Graphics::HudTextLabel* m_pThird = nullptr;
};
