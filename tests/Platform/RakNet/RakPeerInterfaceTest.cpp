/*
 * Runs real peers against each other over loopback and checks what each one reports: starts,
 * connections, refusals, closes, losses, sends, pings, bandwidth and plugins. PeerPump starts the
 * peers, services them and keeps the packets they receive, so a test acts on a peer, pumps until a
 * count is reached and then looks at the collected packets. Peers make progress mainly while they
 * are pumped, and some tests hold back pumping on purpose. Environment variables have to be set
 * before the peers they concern are started.
 */
#include "Platform/RakNet/RakPeerInterface.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PluginInterface2.h"
#include "Platform/RakNet/RakSleep.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/HeldUdpPort.h"
#include "tests/Support/PeerPump.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace RakNet;
using RakNet::Testing::PeerPump;
using namespace std::chrono_literals;
using Corvane::Core::Testing::HeldUdpPort;

namespace
{

// The stand-in's variables, set for the test and unset after it.
class RakPeerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The variables are process-wide, so they are removed even when a test has set only one of
        // them or none.
        for (const char* szName : {"GW_NET_PORT_BASE", "GW_NET_SEED", "GW_NET_BROADCAST", "GW_NET_TRACE"})
        {
            ::unsetenv(szName);
        }
    }

    // A fresh base of five free ports for the game's 60000-60004.
    std::uint16_t UseFreePortBase()
    {
        // 0 means that no free ports were found; a test that depends on the ports can check the
        // returned base for it.
        const std::uint16_t uBase = Corvane::Core::Testing::FindFreeUdpPorts(5);
        ::setenv("GW_NET_PORT_BASE", std::to_string(uBase).c_str(), 1);
        return uBase;
    }

    // The first byte of sText is the message id. With bBroadcast set, oTarget is the system left
    // out rather than the one addressed.
    static void SendText(RakPeerInterface* pPeer, const std::string& sText, PacketReliability eReliability,
                         char cChannel, const AddressOrGUID& oTarget, bool bBroadcast = false,
                         PacketPriority ePriority = HIGH_PRIORITY)
    {
        pPeer->Send(sText.data(), static_cast<int>(sText.size()), ePriority, eReliability, cChannel, oTarget,
                    bBroadcast);
    }

    PeerPump m_oPump;
};

TEST_F(RakPeerTest, AStartOnATakenPortFailsAndTheNextGamePortIsTheBasePlusOne)
{
    const std::uint16_t uBase = UseFreePortBase();
    ASSERT_NE(uBase, 0);
    RakPeerInterface* pFirst = m_oPump.Start(60000);
    ASSERT_NE(pFirst, nullptr);
    // The peer reports the game's port although its socket is bound to uBase.
    EXPECT_EQ(pFirst->GetMyBoundAddress().GetPort(), 60000);
    // Trying to hold the port from outside fails only if the peer really has it.
    EXPECT_FALSE(HeldUdpPort(uBase).IsHeld());

    RakPeerInterface* pSecond = RakPeerInterface::GetInstance();
    SocketDescriptor oTaken(60000, "127.0.0.1");
    EXPECT_EQ(pSecond->Startup(4, &oTaken, 1), SOCKET_PORT_ALREADY_IN_USE);
    // The failed start must leave the peer inactive, because the same instance is started again on
    // the next port.
    EXPECT_FALSE(pSecond->IsActive());
    SocketDescriptor oNext(60001, "127.0.0.1");
    EXPECT_EQ(pSecond->Startup(4, &oNext, 1), RAKNET_STARTED);
    // 60001 is the second game port, so its socket sits on uBase + 1.
    EXPECT_FALSE(HeldUdpPort(static_cast<std::uint16_t>(uBase + 1)).IsHeld());
    EXPECT_EQ(pSecond->Startup(4, &oNext, 1), RAKNET_ALREADY_STARTED);
    // This peer came from GetInstance and not from the pump, so the test destroys it itself.
    RakPeerInterface::DestroyInstance(pSecond);
}

TEST_F(RakPeerTest, AConnectionIsReportedOnBothSidesOnceTheGuidsAreExchanged)
{
    RakPeerInterface* pHost = m_oPump.Start();
    RakPeerInterface* pJoiner = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pJoiner, pHost));

    const auto* pAccepted = m_oPump.Find(pJoiner, ID_CONNECTION_REQUEST_ACCEPTED);
    const auto* pIncoming = m_oPump.Find(pHost, ID_NEW_INCOMING_CONNECTION);
    EXPECT_EQ(pAccepted->m_oGuid, pHost->GetMyGUID());
    EXPECT_EQ(pAccepted->m_oAddress, Testing::LoopbackAddress(pHost));
    EXPECT_EQ(pIncoming->m_oGuid, pJoiner->GetMyGUID());
    EXPECT_EQ(pHost->NumberOfConnections(), 1);
    EXPECT_EQ(pJoiner->NumberOfConnections(), 1);
    EXPECT_EQ(pHost->GetConnectionState(pJoiner->GetMyGUID()), IS_CONNECTED);
    EXPECT_EQ(pJoiner->GetGuidFromSystemAddress(Testing::LoopbackAddress(pHost)), pHost->GetMyGUID());
    // Asked about the unassigned address, a peer answers with its own guid.
    EXPECT_EQ(pJoiner->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS), pJoiner->GetMyGUID());
    EXPECT_EQ(pJoiner->GetSystemAddressFromGuid(pHost->GetMyGUID()), Testing::LoopbackAddress(pHost));
    EXPECT_EQ(pJoiner->GetGUIDFromIndex(0), pHost->GetMyGUID());
    // The only connection has index 0, so index 1 is already past the end and gives the unassigned
    // address.
    EXPECT_EQ(pJoiner->GetSystemAddressFromIndex(1), UNASSIGNED_SYSTEM_ADDRESS);
    std::array<SystemAddress, 4> aList;
    // The count goes in as the room in the array and comes back as the number of entries filled.
    unsigned short uCount = 4;
    ASSERT_TRUE(pHost->GetConnectionList(aList.data(), &uCount));
    EXPECT_EQ(uCount, 1);
    // A second attempt to a connected address is refused by the return value at once, with no
    // packet to wait for.
    EXPECT_EQ(pJoiner->Connect("127.0.0.1", pHost->GetMyBoundAddress().GetPort(), nullptr, 0),
              ALREADY_CONNECTED_TO_ENDPOINT);
}

// The accepting side refuses for a full house or a wrong password; the connecting side hears why.
TEST_F(RakPeerTest, ARefusedConnectionTellsTheConnectingSideWhy)
{
    // The second argument allows no incoming connections, so this peer is full from the start.
    RakPeerInterface* pFull = m_oPump.Start(0, 0);
    RakPeerInterface* pLocked = m_oPump.Start();
    pLocked->SetIncomingPassword("zupo", 4);
    RakPeerInterface* pJoiner = m_oPump.Start();
    ASSERT_EQ(m_oPump.Connect(pJoiner, pFull), CONNECTION_ATTEMPT_STARTED);
    // This attempt carries no password, which pLocked treats as a wrong one.
    ASSERT_EQ(m_oPump.Connect(pJoiner, pLocked), CONNECTION_ATTEMPT_STARTED);
    ASSERT_TRUE(m_oPump.PumpUntil(
        [&]
        {
            return m_oPump.Count(pJoiner, ID_NO_FREE_INCOMING_CONNECTIONS) == 1 &&
                   m_oPump.Count(pJoiner, ID_INVALID_PASSWORD) == 1;
        },
        5s));
    EXPECT_EQ(m_oPump.Find(pJoiner, ID_NO_FREE_INCOMING_CONNECTIONS)->m_oGuid, pFull->GetMyGUID());
    EXPECT_EQ(pJoiner->NumberOfConnections(), 0);
    EXPECT_EQ(m_oPump.Count(pFull, ID_NEW_INCOMING_CONNECTION), 0);
    EXPECT_EQ(m_oPump.Count(pLocked, ID_NEW_INCOMING_CONNECTION), 0);

    // The refusal must not block a later attempt to the same address. This one calls the peer
    // directly in order to pass the password.
    ASSERT_EQ(pJoiner->Connect("127.0.0.1", pLocked->GetMyBoundAddress().GetPort(), "zupo", 4),
              CONNECTION_ATTEMPT_STARTED);
    EXPECT_TRUE(
        m_oPump.PumpUntil([&] { return m_oPump.Count(pLocked, ID_NEW_INCOMING_CONNECTION) == 1; }, 5s));
}

TEST_F(RakPeerTest, AttemptsOnADeadPortFailAfterTheirCountTimesTheirInterval)
{
    const std::uint16_t uDead = Corvane::Core::Testing::FindFreeUdpPorts(1);
    // Holding the port keeps other programs from taking it and answering. It also keeps the system
    // from reporting the port as unreachable, so the attempts meet plain silence.
    HeldUdpPort oDead(uDead);
    ASSERT_TRUE(oDead.IsHeld());
    RakPeerInterface* pJoiner = m_oPump.Start();
    const auto oStart = std::chrono::steady_clock::now();
    // 12 attempts 500 ms apart make 6000 ms before the failure is reported, which the limits of
    // 5900 and 7000 ms enclose.
    ASSERT_EQ(pJoiner->Connect("127.0.0.1", uDead, nullptr, 0, nullptr, 0, 12, 500),
              CONNECTION_ATTEMPT_STARTED);
    EXPECT_EQ(pJoiner->GetConnectionState(SystemAddress(0x7F000001, uDead)), IS_CONNECTING);
    ASSERT_TRUE(
        m_oPump.PumpUntil([&] { return m_oPump.Count(pJoiner, ID_CONNECTION_ATTEMPT_FAILED) == 1; }, 10s));
    const auto oTook = m_oPump.Find(pJoiner, ID_CONNECTION_ATTEMPT_FAILED)->m_oWhen - oStart;
    EXPECT_GE(oTook, 5900ms);
    EXPECT_LE(oTook, 7000ms);
    EXPECT_EQ(pJoiner->GetConnectionState(SystemAddress(0x7F000001, uDead)), IS_NOT_CONNECTED);
}

// A close with notice reaches the other side at once, even when the closing side sleeps right after; one
// without notice reaches it only as silence, after its time-out.
TEST_F(RakPeerTest, ACloseWithNoticeGivesTwentyOneAndASilentOneTwentyTwoAfterTheTimeOut)
{
    RakPeerInterface* pHost = m_oPump.Start();
    RakPeerInterface* pNoticed = m_oPump.Start();
    RakPeerInterface* pDropped = m_oPump.Start();
    // The unassigned address stands for no particular system, and the time-out is set before any
    // connection exists, so it has to carry over to the one made below.
    pDropped->SetTimeoutTime(1000, UNASSIGNED_SYSTEM_ADDRESS);
    ASSERT_TRUE(m_oPump.ConnectAndWait(pNoticed, pHost));
    ASSERT_TRUE(m_oPump.ConnectAndWait(pDropped, pHost));

    pHost->CloseConnection(pNoticed->GetMyGUID(), true);
    // Nothing is pumped during this sleep, so the notice has to leave within CloseConnection or
    // without the test's help.
    RakSleep(500);
    // A silent close of the same system afterwards must neither take the notice back nor disturb
    // the other connection.
    pHost->CloseConnection(pNoticed->GetMyGUID(), false);
    EXPECT_TRUE(
        m_oPump.PumpUntil([&] { return m_oPump.Count(pNoticed, ID_DISCONNECTION_NOTIFICATION) == 1; }, 2s));
    // Only the connection to pDropped is left.
    EXPECT_EQ(pHost->NumberOfConnections(), 1);

    const auto oClosed = std::chrono::steady_clock::now();
    pHost->CloseConnection(pDropped->GetMyGUID(), false);
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return m_oPump.Count(pDropped, ID_CONNECTION_LOST) == 1; }, 3s));
    const auto oTook = m_oPump.Find(pDropped, ID_CONNECTION_LOST)->m_oWhen - oClosed;
    // Silence counts from the last thing pDropped heard, which can be shortly before oClosed, so
    // the lower limit is below the time-out of 1000 ms.
    EXPECT_GE(oTook, 850ms);
    EXPECT_LE(oTook, 1500ms);
    // The side that closes gets no packet about its own closes.
    EXPECT_EQ(m_oPump.Count(pHost, ID_DISCONNECTION_NOTIFICATION) + m_oPump.Count(pHost, ID_CONNECTION_LOST),
              0);
    // A system that got the notice must not report the same connection as lost later on.
    EXPECT_EQ(m_oPump.Count(pNoticed, ID_CONNECTION_LOST), 0);
}

TEST_F(RakPeerTest, AShutdownClosesEveryConnectionWithNotice)
{
    RakPeerInterface* pHost = m_oPump.Start();
    RakPeerInterface* pJoiner = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pJoiner, pHost));
    pHost->Shutdown(100);
    EXPECT_FALSE(pHost->IsActive());
    EXPECT_EQ(pHost->NumberOfConnections(), 0);
    // After a shutdown nothing is left to receive, not even a notice about the connection it
    // closed.
    EXPECT_EQ(pHost->Receive(), nullptr);
    EXPECT_TRUE(
        m_oPump.PumpUntil([&] { return m_oPump.Count(pJoiner, ID_DISCONNECTION_NOTIFICATION) == 1; }, 2s));
}

// Under loss and jitter, each ordering channel keeps its order, however the channels interleave.
TEST_F(RakPeerTest, OrderedChannelsKeepTheirOrderUnderLossAndJitter)
{
    ::setenv("GW_NET_SEED", "47", 1);
    RakPeerInterface* pSender = m_oPump.Start();
    RakPeerInterface* pReceiver = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pSender, pReceiver));
    // The simulator starts after the connection is made, so the handshake is not subject to it.
    // Three hand-overs in ten are lost, and the others are delayed by 5 to 25 ms.
    pSender->ApplyNetworkSimulator(0.3f, 5, 20);
    constexpr int s_iPerChannel = 100;
    const std::array<char, 3> aChannels = {2, 3, 4};
    for (int i = 0; i < s_iPerChannel; ++i)
    {
        for (char cChannel : aChannels)
        {
            // Each message holds the id, its channel and its number on that channel. Numbers stay
            // below 100 and so fit in one byte.
            const std::string sMessage = {static_cast<char>(ID_USER_PACKET_ENUM), cChannel,
                                          static_cast<char>(i)};
            // Even numbers go out with high priority and odd ones with low. Number 2 would
            // overtake number 1 if priority counted for more than the channel's order.
            SendText(pSender, sMessage, RELIABLE_ORDERED, cChannel, pReceiver->GetMyGUID(), false,
                     i % 2 == 0 ? HIGH_PRIORITY : LOW_PRIORITY);
        }
    }
    // All 300 messages must arrive in spite of the loss, because they are reliable.
    ASSERT_TRUE(m_oPump.PumpUntil(
        [&] { return m_oPump.Count(pReceiver, ID_USER_PACKET_ENUM) == 3 * s_iPerChannel; }, 10s));
    // Indexed by the channel number itself, so five entries cover channels 2 to 4 and the first
    // two stay unused.
    std::array<int, 5> aNext{};
    for (const Testing::ReceivedPacket& oPacket : m_oPump.GetReceived(pReceiver))
    {
        if (oPacket.GetId() == ID_USER_PACKET_ENUM)
        {
            ASSERT_EQ(oPacket.m_vData.size(), 3u);
            // The numbers must rise by one within a channel; how the three channels mix is left
            // open.
            EXPECT_EQ(oPacket.m_vData[2], aNext[oPacket.m_vData[1]]++)
                << "channel " << int(oPacket.m_vData[1]);
            EXPECT_EQ(oPacket.m_oGuid, pSender->GetMyGUID());
        }
    }
    // Bytes sent again prove that the loss really took place. Without this the order could hold
    // simply because nothing was lost.
    EXPECT_GT(pSender->GetStatistics(UNASSIGNED_SYSTEM_ADDRESS)->runningTotal[USER_MESSAGE_BYTES_RESENT], 0u);
}

// With a fixed seed the loss is the same every run: 30 % of 1000 unreliable messages, give or take 5 %.
TEST_F(RakPeerTest, ThirtyPercentSimulatedLossDropsThirtyPercent)
{
    ::setenv("GW_NET_SEED", "2026", 1);
    RakPeerInterface* pSender = m_oPump.Start();
    RakPeerInterface* pReceiver = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pSender, pReceiver));
    pSender->ApplyNetworkSimulator(0.3f, 0, 0);
    EXPECT_TRUE(pSender->IsNetworkSimulatorActive());
    constexpr int s_iSent = 1000;
    for (int i = 0; i < s_iSent; ++i)
    {
        SendText(pSender, std::string(1, static_cast<char>(ID_USER_PACKET_ENUM)) + std::to_string(i),
                 UNRELIABLE, 0, pReceiver->GetMyGUID());
        // Pumping after each batch of 50 keeps the queues and socket buffers short, so that
        // missing messages are down to the simulator and not to an overrun.
        if (i % 50 == 49)
        {
            m_oPump.PumpFor(2ms);
        }
    }
    // Unreliable messages have no final count to wait for, so the test gives the last ones a fixed
    // time to arrive.
    m_oPump.PumpFor(200ms);
    const int iReceived = m_oPump.Count(pReceiver, ID_USER_PACKET_ENUM);
    // 1000 messages at 0.3 should lose 300; 50 either way is 5 % of those sent.
    EXPECT_NEAR(s_iSent - iReceived, 300, 50);
    const RakNetStatistics* pStatistics = pSender->GetStatistics(Testing::LoopbackAddress(pReceiver));
    ASSERT_NE(pStatistics, nullptr);
    // The statistic is a share between 0 and 1, not a percentage.
    EXPECT_NEAR(pStatistics->packetlossTotal, 0.3f, 0.05f);
    // A lost unreliable message is not sent again, so no byte may be counted as resent.
    EXPECT_EQ(pStatistics->runningTotal[USER_MESSAGE_BYTES_RESENT], 0u);
}

TEST_F(RakPeerTest, ABroadcastReachesEverySystemButItsTargetAndASendOnlyItsTarget)
{
    RakPeerInterface* pHost = m_oPump.Start();
    RakPeerInterface* pFirst = m_oPump.Start();
    RakPeerInterface* pSecond = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pFirst, pHost));
    ASSERT_TRUE(m_oPump.ConnectAndWait(pSecond, pHost));
    const std::string sAll = {static_cast<char>(ID_USER_PACKET_ENUM), 'a'};
    const std::string sButFirst = {static_cast<char>(ID_USER_PACKET_ENUM), 'b'};
    const std::string sFirstOnly = {static_cast<char>(ID_USER_PACKET_ENUM), 'c'};
    // A broadcast with an unassigned target leaves nobody out.
    SendText(pHost, sAll, RELIABLE_ORDERED, 0, AddressOrGUID(), true);
    SendText(pHost, sButFirst, RELIABLE_ORDERED, 0, pFirst->GetMyGUID(), true);
    SendText(pHost, sFirstOnly, RELIABLE_ORDERED, 0, pFirst->GetMyGUID(), false);
    // An empty message has no id byte; it is refused with 0 and must not show up in the counts
    // below.
    EXPECT_EQ(pHost->Send(sAll.data(), 0, HIGH_PRIORITY, RELIABLE, 0, AddressOrGUID(), true), 0u);
    ASSERT_TRUE(m_oPump.PumpUntil(
        [&]
        {
            return m_oPump.Count(pFirst, ID_USER_PACKET_ENUM) == 2 &&
                   m_oPump.Count(pSecond, ID_USER_PACKET_ENUM) == 2;
        },
        2s));
    // The wait above ends at two messages each. This extra time lets a wrongly sent third one
    // arrive and spoil the comparison.
    m_oPump.PumpFor(50ms);
    // Joins the second byte of each game message in order of arrival, so one string shows both
    // which messages came and in what order.
    auto fnTexts = [&](const RakPeerInterface* pPeer)
    {
        std::string sTexts;
        for (const Testing::ReceivedPacket& oPacket : m_oPump.GetReceived(pPeer))
        {
            sTexts += oPacket.GetId() == ID_USER_PACKET_ENUM
                          ? std::string(1, static_cast<char>(oPacket.m_vData[1]))
                          : "";
        }
        return sTexts;
    };
    EXPECT_EQ(fnTexts(pFirst), "ac");
    EXPECT_EQ(fnTexts(pSecond), "ab");
}

// A non-immediate message waits for the sender's next service; an immediate one leaves at once, with what
// was queued before it to the same system.
TEST_F(RakPeerTest, AnImmediateSendLeavesAtOnceWithWhatWasQueuedBefore)
{
    RakPeerInterface* pSender = m_oPump.Start();
    // The receiver gets a pump of its own, so that it can be serviced while the sender is left
    // alone.
    PeerPump oOther;
    RakPeerInterface* pReceiver = oOther.Start();
    // The inner pump runs as part of the outer one's condition with no waiting time, so both peers
    // are serviced in turn until fnDone holds or 2 s have passed.
    auto fnPumpBoth = [&](const std::function<bool()>& fnDone)
    { return m_oPump.PumpUntil([&] { return oOther.PumpUntil(fnDone, 0ms); }, 2s); };
    ASSERT_EQ(m_oPump.Connect(pSender, pReceiver), CONNECTION_ATTEMPT_STARTED);
    ASSERT_TRUE(fnPumpBoth([&] { return oOther.Count(pReceiver, ID_NEW_INCOMING_CONNECTION) == 1; }));
    ASSERT_TRUE(fnPumpBoth([&] { return m_oPump.Count(pSender, ID_CONNECTION_REQUEST_ACCEPTED) == 1; }));

    SendText(pSender, {static_cast<char>(ID_USER_PACKET_ENUM), 'q'}, RELIABLE_ORDERED, 1,
             pReceiver->GetMyGUID());
    // Only the receiver is serviced here. The queued message has no occasion to leave, so none may
    // arrive.
    oOther.PumpFor(100ms);
    EXPECT_EQ(oOther.Count(pReceiver, ID_USER_PACKET_ENUM), 0);
    // The sender is still not pumped, so whatever arrives now was sent from within Send itself.
    SendText(pSender, {static_cast<char>(ID_USER_PACKET_ENUM), 'i'}, RELIABLE_ORDERED, 1,
             pReceiver->GetMyGUID(), false, IMMEDIATE_PRIORITY);
    ASSERT_TRUE(oOther.PumpUntil([&] { return oOther.Count(pReceiver, ID_USER_PACKET_ENUM) == 2; }, 1s));
    // Both messages use channel 1, so 'q' has to come first and 'i' last.
    EXPECT_EQ(oOther.GetReceived(pReceiver).back().m_vData[1], 'i');
}

// The peer's notices and control messages are its own: a system that sends one gets nothing through.
TEST_F(RakPeerTest, ASystemCannotSendThePeersOwnNoticesOrControlMessages)
{
    RakPeerInterface* pHost = m_oPump.Start();
    RakPeerInterface* pJoiner = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pJoiner, pHost));
    // The ids cover the handshake, the notices a peer makes for itself, an offline pong and 0.
    for (std::uint8_t uId : {std::uint8_t{ID_CONNECTION_HELLO}, std::uint8_t{ID_CONNECTION_WELCOME},
                             std::uint8_t{ID_DISCONNECTION_NOTIFICATION}, std::uint8_t{ID_CONNECTION_LOST},
                             std::uint8_t{ID_UNCONNECTED_PONG}, std::uint8_t{0}})
    {
        SendText(pJoiner, {static_cast<char>(uId), 'x'}, RELIABLE_ORDERED, 0, pHost->GetMyGUID());
    }
    // This message follows the others on the same reliable ordered channel. Once it has arrived,
    // those before it have been dealt with, and no waiting time has to be guessed.
    SendText(pJoiner, {static_cast<char>(ID_USER_PACKET_ENUM)}, RELIABLE_ORDERED, 0, pHost->GetMyGUID());
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return m_oPump.Count(pHost, ID_USER_PACKET_ENUM) == 1; }, 2s));
    EXPECT_EQ(m_oPump.GetReceived(pHost).size(), 2u); // 19, then the game's message
    // The imitated disconnection notice must not have closed the connection.
    EXPECT_EQ(pHost->NumberOfConnections(), 1);
    // The refused messages are not lost without trace: their bytes are counted as ignored.
    EXPECT_GT(
        pHost->GetStatistics(UNASSIGNED_SYSTEM_ADDRESS)->runningTotal[USER_MESSAGE_BYTES_RECEIVED_IGNORED],
        0u);
}

TEST_F(RakPeerTest, APingGetsTheResponseSetAndAnAcceptingPingOnlyFromAPeerWithRoom)
{
    // Room for exactly one incoming connection, so that a single joiner fills the host later in
    // the test.
    RakPeerInterface* pHost = m_oPump.Start(0, 1);
    RakPeerInterface* pSearcher = m_oPump.Start();
    const char aResponse[] = "Gritway PC";
    // sizeof counts the closing zero, so the response is 11 bytes long.
    pHost->SetOfflinePingResponse(aResponse, sizeof(aResponse));
    ASSERT_TRUE(pSearcher->Ping("127.0.0.1", pHost->GetMyBoundAddress().GetPort(), true));
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return m_oPump.Count(pSearcher, ID_UNCONNECTED_PONG) == 1; }, 2s));
    const auto* pPong = m_oPump.Find(pSearcher, ID_UNCONNECTED_PONG);
    // The received pong is 1 byte of id, 4 of time and then the response, 5 + 11 = 16 bytes. The
    // guid is not in the data but comes with the packet.
    ASSERT_EQ(pPong->m_vData.size(), 5 + sizeof(aResponse));
    EXPECT_EQ(std::string(pPong->m_vData.begin() + 5, pPong->m_vData.end()),
              std::string(aResponse, sizeof(aResponse)));
    EXPECT_EQ(pPong->m_oGuid, pHost->GetMyGUID());
    EXPECT_EQ(pPong->m_oAddress, Testing::LoopbackAddress(pHost));

    // Full now: an accepting ping goes unanswered, a plain one is still answered, an empty response gives a
    // bare five-byte pong.
    ASSERT_TRUE(m_oPump.ConnectAndWait(pSearcher, pHost));
    pHost->SetOfflinePingResponse(nullptr, 0);
    // The accepting ping goes first, so waiting for the answer to the plain one leaves it time to
    // be answered wrongly.
    pSearcher->Ping("127.0.0.1", pHost->GetMyBoundAddress().GetPort(), true);
    pSearcher->Ping("127.0.0.1", pHost->GetMyBoundAddress().GetPort(), false);
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return m_oPump.Count(pSearcher, ID_UNCONNECTED_PONG) == 2; }, 2s));
    // The wait stops at the second pong; a third, late one would show up in this time.
    m_oPump.PumpFor(50ms);
    EXPECT_EQ(m_oPump.Count(pSearcher, ID_UNCONNECTED_PONG), 2);
    EXPECT_EQ(m_oPump.GetReceived(pSearcher).back().m_vData.size(), 5u);
}

// Pings to the broadcast address go where GW_NET_BROADCAST says; the game's ports are the base's.
TEST_F(RakPeerTest, ABroadcastPingGoesToTheBroadcastVariableOnTheBasesPorts)
{
    UseFreePortBase();
    ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
    RakPeerInterface* pHost = m_oPump.Start(60003);
    ASSERT_NE(pHost, nullptr);
    RakPeerInterface* pSearcher = m_oPump.Start();
    // All five game ports are tried, but a peer listens only on 60003, so exactly one pong is
    // expected.
    for (unsigned short uPort = 60000; uPort < 60005; ++uPort)
    {
        pSearcher->Ping("255.255.255.255", uPort, true);
    }
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return m_oPump.Count(pSearcher, ID_UNCONNECTED_PONG) == 1; }, 2s));
    // The pong comes from the third port above the base and must be reported as the game's port
    // 60003.
    EXPECT_EQ(m_oPump.Find(pSearcher, ID_UNCONNECTED_PONG)->m_oAddress.GetPort(), 60003);
    // A host that cannot be read as an address makes Ping return false.
    EXPECT_FALSE(pSearcher->Ping("not an address", 60000, true));
}

TEST_F(RakPeerTest, TheBandwidthLimitSpreadsWhatIsSentOverTime)
{
    RakPeerInterface* pSender = m_oPump.Start();
    RakPeerInterface* pReceiver = m_oPump.Start();
    ASSERT_TRUE(m_oPump.ConnectAndWait(pSender, pReceiver));
    // The limit is in bits a second: 800000 / 8 = 100000 bytes.
    pSender->SetPerConnectionOutgoingBandwidthLimit(800000); // 100 KB/s
    // The id and 999 more bytes make 1000 bytes a message, 40000 for all of them.
    const std::string sMessage =
        std::string(1, static_cast<char>(ID_USER_PACKET_ENUM)) + std::string(999, 'x');
    const auto oStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i)
    {
        SendText(pSender, sMessage, RELIABLE_ORDERED, 0, pReceiver->GetMyGUID());
    }
    m_oPump.PumpFor(5ms);
    // At 100 bytes a millisecond, 5 ms cover only a small part of the 40000 bytes, so the limit
    // must be holding messages back now.
    EXPECT_TRUE(pSender->GetStatistics(UNASSIGNED_SYSTEM_ADDRESS)->isLimitedByOutgoingBandwidthLimit);
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return m_oPump.Count(pReceiver, ID_USER_PACKET_ENUM) == 40; }, 3s));
    // 40000 bytes at 100000 a second take about 400 ms. The lower bound of 250 ms leaves slack for
    // an opening burst and for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - oStart, 250ms);
    const RakNetStatistics* pStatistics = pSender->GetStatistics(UNASSIGNED_SYSTEM_ADDRESS);
    EXPECT_EQ(pStatistics->runningTotal[USER_MESSAGE_BYTES_SENT], 40u * 1000u);
    EXPECT_EQ(pStatistics->BPSLimitByOutgoingBandwidthLimit, 800000u);
    EXPECT_GE(pSender->GetAveragePing(pReceiver->GetMyGUID()), 0);
    // A guid without a connection gives -1, which sets it apart from a real ping of 0.
    EXPECT_EQ(pSender->GetAveragePing(RakNetGUID(1)), -1);
}

// Writes each call as "name:event" into a log shared by several plugins, so the log shows the
// order between them. The log is held by reference and must outlive the plugin. One packet id,
// uConsumed, is stopped here; the others are passed on.
class RecordingPlugin : public PluginInterface2
{
public:
    RecordingPlugin(std::string sName, std::vector<std::string>& vLog, std::uint8_t uConsumed)
        : m_sName(std::move(sName)), m_vLog(vLog), m_uConsumed(uConsumed)
    {
    }
    void Update() override { ++m_iUpdates; }
    PluginReceiveResult OnReceive(Packet* pPacket) override
    {
        // Logged before the decision, so a consumed packet still appears once for the plugin that
        // consumed it.
        m_vLog.push_back(m_sName + ":" + std::to_string(pPacket->data[0]));
        return pPacket->data[0] == m_uConsumed ? RR_STOP_PROCESSING_AND_DEALLOCATE : RR_CONTINUE_PROCESSING;
    }
    void OnNewConnection(const SystemAddress&, RakNetGUID, bool bIncoming) override
    {
        m_vLog.push_back(m_sName + (bIncoming ? ":new-in" : ":new-out"));
    }
    void OnClosedConnection(const SystemAddress&, RakNetGUID, PI2_LostConnectionReason eReason) override
    {
        m_vLog.push_back(m_sName + ":closed" + std::to_string(eReason));
    }

    int m_iUpdates = 0;

private:
    std::string m_sName;
    std::vector<std::string>& m_vLog;
    std::uint8_t m_uConsumed;
};

TEST_F(RakPeerTest, PluginsSeePacketsInAttachmentOrderAndAConsumedOneGoesNoFurther)
{
    RakPeerInterface* pPeer = m_oPump.Start();
    RakPeerInterface* pOther = m_oPump.Start();
    std::vector<std::string> vLog;
    // No packet in this test has the id 0, so the first plugin consumes nothing.
    RecordingPlugin oFirst("first", vLog, 0);
    RecordingPlugin oSecond("second", vLog, ID_USER_PACKET_ENUM + 17);
    pPeer->AttachPlugin(&oFirst);
    pPeer->AttachPlugin(&oSecond);
    // Attaching a plugin again must not make it hear things twice or change its place, as the log
    // below shows.
    pPeer->AttachPlugin(&oFirst);
    EXPECT_EQ(oSecond.GetRakPeerInterface(), pPeer);
    EXPECT_EQ(oSecond.GetMyGUIDUnified(), pPeer->GetMyGUID());
    ASSERT_TRUE(m_oPump.ConnectAndWait(pOther, pPeer));
    // Both plugins hear of the connection before either sees its packet, 19, the notice of a new
    // incoming connection.
    EXPECT_EQ(vLog, (std::vector<std::string>{"first:new-in", "second:new-in", "first:19", "second:19"}));

    vLog.clear();
    // The ids are 133 + 17 = 150, which the second plugin consumes, and 133, which goes through.
    for (std::uint8_t uId : {std::uint8_t{ID_USER_PACKET_ENUM + 17}, std::uint8_t{ID_USER_PACKET_ENUM}})
    {
        Packet* pPacket = pPeer->AllocatePacket(1);
        pPacket->data[0] = uId;
        pPeer->PushBackPacket(pPacket, false);
    }
    Packet* pHead = pPeer->AllocatePacket(1);
    pHead->data[0] = ID_USER_PACKET_ENUM + 1;
    // true puts the packet at the head of the queue, so 134 is seen first although it was pushed
    // last.
    pPeer->PushBackPacket(pHead, true);
    const int iUpdates = oFirst.m_iUpdates;
    m_oPump.PumpFor(20ms);
    EXPECT_GT(oFirst.m_iUpdates, iUpdates);
    // 150 appears for both plugins because the one that consumes it comes second; with the order
    // reversed the first would not have seen it.
    EXPECT_EQ(vLog, (std::vector<std::string>{"first:134", "second:134", "first:150", "second:150",
                                              "first:133", "second:133"}));
    // The consumed packet does not come out of Receive, so the pump has not collected it.
    EXPECT_EQ(m_oPump.Count(pPeer, ID_USER_PACKET_ENUM + 17), 0);
    EXPECT_EQ(m_oPump.Count(pPeer, ID_USER_PACKET_ENUM), 1);

    vLog.clear();
    pPeer->DetachPlugin(&oSecond);
    EXPECT_EQ(oSecond.GetRakPeerInterface(), nullptr);
    pPeer->CloseConnection(pOther->GetMyGUID(), true);
    // The close reaches the plugin within CloseConnection, with no pumping in between. The
    // detached one hears nothing, and 0 is the reason for a close by this side.
    EXPECT_EQ(vLog, (std::vector<std::string>{"first:closed0"}));
    // The plugin is a local object, while the peer belongs to the fixture's pump and lives longer,
    // so it must be detached before the test ends.
    pPeer->DetachPlugin(&oFirst);
}

} // namespace
