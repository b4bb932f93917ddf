#pragma once
// One line of a championship's standings as the HUD and the screens read them: a contender, its points and
// its points before the last race. Every field -1 until filled; a reader that finds no earlier points
// leaves the third as it set it. A plain value.

#include <cstdint>

struct ChampionshipStanding
{
    std::int32_t m_iContender = -1;
    std::int32_t m_iPoints = -1;
    std::int32_t m_iPreviousPoints = -1;
};
