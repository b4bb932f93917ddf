#pragma once
// The wire side of a peer, on ENet: its UDP socket, the systems it is linked to and their handshakes, the
// offline pings, and the hand-over of queued messages. It turns what happens on the wire into the packets
// the peer hands its user (the notices 16 to 28 and the systems' messages), appended to the peer's queue.
// Owned by its peer; serviced only when the peer is called (Receive, an IMMEDIATE send, a sleep).
//
// On the wire:
// - one ENet host per started peer, bound without address reuse (a taken port fails the start) and with
//   broadcast on; ENet channels 0-31 carry the ordering channels, s_uUnorderedChannel the unordered
//   messages and s_uControlChannel the handshake (HandshakeMessage) and nothing else;
// - every datagram the socket receives passes Intercept first: the peer's offline datagrams
//   (OfflineDatagram) are answered or reported there, the rest goes on to ENet;
// - a connection is reported (16, 19) only after its handshake; a close with notice reaches the other side
//   as ENet's disconnect carrying s_uNoticeData (21 there), anything else as a loss (22); a system silent
//   for the time-out is lost (22) whatever ENet thinks, and an attempt unanswered for its attempts times
//   their interval fails (17).

#include "Platform/RakNet/NetTrace.h"
#include "Platform/RakNet/NetworkSimulator.h"
#include "Platform/RakNet/PacketPriority.h"
#include "Platform/RakNet/RemoteSystem.h"
#include "Platform/RakNet/SocketDescriptor.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetEvent;
struct _ENetPeer;
struct _ENetPacket;

namespace RakNet
{

struct AddressOrGUID;
struct HandshakeMessage;
class PacketLogger;
struct OfflineDatagram;
struct Packet;
struct PeerSettings;

class PeerTransport
{
public:
    static constexpr std::uint8_t s_uUnorderedChannel = OutgoingQueue::s_uUnorderedChannel;
    static constexpr std::uint8_t s_uControlChannel = s_uUnorderedChannel + 1;
    static constexpr std::uint32_t s_uNoticeData = 0x47574443; // "GWDC"

    enum StartResult
    {
        E_STARTED,
        E_PORT_IN_USE,
        E_FAILED
    };
    enum ConnectResult
    {
        E_ATTEMPT_STARTED,
        E_BAD_ADDRESS,
        E_ALREADY_CONNECTED,
        E_ATTEMPT_IN_PROGRESS,
        E_NO_FREE_LINK
    };

    // The loggers are told of every message handed to ENet or taken from it on a data channel.
    PeerTransport(const PeerSettings& oSettings, std::deque<Packet*>& oIncoming,
                  const std::vector<PacketLogger*>& vLoggers);
    PeerTransport(const PeerTransport&) = delete;
    PeerTransport& operator=(const PeerTransport&) = delete;
    ~PeerTransport();

    StartResult Start(const SocketDescriptor& oDescriptor);
    // Every connection is closed with notice; waits up to uBlockMs for the notices to be taken.
    void Stop(TimeMS uBlockMs);
    bool IsActive() const { return m_pHost != nullptr; }

    ConnectResult Connect(const std::string& sHost, std::uint16_t uGamePort, const std::string& sPassword,
                          TimeMS uWindowMs);
    // Ends a connection, or an attempt: with notice it leaves once what was queued before has gone.
    void Close(RemoteSystem& oSystem, bool bNotify);
    void Send(RemoteSystem& oSystem, std::shared_ptr<const std::vector<std::uint8_t>> pBytes,
              PacketPriority ePriority, PacketReliability eReliability, int iOrderingChannel);
    bool Ping(const std::string& sHost, std::uint16_t uGamePort, bool bOnlyIfOpen);

    // Takes what the wire brought, runs the deadlines and hands over what may go.
    void Service();
    // Hands over what may go and sends it.
    void Flush();
    // Flush, or Service, for every started peer of the process.
    static void FlushAll();
    static void ServiceAll();

    // A system by GUID or address; connected ones only unless bAny.
    RemoteSystem* Find(const AddressOrGUID& oTarget, bool bAny = false) const;
    // The connected systems, in the order they connected.
    std::vector<RemoteSystem*> GetConnected() const;
    // Calls fnVisit for each connected system in the order they appeared, without the list GetConnected
    // builds and sorts: for a per-frame sum whose order does not matter.
    template <typename Visit> void ForEachConnected(Visit&& fnVisit) const
    {
        for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
        {
            if (pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED)
            {
                fnVisit(static_cast<const RemoteSystem&>(*pSystem));
            }
        }
    }
    std::uint16_t CountConnected(bool bIncomingOnly) const;
    // The bound address, with the game's port.
    SystemAddress GetBoundAddress() const;
    NetworkSimulator& GetSimulator() { return m_oSimulator; }
    enum RoundTrip
    {
        E_ROUND_TRIP_MEAN,
        E_ROUND_TRIP_LAST,
        E_ROUND_TRIP_LOWEST
    };
    // A system's round trip as the transport measures it, plus the simulator's extra ping, in ms.
    std::uint32_t GetRoundTrip(const RemoteSystem& oSystem, RoundTrip eKind) const;
    // The peer's bandwidth limit, for every system.
    void ApplyBandwidthLimit();
    // A system's time-out (null: every system's), in ms of silence.
    void SetTimeout(RemoteSystem* pSystem, TimeMS uTimeout);

private:
    static int Intercept(_ENetHost* pHost, _ENetEvent* pEvent);
    int OnDatagram();
    void OnOffline(const OfflineDatagram& oDatagram, const SystemAddress& oWire);
    void HandleEvent(const _ENetEvent& oEvent);
    void OnLinkUp(_ENetPeer* pLink);
    void OnLinkDown(_ENetPeer* pLink, std::uint32_t uData);
    void OnData(_ENetPeer* pLink, std::uint8_t uChannel, _ENetPacket* pPacket);
    void OnControl(RemoteSystem& oSystem, const std::uint8_t* pData, std::size_t uSize);
    void OnHello(RemoteSystem& oSystem, const HandshakeMessage& oHello);
    void OnWelcome(RemoteSystem& oSystem, const HandshakeMessage& oWelcome);
    void OnRefused(RemoteSystem& oSystem, const HandshakeMessage& oRefusal);
    void Refuse(RemoteSystem& oSystem, std::uint8_t uReason);
    void SendControl(RemoteSystem& oSystem, const std::vector<std::uint8_t>& vBytes);
    void CheckDeadlines(Time uNow);
    void HandOver(RemoteSystem& oSystem, Time uNow);
    void Report(std::uint8_t uId, const RemoteSystem& oSystem);
    // Ends the link at once, without a word to the other side, and forgets the system.
    void Drop(RemoteSystem& oSystem);
    void SendDatagram(const SystemAddress& oWire, const std::vector<std::uint8_t>& vBytes,
                      const char* szKind);
    SystemAddress ToGameAddress(const SystemAddress& oWire) const;
    RemoteSystem* FindByLink(const _ENetPeer* pLink) const;
    void LogMessage(const SystemAddress& oRemote, std::size_t uBytes, bool bSend) const;

    const PeerSettings& m_oSettings;
    std::deque<Packet*>& m_oIncoming;
    const std::vector<PacketLogger*>& m_vLoggers;
    _ENetHost* m_pHost = nullptr;
    std::uint16_t m_uWirePort = 0;
    std::vector<std::unique_ptr<RemoteSystem>> m_vSystems; // in the order they appeared
    NetworkSimulator m_oSimulator;
    NetTrace m_oTrace;
};

} // namespace RakNet
