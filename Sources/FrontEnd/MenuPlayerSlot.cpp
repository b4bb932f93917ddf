#include "Sources/FrontEnd/MenuPlayerSlot.h"

#include "Sources/Race/GwRaceManager.h"

void MenuPlayerSlot::Bind(std::uint8_t uPlayer)
{
    if (uPlayer == s_uUnbound)
    {
        if (m_uBoundPlayer != s_uUnbound)
        {
            m_pBody = nullptr;
            m_pPaint = nullptr;
            m_uTruckCount = 0;
            m_uBoundPlayer = s_uUnbound;
        }
        return;
    }
    if (g_pGwRaceManager == nullptr || uPlayer >= GwRaceManager::s_uMaxRacers)
    {
        return;
    }
    m_pBody = &g_pGwRaceManager->GetRacerBody(uPlayer);
    m_pPaint = &g_pGwRaceManager->EditRacerPaint(uPlayer);
    if (m_pPaint->m_iPresetIndex >= 0)
    {
        m_uPaintIndex = static_cast<std::uint32_t>(m_pPaint->m_iPresetIndex);
    }
    m_uBoundPlayer = uPlayer;
    m_uTruckIndex = static_cast<std::uint32_t>(m_pBody->m_iModel);
}
