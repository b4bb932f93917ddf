#pragma once
// The handles and the answer records of the online service's asynchronous calls. A call is answered by a
// record of its kind (the kind's callback id in s_iCallbackId), handed to the call result bound to it.

#include <cstdint>

using SteamAPICall_t = std::uint64_t;     // 0: no call
using SteamLeaderboard_t = std::uint64_t; // 0: no board
using SteamLeaderboardEntries_t = std::uint64_t;

enum ELeaderboardDataRequest
{
    k_ELeaderboardDataRequestGlobal = 0,
    k_ELeaderboardDataRequestGlobalAroundUser = 1,
    k_ELeaderboardDataRequestFriends = 2,
};

enum ELeaderboardUploadScoreMethod
{
    k_ELeaderboardUploadScoreMethodNone = 0,
    k_ELeaderboardUploadScoreMethodKeepBest = 1,
    k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};

struct LeaderboardFindResult_t
{
    static constexpr int s_iCallbackId = 1104;
    SteamLeaderboard_t m_uBoard = 0;
    std::uint8_t m_uFound = 0;
};

struct LeaderboardScoresDownloaded_t
{
    static constexpr int s_iCallbackId = 1105;
    SteamLeaderboard_t m_uBoard = 0;
    SteamLeaderboardEntries_t m_uEntries = 0; // for GetDownloadedLeaderboardEntry
    int m_iEntryCount = 0;
};

struct LeaderboardScoreUploaded_t
{
    static constexpr int s_iCallbackId = 1106;
    std::uint8_t m_uSuccess = 0;
    SteamLeaderboard_t m_uBoard = 0;
    std::int32_t m_iScore = 0;
    std::uint8_t m_uChanged = 0; // the score became the user's best
};

// One downloaded row.
struct LeaderboardEntry_t
{
    std::uint64_t m_uUser = 0;
    int m_iGlobalRank = 0; // from 1
    std::int32_t m_iScore = 0;
    int m_iDetailCount = 0;
};
