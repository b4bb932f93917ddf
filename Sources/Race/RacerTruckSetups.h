#pragma once
// How the racers' truck set-ups are filled, exchanged and shown: the packed set-up and the set-up values of
// the network lobby, the stored set-ups, random and custom paints, the computer drivers' trucks and
// difficulty, a racer's body and its truck's paint and upgrades. Works on the race manager's set-up tables;
// no state of its own. Main thread.
//
// Packed set-up (bytes): 0-27 the rank of the upgrade equipped in each element; with the custom preset
// also 28-51 its three colours (colour k at 28 + 8k: Start x, y, z, w, End x, y, z, w, each the component
// x 255 cut to a byte) and 52 the custom mask. Set-up values: 0-27 the ranks, 28-32 Speed, Handling,
// Acceleration, Braking and EngineResistance (low byte).

#include "Sources/Race/GwRaceManager.h"

#include <cstdint>

class RacerTruckSetups
{
public:
    // Racer, model and preset come from a peer: a set-up naming any of them out of range is refused
    // (reported) and the racer keeps its set-up. A rank the slot does not offer equips nothing; a mask
    // byte past the model's masks takes the first.
    static void SetFromPacked(GwRaceManager& oManager, std::uint32_t uRacer, std::uint32_t uModel,
                              std::uint32_t uPreset, const std::uint8_t* pPacked);
    static void SetFromValues(GwRaceManager& oManager, std::uint32_t uRacer, std::uint32_t uModel,
                              std::uint32_t uPreset, const std::uint8_t* pValues);
    // An element without an upgrade gives rank 0.
    static std::uint8_t GetValue(const GwRaceManager& oManager, std::uint32_t uRacer, std::uint32_t uIndex);
    static std::uint32_t Pack(const GwRaceManager& oManager, std::uint8_t* pOut, std::uint32_t uPreset,
                              std::uint32_t uModel);

    // The player's stored set-up of the model becomes the racer's, when it is valid; nothing for a player,
    // racer or model out of range.
    static void Restore(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uRacer,
                        std::uint32_t uModel);
    // The racer's valid set-up becomes the player's stored set-up of its model.
    static void Store(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uRacer);
    // A quick race for two: the second player starts from the first one's valid stored set-ups and custom
    // paints.
    static void ShareWithSecondPlayer(GwRaceManager& oManager);
    // The truck of the vehicle takes the racer's paint and its upgrades' effects; nothing without a truck or
    // for a racer out of range.
    static void ApplyToTruck(GwRaceManager& oManager, RcVehicle* pVehicle, std::uint32_t uRacer,
                             const Corvane::Graphics::TextureManager::TextureHolder& xReflectionMap);
    // The racer's body shows its set-up: initialised again first when the set-up changed the model.
    static void RebuildBody(GwRaceManager& oManager, std::uint32_t uRacer);

    static bool SetCustomColor(GwRaceManager& oManager, std::uint32_t uModel, std::uint32_t uColor,
                               const Corvane::Math::Vector4& vValue, bool bIsStart, bool bPreview);
    static void SetCustomMaskMap(GwRaceManager& oManager, std::uint32_t uModel, std::uint32_t uMaskIndex,
                                 bool bPreview);

    // A driver id that no record holds leaves the racer's set-up as it was.
    static std::uint32_t AssignAiDriverTruck(GwRaceManager& oManager, std::uint32_t uRacer);
    static std::uint32_t ComputeAiDifficulty(const GwRaceManager& oManager, std::uint32_t uCount);
};
