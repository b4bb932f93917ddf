#pragma once
// The payloads of the race's game messages (137-146) as a peer writes them after the id byte and as the
// race's handlers read them back. Every field is whole bytes at a byte boundary: integers in network byte
// order, a name as a RakWString, set-up bytes, points and grid raw (the points and grid little-endian, as
// the sender's memory holds them). A reader starts at the payload (the stream just after the id) and reads
// every field checked; it refuses a payload cut short or longer than its fields (but 137, whose vehicle
// block follows the vehicle id), a slot outside 0-3, a vehicle id outside 0-15 and a byte count beyond its
// buffer, and a refused read leaves the value as it was. Stateless; any thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace RakNet
{
class BitStream;
}

class GwRaceMessages
{
public:
    static constexpr std::uint32_t s_uVehicleCount = 16;
    static constexpr std::uint8_t s_uSlotCount = 4;
    static constexpr std::uint32_t s_uNoVehicle = 0xFFFFFFFF; // 146: nothing caused it
    static constexpr std::uint32_t s_uTruckBytes = 53;        // 141's set-up bytes at most
    static constexpr std::uint32_t s_uRacerValues = 33;       // 142's set-up values at most

    // 138: what a race gate passes to the race rules.
    struct Trigger
    {
        std::uint8_t m_uGateKind = 0;
        std::uint8_t m_uEvent = 0;
        std::uint32_t m_uGate = 0;
        std::uint32_t m_uVehicle = 0;
        std::uint32_t m_uArgument = 0;
        bool operator==(const Trigger&) const = default;
    };
    // 140: the race the lobby chose.
    struct RaceChoice
    {
        std::uint32_t m_uRace = 0;
        std::uint32_t m_uPath = 0;
        std::uint32_t m_uOpponents = 0;
        std::uint32_t m_uLaps = 0;
        bool operator==(const RaceChoice&) const = default;
    };
    // 141: a player's truck, from the player's own peer.
    struct PlayerTruck
    {
        std::uint8_t m_uSlot = 0;
        std::u16string m_sName; // chosen by a player: shown, never used as a name of the engine's
        std::uint32_t m_uSlotValue = 0;
        std::uint32_t m_uTruck = 0;
        std::uint32_t m_uColor = 0;
        std::uint32_t m_uByteCount = 0; // how many of m_auBytes travel
        std::array<std::uint8_t, s_uTruckBytes> m_auBytes{};
        bool operator==(const PlayerTruck&) const = default;
    };
    // 142: a computer-driven racer's truck, from the host.
    struct LobbyEntry
    {
        std::uint8_t m_uRacer = 0;
        std::uint32_t m_uTruck = 0;
        std::uint32_t m_uColorPreset = 0;
        std::uint32_t m_uValueCount = 0; // how many of m_auValues travel
        std::array<std::uint8_t, s_uRacerValues> m_auValues{};
        bool operator==(const LobbyEntry&) const = default;
    };
    // 143: one racer of the results, in ranking order.
    struct RaceResult
    {
        std::uint32_t m_uVehicle = 0;
        std::uint32_t m_uTimeMs = 0; // finish time; a negative one travels as 0
        bool operator==(const RaceResult&) const = default;
    };
    // 144: the points and the grid, by racer (grid: a racer's vehicle id per place, -1 for an empty one).
    struct PointsAndGrid
    {
        std::array<std::int32_t, s_uVehicleCount> m_aiPoints{};
        std::array<std::int32_t, s_uVehicleCount> m_aiGrid{};
        bool operator==(const PointsAndGrid&) const = default;
    };
    // 146: a vehicle whose engine went down, and the one that caused it (s_uNoVehicle for none).
    struct EngineDown
    {
        std::uint32_t m_uVehicle = 0;
        std::uint32_t m_uCause = s_uNoVehicle;
        bool operator==(const EngineDown&) const = default;
    };

    // 137: the vehicle id; the vehicle's controller writes its block after it.
    static void WriteVehicle(RakNet::BitStream& oStream, std::uint8_t uVehicle);
    static bool ReadVehicle(RakNet::BitStream& oStream, std::uint8_t& uVehicle);
    static void Write(RakNet::BitStream& oStream, const Trigger& oTrigger);
    static bool Read(RakNet::BitStream& oStream, Trigger& oTrigger);
    // 139: the vehicle that finished.
    static void WriteVehicleFinished(RakNet::BitStream& oStream, std::uint32_t uVehicle);
    static bool ReadVehicleFinished(RakNet::BitStream& oStream, std::uint32_t& uVehicle);
    static void Write(RakNet::BitStream& oStream, const RaceChoice& oChoice);
    static bool Read(RakNet::BitStream& oStream, RaceChoice& oChoice);
    // A byte count beyond s_uTruckBytes is written as s_uTruckBytes.
    static void Write(RakNet::BitStream& oStream, const PlayerTruck& oTruck);
    static bool Read(RakNet::BitStream& oStream, PlayerTruck& oTruck);
    // A value count beyond s_uRacerValues is written as s_uRacerValues.
    static void Write(RakNet::BitStream& oStream, const LobbyEntry& oEntry);
    static bool Read(RakNet::BitStream& oStream, LobbyEntry& oEntry);
    // 143: at most s_uVehicleCount racers (any more are not written).
    static void Write(RakNet::BitStream& oStream, const std::vector<RaceResult>& vResults);
    static bool Read(RakNet::BitStream& oStream, std::vector<RaceResult>& vResults);
    static void Write(RakNet::BitStream& oStream, const PointsAndGrid& oPoints);
    static bool Read(RakNet::BitStream& oStream, PointsAndGrid& oPoints);
    // 145 carries nothing: true for an empty payload.
    static bool ReadCancelRaceStart(const RakNet::BitStream& oStream);
    static void Write(RakNet::BitStream& oStream, const EngineDown& oDown);
    static bool Read(RakNet::BitStream& oStream, EngineDown& oDown);
};
