/*
 * Checks GwByteBlock, a bounds-checked view through which typed values are read from and written
 * to a byte buffer the caller owns. Each test wraps a local array, goes through the block, then
 * compares the results or the raw bytes. Sub-blocks keep the offsets of the whole buffer, and
 * failed accesses are reported by the return value.
 */
#include "Sources/Save/GwByteBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

TEST(GwByteBlockTest, ValuesAreLittleEndianAtTheirOffsets)
{
    std::array<std::uint8_t, 12> aBytes{};
    GwByteBlock oBlock(aBytes.data(), aBytes.size());
    ASSERT_TRUE(oBlock.WriteU32(0, 0x04030201u));
    ASSERT_TRUE(oBlock.WriteI32(4, -2));
    ASSERT_TRUE(oBlock.WriteFloat(8, 1.0f));
    // -2 is 0xFFFFFFFE, so its low byte FE comes first. 1.0f has the bit pattern 0x3F800000,
    // stored as 00 00 80 3F.
    const std::array<std::uint8_t, 12> aExpected = {1,    2,    3,    4,    0xFE, 0xFF,
                                                    0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(aBytes, aExpected);

    std::uint32_t uValue = 0;
    std::int32_t iValue = 0;
    float fValue = 0.0f;
    EXPECT_TRUE(oBlock.ReadU32(0, uValue));
    EXPECT_TRUE(oBlock.ReadI32(4, iValue));
    EXPECT_TRUE(oBlock.ReadFloat(8, fValue));
    EXPECT_EQ(uValue, 0x04030201u);
    EXPECT_EQ(iValue, -2);
    EXPECT_EQ(fValue, 1.0f);
}

TEST(GwByteBlockTest, AccessOutsideTheWindowFailsAndChangesNothing)
{
    std::array<std::uint8_t, 16> aBytes{};
    aBytes.fill(0xAA);
    // A window on bytes 4..11 that keeps the offsets of the whole buffer.
    GwByteBlock oWindow = GwByteBlock(aBytes.data(), aBytes.size()).GetBlock(4, 8);
    ASSERT_EQ(oWindow.GetOrigin(), 4u);
    ASSERT_EQ(oWindow.GetSize(), 8u);
    constexpr std::size_t uHuge = std::numeric_limits<std::size_t>::max();
    struct Case
    {
        std::size_t uOffset;
        bool bFits;
    };
    // Four bytes fit from offset 4 up to 8, which covers 8..11; offset 9 would need byte 12. The
    // huge offsets catch a check that adds the size first: uHuge - 2 + 4 wraps round to 1, which
    // looks smaller than the end.
    const Case aCases[] = {{4, true},  {8, true},   {9, false},     {3, false},
                           {0, false}, {12, false}, {uHuge, false}, {uHuge - 2, false}};
    for (const Case& oCase : aCases)
    {
        // The 7 is a marker: a failed read must leave the output variable as it was.
        std::uint32_t uValue = 7;
        EXPECT_EQ(oWindow.ReadU32(oCase.uOffset, uValue), oCase.bFits) << oCase.uOffset;
        EXPECT_EQ(uValue, oCase.bFits ? 0xAAAAAAAAu : 7u) << oCase.uOffset;
        EXPECT_EQ(oWindow.WriteU32(oCase.uOffset, 0), oCase.bFits) << oCase.uOffset;
        // A successful write has zeroed four bytes, and the next case expects to read 0xAA again.
        aBytes.fill(0xAA);
    }
    EXPECT_FALSE(oWindow.Fill(4, 9, 0));
    EXPECT_FALSE(oWindow.WriteBytes(12, "x", 1));
    // Offset 12 is one past the last byte, so one byte fails there but an empty write succeeds.
    EXPECT_TRUE(oWindow.WriteBytes(12, "", 0));
    EXPECT_EQ(aBytes[3], 0xAA);
    EXPECT_EQ(aBytes[12], 0xAA);
    // A part that does not fit is empty, not clipped.
    EXPECT_EQ(oWindow.GetBlock(10, 4).GetSize(), 0u);
    EXPECT_EQ(oWindow.GetBlock(uHuge, 2).GetSize(), 0u);
    EXPECT_EQ(oWindow.GetBlock(6, 2).GetOrigin(), 6u);
}

TEST(GwByteBlockTest, AReadOnlyWindowRefusesEveryWrite)
{
    std::array<std::uint8_t, 8> aBytes{};
    // Through the const reference, data() returns a pointer to const, and a block built from that
    // is read-only.
    const std::array<std::uint8_t, 8>& aConst = aBytes;
    GwByteBlock oBlock(aConst.data(), aConst.size());
    EXPECT_FALSE(oBlock.IsWritable());
    EXPECT_FALSE(oBlock.WriteU8(0, 1));
    EXPECT_FALSE(oBlock.WriteU32(0, 1));
    EXPECT_FALSE(oBlock.Fill(0, 8, 1));
    // A part taken from a read-only block must refuse writes too.
    EXPECT_FALSE(oBlock.GetBlock(0, 4).WriteU8(0, 1));
    EXPECT_EQ(aBytes, (std::array<std::uint8_t, 8>{}));
}

TEST(GwByteBlockTest, ARangedReadFallsBackToTheDefault)
{
    std::array<std::uint8_t, 4> aBytes{};
    GwByteBlock oBlock(aBytes.data(), aBytes.size());
    struct Case
    {
        std::int32_t iStored;
        std::int32_t iExpected;
    };
    // Both bounds are inclusive: -1 and 5 come back unchanged, while 6 and -2 give the default -1.
    const Case aCases[] = {{-1, -1}, {5, 5},   {0, 0},
                           {6, -1},  {-2, -1}, {std::numeric_limits<std::int32_t>::min(), -1}};
    for (const Case& oCase : aCases)
    {
        oBlock.WriteI32(0, oCase.iStored);
        EXPECT_EQ(oBlock.ReadI32InRange(0, -1, 5, -1), oCase.iExpected) << oCase.iStored;
    }
    // A read at offset 1 needs bytes 1..4 of a four-byte buffer. The default is 3 here, so the
    // result can't be confused with the earlier -1.
    EXPECT_EQ(oBlock.ReadI32InRange(1, -1, 5, 3), 3); // does not fit
}
