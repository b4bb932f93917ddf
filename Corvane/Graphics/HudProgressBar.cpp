/*
 * Adds a fill ratio, a mode and a mask offset to a panel. Create puts the fill back to 0, so a
 * fill set before it is lost.
 */
#include "Corvane/Graphics/HudProgressBar.h"

#include "Corvane/Core/DataCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Corvane::Graphics
{

int HudProgressBar::Create(const HudNodeDesc& oDesc)
{
    HudPanel::Create(oDesc);
    m_iMode = oDesc.m_iProgressBarMode;
    m_vMaskOffset = oDesc.m_vMaskOffset;
    m_fFillRatio = 0.0f;
    return 0;
}

void HudProgressBar::SetFillRatio(float fRatio)
{
    // NaN compares false with both bounds, so clamp would pass it through; the last fill stays
    // instead.
    if (CV_TEST(!std::isnan(fRatio)))
    {
        m_fFillRatio = std::clamp(fRatio, 0.0f, 1.0f);
    }
}

void HudProgressBar::AppendDumpState(std::string& sLine) const
{
    HudPanel::AppendDumpState(sLine);
    char szState[128];
    std::snprintf(szState, sizeof(szState), " mode=%d mask=(%g,%g)", m_iMode,
                  static_cast<double>(m_vMaskOffset.x), static_cast<double>(m_vMaskOffset.y));
    sLine += szState;
    AppendNumber(sLine, "fill", m_fFillRatio);
}

} // namespace Corvane::Graphics
