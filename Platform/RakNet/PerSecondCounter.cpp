/*
 * Spreads amounts over ten reused slots, each stamped with the tenth it counts, so no timer has to
 * clear old ones: Add resets a slot it comes back to, and a query skips stale stamps.
 */
#include "Platform/RakNet/PerSecondCounter.h"

namespace RakNet
{

void PerSecondCounter::Add(Time uNow, std::uint64_t uAmount)
{
    const Time uTenth = uNow / s_uSlotMs;
    const std::size_t uSlot = static_cast<std::size_t>(uTenth % s_iSlots);
    if (m_aTenths[uSlot] != uTenth)
    {
        m_aTenths[uSlot] = uTenth;
        m_aAmounts[uSlot] = 0;
    }
    m_aAmounts[uSlot] += uAmount;
    m_uTotal += uAmount;
}

std::uint64_t PerSecondCounter::GetLastSecond(Time uNow) const
{
    const Time uTenth = uNow / s_uSlotMs;
    std::uint64_t uSum = 0;
    for (std::size_t i = 0; i < m_aAmounts.size(); ++i)
    {
        // At 1234 ms the tenth is 12, so stamps 3 to 12 count; stamp 2 is 10 behind and adds
        // nothing.
        uSum += uTenth - m_aTenths[i] < static_cast<Time>(s_iSlots) ? m_aAmounts[i] : 0;
    }
    return uSum;
}

} // namespace RakNet
