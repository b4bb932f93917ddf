#pragma once
// One driver of the championship: the player's own record or a computer driver's, read from the computer
// drivers' table. Who drives (names, nationality), in which truck and paint, with which body parts and
// characteristics, with which handicap; the player's record also keeps the credit balance. Plain record,
// held by the championship manager; the race manager gives a computer racer its truck from it.

#include "Corvane/Core/LocaleManager.h"

#include <array>
#include <string>

struct ChampionshipContender
{
    static constexpr int s_iBodywork = 8;        // upgrade ranks of the truck's elements 1 to 8
    static constexpr int s_iCharacteristics = 5; // Speed, Handling, Acceleration, Braking, EngineResistance

    int m_iId = -1;         // 0 the player, otherwise the computer driver's Id; -1 when not read
    std::u16string m_sName; // localised; the player's from the profile
    std::u16string m_sShortName;
    int m_iNationality = Corvane::Core::LocaleManager::s_iEmptyTextId; // a text id
    int m_iCredits = 0;  // the player's balance, not bounded below; 0 for a computer driver
    int m_iHandicap = 0; // percent; the race rules divide it by 100
    int m_iTruck = -1;   // truck model, a TruckType value; -1 none
    int m_iColor = -1;   // colour preset of the model; -1 none
    std::array<int, s_iBodywork> m_aiBodywork{};
    std::array<int, s_iCharacteristics> m_aiCharacteristics{};
};
