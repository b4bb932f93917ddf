/*
 * Turns race message payloads into bytes and back through paired writers and readers, which must
 * handle the same fields in the same order because the stream carries no field tags. The readers
 * work on a local value, let a chain of || stop at the first failed read or bad value, and assign
 * to the caller's object only once everything has passed. Apart from the vehicle id that opens a
 * longer message, a payload must also be used up exactly, so one with trailing data is refused.
 * Small helpers share the vehicle range test and the little-endian array format.
 */
#include "Sources/Online/GwRaceMessages.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakWString.h"

#include <algorithm>

using RakNet::BitStream;

namespace
{

// One result is two 32-bit fields, vehicle and time, so 64 bits; the results reader derives its
// count from this, and it must change if RaceResult gains a field on the wire.
constexpr std::size_t RESULT_BITS = 2 * 32;

// The id is unsigned, so one comparison covers the range: 15 passes, 16 fails, and so does
// s_uNoVehicle, which is why the engine-down reader tests for that value separately.
bool IsVehicle(std::uint32_t uVehicle)
{
    return uVehicle < GwRaceMessages::s_uVehicleCount;
}

// The payload ends with the fields just read.
bool AllRead(const BitStream& oStream)
{
    return oStream.GetNumberOfUnreadBits() == 0;
}

// Sends the array as one block of 64 bytes, lowest byte first whatever the machine's own byte
// order: 258 (0x0102) becomes 02 01 00 00.
void WriteLittleEndian(BitStream& oStream,
                       const std::array<std::int32_t, GwRaceMessages::s_uVehicleCount>& aiValues)
{
    std::array<std::uint8_t, 4 * GwRaceMessages::s_uVehicleCount> auBytes{};
    for (std::size_t i = 0; i < aiValues.size(); ++i)
    {
        // The shifts work on the unsigned value, so a negative entry travels as its two's
        // complement bits: -1 gives four bytes FF.
        const std::uint32_t uValue = static_cast<std::uint32_t>(aiValues[i]);
        for (std::size_t uByte = 0; uByte < 4; ++uByte)
        {
            auBytes[4 * i + uByte] = static_cast<std::uint8_t>(uValue >> (8 * uByte));
        }
    }
    oStream.WriteBytes(auBytes.data(), auBytes.size());
}

// The inverse of WriteLittleEndian. The 64 bytes are fetched before any value is assembled, so a
// short stream leaves aiValues untouched.
bool ReadLittleEndian(BitStream& oStream, std::array<std::int32_t, GwRaceMessages::s_uVehicleCount>& aiValues)
{
    std::array<std::uint8_t, 4 * GwRaceMessages::s_uVehicleCount> auBytes{};
    if (!oStream.ReadBytes(auBytes.data(), auBytes.size()))
    {
        return false;
    }
    for (std::size_t i = 0; i < aiValues.size(); ++i)
    {
        std::uint32_t uValue = 0;
        for (std::size_t uByte = 0; uByte < 4; ++uByte)
        {
            // The byte is widened before the shift; otherwise it would be promoted to a signed
            // int, and a top byte of 0x80 or more would be shifted into the sign bit.
            uValue |= static_cast<std::uint32_t>(auBytes[4 * i + uByte]) << (8 * uByte);
        }
        aiValues[i] = static_cast<std::int32_t>(uValue);
    }
    return true;
}

} // namespace

void GwRaceMessages::WriteVehicle(BitStream& oStream, std::uint8_t uVehicle)
{
    oStream.WriteByte(uVehicle);
}

// Does not ask for the end of the payload, since the controller's block still follows; the stream
// is left at that block's first byte.
bool GwRaceMessages::ReadVehicle(BitStream& oStream, std::uint8_t& uVehicle)
{
    std::uint8_t uRead = 0;
    if (!oStream.ReadByte(uRead) || !IsVehicle(uRead))
    {
        return false;
    }
    uVehicle = uRead;
    return true;
}

void GwRaceMessages::Write(BitStream& oStream, const Trigger& oTrigger)
{
    oStream.WriteByte(oTrigger.m_uGateKind);
    oStream.WriteByte(oTrigger.m_uEvent);
    oStream.WriteUInt32(oTrigger.m_uGate);
    oStream.WriteUInt32(oTrigger.m_uVehicle);
    oStream.WriteUInt32(oTrigger.m_uArgument);
}

// Expects 14 bytes: two single bytes, then three 32-bit integers. Only the vehicle id is checked
// for range; gate kind, event, gate and argument are returned as sent, so their meaning is for the
// caller to check.
bool GwRaceMessages::Read(BitStream& oStream, Trigger& oTrigger)
{
    Trigger oRead;
    if (!oStream.ReadByte(oRead.m_uGateKind) || !oStream.ReadByte(oRead.m_uEvent) ||
        !oStream.ReadUInt32(oRead.m_uGate) || !oStream.ReadUInt32(oRead.m_uVehicle) ||
        !oStream.ReadUInt32(oRead.m_uArgument) || !AllRead(oStream) || !IsVehicle(oRead.m_uVehicle))
    {
        return false;
    }
    oTrigger = oRead;
    return true;
}

void GwRaceMessages::WriteVehicleFinished(BitStream& oStream, std::uint32_t uVehicle)
{
    oStream.WriteUInt32(uVehicle);
}

bool GwRaceMessages::ReadVehicleFinished(BitStream& oStream, std::uint32_t& uVehicle)
{
    std::uint32_t uRead = 0;
    if (!oStream.ReadUInt32(uRead) || !AllRead(oStream) || !IsVehicle(uRead))
    {
        return false;
    }
    uVehicle = uRead;
    return true;
}

void GwRaceMessages::Write(BitStream& oStream, const RaceChoice& oChoice)
{
    oStream.WriteUInt32(oChoice.m_uRace);
    oStream.WriteUInt32(oChoice.m_uPath);
    oStream.WriteUInt32(oChoice.m_uOpponents);
    oStream.WriteUInt32(oChoice.m_uLaps);
}

// Checks the length alone, 16 bytes. Whether the race, path, opponents and laps exist or are
// allowed has to be decided by the code that uses them.
bool GwRaceMessages::Read(BitStream& oStream, RaceChoice& oChoice)
{
    RaceChoice oRead;
    if (!oStream.ReadUInt32(oRead.m_uRace) || !oStream.ReadUInt32(oRead.m_uPath) ||
        !oStream.ReadUInt32(oRead.m_uOpponents) || !oStream.ReadUInt32(oRead.m_uLaps) || !AllRead(oStream))
    {
        return false;
    }
    oChoice = oRead;
    return true;
}

void GwRaceMessages::Write(BitStream& oStream, const PlayerTruck& oTruck)
{
    // The limited count is used both for the count field and for the bytes, so the two agree and
    // the array is not read past its end: a count of 60 sends 53 and then 53 bytes.
    const std::uint32_t uCount = std::min(oTruck.m_uByteCount, s_uTruckBytes);
    oStream.WriteByte(oTruck.m_uSlot);
    RakNet::RakWString(oTruck.m_sName).Serialize(oStream);
    oStream.WriteUInt32(oTruck.m_uSlotValue);
    oStream.WriteUInt32(oTruck.m_uTruck);
    oStream.WriteUInt32(oTruck.m_uColor);
    oStream.WriteUInt32(uCount);
    oStream.WriteBytes(oTruck.m_auBytes.data(), uCount);
}

// The order of the tests matters: the byte count is compared with s_uTruckBytes before ReadBytes
// uses it, because the buffer holds only 53 bytes. Bytes beyond the count stay zero from the fresh
// local value.
bool GwRaceMessages::Read(BitStream& oStream, PlayerTruck& oTruck)
{
    PlayerTruck oRead;
    RakNet::RakWString oName;
    if (!oStream.ReadByte(oRead.m_uSlot) || oRead.m_uSlot >= s_uSlotCount || !oName.Deserialize(oStream) ||
        !oStream.ReadUInt32(oRead.m_uSlotValue) || !oStream.ReadUInt32(oRead.m_uTruck) ||
        !oStream.ReadUInt32(oRead.m_uColor) || !oStream.ReadUInt32(oRead.m_uByteCount) ||
        oRead.m_uByteCount > s_uTruckBytes ||
        !oStream.ReadBytes(oRead.m_auBytes.data(), oRead.m_uByteCount) || !AllRead(oStream))
    {
        return false;
    }
    oRead.m_sName = oName.GetText();
    oTruck = oRead;
    return true;
}

// Same scheme as the player's truck, with a limit of 33 values; the count goes ahead of the values
// because the reader needs it to know how many follow.
void GwRaceMessages::Write(BitStream& oStream, const LobbyEntry& oEntry)
{
    const std::uint32_t uCount = std::min(oEntry.m_uValueCount, s_uRacerValues);
    oStream.WriteByte(oEntry.m_uRacer);
    oStream.WriteUInt32(oEntry.m_uTruck);
    oStream.WriteUInt32(oEntry.m_uColorPreset);
    oStream.WriteUInt32(uCount);
    oStream.WriteBytes(oEntry.m_auValues.data(), uCount);
}

// The racer is a vehicle id (0 to 15), not a player slot, so it gets the wider range test. As with
// the truck, the count is tested before it sizes the copy.
bool GwRaceMessages::Read(BitStream& oStream, LobbyEntry& oEntry)
{
    LobbyEntry oRead;
    if (!oStream.ReadByte(oRead.m_uRacer) || !IsVehicle(oRead.m_uRacer) ||
        !oStream.ReadUInt32(oRead.m_uTruck) || !oStream.ReadUInt32(oRead.m_uColorPreset) ||
        !oStream.ReadUInt32(oRead.m_uValueCount) || oRead.m_uValueCount > s_uRacerValues ||
        !oStream.ReadBytes(oRead.m_auValues.data(), oRead.m_uValueCount) || !AllRead(oStream))
    {
        return false;
    }
    oEntry = oRead;
    return true;
}

// No count is written; the reader works it out from the payload's length, so nothing may be
// appended after the results.
void GwRaceMessages::Write(BitStream& oStream, const std::vector<RaceResult>& vResults)
{
    const std::size_t uCount = std::min<std::size_t>(vResults.size(), s_uVehicleCount);
    for (std::size_t i = 0; i < uCount; ++i)
    {
        oStream.WriteUInt32(vResults[i].m_uVehicle);
        oStream.WriteUInt32(vResults[i].m_uTimeMs);
    }
}

bool GwRaceMessages::Read(BitStream& oStream, std::vector<RaceResult>& vResults)
{
    // Three results are 192 bits and pass; 100 bits are no whole number of results, and 1088 bits
    // would be 17 racers, so both are refused. Testing this first also limits the allocation below
    // to 16 entries. An empty payload is accepted as an empty list.
    const std::size_t uBits = oStream.GetNumberOfUnreadBits();
    if (uBits % RESULT_BITS != 0 || uBits / RESULT_BITS > s_uVehicleCount)
    {
        return false;
    }
    std::vector<RaceResult> vRead(uBits / RESULT_BITS);
    for (RaceResult& oResult : vRead)
    {
        if (!oStream.ReadUInt32(oResult.m_uVehicle) || !oStream.ReadUInt32(oResult.m_uTimeMs) ||
            !IsVehicle(oResult.m_uVehicle))
        {
            return false;
        }
    }
    vResults = std::move(vRead);
    return true;
}

void GwRaceMessages::Write(BitStream& oStream, const PointsAndGrid& oPoints)
{
    WriteLittleEndian(oStream, oPoints.m_aiPoints);
    WriteLittleEndian(oStream, oPoints.m_aiGrid);
}

// Takes 128 bytes, the points before the grid. The grid's entries are not judged here;
// GwStartingGrid::IsValid tests them for range and duplicates.
bool GwRaceMessages::Read(BitStream& oStream, PointsAndGrid& oPoints)
{
    PointsAndGrid oRead;
    if (!ReadLittleEndian(oStream, oRead.m_aiPoints) || !ReadLittleEndian(oStream, oRead.m_aiGrid) ||
        !AllRead(oStream))
    {
        return false;
    }
    oPoints = oRead;
    return true;
}

bool GwRaceMessages::ReadCancelRaceStart(const BitStream& oStream)
{
    return AllRead(oStream);
}

void GwRaceMessages::Write(BitStream& oStream, const EngineDown& oDown)
{
    oStream.WriteUInt32(oDown.m_uVehicle);
    oStream.WriteUInt32(oDown.m_uCause);
}

// The vehicle must be a real id, while the cause may also be s_uNoVehicle: a cause of 15 or
// 0xFFFFFFFF passes, 16 does not.
bool GwRaceMessages::Read(BitStream& oStream, EngineDown& oDown)
{
    EngineDown oRead;
    if (!oStream.ReadUInt32(oRead.m_uVehicle) || !oStream.ReadUInt32(oRead.m_uCause) || !AllRead(oStream) ||
        !IsVehicle(oRead.m_uVehicle) || !(IsVehicle(oRead.m_uCause) || oRead.m_uCause == s_uNoVehicle))
    {
        return false;
    }
    oDown = oRead;
    return true;
}
