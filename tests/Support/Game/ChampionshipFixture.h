#pragma once
// The championship manager created as the game creates it, on tables of the tests' own with numbers that
// tell the tables apart (or on the sample tables), under an engine object with the game's profile, so that
// achievements, statistics and autosaves land where the game keeps them. No level and no race manager:
// results are made up in the order the race manager hands them over.

#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "tests/Support/Game/GameFixture.h"

#include <initializer_list>
#include <string>

class ChampionshipFixture : public GameFixture
{
protected:
    // The tables below: RankingPointsRewards 25, 18, 15, 12, 10, 8, 6, 4, 2, 1; patterns Easy 0, 1..9 and
    // Normal 0, 10..18; race credits Easy 1000, 600, 300, then 0 and Normal 2000, 1200, 700, 100, 50, then
    // 0; championship credits Easy 5000, 3000, 1000, 500 and Normal 8000, 4000, 2000, 1000, then 0; best
    // time 250. Championship 0 the training (one sprint), 1 Normal and locked with a classic race, a time
    // attack of two laps (computer laps 30 s to 38 s) and a race unlocked by it, FirstPlaceCreditReward 9000;
    // 2 Easy, locked, one race, 3000; 3 Easy, locked, two races, no platinum bonus.
    static const char* const s_szTables;
    static const char* const s_szAiPlayers;

    void SetUp() override;
    void TearDown() override;

    // Creates the manager on these tables; CV_OK or Create's failure.
    int CreateManager(const std::string& sTables = s_szTables, const std::string& sAiPlayers = s_szAiPlayers);
    GwChampionshipManager& Manager() { return *g_pGwChampionshipManager; }
    ChampionshipData& Championship(int iId) { return *Manager().GetChampionshipById(iId); }

    // Ten results in vehicle order (the championship's grid) for a finishing order of contender Ids, the
    // winner first: place p has race time 60 s + p s and best lap 20 s + p / 2 s.
    static GwChampionshipManager::RaceResults InOrder(const ChampionshipData& oChampionship,
                                                      std::initializer_list<int> oOrder);
    // The same with the player at place iPlayerPlace and the computer drivers in grid order around him.
    static GwChampionshipManager::RaceResults PlayerAt(const ChampionshipData& oChampionship,
                                                       int iPlayerPlace);
    // Race iRace of championship iId becomes current and takes the results through the manager.
    void Record(int iId, int iRace, const GwChampionshipManager::RaceResults& aResults);

    bool HasAchievement(int iIndex) const { return m_oEngine.m_aPlayerProgress[0].m_aUnlocked[iIndex] != 0; }
    void ClearAchievements();

    GwGameEngine m_oEngine;
};
