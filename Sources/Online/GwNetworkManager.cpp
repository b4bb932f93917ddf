#include "Sources/Online/GwNetworkManager.h"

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
