#include "Sources/FrontEnd/LeaderboardScreen.h"

#include "Common/Racing/Network/SteamOnlineServices.h"
#include "Corvane/Core/ResultCode.h"

#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

class LeaderboardScreenTest : public GameFixture
{
};

} // namespace

TEST_F(LeaderboardScreenTest, OneScreenWithItsOnlineServicesExistsBetweenCreationAndDestruction)
{
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), CV_E_FAILED);
    ASSERT_EQ(LeaderboardScreen::CreateInstance(), 0);
    LeaderboardScreen* pScreen = g_pLeaderboardScreen;
    ASSERT_NE(pScreen, nullptr);
    auto* pServices = dynamic_cast<SteamOnlineServices*>(g_pOnlineServices);
    ASSERT_NE(pServices, nullptr);
    EXPECT_TRUE(pServices->IsRunning());
    EXPECT_EQ(pServices->GetBoardCount(), 46);
    EXPECT_STREQ(pServices->GetBoardName(0), "STATS_VIEW_LEADERBOARD_SPRINT01_A");
    EXPECT_STREQ(pServices->GetBoardName(45), "STATS_VIEW_LEADERBOARD_CROSS06_E");
    EXPECT_EQ(pServices->GetBoardName(46), nullptr);
    EXPECT_FALSE(pScreen->IsOpen());

    EXPECT_EQ(LeaderboardScreen::CreateInstance(), CV_E_FAILED);
    EXPECT_EQ(pScreen->Build(), CV_E_FAILED); // the services exist
    EXPECT_EQ(g_pLeaderboardScreen, pScreen);

    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
    EXPECT_EQ(g_pLeaderboardScreen, nullptr);
    EXPECT_EQ(g_pOnlineServices, nullptr);
}
