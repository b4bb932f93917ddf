#include "Common/Racing/Network/RakNetNetworkManager.h"

#include <gtest/gtest.h>

namespace
{

class JoinedSession : public RakNetNetworkManager
{
public:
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

TEST(RakNetNetworkManagerTest, OnlySlotsZeroToThreeCanBeOccupied)
{
    JoinedSession oSession;
    oSession.SetSlotOccupied(1, true);
    oSession.SetSlotOccupied(4, true);
    EXPECT_TRUE(oSession.IsSlotOccupied(1));
    EXPECT_FALSE(oSession.IsSlotOccupied(0));
    EXPECT_FALSE(oSession.IsSlotOccupied(4));
    EXPECT_FALSE(oSession.IsSlotOccupied(-1));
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

} // namespace
