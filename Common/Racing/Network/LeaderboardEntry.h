#pragma once
// One downloaded leaderboard row, copied by value: whose it is, the rank, and the board's columns (every
// board of the game has one, the best time in milliseconds).

#include "Common/Racing/Network/LeaderboardValue.h"

#include <cstdint>
#include <string>
#include <vector>

struct LeaderboardEntry
{
    std::uint64_t m_uUserId = 0;
    std::string m_sName; // the user's persona name, display text
    int m_iRank = 0;     // global, from 1
    std::uint8_t m_bLocalPlayer = 0;
    std::vector<LeaderboardValue> m_vColumns;
};
