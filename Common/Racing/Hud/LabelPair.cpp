/*
 * Applies each text operation to a label and its shadow together, so that the two cannot drift
 * apart. BindLabelPair fills the two pointers from a movie, and the setters then go through
 * ForEachLabel, which passes over a null one.
 */
#include "Common/Racing/Hud/LabelPair.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <initializer_list>

using namespace Corvane;

namespace
{

template <class Action> void ForEachLabel(const LabelPair& xPair, Action pAction)
{
    for (Graphics::HudTextLabel* pLabel : {xPair.m_pLabel, xPair.m_pShadow})
    {
        if (pLabel != nullptr)
        {
            pAction(*pLabel);
        }
    }
}

} // namespace

void LabelPair::SetText(const std::u16string& sText) const
{
    ForEachLabel(*this, [&sText](Graphics::HudTextLabel& oLabel) { oLabel.SetText(sText); });
}

void LabelPair::SetTextSetting(int iSetting) const
{
    ForEachLabel(*this, [iSetting](Graphics::HudTextLabel& oLabel) { oLabel.SetTextSetting(iSetting); });
}

void LabelPair::SetDisplayMode(int iMode) const
{
    ForEachLabel(*this, [iMode](Graphics::HudTextLabel& oLabel) { oLabel.SetDisplayMode(iMode); });
}

void LabelPair::Refresh() const
{
    // Stricter than the setters: with only one label of the pair found, nothing is refreshed.
    if (IsBound())
    {
        ForEachLabel(*this, [](Graphics::HudTextLabel& oLabel) { oLabel.SetRefresh(true); });
    }
}

int BindLabelPair(Graphics::FlashRenderer* pRenderer, std::string_view sName, LabelPair& xPair)
{
    if (pRenderer == nullptr)
    {
        return CV_E_FAILED;
    }
    // Both pointers are overwritten before the test, so binding again never keeps a label of an
    // earlier movie; "TXT_Track", for instance, looks for "TXT_Track" and "TXT_Track_S".
    xPair.m_pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol(sName));
    xPair.m_pShadow =
        Graphics::HudNodeCast<Graphics::HudTextLabel>(pRenderer->GetSymbol(std::string(sName) + "_S"));
    return xPair.IsBound() ? CV_OK : CV_E_FAILED;
}
