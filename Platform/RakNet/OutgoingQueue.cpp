/*
 * Decides which queued messages reach the transport now. Flush drops expired unreliable messages,
 * credits a token bucket with the bytes earned since the last refill, then walks the deque once
 * per priority level. Messages leave through the callbacks of the FlushContext, and those that
 * stay keep their push order, on which the ordering within a channel rests.
 */
#include "Platform/RakNet/OutgoingQueue.h"

#include "Platform/RakNet/NetworkSimulator.h"

#include <algorithm>
#include <bitset>

namespace RakNet
{

namespace
{

// A burst the limit lets through at once: a tenth of a second of it, but at least one whole datagram.
double GetBurstBytes(std::uint64_t uBitsPerSecond)
{
    // Dividing by 80 turns bits per second into bytes per tenth of a second: 1,000,000 gives
    // 12,500, while 80,000 gives 1,000 and is raised to 1,400.
    return std::max(static_cast<double>(uBitsPerSecond) / 80.0, 1400.0);
}

bool IsReliable(PacketReliability eReliability)
{
    return eReliability == RELIABLE || eReliability == RELIABLE_ORDERED || eReliability == RELIABLE_SEQUENCED;
}

// A message that stays holds back the later ones of its ordering channel.
void Block(std::bitset<NUMBER_OF_ORDERED_STREAMS>& oBlocked, const OutgoingMessage& oMessage)
{
    if (oMessage.m_uChannel < NUMBER_OF_ORDERED_STREAMS)
    {
        oBlocked.set(oMessage.m_uChannel);
    }
}

} // namespace

void OutgoingQueue::SetBandwidthLimit(std::uint64_t uBitsPerSecond)
{
    m_uBitsPerSecond = uBitsPerSecond;
    // A new limit starts with a full bucket, so the first burst goes without waiting.
    m_dTokens = uBitsPerSecond > 0 ? GetBurstBytes(uBitsPerSecond) : 0.0;
    m_uRefilled = GetTime();
}

void OutgoingQueue::Refill(Time uNow)
{
    if (m_uBitsPerSecond == 0)
    {
        return;
    }
    const double dElapsed = uNow > m_uRefilled ? static_cast<double>(uNow - m_uRefilled) : 0.0;
    // The divisor 8000 is 8 bits times 1000 ms: at 80,000 bits per second, 50 ms add 500 bytes.
    // The cap keeps an idle spell from saving up more than one burst.
    m_dTokens = std::min(m_dTokens + dElapsed * static_cast<double>(m_uBitsPerSecond) / 8000.0,
                         GetBurstBytes(m_uBitsPerSecond));
    m_uRefilled = uNow;
}

void OutgoingQueue::DropStaleUnreliable(const FlushContext& oContext)
{
    if (oContext.m_uUnreliableTimeout == 0)
    {
        return;
    }
    std::erase_if(m_oMessages,
                  [&oContext](const OutgoingMessage& oMessage)
                  {
                      return !IsReliable(oMessage.m_eReliability) &&
                             oContext.m_uNow - oMessage.m_uQueued > oContext.m_uUnreliableTimeout;
                  });
}

void OutgoingQueue::Flush(const FlushContext& oContext)
{
    DropStaleUnreliable(oContext);
    Refill(oContext.m_uNow);
    m_bLimited = false;
    // Lower numbers are more urgent. Each pass admits one more level and starts again from the
    // front.
    for (int iPriority = IMMEDIATE_PRIORITY; iPriority < NUMBER_OF_PRIORITIES && !m_oMessages.empty();
         ++iPriority)
    {
        if (!FlushPass(oContext, iPriority))
        {
            m_bLimited = true;
            return;
        }
    }
}

bool OutgoingQueue::FlushPass(const FlushContext& oContext, int iPriority)
{
    // Blocking lasts for one pass only, because a message that stays in this pass may go in the
    // next.
    std::bitset<NUMBER_OF_ORDERED_STREAMS> oBlocked;
    for (auto it = m_oMessages.begin(); it != m_oMessages.end();)
    {
        const bool bOrdered = it->m_uChannel < NUMBER_OF_ORDERED_STREAMS;
        if (bOrdered && oBlocked.test(it->m_uChannel))
        {
            ++it;
            continue;
        }
        const double dSize = static_cast<double>(it->m_pBytes->size());
        // If a low priority message precedes a high priority one on the same channel, the high one
        // waits for the low pass, and then both go in order.
        if (it->m_ePriority > iPriority || it->m_uDue > oContext.m_uNow)
        {
            Block(oBlocked, *it);
            ++it;
            continue;
        }
        // Asking for no more than a full burst lets an oversized message go at all: 5,000 bytes
        // against a full bucket of 1,400 leave -3,600, which later refills must pay back. Stopping
        // the whole flush here keeps smaller or less urgent messages from overtaking the one held
        // back.
        if (m_uBitsPerSecond > 0 && m_dTokens < std::min(dSize, GetBurstBytes(m_uBitsPerSecond)))
        {
            return false;
        }
        if (oContext.m_pSimulator != nullptr && oContext.m_pSimulator->DrawLoss())
        {
            const bool bResend = IsReliable(it->m_eReliability);
            // The callback gets a reference into the deque, so it must run before the erase.
            oContext.m_fnLost(*it, bResend);
            if (!bResend)
            {
                it = m_oMessages.erase(it);
                continue;
            }
            // Moving the due time on also keeps the later passes of this flush from retrying at
            // once. A lost hand-over costs no tokens.
            it->m_uDue = oContext.m_uNow + oContext.m_uResendDelay;
            Block(oBlocked, *it);
            ++it;
            continue;
        }
        m_dTokens -= m_uBitsPerSecond > 0 ? dSize : 0.0;
        oContext.m_fnSend(*it);
        it = m_oMessages.erase(it);
    }
    return true;
}

std::uint32_t OutgoingQueue::GetMessageCount(PacketPriority ePriority) const
{
    return static_cast<std::uint32_t>(std::count_if(m_oMessages.begin(), m_oMessages.end(),
                                                    [ePriority](const OutgoingMessage& oMessage)
                                                    { return oMessage.m_ePriority == ePriority; }));
}

std::size_t OutgoingQueue::GetByteCount(PacketPriority ePriority) const
{
    std::size_t uBytes = 0;
    for (const OutgoingMessage& oMessage : m_oMessages)
    {
        uBytes += oMessage.m_ePriority == ePriority ? oMessage.m_pBytes->size() : 0;
    }
    return uBytes;
}

} // namespace RakNet
