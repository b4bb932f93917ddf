/*
 * Fills a lap line's label pointers from one symbol of the lap table, walking a small table of
 * names and stopping at the first one that is missing.
 */
#include "Common/Racing/Hud/LapLine.h"

#include "Common/Racing/Hud/HudNodes.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <utility>

using namespace Corvane;

int LapLine::Bind(Graphics::FlashRenderer* pSymbol)
{
    if (pSymbol == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pLine = pSymbol;
    const std::pair<const char*, Graphics::HudTextLabel**> aLabels[] = {
        {"TXT_Lap", &m_pLap},     {"TXT_Lap_Best", &m_pLapBest},       {"TXT_Timer", &m_pTimer},
        {"TXT_TOTAL", &m_pTotal}, {"TXT_TOTAL_Timer", &m_pTotalTimer}, {"TXT_Timer_Best", &m_pTimerBest}};
    for (const auto& [szName, ppLabel] : aLabels)
    {
        // The entry holds the address of the member, so this assignment stores the found label, or
        // null, in the line itself.
        if ((*ppLabel = HudNodes::FindLabel(pSymbol, szName)) == nullptr)
        {
            return CV_E_FAILED;
        }
        // The entry is recognised by the member it points to, not by its name.
        if (ppLabel == &m_pLap || ppLabel == &m_pLapBest)
        {
            (*ppLabel)->SetFit(true);
            (*ppLabel)->SetMultiline(false);
        }
    }
    return CV_OK;
}
