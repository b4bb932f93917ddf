/*
 * Ties one row of a results table's movie to the pointers and label pairs through which the row is
 * filled and highlighted. Bind looks the symbols up in a fixed order and stores them as it goes,
 * so its result must be checked before the whole row is used. SetSelected depends on the highlight
 * and the clip names that Bind stored, and does nothing while no highlight is bound.
 */
#include "Common/Racing/Hud/ResultLine.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/WSprintf.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <algorithm>

using namespace Corvane;

namespace
{

constexpr int s_iOwnHighlights = 3; // lines with a highlight of their own; the others share "pos4"

// The stamp of a local player beside line N: its short name shown, its clip stopped; null when missing.
Graphics::FlashRenderer* BindStamp(Graphics::FlashRenderer* pTable, const std::string& sName,
                                   const char* szPlayerKey)
{
    Graphics::FlashRenderer* pStamp = HudNodes::FindMovie(pTable, sName);
    if (pStamp == nullptr)
    {
        return nullptr;
    }
    // The label is optional: a stamp without "TXT_Player" still counts as bound, and only a
    // missing stamp movie makes the line fail.
    if (Graphics::HudTextLabel* pPlayer = HudNodes::FindLabel(pStamp, "TXT_Player"))
    {
        pPlayer->SetText(HudNodes::GetText(szPlayerKey));
    }
    pStamp->Stop();
    return pStamp;
}

} // namespace

int ResultLine::Bind(Graphics::FlashRenderer* pTable, int iIndex)
{
    const int iNumber = iIndex + 1;
    Graphics::FlashRenderer* pLine = HudNodes::FindMovie(pTable, Sprintf("Line%d", {iNumber}));
    Graphics::FlashRenderer* pSelect = HudNodes::FindMovie(pLine, "Select");
    // Tested before any member is written, so a table without this line or its highlight leaves
    // the struct as it was.
    if (pSelect == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pLine = pLine;
    m_pSelect = pSelect;
    m_iIndex = iIndex;
    m_sIdleLabel = "idle";
    // Lines past the third share one clip: iIndex 1 gives min(2, 4), so "pos2", and iIndex 6 gives
    // min(7, 4), so "pos4".
    m_sPositionLabel = Sprintf("pos%d", {std::min(iNumber, s_iOwnHighlights + 1)});
    // The test stops at the first missing stamp: without the first one, the second is not looked
    // up and m_pStamp2 keeps its former value.
    if (!(m_pStamp1 = BindStamp(pTable, Sprintf("Stamp1_%d", {iNumber}), "STD_PLAYER_1_SHORT")) ||
        !(m_pStamp2 = BindStamp(pTable, Sprintf("Stamp2_%d", {iNumber}), "STD_PLAYER_2_SHORT")))
    {
        return CV_E_FAILED;
    }
    if (BindLabelPair(m_pLine, "TXT_UserName", m_xUserName) != CV_OK ||
        BindLabelPair(m_pLine, "TXT_Position", m_xPosition) != CV_OK)
    {
        return CV_E_FAILED;
    }
    m_xPosition.SetText(Core::Utf8ToUtf16(Sprintf("%d", {iNumber})));
    // The table holds pointers to the members, so that the loop binds the struct's own pairs and
    // not copies of them.
    for (auto& [szName, pPair] :
         {std::pair{"TXT_NewPoints", &m_xNewPoints}, std::pair{"TXT_Score_Old", &m_xScoreOld},
          std::pair{"TXT_Score_New", &m_xScoreNew}, std::pair{"TXT_Time", &m_xTime}})
    {
        if (BindLabelPair(m_pLine, szName, *pPair) != CV_OK)
        {
            return CV_E_FAILED;
        }
    }
    return CV_OK;
}

void ResultLine::SetSelected(bool bSelected) const
{
    if (m_pSelect != nullptr)
    {
        m_pSelect->PlayThenPause(bSelected ? m_sPositionLabel : m_sIdleLabel, "");
    }
}
