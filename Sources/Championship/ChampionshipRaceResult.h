#pragma once
// One entry of a championship race's results: the race manager hands ten of them to the championship, and
// a race record keeps ten as its stored outcome and ten as its computer reference times. Every field -1
// (none) until filled. A plain value.

#include <cstdint>

struct ChampionshipRaceResult
{
    std::int32_t m_iContender = -1; // the championship contender at the racer's slot
    std::int32_t m_iRank = -1;      // the finishing position, 0 for the winner
    std::int32_t m_iRaceTime = -1;  // ms, 0 for a racer never released
    std::int32_t m_iBestLap = -1;   // ms, -1 for none
};
