/*
 * Keeps a text and its shadow in step by holding two label pointers and repeating each operation
 * on both. Bind looks the pair up by name, while SetLabels takes a pair already found. The setters
 * then loop over the two pointers and skip a null one, so they can be called before binding or
 * after a failed Bind; Refresh needs both labels.
 */
#include "Sources/FrontEnd/ShadowedLabel.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <initializer_list>

using namespace Corvane;

namespace
{

Graphics::HudTextLabel* FindLabel(const Graphics::HudNode* pParent, std::string_view sName)
{
    return pParent ? Graphics::HudNodeCast<Graphics::HudTextLabel>(pParent->GetChild(sName, true)) : nullptr;
}

} // namespace

int ShadowedLabel::Bind(Graphics::HudNode* pParent, std::string_view sName)
{
    m_pLabel = FindLabel(pParent, sName);
    // A string_view cannot be joined with +, hence the string; the temporary lives until FindLabel
    // returns.
    m_pShadow = FindLabel(pParent, std::string(sName) + "_S");
    return m_pLabel && m_pShadow ? CV_OK : CV_E_FAILED;
}

int ShadowedLabel::SetLabels(Graphics::HudTextLabel* pLabel, Graphics::HudTextLabel* pShadow)
{
    // Tested before either member is written, so a refused pair leaves the former one in use.
    if (pLabel == nullptr || pShadow == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pLabel = pLabel;
    m_pShadow = pShadow;
    return CV_OK;
}

void ShadowedLabel::SetVisible(bool bVisible)
{
    for (Graphics::HudTextLabel* pLabel : {m_pLabel, m_pShadow})
    {
        if (pLabel)
        {
            pLabel->SetVisible(bVisible);
        }
    }
}

void ShadowedLabel::SetText(const std::u16string& sText)
{
    for (Graphics::HudTextLabel* pLabel : {m_pLabel, m_pShadow})
    {
        if (pLabel)
        {
            pLabel->SetText(sText);
        }
    }
}

void ShadowedLabel::SetMultiline(bool bMultiline)
{
    for (Graphics::HudTextLabel* pLabel : {m_pLabel, m_pShadow})
    {
        if (pLabel)
        {
            pLabel->SetMultiline(bMultiline);
        }
    }
}

void ShadowedLabel::SetFit(bool bFit)
{
    for (Graphics::HudTextLabel* pLabel : {m_pLabel, m_pShadow})
    {
        if (pLabel)
        {
            pLabel->SetFit(bFit);
        }
    }
}

void ShadowedLabel::Refresh()
{
    if (m_pLabel && m_pShadow)
    {
        m_pLabel->SetRefresh(true);
        m_pShadow->SetRefresh(true);
    }
}
