#include "Common/Racing/Network/RakNetNetworkManager.h"

#include <algorithm>

std::uint8_t RakNetNetworkManager::GetPlayerCount() const
{
    if (!IsNetworkStarted())
    {
        return 0;
    }
    return static_cast<std::uint8_t>(std::count(m_abSlotOccupied.begin(), m_abSlotOccupied.end(), true));
}

bool RakNetNetworkManager::IsSlotOccupied(int iSlot) const
{
    return iSlot >= 0 && iSlot < s_iSlotCount && m_abSlotOccupied[iSlot];
}

void RakNetNetworkManager::SetReadyEvent(int iEvent, bool bSet)
{
    if (iEvent >= 0 && iEvent < s_iReadyEventCount)
    {
        m_abReadyEvents[iEvent] = bSet;
    }
}

bool RakNetNetworkManager::IsReadyEventSet(int iEvent) const
{
    return iEvent >= 0 && iEvent < s_iReadyEventCount && m_abReadyEvents[iEvent];
}

void RakNetNetworkManager::SetSlotOccupied(int iSlot, bool bOccupied)
{
    if (iSlot >= 0 && iSlot < s_iSlotCount)
    {
        m_abSlotOccupied[iSlot] = bOccupied;
    }
}

void RakNetNetworkManager::SetHostSlot(int iSlot)
{
    m_iHostSlot = iSlot >= 0 && iSlot < s_iSlotCount ? iSlot : -1;
}
