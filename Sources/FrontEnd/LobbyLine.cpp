/*
 * Looks up the texts and ready marks of one lobby line by name in its movie clips and keeps them
 * in the line's members.
 */
#include "Sources/FrontEnd/LobbyLine.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <initializer_list>
#include <string>
#include <utility>

using namespace Corvane;

namespace
{

int BindPair(ShadowedLabel& oLabel, const Graphics::FlashRenderer& oClip, const std::string& sName,
             const std::string& sShadow)
{
    return oLabel.SetLabels(Graphics::HudNodeCast<Graphics::HudTextLabel>(oClip.GetSymbol(sName)),
                            Graphics::HudNodeCast<Graphics::HudTextLabel>(oClip.GetSymbol(sShadow)));
}

} // namespace

int LobbyLine::Bind(Graphics::FlashRenderer* pLineClip)
{
    // The control clip is not set here, so it must be in place before this call.
    if (pLineClip == nullptr || m_pControlClip == nullptr)
    {
        return CV_E_FAILED;
    }
    // Each shadow is named after its label, so TXT_Name pairs with TXT_Name_S; a failing pair ends
    // the loop with earlier pairs already set.
    for (const auto& [pLabel, szName] : {std::pair<ShadowedLabel*, const char*>{&m_xName, "TXT_Name"},
                                         {&m_xScore, "TXT_Score"},
                                         {&m_xTruck, "TXT_Truck"}})
    {
        if (BindPair(*pLabel, *pLineClip, szName, std::string(szName) + "_S"))
        {
            return CV_E_FAILED;
        }
    }
    // Stored before the check, so a failed call can leave either one null.
    m_pReady = pLineClip->GetSymbol("Ready");
    m_pReadyShadow = pLineClip->GetSymbol("Ready_S");
    if (m_pReady == nullptr || m_pReadyShadow == nullptr)
    {
        return CV_E_FAILED;
    }
    // These two names don't follow the _S pattern, hence the separate call; its code is returned
    // unchanged.
    return BindPair(m_xControls, *m_pControlClip, "TXT_ControlsA", "TXT_ControlsB");
}
