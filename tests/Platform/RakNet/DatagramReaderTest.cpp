/*
 * Checks that the datagram reader mirrors the writer's byte layout and that a failed read changes
 * neither its output nor the read position. The layout is compared with literal bytes and the
 * reader is fed those, so a mistake shared by both sides would still show. The reader works on the
 * caller's buffer, which must outlive it.
 */
#include "Platform/RakNet/DatagramReader.h"

#include "Platform/RakNet/DatagramWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using RakNet::DatagramReader;

TEST(DatagramReaderTest, NumbersAreReadInNetworkByteOrderAsTheWriterWritesThem)
{
    RakNet::DatagramWriter oWriter;
    oWriter.WriteU8(0xA5);
    oWriter.WriteU32(0x01020304u);
    oWriter.WriteU64(0x1122334455667788ull);
    // One byte, then four, then eight, each number highest byte first and without padding between
    // them: 13 bytes.
    const std::vector<std::uint8_t> vExpected = {0xA5, 1,    2,    3,    4,    0x11, 0x22,
                                                 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    ASSERT_EQ(oWriter.GetBytes(), vExpected);

    DatagramReader oReader(vExpected.data(), vExpected.size());
    std::uint8_t uByte = 0;
    std::uint32_t uWord = 0;
    std::uint64_t uLong = 0;
    EXPECT_TRUE(oReader.ReadU8(uByte));
    EXPECT_TRUE(oReader.ReadU32(uWord));
    EXPECT_TRUE(oReader.ReadU64(uLong));
    EXPECT_EQ(uByte, 0xA5);
    EXPECT_EQ(uWord, 0x01020304u);
    EXPECT_EQ(uLong, 0x1122334455667788ull);
    EXPECT_TRUE(oReader.IsAtEnd());
}

// A read past the end fails, leaves its output and consumes nothing, whatever the field.
TEST(DatagramReaderTest, AReadPastTheEndFailsAndConsumesNothing)
{
    const std::vector<std::uint8_t> vBytes = {1, 2, 3};
    DatagramReader oReader(vBytes.data(), vBytes.size());
    std::uint32_t uWord = 7;
    std::uint64_t uLong = 9;
    const std::uint8_t* pBytes = nullptr;
    EXPECT_FALSE(oReader.ReadU32(uWord));
    EXPECT_FALSE(oReader.ReadU64(uLong));
    EXPECT_FALSE(oReader.ReadBytes(4, pBytes));
    const std::uint8_t aOther[] = {1, 3};
    // The first byte matches and the second doesn't; even the matching one must not be consumed,
    // as the remaining count of 3 below shows.
    EXPECT_FALSE(oReader.Expect(aOther, 2));
    EXPECT_EQ(uWord, 7u);
    EXPECT_EQ(uLong, 9u);
    EXPECT_EQ(pBytes, nullptr);
    EXPECT_EQ(oReader.GetRemaining(), 3u);
    const std::uint8_t aSame[] = {1, 2};
    EXPECT_TRUE(oReader.Expect(aSame, 2));
    EXPECT_TRUE(oReader.ReadBytes(1, pBytes));
    // ReadBytes hands out a pointer into the buffer, not a copy: two bytes were matched, so it
    // points at the third.
    EXPECT_EQ(pBytes, vBytes.data() + 2);
    std::uint8_t uByte = 4;
    EXPECT_FALSE(oReader.ReadU8(uByte));
    EXPECT_EQ(uByte, 4);
}
