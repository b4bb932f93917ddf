#pragma once
// One race of a championship: what the tables say of it (level, kind, track, laps, the races whose podium
// unlocks it, the difficulty of its credits, a time attack's computer reference times) and what the player
// made of it (the stored results of the ten contenders). Owned by its championship record; the rules of a
// recorded race run on the main thread, from the race manager's results.

#include "Sources/Championship/ChampionshipDifficulty.h"
#include "Sources/Championship/ChampionshipRaceResult.h"
#include "Sources/Championship/ChampionshipRaceType.h"

#include <array>
#include <string>

class ChampionshipData;
class GwChampionshipManager;
class RaceData;

class ChampionshipRaceData
{
public:
    static constexpr int s_iEntries = 10;
    static constexpr int s_iMaxUnlockedBy = 10;
    using Results = std::array<ChampionshipRaceResult, s_iEntries>;

    ChampionshipRaceData();

    // The stored position of the player (contender 0): -1 while the race was never run.
    int GetPlayerPosition() const;
    const ChampionshipRaceResult* GetPlayerResult() const;
    bool IsRun() const { return GetPlayerPosition() != -1; }

    // A time attack's entries 1 to 9 become the reference times, ranked with the player's entry 0 by best
    // lap. False when any entry then names no contender: such results are not recorded.
    bool PrepareResults(Results& aResults) const;
    // Prepared results, in vehicle order, become the stored outcome: standings points, credits, the
    // improvement of a replay and its best time, and achievement 6 for a faster replay.
    void RecordResults(ChampionshipData& oChampionship, GwChampionshipManager& oManager, Results aResults);
    // Entries 1 to 9 take the reference times, the player's entry 0 stays, and the ten are ranked by best
    // lap, the fastest first; entry k gets position k.
    void RankTimeAttack(Results& aResults) const;
    // aOut[0..8] the reference entries 1 to 9, aOut[9] as the caller filled it (the player's), the ten then
    // sorted by best lap, the fastest first; an entry without a best lap comes last.
    void GetSortedTimes(Results& aOut) const;
    // The contender whose stored result holds that position; without one, the championship's grid place
    // 9 - position. -1 for a position outside 0 to 9.
    int GetContenderAtPosition(int iPosition, const ChampionshipData& oChampionship) const;
    // The race credits still to win: those of a first place less those of the stored position.
    int GetRemainingCredits(const GwChampionshipManager& oManager) const;
    // The race table's record of the race's level; null without a race manager or for a level the table
    // does not know.
    const RaceData* FindLevel() const;
    // Clears the locked flag once every race named in UnlockedBy holds a podium of the player; a named race
    // that the championship lacks keeps the race locked.
    void UpdateUnlock(const ChampionshipData& oChampionship);

    std::string m_sLevel; // a key of the race manager's race table, never a path
    ChampionshipRaceType m_eType{ChampionshipRaceType::Undef};
    int m_iId = -1;
    int m_iTrackIndex = -1;
    int m_iLapCount = -1;
    std::array<int, s_iMaxUnlockedBy> m_aiUnlockedBy; // race Ids of the same championship; -1 empty
    bool m_bLocked = false;                           // waits for its UnlockedBy podiums
    ChampionshipDifficulty m_eDifficulty{ChampionshipDifficulty::Easy}; // picks the race credit row
    Results m_aResults;                                                 // the stored outcome
    Results m_aReferenceTimes; // a time attack's computer times in entries 1 to 9; entry 0 stays empty

private:
    // A replay: the position and points only when it improved, then the best time.
    void RecordReplay(ChampionshipData& oChampionship, GwChampionshipManager& oManager, const Results& aNew);
    void RecordBestTime(ChampionshipData& oChampionship, const GwChampionshipManager& oManager,
                        const ChampionshipRaceResult& oNew);
};
