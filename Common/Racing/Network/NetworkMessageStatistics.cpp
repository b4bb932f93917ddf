/*
 * Adds up each message id's bytes in a table indexed by the id less 133, so id 135 uses counter 2.
 */
#include "Common/Racing/Network/NetworkMessageStatistics.h"

void NetworkMessageStatistics::Count(std::uint8_t uId, std::size_t uBytes, RakNet::Time uNow)
{
    if (uId >= s_uFirstId && uId <= s_uLastId)
    {
        m_aCounters[uId - s_uFirstId].Add(uNow, uBytes);
    }
}

std::uint64_t NetworkMessageStatistics::GetBytesPerSecond(std::uint8_t uId, RakNet::Time uNow) const
{
    return uId >= s_uFirstId && uId <= s_uLastId ? m_aCounters[uId - s_uFirstId].GetLastSecond(uNow) : 0;
}
