#pragma once
// The history of the peer's traffic for the statistics overlay: one sample per started frame, newest first,
// at most s_uMaxSamples, and the peer's rates of the last second. The session manager makes it with its peer
// when the peer first starts, attaches it last and owns it; the peer's packet hooks count each message's
// bits into the newest sample. Main thread.

#include "Platform/RakNet/PacketLogger.h"
#include "Platform/RakNet/RakNetStatistics.h"

#include <cstdint>
#include <list>
#include <map>

namespace RakNet
{
class RakPeerInterface;
}

class BandwidthLogger : public RakNet::PacketLogger
{
public:
    static constexpr std::uint32_t s_uMaxSamples = 200;

    // One frame's traffic over all connections, of the second before it.
    struct Record
    {
        float m_fSendRate = 0.0f;    // KB/s of user messages pushed
        float m_fReceiveRate = 0.0f; // KB/s of user messages received and processed
        float m_fPacketLoss = 0.0f;  // 0..1
        // The frame's bits by message id, and in all; the hooks count every packet under id 0.
        std::map<std::uint16_t, std::uint32_t> m_mReceivedBits;
        std::map<std::uint16_t, std::uint32_t> m_mSentBits;
        std::uint32_t m_uSentBits = 0;
        std::uint32_t m_uReceivedBits = 0;
    };

    explicit BandwidthLogger(RakNet::RakPeerInterface* pPeer) : m_pPeer(pPeer) {}

    // With a peer, the frame's sample from the peer's statistics, through Push; 0.
    int Sample();
    // The sample goes to the front of the history, the oldest one out past s_uMaxSamples.
    void Push(const Record& oRecord);
    const std::list<Record>& GetHistory() const { return m_lHistory; }
    std::uint32_t GetSampleCount() const { return m_uSampleCount; }
    RakNet::RakPeerInterface* GetPeer() const { return m_pPeer; }

    // Each adds the packet's bits to the newest sample, nothing while the history is empty.
    void OnDirectSocketSend(const char* pData, RakNet::BitSize_t uBitsUsed,
                            const RakNet::SystemAddress& oRemote) override;
    void OnDirectSocketReceive(const char* pData, RakNet::BitSize_t uBitsUsed,
                               const RakNet::SystemAddress& oRemote) override;
    void OnInternalPacket(RakNet::InternalPacket* pPacket, unsigned uFrameNumber,
                          const RakNet::SystemAddress& oRemote, RakNet::TimeMS uTime, bool bIsSend) override;

    // Bytes over the last second, all connections together: user messages pushed, what the transport sent
    // with its framing, user messages received and processed. Only with a peer.
    std::uint64_t GetSendBytesPerSecond();
    std::uint64_t GetActualSendBytesPerSecond();
    std::uint64_t GetReceiveBytesPerSecond();

private:
    std::uint64_t GetLastSecond(RakNet::RNSPerSecondMetrics eMetric);
    void CountBits(RakNet::BitSize_t uBits, bool bIsSend);

    RakNet::RakNetStatistics m_oStatistics; // refreshed by every query
    RakNet::RakPeerInterface* m_pPeer;
    std::list<Record> m_lHistory;
    std::uint32_t m_uSampleCount = 0;
};
