#pragma once
// Who the local user of the online service is, from the process's environment:
//   GW_STEAM_USER     "<id>:<persona name>", id 1 to 2^64-1 (default 1:Player);
//   GW_STEAM_FRIENDS  the friends' ids, comma-separated (default none);
//   GW_STEAM_OFFLINE  "1": the user is not logged on, and logging on fails;
//   GW_STEAM_REGISTRY the folder the processes of the machine share (default: the given user folder's
//                     "SteamRegistry"), used as given and never built from what another process wrote.
// A value that breaks its rule is reported on stderr and its default taken.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SteamUserConfig
{
    static constexpr std::uint64_t s_uDefaultId = 1;
    static constexpr const char* s_szDefaultName = "Player";
    static constexpr const char* s_szRegistryFolderName = "SteamRegistry";

    std::uint64_t m_uId = s_uDefaultId;
    std::string m_sName = s_szDefaultName;
    std::vector<std::uint64_t> m_vFriends;
    bool m_bOffline = false;
    std::filesystem::path m_oRegistryFolder;

    static SteamUserConfig FromEnvironment(const std::filesystem::path& oUserFolder);
};
