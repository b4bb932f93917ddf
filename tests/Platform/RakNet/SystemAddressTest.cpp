/*
 * Checks that a SystemAddress reads dotted text with an optional port and prints it back, and that
 * refused text leaves the address as it was.
 */
#include "Platform/RakNet/SystemAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RakNet::SystemAddress;

TEST(SystemAddressTest, DottedTextReadsWithOrWithoutItsPortAndAnythingElseIsRefused)
{
    SystemAddress oAddress;
    ASSERT_TRUE(oAddress.FromString("192.168.1.20|60001"));
    // The first number is the highest byte: 192, 168, 1, 20 are C0, A8, 01, 14.
    EXPECT_EQ(oAddress.GetBinaryAddress(), 0xC0A80114u);
    EXPECT_EQ(oAddress.GetPort(), 60001);
    EXPECT_EQ(oAddress.ToString(), "192.168.1.20|60001");
    EXPECT_EQ(oAddress.ToString(false), "192.168.1.20");
    EXPECT_EQ(oAddress.ToString(true, ':'), "192.168.1.20:60001");
    // Text without a port changes only the address; 60001 stays from the read above.
    ASSERT_TRUE(oAddress.FromString("127.0.0.1"));
    EXPECT_EQ(oAddress.ToString(), "127.0.0.1|60001");

    for (const std::string& sText :
         std::vector<std::string>{"", "1.2.3", "1.2.3.256", "1.2.3.4|", "1.2.3.4|70000", "1.2.3.4:80",
                                  "a.b.c.d", "1.2.3.4|80x", " 1.2.3.4"})
    {
        SystemAddress oUnchanged(0x01020304u, 5);
        EXPECT_FALSE(oUnchanged.FromString(sText)) << sText;
        EXPECT_EQ(oUnchanged, SystemAddress(0x01020304u, 5)) << sText;
    }
    EXPECT_EQ(SystemAddress(), RakNet::UNASSIGNED_SYSTEM_ADDRESS);
}
