#pragma once
// What a peer's user set and its transport reads: the peer's identity and the rules it answers others by.
// Owned by the peer; its transport holds a reference.

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/NetEnvironment.h"
#include "Platform/RakNet/RakNetGUID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RakNet
{

struct PeerSettings
{
    RakNetGUID m_oGuid;
    NetEnvironment m_oEnvironment;
    std::uint16_t m_uMaxConnections = 0; // Startup's, incoming and outgoing together
    std::uint16_t m_uMaxIncoming = 0;
    TimeMS m_uTimeout = 10000;                    // ms of silence after which a connection is lost
    TimeMS m_uUnreliableTimeout = 0;              // ms an unreliable message may wait; 0 for ever
    std::string m_sIncomingPassword;              // what a connecting system's HELLO must carry
    std::vector<std::uint8_t> m_vOfflineResponse; // what a pong carries, at most 400 bytes
    std::uint64_t m_uBandwidthLimit = 0;          // bits per second and connection, 0 for none
};

} // namespace RakNet
