#pragma once
// One local player's statistics, as the statistics screen shows them. The engine object holds one block
// per local player; the frame hook, the race rules, the race results, the trucks and the championship
// write it, and the save record copies it unchanged.

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct PlayerStatistics
{
    float m_fTimeSpentRacing = 0.0f;   // seconds, grown by the frame hook while the race runs
    std::uint32_t m_uRacesRun = 0;     // not counting races of the first championship
    float m_fDistanceDriven = 0.0f;    // metres; the statistics screen shows km
    std::uint32_t m_uDeaths = 0;       // own truck destroyed
    std::uint32_t m_uEliminations = 0; // other trucks destroyed
    std::uint32_t m_aRacesPerTruckModel[6] = {};
    // Row: the race's position among the race manager's circuits; column: the path index.
    std::uint32_t m_aRacesPerCircuitTrack[13][9] = {};
    std::uint32_t m_uChampionshipProgress = 0; // percent
    std::uint32_t m_uChampionshipParticipations = 0;
    std::uint32_t m_uPodiums = 0; // championship finishes in the first three places
    std::uint32_t m_uWins = 0;    // championship wins in race mode 0
    std::int32_t m_iCreditsEarned = 0;
    std::int32_t m_iCreditsSpent = 0;
    std::uint32_t m_uOnlineRaces = 0;
    std::uint32_t m_uOnlineWins = 0;
};

// The save record stores the block as it stands, so its layout is fixed.
static_assert(sizeof(PlayerStatistics) == 544 && std::is_trivially_copyable_v<PlayerStatistics>);
static_assert(offsetof(PlayerStatistics, m_aRacesPerTruckModel) == 20 &&
              offsetof(PlayerStatistics, m_aRacesPerCircuitTrack) == 44 &&
              offsetof(PlayerStatistics, m_uChampionshipProgress) == 512 &&
              offsetof(PlayerStatistics, m_iCreditsEarned) == 528 &&
              offsetof(PlayerStatistics, m_uOnlineWins) == 540);
