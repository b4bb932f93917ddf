#pragma once
// A connection's traffic as the peer counts it, or the sum over every connection. Byte counts are of
// messages (their bytes as sent) except the ACTUAL ones, which add the transport's framing as estimated.
// "Last second" values slide: they cover the second before the query.

#include <cstdint>

#include "Platform/RakNet/PacketPriority.h"

namespace RakNet
{

enum RNSPerSecondMetrics
{
    USER_MESSAGE_BYTES_PUSHED,             // given to Send
    USER_MESSAGE_BYTES_SENT,               // handed to the transport
    USER_MESSAGE_BYTES_RESENT,             // lost by the network simulator and sent again
    USER_MESSAGE_BYTES_RECEIVED_PROCESSED, // received and handed to the user
    USER_MESSAGE_BYTES_RECEIVED_IGNORED,   // received and dropped (not the user's to see)
    ACTUAL_BYTES_SENT,
    ACTUAL_BYTES_RECEIVED,
    RNS_PER_SECOND_METRICS_COUNT
};

struct RakNetStatistics
{
    std::uint64_t valueOverLastSecond[RNS_PER_SECOND_METRICS_COUNT] = {};
    std::uint64_t runningTotal[RNS_PER_SECOND_METRICS_COUNT] = {};
    std::uint64_t connectionStartTime = 0; // ms, GetTimeMS when the connection was made
    // Sending waits for the transport's window (its reliable data in flight fills it).
    bool isLimitedByCongestionControl = false;
    // Sending waits for the outgoing bandwidth limit.
    bool isLimitedByOutgoingBandwidthLimit = false;
    std::uint64_t BPSLimitByOutgoingBandwidthLimit = 0; // bits per second, 0 for none
    // Messages not yet handed to the transport, by priority.
    std::uint32_t messageInSendBuffer[NUMBER_OF_PRIORITIES] = {};
    double bytesInSendBuffer[NUMBER_OF_PRIORITIES] = {};
    // Fraction 0..1 of the datagrams lost: over the last second, and since the connection was made.
    float packetlossLastSecond = 0.0f;
    float packetlossTotal = 0.0f;
};

} // namespace RakNet
