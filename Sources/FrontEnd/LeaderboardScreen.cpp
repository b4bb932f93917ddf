#include "Sources/FrontEnd/LeaderboardScreen.h"

#include "Common/Racing/Network/SteamOnlineServices.h"
#include "Corvane/Core/ResultCode.h"

#include <array>

LeaderboardScreen* g_pLeaderboardScreen = nullptr;

namespace
{

// By board number; the entries after the last board stay null.
constexpr std::array<const char*, OnlineServicesBoards::s_iMaxBoards> s_aBoardNames = {
    "STATS_VIEW_LEADERBOARD_SPRINT01_A", "STATS_VIEW_LEADERBOARD_SPRINT01_B",
    "STATS_VIEW_LEADERBOARD_SPRINT01_C", "STATS_VIEW_LEADERBOARD_SPRINT02_A",
    "STATS_VIEW_LEADERBOARD_SPRINT02_B", "STATS_VIEW_LEADERBOARD_SPRINT02_C",
    "STATS_VIEW_LEADERBOARD_SPRINT02_D", "STATS_VIEW_LEADERBOARD_SPRINT02_E",
    "STATS_VIEW_LEADERBOARD_SPRINT03_A", "STATS_VIEW_LEADERBOARD_SPRINT03_B",
    "STATS_VIEW_LEADERBOARD_SPRINT03_C", "STATS_VIEW_LEADERBOARD_SPRINT03_D",
    "STATS_VIEW_LEADERBOARD_SPRINT03_E", "STATS_VIEW_LEADERBOARD_SPRINT04_A",
    "STATS_VIEW_LEADERBOARD_SPRINT04_B", "STATS_VIEW_LEADERBOARD_SPRINT04_C",
    "STATS_VIEW_LEADERBOARD_SPRINT04_D", "STATS_VIEW_LEADERBOARD_SPRINT06_A",
    "STATS_VIEW_LEADERBOARD_SPRINT06_B", "STATS_VIEW_LEADERBOARD_SPRINT06_C",
    "STATS_VIEW_LEADERBOARD_SPRINT06_D", "STATS_VIEW_LEADERBOARD_SPRINT06_E",
    "STATS_VIEW_LEADERBOARD_SPRINT06_F", "STATS_VIEW_LEADERBOARD_SPRINT06_G",
    "STATS_VIEW_LEADERBOARD_SPRINT06_H", "STATS_VIEW_LEADERBOARD_CROSS02_A",
    "STATS_VIEW_LEADERBOARD_CROSS02_B",  "STATS_VIEW_LEADERBOARD_CROSS02_C",
    "STATS_VIEW_LEADERBOARD_CROSS02_D",  "STATS_VIEW_LEADERBOARD_CROSS03_A",
    "STATS_VIEW_LEADERBOARD_CROSS03_B",  "STATS_VIEW_LEADERBOARD_CROSS03_C",
    "STATS_VIEW_LEADERBOARD_CROSS03_D",  "STATS_VIEW_LEADERBOARD_CROSS04_A",
    "STATS_VIEW_LEADERBOARD_CROSS04_B",  "STATS_VIEW_LEADERBOARD_CROSS04_C",
    "STATS_VIEW_LEADERBOARD_CROSS04_D",  "STATS_VIEW_LEADERBOARD_CROSS05_A",
    "STATS_VIEW_LEADERBOARD_CROSS05_B",  "STATS_VIEW_LEADERBOARD_CROSS05_C",
    "STATS_VIEW_LEADERBOARD_CROSS05_D",  "STATS_VIEW_LEADERBOARD_CROSS06_A",
    "STATS_VIEW_LEADERBOARD_CROSS06_B",  "STATS_VIEW_LEADERBOARD_CROSS06_C",
    "STATS_VIEW_LEADERBOARD_CROSS06_D",  "STATS_VIEW_LEADERBOARD_CROSS06_E",
};

} // namespace

LeaderboardScreen::LeaderboardScreen()
{
    g_pLeaderboardScreen = this;
}

LeaderboardScreen::~LeaderboardScreen()
{
    if (g_pLeaderboardScreen == this)
    {
        g_pLeaderboardScreen = nullptr;
    }
}

int LeaderboardScreen::CreateInstance()
{
    if (g_pLeaderboardScreen != nullptr)
    {
        return CV_E_FAILED;
    }
    return (new LeaderboardScreen())->Build();
}

int LeaderboardScreen::DestroyInstance()
{
    if (g_pLeaderboardScreen == nullptr)
    {
        return CV_E_FAILED;
    }
    if (const int iResult = g_pLeaderboardScreen->Shutdown())
    {
        return iResult;
    }
    delete g_pLeaderboardScreen;
    return 0;
}

void LeaderboardScreen::UploadScore(std::uint32_t uTime, std::uint32_t uPlayer, std::uint32_t uRace,
                                    std::uint32_t uPath)
{
    if (uTime == 0)
    {
        return;
    }
    m_vPendingUploads.push_back({uTime, uPlayer, uRace, uPath});
}

int LeaderboardScreen::Build()
{
    if (g_pOnlineServices != nullptr)
    {
        return CV_E_FAILED;
    }
    auto* pServices = new SteamOnlineServices(); // g_pOnlineServices from here on
    return pServices->Initialize(OnlineServicesBoards{s_iBoardCount, s_aBoardNames.data()});
}

int LeaderboardScreen::Shutdown()
{
    if (g_pOnlineServices == nullptr)
    {
        return CV_E_FAILED;
    }
    if (const int iResult = g_pOnlineServices->Stop())
    {
        return iResult;
    }
    delete g_pOnlineServices;
    return 0;
}

const char* LeaderboardScreen::GetBoardName(int iBoard)
{
    return iBoard >= 0 && iBoard < s_iBoardCount ? s_aBoardNames[iBoard] : nullptr;
}

void LeaderboardScreen::Open(std::uint32_t, std::uint32_t, bool bFromModeScreen)
{
    m_bOpen = true;
    m_bReturnToModeSelection = bFromModeScreen;
}
