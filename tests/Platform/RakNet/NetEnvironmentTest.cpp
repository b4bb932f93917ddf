/*
 * Sets environment variables, takes a snapshot of them with Read and checks what the snapshot
 * answers about ports, the broadcast address, the seed and the trace path. The order matters: a
 * test sets its variables first and reads afterwards. Values that cannot be used fall back to the
 * defaults and are named on stderr.
 */
#include "Platform/RakNet/NetEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

using RakNet::NetEnvironment;

namespace
{

class NetEnvironmentTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The variables belong to the whole process, so a value left behind would leak into the
        // next test.
        for (const char* szName : {"GW_NET_PORT_BASE", "GW_NET_SEED", "GW_NET_BROADCAST", "GW_NET_TRACE"})
        {
            ::unsetenv(szName);
        }
    }
};

TEST_F(NetEnvironmentTest, WithoutVariablesTheGamesPortsAndBroadcastAreTheWires)
{
    const NetEnvironment oEnvironment = NetEnvironment::Read();
    EXPECT_EQ(oEnvironment.ToWirePort(60003), 60003);
    EXPECT_EQ(oEnvironment.ToGamePort(60003), 60003);
    EXPECT_EQ(oEnvironment.MapHost("255.255.255.255"), "255.255.255.255");
    EXPECT_FALSE(oEnvironment.GetSeed());
    EXPECT_TRUE(oEnvironment.GetTracePath().empty());
}

TEST_F(NetEnvironmentTest, ThePortBaseMovesTheGamesFivePortsBothWays)
{
    ::setenv("GW_NET_PORT_BASE", "31000", 1);
    ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
    const NetEnvironment oEnvironment = NetEnvironment::Read();
    struct Case
    {
        std::uint16_t m_uGame;
        std::uint16_t m_uWire;
    };
    // With the base at 31000, game port 60004 becomes 31000 + (60004 - 60000) = 31004 and maps
    // back the same way. 12345 lies outside the range and passes through unchanged.
    for (const Case& oCase : {Case{60000, 31000}, Case{60004, 31004}, Case{12345, 12345}})
    {
        EXPECT_EQ(oEnvironment.ToWirePort(oCase.m_uGame), oCase.m_uWire);
        EXPECT_EQ(oEnvironment.ToGamePort(oCase.m_uWire), oCase.m_uGame);
    }
    // 60005 and 31005 are the first ports past the five, so they guard the upper end of the range.
    EXPECT_EQ(oEnvironment.ToWirePort(60005), 60005);
    EXPECT_EQ(oEnvironment.ToGamePort(31005), 31005);
    EXPECT_EQ(oEnvironment.MapHost("255.255.255.255"), "127.0.0.1");
    EXPECT_EQ(oEnvironment.MapHost("10.0.0.1"), "10.0.0.1");
}

TEST_F(NetEnvironmentTest, ASeedGivesEachPeerItsOwnGuidTheSameEveryRun)
{
    ::setenv("GW_NET_SEED", "47", 1);
    const NetEnvironment oEnvironment = NetEnvironment::Read();
    // Two separate reads with the same seed must agree, so a guid depends on the seed and the
    // index, not on earlier draws.
    EXPECT_EQ(oEnvironment.DrawGuid(0), NetEnvironment::Read().DrawGuid(0));
    EXPECT_NE(oEnvironment.DrawGuid(0), oEnvironment.DrawGuid(1));
    ::setenv("GW_NET_SEED", "48", 1);
    EXPECT_NE(NetEnvironment::Read().DrawGuid(0), oEnvironment.DrawGuid(0));
}

TEST_F(NetEnvironmentTest, AValueThatDoesNotReadKeepsTheDefault)
{
    ::setenv("GW_NET_PORT_BASE", "65533", 1);
    ::setenv("GW_NET_SEED", "-3", 1);
    ::setenv("GW_NET_BROADCAST", "everyone", 1);
    // Read reports while it parses, so the capture has to surround it. The base 65533 is refused
    // although it is a valid port itself: the fifth port would be 65533 + 4 = 65537, past 65535.
    testing::internal::CaptureStderr();
    const NetEnvironment oEnvironment = NetEnvironment::Read();
    const std::string sErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(oEnvironment.ToWirePort(60000), 60000);
    EXPECT_FALSE(oEnvironment.GetSeed());
    EXPECT_EQ(oEnvironment.MapHost("255.255.255.255"), "255.255.255.255");
    EXPECT_NE(sErrors.find("GW_NET_PORT_BASE"), std::string::npos);
    EXPECT_NE(sErrors.find("GW_NET_SEED"), std::string::npos);
    EXPECT_NE(sErrors.find("GW_NET_BROADCAST"), std::string::npos);
}

} // namespace
