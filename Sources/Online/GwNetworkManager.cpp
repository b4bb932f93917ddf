#include "Sources/Online/GwNetworkManager.h"

#include "Common/Racing/Race/RcRaceManager.h"
#include "Sources/Online/GwNetworkPlayerData.h"

#include <algorithm>

void GwNetworkManager::SetRaceChoice(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                                     std::uint32_t uOpponents)
{
    if (g_pRcRaceManager != nullptr)
    {
        g_pRcRaceManager->SelectRace(uRace, uPath, uLaps, uOpponents);
        m_sRaceLevelName = g_pRcRaceManager->GetSelectedLevelFile();
    }
}

void GwNetworkManager::SetPlayerTruck(std::uint8_t uSlot, std::uint32_t uTruck, std::uint32_t uColor,
                                      const std::uint8_t* pBytes, std::uint32_t uByteCount)
{
    const NetworkPlayerSlot* pSlot = GetSlot(uSlot);
    auto* pData = pSlot != nullptr ? dynamic_cast<GwNetworkPlayerData*>(pSlot->m_pPlayerData.get()) : nullptr;
    if (pData == nullptr)
    {
        return;
    }
    pData->m_uTruck = uTruck;
    pData->m_uColor = uColor;
    pData->m_uByteCount = pBytes != nullptr ? std::min(uByteCount, GwNetworkPlayerData::s_uSetupLength) : 0;
    pData->m_auBytes.fill(0);
    if (pBytes != nullptr)
    {
        std::copy_n(pBytes, pData->m_uByteCount, pData->m_auBytes.begin());
    }
    if (g_pRcRaceManager != nullptr)
    {
        g_pRcRaceManager->SetRacerTruck(uSlot, uTruck, uColor, pData->m_auBytes.data());
    }
}

const GwNetworkPlayerData* GwNetworkManager::GetPlayerTruck(std::uint8_t uSlot) const
{
    const NetworkPlayerSlot* pSlot = GetSlot(uSlot);
    return pSlot != nullptr ? dynamic_cast<const GwNetworkPlayerData*>(pSlot->m_pPlayerData.get()) : nullptr;
}

std::unique_ptr<NetworkPlayerData> GwNetworkManager::CreatePlayerData()
{
    return std::make_unique<GwNetworkPlayerData>();
}

int GwNetworkManager::Update()
{
    const int iResult = RakNetNetworkManager::Update();
    if (m_iReadyAtPlayers > 0 && IsInLobby() && GetPlayerCount() >= m_iReadyAtPlayers &&
        !IsPlayerReady(GetLocalPlayerSlot()))
    {
        ToggleReady();
    }
    return iResult;
}
