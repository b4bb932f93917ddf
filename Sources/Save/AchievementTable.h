#pragma once
// The game's 50 achievements: index, Steam API name and the trophy id the engine's profile knows them by.
// The engine object's UnlockAchievement is the one way an achievement is awarded; it reads this table.

#include <cstdint>

// The trophy id of an achievement (index + 7), or -1 for an index outside 0..49.
std::int32_t GetAchievementTrophyId(std::int32_t iIndex);
// The Steam API name of an achievement, or null for an index outside 0..49.
const char* GetAchievementApiName(std::int32_t iIndex);
// Whether an achievement may be awarded now: during a race of the first championship only achievement 14
// can be.
bool IsAchievementAwardable(std::int32_t iIndex, bool bFirstChampionshipRace);
