#pragma once
// One local player's way towards the achievements: the counters and marks that lead to some of them and
// the flag of every achievement unlocked. The engine object holds one per local player; race results,
// trucks and the championship write it, and the save record copies it.

#include <cstdint>
#include <type_traits>

constexpr std::int32_t s_iAchievementCount = 50;

struct PlayerProgress
{
    // Podium finishes in championship races outside the first championship (achievement 3 at 15).
    std::int32_t m_iCounter1 = 0;
    // Trucks this player has destroyed (achievement 9 at 5, 10 at 15).
    std::int32_t m_iCounter2 = 0;
    // Online races run by player 1; player 2's stays 0 (achievements 46, 47, 48 at 5, 10, 25).
    std::int32_t m_iCounter3 = 0;
    // Online races won in a row (achievement 49 at 5).
    std::int32_t m_iCounter4 = 0;
    // The truck model chosen as the first truck; -1 until one is chosen.
    std::int32_t m_iCounter5 = -1;
    // Mark m: a championship race was recorded with truck model m (marks 0-3 and 5 give achievement 20).
    std::uint8_t m_aMarks[6] = {};
    // 1 once achievement i is unlocked.
    std::uint8_t m_aUnlocked[s_iAchievementCount] = {};
};

// The save record copies the record byte for byte.
static_assert(sizeof(PlayerProgress) == 76 && std::is_trivially_copyable_v<PlayerProgress>);
