/*
 * Checks that equal texts share one id, case included, and that a CRC-32 function gives the usual
 * values.
 */
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/Crc32StringCompute.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::Core::Crc32StringCompute;
using Corvane::Core::StringId;

TEST(StringIdTest, EqualTextsGiveTheSameIdentity)
{
    std::string sBuilt = std::string("Truck") + "Type";
    StringId oA("TruckType");
    StringId oB(sBuilt);
    EXPECT_EQ(oA, oB);
    // The pointers are compared, not the characters: both ids use one stored text, although sBuilt
    // has a buffer of its own.
    EXPECT_EQ(oA.c_str(), oB.c_str());
    EXPECT_NE(oA, StringId("trucktype"));
}

TEST(StringIdTest, EmptyIdsAreOneId)
{
    EXPECT_EQ(StringId(), StringId::s_empty);
    EXPECT_EQ(StringId(""), StringId::s_empty);
    EXPECT_EQ(StringId(static_cast<const char*>(nullptr)), StringId::s_empty);
    EXPECT_TRUE(StringId::s_empty.IsEmpty());
}

TEST(Crc32StringComputeTest, MatchesTheStandardCheckValues)
{
    struct Case
    {
        const char* szText;
        std::uint32_t uCrc;
    };
    // "123456789" is the customary CRC-32 check input.
    const Case aCases[] = {{"", 0x00000000u}, {"123456789", 0xCBF43926u}, {"a", 0xE8B7BE43u}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(Crc32StringCompute(oCase.szText), oCase.uCrc) << oCase.szText;
    }
}
