#pragma once
// The local user's friends and the service's overlay. Persona names come from the users' records in the
// shared registry. The overlay is not drawn here: opening it is logged ("steam: overlay <dialog>"); for
// tests, GW_STEAM_INVITE_ON_OVERLAY=<friend id> makes the "LobbyInvite" dialog invite that friend to the
// user's current lobby, as the player would in the overlay. Owned by the Steam API (SteamFriends()); main
// thread.

#include "Platform/Steam/SteamRegistry.h"
#include "Platform/Steam/SteamUserConfig.h"

#include <cstdint>
#include <string>

class ISteamMatchmaking;

class ISteamFriends
{
public:
    ISteamFriends(const SteamUserConfig& oConfig, SteamRegistry& oRegistry, ISteamMatchmaking& oMatchmaking)
        : m_oConfig(oConfig), m_oRegistry(oRegistry), m_oMatchmaking(oMatchmaking)
    {
    }

    // The user's persona name; "" for a user the registry does not know. Valid until the next call.
    const char* GetFriendPersonaName(std::uint64_t uUser);
    bool HasFriend(std::uint64_t uUser) const;
    void ActivateGameOverlay(const char* szDialog);

private:
    const SteamUserConfig& m_oConfig;
    SteamRegistry& m_oRegistry;
    ISteamMatchmaking& m_oMatchmaking;
    std::string m_sPersonaName;
};
