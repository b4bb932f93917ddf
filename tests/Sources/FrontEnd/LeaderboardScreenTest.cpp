#include "Sources/FrontEnd/LeaderboardScreen.h"

#include "Common/Racing/Network/SteamOnlineServices.h"
#include "Corvane/Core/ResultCode.h"
#include "Platform/Steam/SteamApi.h"
#include "Platform/Steam/SteamRegistry.h"
#include "tests/Support/TempFolder.h"

#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

// A best lap goes to the board of its circuit and track on the online service: 95120 on circuit 2, track 1
// lands on board 13 for the signed-in user; a time of 0 sends nothing.
TEST_F(LeaderboardScreenTest, ABestLapReachesTheBoardOfItsCircuitAndTrack)
{
    Corvane::Core::Testing::TempFolder oUser;
    std::vector<std::string> vBoards;
    for (int i = 0; i < LeaderboardScreen::s_iBoardCount; ++i)
    {
        vBoards.emplace_back(LeaderboardScreen::GetBoardName(i));
    }
    ASSERT_TRUE(SteamAPI_Init(oUser.GetPath(), vBoards));
    ASSERT_EQ(LeaderboardScreen::CreateInstance(), 0);
    auto* pServices = dynamic_cast<SteamOnlineServices*>(g_pOnlineServices);
    ASSERT_NE(pServices, nullptr);
    const auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto fnPump = [&](const std::function<bool()>& fnDone)
    {
        while (!fnDone() && std::chrono::steady_clock::now() < oEnd)
        {
            SteamAPI_RunCallbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return fnDone();
    };
    ASSERT_TRUE(fnPump([&] { return pServices->IsLookupComplete(); }));
    g_pLeaderboardScreen->UploadScore(0, 0, 2, 1);
    EXPECT_FALSE(pServices->IsBusy());
    g_pLeaderboardScreen->UploadScore(95120, 0, 2, 1);
    ASSERT_TRUE(fnPump([&] { return !pServices->IsBusy(); }));
    EXPECT_EQ(pServices->GetUploadStatus(), 2);
    EXPECT_EQ(LeaderboardScreen::GetBoardOfTrack(2, 1), 13);
    EXPECT_EQ(LeaderboardScreen::GetBoardOfTrack(11, 0), 0);
    SteamRegistryData oData;
    ASSERT_TRUE(SteamRegistry(oUser.GetPath() / "SteamRegistry").Read(oData));
    ASSERT_EQ(oData.m_vBoards.size(), 46u);
    EXPECT_EQ(oData.m_vBoards[13].m_sName, "STATS_VIEW_LEADERBOARD_SPRINT04_A");
    ASSERT_EQ(oData.m_vBoards[13].m_vScores.size(), 1u);
    EXPECT_EQ(oData.m_vBoards[13].m_vScores[0].m_iScore, 95120);
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
    SteamAPI_Shutdown();
}
