#include "Platform/Steam/ISteamMatchmaking.h"

#include "Platform/Steam/SteamRegistryFormat.h"

#include <algorithm>
#include <cstdio>

namespace
{

SteamRegistryData::Lobby* FindLobby(SteamRegistryData& oData, std::uint64_t uLobby)
{
    const auto it = std::find_if(oData.m_vLobbies.begin(), oData.m_vLobbies.end(),
                                 [&](const SteamRegistryData::Lobby& o) { return o.m_uId == uLobby; });
    return it != oData.m_vLobbies.end() ? &*it : nullptr;
}

bool ListsFriend(const SteamRegistryData& oData, std::uint64_t uUser, std::uint64_t uFriend)
{
    return std::any_of(oData.m_vUsers.begin(), oData.m_vUsers.end(),
                       [&](const SteamRegistryData::User& o)
                       {
                           return o.m_uId == uUser && std::find(o.m_vFriends.begin(), o.m_vFriends.end(),
                                                                uFriend) != o.m_vFriends.end();
                       });
}

// Public, or owned by a friend of the user (either side's friends list).
bool IsVisibleTo(const SteamRegistryData& oData, const SteamRegistryData::Lobby& oLobby, std::uint64_t uUser)
{
    return oLobby.m_bPublic || ListsFriend(oData, uUser, oLobby.m_uOwner) ||
           ListsFriend(oData, oLobby.m_uOwner, uUser);
}

bool IsMember(const SteamRegistryData::Lobby& oLobby, std::uint64_t uUser)
{
    return std::any_of(oLobby.m_vMembers.begin(), oLobby.m_vMembers.end(),
                       [&](const SteamRegistryData::Member& o) { return o.m_uUser == uUser; });
}

} // namespace

bool ISteamMatchmaking::SetLobbyJoinable(std::uint64_t uLobby, bool bJoinable)
{
    bool bDone = false;
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            SteamRegistryData::Lobby* pLobby = FindLobby(oData, uLobby);
            bDone = pLobby != nullptr && pLobby->m_uOwner == m_oConfig.m_uId;
            if (bDone)
            {
                pLobby->m_bJoinable = bJoinable;
            }
            return bDone;
        });
    if (!bDone)
    {
        std::fprintf(stderr, "steam: SetLobbyJoinable(%llu) refused: user %llu does not own that lobby\n",
                     static_cast<unsigned long long>(uLobby),
                     static_cast<unsigned long long>(m_oConfig.m_uId));
    }
    return bDone;
}

std::uint64_t ISteamMatchmaking::CreateLobby(bool bPublic, const std::string& sName, int iMemberLimit,
                                             const std::string& sIp, std::uint16_t uPort)
{
    std::uint64_t uLobby = 0;
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            if (oData.m_vLobbies.size() == SteamRegistryFormat::s_uMaxLobbies)
            {
                return false;
            }
            // A store whose next id was set back (edited, or damaged) must still give no id twice.
            uLobby = oData.m_uNextLobby;
            for (const SteamRegistryData::Lobby& oLobby : oData.m_vLobbies)
            {
                uLobby = std::max(uLobby, oLobby.m_uId + 1);
            }
            if (uLobby == 0)
            {
                return false;
            }
            oData.m_uNextLobby = uLobby + 1;
            const int iLimit =
                std::clamp(iMemberLimit, 1, static_cast<int>(SteamRegistryFormat::s_uMaxMembers));
            oData.m_vLobbies.push_back({uLobby,
                                        m_oConfig.m_uId,
                                        bPublic,
                                        true,
                                        iLimit,
                                        SteamRegistryFormat::ToDisplayName(sName),
                                        {{m_oConfig.m_uId, true, sIp, uPort}}});
            return true;
        });
    m_uCurrentLobby = uLobby != 0 ? uLobby : m_uCurrentLobby;
    return uLobby;
}

std::vector<std::uint64_t> ISteamMatchmaking::RequestLobbyList()
{
    std::vector<std::uint64_t> vLobbies;
    SteamRegistryData oData;
    m_oRegistry.Read(oData);
    const std::uint64_t uSelf = m_oConfig.m_uId;
    for (const SteamRegistryData::Lobby& oLobby : oData.m_vLobbies)
    {
        if (oLobby.m_bJoinable && IsVisibleTo(oData, oLobby, uSelf) && !IsMember(oLobby, uSelf))
        {
            vLobbies.push_back(oLobby.m_uId);
        }
    }
    return vLobbies;
}

int ISteamMatchmaking::JoinLobby(std::uint64_t uLobby, const std::string& sIp, std::uint16_t uPort)
{
    int iResult = s_iNoSuchLobby;
    const std::uint64_t uSelf = m_oConfig.m_uId;
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            SteamRegistryData::Lobby* pLobby = FindLobby(oData, uLobby);
            if (pLobby == nullptr)
            {
                return false;
            }
            if (!pLobby->m_bJoinable || !IsVisibleTo(oData, *pLobby, uSelf) || IsMember(*pLobby, uSelf))
            {
                iResult = s_iLobbyClosed;
                return false;
            }
            if (pLobby->m_vMembers.size() >= static_cast<std::size_t>(pLobby->m_iMemberLimit))
            {
                iResult = s_iLobbyFull;
                return false;
            }
            pLobby->m_vMembers.push_back({uSelf, false, sIp, uPort});
            iResult = s_iJoined;
            return true;
        });
    m_uCurrentLobby = iResult == s_iJoined ? uLobby : m_uCurrentLobby;
    return iResult;
}

void ISteamMatchmaking::AnnounceMember(std::uint64_t uLobby)
{
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            SteamRegistryData::Lobby* pLobby = FindLobby(oData, uLobby);
            bool bChanged = false;
            if (pLobby == nullptr)
            {
                return false;
            }
            for (SteamRegistryData::Member& oMember : pLobby->m_vMembers)
            {
                if (oMember.m_uUser == m_oConfig.m_uId && !oMember.m_bAnnounced)
                {
                    oMember.m_bAnnounced = bChanged = true;
                }
            }
            return bChanged;
        });
}

void ISteamMatchmaking::LeaveLobby(std::uint64_t uLobby)
{
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            SteamRegistryData::Lobby* pLobby = FindLobby(oData, uLobby);
            if (pLobby == nullptr || !IsMember(*pLobby, m_oConfig.m_uId))
            {
                return false;
            }
            std::erase_if(pLobby->m_vMembers,
                          [&](const SteamRegistryData::Member& o) { return o.m_uUser == m_oConfig.m_uId; });
            if (pLobby->m_vMembers.empty())
            {
                std::erase_if(oData.m_vLobbies,
                              [&](const SteamRegistryData::Lobby& o) { return o.m_uId == uLobby; });
            }
            else if (pLobby->m_uOwner == m_oConfig.m_uId)
            {
                pLobby->m_uOwner = pLobby->m_vMembers.front().m_uUser;
            }
            return true;
        });
    m_uCurrentLobby = m_uCurrentLobby == uLobby ? 0 : m_uCurrentLobby;
}

std::vector<SteamRegistryData::Member> ISteamMatchmaking::GetAnnouncedMembers(std::uint64_t uLobby)
{
    std::vector<SteamRegistryData::Member> vMembers;
    SteamRegistryData oData;
    m_oRegistry.Read(oData);
    if (const SteamRegistryData::Lobby* pLobby = FindLobby(oData, uLobby))
    {
        std::copy_if(pLobby->m_vMembers.begin(), pLobby->m_vMembers.end(), std::back_inserter(vMembers),
                     [](const SteamRegistryData::Member& o) { return o.m_bAnnounced; });
    }
    return vMembers;
}

std::uint64_t ISteamMatchmaking::GetLobbyOwner(std::uint64_t uLobby)
{
    SteamRegistryData oData;
    m_oRegistry.Read(oData);
    const SteamRegistryData::Lobby* pLobby = FindLobby(oData, uLobby);
    return pLobby != nullptr ? pLobby->m_uOwner : 0;
}

bool ISteamMatchmaking::InviteUserToLobby(std::uint64_t uLobby, std::uint64_t uUser)
{
    if (uLobby == 0 || uUser == 0)
    {
        return false;
    }
    bool bInvited = false;
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            bInvited = oData.m_vInvitations.size() < SteamRegistryFormat::s_uMaxInvitations;
            if (bInvited)
            {
                oData.m_vInvitations.push_back({uUser, uLobby, m_oConfig.m_uId});
            }
            return bInvited;
        });
    return bInvited;
}

std::uint64_t ISteamMatchmaking::TakeInvitation()
{
    std::uint64_t uLobby = 0;
    m_oRegistry.Change(
        [&](SteamRegistryData& oData)
        {
            const auto it = std::find_if(oData.m_vInvitations.begin(), oData.m_vInvitations.end(),
                                         [&](const SteamRegistryData::Invitation& o)
                                         { return o.m_uTo == m_oConfig.m_uId; });
            if (it == oData.m_vInvitations.end())
            {
                return false;
            }
            uLobby = it->m_uLobby;
            oData.m_vInvitations.erase(it);
            return true;
        });
    return uLobby;
}
