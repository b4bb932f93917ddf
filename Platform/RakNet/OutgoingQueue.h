#pragma once
// The messages a peer has for one system and has not yet handed to the transport, in the order they were
// sent. Flush hands over what may go: a message once it is due (the network simulator may delay it), on an
// ordering channel only after every earlier one on that channel, higher priorities first, within the
// outgoing bandwidth limit. The simulator may lose a hand-over: an unreliable message is then dropped, a
// reliable one waits the resend delay and tries again. Unreliable messages older than the unreliable
// time-out are dropped.

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/PacketPriority.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace RakNet
{

class NetworkSimulator;

struct OutgoingMessage
{
    std::shared_ptr<const std::vector<std::uint8_t>> m_pBytes;
    PacketPriority m_ePriority = HIGH_PRIORITY;
    PacketReliability m_eReliability = RELIABLE;
    std::uint8_t m_uChannel = 0; // the transport's channel: an ordering channel, or s_uUnorderedChannel
    Time m_uQueued = 0;
    Time m_uDue = 0; // not handed over before
};

class OutgoingQueue
{
public:
    static constexpr std::uint8_t s_uUnorderedChannel = NUMBER_OF_ORDERED_STREAMS;

    struct FlushContext
    {
        Time m_uNow = 0;
        NetworkSimulator* m_pSimulator = nullptr;
        Time m_uResendDelay = 100;     // ms
        Time m_uUnreliableTimeout = 0; // ms, 0 for none
        std::function<void(const OutgoingMessage&)> m_fnSend;
        std::function<void(const OutgoingMessage&, bool bResent)> m_fnLost;
    };

    void Push(OutgoingMessage oMessage) { m_oMessages.push_back(std::move(oMessage)); }
    void Flush(const FlushContext& oContext);
    void Clear() { m_oMessages.clear(); }

    // 0 for none.
    void SetBandwidthLimit(std::uint64_t uBitsPerSecond);
    // The last Flush left a message that the bandwidth limit held back.
    bool IsLimitedByBandwidth() const { return m_bLimited; }
    std::uint32_t GetMessageCount(PacketPriority ePriority) const;
    std::size_t GetByteCount(PacketPriority ePriority) const;
    bool IsEmpty() const { return m_oMessages.empty(); }

private:
    // One pass over the messages of priority ePriority or higher; false when the bandwidth ran out.
    bool FlushPass(const FlushContext& oContext, int iPriority);
    void Refill(Time uNow);
    void DropStaleUnreliable(const FlushContext& oContext);

    std::deque<OutgoingMessage> m_oMessages;
    std::uint64_t m_uBitsPerSecond = 0;
    double m_dTokens = 0.0; // bytes the limit still allows now
    Time m_uRefilled = 0;
    bool m_bLimited = false;
};

} // namespace RakNet
