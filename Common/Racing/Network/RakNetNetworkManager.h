#pragma once
// The racing framework's network session manager: what the race code asks of an online session (this
// peer's player slot, the slots that hold a peer, the host's slot) and the race messages it sends (a gate
// passage, a finished racer). The game's GwNetworkManager is one; the engine object owns it. Reached
// through g_pRakNetNetworkManager while it exists. The session itself (peers, rooms, messages on the wire)
// comes with online play: until then no slot holds a peer and nothing is sent.

#include "Corvane/Game/NetworkManager.h"

#include <cstdint>

class RakNetNetworkManager : public Corvane::Game::NetworkManager
{
public:
    static constexpr std::uint8_t s_uPlayerSlotCount = 4;

    // Becomes g_pRakNetNetworkManager.
    RakNetNetworkManager();
    // Clears g_pRakNetNetworkManager when it names this manager.
    ~RakNetNetworkManager() override;

    // This peer's player slot (0 to 3); 0 while not connected.
    virtual std::uint8_t GetLocalPlayerSlot() const { return 0; }
    // Bit i set when player slot i (0 to 3) holds a peer; 0 while networking is off.
    virtual std::uint32_t GetOccupiedSlotMask() const { return 0; }
    // The player slot of the session's host; 0 while not connected.
    virtual std::uint8_t GetHostSlot() const { return 0; }

    // Broadcasts a gate passage of a racer this peer drives (the Trigger message).
    virtual void SendTrigger(std::uint8_t /*uGateType*/, std::uint8_t /*uCrossingCode*/,
                             std::uint32_t /*uGateId*/, std::uint32_t /*uRacerSlot*/,
                             std::uint32_t /*uRaceClock*/)
    {
    }
    // Broadcasts that this peer saw the racer finish.
    virtual void SendVehicleFinished(std::uint32_t /*uRacerSlot*/) {}
};

extern RakNetNetworkManager* g_pRakNetNetworkManager;
