#pragma once
// The championship: the common reward tables, the championships with their races, the computer-driven
// contenders, the player's own contender record and the player's progress, which a recorded race turns into
// points, credits, unlocks, medals and achievements. The engine class creates it with its managers, right
// after the race manager; it then belongs to the engine's base-object tree, which destroys it. Reached
// through g_pGwChampionshipManager (see GwRaceManager.h for the rule). Main thread.

#include "Corvane/Game/BaseObject.h"
#include "Sources/Championship/ChampionshipContender.h"
#include "Sources/Championship/ChampionshipData.h"
#include "Sources/Championship/ChampionshipDifficulty.h"
#include "Sources/Championship/ChampionshipRaceResult.h"
#include "Sources/Championship/ChampionshipStanding.h"
#include "Sources/Save/GwByteBlock.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Corvane::Game
{
class GameEngine;
}

class GwChampionshipManager : public Corvane::Game::BaseObject
{
public:
    static constexpr int s_iChampionships = 20;
    static constexpr int s_iAiContenders = 18;
    static constexpr int s_iContenders = ChampionshipData::s_iContenders;
    static constexpr int s_iDifficulties = ChampionshipDifficulty::Count;
    static constexpr int s_iRaceResults = ChampionshipRaceData::s_iEntries;
    static constexpr int s_iMissing = 0x10000;
    using RaceResults = ChampionshipRaceData::Results;
    using Grid = ChampionshipData::Grid;
    using Standings = std::array<ChampionshipStanding, s_iContenders>;
    using Table = std::array<std::array<int, s_iContenders>, s_iDifficulties>;

    // Becomes g_pGwChampionshipManager; every table at -1, no championship, no current one.
    GwChampionshipManager();
    // Clears g_pGwChampionshipManager when it names this manager.
    ~GwChampionshipManager() override;

    // Hangs the manager under the engine object, registers the championship enumerations with Lua and reads
    // the two tables (ChampionshipTablesReader says how). CV_E_FAILED, reported with the file, when a table
    // does not load or does not check.
    int Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc);

    // The player's record for 0, the computer driver of that Id otherwise; null when none has it.
    ChampionshipContender* GetContender(int iId);
    const ChampionshipContender* GetContender(int iId) const;
    // The handicap (percent) of a contender; 0 for an Id no record has.
    float GetContenderHandicap(int iContender) const;
    // The championship of that Id, at that table position, the current one; null when there is none.
    ChampionshipData* GetChampionshipById(int iId) const;
    ChampionshipData* GetChampionship(int iPosition) const;
    ChampionshipData* GetCurrentChampionship() const { return GetChampionship(m_iCurrentChampionship); }
    // The Id of the current championship; -1 for none.
    virtual int GetCurrentChampionshipId() const;
    // The type of the current championship race (a ChampionshipRaceType value: 0 classic race, 1 time
    // attack, 2 sprint, 3 elimination, 4 tutorial, 5 undefined); 5 without one.
    virtual int GetCurrentRaceType() const;
    // The current championship's difficulty; Normal without one.
    ChampionshipDifficulty GetCurrentDifficulty() const;
    // The contender who races at a racer slot of the current championship (its grid place); -1 for none.
    virtual int GetCurrentRaceContender(int iRacerSlot) const;
    // The current championship's grid: the contenders in start order; -1 everywhere without one.
    virtual Grid GetCurrentRaceGrid() const;
    // The id of the driver who takes a racer slot at a difficulty (0 the player); 0 out of range.
    int GetDriverId(const ChampionshipDifficulty& eDifficulty, std::uint32_t uSlot) const;

    // The tables by difficulty and position (0 first); 0 for a position or difficulty outside them.
    int GetRankingPoints(int iPosition) const;
    int GetRaceCreditGain(const ChampionshipDifficulty& eDifficulty, int iPosition) const;
    int GetChampionshipCreditGain(const ChampionshipDifficulty& eDifficulty, int iPosition) const;
    // Local player 0 earns an achievement (GwGameEngine::UnlockAchievement).
    void GrantAchievement(int iIndex) const;

    // The outcome of the current championship race, one entry per race vehicle in spawn order (the rest left
    // at -1): the championship's rules, the completion percentage, the unlock of the next championship and
    // the autosave. Results that cannot be recorded (a contender missing) change nothing but are saved.
    virtual void RecordRaceResults(const RaceResults& aResults);
    // After a race of the training championship, or once the player has the current championship's unlock
    // points: the next championship in the table opens, with its reward pending; then the autosave.
    void UnlockNextChampionship();
    // The current championship race becomes the race manager's choice, with nine opponents and the race mode
    // of its kind, and the engine goes to its level. CV_E_FAILED (reported) without a current race.
    int LaunchCurrentRace();
    // The race shown after a return from a race: the first the player has not run, else the last not won,
    // else the first; it becomes current only when it is not locked.
    void SelectNextRace();
    // The player's credits change by the amount: spending grants achievement 15 and counts as spent,
    // earning counts as earned and grants 21 at 500,000 and 22 at 1,000,000 earned. Never beyond the range of
    // a credit count.
    void AddCredits(int iAmount);
    // The completion statistic: the player's points in every championship against the maximum, 0 to 100.
    void UpdateCompletionPercentage();
    // The overall medal of championships 1 to 19 (the worst of theirs) grants its medal achievements.
    void GrantMedalAchievements() const;
    // Every championship of Id 0 to 19 unlocked (the developer menu's "Unlock All").
    void UnlockAll();

    // The current championship's standings with each contender's points before the last race (left as the
    // caller set them for a contender that had none); unchanged without a current championship.
    void GetStandings(Standings& aOut) const;
    // The same for one contender: 0, or s_iMissing when the Id is not in the standings.
    int GetContenderStanding(int iId, ChampionshipStanding& oOut) const;
    // Sorts the caller's standings by their points before the last race, in the standings order.
    static void GetStandingsByPreviousPoints(Standings& aInOut);

    // The championship block of the first player's save record (record bytes 2104..41635;
    // ChampionshipSaveBlock has its layout): a fresh block, the game's progress into it, and back.
    virtual void ResetSaveData(GwByteBlock oBlock);
    virtual void FillSaveData(GwByteBlock oBlock);
    virtual void ApplySaveData(const GwByteBlock& oBlock);

    // The fields, as the tables fill them and the save block restores them.
    int m_iCurrentChampionship = -1; // table position; -1 none
    ChampionshipContender m_xPlayerContender;
    std::array<std::unique_ptr<ChampionshipContender>, s_iAiContenders> m_apAiContenders;
    std::array<std::unique_ptr<ChampionshipData>, s_iChampionships> m_apChampionships;
    Table m_aPlayerIDPatterns;       // per difficulty: the contender of each grid place (0 the player first)
    Table m_aRaceCreditGain;         // per race difficulty: credits of each finishing position
    Table m_aChampionshipCreditGain; // per championship difficulty: credits of each final rank
    std::array<int, s_iContenders> m_aRankingPointsRewards; // points of each finishing position
    int m_iBestTimeCreditGain = -1;                         // credits for beating a stored time
    int m_iChampionshipCount = -1;
    int m_iMaximumPoints = 0; // every race of championships 1 to 19 won
    int m_iScreenMarker = 0;  // 1 while the championship screens run, 2 once a race was launched
};

extern GwChampionshipManager* g_pGwChampionshipManager;
