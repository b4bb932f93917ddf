/*
 * Runs managers and plain RakNet peers over loopback to check how rooms on the local network are
 * hosted, found, joined and closed. A host answers a ping with its game name, room name and
 * password; a searching manager compares such an answer with the one it wants and connects to the
 * sender. The tests advance frames through RunFramesUntil, giving it the managers to run and a
 * condition to poll. What a plain peer receives stays queued until PumpPeers or PingResponse takes
 * it.
 */
#include "Common/Racing/Network/LanRoomService.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PacketAllocator.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/NetTraceFile.h"
#include "tests/Support/Racing/OnlineFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace RakNet;

namespace
{

class LanRoomServiceTest : public OnlineFixture
{
protected:
    void TearDown() override
    {
        // The managers are locals of the test and already gone here; the plain peers are raw
        // pointers that this loop must destroy.
        for (RakPeerInterface* pPeer : m_vPeers)
        {
            RakPeerInterface::DestroyInstance(pPeer);
        }
        OnlineFixture::TearDown();
    }

    // A started manager with the LAN back-end.
    std::unique_ptr<RakNetNetworkManager> StartManager()
    {
        auto pManager = std::make_unique<RakNetNetworkManager>();
        EXPECT_TRUE(pManager->StartNetwork());
        return pManager;
    }

    // Needs a manager whose current room service is the LAN one, since the cast gives null for
    // another kind.
    static LanRoomService& GetLan(const RakNetNetworkManager& oManager)
    {
        return *dynamic_cast<LanRoomService*>(oManager.GetCurrentRoomService());
    }

    // Takes what the plain peers received; refusals are counted.
    void PumpPeers()
    {
        for (RakPeerInterface* pPeer : m_vPeers)
        {
            while (Packet* pPacket = pPeer->Receive())
            {
                // The first byte of a packet is its message id. The count is not reset within a
                // test, so later waits compare with the running total.
                m_iRefusals += pPacket->data[0] == ID_NO_FREE_INCOMING_CONNECTIONS ? 1 : 0;
                pPeer->DeallocatePacket(pPacket);
            }
        }
    }

    // A plain peer on a free port of its own.
    RakPeerInterface* StartPeer()
    {
        RakPeerInterface* pPeer = RakPeerInterface::GetInstance();
        SocketDescriptor oDescriptor(Corvane::Core::Testing::FindFreeUdpPorts(1), "127.0.0.1");
        pPeer->Startup(4, &oDescriptor, 1);
        m_vPeers.push_back(pPeer);
        return pPeer;
    }

    // The response a plain peer gets from a ping of the game port, "" for none within a few frames.
    std::string PingResponse(RakPeerInterface* pPeer, std::uint16_t uGamePort,
                             const RakNetNetworkManager& oHost)
    {
        // The last argument asks for an answer only if the host accepts connections, which is why
        // a closed room stays silent.
        pPeer->Ping("127.0.0.1", uGamePort, true);
        std::string sResponse;
        RunFramesUntil(
            {const_cast<RakNetNetworkManager*>(&oHost)},
            [&]
            {
                // Takes and frees everything queued on this peer, so a refusal that arrives here
                // is not counted in m_iRefusals.
                while (Packet* pPacket = pPeer->Receive())
                {
                    if (pPacket->data[0] == ID_UNCONNECTED_PONG)
                    {
                        // The text starts after the id byte and four more bytes: a pong of 16
                        // bytes gives 11 characters, a closing zero byte included.
                        sResponse.assign(reinterpret_cast<char*>(pPacket->data) + 5, pPacket->length - 5);
                    }
                    pPeer->DeallocatePacket(pPacket);
                }
                return !sResponse.empty();
            },
            20);
        return sResponse;
    }

    // A pong from a game port carrying the text.
    static Packet* MakePong(const std::string& sText, std::uint16_t uPort)
    {
        // The id and four zero bytes come before the text, the same five bytes that PingResponse
        // skips.
        std::vector<std::uint8_t> vBytes = {ID_UNCONNECTED_PONG, 0, 0, 0, 0};
        vBytes.insert(vBytes.end(), sText.begin(), sText.end());
        return PacketAllocator::Make(vBytes.data(), vBytes.size(), SystemAddress(0x7F000001, uPort),
                                     RakNetGUID(7), false);
    }

    std::vector<RakPeerInterface*> m_vPeers;
    int m_iRefusals = 0;
};

TEST_F(LanRoomServiceTest, AHostAnswersPingsWithTheGameNameItsRoomNameAndPasswordAndAZeroByte)
{
    // The order of starting matters: the first manager is expected on game port 60000 and the
    // second on 60001.
    auto pQuick = StartManager();
    auto pPrivate = StartManager();
    pQuick->CreateMatch(false);
    pPrivate->CreateMatch(true);
    ASSERT_TRUE(pQuick->IsInLobby());
    EXPECT_EQ(pQuick->GetLocalPlayerSlot(), 0);
    EXPECT_EQ(pQuick->GetHostSlot(), 0);
    RakPeerInterface* pSearcher = StartPeer();
    // The explicit length keeps the zero byte, at which a string made from the literal alone would
    // end. Ten characters of game name and the zero make 11; eleven more for room name and
    // password make 22.
    EXPECT_EQ(PingResponse(pSearcher, 60000, *pQuick), std::string("Gritway PC\0", 11));
    EXPECT_EQ(GetLan(*pQuick).GetPingResponseLength(), 11u);
    EXPECT_EQ(PingResponse(pSearcher, 60001, *pPrivate), std::string("Gritway PCzupogritway\0", 22));
    EXPECT_EQ(pQuick->GetPeer()->GetMaximumIncomingConnections(), 3);
}

// A search with nobody there pings each game port once, then hosts the room it looked for.
TEST_F(LanRoomServiceTest, WithNobodyThereTheSearchPingsTheFivePortsOnceAndHostsTheRoomItSought)
{
    Corvane::Core::Testing::TempFolder oTrace;
    const std::string sTrace = (oTrace.GetPath() / "trace").string();
    ::setenv("GW_NET_TRACE", sTrace.c_str(), 1);
    auto pSearcher = StartManager();
    pSearcher->SearchPrivateGame();
    EXPECT_EQ(pSearcher->GetState(), NetworkState::E_NETWORK_STATE_SEARCHING_ROOM);
    // Nobody answers, so the manager must leave the search by itself and become host within 120
    // frames.
    ASSERT_TRUE(RunFramesUntil(
        {pSearcher.get()}, [&] { return pSearcher->IsInLobby(); }, 120));
    EXPECT_TRUE(pSearcher->IsHost());
    EXPECT_EQ(GetLan(*pSearcher).GetPingResponse(), "Gritway PCzupogritway");
    const std::vector<std::string> vPinged = Corvane::Core::Testing::ReadTracedPings(sTrace);
    std::vector<std::string> vExpected;
    for (int i = 0; i < 5; ++i)
    {
        vExpected.push_back("127.0.0.1|" + std::to_string(m_uPortBase + i));
    }
    // The lists must match exactly, so a port pinged twice, left out or pinged out of turn fails
    // the test.
    EXPECT_EQ(vPinged, vExpected);
}

// A quick search finds only a room without name and password, a private search only the private room; each
// joiner gets slot 1 from its host.
TEST_F(LanRoomServiceTest, ASearchConnectsOnlyToTheRoomItLooksFor)
{
    // Both rooms stand before the searches begin; a search that found none would host a room
    // itself and still report being in a lobby.
    auto pQuickHost = StartManager();
    auto pPrivateHost = StartManager();
    pQuickHost->CreateMatch(false);
    pPrivateHost->CreateMatch(true);
    auto pQuick = StartManager();
    auto pPrivate = StartManager();
    pPrivate->SearchPrivateGame();
    pQuick->QuickMatch();
    std::vector<RakNetNetworkManager*> vAll = {pQuickHost.get(), pPrivateHost.get(), pQuick.get(),
                                               pPrivate.get()};
    ASSERT_TRUE(RunFramesUntil(
        vAll, [&] { return pQuick->IsInLobby() && pPrivate->IsInLobby(); }, 300));
    for (const RakNetNetworkManager* pJoiner : {pQuick.get(), pPrivate.get()})
    {
        EXPECT_EQ(pJoiner->GetLocalPlayerSlot(), 1);
        EXPECT_EQ(pJoiner->GetHostSlot(), 0);
        EXPECT_EQ(pJoiner->GetPlayerCount(), 2);
    }
    EXPECT_EQ(pQuickHost->GetConnectionCount(), 1);
    EXPECT_EQ(pPrivateHost->GetConnectionCount(), 1);
    // Being in a lobby does not tell whose it is; the GUIDs tie each joiner to the host it was
    // meant to find.
    EXPECT_EQ(pQuickHost->GetSlot(1)->m_oPeer, pQuick->GetPeer()->GetMyGUID());
    EXPECT_EQ(pQuick->GetPeer()->GetGUIDFromIndex(0), pQuickHost->GetPeer()->GetMyGUID());
    EXPECT_EQ(pPrivate->GetPeer()->GetGUIDFromIndex(0), pPrivateHost->GetPeer()->GetMyGUID());
}

// The first matching answer wins; an answer from elsewhere than a game port, a short one or one in another
// state is only consumed.
TEST_F(LanRoomServiceTest, OnlyTheFirstMatchingPongFromAGamePortWhileSearchingIsTaken)
{
    auto pSearcher = StartManager();
    pSearcher->QuickMatch();
    LanRoomService& oLan = GetLan(*pSearcher);
    struct Case
    {
        std::string m_sText;
        std::uint16_t m_uPort;
        int m_eStateAfter;
    };
    // The cases share one searcher and run in order. The first three leave it searching: a port
    // that is no game port, the private room's text, and no text. The fourth matches because the
    // text counts up to its zero byte, so the tail after it is ignored. The fifth would match too
    // but comes after the state has changed.
    const std::vector<Case> vCases = {
        {std::string("Gritway PC\0", 11), 12345, NetworkState::E_NETWORK_STATE_SEARCHING_ROOM},
        {std::string("Gritway PCzupogritway\0", 22), 60002, NetworkState::E_NETWORK_STATE_SEARCHING_ROOM},
        {"", 60002, NetworkState::E_NETWORK_STATE_SEARCHING_ROOM},
        {std::string("Gritway PC\0extra", 16), 60002, NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION},
        {std::string("Gritway PC\0", 11), 60003, NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION},
    };
    for (const Case& oCase : vCases)
    {
        Packet* pPong = MakePong(oCase.m_sText, oCase.m_uPort);
        EXPECT_EQ(oLan.OnReceive(pPong), RR_STOP_PROCESSING_AND_DEALLOCATE);
        // OnReceive leaves freeing the packet to its caller, which here is the test and not a
        // peer.
        PacketAllocator::Free(pPong);
        EXPECT_EQ(pSearcher->GetState(), oCase.m_eStateAfter) << oCase.m_uPort << " " << oCase.m_sText.size();
    }
    // Only the port of the fourth case has a connection under way, so the fifth pong started none.
    EXPECT_EQ(pSearcher->GetPeer()->GetConnectionState(SystemAddress(0x7F000001, 60002)), IS_CONNECTING);
    EXPECT_EQ(pSearcher->GetPeer()->GetConnectionState(SystemAddress(0x7F000001, 60003)), IS_NOT_CONNECTED);
    Packet* pOther = PacketAllocator::MakeNotice(ID_NEW_INCOMING_CONNECTION, SystemAddress(), RakNetGUID(3));
    EXPECT_EQ(oLan.OnReceive(pOther), RR_CONTINUE_PROCESSING);
    PacketAllocator::Free(pOther);
}

// A closed room answers no accepting ping and takes nobody new; a reopened one takes three players.
TEST_F(LanRoomServiceTest, AClosedRoomTakesNobodyAndAReopenedOneTakesThreePlayers)
{
    auto pHost = StartManager();
    pHost->CreateMatch(false);
    LanRoomService& oLan = GetLan(*pHost);
    RakPeerInterface* pFirst = StartPeer();
    pFirst->Connect("127.0.0.1", 60000, nullptr, 0);
    // Waits up to 300 frames for the host's number of connections, emptying the plain peers'
    // queues at each check so that refusals are counted on the way.
    auto fnConnections = [&](int iCount)
    {
        return RunFramesUntil(
            {pHost.get()},
            [&]
            {
                PumpPeers();
                return pHost->GetConnectionCount() == iCount;
            },
            300);
    };
    ASSERT_TRUE(fnConnections(1));
    // Closing does not drop the first peer; it still holds one of the three places after the
    // reopening.
    oLan.CloseRoom();
    EXPECT_EQ(PingResponse(StartPeer(), 60000, *pHost), "");
    StartPeer()->Connect("127.0.0.1", 60000, nullptr, 0);
    EXPECT_TRUE(RunFramesUntil(
        {pHost.get()},
        [&]
        {
            PumpPeers();
            return m_iRefusals == 1;
        },
        300));

    oLan.ReopenRoom();
    EXPECT_EQ(PingResponse(StartPeer(), 60000, *pHost), std::string("Gritway PC\0", 11));
    // With one place taken by the first peer, two of these three get in and one is refused. The
    // refusals go from 1 to 2 and the connections from 1 to 3.
    for (int i = 0; i < 3; ++i)
    {
        StartPeer()->Connect("127.0.0.1", 60000, nullptr, 0);
    }
    EXPECT_TRUE(RunFramesUntil(
        {pHost.get()},
        [&]
        {
            PumpPeers();
            return m_iRefusals == 2;
        },
        300));
    EXPECT_TRUE(fnConnections(3));
}

} // namespace
