/*
 * Routes game messages between the RakNet peer and their handlers, and can record and replay them.
 * A received message goes from OnReceive to the handler of its first byte, its id, or is held
 * while the manager says it waits for a slot, until ReleaseHeld tries it again. Sent and
 * dispatched messages are both counted, and recorded while a recording runs. Clear writes the
 * recording to its file; ReadRecording loads one, and ReplayRecording feeds it back through the
 * peer, so replayed messages take the path of received ones.
 */
#include "Common/Racing/Network/NetworkMessagePlugin.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Packet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <utility>

namespace
{

constexpr std::size_t BASE_HANDLER_COUNT = E_GAME_MESSAGE_VEHICLE;
constexpr std::size_t ID_BITS = 8;
constexpr std::size_t RECORD_HEADER_BYTES = 8; // the time, the length
constexpr double REPLAY_LEAD = 1.0;            // s before the first record

// Bytes are placed by shifts, so the file is the same on any machine: 0x01020304 is written as 04
// 03 02 01.
void PutLittleEndian(std::uint32_t uValue, std::uint8_t* pOut)
{
    for (int i = 0; i < 4; ++i)
    {
        pOut[i] = static_cast<std::uint8_t>(uValue >> (8 * i));
    }
}

std::uint32_t GetLittleEndian(const std::uint8_t* pIn)
{
    return static_cast<std::uint32_t>(pIn[0]) | static_cast<std::uint32_t>(pIn[1]) << 8 |
           static_cast<std::uint32_t>(pIn[2]) << 16 | static_cast<std::uint32_t>(pIn[3]) << 24;
}

} // namespace

RakNet::PluginReceiveResult NetworkMessagePlugin::OnReceive(RakNet::Packet* pPacket)
{
    // The order matters: the length guards the read of the id, and the table size guards the
    // look-up of the handler. Ids below the first game message, and those without a handler, go on
    // to the other plugins and the peer.
    if (pPacket->length == 0 || pPacket->data[0] < E_GAME_MESSAGE_EXECUTE_LUA ||
        pPacket->data[0] >= m_vHandlers.size() || !m_vHandlers[pPacket->data[0]])
    {
        return RakNet::RR_CONTINUE_PROCESSING;
    }
    // At the limit of held messages, a further one is dispatched at once, whether or not it waits
    // for a slot.
    if (m_pManager != nullptr && m_vHeld.size() < s_uMaxHeldMessages && m_pManager->WaitsForSlot(*pPacket))
    {
        // The bytes are copied because the peer frees the packet as soon as the answer below is
        // returned.
        m_vHeld.push_back(
            HeldMessage{std::vector<std::uint8_t>(pPacket->data, pPacket->data + pPacket->length),
                        pPacket->systemAddress, pPacket->guid});
        return RakNet::RR_STOP_PROCESSING_AND_DEALLOCATE;
    }
    Dispatch(*pPacket);
    return RakNet::RR_STOP_PROCESSING_AND_DEALLOCATE;
}

// Needs a packet whose id has a handler, as OnReceive has checked. A held message is recorded and
// counted here, when it is handled, and so only once.
void NetworkMessagePlugin::Dispatch(RakNet::Packet& oPacket)
{
    RecordMessage(oPacket.data, oPacket.length);
    m_oStatistics.Count(oPacket.data[0], oPacket.length, RakNet::GetTime());
    RakNet::BitStream oPayload = RakNet::BitStream::InPlace(oPacket.data, oPacket.length);
    // Skips the id, so that a handler starts reading at its payload.
    oPayload.IgnoreBits(ID_BITS);
    m_vHandlers[oPacket.data[0]](oPayload, oPacket);
}

// The packet borrows the held bytes and does not own them: it is valid only while oMessage lives
// and keeps its buffer, and must not be given to the peer to free.
RakNet::Packet NetworkMessagePlugin::MakePacket(HeldMessage& oMessage)
{
    RakNet::Packet oPacket;
    oPacket.systemAddress = oMessage.m_oSender;
    oPacket.guid = oMessage.m_oGuid;
    oPacket.length = static_cast<std::uint32_t>(oMessage.m_vBytes.size());
    oPacket.bitSize = oPacket.length * 8;
    oPacket.data = oMessage.m_vBytes.data();
    return oPacket;
}

// A handler may release again (a slot it gave): the messages still kept then are those that came before.
void NetworkMessagePlugin::ReleaseHeld()
{
    // The list is taken out before the loop, because a handler that releases again or causes a
    // message to be held would change the vector being walked.
    std::vector<HeldMessage> vHeld = std::move(m_vHeld);
    m_vHeld.clear();
    for (HeldMessage& oMessage : vHeld)
    {
        RakNet::Packet oPacket = MakePacket(oMessage);
        if (m_pManager != nullptr && m_pManager->WaitsForSlot(oPacket))
        {
            // Messages that still wait go back in the order they came. The packet made from this
            // one points into its bytes and is not used after the move.
            m_vHeld.push_back(std::move(oMessage));
            continue;
        }
        Dispatch(oPacket);
    }
}

// Compares the GUID, not the address, so the sender's held messages are found whatever address
// they came from.
void NetworkMessagePlugin::DropHeldFrom(const RakNet::RakNetGUID& oSender)
{
    std::erase_if(m_vHeld, [&oSender](const HeldMessage& oMessage) { return oMessage.m_oGuid == oSender; });
}

void NetworkMessagePlugin::RegisterHandlers()
{
    // The table must have its size first, because SetHandler writes at the id without checking it.
    ResizeHandlers(BASE_HANDLER_COUNT);
    // Another peer's Lua statement is never run: it is taken out of the stream unread.
    SetHandler(E_GAME_MESSAGE_EXECUTE_LUA, [](RakNet::BitStream&, RakNet::Packet&) {});
    for (const std::uint8_t uId :
         {E_GAME_MESSAGE_READY, E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, E_GAME_MESSAGE_PEER_CONNECTION})
    {
        SetHandler(uId, [this](RakNet::BitStream& oPayload, RakNet::Packet& oPacket)
                   { HandToSessionManager(oPayload, oPacket); });
    }
}

void NetworkMessagePlugin::HandToSessionManager(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    if (m_pManager == nullptr)
    {
        return;
    }
    switch (oPacket.data[0])
    {
    case E_GAME_MESSAGE_READY:
        m_pManager->OnReadyMessage(oPayload, oPacket);
        break;
    case E_GAME_MESSAGE_NETWORK_PLAYER_INDEX:
        m_pManager->OnNetworkPlayerIndexMessage(oPayload, oPacket);
        break;
    // Stands for the peer connection message, the last of the three ids registered for this
    // method. A further id added to that list needs its own case here, or it would land in this
    // one.
    default:
        m_pManager->OnPeerConnectionMessage(oPayload, oPacket);
        break;
    }
}

std::string NetworkMessagePlugin::GetMessageName(std::uint8_t uId) const
{
    switch (uId)
    {
    case E_GAME_MESSAGE_EXECUTE_LUA:
        return "ExecuteLUA";
    case E_GAME_MESSAGE_READY:
        return "Ready";
    case E_GAME_MESSAGE_NETWORK_PLAYER_INDEX:
        return "NetworkPlayerIndex";
    case E_GAME_MESSAGE_PEER_CONNECTION:
        return "PeerConnection";
    default:
        return "UNKNOWN";
    }
}

void NetworkMessagePlugin::SendGameMessage(std::uint8_t uId, RakNet::PacketPriority ePriority,
                                           RakNet::PacketReliability eReliability, char cChannel,
                                           bool bBroadcast, const RakNet::BitStream* pPayload,
                                           const RakNet::AddressOrGUID& oTarget)
{
    RakNet::BitStream oMessage;
    // The id goes first, where OnReceive looks for it; a message without payload is this single
    // byte.
    oMessage.WriteByte(uId);
    if (pPayload != nullptr)
    {
        oMessage.WriteAlignedStream(*pPayload);
    }
    RecordMessage(oMessage.GetData(), oMessage.GetNumberOfBytesUsed());
    m_oStatistics.Count(uId, oMessage.GetNumberOfBytesUsed(), RakNet::GetTime());
    SendUnified(&oMessage, ePriority, eReliability, cChannel, oTarget, bBroadcast);
}

// Copies the payload into the queue, so the caller may reuse or destroy its stream before
// FlushQueue sends the message.
void NetworkMessagePlugin::QueueGameMessage(std::uint8_t uId, const RakNet::BitStream* pPayload,
                                            RakNet::PacketPriority ePriority,
                                            RakNet::PacketReliability eReliability, char cChannel,
                                            const RakNet::AddressOrGUID& oTarget)
{
    QueuedNetworkMessage oMessage;
    oMessage.m_uId = uId;
    oMessage.m_ePriority = ePriority;
    oMessage.m_eReliability = eReliability;
    oMessage.m_cChannel = cChannel;
    oMessage.m_oTarget = oTarget;
    if (pPayload != nullptr)
    {
        oMessage.m_oPayload.WriteAlignedStream(*pPayload);
    }
    m_lQueue.push_back(std::move(oMessage));
}

void NetworkMessagePlugin::FlushQueue()
{
    for (const QueuedNetworkMessage& oMessage : m_lQueue)
    {
        // An undefined target means that the message goes to everyone: it turns on the broadcast
        // flag.
        SendGameMessage(oMessage.m_uId, oMessage.m_ePriority, oMessage.m_eReliability, oMessage.m_cChannel,
                        oMessage.m_oTarget.IsUndefined(), &oMessage.m_oPayload, oMessage.m_oTarget);
    }
}

void NetworkMessagePlugin::SetHandler(std::uint8_t uId, MessageHandler fnHandler)
{
    m_vHandlers[uId] = std::move(fnHandler);
}

// Drops any records in memory and only notes the file; nothing is written to it until Clear.
void NetworkMessagePlugin::StartRecording(const std::filesystem::path& oFile)
{
    m_eMode = E_MODE_RECORD;
    m_oRecordingFile = oFile;
    m_vRecords.clear();
}

void NetworkMessagePlugin::RecordMessage(const std::uint8_t* pData, std::size_t uSize)
{
    // Messages dispatched during a replay are not recorded again, as the mode is then another one.
    if (m_eMode != E_MODE_RECORD)
    {
        return;
    }
    RecordedMessage oRecord;
    oRecord.m_fTime = static_cast<float>(Corvane::QelGameContext::GetInstance().GetTime());
    oRecord.m_vBytes.assign(pData, pData + uSize);
    m_vRecords.push_back(std::move(oRecord));
}

void NetworkMessagePlugin::Clear()
{
    // Written before the records are dropped and the mode is reset, as both are needed to save the
    // recording.
    if (m_eMode == E_MODE_RECORD)
    {
        WriteRecording();
    }
    m_vRecords.clear();
    m_eMode = E_MODE_NONE;
}

void NetworkMessagePlugin::WriteRecording() const
{
    // A copy is sorted because this method is const; the stable sort keeps messages of the same
    // time in the order they were recorded.
    std::vector<RecordedMessage> vSorted = m_vRecords;
    std::stable_sort(vSorted.begin(), vSorted.end(),
                     [](const RecordedMessage& a, const RecordedMessage& b)
                     { return a.m_fTime < b.m_fTime; });
    std::ofstream oFile(m_oRecordingFile, std::ios::binary | std::ios::trunc);
    for (const RecordedMessage& oRecord : vSorted)
    {
        // A record is 4 bytes of time, 4 of length and then the message, so a message of 5 bytes
        // takes 13 in the file.
        std::array<std::uint8_t, RECORD_HEADER_BYTES> aHeader{};
        std::uint32_t uTime = 0;
        // The float's bits are copied unchanged, so the time read back is exactly the one
        // recorded.
        std::memcpy(&uTime, &oRecord.m_fTime, sizeof(uTime));
        PutLittleEndian(uTime, aHeader.data());
        PutLittleEndian(static_cast<std::uint32_t>(oRecord.m_vBytes.size()), aHeader.data() + 4);
        oFile.write(reinterpret_cast<const char*>(aHeader.data()), aHeader.size());
        oFile.write(reinterpret_cast<const char*>(oRecord.m_vBytes.data()),
                    static_cast<std::streamsize>(oRecord.m_vBytes.size()));
    }
}

// A record that claims more than the limit or than the rest of the file ends the reading: what was read
// before it is kept.
bool NetworkMessagePlugin::ReadRecording(const std::filesystem::path& oFile)
{
    // A recording under way is dropped here without being written; call Clear first to keep it.
    m_vRecords.clear();
    m_eMode = E_MODE_NONE;
    std::ifstream oIn(oFile, std::ios::binary);
    std::error_code oError;
    std::uintmax_t uLeft = std::filesystem::file_size(oFile, oError);
    // The size is meaningful only without an error, so both are tested before the loop relies on
    // it.
    if (!oIn || oError)
    {
        return false;
    }
    std::array<std::uint8_t, RECORD_HEADER_BYTES> aHeader{};
    while (uLeft >= aHeader.size() && oIn.read(reinterpret_cast<char*>(aHeader.data()), aHeader.size()))
    {
        uLeft -= aHeader.size();
        const std::uint32_t uTime = GetLittleEndian(aHeader.data());
        const std::uint32_t uLength = GetLittleEndian(aHeader.data() + 4);
        // Tested before the buffer is made, so a damaged length cannot ask for a huge one. In a
        // file of 20 bytes, 12 are left after the first header, and a length of 13 ends the
        // reading.
        if (uLength > s_uMaxRecordBytes || uLength > uLeft)
        {
            break;
        }
        RecordedMessage oRecord;
        std::memcpy(&oRecord.m_fTime, &uTime, sizeof(uTime));
        oRecord.m_vBytes.resize(uLength);
        if (!oIn.read(reinterpret_cast<char*>(oRecord.m_vBytes.data()), uLength))
        {
            break;
        }
        uLeft -= uLength;
        m_vRecords.push_back(std::move(oRecord));
    }
    if (m_vRecords.empty())
    {
        return false;
    }
    // ReplayRecording stops at the first record that is not due, so the records must be in order
    // of time whatever the file holds.
    std::stable_sort(m_vRecords.begin(), m_vRecords.end(),
                     [](const RecordedMessage& a, const RecordedMessage& b)
                     { return a.m_fTime < b.m_fTime; });
    m_eMode = E_MODE_REPLAY;
    // With a first record at 12.5 the clock starts at 11.5, so that record comes after one second
    // of replay.
    m_dReplayClock = static_cast<double>(m_vRecords.front().m_fTime) - REPLAY_LEAD;
    return true;
}

void NetworkMessagePlugin::ReplayRecording(float fTime)
{
    if (m_eMode != E_MODE_REPLAY)
    {
        return;
    }
    m_dReplayClock += fTime;
    std::size_t uDue = 0;
    // Counts the due records from the front. From 11.5, two steps of 0.5 reach 12.5, and a record
    // at exactly 12.5 is due.
    while (uDue < m_vRecords.size() && static_cast<double>(m_vRecords[uDue].m_fTime) <= m_dReplayClock)
    {
        const std::vector<std::uint8_t>& vBytes = m_vRecords[uDue].m_vBytes;
        // When no packet can be allocated the record is skipped, not tried again, since the count
        // goes up either way.
        if (RakNet::Packet* pPacket = AllocatePacketUnified(static_cast<std::uint32_t>(vBytes.size())))
        {
            std::copy(vBytes.begin(), vBytes.end(), pPacket->data);
            // A replayed packet carries this peer's own GUID and no address, as the file keeps
            // neither for the sender.
            pPacket->guid = GetMyGUIDUnified();
            pPacket->systemAddress = RakNet::UNASSIGNED_SYSTEM_ADDRESS;
            pPacket->systemAddress.systemIndex = 0xFFFF;
            // Queued at the back, so that records due in the same step are received in their
            // order.
            PushBackPacketUnified(pPacket, false);
        }
        ++uDue;
    }
    // Erased in one go after the loop, which refers to the records by index; the mode stays on
    // replay even when none is left.
    m_vRecords.erase(m_vRecords.begin(), m_vRecords.begin() + static_cast<std::ptrdiff_t>(uDue));
}
