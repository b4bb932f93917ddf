// The stand-in between processes: this test's peer and probe peers in processes of their own
// (raknet_probe), one of them killed.

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tests/Support/ChildProcess.h"
#include "tests/Support/PeerPump.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

using namespace RakNet;
using namespace std::chrono_literals;
using Corvane::Core::Testing::ChildProcess;

TEST(RakNetProcessTest, AConnectionBetweenProcessesClosesWithNoticeOrIsLostTenSecondsAfterAKill)
{
    Testing::PeerPump oPump;
    RakPeerInterface* pHost = oPump.Start();
    ASSERT_NE(pHost, nullptr);
    const std::string sPort = std::to_string(pHost->GetMyBoundAddress().GetPort());

    // This probe closes with notice as soon as it is accepted, then ends by itself.
    ChildProcess oLeaver(GW_RAKNET_PROBE, {"connect", sPort, "close"}, {});
    ASSERT_TRUE(oPump.PumpUntil([&] { return oPump.Count(pHost, ID_DISCONNECTION_NOTIFICATION) == 1; }, 5s))
        << oLeaver.GetOutput();
    // 16 is the accepted notice, which the probe prints with the guid of the peer it reached, here
    // the host's.
    EXPECT_TRUE(oLeaver.WaitForOutput("packet 16 " + pHost->GetMyGUID().ToString(), 1s))
        << oLeaver.GetOutput();
    EXPECT_EQ(oLeaver.Wait(5s), 0);
    EXPECT_EQ(oPump.Count(pHost, ID_NEW_INCOMING_CONNECTION), 1);

    ChildProcess oKilled(GW_RAKNET_PROBE, {"connect", sPort}, {});
    // The count includes the first probe's connection, so the second one brings it to 2.
    ASSERT_TRUE(oPump.PumpUntil([&] { return oPump.Count(pHost, ID_NEW_INCOMING_CONNECTION) == 2; }, 5s))
        << oKilled.GetOutput();
    // Waiting for the probe's own notice makes sure that the kill hits a connection both sides
    // have reported.
    ASSERT_TRUE(oKilled.WaitForOutput("packet 16", 2s));
    // SIGKILL cannot be caught, so the probe has no chance to send a closing notice and the host
    // hears only silence.
    oKilled.Signal(SIGKILL);
    const auto oKilledAt = std::chrono::steady_clock::now();
    // A death by signal is reported as 128 plus the signal's number, here 128 + 9 = 137.
    EXPECT_EQ(oKilled.Wait(2s), 128 + SIGKILL);
    ASSERT_TRUE(oPump.PumpUntil([&] { return oPump.Count(pHost, ID_CONNECTION_LOST) == 1; }, 13s));
    // The packet's own arrival time is used, so the test's polling adds nothing to the
    // measurement.
    const auto oTook = oPump.Find(pHost, ID_CONNECTION_LOST)->m_oWhen - oKilledAt;
    EXPECT_GE(oTook, 9s);
    EXPECT_LE(oTook, 11s);
    EXPECT_EQ(pHost->NumberOfConnections(), 0);
}
