#pragma once
// One line of a championship's standings as the championship keeps and saves them: a contender and the
// points gathered. Ten per standings; {-1, -1} in an empty save record. A plain value.

#include <cstdint>

struct ChampionshipStandingEntry
{
    std::int32_t m_iContender = -1;
    std::int32_t m_iPoints = -1;
};
