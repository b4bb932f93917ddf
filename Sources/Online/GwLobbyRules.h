#pragma once
// What the racing session needs of the game's race session, without knowing it: whether a race choice or
// a truck that a peer sent names something the game's tables have, the computer-driven racers' trucks the
// host hands round, and the host's results. The game implements it; the engine class gives one to the network
// manager. Every check takes values straight off the wire. Main thread.

#include "Sources/Online/GwRaceMessages.h"

#include <cstdint>
#include <vector>

class GwLobbyRules
{
public:
    static constexpr std::uint32_t s_uNoColor = 0xFFFFFFFF; // a truck with no colour preset chosen

    virtual ~GwLobbyRules() = default;

    // The race is in the race table, the path is one of its paths, and the laps and opponents make a race
    // the game can run.
    virtual bool IsRaceChoiceValid(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                                   std::uint32_t uOpponents) const = 0;
    // The model is a truck model, the colour one of its presets or s_uNoColor, and the byte count the
    // length of the packed set-up of that colour.
    virtual bool IsPlayerTruckValid(std::uint32_t uTruck, std::uint32_t uColor,
                                    std::uint32_t uByteCount) const = 0;
    // The model is a truck model and the preset one of its presets.
    virtual bool IsRacerTruckValid(std::uint32_t uTruck, std::uint32_t uPreset) const = 0;
    // The racer takes the model, the preset and the set-up values (GetRacerTruckValueCount of them).
    virtual void SetRacerTruckFromValues(std::uint32_t uRacer, std::uint32_t uTruck, std::uint32_t uPreset,
                                         const std::uint8_t* pValues) = 0;
    virtual std::uint32_t GetRacerTruckModel(std::uint32_t uRacer) const = 0;
    virtual std::int32_t GetRacerColorPreset(std::uint32_t uRacer) const = 0;
    virtual std::uint8_t GetRacerTruckValue(std::uint32_t uRacer, std::uint32_t uIndex) const = 0;
    virtual std::uint32_t GetRacerTruckValueCount() const = 0;
    // The host's results (ranking order) end this peer's race; false when the race session refuses them.
    virtual bool ApplyRaceResults(int iSenderSlot,
                                  const std::vector<GwRaceMessages::RaceResult>& vResults) = 0;
};
