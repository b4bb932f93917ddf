#pragma once
// The network session manager for online races: the engine's network manager with the session's four
// player slots and its ready events, through which all peers move together from the lobby to the race and
// from the results back. One for the run, made by the game's network-manager hook and owned by the engine.
// The slots and the events are state: it has no peer, joins no room, and the race messages it is asked to
// send go nowhere. The racing framework reaches it through the engine
// while a network session runs (GetSession).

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

    // The engine's session manager while the engine is in a network session; null otherwise.
    static RakNetNetworkManager* GetSession();

    // The occupied player slots; 0 while the network is not started.
    std::uint8_t GetPlayerCount() const;
    // Bit i set when player slot i holds a peer; 0 while the network is not started.
    std::uint32_t GetOccupiedSlotMask() const;
    // This peer's player slot; 0 while the network is not started.
    std::uint8_t GetLocalPlayerSlot() const { return IsNetworkStarted() ? m_uLocalPlayerSlot : 0; }
    // The slot of the session's host, which alone sends the race results; -1 while there is none.
    int GetHostSlot() const { return m_iHostSlot; }

    // Broadcasts a gate passage of a racer this peer drives (the Trigger message).
    virtual void SendTrigger(std::uint8_t /*uGateType*/, std::uint8_t /*uCrossingCode*/,
                             std::uint32_t /*uGateId*/, std::uint32_t /*uRacerSlot*/,
                             std::uint32_t /*uRaceClock*/)
    {
    }
    // Broadcasts that this peer saw the racer finish.
    virtual void SendVehicleFinished(std::uint32_t /*uRacerSlot*/) {}
    // Broadcasts that the engine of a racer this peer drives went down, and which racer caused it
    // (0xFFFFFFFF for none).
    virtual void SendVehicleEngineDown(std::uint32_t /*uRacerSlot*/, std::uint32_t /*uCauseSlot*/) {}
    // The host broadcasts the race's ranked racers with their finish times.
    virtual void SendRaceResults() {}

    // Marks or clears this peer's ready event (0 to 3; another id is ignored).
    void SetReadyEvent(int iEvent, bool bSet);
    bool IsReadyEventSet(int iEvent) const;

protected:
    // The session's slots are filled as peers join (slot 0 to 3; another slot is ignored).
    void SetSlotOccupied(int iSlot, bool bOccupied);
    // The session gives this peer its slot (0 to 3; another slot is ignored).
    void SetLocalPlayerSlot(std::uint8_t uSlot);
    // As the session finds or migrates its host; a slot other than 0 to 3 sets none.
    void SetHostSlot(int iSlot);

private:
    std::array<bool, s_iSlotCount> m_abSlotOccupied{};
    std::array<bool, s_iReadyEventCount> m_abReadyEvents{};
    std::uint8_t m_uLocalPlayerSlot = 0;
    int m_iHostSlot = -1;
};
