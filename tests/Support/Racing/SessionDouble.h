#pragma once
// A network session for the race tests: an engine that says a session runs and holds a session manager
// whose slots the test sets and which writes down the race messages it is asked to send instead of sending
// them. The engine is the running one while it exists.

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Game/GameEngine.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordingSession : public RakNetNetworkManager
{
public:
    // Started, this peer in slot 0 and the host.
    RecordingSession();

    // "trigger <type> <code> <gate> <racer> <clock>".
    void SendTrigger(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uGateId,
                     std::uint32_t uRacerSlot, std::uint32_t uRaceClock) override;
    // "finished <racer>".
    void SendVehicleFinished(std::uint32_t uRacerSlot) override;
    // "enginedown <racer> <cause>".
    void SendVehicleEngineDown(std::uint32_t uRacerSlot, std::uint32_t uCauseSlot) override;

    std::vector<std::string> m_vSent;
};

class SessionEngine : public Corvane::Game::GameEngine
{
public:
    SessionEngine();
    bool IsInNetworkSession() const override { return true; }

    RecordingSession& GetSession() { return *m_pSession; }

private:
    RecordingSession* m_pSession;
};
