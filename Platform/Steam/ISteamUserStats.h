#pragma once
// The local user's achievements and the service's leaderboards. The stand-in keeps the achievements in a
// text file of the user's folder, one API name per line, read when Steam starts and rewritten atomically
// whenever an achievement is newly set (main thread). The leaderboards live in the registry the processes
// of the machine share, one board per name: a lower score ranks first (every board holds times), ranks
// count from 1, a user has one score per board. Their calls may come from any thread and are answered
// through the call-result registry; while the user is not logged on a board is never found, a download
// holds no entry and an upload fails. Owned by the Steam API (SteamUserStats()).

#include "Platform/Steam/SteamRegistry.h"
#include "Platform/Steam/SteamTypes.h"
#include "Platform/Steam/SteamUserConfig.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ISteamUserStats
{
public:
    // The longest API name the service accepts, in bytes.
    static constexpr std::size_t s_uMaxNameLength = 128;

    // Downloads kept for GetDownloadedLeaderboardEntry, the oldest dropped first.
    static constexpr std::size_t s_uMaxDownloads = 16;

    // Without a registry no board is found.
    explicit ISteamUserStats(std::filesystem::path oFile, const SteamUserConfig* pConfig = nullptr,
                             SteamRegistry* pRegistry = nullptr);

    // Unlocks an achievement for the local user. False for a name that is empty, too long or holds a
    // control character, and when the file could not be written (the achievement then stays unlocked for
    // this run only).
    bool SetAchievement(const char* szName);
    // Whether an achievement is unlocked; false for a name SetAchievement would refuse.
    bool GetAchievement(const char* szName, bool* pbAchieved) const;

    // The board of that name (LeaderboardFindResult_t).
    SteamAPICall_t FindLeaderboard(const char* szName);
    // Rows of a board (LeaderboardScoresDownloaded_t): global ranks iStart to iEnd; around the user, ranks
    // from the user's own + iStart to the user's own + iEnd (none when the user has no score); of friends,
    // the user's and its friends' rows whatever the range. Rows in rank order.
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t uBoard, ELeaderboardDataRequest eRequest,
                                              int iStart, int iEnd);
    // Row iIndex of a download answered earlier; no details are kept. False for an unknown download or row.
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t uEntries, int iIndex,
                                       LeaderboardEntry_t* pEntry, std::int32_t* pDetails, int iDetailsMax);
    // The user's score on a board (LeaderboardScoreUploaded_t); with KeepBest a score no better than the one
    // kept changes nothing, and still succeeds.
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t uBoard, ELeaderboardUploadScoreMethod eMethod,
                                          std::int32_t iScore, const std::int32_t* pDetails,
                                          int iDetailCount);

    // Recorded for tests: every SetAchievement call, accepted or not.
    int GetSetAchievementCallCount() const { return m_iSetAchievementCalls; }

private:
    static bool IsValidName(const std::string& sName);
    void Load();
    bool Store() const;

    bool IsServing() const;
    std::vector<LeaderboardEntry_t> SelectRows(const SteamRegistryData::Board& oBoard,
                                               ELeaderboardDataRequest eRequest, int iStart, int iEnd) const;

    std::filesystem::path m_oFile;
    const SteamUserConfig* m_pConfig;
    SteamRegistry* m_pRegistry;
    std::mutex m_oDownloadMutex; // downloads are made on the worker and read on the main thread
    SteamLeaderboardEntries_t m_uNextDownload = 1;
    std::map<SteamLeaderboardEntries_t, std::vector<LeaderboardEntry_t>> m_oDownloads;
    std::set<std::string> m_oAchieved;
    int m_iSetAchievementCalls = 0;
};
