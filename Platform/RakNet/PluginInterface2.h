#pragma once
// The base of everything that plugs into a peer (the lobby plugins, a room service's client, a game's
// message plugin). Plugins run in the order they were attached, on the thread that calls the peer's Receive.
// Each hook, in the order a peer calls them:
// - OnAttach / OnDetach: when AttachPlugin / DetachPlugin takes or lets go of the plugin;
// - OnRakPeerStartup / OnRakPeerShutdown: when the peer starts or shuts down while the plugin is attached;
// - Update: at the start of every Receive call, before any packet is handed out;
// - OnNewConnection, OnClosedConnection, OnFailedConnectionAttempt: when Receive takes the packet that
//   reports it (16/19; 21/22; 17, 18, 20, 24), just before its OnReceive; OnClosedConnection also when the
//   user closes a connection or shuts the peer down;
// - OnReceive: every packet Receive takes, pushed back ones too, until a plugin stops it.

#include "Platform/RakNet/AddressOrGUID.h"
#include "Platform/RakNet/PacketPriority.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/SystemAddress.h"

#include <cstdint>

namespace RakNet
{

class BitStream;
class RakPeerInterface;
struct Packet;

enum PluginReceiveResult
{
    RR_STOP_PROCESSING_AND_DEALLOCATE = 0, // the packet is handled and freed: no later plugin sees it
    RR_CONTINUE_PROCESSING,                // the next plugin, then the user, gets it
    RR_STOP_PROCESSING                     // the plugin keeps the packet and frees it later
};

enum PI2_LostConnectionReason
{
    LCR_CLOSED_BY_USER,
    LCR_DISCONNECTION_NOTIFICATION,
    LCR_CONNECTION_LOST
};

enum PI2_FailedConnectionAttemptReason
{
    FCAR_CONNECTION_ATTEMPT_FAILED,
    FCAR_ALREADY_CONNECTED,
    FCAR_NO_FREE_INCOMING_CONNECTIONS,
    FCAR_INVALID_PASSWORD
};

class PluginInterface2
{
public:
    PluginInterface2() = default;
    PluginInterface2(const PluginInterface2&) = delete;
    PluginInterface2& operator=(const PluginInterface2&) = delete;
    virtual ~PluginInterface2() = default;

    virtual void OnAttach() {}
    virtual void OnDetach() {}
    virtual void Update() {}
    virtual PluginReceiveResult OnReceive(Packet* /*pPacket*/) { return RR_CONTINUE_PROCESSING; }
    virtual void OnRakPeerStartup() {}
    virtual void OnRakPeerShutdown() {}
    virtual void OnClosedConnection(const SystemAddress& /*oAddress*/, RakNetGUID /*oGuid*/,
                                    PI2_LostConnectionReason /*eReason*/)
    {
    }
    virtual void OnNewConnection(const SystemAddress& /*oAddress*/, RakNetGUID /*oGuid*/, bool /*bIncoming*/)
    {
    }
    virtual void OnFailedConnectionAttempt(Packet* /*pPacket*/, PI2_FailedConnectionAttemptReason /*eReason*/)
    {
    }

    // The peer the plugin is attached to; null while it is not.
    RakPeerInterface* GetRakPeerInterface() const { return m_pPeer; }
    void SetRakPeerInterface(RakPeerInterface* pPeer) { m_pPeer = pPeer; }
    // The GUID of the peer, unassigned while not attached.
    RakNetGUID GetMyGUIDUnified() const;

protected:
    // The peer's Send, AllocatePacket and PushBackPacket: nothing (or null) while not attached; a packet is
    // freed attached or not.
    void SendUnified(const BitStream* pStream, PacketPriority ePriority, PacketReliability eReliability,
                     char cOrderingChannel, const AddressOrGUID& oTarget, bool bBroadcast);
    Packet* AllocatePacketUnified(std::uint32_t uDataSize);
    void PushBackPacketUnified(Packet* pPacket, bool bPushAtHead);
    void DeallocPacketUnified(Packet* pPacket);

private:
    RakPeerInterface* m_pPeer = nullptr;
};

} // namespace RakNet
