/*
 * Drives RakNetNetworkManager through its session states, from starting the peer to lobby,
 * loading, disconnection and restart, with real RakNet peers on the loopback address. A test
 * starts one or more managers, calls an operation and then runs frames, since packets, time-outs
 * and held messages are handled while frames run. Silent room back-ends keep a manager waiting in
 * a state, and raw RakNet peers send messages a well-behaved manager would not. Managers take game
 * ports from 60000 upwards in the order they start, so start order decides the addresses. The
 * engine, the Lua state, the developer menu and the overlay toggles are shared, so a test puts
 * back the toggles it sets.
 */
#include "Common/Racing/Network/RakNetNetworkManager.h"

#include "Common/Racing/Network/BandwidthLogger.h"
#include "Common/Racing/Network/GameMessageId.h"
#include "Common/Racing/Network/NetworkDebugValues.h"
#include "Common/Racing/Network/NetworkMessagePlugin.h"
#include "Common/Racing/Network/RacingNetworkDisplayStat.h"
#include "Common/Racing/Network/RoomService.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/HeldUdpPort.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/Racing/OnlineFixture.h"
#include "tests/Support/Racing/SessionDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Corvane::Core::Testing::HeldUdpPort;

namespace
{

// A room back-end that never finds or creates anything, so that its states wait for their time-outs.
class SilentRoomService : public RoomService
{
public:
    using RoomService::RoomService;
    // The base's answer is dropped: this back-end reports the network as started from inside the
    // call and answers true, so a manager using it can start whatever the base would say.
    bool CanStart() override
    {
        RoomService::CanStart();
        m_pManager->OnNetworkStarted();
        return true;
    }
    void Search(const std::string&, const std::string&) override {}
    void QuickSearch() override {}
    void CreateRoom(bool, const std::string&, const std::string&) override {}
    void JoinRoomAt(int) override {}
    // Leaving is the one request that gets a reply: the network is shut down at once, as there is
    // no room to close first.
    void OnSessionLeft() override { m_pManager->ShutdownNetwork(); }
    void CloseRoom() override {}
    void ReopenRoom() override {}
};

class SilentManager : public RakNetNetworkManager
{
public:
    // The silent back-end takes the first place, the one of the local network, and the online
    // place stays null.
    SilentManager() { SetRoomServices(std::make_unique<SilentRoomService>(this), nullptr); }
};

class RakNetNetworkManagerTest : public OnlineFixture
{
};

TEST_F(RakNetNetworkManagerTest, ThePeerTakesTheFirstFreeGamePortAndStartsNotAtAllWhenAllFiveAreTaken)
{
    RakNetNetworkManager oFirst;
    {
        // The port is held only inside this block. The manager therefore has to step over it to
        // the next one, 60001, and the first port is free again afterwards.
        HeldUdpPort oTaken(m_uPortBase);
        ASSERT_TRUE(oFirst.StartNetwork());
    }
    EXPECT_TRUE(oFirst.IsNetworkStarted());
    EXPECT_EQ(oFirst.GetPeer()->GetMyBoundAddress().GetPort(), 60001);
    EXPECT_TRUE(oFirst.IsDisconnected());
    EXPECT_EQ(oFirst.GetLocalPlayerName(), u"Tester");

    // Together with the port the first manager still owns, these holders fill the range: the base
    // here, base + 1 in oFirst, and base + 2 to base + 4 in the loop.
    HeldUdpPort oFirstFree(m_uPortBase);
    std::vector<std::unique_ptr<HeldUdpPort>> vOthers;
    for (int i = 2; i < 5; ++i)
    {
        vOthers.push_back(std::make_unique<HeldUdpPort>(static_cast<std::uint16_t>(m_uPortBase + i)));
    }
    RakNetNetworkManager oSecond;
    // A failed start has to leave nothing half done: the state stays at none and the peer is not
    // active.
    EXPECT_FALSE(oSecond.StartNetwork());
    EXPECT_FALSE(oSecond.IsNetworkStarted());
    EXPECT_EQ(oSecond.GetState(), NetworkState::E_NETWORK_STATE_NONE);
    EXPECT_FALSE(oSecond.GetPeer()->IsActive());
}

// Each waiting state gives up after its 55 s on the game clock, with its own error box; the session is
// then disconnected behind the box.
TEST_F(RakNetNetworkManagerTest, TheRoomStatesTimeOutAfterFiftyFiveGameSecondsWithTheirErrorBoxes)
{
    // A raw peer that accepts a connection but never sends the slot message a joiner waits for. It
    // is made once and outlives the manager of each case.
    RakNet::RakPeerInterface* pMute = RakNet::RakPeerInterface::GetInstance();
    // A port drawn outside the game's 60000-60004: a system port there is taken for a game port, and the
    // manager joining it would join itself.
    RakNet::SocketDescriptor oDescriptor(Corvane::Core::Testing::FindFreeUdpPorts(1), "127.0.0.1");
    ASSERT_EQ(pMute->Startup(4, &oDescriptor, 1), RakNet::RAKNET_STARTED);
    // Without incoming connections allowed, the join would fail inside RakNet and the manager's
    // own time-out would not be what is measured.
    pMute->SetMaximumIncomingConnections(4);
    struct Case
    {
        const char* m_szBox;
        std::function<void(RakNetNetworkManager&)> m_fnEnter;
        int m_eState;
    };
    const std::vector<Case> vCases = {
        {"NetworkSearchFailed", [](RakNetNetworkManager& o) { o.QuickMatch(); },
         NetworkState::E_NETWORK_STATE_SEARCHING_ROOM},
        {"NetworkCreateFailed", [](RakNetNetworkManager& o) { o.CreateMatch(false); },
         NetworkState::E_NETWORK_STATE_CREATING_ROOM},
        {"NetworkJoiningFailed",
         [pMute](RakNetNetworkManager& o)
         { o.ConnectToHost("127.0.0.1", pMute->GetMyBoundAddress().GetPort()); },
         NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION},
    };
    for (const Case& oCase : vCases)
    {
        SCOPED_TRACE(oCase.m_szBox);
        SilentManager oManager;
        ASSERT_TRUE(oManager.StartNetwork());
        oCase.m_fnEnter(oManager);
        EXPECT_EQ(oManager.GetState(), oCase.m_eState);
        // Frames are a sixtieth of a second on the game clock: 30 + 54 * 60 + 24 = 3294 frames is
        // 54.9 s, just short of the limit. The 12 frames further down make it 55.1 s, so the box
        // must appear between the two checks.
        RunFrames({&oManager}, 30);
        RunFrames({&oManager}, 54 * 60 + 24, false);
        EXPECT_FALSE(HasBox(oCase.m_szBox));
        EXPECT_EQ(oManager.GetState(), oCase.m_eState);
        RunFrames({&oManager}, 12, false);
        EXPECT_TRUE(HasBox(oCase.m_szBox));
        EXPECT_TRUE(RunFramesUntil(
            {&oManager}, [&] { return oManager.IsDisconnected(); }, 60));
        // Packets left by the case that connected are thrown away before the next one. RakNet
        // hands out each received packet until it is given back with DeallocatePacket.
        while (RakNet::Packet* pPacket = pMute->Receive())
        {
            pMute->DeallocatePacket(pPacket);
        }
    }
    RakNet::RakPeerInterface::DestroyInstance(pMute);
}

TEST_F(RakNetNetworkManagerTest, TheSessionRunsFromTheLobbyToTheDisconnection)
{
    RakNetNetworkManager oManager;
    for (int eState = NetworkState::E_NETWORK_STATE_NONE;
         eState <= NetworkState::E_NETWORK_STATE_DISCONNECTING; ++eState)
    {
        oManager.SetState(eState);
        // The answer follows the order of the enumeration: from the lobby up to and including
        // Disconnecting counts as a session, and what comes before does not. A new state has to be
        // placed with this in mind.
        EXPECT_EQ(oManager.IsInNetworkSession(), eState >= NetworkState::E_NETWORK_STATE_IN_LOBBY) << eState;
        EXPECT_EQ(m_oEngine.IsInNetworkSession(), false) << "the engine holds no manager";
    }
    // The loop ended in Disconnecting, so this is the time that entering that state sets.
    EXPECT_FLOAT_EQ(oManager.GetStateTimer(), 20.0f);
}

// The slot queries and their edge cases: no host without a host slot or a started network, slot 0 while
// Disconnected, and no fifth slot.
TEST_F(RakNetNetworkManagerTest, TheSlotsAnswerOnlyWhatTheSessionHolds)
{
    RecordingSession oSession;
    EXPECT_TRUE(oSession.IsHost());
    // The host slot alone is taken away here, and that is enough for the session to stop being the
    // host.
    oSession.SetHostSlot(RakNetNetworkManager::s_uNoSlot, RakNet::UNASSIGNED_RAKNET_GUID);
    EXPECT_FALSE(oSession.IsHost());
    RakNetNetworkManager oStopped;
    EXPECT_FALSE(oStopped.IsHost());
    oStopped.SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    // The slot is remembered even while the Disconnected state answers 0 for it: the same 2 comes
    // back once the state is the lobby, without being set again.
    oStopped.SetLocalPlayerSlot(2);
    oStopped.SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    EXPECT_EQ(oStopped.GetLocalPlayerSlot(), 0);
    oStopped.SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
    EXPECT_EQ(oStopped.GetLocalPlayerSlot(), 2);

    oSession.SetHostSlot(0, RakNet::RakNetGUID(1));
    // With slot 0 taken by the host, the peers get the lowest free slots in turn: GUID 20 gets
    // slot 1, 30 gets slot 2 and 40 gets slot 3. The next peer then finds no slot.
    for (std::uint64_t uPeer = 2; uPeer <= 4; ++uPeer)
    {
        EXPECT_EQ(oSession.AssignFreeSlot(RakNet::RakNetGUID(uPeer * 10)), uPeer - 1);
    }
    EXPECT_EQ(oSession.AssignFreeSlot(RakNet::RakNetGUID(99)), RakNetNetworkManager::s_uNoSlot);
    EXPECT_EQ(oSession.GetSlot(3)->m_oPeer, RakNet::RakNetGUID(40));
    // One bit per slot, with slot 0 as the lowest bit: four occupied slots give binary 1111.
    EXPECT_EQ(oSession.GetOccupiedSlotMask(), 0x0F);
    EXPECT_EQ(oSession.GetPlayerCount(), 4);
    EXPECT_EQ(oStopped.GetPlayerCount(), 0);
    EXPECT_EQ(oSession.GetSlot(4), nullptr);
}

TEST(RakNetNetworkManagerRefreshTest, TheLossThresholdsGiveTheDefaultAndOverRefreshFactors)
{
    const NetworkDebugValues oDefaults;
    // The factors come from values shared by the whole process, which the developer menu can
    // change. The table below holds for the defaults only, so the test stops here if they were
    // altered.
    ASSERT_FLOAT_EQ(NetworkDebugValues::Get().m_fOverRefreshFactor, oDefaults.m_fOverRefreshFactor);
    struct Case
    {
        float m_fLoss;
        float m_fFactor;
    };
    // The loss is in percent and a threshold belongs to the step it opens: 9.99 still gives 1
    // while 10 gives 3, 25 gives 15, and from 50 upwards the factor stays at 30.
    for (const Case& oCase : {Case{0.0f, 1.0f}, Case{9.99f, 1.0f}, Case{10.0f, 3.0f}, Case{24.9f, 3.0f},
                              Case{25.0f, 15.0f}, Case{50.0f, 30.0f}, Case{100.0f, 30.0f}})
    {
        EXPECT_FLOAT_EQ(RakNetNetworkManager::ComputeRefreshFactor(oCase.m_fLoss), oCase.m_fFactor)
            << oCase.m_fLoss;
    }
}

TEST_F(RakNetNetworkManagerTest, EveryStateChangePrintsItselfAndAppliesTheSimulationAgain)
{
    RakNetNetworkManager oManager;
    ASSERT_TRUE(oManager.StartNetwork());
    oManager.SetNetworkSimulation(0.5f, 0, 0, 0);
    EXPECT_TRUE(oManager.GetPeer()->IsNetworkSimulatorActive());
    // The simulator is switched off directly on the peer, behind the manager's back. If it is
    // active again after CreateMatch, the state change applied the manager's stored settings once
    // more.
    oManager.GetPeer()->ApplyNetworkSimulator(0.0f, 0, 0);
    // Capturing starts just before the call and ends right after it, so the text searched below
    // comes from this state change and not from the start or from the simulation call.
    testing::internal::CaptureStdout();
    oManager.CreateMatch(false);
    const std::string sOutput = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(oManager.GetPeer()->IsNetworkSimulatorActive());
    EXPECT_NE(sOutput.find("network: box 2 NetworkCreatingLobby\n"), std::string::npos) << sOutput;
    EXPECT_NE(sOutput.find("network: InLobby local=0 host=0 players=1\n"), std::string::npos) << sOutput;
    oManager.ClearNetworkSimulation();
    EXPECT_FALSE(oManager.GetPeer()->IsNetworkSimulatorActive());
}

// Leaving online play ends with the network stopped, also when a disconnection was under way.
TEST_F(RakNetNetworkManagerTest, LeavingEndsWithTheNetworkStoppedWhateverWasUnderWay)
{
    for (bool bDisconnectFirst : {false, true})
    {
        SCOPED_TRACE(bDisconnectFirst);
        RakNetNetworkManager oManager;
        ASSERT_TRUE(oManager.StartNetwork());
        oManager.CreateMatch(false);
        ASSERT_TRUE(oManager.IsInLobby());
        EXPECT_TRUE(oManager.IsHost());
        if (bDisconnectFirst)
        {
            // This leaves the manager in Disconnecting with no frame run, so LeaveSession meets a
            // disconnection that has not finished.
            oManager.Disconnect();
            EXPECT_TRUE(oManager.IsDisconnecting());
        }
        // The checks that follow run no frames, so leaving has to complete inside the call: state,
        // peer and host slot are all reset when it returns.
        oManager.LeaveSession();
        EXPECT_EQ(oManager.GetState(), NetworkState::E_NETWORK_STATE_NONE);
        EXPECT_FALSE(oManager.IsNetworkStarted());
        EXPECT_FALSE(oManager.GetPeer()->IsActive());
        EXPECT_EQ(oManager.GetHostSlot(), RakNetNetworkManager::s_uNoSlot);
        // Starting again on the same object shows that stopping left the manager usable.
        EXPECT_TRUE(oManager.StartNetwork());
    }
}

// A disconnection from a room waits in Disconnecting until the room is left and no connection remains.
TEST_F(RakNetNetworkManagerTest, ADisconnectionFinishesOnceNoConnectionRemains)
{
    RakNetNetworkManager oHost;
    RakNetNetworkManager oJoiner;
    ASSERT_TRUE(oHost.StartNetwork());
    ASSERT_TRUE(oJoiner.StartNetwork());
    oHost.CreateMatch(false);
    // The host's port is asked from its peer, not assumed, and the joiner connects directly
    // without a room search.
    oJoiner.ConnectToHost("127.0.0.1", oHost.GetPeer()->GetMyBoundAddress().GetPort());
    ASSERT_TRUE(RunFramesUntil(
        {&oHost, &oJoiner}, [&] { return oHost.GetConnectionCount() == 1; }, 600));
    oHost.Disconnect();
    EXPECT_TRUE(HasBox("NetworkDisconnecting"));
    // Both managers have to be run: the host is finished only when the closing of the connection
    // has been worked through on the network.
    ASSERT_TRUE(RunFramesUntil(
        {&oHost, &oJoiner}, [&] { return oHost.IsDisconnected(); }, 600));
    EXPECT_EQ(oHost.GetConnectionCount(), 0);
    EXPECT_TRUE(RunFramesUntil(
        {&oHost, &oJoiner}, [&] { return oJoiner.GetConnectionCount() == 0; }, 600));
    // A finished disconnection keeps the peer running, unlike LeaveSession, which stops it.
    EXPECT_TRUE(oHost.IsNetworkStarted());
}

TEST_F(RakNetNetworkManagerTest, ALostConnectionsBoxSaysWhetherThePlayerIsStillOnline)
{
    RakNetNetworkManager oManager;
    for (bool bOnline : {false, true})
    {
        m_oEngine.GetProfile()->SetUserOnline(0, bOnline);
        oManager.ShowConnectionLost();
        // Boxes are kept in the order they were shown, so the last one belongs to the call just
        // made.
        EXPECT_EQ(GetBoxes().back(), bOnline ? "NetworkDisconnection" : "ConnectionLostNeedRestart");
    }
}

TEST_F(RakNetNetworkManagerTest, TheDefaultRoomPasswordIsTheSettingWhenItIsAUsableText)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    EXPECT_EQ(RakNetNetworkManager::GetDefaultRoomPassword(), "gritway");
    pScript->DoString("Engine = { Network = { RoomPassword = 'secret7' } }");
    EXPECT_EQ(RakNetNetworkManager::GetDefaultRoomPassword(), "secret7");
    // The order matters: the first three statements assign into the table made above, and the last
    // one replaces that table with a number, after which such an assignment would fail. They cover
    // an empty text, a number, a text with a zero byte inside, and a setting with no table to look
    // in.
    for (const char* szBad : {"Engine.Network.RoomPassword = ''", "Engine.Network.RoomPassword = 7",
                              "Engine.Network.RoomPassword = 'a\\0b'", "Engine.Network = 1"})
    {
        pScript->DoString(szBad);
        EXPECT_EQ(RakNetNetworkManager::GetDefaultRoomPassword(), "gritway") << szBad;
    }
}

// Outside a session the framework finds no session manager, even when the engine holds one.
TEST_F(RakNetNetworkManagerTest, OutsideASessionTheFrameworkFindsNone)
{
    EXPECT_EQ(RakNetNetworkManager::GetSession(), nullptr);
    auto pManager = std::make_unique<RakNetNetworkManager>();
    // The engine takes ownership below, so this plain pointer is good only until the engine is
    // given another manager or null.
    RakNetNetworkManager* pHeld = pManager.get();
    m_oEngine.SetNetworkManager(std::move(pManager));
    // Being held is not enough: the state is still none, and GetSession answers only once the
    // lobby is reached.
    EXPECT_EQ(RakNetNetworkManager::GetSession(), nullptr);
    pHeld->SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
    EXPECT_EQ(RakNetNetworkManager::GetSession(), pHeld);
    EXPECT_TRUE(m_oEngine.IsInNetworkSession());
    m_oEngine.SetNetworkManager(nullptr);
    EXPECT_EQ(RakNetNetworkManager::GetSession(), nullptr) << "the manager went";
    auto pNext = std::make_unique<SilentManager>();
    RakNetNetworkManager* pNextHeld = pNext.get();
    // This time the state is set before the engine gets the manager, so the session must be found
    // from the moment of the handover, and it must be the new manager and not the one that went.
    pNext->SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
    m_oEngine.SetNetworkManager(std::move(pNext));
    EXPECT_EQ(RakNetNetworkManager::GetSession(), pNextHeld) << "the engine's new manager";
    m_oEngine.SetNetworkManager(nullptr);
}

} // namespace

// Messages held while a level loads stay held through Loading and Waiting and leave at the first update
// after them.
TEST_F(RakNetNetworkManagerTest, HeldMessagesLeaveAtTheFirstUpdateAfterLoadingAndWaiting)
{
    SilentManager oManager;
    ASSERT_TRUE(oManager.StartNetwork());
    NetworkMessagePlugin& oPlugin = *oManager.GetMessagePlugin();
    std::size_t uHeld = 0;
    // One message is queued in each of the two states, so the count goes from 1 to 2. A queue
    // emptied by the change from Loading to Waiting would show 1 in the second round.
    for (int eState : {NetworkState::E_NETWORK_STATE_LOADING, NetworkState::E_NETWORK_STATE_WAITING})
    {
        oManager.SetState(eState);
        oPlugin.QueueGameMessage(E_GAME_MESSAGE_RACE_CHOICE, nullptr, RakNet::HIGH_PRIORITY,
                                 RakNet::RELIABLE_ORDERED, 2, RakNet::AddressOrGUID());
        RunFrames({&oManager}, 3, false);
        EXPECT_EQ(oPlugin.GetQueuedCount(), ++uHeld) << eState;
    }
    oManager.SetState(NetworkState::E_NETWORK_STATE_PLAYING);
    RunFrames({&oManager}, 1, false);
    EXPECT_EQ(oPlugin.GetQueuedCount(), 0u);
}

namespace
{

std::unique_ptr<RakNetNetworkManager> StartLanManager()
{
    auto pManager = std::make_unique<RakNetNetworkManager>();
    // ASSERT_TRUE cannot be used here, because a fatal GoogleTest assertion needs a function that
    // returns void. A failed start is recorded and the manager is returned all the same.
    EXPECT_TRUE(pManager->StartNetwork());
    return pManager;
}

// Empties the receive queue of a raw peer, which no manager does for it, and gives each packet
// back to RakNet. With pIds it also appends the first byte of each packet, the message identifier;
// empty packets have none and are skipped.
void DrainPeer(RakNet::RakPeerInterface* pPeer, std::vector<std::uint8_t>* pIds = nullptr)
{
    while (RakNet::Packet* pPacket = pPeer->Receive())
    {
        if (pIds != nullptr && pPacket->length > 0)
        {
            pIds->push_back(pPacket->data[0]);
        }
        pPeer->DeallocatePacket(pPacket);
    }
}

} // namespace

// The host gives the lowest free slot to each peer in the order they join, tells it its slot and the
// host's, and every player learns every other; a full room answers no search, and a peer that connects
// all the same is refused with the slots unchanged. Then everybody gets ready (a double toggle is none) and
// the whole lobby reaches Ready.
TEST_F(RakNetNetworkManagerTest, AHostGivesSlotsInJoinOrderAndTheWholeLobbyGetsReadyTogether)
{
    auto pHost = StartLanManager();
    pHost->CreateMatch(false);
    std::vector<std::unique_ptr<RakNetNetworkManager>> vJoiners;
    std::vector<RakNetNetworkManager*> vAll = {pHost.get()};
    // Joiners come one at a time, and the next starts only when everybody in the room counts the
    // new player: for slot 1 that means two players on both sides. This fixes the join order that
    // the slot numbers are compared with.
    for (std::uint8_t uSlot = 1; uSlot < RakNetNetworkManager::s_iSlotCount; ++uSlot)
    {
        vJoiners.push_back(StartLanManager());
        RakNetNetworkManager* pJoiner = vJoiners.back().get();
        pJoiner->QuickMatch();
        vAll.push_back(pJoiner);
        ASSERT_TRUE(RunFramesUntil(
            vAll,
            [&]
            {
                return std::all_of(vAll.begin(), vAll.end(),
                                   [&](const RakNetNetworkManager* p)
                                   { return p->IsInLobby() && p->GetPlayerCount() == uSlot + 1; });
            },
            600))
            << static_cast<int>(uSlot);
        EXPECT_EQ(pJoiner->GetLocalPlayerSlot(), uSlot);
        EXPECT_EQ(pJoiner->GetHostSlot(), 0);
    }
    for (const RakNetNetworkManager* pManager : vAll)
    {
        for (int iSlot = 0; iSlot < RakNetNetworkManager::s_iSlotCount; ++iSlot)
        {
            // The list holds the host first and then the joiners in order, so its index is also
            // the slot number. Each manager's own table has to agree with it, not just the host's.
            EXPECT_EQ(pManager->GetSlot(iSlot)->m_oPeer,
                      vAll[static_cast<std::size_t>(iSlot)]->GetPeer()->GetMyGUID());
        }
    }
    char* pResponse = nullptr;
    // Starts at 1 so that the 0 expected below must have been written by the call.
    unsigned int uResponseLength = 1;
    pHost->GetPeer()->GetOfflinePingResponse(&pResponse, &uResponseLength);
    EXPECT_EQ(uResponseLength, 0u);

    auto pLate = StartLanManager();
    // A search would find nothing now, so the fifth manager goes straight to the host's port. The
    // host was started first and therefore has 60000.
    pLate->ConnectToHost("127.0.0.1", 60000);
    vAll.push_back(pLate.get());
    ASSERT_TRUE(RunFramesUntil(
        vAll, [&] { return HasBox("NetworkRoomFull"); }, 600));
    EXPECT_EQ(pHost->GetOccupiedSlotMask(), 0x0F);
    EXPECT_EQ(pHost->GetConnectionCount(), 3);
    // The refused manager never gets ready, so it has to leave the list before the loops that
    // toggle and wait for everyone in it.
    vAll.pop_back();

    pHost->ToggleReady();
    pHost->ToggleReady();
    EXPECT_FALSE(pHost->IsPlayerReady(0));
    vAll[1]->ToggleReady();
    ASSERT_TRUE(RunFramesUntil(
        vAll, [&] { return pHost->IsPlayerReady(1); }, 300));
    EXPECT_FALSE(pHost->IsPlayerReady(2));
    for (RakNetNetworkManager* pManager : vAll)
    {
        // The first joiner is ready already; a second toggle would take its readiness back and the
        // lobby would never reach Ready.
        if (pManager != vAll[1])
        {
            pManager->ToggleReady();
        }
    }
    EXPECT_TRUE(RunFramesUntil(
        vAll,
        [&]
        {
            return std::all_of(vAll.begin(), vAll.end(),
                               [](const RakNetNetworkManager* p)
                               { return p->GetState() == NetworkState::E_NETWORK_STATE_READY; });
        },
        600));
    EXPECT_TRUE(pHost->IsPlayerReady(3));
}

// A slot message from a peer that is not the host joined, a slot announcement from a peer that is not the
// host, and a ready message from a peer without a slot are refused; the seventeenth refusal drops the peer
// as a lost one.
TEST_F(RakNetNetworkManagerTest, SessionMessagesFromTheWrongPeerAreRefusedAndTooManyDropItsSender)
{
    auto pHost = StartLanManager();
    pHost->CreateMatch(false);
    // A raw peer can send any bytes under any identifier, which a manager would not do. The host
    // still treats it as a player: merely connecting gets it a slot message.
    RakNet::RakPeerInterface* pPlain = RakNet::RakPeerInterface::GetInstance();
    RakNet::SocketDescriptor oDescriptor(Corvane::Core::Testing::FindFreeUdpPorts(1), "127.0.0.1");
    ASSERT_EQ(pPlain->Startup(4, &oDescriptor, 1), RakNet::RAKNET_STARTED);
    pPlain->Connect("127.0.0.1", 60000, nullptr, 0);
    std::vector<std::uint8_t> vReceived;
    ASSERT_TRUE(RunFramesUntil(
        {pHost.get()},
        [&]
        {
            DrainPeer(pPlain, &vReceived);
            return std::count(vReceived.begin(), vReceived.end(), E_GAME_MESSAGE_NETWORK_PLAYER_INDEX) == 1;
        },
        300));
    // Bits 0 and 1: the host and the raw peer, which now holds slot 1.
    EXPECT_EQ(pHost->GetOccupiedSlotMask(), 0x03);
    const RakNet::RakNetGUID oHost = pHost->GetPeer()->GetMyGUID();
    // The first byte is the identifier. A slot message carries the receiver's slot and the host's
    // slot, and the second entry is cut short; an announcement carries a GUID of eight bytes,
    // highest first, and a slot. The last entry has a byte after the identifier, while the ready
    // message sent in the joiner's test below is the identifier alone.
    const std::vector<std::vector<std::uint8_t>> vRefused = {
        {E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, 0, 1},
        {E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, 1},
        {E_GAME_MESSAGE_PEER_CONNECTION, 0, 0, 0, 0, 0, 0, 0, 9, 2},
        {E_GAME_MESSAGE_READY, 0},
    };
    auto Send = [&](const std::vector<std::uint8_t>& vData)
    {
        pPlain->Send(reinterpret_cast<const char*>(vData.data()), static_cast<int>(vData.size()),
                     RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, oHost, false);
    };
    // Sends exactly as many messages as are tolerated, taking the four forms in turn. Each of them
    // has to be counted as refused, or the single message sent later would not be the one that
    // goes over the limit.
    for (int i = 0; i < RakNetNetworkManager::s_iMaxRefusedMessages; ++i)
    {
        Send(vRefused[static_cast<std::size_t>(i) % vRefused.size()]);
    }
    // The condition is never true, so this runs its whole limit of 60 and gives the messages time
    // to arrive. Its false result is expected and therefore not checked.
    RunFramesUntil(
        {pHost.get()},
        [&]
        {
            DrainPeer(pPlain);
            return false;
        },
        60);
    EXPECT_EQ(pHost->GetOccupiedSlotMask(), 0x03);
    // The first refused form tried to hand out slot 0, so the host's own entry is worth checking
    // apart from the mask.
    EXPECT_EQ(pHost->GetSlot(0)->m_oPeer, oHost);
    EXPECT_EQ(pHost->GetConnectionCount(), 1);
    Send(vRefused[0]);
    EXPECT_TRUE(RunFramesUntil(
        {pHost.get()},
        [&]
        {
            DrainPeer(pPlain);
            return pHost->GetConnectionCount() == 0;
        },
        300));
    // Dropping the peer also frees its slot, leaving bit 0 for the host, which stays in its lobby.
    EXPECT_EQ(pHost->GetOccupiedSlotMask(), 0x01);
    EXPECT_TRUE(pHost->IsInLobby());
    RakNet::RakPeerInterface::DestroyInstance(pPlain);
}

// The host's messages may overtake the slot it gives a joiner (they travel on other ordering channels), and
// another player's may overtake the host's announcement of that player: the joiner handles each once the
// slot it waits for has come, and refuses none.
TEST_F(RakNetNetworkManagerTest, AJoinerHandlesTheHostsMessagesThatOvertakeItsSlotOnceTheSlotComes)
{
    RakNet::RakPeerInterface* pHost = RakNet::RakPeerInterface::GetInstance();
    // Here the raw peer plays the host and takes 60000 before the manager starts, so the manager
    // moves on to 60001, the port the second raw peer connects to further down.
    RakNet::SocketDescriptor oDescriptor(60000, "127.0.0.1");
    ASSERT_EQ(pHost->Startup(4, &oDescriptor, 1), RakNet::RAKNET_STARTED);
    pHost->SetMaximumIncomingConnections(4);
    auto pJoiner = StartLanManager();
    pJoiner->ConnectToHost("127.0.0.1", 60000);
    // Left at the unassigned value by default construction, which is what the wait below compares
    // with. The GUID is needed as the address of the messages sent by hand.
    RakNet::RakNetGUID oJoiner;
    ASSERT_TRUE(RunFramesUntil(
        {pJoiner.get()},
        [&]
        {
            while (RakNet::Packet* pPacket = pHost->Receive())
            {
                if (pPacket->data[0] == RakNet::ID_NEW_INCOMING_CONNECTION)
                {
                    oJoiner = pPacket->guid;
                }
                pHost->DeallocatePacket(pPacket);
            }
            return oJoiner != RakNet::UNASSIGNED_RAKNET_GUID;
        },
        300));
    // Announces the peer with GUID 9 in slot 2.
    const std::vector<std::uint8_t> vPeer = {E_GAME_MESSAGE_PEER_CONNECTION, 0, 0, 0, 0, 0, 0, 0, 9, 2};
    // Gives the joiner slot 1 and names slot 0 as the host's.
    const std::vector<std::uint8_t> vSlot = {E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, 1, 0};
    pHost->Send(reinterpret_cast<const char*>(vPeer.data()), static_cast<int>(vPeer.size()),
                RakNet::IMMEDIATE_PRIORITY, RakNet::RELIABLE_ORDERED, 4, oJoiner, false);
    RunFrames({pJoiner.get()}, 10);
    // Ten frames with the announcement delivered first must not move the joiner on: it still waits
    // for its own slot.
    EXPECT_EQ(pJoiner->GetState(), NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION);
    pHost->Send(reinterpret_cast<const char*>(vSlot.data()), static_cast<int>(vSlot.size()),
                RakNet::IMMEDIATE_PRIORITY, RakNet::RELIABLE, 3, oJoiner, false);
    ASSERT_TRUE(RunFramesUntil(
        {pJoiner.get()},
        [&]
        {
            DrainPeer(pHost);
            return pJoiner->IsInLobby();
        },
        300));
    EXPECT_EQ(pJoiner->GetLocalPlayerSlot(), 1);
    EXPECT_EQ(pJoiner->GetSlot(0)->m_oPeer, pHost->GetMyGUID());
    // The announcement was sent once, before the slot message, so finding its peer here means it
    // was kept and handled later and not thrown away.
    EXPECT_EQ(pJoiner->GetSlot(2)->m_oPeer, RakNet::RakNetGUID(9));
    EXPECT_EQ(pJoiner->GetRefusedMessages(pHost->GetMyGUID()), 0);

    RakNet::RakPeerInterface* pPlayer = RakNet::RakPeerInterface::GetInstance();
    RakNet::SocketDescriptor oPlayerDescriptor(60002, "127.0.0.1");
    ASSERT_EQ(pPlayer->Startup(4, &oPlayerDescriptor, 1), RakNet::RAKNET_STARTED);
    pPlayer->Connect("127.0.0.1", 60001, nullptr, 0);
    const RakNet::RakNetGUID oPlayer = pPlayer->GetMyGUID();
    ASSERT_TRUE(RunFramesUntil(
        {pJoiner.get()},
        [&]
        {
            DrainPeer(pPlayer);
            // The player's side may connect earlier than the joiner's, so the wait asks the
            // joiner's own peer before a message is sent to it.
            return pJoiner->GetPeer()->GetConnectionState(oPlayer) == RakNet::IS_CONNECTED;
        },
        300));
    const std::vector<std::uint8_t> vReady = {E_GAME_MESSAGE_READY};
    pPlayer->Send(reinterpret_cast<const char*>(vReady.data()), static_cast<int>(vReady.size()),
                  RakNet::IMMEDIATE_PRIORITY, RakNet::RELIABLE_ORDERED, 0, pJoiner->GetPeer()->GetMyGUID(),
                  false);
    // Lets the ready message arrive while its sender is still unknown to the joiner, so that it
    // really overtakes the announcement built next.
    RunFrames({pJoiner.get()}, 10);
    std::vector<std::uint8_t> vAnnounce = {E_GAME_MESSAGE_PEER_CONNECTION};
    // Writes the GUID highest byte first, with shifts 56, 48 and so on down to 0, the same
    // eight-byte layout as in vPeer above.
    for (int iShift = 56; iShift >= 0; iShift -= 8)
    {
        vAnnounce.push_back(static_cast<std::uint8_t>(oPlayer.g >> iShift));
    }
    vAnnounce.push_back(3);
    pHost->Send(reinterpret_cast<const char*>(vAnnounce.data()), static_cast<int>(vAnnounce.size()),
                RakNet::IMMEDIATE_PRIORITY, RakNet::RELIABLE_ORDERED, 4, oJoiner, false);
    ASSERT_TRUE(RunFramesUntil(
        {pJoiner.get()},
        [&]
        {
            DrainPeer(pHost);
            DrainPeer(pPlayer);
            return pJoiner->GetSlot(3)->m_oPeer == oPlayer;
        },
        300));
    // The player sent its ready message only once, before it had a slot, so the flag shows that
    // the message was held until the slot came.
    EXPECT_EQ(pJoiner->GetSlot(3)->m_bReady, 1);
    EXPECT_EQ(pJoiner->GetRefusedMessages(oPlayer), 0);
    pJoiner.reset();
    RakNet::RakPeerInterface::DestroyInstance(pPlayer);
    RakNet::RakPeerInterface::DestroyInstance(pHost);
}

// The menus' NetworkManager:ReplayMatch() replays the profile folder's recording from the lobby, its
// record handed to the peer a second into the replay. It does nothing before the peer first started, nor
// when its argument is not the manager; a missing recording gives the lobby without a replay.
TEST_F(RakNetNetworkManagerTest, TheScriptsReplayMatchReplaysTheRecordingFromTheLobby)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    SilentManager oManager;
    // Makes the manager reachable from Lua as NetworkManager before its peer has started, so the
    // first call below reaches an object that is not ready for it.
    oManager.RegisterScript(pScript->GetState());
    pScript->DoString("NetworkManager:ReplayMatch()");
    EXPECT_EQ(oManager.GetState(), NetworkState::E_NETWORK_STATE_NONE);

    ASSERT_TRUE(oManager.StartNetwork());
    pScript->DoString("NetworkManager:ReplayMatch()");
    EXPECT_TRUE(oManager.IsInLobby());
    EXPECT_FALSE(oManager.GetMessagePlugin()->IsReplaying());

    // The call without a recording already reached the lobby. Going back to Disconnected makes the
    // next lobby proof that the next valid call worked.
    oManager.SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    // One record at 5.0 s: the message 133, which the plugin takes in and never runs.
    const std::string sRecording("\x00\x00\xa0\x40\x01\x00\x00\x00\x85", 9);
    m_oProfile.WriteFile(NetworkMessagePlugin::s_szRecordingName, sRecording);
    // A number, an empty table and a table with a number under __object: each must be recognised
    // as not being the manager and leave the state alone.
    for (const char* szOther : {"NetworkManager.ReplayMatch(7)", "NetworkManager.ReplayMatch({})",
                                "NetworkManager.ReplayMatch({ __object = 1 })"})
    {
        pScript->DoString(szOther);
        EXPECT_TRUE(oManager.IsDisconnected()) << szOther;
    }
    // A colon call passes the table as the first argument; written with a dot, the same argument
    // is given by hand and must be accepted.
    pScript->DoString("NetworkManager.ReplayMatch(NetworkManager)");
    EXPECT_TRUE(oManager.IsInLobby());
    ASSERT_TRUE(oManager.GetMessagePlugin()->IsReplaying());
    EXPECT_EQ(oManager.GetMessagePlugin()->GetRecordCount(), 1u);
    // At 60 frames a second, 58 frames stay just under a second and the next four pass it. The
    // record is stamped 5.0 s and still leaves after one second, so the stamp is not simply the
    // waiting time.
    RunFrames({&oManager}, 58, false);
    EXPECT_EQ(oManager.GetMessagePlugin()->GetRecordCount(), 1u);
    RunFrames({&oManager}, 4, false);
    EXPECT_EQ(oManager.GetMessagePlugin()->GetRecordCount(), 0u);
}

// A message sent along its route goes only to the targets the route allows: a slot message to every peer,
// or a vehicle state to one, fails the data check and is neither queued nor sent.
TEST_F(RakNetNetworkManagerTest, AMessageSentAlongItsRouteGoesOnlyWhereTheRouteAllows)
{
    // Stays alive for the whole test, which makes data checks fail on purpose and counts their
    // reports.
    Corvane::Core::Testing::QuietDataChecks oQuiet;
    SilentManager oManager;
    ASSERT_TRUE(oManager.StartNetwork());
    // While the level loads, accepted messages are held, so the queue count tells which calls were
    // let through.
    oManager.SetState(NetworkState::E_NETWORK_STATE_LOADING);
    const RakNet::RakNetGUID oPeer(0x4444);
    RakNet::BitStream oPayload;
    oPayload.WriteByte(1);
    // The unassigned GUID stands for every peer, which a slot message may not be sent to. The next
    // call is the opposite case: a vehicle state aimed at a single peer.
    oManager.SendOrQueue(E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, &oPayload, RakNet::UNASSIGNED_RAKNET_GUID);
    oManager.SendOrQueue(E_GAME_MESSAGE_VEHICLE, &oPayload, oPeer);
    EXPECT_EQ(oManager.GetMessagePlugin()->GetQueuedCount(), 0u);
    EXPECT_EQ(Corvane::Core::DataCheck::GetReports().size(), 2u);
    // The allowed ways: a slot message to one peer, and a race choice both to one peer and to all.
    // Three messages are queued and the report count stays at the two from before.
    oManager.SendOrQueue(E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, &oPayload, oPeer);
    oManager.SendOrQueue(E_GAME_MESSAGE_RACE_CHOICE, &oPayload, oPeer);
    oManager.SendOrQueue(E_GAME_MESSAGE_RACE_CHOICE, &oPayload, RakNet::UNASSIGNED_RAKNET_GUID);
    EXPECT_EQ(oManager.GetMessagePlugin()->GetQueuedCount(), 3u);
    EXPECT_EQ(Corvane::Core::DataCheck::GetReports().size(), 2u);
}

// The menus' other operations on the table: each reaches the manager as its own call does; CreateMatch
// without a boolean raises the argument error naming the type, and creates nothing.
TEST_F(RakNetNetworkManagerTest, TheMenusOperationsOnTheLuaTableReachTheManager)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    SilentManager oManager;
    oManager.RegisterScript(pScript->GetState());
    ASSERT_TRUE(oManager.StartNetwork());
    // Remembered after the start so that each case can be put back to it; cases that are expected
    // to change nothing compare with it as well.
    const int eStarted = oManager.GetState();
    struct LuaCase
    {
        const char* m_szStatement;
        const char* m_szError; // the start of the error's message; null for none
        int m_eState;
    };
    const LuaCase aCases[] = {
        {"NetworkManager:CreateMatch()", "no value", eStarted},
        {"NetworkManager:CreateMatch(1)", "number", eStarted},
        {"NetworkManager:CreateMatch('yes')", "string", eStarted},
        {"NetworkManager:ShowLiveParty()", nullptr, eStarted},
        {"NetworkManager:ShowInvitesList()", nullptr, eStarted},
        {"NetworkManager:QuickMatch()", nullptr, NetworkState::E_NETWORK_STATE_SEARCHING_ROOM},
        {"NetworkManager:CreateMatch(false)", nullptr, NetworkState::E_NETWORK_STATE_CREATING_ROOM},
        {"NetworkManager:SearchPrivateGame()", nullptr, NetworkState::E_NETWORK_STATE_SEARCHING_ROOM},
    };
    for (const LuaCase& oCase : aCases)
    {
        // Without this reset a case would inherit the state of the one before, and a statement
        // that did nothing could still pass.
        oManager.SetState(eStarted);
        const bool bFailed = pScript->DoString(oCase.m_szStatement) != 0;
        EXPECT_EQ(bFailed, oCase.m_szError != nullptr) << oCase.m_szStatement;
        if (oCase.m_szError != nullptr)
        {
            // The type name is looked for in parentheses and anywhere in the message, so "number"
            // has to appear as "(number)".
            EXPECT_NE(pScript->GetLastError().find(std::string("(") + oCase.m_szError + ")"),
                      std::string::npos)
                << pScript->GetLastError();
        }
        EXPECT_EQ(oManager.GetState(), oCase.m_eState) << oCase.m_szStatement;
    }
    EXPECT_TRUE(HasBox("NetworkCreatingLobby"));
}

namespace
{

// A silent back-end of the local network, beside a silent online one: the menus switch between them.
class SilentLanRoomService : public SilentRoomService
{
public:
    explicit SilentLanRoomService(RakNetNetworkManager* pManager) : SilentRoomService(pManager)
    {
        // A member of the base class cannot be set in this constructor's initialiser list, so it
        // is assigned once the base is complete.
        m_bLan = 1;
    }
};

class SwitchingManager : public RakNetNetworkManager
{
public:
    // The plain pointers are taken before the back-ends are moved into the manager. They keep
    // naming the same objects whichever of the two is current, which is how the test tells them
    // apart.
    SwitchingManager()
    {
        auto pLan = std::make_unique<SilentLanRoomService>(this);
        m_pLan = pLan.get();
        auto pOnline = std::make_unique<SilentRoomService>(this);
        m_pOnline = pOnline.get();
        SetRoomServices(std::move(pLan), std::move(pOnline));
    }
    RoomService* m_pLan = nullptr;
    RoomService* m_pOnline = nullptr;
};

} // namespace

// The room back-ends trade places once however often the same switch is asked.
TEST_F(RakNetNetworkManagerTest, SwitchingTheRoomServiceTwiceSwapsOnce)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    SwitchingManager oManager;
    oManager.RegisterScript(pScript->GetState());
    // The repeated call is the point: a switch that swapped blindly would be back at the other
    // service after the second one.
    pScript->DoString("NetworkManager:SwitchToOnline() NetworkManager:SwitchToOnline()");
    EXPECT_EQ(oManager.GetCurrentRoomService(), oManager.m_pOnline);
    pScript->DoString("NetworkManager:SwitchToLan() NetworkManager:SwitchToLan()");
    EXPECT_EQ(oManager.GetCurrentRoomService(), oManager.m_pLan);
}

namespace
{

// The directory "Network" of the developer menu as a dump, "" when it is not there.
std::string DumpNetworkDirectory()
{
    const std::string sDump = Corvane::Core::MenuDebug::Dump();
    const std::size_t uStart = sDump.find("Network/\n");
    if (uStart == std::string::npos)
    {
        return "";
    }
    // Skips the nine characters of the heading, its line break included.
    std::size_t uEnd = uStart + 9;
    // Entries of the directory are indented, so the copy goes on line by line while a line starts
    // with a space and ends before the next entry at the outer level.
    while (uEnd < sDump.size() && sDump[uEnd] == ' ')
    {
        uEnd = sDump.find('\n', uEnd) + 1;
    }
    return sDump.substr(uStart, uEnd - uStart);
}

std::vector<std::string> ScreenLines()
{
    std::vector<std::string> vLines;
    for (const Corvane::Graphics::RenderUtils::ScreenLine& oLine :
         Corvane::Graphics::RenderUtils::GetScreenLines())
    {
        vLines.push_back(oLine.m_sText);
    }
    return vLines;
}

} // namespace

// Only the engine's manager adds the directory "Network", once, when its peer first starts: its error
// simulation acts on that manager's peer as soon as an entry changes, and "Clear" switches it off.
TEST_F(RakNetNetworkManagerTest, TheEnginesManagerAddsTheNetworkMenuWhoseSimulationActsAtOnce)
{
    // The other manager's overlay adds its toggles first.
    auto pOther = StartLanManager();
    EXPECT_EQ(Corvane::Core::MenuDebug::Find("Network/Error Simulation"), nullptr);
    m_oEngine.SetNetworkManager(std::make_unique<SilentManager>());
    // The cast holds because the engine was given a SilentManager on the line before.
    auto* pManager = static_cast<RakNetNetworkManager*>(m_oEngine.GetNetworkManager());
    ASSERT_TRUE(pManager->StartNetwork());
    const std::string sDirectory = DumpNetworkDirectory();
    EXPECT_EQ(sDirectory, "Network/\n"
                          "  Peer Info: bool\n"
                          "  Peer graph: bool\n"
                          "  Display NetState: bool\n"
                          "  Error Simulation/\n"
                          "    Clear: action\n"
                          "    PacketLoss: float 0..1 step 0.01 (callback)\n"
                          "    Ping: int 0..10000 step 10 (callback)\n"
                          "    PingRand: int 0..10000 step 10 (callback)\n"
                          "    BitsLimit/Co: int 0..1.024e+06 step 8000 (callback)\n"
                          "  Low Packet Loss (Percent): float 0..25 step 1\n"
                          "  Medium Packet Loss (Percent): float 10..50 step 1\n"
                          "  High Packet Loss (Percent): float 50..100 step 1\n"
                          "  Display Bandwidth Restriction Infos: bool\n"
                          "  Default Refresh Factor: float 1..10 step 1\n"
                          "  Over Refresh Factor: float 1..10 step 1\n");
    // A second start of the same manager must not add the entries again, so the dump has to stay
    // identical to the last character.
    pManager->StopNetwork();
    ASSERT_TRUE(pManager->StartNetwork());
    EXPECT_EQ(DumpNetworkDirectory(), sDirectory);

    RakNet::RakPeerInterface* pPeer = pManager->GetPeer();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Error Simulation/PacketLoss", 0.1));
    EXPECT_TRUE(pPeer->IsNetworkSimulatorActive());
    // The other manager is running too but is not the engine's, so its peer must not feel the
    // change.
    EXPECT_FALSE(pOther->GetPeer()->IsNetworkSimulatorActive());
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Error Simulation/BitsLimit/Co", 64000));
    EXPECT_EQ(pPeer->GetStatistics(RakNet::UNASSIGNED_SYSTEM_ADDRESS)->BPSLimitByOutgoingBandwidthLimit,
              64000u);
    // Clearing has to take back both settings made above, the loss and the limit on the outgoing
    // bits.
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Error Simulation/Clear", 1));
    EXPECT_FALSE(pPeer->IsNetworkSimulatorActive());
    EXPECT_EQ(pPeer->GetStatistics(RakNet::UNASSIGNED_SYSTEM_ADDRESS)->BPSLimitByOutgoingBandwidthLimit, 0u);
    // Only this entry is changed after clearing. The line it prints has loss 0.00 and bits 0,
    // which shows that the earlier 0.1 and 64000 were forgotten and not merely switched off.
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Error Simulation/PingRand", 25));
    EXPECT_TRUE(pPeer->IsNetworkSimulatorActive());
    const std::string sOutput = testing::internal::GetCapturedStdout();
    EXPECT_NE(sOutput.find("network: simulation loss 0.10 ping 0+0 bits 0\n"), std::string::npos) << sOutput;
    EXPECT_NE(sOutput.find("network: simulation cleared\n"), std::string::npos) << sOutput;
    EXPECT_NE(sOutput.find("network: simulation loss 0.00 ping 0+25 bits 0\n"), std::string::npos) << sOutput;
    // Left while the boxes it shows are still loaded.
    pManager->Destroy();
}

// "Peer Info" writes the traffic lines, each connection's address and pings, and "None" without one; the
// history takes a sample per started frame and keeps the newest 200.
TEST_F(RakNetNetworkManagerTest, PeerInfoWritesTheOverlaysLinesAndTheHistoryKeepsTwoHundredSamples)
{
    auto pHost = StartLanManager();
    pHost->CreateMatch(false);
    // The toggle is static and so shared by every overlay in the process; it is switched off again
    // once the last lines have been written.
    RacingNetworkDisplayStat::s_bPeerInfo = true;
    Corvane::Graphics::RenderUtils::ClearFrame();
    RunFrames({pHost.get()}, 1, false);
    const std::vector<std::string> vAlone = ScreenLines();
    ASSERT_EQ(vAlone.size(), 6u);
    EXPECT_EQ(vAlone[0], "Bandwidth send: 0.000000 Ko/s");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the measured figure open.
    EXPECT_EQ(vAlone[1].rfind("Actual Bandwidth send: ", 0), 0u) << vAlone[1];
    EXPECT_EQ(vAlone[2], "Bandwidth receive: 0.000000 Ko/s");
    EXPECT_EQ(std::vector<std::string>(vAlone.begin() + 3, vAlone.end()),
              (std::vector<std::string>{"Connected peer :", "RPC Total: 0.0000 ko/s", "None"}));

    // With the frame already run this makes 250 started frames, 50 more than are kept, so the
    // oldest samples must have been dropped.
    RunFrames({pHost.get()}, 249, false);
    const BandwidthLogger& oLogger = *pHost->GetBandwidthLogger();
    EXPECT_EQ(oLogger.GetSampleCount(), BandwidthLogger::s_uMaxSamples);
    EXPECT_EQ(oLogger.GetHistory().size(), BandwidthLogger::s_uMaxSamples);

    RakNet::RakPeerInterface* pPlain = RakNet::RakPeerInterface::GetInstance();
    const std::uint16_t uPlainPort = Corvane::Core::Testing::FindFreeUdpPorts(1);
    RakNet::SocketDescriptor oDescriptor(uPlainPort, "127.0.0.1");
    ASSERT_EQ(pPlain->Startup(4, &oDescriptor, 1), RakNet::RAKNET_STARTED);
    pPlain->Connect("127.0.0.1", 60000, nullptr, 0);
    ASSERT_TRUE(RunFramesUntil(
        {pHost.get()},
        [&]
        {
            DrainPeer(pPlain);
            return pHost->GetConnectionCount() == 1;
        },
        300));
    Corvane::Graphics::RenderUtils::ClearFrame();
    RunFrames({pHost.get()}, 1);
    RacingNetworkDisplayStat::s_bPeerInfo = false;
    const std::vector<std::string> vLines = ScreenLines();
    // Three traffic lines, the heading, three lines for the one connection, one message rate and
    // the total. "None" is gone now that there is a peer.
    ASSERT_EQ(vLines.size(), 9u);
    EXPECT_EQ(vLines[4], "  addr: 127.0.0.1|" + std::to_string(uPlainPort));
    EXPECT_EQ(vLines[5].rfind("  avg ping: ", 0), 0u) << vLines[5];
    EXPECT_EQ(vLines[6].rfind("  last ping: ", 0), 0u) << vLines[6];
    // The slot message is the session's only traffic, so it makes the whole total.
    const std::string sRate = vLines[8].substr(std::string("RPC Total: ").size());
    EXPECT_EQ(vLines[7], "RPC: NetworkPlayerIndex " + sRate);
    EXPECT_NE(vLines[8], "RPC Total: 0.0000 ko/s");
    EXPECT_NE(vLines[0], "Bandwidth send: 0.000000 Ko/s");
    // Newest first: the host told the new peer its slot a moment ago, and sent nothing while alone.
    EXPECT_EQ(oLogger.GetHistory().size(), BandwidthLogger::s_uMaxSamples);
    EXPECT_GT(oLogger.GetHistory().front().m_fSendRate, 0.0f);
    EXPECT_EQ(oLogger.GetHistory().back().m_fSendRate, 0.0f);
    RakNet::RakPeerInterface::DestroyInstance(pPlain);
}

// "Peer graph" from the developer menu draws both graphs every started frame, their figures over this peer's
// history, and nothing once it is off again.
TEST_F(RakNetNetworkManagerTest, PeerGraphDrawsBothGraphsEachFrameWhileItIsOn)
{
    using Corvane::Graphics::RenderUtils;
    auto pHost = StartLanManager();
    pHost->CreateMatch(false);
    RenderUtils::ClearFrame();
    RunFrames({pHost.get()}, 1, false);
    // With the toggle off a started frame draws no graph, which makes the lines counted later the
    // toggle's doing.
    EXPECT_TRUE(RenderUtils::GetLines2D().empty());

    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Peer graph", 1));
    RenderUtils::ClearFrame();
    RunFrames({pHost.get()}, 1, false);
    // Switched off before the checks. What was drawn stays in RenderUtils until ClearFrame, so the
    // checks can still read it.
    ASSERT_TRUE(Corvane::Core::MenuDebug::SetValue("Network/Peer graph", 0));
    // A lone host moves no traffic: the axes and grids of both graphs (9 and 5 lines), no bar.
    EXPECT_EQ(RenderUtils::GetLines2D().size(), 14u);
    std::vector<std::string> vTexts;
    for (const RenderUtils::Text2D& oText : RenderUtils::GetScreenTexts())
    {
        vTexts.push_back(oText.m_sText);
    }
    for (const char* szText :
         {"Receive:0.00 KB", "Send:  0.00 KB", "PacketLoss:0.0%",
          "Other (Send: 0 Bit/Frame) (Receive: 0 Bit/Frame) ", "Receive Peak:", "Send Peak:"})
    {
        // Only the presence of each text is asked for, because the grid labels of both graphs are
        // in the same list.
        EXPECT_NE(std::find(vTexts.begin(), vTexts.end(), szText), vTexts.end()) << szText;
    }
    EXPECT_TRUE(ScreenLines().empty()) << "\"Peer Info\" is apart";

    RenderUtils::ClearFrame();
    RunFrames({pHost.get()}, 1, false);
    EXPECT_TRUE(RenderUtils::GetLines2D().empty());
    EXPECT_TRUE(RenderUtils::GetScreenTexts().empty());
}

namespace
{

// Adds up one direction over the history that is kept. Which frame receives a packet is not fixed,
// so a sum is compared and not a single sample.
std::uint32_t SumBits(const BandwidthLogger& oLogger, bool bSent)
{
    std::uint32_t uSum = 0;
    for (const BandwidthLogger::Record& oRecord : oLogger.GetHistory())
    {
        uSum += bSent ? oRecord.m_uSentBits : oRecord.m_uReceivedBits;
    }
    return uSum;
}

// Two peers in one lobby: the logger, attached to each peer, counts the bits of the messages really sent and
// received, and the message rates of the last second name only the messages that went both ways.
TEST_F(RakNetNetworkManagerTest, ThePeersMessagesFillTheLoggersBitsAndTheMessageRates)
{
    auto pHost = StartLanManager();
    pHost->CreateMatch(false);
    auto pJoiner = StartLanManager();
    pJoiner->QuickMatch();
    const std::vector<RakNetNetworkManager*> vBoth = {pHost.get(), pJoiner.get()};
    ASSERT_TRUE(RunFramesUntil(
        vBoth, [&] { return pJoiner->IsInLobby() && pHost->GetPlayerCount() == 2; }, 600));
    RunFrames(vBoth, 2);

    RakNet::BitStream oStatement;
    // These 99 bytes and the identifier make a message of 100 bytes, or 800 bits, the lower bound
    // used in the checks below.
    for (int i = 0; i < 99; ++i)
    {
        oStatement.WriteByte('x');
    }
    pHost->GetMessagePlugin()->SendGameMessage(E_GAME_MESSAGE_EXECUTE_LUA, RakNet::IMMEDIATE_PRIORITY,
                                               RakNet::RELIABLE_ORDERED, 0, true, &oStatement,
                                               RakNet::UNASSIGNED_RAKNET_GUID);
    // Read before any further frame runs, because a new frame pushes its own sample to the front.
    // The message is sent with immediate priority and has to be counted already.
    const BandwidthLogger::Record& oHostNewest = pHost->GetBandwidthLogger()->GetHistory().front();
    EXPECT_GE(oHostNewest.m_uSentBits, 800u);
    EXPECT_EQ(oHostNewest.m_mSentBits.at(0), oHostNewest.m_uSentBits);
    // Taken before the frames that deliver the message; the joiner has received lobby traffic
    // earlier, so only the increase says anything.
    const std::uint32_t uReceivedBefore = SumBits(*pJoiner->GetBandwidthLogger(), false);
    RunFrames(vBoth, 2);
    EXPECT_GE(SumBits(*pJoiner->GetBandwidthLogger(), false), uReceivedBefore + 800u);
    EXPECT_GT(SumBits(*pHost->GetBandwidthLogger(), false), 0u) << "the joiner's lobby messages";

    for (RakNetNetworkManager* pManager : vBoth)
    {
        const std::map<std::string, std::uint64_t> mRates = pManager->GetMessageStatistics();
        // Looking for the key first keeps at() from throwing when the name is missing; the 0 then
        // fails the check. The rate is in bytes, at least the 100 of the message, on the sending
        // and on the receiving side.
        EXPECT_GE(mRates.count("ExecuteLUA") != 0 ? mRates.at("ExecuteLUA") : 0, 100u);
        for (const auto& [sName, uRate] : mRates)
        {
            EXPECT_GT(uRate, 0u) << sName;
            EXPECT_NE(sName, "Ready") << "nobody got ready";
            EXPECT_NE(sName, "UNKNOWN") << "the session sends no race message";
        }
    }

    RacingNetworkDisplayStat::s_bPeerInfo = true;
    Corvane::Graphics::RenderUtils::ClearFrame();
    RunFrames({pJoiner.get()}, 1);
    RacingNetworkDisplayStat::s_bPeerInfo = false;
    const std::vector<std::string> vLines = ScreenLines();
    const auto itLua =
        std::find_if(vLines.begin(), vLines.end(),
                     [](const std::string& s) { return s.rfind("RPC: ExecuteLUA 0.", 0) == 0; });
    ASSERT_NE(itLua, vLines.end());
    EXPECT_NE(vLines.back(), "RPC Total: 0.0000 ko/s");
    EXPECT_EQ(vLines.back().rfind("RPC Total: ", 0), 0u) << vLines.back();
}

} // namespace
