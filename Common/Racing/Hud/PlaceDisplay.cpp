/*
 * Shows the final place by choosing a clip of one movie, with a number for the places that have no
 * clip of their own. Create settles the size and finds the number label; Show can then be called
 * for a rank counted from 0.
 */
#include "Common/Racing/Hud/PlaceDisplay.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Graphics/HudTextLabel.h"

using namespace Corvane;

namespace
{

constexpr int s_iQuickRace = 1;
constexpr float s_fSplitQuickRaceScale = 0.75f;

bool IsTwoPlayerQuickRace()
{
    return g_pRcRaceManager != nullptr && g_pRcRaceManager->GetSessionType() == s_iQuickRace &&
           g_pRcRaceManager->GetLocalPlayerCount() == 2;
}

} // namespace

int PlaceDisplay::Create(const char* szPath, Graphics::HudNode* pParent)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_iPivot = 0;
    oDesc.m_iParentPivot = 0;
    // The scale is part of the description the renderer is created from, so it has to be chosen
    // before CreateMovieUnder.
    if (IsTwoPlayerQuickRace())
    {
        oDesc.m_vScale = Math::Vector2(s_fSplitQuickRaceScale, s_fSplitQuickRaceScale);
    }
    if (const int iResult = HudNodes::CreateMovieUnder(szPath, oDesc, pParent, m_pRenderer))
    {
        return iResult;
    }
    m_pNumber = HudNodes::FindLabel(m_pRenderer.Get(), "TXT_Number");
    return m_pNumber != nullptr ? CV_OK : CV_E_FAILED;
}

void PlaceDisplay::Show(int iRank) const
{
    static const char* const s_aszPodium[] = {"FirstPlace", "SecondPlace", "ThirdPlace"};
    if (!m_pRenderer)
    {
        return;
    }
    if (iRank == -1)
    {
        m_pRenderer->AutoPlay("loose");
        return;
    }
    if (iRank >= 0 && iRank < 3)
    {
        m_pRenderer->AutoPlay(s_aszPodium[iRank]);
        return;
    }
    // Ranks 0 to 2 have returned above, so the number is written from fourth place on: rank 3
    // shows "4".
    m_pRenderer->AutoPlay("idle");
    if (m_pNumber != nullptr)
    {
        m_pNumber->SetText(WSprintf(u"%d", {iRank + 1}));
    }
}
