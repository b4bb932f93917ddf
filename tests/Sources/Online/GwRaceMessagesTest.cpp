/*
 * Pins the exact bytes of the race messages and checks that their readers refuse malformed
 * payloads. GoldenMessages pairs each message's writer with its expected bytes and a reader, and
 * two tests walk that table: one for the bytes and the way back, one for payloads that are too
 * short or too long. The other tests leave the table and feed the readers spoiled values,
 * hand-made payloads and oversized counts. Encode puts the id before the payload and ReadsBackFrom
 * skips it again, so a reader sees the payload alone. The sample builders serve several tests, so
 * changing a sample also means changing its expected bytes.
 */
#include "Sources/Online/GwRaceMessages.h"

#include "Common/Racing/Network/GameMessageId.h"
#include "Platform/RakNet/BitStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using RakNet::BitStream;
using Bytes = std::vector<std::uint8_t>;

namespace
{

Bytes Concat(std::initializer_list<Bytes> lParts)
{
    Bytes vAll;
    for (const Bytes& vPart : lParts)
    {
        vAll.insert(vAll.end(), vPart.begin(), vPart.end());
    }
    return vAll;
}

// The cast wraps past 255, so the run must stay below that to keep rising: Counting(33, 100) gives
// 100 to 132.
Bytes Counting(std::size_t uCount, std::uint8_t uFirst)
{
    Bytes vBytes(uCount);
    for (std::size_t i = 0; i < uCount; ++i)
    {
        vBytes[i] = static_cast<std::uint8_t>(uFirst + i);
    }
    return vBytes;
}

// The 16 values, four bytes each, lowest first.
Bytes LittleEndian(const std::array<std::int32_t, GwRaceMessages::s_uVehicleCount>& aiValues)
{
    Bytes vBytes;
    for (const std::int32_t iValue : aiValues)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The value becomes unsigned before the shift so that a negative one gives its two's
            // complement bytes: -20 is 0xFFFFFFEC and goes out as EC FF FF FF.
            vBytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(iValue) >> (8 * i)));
        }
    }
    return vBytes;
}

// The byte count is the full s_uTruckBytes, which lets the writers' test compare a clamped truck
// with this one. Each byte holds its own index, so a shifted or lost byte shows up.
GwRaceMessages::PlayerTruck SampleTruck()
{
    GwRaceMessages::PlayerTruck oTruck;
    oTruck.m_uSlot = 2;
    oTruck.m_sName = u"Ab";
    oTruck.m_uTruck = 4;
    oTruck.m_uColor = 6;
    oTruck.m_uByteCount = GwRaceMessages::s_uTruckBytes;
    for (std::size_t i = 0; i < oTruck.m_auBytes.size(); ++i)
    {
        oTruck.m_auBytes[i] = static_cast<std::uint8_t>(i);
    }
    return oTruck;
}

// Full like SampleTruck, but its values start at 100, so they cannot be mistaken for the small
// numbers in the fields before them.
GwRaceMessages::LobbyEntry SampleEntry()
{
    GwRaceMessages::LobbyEntry oEntry;
    oEntry.m_uRacer = 7;
    oEntry.m_uTruck = 1;
    oEntry.m_uColorPreset = 2;
    oEntry.m_uValueCount = GwRaceMessages::s_uRacerValues;
    for (std::size_t i = 0; i < oEntry.m_auValues.size(); ++i)
    {
        oEntry.m_auValues[i] = static_cast<std::uint8_t>(100 + i);
    }
    return oEntry;
}

GwRaceMessages::PointsAndGrid SamplePoints()
{
    GwRaceMessages::PointsAndGrid oPoints;
    for (std::size_t i = 0; i < GwRaceMessages::s_uVehicleCount; ++i)
    {
        // The cast comes before the subtraction because 10 * i is unsigned and would wrap below
        // 20. The points run from -20 through 0 to 130, which covers both signs.
        oPoints.m_aiPoints[i] = static_cast<std::int32_t>(10 * i) - 20;
        // Places 0 to 9 hold vehicles 9 down to 0; the six places left hold -1, four 0xFF bytes
        // each.
        oPoints.m_aiGrid[i] = i < 10 ? static_cast<std::int32_t>(9 - i) : -1;
    }
    return oPoints;
}

// 61234 is 0xEF32, so swapped bytes would show against the expected 0, 0, 0xEF, 0x32.
const std::vector<GwRaceMessages::RaceResult> s_vResults = {{3, 61234}, {0, 0}};
const GwRaceMessages::Trigger s_oTrigger{2, 1, 7, 3, 0x01020304};
const GwRaceMessages::RaceChoice s_oChoice{1, 2, 5, 3};
// s_uNoVehicle goes out as four 0xFF bytes; it is accepted as a cause although it lies past
// vehicle 15.
const GwRaceMessages::EngineDown s_oDown{4, GwRaceMessages::s_uNoVehicle};
const Bytes s_vVehicleBlock = {0xAA, 0xBB, 0xCC}; // stands for the controller's block after 137's id

// A row: the message, its payload written by the senders' writer, its bytes (id first) and the reading
// back through the handlers' reader (true when it read the same values).
struct GoldenMessage
{
    const char* m_szName;
    std::uint8_t m_uId;
    // Writes the payload only; Encode adds the id.
    std::function<void(BitStream&)> m_fnWrite;
    Bytes m_vBytes;
    std::function<bool(BitStream&)> m_fnReadsBack;
    std::size_t m_uReaderBytes; // the payload bytes the reader owns: all but 137's vehicle block
};

// The value is captured by copy because rows pass temporaries such as SampleTruck(), which are
// gone by the time the function runs.
template <class T> std::function<bool(BitStream&)> ReadsBack(const T& oWritten)
{
    return [oWritten](BitStream& oStream)
    {
        T oRead{};
        // The comparison runs only after a successful read, so false means either a refusal or
        // other values.
        return GwRaceMessages::Read(oStream, oRead) && oRead == oWritten;
    };
}

// The 32-bit numbers in these rows go highest byte first, except the two PointsAndGrid arrays,
// which go lowest first. In the PlayerTruck row, after slot 2, the name takes eight bytes: 0x00
// 0x02 for its two characters, each character low byte first, then two zero bytes. Four numbers
// follow, 0, 4, 6 and 53, the last being the count of the bytes behind it.
std::vector<GoldenMessage> GoldenMessages()
{
    return {
        {"Vehicle", E_GAME_MESSAGE_VEHICLE,
         [](BitStream& o)
         {
             GwRaceMessages::WriteVehicle(o, 5);
             o.WriteBytes(s_vVehicleBlock.data(), s_vVehicleBlock.size());
         },
         Concat({{0x89, 0x05}, s_vVehicleBlock}),
         [](BitStream& o)
         {
             std::uint8_t uVehicle = 0;
             // The reader must stop after its one byte: the block's three bytes, 24 bits, stay
             // unread for whoever reads the vehicle's state.
             return GwRaceMessages::ReadVehicle(o, uVehicle) && uVehicle == 5 &&
                    o.GetNumberOfUnreadBits() == 8 * s_vVehicleBlock.size();
         },
         1},
        {"Trigger",
         E_GAME_MESSAGE_TRIGGER,
         [](BitStream& o) { GwRaceMessages::Write(o, s_oTrigger); },
         {0x8A, 0x02, 0x01, 0, 0, 0, 7, 0, 0, 0, 3, 0x01, 0x02, 0x03, 0x04},
         ReadsBack(s_oTrigger),
         14},
        {"VehicleFinished",
         E_GAME_MESSAGE_VEHICLE_FINISHED,
         [](BitStream& o) { GwRaceMessages::WriteVehicleFinished(o, 9); },
         {0x8B, 0, 0, 0, 9},
         [](BitStream& o)
         {
             std::uint32_t uVehicle = 0;
             return GwRaceMessages::ReadVehicleFinished(o, uVehicle) && uVehicle == 9;
         },
         4},
        {"RaceChoice",
         E_GAME_MESSAGE_RACE_CHOICE,
         [](BitStream& o) { GwRaceMessages::Write(o, s_oChoice); },
         {0x8C, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 3},
         ReadsBack(s_oChoice),
         16},
        {"PlayerTruck", E_GAME_MESSAGE_PLAYER_TRUCK,
         [](BitStream& o) { GwRaceMessages::Write(o, SampleTruck()); },
         Concat({{0x8D, 0x02},
                 {0x00, 0x02, 'A', 0x00, 'b', 0x00, 0x00, 0x00},
                 {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 53},
                 Counting(53, 0)}),
         ReadsBack(SampleTruck()), 1 + 8 + 16 + 53},
        {"LobbyEntry", E_GAME_MESSAGE_LOBBY_ENTRY,
         [](BitStream& o) { GwRaceMessages::Write(o, SampleEntry()); },
         Concat({{0x8E, 0x07, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 33}, Counting(33, 100)}),
         ReadsBack(SampleEntry()), 1 + 12 + 33},
        {"RaceResults",
         E_GAME_MESSAGE_RACE_RESULTS,
         [](BitStream& o) { GwRaceMessages::Write(o, s_vResults); },
         {0x8F, 0, 0, 0, 3, 0, 0, 0xEF, 0x32, 0, 0, 0, 0, 0, 0, 0, 0},
         ReadsBack(s_vResults),
         16},
        {"PointsAndGrid", E_GAME_MESSAGE_POINTS_AND_GRID,
         [](BitStream& o) { GwRaceMessages::Write(o, SamplePoints()); },
         Concat({{0x90}, LittleEndian(SamplePoints().m_aiPoints), LittleEndian(SamplePoints().m_aiGrid)}),
         ReadsBack(SamplePoints()), 128},
        {"CancelRaceStart",
         E_GAME_MESSAGE_CANCEL_RACE_START,
         [](BitStream&) {},
         {0x91},
         [](BitStream& o) { return GwRaceMessages::ReadCancelRaceStart(o); },
         0},
        {"VehicleEngineDown",
         E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN,
         [](BitStream& o) { GwRaceMessages::Write(o, s_oDown); },
         {0x92, 0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF},
         ReadsBack(s_oDown),
         8},
    };
}

// The message as the plugin sends it: the id byte, the payload from the next byte.
Bytes Encode(const GoldenMessage& oMessage)
{
    BitStream oPayload;
    oMessage.m_fnWrite(oPayload);
    BitStream oMessageBits;
    oMessageBits.WriteByte(oMessage.m_uId);
    // The id fills one whole byte, so the payload starts on a byte boundary. An empty payload
    // leaves the id alone, as in CancelRaceStart's single 0x91.
    oMessageBits.WriteAlignedStream(oPayload);
    return Bytes(oMessageBits.GetData(), oMessageBits.GetData() + oMessageBits.GetNumberOfBytesUsed());
}

// The payload of the bytes as a handler gets it: read in place, just after the id.
bool ReadsBackFrom(const GoldenMessage& oMessage, const Bytes& vBytes)
{
    BitStream oStream = BitStream::InPlace(vBytes.data(), vBytes.size());
    // Skips the id, so the bytes passed in must start with one, even when the payload is cut to
    // nothing.
    oStream.IgnoreBits(8);
    return oMessage.m_fnReadsBack(oStream);
}

} // namespace

TEST(GwRaceMessagesTest, EveryRaceMessageHasItsBytesAndReadsBack)
{
    for (const GoldenMessage& oMessage : GoldenMessages())
    {
        SCOPED_TRACE(oMessage.m_szName);
        EXPECT_EQ(Encode(oMessage), oMessage.m_vBytes);
        // Reads the expected bytes, not Encode's output, so a matching mistake in writer and
        // reader cannot cancel out.
        EXPECT_TRUE(ReadsBackFrom(oMessage, oMessage.m_vBytes));
    }
}

TEST(GwRaceMessagesTest, EveryTruncationAndEveryExtraByteIsRefused)
{
    for (const GoldenMessage& oMessage : GoldenMessages())
    {
        SCOPED_TRACE(oMessage.m_szName);
        // uCut is the number of payload bytes kept, and the 1 added below keeps the id.
        // VehicleFinished is tried with 0 to 3 of its 4 bytes; CancelRaceStart has none to cut, so
        // only the extra byte tests it.
        for (std::size_t uCut = 0; uCut < oMessage.m_uReaderBytes; ++uCut)
        {
            const Bytes vCut(oMessage.m_vBytes.begin(), oMessage.m_vBytes.begin() + 1 + uCut);
            EXPECT_FALSE(ReadsBackFrom(oMessage, vCut)) << uCut << " payload bytes";
        }
        // Vehicle is left out because bytes after its id belong to the vehicle block, and its
        // reader accepts them.
        if (oMessage.m_uId != E_GAME_MESSAGE_VEHICLE)
        {
            Bytes vLong = oMessage.m_vBytes;
            vLong.push_back(0);
            EXPECT_FALSE(ReadsBackFrom(oMessage, vLong));
        }
    }
}

// Out of the tables they index: slots 0-3, vehicle ids 0-15.
TEST(GwRaceMessagesTest, AValueOutsideItsTableIsRefusedAndLeavesTheOldValue)
{
    // Spoils a copy of a good value, writes it and expects the read to fail. This relies on the
    // writer passing the bad field through unchanged.
    const auto Refused = [](const auto& oValue, auto fnSpoil)
    {
        auto oBad = oValue;
        fnSpoil(oBad);
        BitStream oStream;
        GwRaceMessages::Write(oStream, oBad);
        // Starts from the good value, so a reader that stored the bad field before refusing would
        // fail the comparison.
        auto oRead = oValue;
        return !GwRaceMessages::Read(oStream, oRead) && oRead == oValue;
    };
    using Results = std::vector<GwRaceMessages::RaceResult>;
    EXPECT_TRUE(Refused(SampleTruck(), [](GwRaceMessages::PlayerTruck& o) { o.m_uSlot = 4; }));
    EXPECT_TRUE(Refused(SampleEntry(), [](GwRaceMessages::LobbyEntry& o) { o.m_uRacer = 16; }));
    EXPECT_TRUE(Refused(s_oTrigger, [](GwRaceMessages::Trigger& o) { o.m_uVehicle = 16; }));
    // The bad id is in the second row, so the reader meets a good row first and must still refuse
    // the whole table.
    EXPECT_TRUE(Refused(s_vResults, [](Results& o) { o[1].m_uVehicle = 16; }));
    EXPECT_TRUE(Refused(s_oDown, [](GwRaceMessages::EngineDown& o) { o.m_uVehicle = 16; }));
    EXPECT_TRUE(Refused(s_oDown, [](GwRaceMessages::EngineDown& o) { o.m_uCause = 16; }));
    // One below s_uNoVehicle: only that exact value is exempt from the limit, not large numbers in
    // general.
    EXPECT_TRUE(Refused(s_oDown, [](GwRaceMessages::EngineDown& o) { o.m_uCause = 0xFFFFFFFE; }));
}

// Payloads no writer of ours makes: a vehicle id past the table, byte counts past their buffers, more
// results than racers.
TEST(GwRaceMessagesTest, ForeignPayloadsPastTheirTablesAreRefused)
{
    struct ForeignCase
    {
        const char* m_szName;
        // Has no id in front, unlike the golden bytes, so the loop below reads it without skipping
        // anything.
        Bytes m_vPayload;
        std::function<bool(BitStream&)> m_fnRead;
    };
    // The number in each name is the message id. The counts go one past the limit, 54 over 53 and
    // 34 over 33, and the payloads carry that many bytes, so they are not merely short. The 17
    // results are whole rows of 8 bytes, 136 in all.
    const ForeignCase aCases[] = {
        {"137 vehicle 16",
         {16},
         [](BitStream& o)
         {
             std::uint8_t u = 0;
             return GwRaceMessages::ReadVehicle(o, u);
         }},
        {"139 vehicle 16",
         {0, 0, 0, 16},
         [](BitStream& o)
         {
             std::uint32_t u = 0;
             return GwRaceMessages::ReadVehicleFinished(o, u);
         }},
        {"141 with 54 bytes", Concat({{0, 0, 0}, Bytes(12, 0), {0, 0, 0, 54}, Bytes(54, 0)}),
         [](BitStream& o)
         {
             GwRaceMessages::PlayerTruck oTruck;
             return GwRaceMessages::Read(o, oTruck);
         }},
        {"142 with 34 values", Concat({{0}, Bytes(8, 0), {0, 0, 0, 34}, Bytes(34, 0)}),
         [](BitStream& o)
         {
             GwRaceMessages::LobbyEntry oEntry;
             return GwRaceMessages::Read(o, oEntry);
         }},
        {"143 with 17 racers", Bytes(17 * 8, 0),
         [](BitStream& o)
         {
             std::vector<GwRaceMessages::RaceResult> vResults;
             return GwRaceMessages::Read(o, vResults);
         }},
        {"145 with a byte", {0}, [](BitStream& o) { return GwRaceMessages::ReadCancelRaceStart(o); }},
    };
    for (const ForeignCase& oCase : aCases)
    {
        BitStream oStream = BitStream::InPlace(oCase.m_vPayload.data(), oCase.m_vPayload.size());
        EXPECT_FALSE(oCase.m_fnRead(oStream)) << oCase.m_szName;
    }
}

// A count the buffers cannot hold is written as the most they hold, and a results table as its first 16.
TEST(GwRaceMessagesTest, WritersSendNoMoreThanTheReadersTake)
{
    GwRaceMessages::PlayerTruck oTruck = SampleTruck();
    oTruck.m_uByteCount = 200;
    GwRaceMessages::LobbyEntry oEntry = SampleEntry();
    oEntry.m_uValueCount = 200;
    // The same vehicle fills all the rows: the reader accepts repeated ids, so only the number of
    // rows matters here.
    const std::vector<GwRaceMessages::RaceResult> vMany(20, GwRaceMessages::RaceResult{1, 2});
    // Each message gets its own stream because the readers refuse bytes left over after their
    // payload.
    BitStream oTruckBits;
    GwRaceMessages::Write(oTruckBits, oTruck);
    BitStream oEntryBits;
    GwRaceMessages::Write(oEntryBits, oEntry);
    BitStream oResultBits;
    GwRaceMessages::Write(oResultBits, vMany);

    GwRaceMessages::PlayerTruck oTruckRead;
    ASSERT_TRUE(GwRaceMessages::Read(oTruckBits, oTruckRead));
    // The sample already has the full count, so equality shows that 200 was written as 53 with
    // every byte kept.
    EXPECT_EQ(oTruckRead, SampleTruck());
    GwRaceMessages::LobbyEntry oEntryRead;
    ASSERT_TRUE(GwRaceMessages::Read(oEntryBits, oEntryRead));
    EXPECT_EQ(oEntryRead, SampleEntry());
    std::vector<GwRaceMessages::RaceResult> vRead;
    ASSERT_TRUE(GwRaceMessages::Read(oResultBits, vRead));
    EXPECT_EQ(vRead, std::vector<GwRaceMessages::RaceResult>(16, GwRaceMessages::RaceResult{1, 2}));
}
