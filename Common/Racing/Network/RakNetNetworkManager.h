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
#include <string>
#include <vector>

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

    // What the race's HUD reads of the session while a network race loads and ends.
    // The slot's player has finished loading the race level; false for a free slot or one out of range.
    bool IsPlayerLoaded(std::uint8_t uSlot) const;
    // The name the slot's player gave (text a peer chose: shown, never read as a format); empty for a free
    // slot or one out of range.
    const std::u16string& GetPlayerName(std::uint8_t uSlot) const;
    // The session's state, a value of the session's state machine (11 Playing, 12 GameResults); 0 (none)
    // until the session sets one.
    int GetState() const { return m_iState; }

    // Seconds left before the results go back to the lobby; -1 while that countdown does not run.
    float m_fResultsTimer = -1.0f;
    // The names of the players who left the session during the race, in the order they left; the HUD shows
    // them and empties the list.
    std::vector<std::u16string> m_vDepartedPlayerNames;

protected:
    // The session's slots are filled as peers join (slot 0 to 3; another slot is ignored).
    void SetSlotOccupied(int iSlot, bool bOccupied);
    // The session gives this peer its slot (0 to 3; another slot is ignored).
    void SetLocalPlayerSlot(std::uint8_t uSlot);
    // As the session finds or migrates its host; a slot other than 0 to 3 sets none.
    void SetHostSlot(int iSlot);
    // As peers join and load the race level (slot 0 to 3; another slot is ignored).
    void SetPlayerName(int iSlot, const std::u16string& sName);
    void SetPlayerLoaded(int iSlot, bool bLoaded);
    void SetState(int iState) { m_iState = iState; }

private:
    std::array<bool, s_iSlotCount> m_abSlotOccupied{};
    std::array<bool, s_iSlotCount> m_abPlayerLoaded{};
    std::array<std::u16string, s_iSlotCount> m_asPlayerNames;
    int m_iState = 0;
    std::array<bool, s_iReadyEventCount> m_abReadyEvents{};
    std::uint8_t m_uLocalPlayerSlot = 0;
    int m_iHostSlot = -1;
};
