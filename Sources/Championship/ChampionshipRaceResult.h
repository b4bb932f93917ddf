#pragma once
// One racer's entry of a championship race's results, as the race manager hands them to the championship:
// every field -1 until filled. A plain value.

#include <cstdint>

struct ChampionshipRaceResult
{
    std::int32_t m_iContender = -1; // the championship contender at the racer's slot
    std::int32_t m_iRank = -1;      // 0 for the winner
    std::int32_t m_iRaceTime = -1;  // ms, 0 for a racer never released
    std::int32_t m_iBestLap = -1;   // ms, -1 for none
};
