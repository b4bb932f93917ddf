#include "Common/Racing/Network/NetworkMessagePlugin.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/PeerPump.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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
        NetworkMessagePlugin::RegisterHandlers();
        SetHandler(E_GAME_MESSAGE_PEER_CONNECTION,
                   [this](BitStream& oPayload, Packet& oPacket)
                   {
                       m_pData = oPayload.GetData();
                       m_pPacket = &oPacket;
                       m_bRead = oPayload.ReadUInt64(m_uGuid) && oPayload.ReadByte(m_uSlot);
                   });
    }

    const std::uint8_t* m_pData = nullptr;
    const Packet* m_pPacket = nullptr;
    bool m_bRead = false;
    std::uint64_t m_uGuid = 0;
    std::uint8_t m_uSlot = 0;
};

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
    EXPECT_EQ(oPlugin.m_pData, vData.data());
    EXPECT_EQ(oPlugin.m_pPacket, &oPacket);
    EXPECT_TRUE(oPlugin.m_bRead);
    EXPECT_EQ(oPlugin.m_uGuid, 0x0102030405060708ull);
    EXPECT_EQ(oPlugin.m_uSlot, 3);

    // A message cut short still reaches its handler, whose reads refuse it.
    vData.pop_back();
    oPacket.length = static_cast<std::uint32_t>(vData.size());
    ASSERT_EQ(oPlugin.OnReceive(&oPacket), RR_STOP_PROCESSING_AND_DEALLOCATE);
    EXPECT_FALSE(oPlugin.m_bRead);
}

TEST(NetworkMessagePluginTest, TheSessionsMessagesHaveNamesAndEveryOtherIdIsUnknown)
{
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
        oPayload.WriteUInt32(uId);
        oPlugin.QueueGameMessage(uId, &oPayload, HIGH_PRIORITY, RELIABLE_ORDERED, 2, AddressOrGUID());
    }
    oPlugin.QueueGameMessage(E_GAME_MESSAGE_CANCEL_RACE_START, nullptr, IMMEDIATE_PRIORITY, RELIABLE_ORDERED,
                             2, AddressOrGUID());
    oPlugin.SendGameMessage(E_GAME_MESSAGE_READY, HIGH_PRIORITY, RELIABLE_ORDERED, 0, true, nullptr,
                            AddressOrGUID());
    EXPECT_EQ(oPlugin.GetQueuedCount(), 3u);
    oPlugin.FlushQueue();
    oPlugin.ClearQueue();
    oPlugin.FlushQueue();
    ASSERT_TRUE(oPump.PumpUntil([&] { return RaceIds(oPump.GetReceived(pReceiver)).size() >= 3; },
                                std::chrono::seconds(5)));
    oPump.PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(RaceIds(oPump.GetReceived(pReceiver)), (std::vector<std::uint8_t>{140, 144, 145}));
    EXPECT_EQ(oPump.Count(pReceiver, E_GAME_MESSAGE_READY), 1);
    EXPECT_EQ(oPump.Find(pReceiver, E_GAME_MESSAGE_RACE_CHOICE)->m_vData,
              (std::vector<std::uint8_t>{140, 0, 0, 0, 140}));
    EXPECT_EQ(oPump.Find(pReceiver, E_GAME_MESSAGE_CANCEL_RACE_START)->m_vData,
              (std::vector<std::uint8_t>{145}));
    pSender->DetachPlugin(&oPlugin);
}

namespace
{

// A recording's bytes: per record its time, its length and its message.
std::string MakeRecording(const std::vector<std::pair<float, std::vector<std::uint8_t>>>& vRecords)
{
    std::string sBytes;
    for (const auto& [fTime, vMessage] : vRecords)
    {
        std::uint32_t uTime = 0;
        std::memcpy(&uTime, &fTime, sizeof(uTime));
        for (std::uint32_t uField : {uTime, static_cast<std::uint32_t>(vMessage.size())})
        {
            for (int i = 0; i < 4; ++i)
            {
                sBytes.push_back(static_cast<char>(uField >> (8 * i)));
            }
        }
        sBytes.append(vMessage.begin(), vMessage.end());
    }
    return sBytes;
}

} // namespace

// A replay starts a second before the first record: records at 5.0, 5.0 and 7.5 come 1.0 s into it, then
// 2.5 s later, as if another system had sent them to this peer.
TEST(NetworkMessagePluginTest, AReplayHandsEachRecordToThePeerWhenItsTimeComes)
{
    PeerPump oPump;
    RakPeerInterface* pPeer = oPump.Start();
    ASSERT_NE(pPeer, nullptr);
    NetworkMessagePlugin oPlugin;
    oPlugin.RegisterHandlers();
    pPeer->AttachPlugin(&oPlugin);
    Corvane::Core::Testing::TempFolder oFolder;
    oFolder.WriteFile("a.nfs", MakeRecording({{7.5f, {145}}, {5.0f, {140, 1}}, {5.0f, {144, 2}}}));
    ASSERT_TRUE(oPlugin.ReadRecording(oFolder.GetPath() / "a.nfs"));
    EXPECT_TRUE(oPlugin.IsReplaying());
    auto Take = [&]
    {
        std::vector<std::vector<std::uint8_t>> vTaken;
        while (Packet* pPacket = pPeer->Receive())
        {
            vTaken.emplace_back(pPacket->data, pPacket->data + pPacket->length);
            EXPECT_EQ(pPacket->guid, pPeer->GetMyGUID());
            pPeer->DeallocatePacket(pPacket);
        }
        return vTaken;
    };
    oPlugin.ReplayRecording(0.99f);
    EXPECT_TRUE(Take().empty());
    oPlugin.ReplayRecording(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::vector<std::uint8_t>>{{140, 1}, {144, 2}}));
    oPlugin.ReplayRecording(2.49f);
    EXPECT_TRUE(Take().empty());
    oPlugin.ReplayRecording(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::vector<std::uint8_t>>{{145}}));
    EXPECT_EQ(oPlugin.GetRecordCount(), 0u);
    oPlugin.Clear();
    EXPECT_FALSE(oPlugin.IsReplaying());
    pPeer->DetachPlugin(&oPlugin);
}

// A record longer than 64 KiB, or than what is left of the file, ends the reading; the records before it
// stay. A missing file, or one without a whole record, gives no replay.
TEST(NetworkMessagePluginTest, AnOverlongRecordEndsTheReadingOfARecording)
{
    Corvane::Core::Testing::TempFolder oFolder;
    NetworkMessagePlugin oPlugin;
    const std::vector<std::uint8_t> vLongest(NetworkMessagePlugin::s_uMaxRecordBytes, 140);
    std::string sTooLong = MakeRecording({{1.0f, {140}}, {2.0f, vLongest}, {3.0f, {145}}});
    sTooLong +=
        MakeRecording({{4.0f, std::vector<std::uint8_t>(NetworkMessagePlugin::s_uMaxRecordBytes + 1)}});
    sTooLong += MakeRecording({{5.0f, {145}}});
    std::string sCut = MakeRecording({{1.0f, {140}}, {2.0f, {140, 1, 2, 3}}});
    sCut.pop_back();
    const std::pair<std::string, std::size_t> aCases[] = {{sTooLong, 3}, {sCut, 1}, {"", 0}, {"\1\2\3", 0}};
    for (const auto& [sBytes, uRecords] : aCases)
    {
        oFolder.WriteFile("r.nfs", sBytes);
        EXPECT_EQ(oPlugin.ReadRecording(oFolder.GetPath() / "r.nfs"), uRecords > 0) << sBytes.size();
        EXPECT_EQ(oPlugin.GetRecordCount(), uRecords) << sBytes.size();
    }
    EXPECT_FALSE(oPlugin.ReadRecording(oFolder.GetPath() / "missing.nfs"));
    EXPECT_FALSE(oPlugin.IsReplaying());
}

// In record mode what is sent and what a handler takes is kept, and Clear writes it in time order.
TEST(NetworkMessagePluginTest, ARecordingKeepsWhatWasSentAndTakenAndIsWrittenAtTheClear)
{
    Corvane::Core::Testing::TempFolder oFolder;
    NetworkMessagePlugin oPlugin;
    oPlugin.RegisterHandlers();
    oPlugin.StartRecording(oFolder.GetPath() / NetworkMessagePlugin::s_szRecordingName);
    oPlugin.SendGameMessage(E_GAME_MESSAGE_CANCEL_RACE_START, IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 2, true,
                            nullptr, AddressOrGUID());
    std::vector<std::uint8_t> vData = {133, 0, 0};
    Packet oPacket;
    oPacket.data = vData.data();
    oPacket.length = static_cast<std::uint32_t>(vData.size());
    oPlugin.OnReceive(&oPacket);
    EXPECT_EQ(oPlugin.GetRecordCount(), 2u);
    oPlugin.Clear();
    EXPECT_FALSE(oPlugin.IsRecording());
    const std::string sFile = Corvane::Core::Testing::TempFolder::ReadFile(
        oFolder.GetPath() / NetworkMessagePlugin::s_szRecordingName);
    const float fTime = static_cast<float>(Corvane::QelGameContext::GetInstance().GetTime());
    EXPECT_EQ(sFile, MakeRecording({{fTime, {145}}, {fTime, {133, 0, 0}}}));
}
