#pragma once
// A peer: one UDP socket, up to a few connections to other peers, and the packets it hands its user one at
// a time. Made with GetInstance and freed with DestroyInstance; used from one thread, which also services
// it: whatever the wire brought is taken at each Receive (and while RakSleep sleeps), and queued messages
// leave then, or at once for IMMEDIATE ones. The wire side is PeerTransport's; NetEnvironment says what the
// environment changes.
//
// Connections: Connect starts an attempt (asynchronous). The connecting side gets 16 once the other side
// accepted, or 17 when every attempt went unanswered, 18, 20 or 24 when it refused; the accepting side gets
// 19. A close with notice gives the other side 21, a close without notice (or a system gone silent) gives
// it 22 after the time-out. The peer's own notices and control messages never come from a system: a packet
// that claims one is dropped.
//
// Sends: a broadcast goes to every connected system but the target (an undefined target excludes none); a
// plain send goes to the target only.

#include "Platform/RakNet/AddressOrGUID.h"
#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/PacketPriority.h"
#include "Platform/RakNet/PeerSettings.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/RakNetStatistics.h"
#include "Platform/RakNet/SocketDescriptor.h"
#include "Platform/RakNet/SystemAddress.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace RakNet
{

class BitStream;
class PacketLogger;
class PeerTransport;
class PluginInterface2;
class RemoteSystem;
struct Packet;

enum StartupResult
{
    RAKNET_STARTED,
    RAKNET_ALREADY_STARTED,
    INVALID_SOCKET_DESCRIPTORS,
    INVALID_MAX_CONNECTIONS,
    SOCKET_PORT_ALREADY_IN_USE,
    SOCKET_FAILED_TO_BIND
};

enum ConnectionAttemptResult
{
    CONNECTION_ATTEMPT_STARTED,
    INVALID_PARAMETER,
    CANNOT_RESOLVE_DOMAIN_NAME,
    ALREADY_CONNECTED_TO_ENDPOINT,
    CONNECTION_ATTEMPT_ALREADY_IN_PROGRESS
};

enum ConnectionState
{
    IS_PENDING,
    IS_CONNECTING,
    IS_CONNECTED,
    IS_DISCONNECTING,
    IS_SILENTLY_DISCONNECTING,
    IS_DISCONNECTED,
    IS_NOT_CONNECTED
};

class RakPeerInterface
{
public:
    static RakPeerInterface* GetInstance();
    // Shuts the peer down at once and frees it; null is ignored.
    static void DestroyInstance(RakPeerInterface* pPeer);

    RakPeerInterface(const RakPeerInterface&) = delete;
    RakPeerInterface& operator=(const RakPeerInterface&) = delete;
    ~RakPeerInterface();

    // Binds the first descriptor's port (a taken port fails: SOCKET_PORT_ALREADY_IN_USE) for at most
    // uMaxConnections connections, incoming and outgoing together; none is accepted from others until
    // SetMaximumIncomingConnections. The thread priority is for a threaded peer; this one has no thread.
    StartupResult Startup(unsigned int uMaxConnections, SocketDescriptor* pDescriptors, unsigned int uCount,
                          int iThreadPriority = -99999);
    bool IsActive() const;
    // Closes every connection with notice, waits up to uBlockDurationMs for the notices to leave, then
    // closes the socket. Packets not yet taken are freed.
    void Shutdown(unsigned int uBlockDurationMs, unsigned char uOrderingChannel = 0,
                  PacketPriority ePriority = LOW_PRIORITY);

    void SetMaximumIncomingConnections(unsigned short uCount);
    unsigned short GetMaximumIncomingConnections() const { return m_oSettings.m_uMaxIncoming; }
    unsigned short NumberOfConnections() const;
    unsigned int GetMaximumNumberOfPeers() const { return m_oSettings.m_uMaxConnections; }
    // What a connecting system must give; empty (the default) for none.
    void SetIncomingPassword(const char* pPassword, int iLength);
    // Silence after which a connection is lost, for one system or (unassigned) every system and the next.
    void SetTimeoutTime(TimeMS uTimeMs, const SystemAddress& oTarget);
    TimeMS GetTimeoutTime(const SystemAddress& oTarget) const;
    // How long an unreliable message may wait to be sent; 0 (the default) for ever.
    void SetUnreliableTimeout(TimeMS uTimeMs) { m_oSettings.m_uUnreliableTimeout = uTimeMs; }

    // Starts an attempt to connect: uAttemptCount attempts uAttemptIntervalMs apart, then 17. The public key,
    // socket index and time-out are for a secured, multi-socket peer; this one has neither.
    ConnectionAttemptResult Connect(const char* szHost, unsigned short uPort, const char* pPassword,
                                    int iPasswordLength, void* pPublicKey = nullptr,
                                    unsigned int uSocketIndex = 0, unsigned int uAttemptCount = 12,
                                    unsigned int uAttemptIntervalMs = 500, TimeMS uTimeoutMs = 0);
    // Closes a connection (or cancels an attempt); with notice the system gets 21 once what was sent before
    // has left. The channel and priority of the notice are for a peer that orders it among the messages.
    void CloseConnection(const AddressOrGUID& oTarget, bool bSendDisconnectionNotification,
                         unsigned char uOrderingChannel = 0, PacketPriority ePriority = LOW_PRIORITY);
    ConnectionState GetConnectionState(const AddressOrGUID& oTarget) const;
    // Up to *pCount addresses of connected systems; *pCount becomes how many. False while not active.
    bool GetConnectionList(SystemAddress* pAddresses, unsigned short* pCount) const;

    // The message's first byte is its id. Returns a receipt number, 0 for a send refused (not active, no
    // bytes).
    std::uint32_t Send(const char* pData, int iLength, PacketPriority ePriority,
                       PacketReliability eReliability, char cOrderingChannel, const AddressOrGUID& oTarget,
                       bool bBroadcast, std::uint32_t uForceReceiptNumber = 0);
    std::uint32_t Send(const BitStream* pStream, PacketPriority ePriority, PacketReliability eReliability,
                       char cOrderingChannel, const AddressOrGUID& oTarget, bool bBroadcast,
                       std::uint32_t uForceReceiptNumber = 0);
    // Services the peer, calls every plugin's Update, then hands out the next packet no plugin kept; null
    // when none is left (and while not active). The caller frees it with DeallocatePacket.
    Packet* Receive();
    void DeallocatePacket(Packet* pPacket);
    Packet* AllocatePacket(unsigned int uDataSize);
    // The packet comes out of Receive as if it had arrived (through the plugins), first or last.
    void PushBackPacket(Packet* pPacket, bool bPushAtHead);

    // Plugins see packets in the order they were attached; attaching one twice does nothing. The peer does
    // not own them, but tells them when it goes: a plugin that goes first is detached first. A packet
    // logger among them hears of every message sent or received (OnInternalPacket, its bytes as bits).
    void AttachPlugin(PluginInterface2* pPlugin);
    void DetachPlugin(PluginInterface2* pPlugin);

    RakNetGUID GetMyGUID() const { return m_oSettings.m_oGuid; }
    // The bound address with the game's port; unassigned while not active.
    SystemAddress GetMyBoundAddress(int iSocketIndex = 0) const;
    // The GUID of a connected system; this peer's own for the unassigned address, unassigned for a system
    // not connected.
    RakNetGUID GetGuidFromSystemAddress(const SystemAddress& oAddress) const;
    SystemAddress GetSystemAddressFromGuid(const RakNetGUID& oGuid) const;
    // The uIndex-th connected system, in the order they connected; unassigned past the last.
    SystemAddress GetSystemAddressFromIndex(unsigned int uIndex) const;
    RakNetGUID GetGUIDFromIndex(unsigned int uIndex) const;

    // An offline ping: the system answers with a pong (28) carrying its offline ping response, unless
    // bOnlyReplyOnAcceptingConnections is set and it accepts no further incoming connection.
    bool Ping(const char* szHost, unsigned short uPort, bool bOnlyReplyOnAcceptingConnections,
              unsigned int uSocketIndex = 0);
    // What pongs carry, cut at 400 bytes; null or 0 for nothing.
    void SetOfflinePingResponse(const char* pData, unsigned int uLength);
    void GetOfflinePingResponse(char** ppData, unsigned int* pLength);

    // Round trips to a system, in ms (the simulator's extra ping included); -1 for a system not connected.
    int GetAveragePing(const AddressOrGUID& oTarget) const;
    int GetLastPing(const AddressOrGUID& oTarget) const;
    int GetLowestPing(const AddressOrGUID& oTarget) const;
    // A connected system's traffic, or (unassigned) the sum over all of them (the loss the largest); null
    // for a system not connected. Fills pStatistics, or the peer's own buffer without one.
    RakNetStatistics* GetStatistics(const SystemAddress& oAddress, RakNetStatistics* pStatistics = nullptr);
    bool GetStatistics(unsigned int uIndex, RakNetStatistics* pStatistics);

    // NetworkSimulator: fLoss 0..1, pings in ms; all 0 switch it off.
    void ApplyNetworkSimulator(float fPacketLoss, unsigned short uMinExtraPing,
                               unsigned short uExtraPingVariance);
    bool IsNetworkSimulatorActive() const;
    // Bits per second that each connection may send; 0 for no limit.
    void SetPerConnectionOutgoingBandwidthLimit(unsigned int uMaxBitsPerSecond);

private:
    RakPeerInterface();

    // The systems a send reaches.
    std::vector<RemoteSystem*> GetTargets(const AddressOrGUID& oTarget, bool bBroadcast) const;
    // Calls the plugins' connection hooks for the notice a packet carries.
    void CallConnectionHooks(Packet* pPacket);
    Packet* PopPacket();
    void FreeQueuedPackets();

    PeerSettings m_oSettings;
    std::deque<Packet*> m_oIncoming;
    std::vector<PacketLogger*>
        m_vLoggers; // the attached plugins that log the traffic; the transport tells them
    std::unique_ptr<PeerTransport> m_pTransport;
    std::vector<PluginInterface2*> m_vPlugins;
    RakNetStatistics m_oStatistics;
    std::uint32_t m_uNextReceipt = 1;
};

} // namespace RakNet
