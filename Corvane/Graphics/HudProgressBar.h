#pragma once
// A gauge of the HUD: a textured panel filled to a share of its length, cut by a mask that lies beside the
// gauge's rectangle in the same texture. Owned like any node; the game sets the fill every frame.
// Headless: the fill, the mode and the mask's place are kept, and the dump shows them.

#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Math/Vector2.h"

namespace Corvane::Graphics
{

class HudProgressBar : public HudPanel
{
    CV_CLASS_RECORD(HudProgressBar, HudPanel);

public:
    using HudPanel::HudPanel;

    // Takes the panel's fields and the description's progress-bar mode and mask offset; empty at first.
    // Always 0.
    int Create(const HudNodeDesc& oDesc) override;

    // 0 (empty) to 1 (full); values outside are clamped, a value that is no number is refused (reported)
    // and the fill stays.
    void SetFillRatio(float fRatio);
    float GetFillRatio() const { return m_fFillRatio; }
    // How the bar fills: a value of the engine's progress-bar modes, kept as given.
    int GetMode() const { return m_iMode; }
    // Texels from the gauge's rectangle origin to its mask's.
    const Math::Vector2& GetMaskOffset() const { return m_vMaskOffset; }

protected:
    // The panel's, then " mode=n mask=(x,y) fill=f".
    void AppendDumpState(std::string& sLine) const override;

private:
    float m_fFillRatio = 0.0f;
    int m_iMode = 0;
    Math::Vector2 m_vMaskOffset;
};

} // namespace Corvane::Graphics
