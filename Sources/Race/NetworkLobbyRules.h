#pragma once
// The network lobby's rules on the game's race session (g_pGwRaceManager, looked up at each call): the race
// table, the truck models and their colour presets, and the racers' set-ups. Without the race manager every
// check fails and nothing changes. Made by the engine class for the network manager. Main thread.

#include "Sources/Online/GwLobbyRules.h"

class NetworkLobbyRules : public GwLobbyRules
{
public:
    // Laps 1 to 14, at most 9 opponents: what a race of the session's race mode keeps.
    bool IsRaceChoiceValid(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                           std::uint32_t uOpponents) const override;
    bool IsPlayerTruckValid(std::uint32_t uTruck, std::uint32_t uColor,
                            std::uint32_t uByteCount) const override;
    bool IsRacerTruckValid(std::uint32_t uTruck, std::uint32_t uPreset) const override;
    void SetRacerTruckFromValues(std::uint32_t uRacer, std::uint32_t uTruck, std::uint32_t uPreset,
                                 const std::uint8_t* pValues) override;
    std::uint32_t GetRacerTruckModel(std::uint32_t uRacer) const override;
    std::int32_t GetRacerColorPreset(std::uint32_t uRacer) const override;
    std::uint8_t GetRacerTruckValue(std::uint32_t uRacer, std::uint32_t uIndex) const override;
    std::uint32_t GetRacerTruckValueCount() const override;
    bool ApplyRaceResults(int iSenderSlot, const std::vector<GwRaceMessages::RaceResult>& vResults) override;
};
