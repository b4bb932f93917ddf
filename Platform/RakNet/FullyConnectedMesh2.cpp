/*
 * Keeps the join-order places that connected peers report and elects a host from them. A new
 * connection gets this peer's place through SendRank; a place that arrives goes through OnReceive
 * to OnRank, which records the sender, may give this peer a place of its own, and ends in
 * ElectHost. The close of a participant's connection leads there too. Only a changed result is
 * passed on, by NotifyNewHost, as a packet in this peer's own queue.
 */
#include "Platform/RakNet/FullyConnectedMesh2.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <algorithm>

namespace RakNet
{

namespace
{

constexpr std::uint32_t RANK_BYTES = 17;  // the id, the place, the highest place known
constexpr std::uint32_t NOTICE_BYTES = 9; // the id, then the old host

} // namespace

// Leaves m_uRank as it is; a peer that is to join as the newest also needs ResetHostCalculation.
void FullyConnectedMesh2::Clear()
{
    m_oParticipants.clear();
    m_oHost = UNASSIGNED_RAKNET_GUID;
}

bool FullyConnectedMesh2::IsHostSystem() const
{
    return m_oHost != UNASSIGNED_RAKNET_GUID && m_oHost == GetMyGUIDUnified();
}

void FullyConnectedMesh2::OnNewConnection(const SystemAddress&, RakNetGUID oGuid, bool)
{
    SendRank(oGuid, false);
}

void FullyConnectedMesh2::OnClosedConnection(const SystemAddress&, RakNetGUID oGuid, PI2_LostConnectionReason)
{
    // A peer that closed before it sent a place was never a candidate, so nothing has to be
    // elected again.
    if (m_oParticipants.erase(oGuid.g) > 0)
    {
        ElectHost();
    }
}

PluginReceiveResult FullyConnectedMesh2::OnReceive(Packet* pPacket)
{
    if (pPacket->length == 0)
    {
        return RR_CONTINUE_PROCESSING;
    }
    if (pPacket->data[0] == ID_FCM2_NEW_HOST)
    {
        return pPacket->wasGeneratedLocally ? RR_CONTINUE_PROCESSING : RR_STOP_PROCESSING_AND_DEALLOCATE;
    }
    if (pPacket->data[0] != ID_FCM2_RANK)
    {
        return RR_CONTINUE_PROCESSING;
    }
    BitStream oMessage = BitStream::InPlace(pPacket->data, pPacket->length);
    oMessage.IgnoreBits(8);
    std::uint64_t uRank = 0;
    std::uint64_t uHighest = 0;
    // Participants go away only when their connection closes or on Clear, so a place is taken only
    // from a connected sender; an entry without a connection would have no close to remove it.
    const bool bConnected = GetRakPeerInterface() != nullptr &&
                            GetRakPeerInterface()->GetConnectionState(pPacket->guid) == IS_CONNECTED;
    if (pPacket->length == RANK_BYTES && oMessage.ReadUInt64(uRank) && oMessage.ReadUInt64(uHighest) &&
        bConnected)
    {
        OnRank(*pPacket, uRank, uHighest);
    }
    return RR_STOP_PROCESSING_AND_DEALLOCATE;
}

// A peer without a place takes the one after the highest the first placed participant knows, and tells
// everyone.
void FullyConnectedMesh2::OnRank(const Packet& oPacket, std::uint64_t uRank, std::uint64_t uHighest)
{
    Participant& oParticipant = m_oParticipants[oPacket.guid.g];
    oParticipant.m_uRank = uRank;
    oParticipant.m_oAddress = oPacket.systemAddress;
    if (m_uRank == s_uNoRank && uRank != s_uNoRank)
    {
        // With uRank 0 and uHighest 2 this peer takes 3. s_uNoRank is the largest 64-bit value:
        // max would pick it and the + 1 would wrap to 0, the first place.
        const std::uint64_t uKnown = uHighest == s_uNoRank ? uRank : std::max(uRank, uHighest);
        m_uRank = uKnown + 1;
        SendRank(UNASSIGNED_RAKNET_GUID, true);
    }
    ElectHost();
}

std::uint64_t FullyConnectedMesh2::GetHighestRank(RakNetGUID oExcept) const
{
    std::uint64_t uHighest = m_uRank;
    for (const auto& [uGuid, oParticipant] : m_oParticipants)
    {
        if (uGuid != oExcept.g && oParticipant.m_uRank != s_uNoRank &&
            (uHighest == s_uNoRank || oParticipant.m_uRank > uHighest))
        {
            uHighest = oParticipant.m_uRank;
        }
    }
    return uHighest;
}

void FullyConnectedMesh2::SendRank(RakNetGUID oTarget, bool bBroadcast)
{
    BitStream oMessage;
    oMessage.WriteByte(ID_FCM2_RANK);
    oMessage.WriteUInt64(m_uRank);
    oMessage.WriteUInt64(GetHighestRank(oTarget));
    SendUnified(&oMessage, HIGH_PRIORITY, RELIABLE_ORDERED, 0, oTarget, bBroadcast);
}

void FullyConnectedMesh2::ElectHost()
{
    RakNetGUID oHost = GetMyGUIDUnified();
    std::uint64_t uLowest = m_uRank;
    for (const auto& [uGuid, oParticipant] : m_oParticipants)
    {
        // s_uNoRank, as the largest value, loses to any real place. With place 2 here and 0 and 1
        // elsewhere, the peer at 0 wins.
        if (oParticipant.m_uRank < uLowest || (oParticipant.m_uRank == uLowest && uGuid < oHost.g))
        {
            oHost = RakNetGUID(uGuid);
            uLowest = oParticipant.m_uRank;
        }
    }
    if (oHost == m_oHost)
    {
        return;
    }
    const RakNetGUID oOldHost = m_oHost;
    // Set before the notice, which reads the new host from m_oHost.
    m_oHost = oHost;
    NotifyNewHost(oOldHost);
}

void FullyConnectedMesh2::NotifyNewHost(RakNetGUID oOldHost)
{
    Packet* pPacket = AllocatePacketUnified(NOTICE_BYTES);
    if (pPacket == nullptr)
    {
        return;
    }
    BitStream oNotice;
    oNotice.WriteByte(ID_FCM2_NEW_HOST);
    oNotice.WriteUInt64(oOldHost.g);
    std::copy(oNotice.GetData(), oNotice.GetData() + NOTICE_BYTES, pPacket->data);
    pPacket->guid = m_oHost;
    // The map holds the other peers, so when this peer is the host itself the address is
    // unassigned.
    const auto it = m_oParticipants.find(m_oHost.g);
    pPacket->systemAddress = it != m_oParticipants.end() ? it->second.m_oAddress : UNASSIGNED_SYSTEM_ADDRESS;
    pPacket->wasGeneratedLocally = true;
    PushBackPacketUnified(pPacket, false);
}

} // namespace RakNet
