#pragma once
// The local user's achievements as the online service keeps them. The stand-in keeps them in a text file
// of the user's folder, one API name per line, read when Steam starts and rewritten atomically whenever an
// achievement is newly set. Owned by the Steam API (SteamUserStats()); used from the main thread.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

class ISteamUserStats
{
public:
    // The longest API name the service accepts, in bytes.
    static constexpr std::size_t s_uMaxNameLength = 128;

    explicit ISteamUserStats(std::filesystem::path oFile);

    // Unlocks an achievement for the local user. False for a name that is empty, too long or holds a
    // control character, and when the file could not be written (the achievement then stays unlocked for
    // this run only).
    bool SetAchievement(const char* szName);
    // Whether an achievement is unlocked; false for a name SetAchievement would refuse.
    bool GetAchievement(const char* szName, bool* pbAchieved) const;

    // Recorded for tests: every SetAchievement call, accepted or not.
    int GetSetAchievementCallCount() const { return m_iSetAchievementCalls; }

private:
    static bool IsValidName(const std::string& sName);
    void Load();
    bool Store() const;

    std::filesystem::path m_oFile;
    std::set<std::string> m_oAchieved;
    int m_iSetAchievementCalls = 0;
};
