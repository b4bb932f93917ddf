#pragma once
// The service's lobbies, kept in the registry the processes of the machine share. A lobby has an owner,
// up to four members in joining order (each with its peer's address), a public or friends-only flag and a
// joinable flag. Owned by the Steam API (SteamMatchmaking()); main thread.
//
// - A search lists the lobbies this user may join, in creation order: joinable, and public or owned by a
//   friend (either side's friends list); full lobbies are listed, their join is refused.
// - A join of a missing lobby, a closed or hidden one, or a full one is refused (the Lobby2 codes 243, 241,
//   240). The joiner's own record is announced (shown to the others) only once its join result has been
//   delivered, so that the joiner hears its result before the others hear of it.
// - When the owner leaves, the earliest member still there owns the lobby: the peer the session elects
//   host. An empty lobby is removed.
// - Only the owner may open or close its lobby; anyone else's SetLobbyJoinable is refused and logged.
// - An invitation waits in the registry for its user, who takes it once.

#include "Platform/Steam/SteamRegistry.h"
#include "Platform/Steam/SteamUserConfig.h"

#include <cstdint>
#include <string>
#include <vector>

class ISteamMatchmaking
{
public:
    static constexpr int s_iJoined = 0;
    static constexpr int s_iLobbyFull = 240;
    static constexpr int s_iLobbyClosed = 241;
    static constexpr int s_iNoSuchLobby = 243;

    ISteamMatchmaking(const SteamUserConfig& oConfig, SteamRegistry& oRegistry)
        : m_oConfig(oConfig), m_oRegistry(oRegistry)
    {
    }

    bool SetLobbyJoinable(std::uint64_t uLobby, bool bJoinable);

    // A new lobby owned by this user, its first member (announced); its id, 0 when the registry refuses.
    std::uint64_t CreateLobby(bool bPublic, const std::string& sName, int iMemberLimit,
                              const std::string& sIp, std::uint16_t uPort);
    std::vector<std::uint64_t> RequestLobbyList();
    // One of the codes above; on success this user is a member, not yet announced.
    int JoinLobby(std::uint64_t uLobby, const std::string& sIp, std::uint16_t uPort);
    void AnnounceMember(std::uint64_t uLobby);
    void LeaveLobby(std::uint64_t uLobby);
    // The announced members of a lobby, in joining order; none for a lobby gone.
    std::vector<SteamRegistryData::Member> GetAnnouncedMembers(std::uint64_t uLobby);
    std::uint64_t GetLobbyOwner(std::uint64_t uLobby);
    bool InviteUserToLobby(std::uint64_t uLobby, std::uint64_t uUser);
    // The lobby of the oldest invitation to this user, which is taken; 0 for none.
    std::uint64_t TakeInvitation();

    // The lobby this user created or joined last and has not left; 0 for none.
    std::uint64_t GetCurrentLobby() const { return m_uCurrentLobby; }

private:
    const SteamUserConfig& m_oConfig;
    SteamRegistry& m_oRegistry;
    std::uint64_t m_uCurrentLobby = 0;
};
