/*
 * Looks up the movies and labels of one wait screen line, the stamp first, then the player's movie
 * with its name pair and status label. Each stamp gets the same text and starts hidden, so binding
 * alone marks nobody as the local player.
 */
#include "Common/Racing/Hud/WaitLine.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

using namespace Corvane;

int WaitLine::Bind(int iIndex, Graphics::FlashRenderer* pWaitScreen)
{
    const int iNumber = iIndex + 1;
    if ((m_pStamp = HudNodes::FindMovie(pWaitScreen, Sprintf("Stamp%d", {iNumber}))) == nullptr)
    {
        return CV_E_FAILED;
    }
    if (Graphics::HudTextLabel* pPlayer = HudNodes::FindLabel(m_pStamp, "TXT_Player"))
    {
        pPlayer->SetText(HudNodes::GetText("STD_PLAYER_1_SHORT"));
    }
    m_pStamp->SetVisible(false);
    if ((m_pPlayer = HudNodes::FindMovie(pWaitScreen, Sprintf("Player%d", {iNumber}))) == nullptr ||
        BindLabelPair(m_pPlayer, "TXT_Name", m_xName) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_pInfo = HudNodes::FindLabel(m_pPlayer, "TXT_Info_Player");
    // The status label is required, unlike the stamp's "TXT_Player", which may be absent.
    return m_pInfo != nullptr ? CV_OK : CV_E_FAILED;
}
