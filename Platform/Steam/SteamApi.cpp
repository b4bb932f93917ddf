#include "Platform/Steam/SteamApi.h"

#include <memory>

namespace
{

constexpr const char* s_szAchievementFile = "SteamAchievements.txt";

std::unique_ptr<ISteamUserStats>& GetUserStats()
{
    static std::unique_ptr<ISteamUserStats> s_pUserStats;
    return s_pUserStats;
}

} // namespace

bool SteamAPI_Init(const std::filesystem::path& oUserFolder)
{
    GetUserStats() = std::make_unique<ISteamUserStats>(oUserFolder / s_szAchievementFile);
    return true;
}

void SteamAPI_Shutdown()
{
    GetUserStats().reset();
}

ISteamUserStats* SteamUserStats()
{
    return GetUserStats().get();
}
