#include "Sources/Tuning/TruckUpgradeSlot.h"

const TruckUpgradeData* TruckUpgradeSlot::GetUpgrade(unsigned int uRank) const
{
    if (m_uCount == 0 || m_uCount > s_uRankCount)
    {
        return nullptr;
    }
    for (unsigned int uOffered = 0; uOffered < m_uCount; ++uOffered)
    {
        if (m_apUpgrades[uOffered] == nullptr || m_apUpgrades[uOffered]->m_uElement != m_uElement)
        {
            return nullptr;
        }
    }
    return uRank < m_uCount ? m_apUpgrades[uRank] : nullptr;
}
