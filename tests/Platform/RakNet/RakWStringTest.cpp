/*
 * Checks the bytes a RakWString writes to a BitStream against a layout written out by hand and
 * reads them back, so that writer and reader are each held to the layout and not just to each
 * other.
 */
#include "Platform/RakNet/RakWString.h"

#include "Platform/RakNet/BitStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using RakNet::BitStream;
using RakNet::RakWString;

namespace
{

std::vector<std::uint8_t> BytesOf(const BitStream& oStream)
{
    return std::vector<std::uint8_t>(oStream.GetData(), oStream.GetData() + oStream.GetNumberOfBytesUsed());
}

} // namespace

TEST(RakWStringTest, ATextIsItsCountThenItsUnitsLowByteFirstAndAZeroUnit)
{
    struct Case
    {
        std::u16string sText;
        std::vector<std::uint8_t> vBytes;
    };
    // The count goes high byte first but the units low byte first: one unit 0x4E2D gives 00 01,
    // then 2D 4E. The empty text is the count alone, with no zero unit.
    const Case aCases[] = {
        {u"", {0x00, 0x00}},
        {u"Zo\u00e9", {0x00, 0x03, 'Z', 0x00, 'o', 0x00, 0xE9, 0x00, 0x00, 0x00}},
        {u"\u4e2d", {0x00, 0x01, 0x2D, 0x4E, 0x00, 0x00}},
    };
    for (const Case& oCase : aCases)
    {
        BitStream oStream;
        RakWString(oCase.sText).Serialize(oStream);
        EXPECT_EQ(BytesOf(oStream), oCase.vBytes);

        BitStream oReceived(oCase.vBytes.data(), oCase.vBytes.size());
        // The old text shows that an empty text read back really replaces it.
        RakWString oRead(u"old");
        ASSERT_TRUE(oRead.Deserialize(oReceived));
        EXPECT_EQ(oRead.GetText(), oCase.sText);
        EXPECT_EQ(oReceived.GetNumberOfUnreadBits(), 0u);
    }
}

TEST(RakWStringTest, ATextCutShortAnywhereIsRefusedAndLeftAsItWas)
{
    BitStream oStream;
    RakWString(u"Ana").Serialize(oStream);
    const std::vector<std::uint8_t> vBytes = BytesOf(oStream);
    // Three units take 2 + 6 + 2 = 10 bytes, so 0 to 9 are tried; at 8 only the zero unit is
    // lacking.
    for (std::size_t uHeld = 0; uHeld < vBytes.size(); ++uHeld)
    {
        BitStream oReceived(vBytes.data(), uHeld);
        RakWString oRead(u"old");
        EXPECT_FALSE(oRead.Deserialize(oReceived)) << uHeld << " bytes";
        EXPECT_EQ(oRead.GetText(), u"old");
    }
}

TEST(RakWStringTest, TheLongestTextTravelsWholeAndALongerOneIsCutThere)
{
    const std::u16string sLongest(RakWString::s_uMaxUnits, u'x');
    BitStream oStream;
    RakWString(sLongest + u"yz").Serialize(oStream);
    // Two count bytes, then two for each unit kept and for the zero unit.
    EXPECT_EQ(oStream.GetNumberOfBytesUsed(), 2 + 2 * (RakWString::s_uMaxUnits + 1));
    RakWString oRead;
    ASSERT_TRUE(oRead.Deserialize(oStream));
    EXPECT_EQ(oRead.GetText(), sLongest);
}
