#include "Platform/Steam/SteamApi.h"

#include "Platform/Steam/SteamCallResults.h"
#include "Platform/Steam/SteamRegistryFormat.h"

#include <algorithm>
#include <memory>

namespace
{

constexpr const char* s_szAchievementFile = "SteamAchievements.txt";

// Everything a started Steam holds, made and dropped together.
struct SteamSession
{
    SteamSession(const std::filesystem::path& oUserFolder)
        : m_oConfig(SteamUserConfig::FromEnvironment(oUserFolder)), m_oRegistry(m_oConfig.m_oRegistryFolder),
          m_oUser(m_oConfig), m_oMatchmaking(m_oConfig, m_oRegistry),
          m_oFriends(m_oConfig, m_oRegistry, m_oMatchmaking),
          m_oUserStats(oUserFolder / s_szAchievementFile, &m_oConfig, &m_oRegistry)
    {
    }

    SteamUserConfig m_oConfig;
    SteamRegistry m_oRegistry;
    ISteamUser m_oUser;
    ISteamMatchmaking m_oMatchmaking;
    ISteamFriends m_oFriends;
    ISteamUserStats m_oUserStats;
};

std::unique_ptr<SteamSession>& GetSession()
{
    static std::unique_ptr<SteamSession> s_pSession;
    return s_pSession;
}

// The user's record as this process knows it, and the game's boards for a registry that has none.
bool Register(SteamSession& oSession, const std::vector<std::string>& vBoardNames)
{
    const SteamUserConfig& oConfig = oSession.m_oConfig;
    return oSession.m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            auto itUser =
                std::find_if(oData.m_vUsers.begin(), oData.m_vUsers.end(),
                             [&](const SteamRegistryData::User& o) { return o.m_uId == oConfig.m_uId; });
            if (itUser == oData.m_vUsers.end() && oData.m_vUsers.size() < SteamRegistryFormat::s_uMaxUsers)
            {
                itUser = oData.m_vUsers.insert(oData.m_vUsers.end(), {oConfig.m_uId, "", {}});
            }
            if (itUser != oData.m_vUsers.end())
            {
                itUser->m_sName = oConfig.m_sName;
                itUser->m_vFriends = oConfig.m_vFriends;
            }
            const bool bSeed = oData.m_vBoards.empty();
            for (std::size_t u = 0; bSeed && u < vBoardNames.size(); ++u)
            {
                if (SteamRegistryFormat::IsApiName(vBoardNames[u]) &&
                    oData.m_vBoards.size() + 1 < SteamRegistryFormat::s_uMaxBoards)
                {
                    oData.m_vBoards.push_back({u + 1, vBoardNames[u], {}});
                }
            }
            return true;
        });
}

} // namespace

bool SteamAPI_Init(const std::filesystem::path& oUserFolder, const std::vector<std::string>& vBoardNames)
{
    SteamAPI_Shutdown();
    GetSession() = std::make_unique<SteamSession>(oUserFolder);
    return Register(*GetSession(), vBoardNames);
}

void SteamAPI_Shutdown()
{
    if (GetSession() != nullptr && GetSession()->m_oMatchmaking.GetCurrentLobby() != 0)
    {
        GetSession()->m_oMatchmaking.LeaveLobby(GetSession()->m_oMatchmaking.GetCurrentLobby());
    }
    GetSession().reset();
    SteamCallResults::Get().Clear();
}

void SteamAPI_RunCallbacks()
{
    SteamCallResults::Get().RunCallbacks();
}

void SteamAPI_UnregisterCallResult(CCallResultBase* pCallResult, SteamAPICall_t uCall)
{
    SteamCallResults::Get().Unbind(uCall, pCallResult);
}

ISteamUser* SteamUser()
{
    return GetSession() ? &GetSession()->m_oUser : nullptr;
}

ISteamFriends* SteamFriends()
{
    return GetSession() ? &GetSession()->m_oFriends : nullptr;
}

ISteamMatchmaking* SteamMatchmaking()
{
    return GetSession() ? &GetSession()->m_oMatchmaking : nullptr;
}

ISteamUserStats* SteamUserStats()
{
    return GetSession() ? &GetSession()->m_oUserStats : nullptr;
}
