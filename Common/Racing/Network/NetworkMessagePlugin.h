#pragma once
// The plugin of the game's own messages (GameMessageId, 133 to 146), attached fifth to the session
// manager's peer. It takes every message that has a handler out of the peer's stream and hands it to that
// handler, sends the game's messages and holds those that must wait while a level loads. Made by the
// manager's CreateMessagePlugin at the first start of the peer and owned by the manager; main thread.
//
// A game message is its id byte, then its payload from the next byte. A handler reads the payload from a
// stream laid over the packet's bytes (read in place, positioned after the id) and gets the packet for its
// sender; the packet is freed after it. Every other packet passes on to the next plugin and the user.
//
// Messages travel on several ordering channels and from several peers: a joiner's slot (135) may arrive
// after later messages of its host, another player's messages before the host announced that player
// (136). The messages the session manager says wait for a slot (at most s_uMaxHeldMessages) are kept in
// arrival order; ReleaseHeld hands those that wait no longer to their handlers.
//
// The base handles 133 (a Lua statement from another peer: consumed undecoded, never run) and hands the
// session's own messages 134-136 to the session manager that made the plugin.
//
// In record mode every message sent and every one taken out of the stream is kept with the engine clock
// (seconds); Clear writes them to the recording file in time order and leaves record mode. A recording is
// a sequence of records, raw little-endian: the time (float), the length (u32), then the message, id
// first. Replay reads one (a record longer than s_uMaxRecordBytes or than the rest of the file ends the
// reading) and pushes each record into the peer as if it had been received, once the replay clock (from
// the first record's time less a second, on the frame time without the time factor) reaches it.

#include "Common/Racing/Network/NetworkMessageStatistics.h"
#include "Common/Racing/Network/QueuedNetworkMessage.h"
#include "Platform/RakNet/PluginInterface2.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/SystemAddress.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace RakNet
{
class BitStream;
struct Packet;
} // namespace RakNet

class RakNetNetworkManager;

class NetworkMessagePlugin : public RakNet::PluginInterface2
{
public:
    // The manager the session's messages go to; without one they are taken out of the stream unread.
    void SetSessionManager(RakNetNetworkManager* pManager) { m_pManager = pManager; }

    using MessageHandler = std::function<void(RakNet::BitStream& oPayload, RakNet::Packet& oPacket)>;

    RakNet::PluginReceiveResult OnReceive(RakNet::Packet* pPacket) override;

    // The handlers of the messages, once, before the plugin is attached: the table sized to 137, 133-136
    // given.
    virtual void RegisterHandlers();
    // A message's name for the statistics overlay; "UNKNOWN" for an id without one.
    virtual std::string GetMessageName(std::uint8_t uId) const;
    // The bytes of every message sent and of every one handed to its handler, by id.
    const NetworkMessageStatistics& GetStatistics() const { return m_oStatistics; }

    // Sends one message now: the id byte, then every bit of the payload (none when null).
    void SendGameMessage(std::uint8_t uId, RakNet::PacketPriority ePriority,
                         RakNet::PacketReliability eReliability, char cChannel, bool bBroadcast,
                         const RakNet::BitStream* pPayload, const RakNet::AddressOrGUID& oTarget);
    // Holds a copy of the message until FlushQueue.
    void QueueGameMessage(std::uint8_t uId, const RakNet::BitStream* pPayload,
                          RakNet::PacketPriority ePriority, RakNet::PacketReliability eReliability,
                          char cChannel, const RakNet::AddressOrGUID& oTarget);
    // Sends every held message in the order it was queued (broadcast when its target is undefined)...
    void FlushQueue();
    // ... and forgets them.
    void ClearQueue() { m_lQueue.clear(); }
    std::size_t GetQueuedCount() const { return m_lQueue.size(); }

    static constexpr std::size_t s_uMaxHeldMessages = 64;

    // Hands every kept message whose sender the manager no longer makes wait to its handler, oldest first.
    void ReleaseHeld();
    // Forgets the kept messages: all, or those of one sender.
    void DropHeld() { m_vHeld.clear(); }
    void DropHeldFrom(const RakNet::RakNetGUID& oSender);
    std::size_t GetHeldCount() const { return m_vHeld.size(); }

    static constexpr const char* s_szRecordingName = "NetworkFileSimulation.NFS";
    static constexpr std::uint32_t s_uMaxRecordBytes = 64 * 1024;

    // Record mode from now on; the recording goes to the file at the next Clear.
    void StartRecording(const std::filesystem::path& oFile);
    bool IsRecording() const { return m_eMode == E_MODE_RECORD; }
    // In record mode the recording is written (replacing the file); then the records are forgotten and
    // neither record nor replay mode is left.
    void Clear();
    // Replay mode with the file's records; false, and no replay, when the file is missing or holds none.
    bool ReadRecording(const std::filesystem::path& oFile);
    // In replay mode: the replay clock moves on by fTime, and every record it reached is pushed into the
    // peer, in time order.
    void ReplayRecording(float fTime);
    bool IsReplaying() const { return m_eMode == E_MODE_REPLAY; }
    std::size_t GetRecordCount() const { return m_vRecords.size(); }

protected:
    // Sizes the table to uCount entries; entries already given stay.
    void ResizeHandlers(std::size_t uCount) { m_vHandlers.resize(uCount); }
    void SetHandler(std::uint8_t uId, MessageHandler fnHandler);

private:
    // Hands one of the session's own messages (134-136) to the session manager, when there is one.
    void HandToSessionManager(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);

    enum Mode
    {
        E_MODE_NONE,
        E_MODE_RECORD,
        E_MODE_REPLAY
    };
    struct RecordedMessage
    {
        float m_fTime = 0.0f; // s of the engine clock
        std::vector<std::uint8_t> m_vBytes;
    };

    struct HeldMessage
    {
        std::vector<std::uint8_t> m_vBytes;
        RakNet::SystemAddress m_oSender;
        RakNet::RakNetGUID m_oGuid;
    };

    // Records the message and hands it to its handler.
    void Dispatch(RakNet::Packet& oPacket);
    static RakNet::Packet MakePacket(HeldMessage& oMessage);
    void RecordMessage(const std::uint8_t* pData, std::size_t uSize);
    void WriteRecording() const;

    Mode m_eMode = E_MODE_NONE;
    std::filesystem::path m_oRecordingFile;
    std::vector<RecordedMessage> m_vRecords; // in time order
    double m_dReplayClock = 0.0;             // s
    RakNetNetworkManager* m_pManager = nullptr;
    std::vector<MessageHandler> m_vHandlers;  // by message id; empty: not handled
    std::list<QueuedNetworkMessage> m_lQueue; // oldest first
    std::vector<HeldMessage> m_vHeld;         // oldest first
    NetworkMessageStatistics m_oStatistics;
};
