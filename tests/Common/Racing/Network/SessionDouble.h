#pragma once
// A network session for the race tests: an engine that says a session runs, and a session manager whose
// slots the test sets and which writes down the race messages it is asked to send instead of sending them.
// Both are the running ones while they exist.

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Game/GameEngine.h"

#include <cstdint>
#include <string>
#include <vector>

class SessionEngine : public Corvane::Game::GameEngine
{
public:
    bool IsInNetworkSession() const override { return true; }
};

class RecordingSession : public RakNetNetworkManager
{
public:
    std::uint8_t GetLocalPlayerSlot() const override { return m_uLocalSlot; }
    std::uint32_t GetOccupiedSlotMask() const override { return m_uOccupiedSlots; }
    std::uint8_t GetHostSlot() const override { return m_uHostSlot; }
    // "trigger <type> <code> <gate> <racer> <clock>".
    void SendTrigger(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uGateId,
                     std::uint32_t uRacerSlot, std::uint32_t uRaceClock) override;
    // "finished <racer>".
    void SendVehicleFinished(std::uint32_t uRacerSlot) override;

    std::uint8_t m_uLocalSlot = 0;
    std::uint32_t m_uOccupiedSlots = 0;
    std::uint8_t m_uHostSlot = 0;
    std::vector<std::string> m_vSent;
};
