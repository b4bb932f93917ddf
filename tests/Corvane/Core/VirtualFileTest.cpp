/*
 * Writes values with ContentWriter and reads them back from a file held in memory, so both must
 * agree on the layout. Each read returns a result code, hands its value out through a reference
 * and moves the position on only when it succeeds.
 */
#include "Corvane/Core/VirtualFile.h"

#include "Corvane/Core/ContentWriter.h"
#include "Corvane/Core/ResultCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Corvane::Core::ContentWriter;
using Corvane::Core::VirtualFile;

namespace
{

// The string is built from a pair of iterators because the bytes may include zeros, at which a C
// string would end.
VirtualFile FileOf(ContentWriter& oWriter)
{
    const std::vector<std::uint8_t>& vBytes = oWriter.GetBytes();
    return VirtualFile("DATA:/TEST.BIN", std::string(vBytes.begin(), vBytes.end()));
}

} // namespace

TEST(VirtualFileTest, ReadsLittleEndianNumbersAndCountedStringsAsTheWriterWritesThem)
{
    ContentWriter oWriter;
    oWriter.Write8u(0xAB);
    oWriter.Write16(0x1234);
    oWriter.Write32u(0x89ABCDEFu);
    oWriter.Write(-2.5f);
    oWriter.WriteString("PINE");
    // Byte 0 is the 0xAB, so byte 1 is the low half of 0x1234.
    ASSERT_EQ(oWriter.GetBytes()[1], 0x34) << "little-endian";
    VirtualFile oFile = FileOf(oWriter);
    std::uint8_t uByte = 0;
    std::uint16_t uShort = 0;
    std::int32_t iWord = 0;
    float fValue = 0.0f;
    std::string sName;
    EXPECT_EQ(oFile.Read8u(uByte), CV_OK);
    EXPECT_EQ(oFile.Read16(uShort), CV_OK);
    EXPECT_EQ(oFile.Read32(iWord), CV_OK);
    EXPECT_EQ(oFile.Read(fValue), CV_OK);
    EXPECT_EQ(oFile.ReadString(sName), CV_OK);
    EXPECT_EQ(uByte, 0xAB);
    EXPECT_EQ(uShort, 0x1234);
    EXPECT_EQ(static_cast<std::uint32_t>(iWord), 0x89ABCDEFu);
    EXPECT_EQ(fValue, -2.5f);
    EXPECT_EQ(sName, "PINE");
    EXPECT_EQ(oFile.GetRemaining(), 0u);
}

// A limit stands for the end of a chunk: a read past it fails and takes nothing, a string whose count
// passes it too.
TEST(VirtualFileTest, NoReadPassesTheLimitAndAFailedReadTakesNothing)
{
    ContentWriter oWriter;
    oWriter.Write32u(7);
    oWriter.WriteString("long enough text");
    VirtualFile oFile = FileOf(oWriter);
    // The limit that was in force is returned, to be handed to RestoreLimit later. Six bytes hold
    // the number and two more, too few for a second one, so the next reads fail at position 4.
    const std::size_t uWhole = oFile.LimitTo(6);
    std::uint32_t uValue = 99;
    EXPECT_EQ(oFile.Read32u(uValue), CV_OK);
    std::string sText = "kept";
    EXPECT_EQ(oFile.Read32u(uValue), CV_E_FAILED);
    EXPECT_EQ(oFile.ReadString(sText), CV_E_FAILED);
    EXPECT_EQ(uValue, 7u);
    EXPECT_EQ(sText, "kept");
    EXPECT_EQ(oFile.GetPosition(), 4u);
    EXPECT_EQ(oFile.LimitTo(1000), 6u) << "a limit never grows past the one in force";
    oFile.RestoreLimit(uWhole);
    // The position is still at the start of the string, so the same read succeeds once the limit
    // is back.
    EXPECT_EQ(oFile.ReadString(sText), CV_OK);
    EXPECT_EQ(sText, "long enough text");
}
