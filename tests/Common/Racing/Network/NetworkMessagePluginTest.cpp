/*
 * Checks the plugin that picks the game's messages out of a RakNet peer's stream and sends others.
 * OnReceive looks for a handler by the first byte of a packet: with one, the message is taken and
 * goes no further, otherwise it is passed on. Two tests feed it hand-made packets; the last
 * attaches it to a connected peer and reads what arrives at the other end. RegisterHandlers is
 * called before a plugin receives or sends.
 */
#include "Common/Racing/Network/NetworkMessagePlugin.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/PeerPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using namespace RakNet;
using RakNet::Testing::PeerPump;

namespace
{

// A plugin that also handles 136, as a subclass registers its own messages.
class PeerConnectionPlugin : public NetworkMessagePlugin
{
public:
    void RegisterHandlers() override
    {
        // The base goes first because it takes 136 too; the handler set after it is the one that
        // must run.
        NetworkMessagePlugin::RegisterHandlers();
        SetHandler(E_GAME_MESSAGE_PEER_CONNECTION,
                   [this](BitStream& oPayload, Packet& oPacket)
                   {
                       // Both pointers refer to the caller's packet and hold only as long as it
                       // lives, so they are of no use once Offer has returned.
                       m_pData = oPayload.GetData();
                       m_pPacket = &oPacket;
                       // The reads stop at the first that fails, so m_bRead is true only if the
                       // GUID and the slot were both there.
                       m_bRead = oPayload.ReadUInt64(m_uGuid) && oPayload.ReadByte(m_uSlot);
                   });
    }

    const std::uint8_t* m_pData = nullptr;
    const Packet* m_pPacket = nullptr;
    bool m_bRead = false;
    std::uint64_t m_uGuid = 0;
    std::uint8_t m_uSlot = 0;
};

// Wraps the bytes in a packet on the stack. The vector is taken by value so that the packet can
// point to writable bytes.
PluginReceiveResult Offer(NetworkMessagePlugin& oPlugin, std::vector<std::uint8_t> vData)
{
    Packet oPacket;
    oPacket.data = vData.data();
    oPacket.length = static_cast<std::uint32_t>(vData.size());
    oPacket.bitSize = oPacket.length * 8;
    return oPlugin.OnReceive(&oPacket);
}

// The race messages received, in order (those of channel 2 in the test below).
std::vector<std::uint8_t> RaceIds(const std::vector<RakNet::Testing::ReceivedPacket>& vReceived)
{
    std::vector<std::uint8_t> vIds;
    for (const RakNet::Testing::ReceivedPacket& oPacket : vReceived)
    {
        // Drops the player index and ready messages, whose ids are lower, and RakNet's own
        // notices.
        if (oPacket.GetId() >= E_GAME_MESSAGE_VEHICLE)
        {
            vIds.push_back(oPacket.GetId());
        }
    }
    return vIds;
}

} // namespace

TEST(NetworkMessagePluginTest, OnlyAMessageWithAHandlerIsTakenOutOfTheStream)
{
    NetworkMessagePlugin oBase;
    oBase.RegisterHandlers();
    PeerConnectionPlugin oSubclass;
    oSubclass.RegisterHandlers();
    struct Case
    {
        std::vector<std::uint8_t> vData;
        PluginReceiveResult eBase;
        PluginReceiveResult eSubclass;
    };
    // Each row is one packet with the results of the base and of the subclass. The two agree
    // throughout, as the subclass only sets its own handler for 136, which the base takes as well.
    const Case aCases[] = {
        {{}, RR_CONTINUE_PROCESSING, RR_CONTINUE_PROCESSING},
        {{16}, RR_CONTINUE_PROCESSING, RR_CONTINUE_PROCESSING},
        {{132, 1}, RR_CONTINUE_PROCESSING, RR_CONTINUE_PROCESSING},
        // Another peer's Lua statement is taken and never run, whatever it holds.
        {{133}, RR_STOP_PROCESSING_AND_DEALLOCATE, RR_STOP_PROCESSING_AND_DEALLOCATE},
        {{133, 0x00, 0x04, 'x', '=', '1'},
         RR_STOP_PROCESSING_AND_DEALLOCATE,
         RR_STOP_PROCESSING_AND_DEALLOCATE},
        // The session's messages are the base's, also without a manager to take them.
        {{134}, RR_STOP_PROCESSING_AND_DEALLOCATE, RR_STOP_PROCESSING_AND_DEALLOCATE},
        {{135, 1, 0}, RR_STOP_PROCESSING_AND_DEALLOCATE, RR_STOP_PROCESSING_AND_DEALLOCATE},
        {{136, 0, 0, 0, 0, 0, 0, 0, 1, 2},
         RR_STOP_PROCESSING_AND_DEALLOCATE,
         RR_STOP_PROCESSING_AND_DEALLOCATE},
        // Beyond the base's table, and beyond every table.
        {{139, 0, 0, 0, 3}, RR_CONTINUE_PROCESSING, RR_CONTINUE_PROCESSING},
        {{150}, RR_CONTINUE_PROCESSING, RR_CONTINUE_PROCESSING},
        {{255}, RR_CONTINUE_PROCESSING, RR_CONTINUE_PROCESSING},
    };
    for (const Case& oCase : aCases)
    {
        // An empty packet has no id; 0 takes its place in the failure text only.
        const unsigned uId = oCase.vData.empty() ? 0 : oCase.vData[0];
        EXPECT_EQ(Offer(oBase, oCase.vData), oCase.eBase) << uId;
        EXPECT_EQ(Offer(oSubclass, oCase.vData), oCase.eSubclass) << uId;
    }
}

TEST(NetworkMessagePluginTest, AHandlerReadsThePayloadInPlaceAfterTheId)
{
    PeerConnectionPlugin oPlugin;
    oPlugin.RegisterHandlers();
    std::vector<std::uint8_t> vData = {136, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 3};
    Packet oPacket;
    oPacket.data = vData.data();
    oPacket.length = static_cast<std::uint32_t>(vData.size());
    ASSERT_EQ(oPlugin.OnReceive(&oPacket), RR_STOP_PROCESSING_AND_DEALLOCATE);
    // The stream covers the packet's own bytes from the id on, without a copy, and reading starts
    // behind the id. The next eight bytes are the GUID, highest byte first, and the last is slot
    // 3.
    EXPECT_EQ(oPlugin.m_pData, vData.data());
    EXPECT_EQ(oPlugin.m_pPacket, &oPacket);
    EXPECT_TRUE(oPlugin.m_bRead);
    EXPECT_EQ(oPlugin.m_uGuid, 0x0102030405060708ull);
    EXPECT_EQ(oPlugin.m_uSlot, 3);

    // A message cut short still reaches its handler, whose reads refuse it.
    vData.pop_back();
    // Nine bytes remain, the id and a whole GUID, so the GUID can be read and the slot cannot.
    oPacket.length = static_cast<std::uint32_t>(vData.size());
    ASSERT_EQ(oPlugin.OnReceive(&oPacket), RR_STOP_PROCESSING_AND_DEALLOCATE);
    EXPECT_FALSE(oPlugin.m_bRead);
}

TEST(NetworkMessagePluginTest, TheSessionsMessagesHaveNamesAndEveryOtherIdIsUnknown)
{
    // No handlers are registered here: the names do not depend on them.
    const NetworkMessagePlugin oPlugin;
    const std::vector<std::pair<int, std::string>> aNames = {
        {133, "ExecuteLUA"},     {134, "Ready"},   {135, "NetworkPlayerIndex"},
        {136, "PeerConnection"}, {132, "UNKNOWN"}, {139, "UNKNOWN"},
        {146, "UNKNOWN"},        {0, "UNKNOWN"},
    };
    for (const auto& [iId, sName] : aNames)
    {
        EXPECT_EQ(oPlugin.GetMessageName(static_cast<std::uint8_t>(iId)), sName) << iId;
    }
}

// A sent message is its id byte and its payload; queued ones leave at the flush in the order queued, and a
// cleared queue sends nothing more.
TEST(NetworkMessagePluginTest, SentAndQueuedMessagesArriveAsTheirIdAndPayloadInTheirOrder)
{
    PeerPump oPump;
    RakPeerInterface* pSender = oPump.Start();
    RakPeerInterface* pReceiver = oPump.Start();
    ASSERT_NE(pSender, nullptr);
    ASSERT_NE(pReceiver, nullptr);
    ASSERT_TRUE(oPump.ConnectAndWait(pSender, pReceiver));
    NetworkMessagePlugin oPlugin;
    oPlugin.RegisterHandlers();
    pSender->AttachPlugin(&oPlugin);

    BitStream oSlots;
    oSlots.WriteByte(2);
    oSlots.WriteByte(0);
    // Goes straight out to one peer: false turns broadcasting off and the GUID names the receiver.
    oPlugin.SendGameMessage(E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, IMMEDIATE_PRIORITY, RELIABLE, 3, false,
                            &oSlots, pReceiver->GetMyGUID());
    ASSERT_TRUE(oPump.PumpUntil([&]
                                { return oPump.Count(pReceiver, E_GAME_MESSAGE_NETWORK_PLAYER_INDEX) == 1; },
                                std::chrono::seconds(5)));
    EXPECT_EQ(oPump.Find(pReceiver, E_GAME_MESSAGE_NETWORK_PLAYER_INDEX)->m_vData,
              (std::vector<std::uint8_t>{135, 2, 0}));

    for (std::uint8_t uId : {E_GAME_MESSAGE_RACE_CHOICE, E_GAME_MESSAGE_POINTS_AND_GRID})
    {
        BitStream oPayload;
        // The number is written highest byte first, so 140 arrives as 0, 0, 0, 140 behind the id
        // byte.
        oPayload.WriteUInt32(uId);
        oPlugin.QueueGameMessage(uId, &oPayload, HIGH_PRIORITY, RELIABLE_ORDERED, 2, AddressOrGUID());
    }
    // Shares the ordered channel 2 with the two before it, so its higher priority does not let it
    // overtake them.
    oPlugin.QueueGameMessage(E_GAME_MESSAGE_CANCEL_RACE_START, nullptr, IMMEDIATE_PRIORITY, RELIABLE_ORDERED,
                             2, AddressOrGUID());
    oPlugin.SendGameMessage(E_GAME_MESSAGE_READY, HIGH_PRIORITY, RELIABLE_ORDERED, 0, true, nullptr,
                            AddressOrGUID());
    // The ready message was sent directly and does not enter the queue, which leaves three.
    EXPECT_EQ(oPlugin.GetQueuedCount(), 3u);
    oPlugin.FlushQueue();
    // The second flush must find nothing; whatever it sent would show up as a repeated id below.
    oPlugin.ClearQueue();
    oPlugin.FlushQueue();
    ASSERT_TRUE(oPump.PumpUntil([&] { return RaceIds(oPump.GetReceived(pReceiver)).size() >= 3; },
                                std::chrono::seconds(5)));
    // The wait above ends at the third message, so surplus ones get another 100 ms to arrive.
    oPump.PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(RaceIds(oPump.GetReceived(pReceiver)), (std::vector<std::uint8_t>{140, 144, 145}));
    EXPECT_EQ(oPump.Count(pReceiver, E_GAME_MESSAGE_READY), 1);
    EXPECT_EQ(oPump.Find(pReceiver, E_GAME_MESSAGE_RACE_CHOICE)->m_vData,
              (std::vector<std::uint8_t>{140, 0, 0, 0, 140}));
    EXPECT_EQ(oPump.Find(pReceiver, E_GAME_MESSAGE_CANCEL_RACE_START)->m_vData,
              (std::vector<std::uint8_t>{145}));
    // The plugin is declared after the pump and destroyed before it, so the peer has to let go of
    // it here.
    pSender->DetachPlugin(&oPlugin);
}
