#include "Common/Racing/Network/RakNetNetworkManager.h"

#include "Corvane/Game/GameEngine.h"

#include <algorithm>

RakNetNetworkManager* RakNetNetworkManager::GetSession()
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    const bool bInSession = pEngine && pEngine->IsInNetworkSession();
    return bInSession ? dynamic_cast<RakNetNetworkManager*>(pEngine->GetNetworkManager()) : nullptr;
}

std::uint8_t RakNetNetworkManager::GetPlayerCount() const
{
    if (!IsNetworkStarted())
    {
        return 0;
    }
    return static_cast<std::uint8_t>(std::count(m_abSlotOccupied.begin(), m_abSlotOccupied.end(), true));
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

std::uint32_t RakNetNetworkManager::GetOccupiedSlotMask() const
{
    std::uint32_t uMask = 0;
    for (int iSlot = 0; IsNetworkStarted() && iSlot < s_iSlotCount; ++iSlot)
    {
        uMask |= m_abSlotOccupied[static_cast<std::size_t>(iSlot)] ? 1u << iSlot : 0u;
    }
    return uMask;
}

void RakNetNetworkManager::SetLocalPlayerSlot(std::uint8_t uSlot)
{
    if (uSlot < s_iSlotCount)
    {
        m_uLocalPlayerSlot = uSlot;
    }
}

void RakNetNetworkManager::SetHostSlot(int iSlot)
{
    m_iHostSlot = iSlot >= 0 && iSlot < s_iSlotCount ? iSlot : -1;
}

bool RakNetNetworkManager::IsPlayerLoaded(std::uint8_t uSlot) const
{
    return uSlot < s_iSlotCount && m_abSlotOccupied[uSlot] && m_abPlayerLoaded[uSlot];
}

const std::u16string& RakNetNetworkManager::GetPlayerName(std::uint8_t uSlot) const
{
    static const std::u16string s_sNone;
    return uSlot < s_iSlotCount && m_abSlotOccupied[uSlot] ? m_asPlayerNames[uSlot] : s_sNone;
}

void RakNetNetworkManager::SetPlayerName(int iSlot, const std::u16string& sName)
{
    if (iSlot >= 0 && iSlot < s_iSlotCount)
    {
        m_asPlayerNames[static_cast<std::size_t>(iSlot)] = sName;
    }
}

void RakNetNetworkManager::SetPlayerLoaded(int iSlot, bool bLoaded)
{
    if (iSlot >= 0 && iSlot < s_iSlotCount)
    {
        m_abPlayerLoaded[static_cast<std::size_t>(iSlot)] = bLoaded;
    }
}
