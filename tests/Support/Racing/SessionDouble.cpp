/*
 * Stands in for the network by turning each outgoing race message into a line of text appended to
 * one list, so a test can check both content and order.
 */
#include "tests/Support/Racing/SessionDouble.h"

#include <memory>

RecordingSession::RecordingSession()
{
    SetNetworkStarted(true);
    SetLocalPlayerSlot(0);
    SetHostSlot(0, RakNet::RakNetGUID(1));
}

void RecordingSession::SendTrigger(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uGateId,
                                   std::uint32_t uRacerSlot, std::uint32_t uRaceClock)
{
    // to_string promotes the 8-bit values to int, so a gate type of 1 is written as the digit "1"
    // and not as a character.
    m_vSent.push_back("trigger " + std::to_string(uGateType) + " " + std::to_string(uCrossingCode) + " " +
                      std::to_string(uGateId) + " " + std::to_string(uRacerSlot) + " " +
                      std::to_string(uRaceClock));
}

void RecordingSession::SendVehicleFinished(std::uint32_t uRacerSlot)
{
    m_vSent.push_back("finished " + std::to_string(uRacerSlot));
}

void RecordingSession::SendVehicleEngineDown(std::uint32_t uRacerSlot, std::uint32_t uCauseSlot)
{
    m_vSent.push_back("enginedown " + std::to_string(uRacerSlot) + " " + std::to_string(uCauseSlot));
}

SessionEngine::SessionEngine()
{
    auto pSession = std::make_unique<RecordingSession>();
    // The raw pointer is taken before the move, which leaves pSession empty.
    m_pSession = pSession.get();
    SetNetworkManager(std::move(pSession));
}
