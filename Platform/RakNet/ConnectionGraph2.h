#pragma once
// Tells each connected peer about the others, so that the peers of a session end up connected each to
// each. When a connection is made, the new system gets the list of this peer's other connections and each
// of those gets the new system (ID_CONNECTION_GRAPH_SYSTEMS, reliable ordered, channel 0: a count of at
// most s_uMaxSystems, then per system its GUID, IPv4 address and port). Of two peers that learn of each
// other, only the one with the lower GUID connects, so that a pair never crosses two attempts and each
// link is reported once, as 16 on one side and 19 on the other. A list cut short, overlong or longer than
// s_uMaxSystems is dropped whole. Made with new, attached to the session's peer, owned by the session;
// main thread.

#include "Platform/RakNet/PluginInterface2.h"

#include <vector>

namespace RakNet
{

class ConnectionGraph2 : public PluginInterface2
{
public:
    static constexpr unsigned int s_uMaxSystems = 8;
    // Attempts and their interval of a connection to an announced system.
    static constexpr unsigned int s_uConnectAttempts = 12;
    static constexpr unsigned int s_uConnectIntervalMs = 500;

    PluginReceiveResult OnReceive(Packet* pPacket) override;
    void OnNewConnection(const SystemAddress& oAddress, RakNetGUID oGuid, bool bIncoming) override;

private:
    struct System
    {
        RakNetGUID m_oGuid;
        SystemAddress m_oAddress;
    };

    // The connected systems, but the one named.
    std::vector<System> ListOthers(RakNetGUID oExcept) const;
    void SendSystems(const std::vector<System>& vSystems, RakNetGUID oTarget);
    void ConnectTo(const System& oSystem);
};

} // namespace RakNet
