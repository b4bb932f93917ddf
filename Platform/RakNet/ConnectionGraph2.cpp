/*
 * Spreads knowledge of connected systems so that peers can link up directly. A new connection
 * makes this peer list its other links and send out announcements in both directions through
 * SendSystems. On the receiving side OnReceive checks and unpacks the list, then ConnectTo decides
 * for each entry whether this peer is the one to connect. SendSystems and OnReceive must agree on
 * field order and widths.
 */
#include "Platform/RakNet/ConnectionGraph2.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <array>

namespace RakNet
{

namespace
{

// 14 bytes, or 112 bits, per system; it must match what SendSystems writes for one entry.
constexpr std::size_t SYSTEM_BITS = (8 + 4 + 2) * 8; // GUID, IPv4 address, port

} // namespace

void ConnectionGraph2::OnNewConnection(const SystemAddress& oAddress, RakNetGUID oGuid, bool)
{
    // The new system is left out so that it is not told about itself. If there are no others it
    // still gets a list, with a count of 0.
    const std::vector<System> vOthers = ListOthers(oGuid);
    SendSystems(vOthers, oGuid);
    for (const System& oOther : vOthers)
    {
        SendSystems({System{oGuid, oAddress}}, oOther.m_oGuid);
    }
}

PluginReceiveResult ConnectionGraph2::OnReceive(Packet* pPacket)
{
    // The length is tested first because an empty packet has no identifier byte. Other messages
    // are passed on for further processing.
    if (pPacket->length == 0 || pPacket->data[0] != ID_CONNECTION_GRAPH_SYSTEMS)
    {
        return RR_CONTINUE_PROCESSING;
    }
    BitStream oMessage = BitStream::InPlace(pPacket->data, pPacket->length);
    oMessage.IgnoreBits(8);
    std::uint8_t uCount = 0;
    // The rest must match the count exactly: 2 systems need 224 bits, making 30 bytes with the
    // identifier and count. This is why the reads in the loop below go unchecked.
    if (!oMessage.ReadByte(uCount) || uCount > s_uMaxSystems ||
        oMessage.GetNumberOfUnreadBits() != uCount * SYSTEM_BITS)
    {
        return RR_STOP_PROCESSING_AND_DEALLOCATE;
    }
    std::vector<System> vSystems(uCount);
    for (System& oSystem : vSystems)
    {
        std::uint64_t uGuid = 0;
        std::uint32_t uAddress = 0;
        std::uint16_t uPort = 0;
        oMessage.ReadUInt64(uGuid);
        oMessage.ReadUInt32(uAddress);
        oMessage.ReadUInt16(uPort);
        oSystem = System{RakNetGUID(uGuid), SystemAddress(uAddress, uPort)};
    }
    for (const System& oSystem : vSystems)
    {
        ConnectTo(oSystem);
    }
    return RR_STOP_PROCESSING_AND_DEALLOCATE;
}

std::vector<ConnectionGraph2::System> ConnectionGraph2::ListOthers(RakNetGUID oExcept) const
{
    std::vector<System> vOthers;
    RakPeerInterface* pPeer = GetRakPeerInterface();
    std::array<SystemAddress, s_uMaxSystems> aAddresses;
    // Goes in as the room in the array and comes back as the number of entries to read, so at most
    // s_uMaxSystems links are listed.
    unsigned short uCount = static_cast<unsigned short>(aAddresses.size());
    if (pPeer == nullptr || !pPeer->GetConnectionList(aAddresses.data(), &uCount))
    {
        return vOthers;
    }
    for (unsigned short i = 0; i < uCount; ++i)
    {
        const RakNetGUID oGuid = pPeer->GetGuidFromSystemAddress(aAddresses[i]);
        // A system whose GUID is not known is skipped, as ConnectTo would ignore it on the other
        // side.
        if (oGuid != oExcept && oGuid != UNASSIGNED_RAKNET_GUID)
        {
            vOthers.push_back(System{oGuid, aAddresses[i]});
        }
    }
    return vOthers;
}

void ConnectionGraph2::SendSystems(const std::vector<System>& vSystems, RakNetGUID oTarget)
{
    BitStream oMessage;
    oMessage.WriteByte(ID_CONNECTION_GRAPH_SYSTEMS);
    // One byte is enough, because ListOthers returns no more than 8 systems and the other caller
    // sends a single one.
    oMessage.WriteByte(static_cast<std::uint8_t>(vSystems.size()));
    for (const System& oSystem : vSystems)
    {
        oMessage.WriteUInt64(oSystem.m_oGuid.g);
        oMessage.WriteUInt32(oSystem.m_oAddress.GetBinaryAddress());
        oMessage.WriteUInt16(oSystem.m_oAddress.GetPort());
    }
    SendUnified(&oMessage, HIGH_PRIORITY, RELIABLE_ORDERED, 0, oTarget, false);
}

// A system this peer is connected to, connecting to, or is itself is left alone, and so is one whose GUID
// is lower: that one connects.
void ConnectionGraph2::ConnectTo(const System& oSystem)
{
    RakPeerInterface* pPeer = GetRakPeerInterface();
    const RakNetGUID oMine = GetMyGUIDUnified();
    // The strict comparison also rules out this peer itself. Of GUIDs 5 and 9, the peer with 5
    // connects and the one with 9 waits. State is asked by GUID and by address, so a link known
    // under either one stops a second attempt.
    if (pPeer == nullptr || oSystem.m_oGuid == UNASSIGNED_RAKNET_GUID || !(oMine.g < oSystem.m_oGuid.g) ||
        pPeer->GetConnectionState(oSystem.m_oGuid) != IS_NOT_CONNECTED ||
        pPeer->GetConnectionState(oSystem.m_oAddress) != IS_NOT_CONNECTED)
    {
        return;
    }
    // The address is written without its port, which is passed separately, and no password is
    // given.
    pPeer->Connect(oSystem.m_oAddress.ToString(false).c_str(), oSystem.m_oAddress.GetPort(), nullptr, 0,
                   nullptr, 0, s_uConnectAttempts, s_uConnectIntervalMs, 0);
}

} // namespace RakNet
