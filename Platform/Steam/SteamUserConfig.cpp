#include "Platform/Steam/SteamUserConfig.h"

#include "Platform/Steam/SteamRegistryFormat.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace
{

std::optional<std::uint64_t> ParseUserId(std::string_view sText)
{
    std::uint64_t uId = 0;
    const char* szEnd = sText.data() + sText.size();
    const auto oResult = std::from_chars(sText.data(), szEnd, uId);
    if (sText.empty() || oResult.ec != std::errc() || oResult.ptr != szEnd || uId == 0)
    {
        return std::nullopt;
    }
    return uId;
}

void ReadUser(const char* szValue, SteamUserConfig& oConfig)
{
    const std::string_view sValue = szValue;
    const std::size_t uColon = sValue.find(':');
    const std::optional<std::uint64_t> oId = ParseUserId(sValue.substr(0, uColon));
    const std::string sName =
        uColon == std::string_view::npos ? "" : SteamRegistryFormat::ToDisplayName(sValue.substr(uColon + 1));
    if (!oId || sName.empty())
    {
        std::fprintf(stderr, "steam: GW_STEAM_USER takes <id>:<name>, not '%s'; the default user is used\n",
                     szValue);
        return;
    }
    oConfig.m_uId = *oId;
    oConfig.m_sName = sName;
}

void ReadFriends(const char* szValue, SteamUserConfig& oConfig)
{
    std::vector<std::uint64_t> vFriends;
    std::string_view sRest = szValue;
    while (!sRest.empty())
    {
        const std::size_t uComma = sRest.find(',');
        const std::optional<std::uint64_t> oId = ParseUserId(sRest.substr(0, uComma));
        if (!oId || vFriends.size() == SteamRegistryFormat::s_uMaxFriends)
        {
            std::fprintf(stderr, "steam: GW_STEAM_FRIENDS takes up to %zu ids, comma-separated, not '%s'\n",
                         SteamRegistryFormat::s_uMaxFriends, szValue);
            return;
        }
        vFriends.push_back(*oId);
        sRest = uComma == std::string_view::npos ? std::string_view() : sRest.substr(uComma + 1);
    }
    oConfig.m_vFriends = std::move(vFriends);
}

} // namespace

SteamUserConfig SteamUserConfig::FromEnvironment(const std::filesystem::path& oUserFolder)
{
    SteamUserConfig oConfig;
    if (const char* szUser = std::getenv("GW_STEAM_USER"); szUser != nullptr && *szUser != '\0')
    {
        ReadUser(szUser, oConfig);
    }
    if (const char* szFriends = std::getenv("GW_STEAM_FRIENDS"); szFriends != nullptr)
    {
        ReadFriends(szFriends, oConfig);
    }
    const char* szOffline = std::getenv("GW_STEAM_OFFLINE");
    oConfig.m_bOffline = szOffline != nullptr && std::string_view(szOffline) == "1";
    const char* szRegistry = std::getenv("GW_STEAM_REGISTRY");
    oConfig.m_oRegistryFolder = szRegistry != nullptr && *szRegistry != '\0'
                                    ? std::filesystem::path(szRegistry)
                                    : oUserFolder / s_szRegistryFolderName;
    return oConfig;
}
