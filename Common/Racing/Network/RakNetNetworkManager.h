#pragma once
// The network session manager for online races: the engine's network manager with the session's four
// player slots and its ready events, through which all peers move together from the lobby to the race and
// from the results back. One for the run, made by the game's network-manager hook and owned by the engine.
// So far the slots and the events are state: the peer, the rooms and the messages come with online play.

#include "Corvane/Game/NetworkManager.h"

#include <array>
#include <cstdint>

class RakNetNetworkManager : public Corvane::Game::NetworkManager
{
public:
    static constexpr int s_iSlotCount = 4;
    static constexpr int s_iReadyEventCount = 4;
    // Ready event 3: this peer has left the results.
    static constexpr int s_iReadyEventResultsLeft = 3;

    // The occupied player slots; 0 while the network is not started.
    std::uint8_t GetPlayerCount() const;

    // Whether a peer holds the player slot (0 to 3; another slot is never occupied).
    bool IsSlotOccupied(int iSlot) const;

    // The slot of the session's host, which alone sends the race results; -1 while there is none.
    int GetHostSlot() const { return m_iHostSlot; }

    // Marks or clears this peer's ready event (0 to 3; another id is ignored).
    void SetReadyEvent(int iEvent, bool bSet);
    bool IsReadyEventSet(int iEvent) const;

protected:
    // The session's slots are filled as peers join (slot 0 to 3; another slot is ignored).
    void SetSlotOccupied(int iSlot, bool bOccupied);
    // As the session finds or migrates its host; a slot other than 0 to 3 sets none.
    void SetHostSlot(int iSlot);

private:
    std::array<bool, s_iSlotCount> m_abSlotOccupied{};
    std::array<bool, s_iReadyEventCount> m_abReadyEvents{};
    int m_iHostSlot = -1;
};
