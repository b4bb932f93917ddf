/*
 * Keeps a rolling list of traffic samples and adds up the bits of the packets that pass between
 * them. Sample turns the peer's statistics into a new record and Push puts it at the front; the
 * packet hooks go through CountBits, which adds to that front record until the next Push. The rate
 * getters bypass the history: they query the peer anew and overwrite the same statistics buffer
 * that Sample uses.
 */
#include "Common/Racing/Network/BandwidthLogger.h"

#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/SystemAddress.h"

int BandwidthLogger::Sample()
{
    if (m_pPeer == nullptr)
    {
        return 0;
    }
    m_pPeer->GetStatistics(RakNet::UNASSIGNED_SYSTEM_ADDRESS, &m_oStatistics);
    Record oRecord;
    // The metric counts bytes, so 2048 bytes pushed in the last second give a rate of 2.0.
    oRecord.m_fSendRate =
        static_cast<float>(m_oStatistics.valueOverLastSecond[RakNet::USER_MESSAGE_BYTES_PUSHED]) / 1024.0f;
    oRecord.m_fReceiveRate =
        static_cast<float>(m_oStatistics.valueOverLastSecond[RakNet::USER_MESSAGE_BYTES_RECEIVED_PROCESSED]) /
        1024.0f;
    oRecord.m_fPacketLoss = m_oStatistics.packetlossLastSecond;
    Push(oRecord);
    return 0;
}

void BandwidthLogger::Push(const Record& oRecord)
{
    m_lHistory.push_front(oRecord);
    // The count follows the list's length and stops at the limit: with 200 samples held, the new
    // one makes 201, the oldest is dropped and the count stays 200.
    if (m_uSampleCount == s_uMaxSamples)
    {
        m_lHistory.pop_back();
    }
    else
    {
        ++m_uSampleCount;
    }
}

void BandwidthLogger::OnDirectSocketSend(const char* /*pData*/, RakNet::BitSize_t uBitsUsed,
                                         const RakNet::SystemAddress& /*oRemote*/)
{
    CountBits(uBitsUsed, true);
}

void BandwidthLogger::OnDirectSocketReceive(const char* /*pData*/, RakNet::BitSize_t uBitsUsed,
                                            const RakNet::SystemAddress& /*oRemote*/)
{
    CountBits(uBitsUsed, false);
}

void BandwidthLogger::OnInternalPacket(RakNet::InternalPacket* pPacket, unsigned /*uFrameNumber*/,
                                       const RakNet::SystemAddress& /*oRemote*/, RakNet::TimeMS /*uTime*/,
                                       bool bIsSend)
{
    if (pPacket != nullptr)
    {
        CountBits(pPacket->dataBitLength, bIsSend);
    }
}

void BandwidthLogger::CountBits(RakNet::BitSize_t uBits, bool bIsSend)
{
    // Calling front() on an empty list is undefined, so packets that pass before the first sample
    // are left uncounted.
    if (m_lHistory.empty())
    {
        return;
    }
    // The direction picks both the total and the map. The map entry for id 0 starts at zero when
    // first used, so it grows in step with the total.
    Record& oNewest = m_lHistory.front();
    (bIsSend ? oNewest.m_uSentBits : oNewest.m_uReceivedBits) += uBits;
    (bIsSend ? oNewest.m_mSentBits : oNewest.m_mReceivedBits)[0] += uBits;
}

std::uint64_t BandwidthLogger::GetSendBytesPerSecond()
{
    return GetLastSecond(RakNet::USER_MESSAGE_BYTES_PUSHED);
}

std::uint64_t BandwidthLogger::GetActualSendBytesPerSecond()
{
    return GetLastSecond(RakNet::ACTUAL_BYTES_SENT);
}

std::uint64_t BandwidthLogger::GetReceiveBytesPerSecond()
{
    return GetLastSecond(RakNet::USER_MESSAGE_BYTES_RECEIVED_PROCESSED);
}

std::uint64_t BandwidthLogger::GetLastSecond(RakNet::RNSPerSecondMetrics eMetric)
{
    m_pPeer->GetStatistics(RakNet::UNASSIGNED_SYSTEM_ADDRESS, &m_oStatistics);
    return m_oStatistics.valueOverLastSecond[eMetric];
}
