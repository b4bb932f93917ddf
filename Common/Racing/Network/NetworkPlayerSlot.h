#pragma once
// One of the session's four player slots: the peer in it (unassigned when the slot is free), the name its
// player gave (text a peer chose: shown, never used to name anything), and what the race needs of it. The
// slot's index is the player's number in the session and the network id of the truck that player drives.
// Held by the session manager.

#include "Common/Racing/Network/NetworkPlayerData.h"
#include "Platform/RakNet/RakNetGUID.h"

#include <cstdint>
#include <memory>
#include <string>

struct NetworkPlayerSlot
{
    bool IsOccupied() const { return m_oPeer != RakNet::UNASSIGNED_RAKNET_GUID; }
    // A free slot: no peer, no name, value and ready 0, the player data reset.
    void Clear();

    RakNet::RakNetGUID m_oPeer;
    std::u16string m_sName;
    std::uint32_t m_uValue = 0;
    std::uint8_t m_bReady = 0; // the peer finished loading the race level
    std::unique_ptr<NetworkPlayerData> m_pPlayerData;
};
