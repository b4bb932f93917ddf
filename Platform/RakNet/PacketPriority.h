#pragma once
// How urgently and how safely a message travels.
// Priority: an IMMEDIATE message leaves at once, together with everything queued before it to the same
// system; the others leave at the peer's next service (its next Receive, or before a sleep), higher
// priorities first. Messages on one ordering channel always leave in the order they were sent.
// Reliability: UNRELIABLE may be lost or come out of order; UNRELIABLE_SEQUENCED may be lost, and an older
// one never follows a newer one on its channel; RELIABLE arrives, in any order; RELIABLE_ORDERED arrives in
// the order sent on its channel; RELIABLE_SEQUENCED arrives, newest last on its channel.

namespace RakNet
{

enum PacketPriority
{
    IMMEDIATE_PRIORITY = 0,
    HIGH_PRIORITY = 1,
    MEDIUM_PRIORITY = 2,
    LOW_PRIORITY = 3,
    NUMBER_OF_PRIORITIES = 4
};

enum PacketReliability
{
    UNRELIABLE = 0,
    UNRELIABLE_SEQUENCED = 1,
    RELIABLE = 2,
    RELIABLE_ORDERED = 3,
    RELIABLE_SEQUENCED = 4,
    NUMBER_OF_RELIABILITIES = 5
};

// Ordering channels 0 to 31; a channel outside is taken as 0.
constexpr int NUMBER_OF_ORDERED_STREAMS = 32;

} // namespace RakNet
