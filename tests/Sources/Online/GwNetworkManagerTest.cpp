#include "Sources/Online/GwNetworkManager.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Corvane/Input/InputManager.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Sources/Online/GwNetworkPlayerData.h"
#include "tests/Support/Racing/OnlineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

class GwNetworkManagerTest : public OnlineFixture
{
protected:
    // A host and a peer that joined it, both in the lobby.
    void MeetInTheLobby()
    {
        ASSERT_TRUE(m_oHost.StartNetwork());
        m_oHost.CreateMatch(false);
        ASSERT_TRUE(m_oJoiner.StartNetwork());
        m_oJoiner.QuickMatch();
        ASSERT_TRUE(RunFramesUntil(
            m_vAll,
            [&] {
                return m_oHost.GetPlayerCount() == 2 && m_oJoiner.IsInLobby() &&
                       m_oJoiner.GetPlayerCount() == 2;
            },
            600));
    }
    // Raw bytes from one manager's peer to the other's, as a game message.
    static void SendRaw(GwNetworkManager& oFrom, const GwNetworkManager& oTo,
                        const std::vector<std::uint8_t>& vData)
    {
        oFrom.GetPeer()->Send(reinterpret_cast<const char*>(vData.data()), static_cast<int>(vData.size()),
                              RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 4, oTo.GetPeer()->GetMyGUID(),
                              false);
    }
    void TearDown() override
    {
        m_oJoiner.Destroy();
        m_oHost.Destroy();
        OnlineFixture::TearDown();
    }

    GwNetworkManager m_oHost;
    GwNetworkManager m_oJoiner;
    std::vector<RakNetNetworkManager*> m_vAll = {&m_oHost, &m_oJoiner};
};

// A 144 message: points of vehicles 0-15, then the grid, each an i32 low byte first.
std::vector<std::uint8_t> PointsAndGrid(const GwStartingGrid::Points& aiPoints,
                                        const GwStartingGrid::Grid& aiGrid)
{
    std::vector<std::uint8_t> vData = {E_GAME_MESSAGE_POINTS_AND_GRID};
    for (const auto* pValues : {&aiPoints, &aiGrid})
    {
        for (const std::int32_t iValue : *pValues)
        {
            for (int iByte = 0; iByte < 4; ++iByte)
            {
                vData.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(iValue) >> (8 * iByte)));
            }
        }
    }
    return vData;
}

} // namespace

// A player slot keeps a truck's first bytes up to the set-up's length and nothing past them; a slot out of
// range, or any slot before the peer first started, keeps nothing.
TEST_F(GwNetworkManagerTest, APlayerSlotKeepsATruckWithinItsSetUp)
{
    GwNetworkManager oSession;
    std::array<std::uint8_t, 60> auBytes{};
    auBytes.fill(9);
    oSession.SetPlayerTruck(1, 2, 3, auBytes.data(), 3);
    EXPECT_EQ(oSession.GetPlayerTruck(1), nullptr);
    ASSERT_TRUE(oSession.StartNetwork());

    struct Case
    {
        std::uint32_t uByteCount;
        std::uint32_t uKept;
    };
    for (const Case& oCase : {Case{3, 3}, Case{53, 53}, Case{60, 53}, Case{0, 0}})
    {
        SCOPED_TRACE(oCase.uByteCount);
        oSession.SetPlayerTruck(1, 2, 3, auBytes.data(), oCase.uByteCount);
        const GwNetworkPlayerData* pData = oSession.GetPlayerTruck(1);
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData->m_uTruck, 2u);
        EXPECT_EQ(pData->m_uColor, 3u);
        EXPECT_EQ(pData->m_uByteCount, oCase.uKept);
        for (std::uint32_t i = 0; i < GwNetworkPlayerData::s_uSetupLength; ++i)
        {
            EXPECT_EQ(pData->m_auBytes[i], i < oCase.uKept ? 9 : 0) << i;
        }
    }
    oSession.SetPlayerTruck(4, 2, 3, auBytes.data(), 3);
    EXPECT_EQ(oSession.GetPlayerTruck(4), nullptr);
    EXPECT_EQ(oSession.GetPlayerTruck(0)->m_uByteCount, 0u);
    oSession.Destroy();
}

// When the lobby gets ready the host builds the first grid (the two players, the joiner first) and every
// peer takes it, with the points; points and grids from the wrong peer, cut or naming a vehicle twice or
// out of range are refused and change nothing.
TEST_F(GwNetworkManagerTest, TheHostsGridReachesEveryPeerAndNoOtherGridDoes)
{
    MeetInTheLobby();
    const GwStartingGrid::Grid aiEmpty = m_oJoiner.GetGrid();
    EXPECT_EQ(aiEmpty[0], GwStartingGrid::s_iEmpty);
    m_oHost.ToggleReady();
    m_oJoiner.ToggleReady();
    ASSERT_TRUE(RunFramesUntil(
        m_vAll,
        [&]
        {
            return m_oHost.GetState() == NetworkState::E_NETWORK_STATE_READY &&
                   m_oJoiner.GetState() == NetworkState::E_NETWORK_STATE_READY && m_oJoiner.GetGrid()[0] == 1;
        },
        600));
    const GwStartingGrid::Grid aiGrid = m_oHost.GetGrid();
    EXPECT_EQ(aiGrid[0], 1);
    EXPECT_EQ(aiGrid[1], 0);
    EXPECT_EQ(aiGrid[2], GwStartingGrid::s_iEmpty);
    EXPECT_EQ(m_oJoiner.GetGrid(), aiGrid);
    EXPECT_EQ(m_oHost.m_auGridOrder[0], 1u);
    EXPECT_EQ(m_oHost.m_auGridOrder[2], 0xFFFFFFFFu);

    GwStartingGrid::Points aiPoints{};
    aiPoints[3] = 7;
    GwStartingGrid::Grid aiTwice = aiGrid;
    aiTwice[2] = 1;
    GwStartingGrid::Grid aiOutside = aiGrid;
    aiOutside[2] = 16;
    std::vector<std::uint8_t> vCut = PointsAndGrid(aiPoints, aiGrid);
    vCut.pop_back();
    std::vector<std::uint8_t> vLong = PointsAndGrid(aiPoints, aiGrid);
    vLong.push_back(0);
    for (const std::vector<std::uint8_t>& vRefused :
         {PointsAndGrid(aiPoints, aiTwice), PointsAndGrid(aiPoints, aiOutside), vCut, vLong})
    {
        SendRaw(m_oHost, m_oJoiner, vRefused);
    }
    SendRaw(m_oJoiner, m_oHost, PointsAndGrid(aiPoints, aiGrid));
    RunFrames(m_vAll, 30);
    EXPECT_EQ(m_oJoiner.GetPoints()[3], 0);
    EXPECT_EQ(m_oHost.GetPoints()[3], 0);
    EXPECT_EQ(m_oJoiner.GetGrid(), aiGrid);

    GwStartingGrid::Grid aiNext = aiGrid;
    aiNext[2] = 15;
    SendRaw(m_oHost, m_oJoiner, PointsAndGrid(aiPoints, aiNext));
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.GetPoints()[3] == 7; }, 120));
    EXPECT_EQ(m_oJoiner.GetGrid(), aiNext);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
}

// A cancelled start sends a peer back to the lobby only while it is Ready; with a payload it is refused.
TEST_F(GwNetworkManagerTest, ACancelledStartActsOnlyInReady)
{
    MeetInTheLobby();
    SendRaw(m_oHost, m_oJoiner, {E_GAME_MESSAGE_CANCEL_RACE_START});
    RunFrames(m_vAll, 20);
    EXPECT_TRUE(m_oJoiner.IsInLobby());
    m_oHost.ToggleReady();
    m_oJoiner.ToggleReady();
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.GetState() == NetworkState::E_NETWORK_STATE_READY; }, 600));
    SendRaw(m_oHost, m_oJoiner, {E_GAME_MESSAGE_CANCEL_RACE_START, 0});
    RunFrames(m_vAll, 20);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
    SendRaw(m_oHost, m_oJoiner, {E_GAME_MESSAGE_CANCEL_RACE_START});
    EXPECT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oJoiner.IsInLobby(); }, 120));
}

// Every peer counts the start down from 3 s and then launches the race together; Cancel with 0.9 s left does
// nothing, with 1.1 s left it returns every peer to the lobby.
TEST_F(GwNetworkManagerTest, TheStartCountsDownAndCancelActsOnlyWithMoreThanASecondLeft)
{
    MeetInTheLobby();
    auto GetReady = [&]
    {
        m_oHost.ToggleReady();
        m_oJoiner.ToggleReady();
        return RunFramesUntil(
            m_vAll,
            [&]
            {
                return m_oHost.GetState() == NetworkState::E_NETWORK_STATE_READY &&
                       m_oJoiner.GetState() == NetworkState::E_NETWORK_STATE_READY;
            },
            600);
    };
    auto CountdownsReach = [&](float fLeft)
    {
        return RunFramesUntil(
            m_vAll, [&] { return std::max(m_oHost.GetCountdown(), m_oJoiner.GetCountdown()) <= fLeft; }, 600);
    };
    auto PressCancel = [&]
    {
        Corvane::Input::InputManager& oInput = Corvane::Input::InputManager::GetInstance();
        oInput.PressEvent(GwNetworkManager::s_iCancelEvent, 0);
        RunFrames(m_vAll, 1);
        oInput.ReleaseEvent(GwNetworkManager::s_iCancelEvent, 0);
        oInput.BeginFrame();
    };

    ASSERT_TRUE(GetReady());
    EXPECT_GT(m_oHost.GetCountdown(), 2.5f);
    ASSERT_TRUE(CountdownsReach(1.1f));
    ASSERT_GT(std::min(m_oHost.GetCountdown(), m_oJoiner.GetCountdown()), GwNetworkManager::s_fCancelLimit);
    PressCancel();
    ASSERT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oHost.IsInLobby() && m_oJoiner.IsInLobby(); }, 120));
    EXPECT_EQ(m_oHost.GetCountdown(), -1.0f);
    EXPECT_EQ(m_oJoiner.GetCountdown(), -1.0f);

    ASSERT_TRUE(GetReady());
    ASSERT_TRUE(CountdownsReach(0.9f));
    PressCancel();
    EXPECT_EQ(m_oHost.GetState(), NetworkState::E_NETWORK_STATE_READY);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
    EXPECT_TRUE(RunFramesUntil(
        m_vAll, [&] { return m_oHost.GetCountdown() == -1.0f && m_oJoiner.GetCountdown() == -1.0f; }, 600));
    RunFrames(m_vAll, 30);
    EXPECT_EQ(m_oHost.GetCountdown(), -1.0f);
    EXPECT_EQ(m_oJoiner.GetState(), NetworkState::E_NETWORK_STATE_READY);
}
