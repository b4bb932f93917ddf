#pragma once
// One system a peer is connected to, or connecting with: the transport's link, the handshake's progress,
// what waits to be sent and what was counted. Made and owned by the peer's transport from the first sign
// of the link to its end; the user sees it only once the handshake is done (E_CONNECTED).

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/OutgoingQueue.h"
#include "Platform/RakNet/PerSecondCounter.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/RakNetStatistics.h"
#include "Platform/RakNet/SystemAddress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct _ENetPeer;

namespace RakNet
{

struct Packet;

class RemoteSystem
{
public:
    enum State
    {
        E_STATE_CONNECTING,     // this peer asked for the link: until the other side's WELCOME
        E_STATE_AWAITING_HELLO, // the other side asked: until its HELLO
        E_STATE_CONNECTED,      // reported to the user
        E_STATE_CLOSING         // closed by this peer, the notice on its way
    };

    RemoteSystem(_ENetPeer* pLink, const SystemAddress& oAddress, bool bIncoming, Time uDeadline);
    RemoteSystem(const RemoteSystem&) = delete;
    RemoteSystem& operator=(const RemoteSystem&) = delete;
    ~RemoteSystem();

    _ENetPeer* m_pLink;
    SystemAddress m_oAddress; // with the game's port, as the user sees it
    RakNetGUID m_oGuid;       // unassigned until the handshake gave it
    State m_eState;
    bool m_bIncoming;
    Time m_uDeadline;          // ms: the handshake must be done by then (connecting states only)
    Time m_uLastReceive = 0;   // ms: the last datagram from the system
    Time m_uConnectedAt = 0;   // ms
    TimeMS m_uTimeout = 10000; // ms of silence after which the connection is lost
    std::string m_sPassword;   // the password this peer's HELLO carries
    OutgoingQueue m_oQueue;
    // Data that came before the WELCOME, handed out right after the connection's notice.
    std::vector<Packet*> m_vEarlyPackets;

    // The traffic counters, and the simulator's losses among the hand-overs.
    void Count(RNSPerSecondMetrics eMetric, Time uNow, std::uint64_t uBytes);
    void CountHandOver(Time uNow, bool bLost);
    void FillStatistics(Time uNow, RakNetStatistics& oStatistics) const;

private:
    std::array<PerSecondCounter, RNS_PER_SECOND_METRICS_COUNT> m_aCounters;
    PerSecondCounter m_oHandOvers;
    PerSecondCounter m_oLosses;
};

} // namespace RakNet
