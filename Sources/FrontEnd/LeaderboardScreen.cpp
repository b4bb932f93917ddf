#include "Sources/FrontEnd/LeaderboardScreen.h"

#include "Common/Racing/Network/SteamOnlineServices.h"
#include "Corvane/Core/ResultCode.h"

#include <algorithm>
#include <array>
#include <limits>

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

// The board of track 0 of each circuit; a circuit past the table uses the first.
constexpr std::array<std::uint32_t, 11> s_aFirstBoardOfCircuit = {0, 3, 12, 21, 33, 8, 17, 25, 29, 41, 0};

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
    if (uTime == 0 || uTime > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
    {
        return;
    }
    m_vPendingUploads.push_back({uTime, uPlayer, uRace, uPath});
    if (g_pOnlineServices != nullptr)
    {
        std::vector<LeaderboardValue> vColumns(1);
        vColumns[0].SetInt(static_cast<std::int32_t>(uTime));
        g_pOnlineServices->UploadScore(GetBoardOfTrack(uRace, uPath), 0, vColumns);
    }
}

int LeaderboardScreen::GetBoardOfTrack(std::uint32_t uCircuit, std::uint32_t uTrack)
{
    const std::uint32_t uFirst =
        s_aFirstBoardOfCircuit[uCircuit < s_aFirstBoardOfCircuit.size() ? uCircuit : 0];
    // A track past any board gives an index the services refuse.
    return static_cast<int>(std::min<std::uint32_t>(uFirst + uTrack, OnlineServicesBoards::s_iMaxBoards));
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
