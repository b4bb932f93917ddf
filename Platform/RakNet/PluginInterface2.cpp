/*
 * Forwards a plugin's sends and packet requests to the peer it is attached to; without one they do
 * nothing, or give null or the unassigned GUID.
 */
#include "Platform/RakNet/PluginInterface2.h"

#include "Platform/RakNet/PacketAllocator.h"
#include "Platform/RakNet/RakPeerInterface.h"

namespace RakNet
{

RakNetGUID PluginInterface2::GetMyGUIDUnified() const
{
    return m_pPeer != nullptr ? m_pPeer->GetMyGUID() : UNASSIGNED_RAKNET_GUID;
}

void PluginInterface2::SendUnified(const BitStream* pStream, PacketPriority ePriority,
                                   PacketReliability eReliability, char cOrderingChannel,
                                   const AddressOrGUID& oTarget, bool bBroadcast)
{
    if (m_pPeer != nullptr)
    {
        m_pPeer->Send(pStream, ePriority, eReliability, cOrderingChannel, oTarget, bBroadcast);
    }
}

Packet* PluginInterface2::AllocatePacketUnified(std::uint32_t uDataSize)
{
    return m_pPeer != nullptr ? m_pPeer->AllocatePacket(uDataSize) : nullptr;
}

void PluginInterface2::PushBackPacketUnified(Packet* pPacket, bool bPushAtHead)
{
    // A packet pushed back while not attached is neither queued nor freed: it stays with the
    // caller.
    if (m_pPeer != nullptr)
    {
        m_pPeer->PushBackPacket(pPacket, bPushAtHead);
    }
}

void PluginInterface2::DeallocPacketUnified(Packet* pPacket)
{
    // The peer's DeallocatePacket makes the same call, so a packet may be freed through either.
    PacketAllocator::Free(pPacket);
}

} // namespace RakNet
