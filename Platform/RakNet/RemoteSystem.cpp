/*
 * Keeps the state of one connection with its traffic counters, and frees the early packets it
 * still holds when it goes. Counts are added as traffic passes; FillStatistics joins them with the
 * send queue's and the ENet link's figures on request.
 */
#include "Platform/RakNet/RemoteSystem.h"

#include "Platform/RakNet/PacketAllocator.h"

#include <enet/enet.h>

#include <algorithm>

namespace RakNet
{

// The side that opened the link decides the first state: an incoming system has yet to say hello,
// an outgoing one has yet to connect.
RemoteSystem::RemoteSystem(_ENetPeer* pLink, const SystemAddress& oAddress, bool bIncoming, Time uDeadline)
    : m_pLink(pLink), m_oAddress(oAddress), m_eState(bIncoming ? E_STATE_AWAITING_HELLO : E_STATE_CONNECTING),
      m_bIncoming(bIncoming), m_uDeadline(uDeadline)
{
}

RemoteSystem::~RemoteSystem()
{
    for (Packet* pPacket : m_vEarlyPackets)
    {
        PacketAllocator::Free(pPacket);
    }
}

void RemoteSystem::Count(RNSPerSecondMetrics eMetric, Time uNow, std::uint64_t uBytes)
{
    m_aCounters[static_cast<std::size_t>(eMetric)].Add(uNow, uBytes);
}

void RemoteSystem::CountHandOver(Time uNow, bool bLost)
{
    m_oHandOvers.Add(uNow, 1);
    // Each hand-over enters both counters, as 0 here when it got through, so their quotient is the
    // share lost: 1 of 4 gives 0.25.
    m_oLosses.Add(uNow, bLost ? 1 : 0);
}

// The loss is the larger of two estimates of the same link: the simulator's losses among this peer's
// hand-overs, and the transport's own measure of its reliable datagrams.
void RemoteSystem::FillStatistics(Time uNow, RakNetStatistics& oStatistics) const
{
    for (std::size_t i = 0; i < m_aCounters.size(); ++i)
    {
        oStatistics.valueOverLastSecond[i] = m_aCounters[i].GetLastSecond(uNow);
        oStatistics.runningTotal[i] = m_aCounters[i].GetTotal();
    }
    oStatistics.connectionStartTime = m_uConnectedAt;
    for (int iPriority = 0; iPriority < NUMBER_OF_PRIORITIES; ++iPriority)
    {
        const auto ePriority = static_cast<PacketPriority>(iPriority);
        oStatistics.messageInSendBuffer[iPriority] = m_oQueue.GetMessageCount(ePriority);
        oStatistics.bytesInSendBuffer[iPriority] = static_cast<double>(m_oQueue.GetByteCount(ePriority));
    }
    oStatistics.isLimitedByOutgoingBandwidthLimit = m_oQueue.IsLimitedByBandwidth();
    // ENet keeps the loss as a whole number out of the scale, so half the scale gives 0.5; without
    // a link it is 0.
    const float fLinkLoss = m_pLink != nullptr ? static_cast<float>(m_pLink->packetLoss) /
                                                     static_cast<float>(ENET_PEER_PACKET_LOSS_SCALE)
                                               : 0.0f;
    oStatistics.isLimitedByCongestionControl =
        m_pLink != nullptr && m_pLink->reliableDataInTransit >= m_pLink->windowSize;
    const std::uint64_t uSent = m_oHandOvers.GetLastSecond(uNow);
    // With no hand-over in the last second there is nothing to divide by, and the loss is 0.
    const float fSecondLoss =
        uSent > 0 ? static_cast<float>(m_oLosses.GetLastSecond(uNow)) / static_cast<float>(uSent) : 0.0f;
    const std::uint64_t uTotal = m_oHandOvers.GetTotal();
    const float fTotalLoss =
        uTotal > 0 ? static_cast<float>(m_oLosses.GetTotal()) / static_cast<float>(uTotal) : 0.0f;
    oStatistics.packetlossLastSecond = std::max(fSecondLoss, fLinkLoss);
    // ENet's one figure serves for both spans: with 5 of 100 hand-overs lost in all and a link
    // loss of 0.02, the total is 0.05.
    oStatistics.packetlossTotal = std::max(fTotalLoss, fLinkLoss);
}

} // namespace RakNet
