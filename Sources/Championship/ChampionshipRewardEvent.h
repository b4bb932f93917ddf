#pragma once
// One pending reward of a championship's queue of ten, which the screens announce one by one before paying
// it: credits, the position it refers to and what it is for. A plain value, saved as it stands.

#include "Sources/Championship/ChampionshipRewardType.h"

#include <cstdint>

struct ChampionshipRewardEvent
{
    std::int32_t m_iAmount = 0;            // credits
    std::int32_t m_iIndex = -1;            // finishing or standings position, 0 first; -1 empty
    std::int32_t m_iType = E_REWARD_EMPTY; // a ChampionshipRewardType

    bool IsEmpty() const { return m_iType == E_REWARD_EMPTY; }
};
