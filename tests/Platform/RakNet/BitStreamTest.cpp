/*
 * Pins down the wire format of the bit stream and its behaviour at the edges, by writing values,
 * comparing the raw bytes or bit counts, and reading the values back. Some tests read straight
 * from the stream they wrote, which works because writing moves no read position; others go
 * through a second stream built from the sent bytes, as a receiver would. That second stream knows
 * only whole bytes, so padding bits count as unread there. Reads must come in the order and with
 * the ranges of the writes, since the stream carries no type information.
 */
#include "Platform/RakNet/BitStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

using RakNet::BitStream;

namespace
{

constexpr float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// The bytes of a written stream, as a receiver gets them.
BitStream Received(const BitStream& oSent)
{
    // Only bytes cross over, not the sender's bit count: 19 written bits arrive as 3 bytes, so the
    // receiver sees 24.
    return BitStream(oSent.GetData(), oSent.GetNumberOfBytesUsed());
}

} // namespace

// Fixes the bit order of the format: a byte written off a boundary is split over two bytes, high
// bits first.
TEST(BitStreamTest, BitsFillEachByteFromItsHighestBitAndBytesAtABoundaryStayWhole)
{
    BitStream oStream;
    oStream.WriteByte(0x9C);
    oStream.WriteBit(true);
    oStream.WriteByte(0x01);
    oStream.WriteBit(false);
    oStream.WriteBit(true);
    // 8 + 1 + 8 + 1 + 1 bits; the byte count rounds this up to 3.
    EXPECT_EQ(oStream.GetNumberOfBitsUsed(), 19u);
    ASSERT_EQ(oStream.GetNumberOfBytesUsed(), 3u);
    // The second byte is the true bit followed by the seven high zero bits of 0x01, giving 0x80.
    // The third is the remaining 1 of 0x01, then the bits 0 and 1, then five padding zeros:
    // 10100000, or 0xA0.
    EXPECT_EQ(std::vector<std::uint8_t>(oStream.GetData(), oStream.GetData() + 3),
              (std::vector<std::uint8_t>{0x9C, 0x80, 0xA0}));

    BitStream oReceived = Received(oStream);
    EXPECT_EQ(oReceived.GetNumberOfUnreadBits(), 24u);
    std::uint8_t uByte = 0;
    bool bBit = false;
    EXPECT_TRUE(oReceived.ReadByte(uByte));
    EXPECT_EQ(uByte, 0x9C);
    EXPECT_TRUE(oReceived.ReadBit(bBit));
    EXPECT_TRUE(bBit);
    EXPECT_TRUE(oReceived.ReadByte(uByte));
    EXPECT_EQ(uByte, 0x01);
    EXPECT_TRUE(oReceived.ReadBit(bBit));
    EXPECT_FALSE(bBit);
    EXPECT_TRUE(oReceived.ReadBit(bBit));
    EXPECT_TRUE(bBit);
    // The padding of the last byte reads as zero bits.
    EXPECT_EQ(oReceived.GetNumberOfUnreadBits(), 5u);
    EXPECT_TRUE(oReceived.ReadBit(bBit));
    EXPECT_FALSE(bBit);
}

// A ranged float is sent as a step number from 0 to 65534 between its min and max. The top is even
// so that the middle has a step of its own: 0 in [-5000, 5000] is step 32767 and reads back
// exactly. With 65535 steps the middle would fall between two codes.
TEST(BitStreamTest, RangedFloatsAreClampedAndSpreadOverSixteenBits)
{
    struct Case
    {
        float fValue;
        float fMin;
        float fMax;
        float fExpected;
        // Largest error allowed; zero demands the exact value, which the range ends, the middle
        // and clamped inputs must give.
        float fTolerance;
    };
    // Finite values outside the range and infinities go to the nearer end, while a NaN, which has
    // no nearer end, goes to the min. For the others the tolerance is half a step: 200 / 65534 / 2
    // is about 0.00153 for [-100, 100]. The last case has a span of zero, where dividing by the
    // span would give no usable number.
    const Case aCases[] = {
        {0.0f, -5000.0f, 5000.0f, 0.0f, 0.0f}, // the middle of a symmetric range is exact
        {5000.0f, -5000.0f, 5000.0f, 5000.0f, 0.0f},
        {-5000.0f, -5000.0f, 5000.0f, -5000.0f, 0.0f},
        {6000.0f, -5000.0f, 5000.0f, 5000.0f, 0.0f},
        {-1.0e9f, -5000.0f, 5000.0f, -5000.0f, 0.0f},
        {NAN_VALUE, -5000.0f, 5000.0f, -5000.0f, 0.0f},
        {INFINITE, -5000.0f, 5000.0f, 5000.0f, 0.0f},
        {-INFINITE, -100.0f, 100.0f, -100.0f, 0.0f},
        {12.34f, -5000.0f, 5000.0f, 12.34f, 0.0763f}, // half a step of 10000 / 65534
        {1.0f, -100.0f, 100.0f, 1.0f, 0.00153f},
        {0.5f, 0.0f, 1.0f, 0.5f, 0.0f},
        {0.3f, 0.0f, 1.0f, 0.3f, 0.0000077f},
        {3.0f, 2.0f, 2.0f, 2.0f, 0.0f}, // an empty range holds its min
    };
    for (const Case& oCase : aCases)
    {
        BitStream oStream;
        oStream.WriteFloat16(oCase.fValue, oCase.fMin, oCase.fMax);
        EXPECT_EQ(oStream.GetNumberOfBitsUsed(), 16u);
        float fRead = 0.0f;
        // The reader must pass the same min and max as the writer, because the 16 bits hold only
        // the position within the range.
        ASSERT_TRUE(oStream.ReadFloat16(fRead, oCase.fMin, oCase.fMax));
        EXPECT_NEAR(fRead, oCase.fExpected, oCase.fTolerance)
            << oCase.fValue << " in [" << oCase.fMin << ", " << oCase.fMax << "]";
    }
}

// Sixteen bits can hold 65535, one more than the top step 65534, so a received packet may carry
// it. Unclamped it would read as about 5000.15, beyond the range the caller asked for.
TEST(BitStreamTest, TheOneCodeAboveTheTopReadsAsTheRangeEnd)
{
    const std::uint8_t aBytes[] = {0xFF, 0xFF};
    BitStream oStream(aBytes, sizeof(aBytes));
    float fRead = 0.0f;
    ASSERT_TRUE(oStream.ReadFloat16(fRead, -5000.0f, 5000.0f));
    EXPECT_EQ(fRead, 5000.0f);
}

// Plain floats are not clamped or rounded: infinity, tiny values and the sign of zero have to
// survive the trip.
TEST(BitStreamTest, VectorsAndFloatsArriveBitForBit)
{
    const float aValues[][3] = {{1.5f, -2.25f, 1.0e7f}, {-0.0f, 1.0e-30f, -3.4e38f}, {INFINITE, 0.1f, 7.0f}};
    BitStream oStream;
    for (const auto& afValue : aValues)
    {
        oStream.WriteVector(afValue[0], afValue[1], afValue[2]);
    }
    oStream.WriteFloat(NAN_VALUE);
    EXPECT_EQ(oStream.GetNumberOfBitsUsed(), 3u * 96u + 32u);
    BitStream oReceived = Received(oStream);
    for (const auto& afValue : aValues)
    {
        float fX = 0.0f;
        float fY = 0.0f;
        float fZ = 0.0f;
        ASSERT_TRUE(oReceived.ReadVector(fX, fY, fZ));
        EXPECT_EQ(fX, afValue[0]);
        EXPECT_EQ(fY, afValue[1]);
        EXPECT_EQ(fZ, afValue[2]);
        // -0.0f compares equal to 0.0f, so the equality check above can't notice a lost sign; the
        // sign bit is compared on its own.
        EXPECT_EQ(std::signbit(fX), std::signbit(afValue[0]));
    }
    float fNaN = 0.0f;
    ASSERT_TRUE(oReceived.ReadFloat(fNaN));
    // A NaN is unequal even to itself, so an equality check would fail here although the value
    // arrived.
    EXPECT_TRUE(std::isnan(fNaN));
}

// Fifty bits are 2 that name the largest component and 16 for each of the other three; the largest
// is rebuilt from the unit length. The inputs (0, 0, 0, 0) and (2, 0, 0, 0) check that a
// quaternion that isn't of unit length is accepted too and arrives as the identity.
TEST(BitStreamTest, UnitQuaternionsArriveAsTheSameRotationInFiftyBits)
{
    const float fHalf = std::sqrt(0.5f);
    // w, x, y, z; each component in turn the largest, with either sign.
    const float aQuaternions[][4] = {
        {1.0f, 0.0f, 0.0f, 0.0f},   {fHalf, fHalf, 0.0f, 0.0f},   {0.0f, 0.0f, -1.0f, 0.0f},
        {-0.1f, 0.7f, -0.5f, 0.5f}, {0.2f, -0.3f, 0.1f, -0.927f}, {-0.5f, -0.5f, -0.5f, -0.5f},
        {0.3f, 0.3f, 0.9f, 0.1f},   {0.0f, 0.0f, 0.0f, 0.0f},     {2.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& afQuat : aQuaternions)
    {
        // The expected value is normalised here because only the rotation is sent, not the length.
        float fLength = std::sqrt(afQuat[0] * afQuat[0] + afQuat[1] * afQuat[1] + afQuat[2] * afQuat[2] +
                                  afQuat[3] * afQuat[3]);
        float afExpected[4] = {1.0f, 0.0f, 0.0f, 0.0f}; // a zero quaternion arrives as the identity
        if (fLength > 0.0f)
        {
            for (int i = 0; i < 4; ++i)
            {
                afExpected[i] = afQuat[i] / fLength;
            }
        }
        BitStream oStream;
        oStream.WriteNormQuat(afQuat[0], afQuat[1], afQuat[2], afQuat[3]);
        EXPECT_EQ(oStream.GetNumberOfBitsUsed(), 50u);
        float afRead[4] = {};
        ASSERT_TRUE(oStream.ReadNormQuat(afRead[0], afRead[1], afRead[2], afRead[3]));
        float fDot = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            fDot += afRead[i] * afExpected[i];
        }
        // A quaternion and its negation are the same rotation, so the read one may come back with
        // all signs turned. A negative dot product shows that, and the sign is undone before
        // comparing.
        const float fSign = fDot < 0.0f ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i)
        {
            // One step of the three sent components is 2 * sqrt(0.5) / 65534, about 2.2e-5, so
            // each is off by up to half of that. The rebuilt component gathers the errors of the
            // other three, hence the wider limit.
            EXPECT_NEAR(afRead[i] * fSign, afExpected[i], 3.0e-5f)
                << "component " << i << " of (" << afQuat[0] << ", " << afQuat[1] << ", " << afQuat[2] << ", "
                << afQuat[3] << ")";
        }
    }
}

// The bytes hold index 00 for w, then three times the code 0xFFFE (65534), which stands for
// sqrt(0.5), the most a component other than the largest can have in a unit quaternion. Their
// squares add up to 1.5, so the rebuilt w would be the root of 1 - 1.5, a NaN, unless the reader
// stops at zero.
TEST(BitStreamTest, ThreeComponentsTooLongTogetherRebuildALargestOfZero)
{
    // Largest component w; x, y and z all at the top code.
    const std::uint8_t aBytes[] = {0x3F, 0xFF, 0xBF, 0xFF, 0xBF, 0xFF, 0x80};
    BitStream oStream(aBytes, sizeof(aBytes));
    // Starts away from zero, so that the zero expected below must come from the read.
    float fW = 5.0f;
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    ASSERT_TRUE(oStream.ReadNormQuat(fW, fX, fY, fZ));
    EXPECT_EQ(fW, 0.0f);
    // The three components are handed out as sent: the result has length sqrt(1.5), about 1.22,
    // and is not scaled back to one.
    EXPECT_NEAR(std::sqrt(fX * fX + fY * fY + fZ * fZ), std::sqrt(1.5f), 1.0e-4f);
}

// A failed read must be all or nothing, so that a caller can test the result and go on from a
// known position. Each case presets its outputs, reads from a stream that is too short, and checks
// that the presets are still there.
TEST(BitStreamTest, AReadPastTheEndFailsLeavesItsValueAndConsumesNothing)
{
    struct Case
    {
        const char* szName;
        // Bits the read consumes when it succeeds; one bit fewer has to make it fail.
        std::size_t uNeeded;
        std::function<bool(BitStream&)> pfnRead; // true when the read failed and left its values
    };
    const Case aCases[] = {
        {"bit", 1,
         [](BitStream& oStream)
         {
             bool bValue = true;
             return !oStream.ReadBit(bValue) && bValue;
         }},
        {"byte", 8,
         [](BitStream& oStream)
         {
             std::uint8_t uValue = 7;
             return !oStream.ReadByte(uValue) && uValue == 7;
         }},
        {"float", 32,
         [](BitStream& oStream)
         {
             float fValue = 7.0f;
             return !oStream.ReadFloat(fValue) && fValue == 7.0f;
         }},
        {"ranged float", 16,
         [](BitStream& oStream)
         {
             float fValue = 7.0f;
             return !oStream.ReadFloat16(fValue, 0.0f, 1.0f) && fValue == 7.0f;
         }},
        {"vector", 96,
         [](BitStream& oStream)
         {
             float fX = 7.0f;
             float fY = 8.0f;
             float fZ = 9.0f;
             // With 95 bits held, the first two floats would fit; x and y must stay untouched all
             // the same.
             return !oStream.ReadVector(fX, fY, fZ) && fX == 7.0f && fY == 8.0f && fZ == 9.0f;
         }},
        {"i8", 8,
         [](BitStream& oStream)
         {
             std::int8_t iValue = 7;
             return !oStream.ReadInt8(iValue) && iValue == 7;
         }},
        {"u16", 16,
         [](BitStream& oStream)
         {
             std::uint16_t uValue = 7;
             return !oStream.ReadUInt16(uValue) && uValue == 7;
         }},
        {"u32", 32,
         [](BitStream& oStream)
         {
             std::uint32_t uValue = 7;
             return !oStream.ReadUInt32(uValue) && uValue == 7;
         }},
        {"i32", 32,
         [](BitStream& oStream)
         {
             std::int32_t iValue = 7;
             return !oStream.ReadInt32(iValue) && iValue == 7;
         }},
        {"u64", 64,
         [](BitStream& oStream)
         {
             std::uint64_t uValue = 7;
             return !oStream.ReadUInt64(uValue) && uValue == 7;
         }},
        {"three bytes", 24,
         [](BitStream& oStream)
         {
             std::uint8_t auValues[3] = {7, 7, 7};
             return !oStream.ReadBytes(auValues, 3) && auValues[0] == 7 && auValues[2] == 7;
         }},
        {"skipped bits", 5, [](BitStream& oStream) { return !oStream.IgnoreBits(5); }},
        {"quaternion", 50,
         [](BitStream& oStream)
         {
             float fW = 6.0f;
             float fX = 7.0f;
             float fY = 8.0f;
             float fZ = 9.0f;
             return !oStream.ReadNormQuat(fW, fX, fY, fZ) && fW == 6.0f && fX == 7.0f && fY == 8.0f &&
                    fZ == 9.0f;
         }},
    };
    for (const Case& oCase : aCases)
    {
        // Tries an empty stream and one that is a single bit short, such as 49 bits for the
        // quaternion. The cast gives both list entries one type, without which the loop would not
        // compile.
        for (std::size_t uHeld : {std::size_t(0), oCase.uNeeded - 1})
        {
            BitStream oStream;
            for (std::size_t i = 0; i < uHeld; ++i)
            {
                // Ones, so that a value pieced together from the held bits would differ from the
                // preset one.
                oStream.WriteBit(true);
            }
            EXPECT_TRUE(oCase.pfnRead(oStream)) << oCase.szName << " from " << uHeld << " bits";
            EXPECT_EQ(oStream.GetNumberOfUnreadBits(), uHeld) << oCase.szName;
        }
    }
}

TEST(BitStreamTest, AnEmptyReceivedStreamHoldsNothing)
{
    // A null pointer is accepted when the size is zero.
    BitStream oStream(nullptr, 0);
    bool bValue = false;
    EXPECT_FALSE(oStream.ReadBit(bValue));
    EXPECT_EQ(oStream.GetNumberOfBitsUsed(), 0u);
}

// Resetting moves only the read position; the written bits stay in the stream.
TEST(BitStreamTest, ReadingAgainStartsFromTheFirstBit)
{
    BitStream oStream;
    oStream.WriteByte(0x42);
    std::uint8_t uFirst = 0;
    std::uint8_t uAgain = 0;
    ASSERT_TRUE(oStream.ReadByte(uFirst));
    // The single byte is used up, and uAgain keeps its zero, so the 0x42 checked at the end comes
    // from the read after the reset.
    EXPECT_FALSE(oStream.ReadByte(uAgain));
    oStream.ResetReadPointer();
    ASSERT_TRUE(oStream.ReadByte(uAgain));
    EXPECT_EQ(uAgain, 0x42);
}

// Signed values go out in two's complement: -100 is 256 - 100 = 156, or 0x9C, and -2 as 32 bits is
// 0xFFFFFFFE.
TEST(BitStreamTest, IntegersGoHighestByteFirstAndRawBytesAsTheyAre)
{
    struct Case
    {
        const char* szName;
        std::function<void(BitStream&)> pfnWrite;
        std::function<bool(BitStream&)> pfnReadBack; // true when the value read is the one written
        std::vector<std::uint8_t> vBytes;
    };
    // Contains a zero byte in order to show that raw bytes are counted, not ended by a zero. The
    // lambdas below hold this array by reference, so it has to outlive the cases.
    const std::uint8_t auRaw[] = {0x01, 0xFE, 0x00};
    const Case aCases[] = {
        {"i8",
         [](BitStream& o) { o.WriteInt8(-100); },
         [](BitStream& o)
         {
             std::int8_t iValue = 0;
             return o.ReadInt8(iValue) && iValue == -100;
         },
         {0x9C}},
        {"u16",
         [](BitStream& o) { o.WriteUInt16(0x1234); },
         [](BitStream& o)
         {
             std::uint16_t uValue = 0;
             return o.ReadUInt16(uValue) && uValue == 0x1234;
         },
         {0x12, 0x34}},
        {"u32",
         [](BitStream& o) { o.WriteUInt32(0xDEADBEEF); },
         [](BitStream& o)
         {
             std::uint32_t uValue = 0;
             return o.ReadUInt32(uValue) && uValue == 0xDEADBEEF;
         },
         {0xDE, 0xAD, 0xBE, 0xEF}},
        {"i32",
         [](BitStream& o) { o.WriteInt32(-2); },
         [](BitStream& o)
         {
             std::int32_t iValue = 0;
             return o.ReadInt32(iValue) && iValue == -2;
         },
         {0xFF, 0xFF, 0xFF, 0xFE}},
        {"u64",
         [](BitStream& o) { o.WriteUInt64(0x0102030405060708ull); },
         [](BitStream& o)
         {
             std::uint64_t uValue = 0;
             return o.ReadUInt64(uValue) && uValue == 0x0102030405060708ull;
         },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
        {"raw",
         [&auRaw](BitStream& o) { o.WriteBytes(auRaw, 3); },
         [&auRaw](BitStream& o)
         {
             std::uint8_t auRead[3] = {};
             return o.ReadBytes(auRead, 3) && std::equal(auRead, auRead + 3, auRaw);
         },
         {0x01, 0xFE, 0x00}},
    };
    for (const Case& oCase : aCases)
    {
        BitStream oStream;
        oCase.pfnWrite(oStream);
        EXPECT_EQ(
            std::vector<std::uint8_t>(oStream.GetData(), oStream.GetData() + oStream.GetNumberOfBytesUsed()),
            oCase.vBytes)
            << oCase.szName;
        BitStream oReceived = Received(oStream);
        EXPECT_TRUE(oCase.pfnReadBack(oReceived)) << oCase.szName;
        // These values fill whole bytes, so no padding is left over.
        EXPECT_EQ(oReceived.GetNumberOfUnreadBits(), 0u) << oCase.szName;

        // After a stray bit the same value still reads back, one bit further on.
        BitStream oShifted;
        // Now each byte straddles two: 0x9C after a 1 bit is stored as 0xCE 0x00. This runs the
        // unaligned path of the same writes and reads.
        oShifted.WriteBit(true);
        oCase.pfnWrite(oShifted);
        bool bBit = false;
        ASSERT_TRUE(oShifted.ReadBit(bBit));
        EXPECT_TRUE(oCase.pfnReadBack(oShifted)) << oCase.szName << " after a bit";
    }
}

// In-place reading avoids a copy of each packet, but ties the stream to the caller's buffer, which
// must stay alive and unchanged until the stream is done with it or has made its own copy.
TEST(BitStreamTest, AReceivedPacketIsReadInPlaceAndCopiedOnlyWhenWrittenInto)
{
    std::uint8_t auPacket[] = {0x85, 0x00, 0x00, 0x01, 0x00};
    BitStream oStream = BitStream::InPlace(auPacket, sizeof(auPacket));
    EXPECT_EQ(oStream.GetData(), auPacket);
    EXPECT_EQ(oStream.GetNumberOfBitsUsed(), 40u);
    std::uint8_t uId = 0;
    std::uint32_t uValue = 0;
    ASSERT_TRUE(oStream.IgnoreBits(8));
    ASSERT_TRUE(oStream.ReadUInt32(uValue));
    // The four bytes after the id, 00 00 01 00 with the highest first, make 256.
    EXPECT_EQ(uValue, 0x00000100u);
    // 8 + 32 bits have used up all 40, so even one more can't be skipped.
    EXPECT_FALSE(oStream.IgnoreBits(1));

    // A write takes a copy first: the packet keeps its bytes.
    oStream.WriteByte(0x77);
    EXPECT_NE(oStream.GetData(), auPacket);
    EXPECT_EQ(auPacket[0], 0x85);
    oStream.ResetReadPointer();
    ASSERT_TRUE(oStream.ReadByte(uId));
    // The copy holds the old contents as well, and the new byte is appended after them as the
    // sixth.
    EXPECT_EQ(uId, 0x85);
    EXPECT_EQ(oStream.GetNumberOfBytesUsed(), 6u);
    EXPECT_EQ(oStream.GetData()[5], 0x77);
}

// Alignment pads the message with zero bits up to the next byte, so the payload's bytes keep their
// values. The reader has to align at the same place, or it would take the padding for data.
TEST(BitStreamTest, AnAppendedStreamStartsAtTheNextWholeByteAndReadsAlignThere)
{
    BitStream oPayload;
    oPayload.WriteByte(0xAB);
    oPayload.WriteBit(true);

    BitStream oMessage;
    oMessage.WriteBit(true);
    oMessage.WriteAlignedStream(oPayload);
    // One bit padded to 8, plus the payload's 9 bits. The payload's exact bit count is taken over,
    // not its two whole bytes.
    EXPECT_EQ(oMessage.GetNumberOfBitsUsed(), 17u);
    EXPECT_EQ(std::vector<std::uint8_t>(oMessage.GetData(), oMessage.GetData() + 3),
              (std::vector<std::uint8_t>{0x80, 0xAB, 0x80}));

    // Appending a stream to itself doubles what it held.
    BitStream oTwice;
    oTwice.WriteByte(0x11);
    // Source and target share one buffer here, which may grow during the append, and the source's
    // length has to be the one from before it.
    oTwice.WriteAlignedStream(oTwice);
    EXPECT_EQ(std::vector<std::uint8_t>(oTwice.GetData(), oTwice.GetData() + oTwice.GetNumberOfBytesUsed()),
              (std::vector<std::uint8_t>{0x11, 0x11}));

    bool bBit = false;
    std::uint8_t uByte = 0;
    BitStream oReceived = Received(oMessage);
    ASSERT_TRUE(oReceived.ReadBit(bBit));
    oReceived.AlignReadToByteBoundary();
    ASSERT_TRUE(oReceived.ReadByte(uByte));
    EXPECT_EQ(uByte, 0xAB);
    // Aligning at a boundary moves nothing; aligning in the last byte goes to the end.
    oReceived.AlignReadToByteBoundary();
    // One padded byte and 0xAB are consumed, 16 of the 24 received bits.
    EXPECT_EQ(oReceived.GetNumberOfUnreadBits(), 8u);
    ASSERT_TRUE(oReceived.ReadBit(bBit));
    oReceived.AlignReadToByteBoundary();
    // The bit read was the 17th; aligning skips the seven padding bits after it.
    EXPECT_EQ(oReceived.GetNumberOfUnreadBits(), 0u);
}
