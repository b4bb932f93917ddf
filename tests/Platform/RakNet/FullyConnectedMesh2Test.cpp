#include "Platform/RakNet/FullyConnectedMesh2.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/ConnectionGraph2.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/PeerPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace RakNet;
using RakNet::Testing::PeerPump;
using namespace std::chrono_literals;

namespace
{

// Peers on loopback with the mesh and the connection graph attached, joining one after another through the
// first (each later one reset, as a joiner is): the graph connects the later ones each to each.
class FullyConnectedMesh2Test : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (std::size_t i = 0; i < m_vPeers.size(); ++i)
        {
            m_vPeers[i]->DetachPlugin(m_vMeshes[i].get());
            m_vPeers[i]->DetachPlugin(m_vGraphs[i].get());
        }
    }

    RakPeerInterface* Join()
    {
        RakPeerInterface* pPeer = m_oPump.Start();
        EXPECT_NE(pPeer, nullptr);
        m_vMeshes.push_back(std::make_unique<FullyConnectedMesh2>());
        m_vGraphs.push_back(std::make_unique<ConnectionGraph2>());
        pPeer->AttachPlugin(m_vMeshes.back().get());
        pPeer->AttachPlugin(m_vGraphs.back().get());
        m_vPeers.push_back(pPeer);
        if (m_vPeers.size() > 1)
        {
            m_vMeshes.back()->ResetHostCalculation();
            m_oPump.Connect(pPeer, m_vPeers.front());
        }
        return pPeer;
    }

    bool AllConnected(std::size_t uCount)
    {
        return m_oPump.PumpUntil(
            [&]
            {
                for (std::size_t i = 0; i < uCount; ++i)
                {
                    if (m_vPeers[i]->NumberOfConnections() != uCount - 1 ||
                        m_vMeshes[i]->GetParticipantCount() != uCount - 1)
                    {
                        return false;
                    }
                }
                return true;
            },
            5s);
    }

    // The new hosts the peer was told of, in order.
    std::vector<RakNetGUID> NewHosts(const RakPeerInterface* pPeer) const
    {
        std::vector<RakNetGUID> vHosts;
        for (const auto& oPacket : m_oPump.GetReceived(pPeer))
        {
            if (oPacket.GetId() == ID_FCM2_NEW_HOST)
            {
                vHosts.push_back(oPacket.m_oGuid);
            }
        }
        return vHosts;
    }

    PeerPump m_oPump;
    std::vector<RakPeerInterface*> m_vPeers;
    std::vector<std::unique_ptr<FullyConnectedMesh2>> m_vMeshes;
    std::vector<std::unique_ptr<ConnectionGraph2>> m_vGraphs;
};

// Three peers that join through the first end up connected each to each, each link reported once (16 on
// one side, 19 on the other, never 18); all elect the first and, when it leaves, the second.
TEST_F(FullyConnectedMesh2Test, ThreePeersElectTheOldestAndAgreeOnTheNextWhenItLeaves)
{
    RakPeerInterface* pFirst = Join();
    RakPeerInterface* pSecond = Join();
    ASSERT_TRUE(AllConnected(2));
    RakPeerInterface* pThird = Join();
    ASSERT_TRUE(AllConnected(3));
    m_oPump.PumpFor(100ms);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_vMeshes[i]->GetConnectedHost(), pFirst->GetMyGUID()) << i;
        EXPECT_EQ(m_oPump.Count(m_vPeers[i], ID_CONNECTION_REQUEST_ACCEPTED) +
                      m_oPump.Count(m_vPeers[i], ID_NEW_INCOMING_CONNECTION),
                  2)
            << i;
        EXPECT_EQ(m_oPump.Count(m_vPeers[i], ID_ALREADY_CONNECTED), 0) << i;
    }
    EXPECT_TRUE(m_vMeshes[0]->IsHostSystem());
    EXPECT_EQ(m_vMeshes[0]->GetRank(), 0u);
    EXPECT_EQ(m_vMeshes[1]->GetRank(), 1u);
    EXPECT_EQ(m_vMeshes[2]->GetRank(), 2u);
    EXPECT_EQ(NewHosts(pThird), std::vector<RakNetGUID>{pFirst->GetMyGUID()});

    pFirst->CloseConnection(pSecond->GetMyGUID(), true);
    pFirst->CloseConnection(pThird->GetMyGUID(), true);
    ASSERT_TRUE(m_oPump.PumpUntil(
        [&] { return m_vMeshes[1]->GetParticipantCount() == 1 && m_vMeshes[2]->GetParticipantCount() == 1; },
        5s));
    m_oPump.PumpFor(50ms);
    for (RakPeerInterface* pPeer : {pSecond, pThird})
    {
        const std::vector<RakNetGUID> vHosts = NewHosts(pPeer);
        ASSERT_EQ(vHosts.size(), 2u);
        EXPECT_EQ(vHosts.back(), pSecond->GetMyGUID());
        const RakNet::Testing::ReceivedPacket* pLast = nullptr;
        for (const auto& oPacket : m_oPump.GetReceived(pPeer))
        {
            pLast = oPacket.GetId() == ID_FCM2_NEW_HOST ? &oPacket : pLast;
        }
        BitStream oOld(pLast->m_vData.data(), pLast->m_vData.size());
        std::uint8_t uId = 0;
        std::uint64_t uOld = 0;
        ASSERT_TRUE(oOld.ReadByte(uId) && oOld.ReadUInt64(uOld));
        EXPECT_EQ(uOld, pFirst->GetMyGUID().g);
    }
    EXPECT_TRUE(m_vMeshes[1]->IsHostSystem());
}

// A peer that reset counts as newer than one that made the mesh, whichever started first; Clear forgets
// everyone.
TEST_F(FullyConnectedMesh2Test, AResetMakesAPeerTheNewestAndClearForgetsTheMesh)
{
    RakPeerInterface* pEarly = Join();
    m_vMeshes[0]->ResetHostCalculation();
    RakPeerInterface* pHost = m_oPump.Start();
    m_vMeshes.push_back(std::make_unique<FullyConnectedMesh2>());
    m_vGraphs.push_back(std::make_unique<ConnectionGraph2>());
    pHost->AttachPlugin(m_vMeshes.back().get());
    pHost->AttachPlugin(m_vGraphs.back().get());
    m_vPeers.push_back(pHost);
    m_oPump.Connect(pEarly, pHost);
    ASSERT_TRUE(AllConnected(2));
    m_oPump.PumpFor(50ms);
    EXPECT_EQ(m_vMeshes[0]->GetConnectedHost(), pHost->GetMyGUID());
    EXPECT_EQ(m_vMeshes[1]->GetConnectedHost(), pHost->GetMyGUID());
    EXPECT_EQ(m_oPump.Count(pHost, ID_FCM2_NEW_HOST), 1);
    m_vMeshes[0]->Clear();
    EXPECT_EQ(m_vMeshes[0]->GetParticipantCount(), 0u);
    EXPECT_EQ(m_vMeshes[0]->GetConnectedHost(), UNASSIGNED_RAKNET_GUID);
}

// The mesh's notice is this peer's own: one another system sends is dropped, and so is an age message cut
// short or overlong; a cut or overlong list of systems connects nowhere.
TEST_F(FullyConnectedMesh2Test, ForgedNoticesAndMalformedMessagesAreDropped)
{
    RakPeerInterface* pFirst = Join();
    RakPeerInterface* pSecond = Join();
    ASSERT_TRUE(AllConnected(2));
    m_oPump.PumpFor(50ms);
    const int iNotices = m_oPump.Count(pFirst, ID_FCM2_NEW_HOST);
    const std::vector<std::vector<std::uint8_t>> vForged = {
        {ID_FCM2_NEW_HOST, 0, 0, 0, 0, 0, 0, 0, 1},
        {ID_FCM2_RANK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {ID_FCM2_RANK, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {ID_CONNECTION_GRAPH_SYSTEMS, 1, 0, 0, 0, 0, 0, 0, 0, 1, 127, 0, 0, 1, 0},
        {ID_CONNECTION_GRAPH_SYSTEMS, 9},
    };
    for (const std::vector<std::uint8_t>& vData : vForged)
    {
        pSecond->Send(reinterpret_cast<const char*>(vData.data()), static_cast<int>(vData.size()),
                      HIGH_PRIORITY, RELIABLE_ORDERED, 0, pFirst->GetMyGUID(), false);
    }
    m_oPump.PumpFor(200ms);
    EXPECT_EQ(m_oPump.Count(pFirst, ID_FCM2_NEW_HOST), iNotices);
    EXPECT_EQ(m_oPump.Count(pFirst, ID_FCM2_RANK), 0);
    EXPECT_EQ(m_oPump.Count(pFirst, ID_CONNECTION_GRAPH_SYSTEMS), 0);
    EXPECT_EQ(m_vMeshes[0]->GetConnectedHost(), pFirst->GetMyGUID());
    EXPECT_EQ(pFirst->NumberOfConnections(), 1);
}

} // namespace
