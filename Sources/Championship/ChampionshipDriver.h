#pragma once
// One driver of the championship tables, the player's own record or a computer driver's: who drives, in
// which truck and paint, with which upgrades and characteristics. A plain record held by the championship
// manager; the race manager gives a computer racer its truck from it.

#include <array>
#include <cstdint>
#include <string>

struct ChampionshipDriver
{
    static constexpr int s_iUpgradeRanks = 8;    // for upgrade elements 1 to 8
    static constexpr int s_iCharacteristics = 5; // Speed, Handling, Acceleration, Braking, EngineResistance

    int m_iId = 0; // 0 is the player
    std::u16string m_sName;
    std::uint32_t m_uTruckModel = 0; // a TruckType value
    std::uint32_t m_uColorPreset = 0;
    std::array<std::uint32_t, s_iUpgradeRanks> m_auUpgradeRanks{};
    std::array<int, s_iCharacteristics> m_aiCharacteristics{};
    int m_iHandicap = 0; // percent
};
