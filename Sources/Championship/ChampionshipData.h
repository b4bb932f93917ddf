#pragma once
// One championship: what the tables say of it (Id, difficulty, its races, the first-place bonus, the grid
// its contenders start from) and the player's progress in it (standings before and after the last race,
// best final rank, locked and platinum flags, the queue of rewards the screens still have to announce and
// pay). Owned by the championship manager; its rules run on the main thread after a recorded race.

#include "Sources/Championship/ChampionshipDifficulty.h"
#include "Sources/Championship/ChampionshipMedal.h"
#include "Sources/Championship/ChampionshipRaceData.h"
#include "Sources/Championship/ChampionshipRewardEvent.h"
#include "Sources/Championship/ChampionshipStandingEntry.h"

#include <array>
#include <memory>

class GwChampionshipManager;

class ChampionshipData
{
public:
    static constexpr int s_iMaxRaces = 10;
    static constexpr int s_iContenders = 10;
    static constexpr int s_iRewards = 10;
    static constexpr int s_iQueued = 0;
    static constexpr int s_iNotQueued = 0x10000; // merged into a pending reward, or the queue is full
    using Standings = std::array<ChampionshipStandingEntry, s_iContenders>;
    using Grid = std::array<int, s_iContenders>;

    ChampionshipData();
    ~ChampionshipData();
    ChampionshipData(const ChampionshipData&) = delete;
    ChampionshipData& operator=(const ChampionshipData&) = delete;

    // The race at a table position, or of an Id; null when there is none.
    ChampionshipRaceData* GetRace(int iPosition) const;
    ChampionshipRaceData* GetRaceById(int iId) const;
    // The race at the current race position; null while none is selected.
    ChampionshipRaceData* GetCurrentRace() const { return GetRace(m_iCurrentRace); }
    // True when the contender is one of the ten of the grid.
    bool IsContender(int iId) const;
    // Points of a contender in the standings, -1 when absent; its place there (0 first), -1 when absent.
    int GetContenderPoints(int iId) const;
    int GetContenderIndex(int iId) const;
    void AddPoints(int iId, int iPoints);
    // Every race run by the player, or won by the player.
    bool AreAllRacesRun() const;
    bool AreAllRacesWon() const;
    ChampionshipMedal GetMedal() const { return ChampionshipMedal::FromRank(m_iBestFinalRank, m_bPlatinum); }

    // A race of the championship was run (its results in vehicle order): the standings before it kept, the
    // results recorded into the current race, races unlocked, the standings sorted, the platinum bonus and
    // the final ranking. False, nothing changed, when the results cannot be recorded.
    bool RecordRaceResults(GwChampionshipManager& oManager, ChampionshipRaceData::Results aResults);
    // Queues the platinum bonus, unless it pays nothing or this is the training championship, and sets the
    // platinum flag.
    void GrantPlatinum();
    // The player's final rank once every race was run: its credits the first time, those of a better rank
    // later, the podium and medal achievements.
    void RankChampionship(GwChampionshipManager& oManager);

    // The reward queue. The training championship takes only the unlock of the next championship. A reward
    // merges into a pending one of its kind (an improvement into the first result it improves); otherwise it
    // takes the first empty slot. s_iQueued when it took a slot or was dropped for the training
    // championship, s_iNotQueued when it merged or the queue was full.
    int QueueReward(int iType, int iAmount, int iIndex);
    bool MergeReward(int iType, int iAmount, int iIndex);
    // The first pending reward; the empty first slot when none is pending.
    ChampionshipRewardEvent PeekReward() const;
    // Takes the first pending reward and pays its credits to the player (the unlock pays nothing).
    void ConsumeReward(GwChampionshipManager& oManager);
    int GetRewardCount() const;
    // At least one reward is pending and every pending one is of the championship itself (its credits, the
    // platinum bonus, the next championship).
    bool HasOnlyChampionshipRewards() const;
    // The championship credits still to win: a first place's less those of the player's final place once
    // every race was run.
    int GetRemainingCredits(const GwChampionshipManager& oManager) const;

    // A player with no points comes after every other contender; otherwise more points first, and the
    // player first among equal points; other ties keep their order.
    static bool IsBefore(const ChampionshipStandingEntry& a, const ChampionshipStandingEntry& b);
    static void SortStandings(Standings& aStandings);

    int m_iId = -1;
    int m_iCurrentRace = -1; // race table position; -1 until one is selected
    int m_iRaceCount = -1;
    int m_iUnlockPoints = -1; // the player's points that unlock the next championship
    int m_iFirstPlaceCreditReward = -1;
    int m_iBestFinalRank = -1; // the player's best final standings place, 0 first; -1 never completed
    bool m_bLocked = true;
    bool m_bPlatinum = false; // every race won once; its bonus is paid once
    ChampionshipDifficulty m_eDifficulty{ChampionshipDifficulty::Undef};
    std::array<std::unique_ptr<ChampionshipRaceData>, s_iMaxRaces> m_apRaces;
    Standings m_aStandingsBefore; // as they were before the last race
    Standings m_aStandings;
    Grid m_aiGrid; // grid place i of every race is driven by contender m_aiGrid[i]
    std::array<ChampionshipRewardEvent, s_iRewards> m_aRewards;
};
