/*
 * Extends the shadowed label pair with a third text, so that a selector caption changes as one.
 * BindSymbols looks the three up in the selector's movie; each setter then hands its value to the
 * pair through the base class and repeats it on the third label when one is bound.
 */
#include "Sources/FrontEnd/SelectionLabel.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

using namespace Corvane;

namespace
{

Graphics::HudTextLabel* FindLabel(const Graphics::FlashRenderer& oRenderer, const char* szName)
{
    return Graphics::HudNodeCast<Graphics::HudTextLabel>(oRenderer.GetSymbol(szName));
}

} // namespace

int SelectionLabel::BindSymbols(Graphics::FlashRenderer* pRenderer)
{
    Graphics::HudTextLabel* pShadow = pRenderer ? FindLabel(*pRenderer, "TXT_SelectionA") : nullptr;
    Graphics::HudTextLabel* pLabel = pRenderer ? FindLabel(*pRenderer, "TXT_Selection") : nullptr;
    if (SetLabels(pLabel, pShadow) != CV_OK)
    {
        return CV_E_FAILED;
    }
    // A null renderer yields two null labels, which SetLabels rejects above, so the renderer can
    // be dereferenced from here on.
    m_pThird = FindLabel(*pRenderer, "TXT_SelectionC");
    return m_pThird ? CV_OK : CV_E_FAILED;
}

void SelectionLabel::SetVisible(bool bVisible)
{
    ShadowedLabel::SetVisible(bVisible);
    if (m_pThird)
    {
        m_pThird->SetVisible(bVisible);
    }
}

void SelectionLabel::SetText(const std::u16string& sText)
{
    ShadowedLabel::SetText(sText);
    if (m_pThird)
    {
        m_pThird->SetText(sText);
    }
}

void SelectionLabel::SetMultiline(bool bMultiline)
{
    ShadowedLabel::SetMultiline(bMultiline);
    if (m_pThird)
    {
        m_pThird->SetMultiline(bMultiline);
    }
}

void SelectionLabel::SetFit(bool bFit)
{
    ShadowedLabel::SetFit(bFit);
    if (m_pThird)
    {
        m_pThird->SetFit(bFit);
    }
}
