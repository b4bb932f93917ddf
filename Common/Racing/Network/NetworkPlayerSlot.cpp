/*
 * Frees a slot but keeps its player data object, reset for reuse.
 */
#include "Common/Racing/Network/NetworkPlayerSlot.h"

void NetworkPlayerSlot::Clear()
{
    m_oPeer = RakNet::UNASSIGNED_RAKNET_GUID;
    m_sName.clear();
    m_uValue = 0;
    m_bReady = 0;
    if (m_pPlayerData)
    {
        m_pPlayerData->Reset();
    }
}
