#pragma once
// The upgrades one truck model is offered in one element, by rank: a slot counts only when every rank it
// offers is there. A plain value in the race manager's grid of six models by 28 elements, filled from the
// upgrade presets when the race manager is created; the records belong to the race manager's table.

#include "Sources/Tuning/TruckUpgradeData.h"

class TruckUpgradeSlot
{
public:
    static constexpr unsigned int s_uRankCount = 6;

    // The upgrade of that rank when the slot is complete (ranks offered, each present and of the slot's
    // element) and the rank is offered; otherwise null.
    const TruckUpgradeData* GetUpgrade(unsigned int uRank) const;

    unsigned int m_uCount = 0; // ranks offered; 0 is none
    unsigned int m_uElement = TruckUpgradeData::s_uElementCount;
    unsigned int m_uCategory = TruckUpgradeData::s_uCategoryCount;
    const TruckUpgradeData* m_apUpgrades[s_uRankCount] = {}; // by rank
};
