#include "Common/Racing/Network/RakNetNetworkManager.h"

#include "tests/Support/Racing/SessionDouble.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class JoinedSession : public RakNetNetworkManager
{
public:
    using RakNetNetworkManager::SetHostSlot;
    using RakNetNetworkManager::SetLocalPlayerSlot;
    using RakNetNetworkManager::SetSlotOccupied;
    void Start() { SetNetworkStarted(true); }
};

TEST(RakNetNetworkManagerTest, PlayersCountOnlyWhileTheNetworkIsStarted)
{
    JoinedSession oSession;
    oSession.SetSlotOccupied(0, true);
    oSession.SetSlotOccupied(2, true);
    oSession.SetSlotOccupied(4, true);
    EXPECT_EQ(oSession.GetPlayerCount(), 0);
    oSession.Start();
    EXPECT_EQ(oSession.GetPlayerCount(), 2);
    oSession.SetSlotOccupied(2, false);
    EXPECT_EQ(oSession.GetPlayerCount(), 1);
}

TEST(RakNetNetworkManagerTest, ReadyEventsZeroToThreeAreMarkedAndOthersIgnored)
{
    RakNetNetworkManager oSession;
    oSession.SetReadyEvent(RakNetNetworkManager::s_iReadyEventResultsLeft, true);
    oSession.SetReadyEvent(4, true);
    oSession.SetReadyEvent(-1, true);
    EXPECT_TRUE(oSession.IsReadyEventSet(3));
    EXPECT_FALSE(oSession.IsReadyEventSet(0));
    EXPECT_FALSE(oSession.IsReadyEventSet(4));
    oSession.SetReadyEvent(3, false);
    EXPECT_FALSE(oSession.IsReadyEventSet(3));
}

// The slots answer only while the network runs; the racing framework finds the session through the engine
// only while the engine is in a session.
TEST(RakNetNetworkManagerTest, SlotsAnswerWhileTheNetworkRunsAndTheSessionIsFoundInASession)
{
    SessionEngine oEngine;
    EXPECT_EQ(RakNetNetworkManager::GetSession(), &oEngine.GetSession());
    JoinedSession oSession;
    oSession.SetSlotOccupied(1, true);
    oSession.SetSlotOccupied(3, true);
    oSession.SetLocalPlayerSlot(3);
    oSession.SetHostSlot(1);
    EXPECT_EQ(oSession.GetOccupiedSlotMask(), 0u);
    EXPECT_EQ(oSession.GetLocalPlayerSlot(), 0);
    oSession.Start();
    EXPECT_EQ(oSession.GetOccupiedSlotMask(), 0b1010u);
    EXPECT_EQ(oSession.GetLocalPlayerSlot(), 3);
    EXPECT_EQ(oSession.GetHostSlot(), 1);
}

TEST(RakNetNetworkManagerTest, OutsideASessionTheFrameworkFindsNone)
{
    EXPECT_EQ(RakNetNetworkManager::GetSession(), nullptr);
    Corvane::Game::GameEngine oEngine;
    oEngine.SetNetworkManager(std::make_unique<RakNetNetworkManager>());
    EXPECT_EQ(RakNetNetworkManager::GetSession(), nullptr);
}

} // namespace
