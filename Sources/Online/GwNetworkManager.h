#pragma once
// The online-session manager the engine holds: the racing session manager that turns a session of up to
// four peers into one race of up to ten trucks. The engine class makes it at start-up and hands it to the
// engine object, which owns it until shut-down; the engine object's m_pNetworkManager points at it. No
// networking starts when it is made. It is the session manager alone: it sends no race messages and
// offers no room services; until the lobby screen exists, the player can get ready on their own once a
// number of players is in the lobby (SetReadyAtPlayers).

#include "Common/Racing/Network/RakNetNetworkManager.h"

#include <array>
#include <cstdint>
#include <string>

class GwNetworkManager : public RakNetNetworkManager
{
public:
    static constexpr int s_iGridSize = 16;

    // The local player gets ready, as the lobby's validate does, whenever the lobby holds that many
    // players and the player is not ready; 0 (the default) for never.
    void SetReadyAtPlayers(int iPlayers) { m_iReadyAtPlayers = iPlayers; }
    int Update() override;

    // The session's player slots in grid order; the lobby writes it when it launches a race.
    std::array<std::uint32_t, s_iGridSize> m_auGridOrder{};
    // Per peer slot: whether a peer address is assigned, and the name that peer gave (text a peer chose:
    // shown, never used to name anything of the engine's).
    std::array<bool, s_iSlotCount> m_abPeerAssigned{};
    std::array<std::u16string, s_iSlotCount> m_asPeerNames;

private:
    int m_iReadyAtPlayers = 0;
};
