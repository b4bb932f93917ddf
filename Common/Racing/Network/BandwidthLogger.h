#pragma once
// The history of the peer's traffic for the statistics overlay: one sample per started frame, newest first,
// at most s_uMaxSamples, and the peer's rates of the last second. The session manager makes it with its peer
// when the peer first starts and owns it; it is not attached to the peer, so it sees no packet. Main thread.

#include "Platform/RakNet/PluginInterface2.h"
#include "Platform/RakNet/RakNetStatistics.h"

#include <cstdint>
#include <list>

namespace RakNet
{
class RakPeerInterface;
}

class BandwidthLogger : public RakNet::PluginInterface2
{
public:
    static constexpr std::uint32_t s_uMaxSamples = 200;

    // One frame's traffic over all connections, of the second before it.
    struct Record
    {
        float m_fSendRate = 0.0f;    // KB/s of user messages pushed
        float m_fReceiveRate = 0.0f; // KB/s of user messages received and processed
        float m_fPacketLoss = 0.0f;  // 0..1
    };

    explicit BandwidthLogger(RakNet::RakPeerInterface* pPeer) : m_pPeer(pPeer) {}

    // With a peer, the frame's sample goes to the front of the history, the oldest one out past
    // s_uMaxSamples; 0.
    int Sample();
    const std::list<Record>& GetHistory() const { return m_lHistory; }
    std::uint32_t GetSampleCount() const { return m_uSampleCount; }
    RakNet::RakPeerInterface* GetPeer() const { return m_pPeer; }

    // Bytes over the last second, all connections together: user messages pushed, what the transport sent
    // with its framing, user messages received and processed. Only with a peer.
    std::uint64_t GetSendBytesPerSecond();
    std::uint64_t GetActualSendBytesPerSecond();
    std::uint64_t GetReceiveBytesPerSecond();

private:
    std::uint64_t GetLastSecond(RakNet::RNSPerSecondMetrics eMetric);

    RakNet::RakNetStatistics m_oStatistics; // refreshed by every query
    RakNet::RakPeerInterface* m_pPeer;
    std::list<Record> m_lHistory;
    std::uint32_t m_uSampleCount = 0;
};
