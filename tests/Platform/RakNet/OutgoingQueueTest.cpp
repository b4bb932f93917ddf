/*
 * Pushes named messages into the queue and flushes it at chosen times, so order, delay, loss and
 * bandwidth can be checked without a network. The fixture's Flush passes the time, an optional
 * simulator and two callbacks to the queue, and returns the names sent as one string. What a flush
 * does not send stays queued for a later one, apart from unreliable messages that were lost.
 */
#include "Platform/RakNet/OutgoingQueue.h"

#include "Platform/RakNet/NetworkSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace RakNet;

namespace
{

class OutgoingQueueTest : public testing::Test
{
protected:
    void Push(const std::string& sName, PacketPriority ePriority, PacketReliability eReliability,
              std::uint8_t uChannel, Time uDue = 0)
    {
        OutgoingMessage oMessage;
        oMessage.m_pBytes = std::make_shared<const std::vector<std::uint8_t>>(sName.begin(), sName.end());
        oMessage.m_ePriority = ePriority;
        oMessage.m_eReliability = eReliability;
        oMessage.m_uChannel = uChannel;
        oMessage.m_uDue = uDue;
        m_oQueue.Push(oMessage);
    }

    // The names handed over by one flush at uNow, in order.
    std::string Flush(Time uNow, NetworkSimulator* pSimulator = nullptr)
    {
        OutgoingQueue::FlushContext oContext;
        oContext.m_uNow = uNow;
        oContext.m_pSimulator = pSimulator;
        // A lost reliable message becomes due again this long after the flush that lost it.
        oContext.m_uResendDelay = 100;
        std::string sSent;
        // The space after each name keeps names apart and adds one character per message to the
        // result's size.
        oContext.m_fnSend = [&sSent](const OutgoingMessage& oMessage)
        { sSent += std::string(oMessage.m_pBytes->begin(), oMessage.m_pBytes->end()) + " "; };
        oContext.m_fnLost = [this](const OutgoingMessage&, bool bResent) { m_iLost += bResent ? 100 : 1; };
        m_oQueue.Flush(oContext);
        return sSent;
    }

    OutgoingQueue m_oQueue;
    int m_iLost = 0; // reliable losses count 100, unreliable ones 1
};

// Higher priorities go first, but never ahead of an earlier message on their own ordering channel.
TEST_F(OutgoingQueueTest, HigherPrioritiesGoFirstButAChannelKeepsItsOrder)
{
    Push("low0", LOW_PRIORITY, RELIABLE_ORDERED, 0);
    Push("high0", HIGH_PRIORITY, RELIABLE_ORDERED, 0);
    Push("low1", LOW_PRIORITY, RELIABLE_ORDERED, 1);
    Push("high2", HIGH_PRIORITY, RELIABLE_ORDERED, 2);
    Push("medium-unordered", MEDIUM_PRIORITY, RELIABLE, OutgoingQueue::s_uUnorderedChannel);
    Push("immediate1", IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 1);
    // At first low0, low1, high2 and the unordered message head their channels. high2 and the
    // medium one win by priority, then low0, pushed before low1. That frees high0, which outranks
    // low1, and immediate1 has to wait for low1 on channel 1.
    EXPECT_EQ(Flush(0), "high2 medium-unordered low0 high0 low1 immediate1 ");
    EXPECT_TRUE(m_oQueue.IsEmpty());
}

TEST_F(OutgoingQueueTest, AMessageWaitsUntilItIsDueAndHoldsBackItsChannel)
{
    Push("late0", HIGH_PRIORITY, RELIABLE_ORDERED, 0, 50);
    Push("next0", HIGH_PRIORITY, RELIABLE_ORDERED, 0);
    Push("other1", HIGH_PRIORITY, RELIABLE_ORDERED, 1);
    EXPECT_EQ(m_oQueue.GetMessageCount(HIGH_PRIORITY), 3u);
    // The names are 5, 5 and 6 bytes long. A message that is not due yet counts as well.
    EXPECT_EQ(m_oQueue.GetByteCount(HIGH_PRIORITY), 16u);
    // next0 is already due, but sending it would overtake late0 on channel 0.
    EXPECT_EQ(Flush(10), "other1 ");
    EXPECT_EQ(Flush(50), "late0 next0 ");
}

// A lost hand-over drops an unreliable message and sends a reliable one again after the resend delay.
TEST_F(OutgoingQueueTest, ALostUnreliableMessageIsGoneAndAReliableOneGoesAgain)
{
    NetworkSimulator oAlwaysLost;
    oAlwaysLost.Apply(1.0f, 0, 0);
    Push("unreliable", HIGH_PRIORITY, UNRELIABLE, OutgoingQueue::s_uUnorderedChannel);
    Push("reliable0", HIGH_PRIORITY, RELIABLE_ORDERED, 0);
    Push("after0", HIGH_PRIORITY, RELIABLE_ORDERED, 0);
    EXPECT_EQ(Flush(0, &oAlwaysLost), "");
    // 1 for the unreliable message and 100 for reliable0. after0 was not tried behind it,
    // otherwise the sum would be 201.
    EXPECT_EQ(m_iLost, 101);
    // No simulator takes part from here on, so only the resend delay of 100 holds the messages
    // back.
    EXPECT_EQ(Flush(99), "");
    EXPECT_EQ(Flush(100), "reliable0 after0 ");
}

TEST_F(OutgoingQueueTest, TheBandwidthLimitHoldsMessagesBackUntilItAllowsThem)
{
    const Time uStart = GetTime();
    m_oQueue.SetBandwidthLimit(8 * 2000); // 2000 bytes a second, a burst of one 1400-byte datagram
    for (int i = 0; i < 3; ++i)
    {
        Push(std::string(700, static_cast<char>('a' + i)), HIGH_PRIORITY, RELIABLE_ORDERED, 0);
    }
    // Two messages of 700 bytes use up the burst of 1400; 701 counts the space that Flush adds.
    EXPECT_EQ(Flush(uStart).size(), 2 * 701u);
    EXPECT_TRUE(m_oQueue.IsLimitedByBandwidth());
    EXPECT_EQ(Flush(uStart + 100), "");
    // After 100 ms only 200 bytes have been earned, too few for 700; after 400 ms it is 800.
    EXPECT_EQ(Flush(uStart + 400).size(), 701u);
    EXPECT_FALSE(m_oQueue.IsLimitedByBandwidth());
}

} // namespace
