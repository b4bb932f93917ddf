/*
 * Drives ready events on a single instance first, then between two or three connected peers. In
 * the mesh tests each peer has its own plugin at the same index; a test sets, forces or deletes
 * events on the plugins, pumps the network for a while, and then compares the plugins' statuses
 * and the notices recorded for each peer. The recorded notices add up over a whole test, so a
 * later expectation still holds the earlier ids.
 */
#include "Platform/RakNet/ReadyEvent.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/PeerPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

using RakNet::ReadyEvent;

TEST(ReadyEventTest, AnEventLivesFromItsFirstSetUntilItIsDeleted)
{
    ReadyEvent* pEvents = ReadyEvent::GetInstance();
    EXPECT_FALSE(pEvents->IsEventSet(0));
    EXPECT_FALSE(pEvents->DeleteEvent(0));
    EXPECT_TRUE(pEvents->SetEvent(3, true));
    // Setting an event to false still creates it, so it is listed below although IsEventSet stays
    // false.
    EXPECT_TRUE(pEvents->SetEvent(0, false));
    EXPECT_TRUE(pEvents->IsEventSet(3));
    EXPECT_FALSE(pEvents->IsEventSet(0));
    EXPECT_TRUE(pEvents->HasEvent(0));
    ASSERT_EQ(pEvents->GetEventListSize(), 2u);
    // The list is ordered by id and not by when an event was set: 3 came first yet has index 1. An
    // index past the end gives -1.
    EXPECT_EQ(pEvents->GetEventAtIndex(0), 0);
    EXPECT_EQ(pEvents->GetEventAtIndex(1), 3);
    EXPECT_EQ(pEvents->GetEventAtIndex(2), -1);
    EXPECT_TRUE(pEvents->DeleteEvent(3));
    EXPECT_FALSE(pEvents->IsEventSet(3));
    EXPECT_EQ(pEvents->GetEventListSize(), 1u);
    ReadyEvent::DestroyInstance(pEvents);
}

namespace
{

using namespace RakNet;
using RakNet::Testing::PeerPump;

// Peers on loopback, each with its ready events attached, connected to each other.
class ReadyEventMeshTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (std::size_t i = 0; i < m_vPeers.size(); ++i)
        {
            // Detached first, so that the peer keeps no pointer to a destroyed plugin.
            m_vPeers[i]->DetachPlugin(m_vEvents[i]);
            ReadyEvent::DestroyInstance(m_vEvents[i]);
        }
    }

    // iCount peers, every one connected to every other.
    void StartMesh(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
        {
            RakPeerInterface* pPeer = m_oPump.Start();
            ASSERT_NE(pPeer, nullptr);
            m_vPeers.push_back(pPeer);
            m_vEvents.push_back(ReadyEvent::GetInstance());
            pPeer->AttachPlugin(m_vEvents.back());
            // Connecting only to the earlier peers makes each pair once: with three, 1-0, 2-0 and
            // 2-1.
            for (int j = 0; j < i; ++j)
            {
                ASSERT_TRUE(m_oPump.ConnectAndWait(pPeer, m_vPeers[j]));
            }
        }
    }

    // Every peer lists every other on the event.
    void ListEveryone(int iEventId)
    {
        for (ReadyEvent* pEvents : m_vEvents)
        {
            // The unassigned GUID stands here for every connected system, so the mesh has to be up
            // before this call.
            pEvents->AddToWaitList(iEventId, UNASSIGNED_RAKNET_GUID);
        }
        Settle();
    }

    // Runs for a fixed time, because some checks after it are that nothing arrived, for which
    // there is no condition to wait.
    void Settle() { m_oPump.PumpFor(std::chrono::milliseconds(150)); }

    // The event ids of the notices a peer got with that id (78 or 84), in order.
    std::vector<std::int32_t> Notices(int iPeer, std::uint8_t uNotice) const
    {
        std::vector<std::int32_t> vIds;
        for (const RakNet::Testing::ReceivedPacket& oPacket : m_oPump.GetReceived(m_vPeers[iPeer]))
        {
            BitStream oStream(oPacket.m_vData.data(), oPacket.m_vData.size());
            std::int32_t iEventId = 0;
            // The eight skipped bits are the message id; the event id follows as 32 bits. The
            // conditions run in this order, so a packet with another id is not parsed.
            if (oPacket.GetId() == uNotice && oStream.IgnoreBits(8) && oStream.ReadInt32(iEventId))
            {
                vIds.push_back(iEventId);
            }
        }
        return vIds;
    }

    PeerPump m_oPump;
    std::vector<RakPeerInterface*> m_vPeers;
    std::vector<ReadyEvent*> m_vEvents;
};

using Ids = std::vector<std::int32_t>;

} // namespace

TEST_F(ReadyEventMeshTest, ALonePeerCompletesOnSetOnceAndTwoCompleteWhenBothSet)
{
    StartMesh(2);
    m_vEvents[0]->SetEvent(4, true);
    Settle();
    EXPECT_EQ(Notices(0, ID_READY_EVENT_ALL_SET), Ids{4}) << "no wait list: complete at once";

    ListEveryone(0);
    m_vEvents[0]->SetEvent(0, true);
    Settle();
    // Peer 1 already knows that peer 0 is ready, but has not set the event itself, so peer 0
    // cannot complete.
    EXPECT_EQ(m_vEvents[1]->GetReadyStatus(0, m_vPeers[0]->GetMyGUID()), RES_READY);
    EXPECT_EQ(Notices(0, ID_READY_EVENT_ALL_SET), Ids{4}) << "the other has not set it";
    m_vEvents[1]->SetEvent(0, true);
    Settle();
    EXPECT_EQ(Notices(0, ID_READY_EVENT_ALL_SET), (Ids{4, 0}));
    EXPECT_EQ(Notices(1, ID_READY_EVENT_ALL_SET), Ids{0});
    EXPECT_EQ(m_vEvents[0]->GetReadyStatus(0, m_vPeers[1]->GetMyGUID()), RES_ALL_READY);
    // A peer is not in its own wait list, and event 9 was never made, hence the two other
    // statuses.
    EXPECT_EQ(m_vEvents[0]->GetReadyStatus(0, m_vPeers[0]->GetMyGUID()), RES_NOT_WAITING);
    EXPECT_EQ(m_vEvents[0]->GetReadyStatus(9, m_vPeers[1]->GetMyGUID()), RES_UNKNOWN_EVENT);
}

// A forced event gives 84 on the others and no 78 anywhere, even when everyone sets it afterwards; forcing
// an event this peer does not hold makes it set with an empty wait list and tells nobody.
TEST_F(ReadyEventMeshTest, AForceGivesEightyFourOnTheOthersAndAMissingEventIsForcedInSilence)
{
    StartMesh(3);
    ListEveryone(0);
    m_vEvents[0]->SetEvent(0, true);
    m_vEvents[0]->ForceCompletion(0);
    Settle();
    for (int i = 1; i < 3; ++i)
    {
        m_vEvents[i]->SetEvent(0, true);
    }
    Settle();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Notices(i, ID_READY_EVENT_ALL_SET), Ids{}) << i;
        EXPECT_EQ(Notices(i, ID_READY_EVENT_FORCE_ALL_SET), i == 0 ? Ids{} : Ids{0}) << i;
    }

    ListEveryone(2);
    // Only peer 0 drops event 2; the others still hold it, so a force that reached them would show
    // as a second id in their notices.
    m_vEvents[0]->DeleteEvent(2);
    m_vEvents[0]->ForceCompletion(2);
    Settle();
    EXPECT_TRUE(m_vEvents[0]->IsEventSet(2));
    EXPECT_EQ(m_vEvents[0]->GetReadyStatus(2, m_vPeers[1]->GetMyGUID()), RES_NOT_WAITING);
    EXPECT_EQ(Notices(1, ID_READY_EVENT_FORCE_ALL_SET), Ids{0});
    EXPECT_EQ(Notices(2, ID_READY_EVENT_FORCE_ALL_SET), Ids{0});
}

TEST_F(ReadyEventMeshTest, AClosedConnectionLeavesTheWaitListAndCompletesTheEvent)
{
    StartMesh(3);
    ListEveryone(1);
    m_vEvents[0]->SetEvent(1, true);
    m_vEvents[1]->SetEvent(1, true);
    Settle();
    EXPECT_EQ(Notices(0, ID_READY_EVENT_ALL_SET), Ids{});
    // Peer 2 never set event 1 and so held it up. Once it is gone, peers 0 and 1 wait only for
    // each other, and both have set it.
    m_vPeers[2]->CloseConnection(m_vPeers[0]->GetMyGUID(), true);
    m_vPeers[2]->CloseConnection(m_vPeers[1]->GetMyGUID(), true);
    // Waits on peer 1 alone; the Settle after it gives peer 0 time to finish as well.
    ASSERT_TRUE(m_oPump.PumpUntil([&] { return Notices(1, ID_READY_EVENT_ALL_SET).size() == 1; },
                                  std::chrono::seconds(5)));
    Settle();
    EXPECT_EQ(Notices(0, ID_READY_EVENT_ALL_SET), Ids{1});
    EXPECT_EQ(Notices(1, ID_READY_EVENT_ALL_SET), Ids{1});
    EXPECT_EQ(m_vEvents[0]->GetReadyStatus(1, m_vPeers[2]->GetMyGUID()), RES_NOT_WAITING);
}

// Notices another system sends and messages cut short or with another status never reach the user or the
// events.
TEST_F(ReadyEventMeshTest, ForgedNoticesAndMalformedMessagesAreDropped)
{
    StartMesh(2);
    ListEveryone(0);
    // In turn: two whole notices, a status message without its status byte, one with status 3, one
    // with a byte after the status, and a force message with three of its four event id bytes. The
    // id bytes are zero because event 0 is the one listed, so a message that got through could
    // show in its status.
    const std::vector<std::vector<std::uint8_t>> aMessages = {
        {ID_READY_EVENT_ALL_SET, 0, 0, 0, 0},      {ID_READY_EVENT_FORCE_ALL_SET, 0, 0, 0, 0},
        {ID_READY_EVENT_STATUS, 0, 0, 0, 0},       {ID_READY_EVENT_STATUS, 0, 0, 0, 0, 3},
        {ID_READY_EVENT_STATUS, 0, 0, 0, 0, 2, 0}, {ID_READY_EVENT_FORCE, 0, 0, 0},
    };
    for (const std::vector<std::uint8_t>& vMessage : aMessages)
    {
        m_vPeers[1]->Send(reinterpret_cast<const char*>(vMessage.data()), static_cast<int>(vMessage.size()),
                          HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_vPeers[0]->GetMyGUID(), false);
    }
    Settle();
    EXPECT_EQ(m_oPump.Count(m_vPeers[0], ID_READY_EVENT_ALL_SET), 0);
    EXPECT_EQ(m_oPump.Count(m_vPeers[0], ID_READY_EVENT_FORCE_ALL_SET), 0);
    EXPECT_EQ(m_oPump.Count(m_vPeers[0], ID_READY_EVENT_STATUS), 0);
    // Peer 1 never set event 0 through its plugin, so a status other than waiting would come from
    // the messages above.
    EXPECT_EQ(m_vEvents[0]->GetReadyStatus(0, m_vPeers[1]->GetMyGUID()), RES_WAITING);
}
