#include "Platform/Steam/ISteamFriends.h"

#include "Platform/Steam/ISteamMatchmaking.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{

// The friend the test hook invites; 0 for none.
std::uint64_t GetOverlayInvitee()
{
    const char* szValue = std::getenv("GW_STEAM_INVITE_ON_OVERLAY");
    std::uint64_t uId = 0;
    if (szValue != nullptr && *szValue != '\0')
    {
        const char* szEnd = szValue + std::strlen(szValue);
        const auto oResult = std::from_chars(szValue, szEnd, uId);
        uId = oResult.ec == std::errc() && oResult.ptr == szEnd ? uId : 0;
    }
    return uId;
}

} // namespace

const char* ISteamFriends::GetFriendPersonaName(std::uint64_t uUser)
{
    m_sPersonaName.clear();
    SteamRegistryData oData;
    if (uUser == m_oConfig.m_uId)
    {
        m_sPersonaName = m_oConfig.m_sName;
    }
    else if (m_oRegistry.Read(oData))
    {
        for (const SteamRegistryData::User& oUser : oData.m_vUsers)
        {
            if (oUser.m_uId == uUser)
            {
                m_sPersonaName = oUser.m_sName;
            }
        }
    }
    return m_sPersonaName.c_str();
}

bool ISteamFriends::HasFriend(std::uint64_t uUser) const
{
    return std::find(m_oConfig.m_vFriends.begin(), m_oConfig.m_vFriends.end(), uUser) !=
           m_oConfig.m_vFriends.end();
}

void ISteamFriends::ActivateGameOverlay(const char* szDialog)
{
    const std::string_view sDialog = szDialog != nullptr ? szDialog : "";
    std::printf("steam: overlay %.*s\n", static_cast<int>(std::min<std::size_t>(sDialog.size(), 64)),
                sDialog.data());
    const std::uint64_t uInvitee = GetOverlayInvitee();
    if (sDialog == "LobbyInvite" && uInvitee != 0 && HasFriend(uInvitee))
    {
        m_oMatchmaking.InviteUserToLobby(m_oMatchmaking.GetCurrentLobby(), uInvitee);
    }
}
