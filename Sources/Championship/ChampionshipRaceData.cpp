/*
 * Keeps the outcome of one championship race: the contenders' ranks, the points and credits they
 * bring, and whether the race is locked. PrepareResults completes and checks a result list;
 * RecordResults then stores it, either as the first result or, through RecordReplay, as an
 * improvement on the stored one. Rows are matched by index after a sort by contender, so both
 * lists must name the same contenders. A stored player rank of -1 means no result yet, and the
 * position queries, the remaining credits and UpdateUnlock all work from the stored ranks.
 */
#include "Sources/Championship/ChampionshipRaceData.h"

#include "Sources/Championship/ChampionshipData.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Race/GwRaceManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

constexpr int s_iPlayer = 0;
constexpr int s_iLastPodium = 2;
constexpr int s_iAchievementBetterThanYou = 6;

bool ByContender(const ChampionshipRaceResult& a, const ChampionshipRaceResult& b)
{
    return a.m_iContender < b.m_iContender;
}

// The fastest first; an entry without a best lap (-1) has no time to rank and comes after every time.
bool ByBestLap(const ChampionshipRaceResult& a, const ChampionshipRaceResult& b)
{
    // When exactly one side lacks a time, a goes first only if b is the one lacking it; a plain
    // comparison would put -1 ahead of every real time.
    if ((a.m_iBestLap < 0) != (b.m_iBestLap < 0))
    {
        return b.m_iBestLap < 0;
    }
    return a.m_iBestLap < b.m_iBestLap;
}

// A lap time over the laps, held within the range of race times.
std::int32_t TimesLaps(std::int32_t iLap, int iLaps)
{
    // The product is taken in 64 bits so that it cannot overflow before the clamp. A missing lap
    // of -1 over 3 laps gives -3 and is brought back to -1.
    const std::int64_t iTime = static_cast<std::int64_t>(iLap) * iLaps;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(iTime, -1, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

ChampionshipRaceData::ChampionshipRaceData()
{
    // -1 marks an empty slot, which UpdateUnlock counts as fulfilled, so a race with no slot
    // filled has no condition.
    m_aiUnlockedBy.fill(-1);
}

const ChampionshipRaceResult* ChampionshipRaceData::GetPlayerResult() const
{
    // The pointer leads into m_aResults, whose rows RecordResults sorts, so don't keep it across a
    // recording.
    const auto itPlayer =
        std::find_if(m_aResults.begin(), m_aResults.end(),
                     [](const ChampionshipRaceResult& oResult) { return oResult.m_iContender == s_iPlayer; });
    return itPlayer != m_aResults.end() ? &*itPlayer : nullptr;
}

int ChampionshipRaceData::GetPlayerPosition() const
{
    const ChampionshipRaceResult* pPlayer = GetPlayerResult();
    return pPlayer != nullptr ? pPlayer->m_iRank : -1;
}

bool ChampionshipRaceData::PrepareResults(Results& aResults) const
{
    if (m_eType == ChampionshipRaceType::TimeAttack)
    {
        RankTimeAttack(aResults);
    }
    // Checked after the time attack ranking, so rivals copied from the reference times are covered
    // too: one with contender -1 makes the list unusable.
    const bool bEveryContender =
        std::none_of(aResults.begin(), aResults.end(),
                     [](const ChampionshipRaceResult& oResult) { return oResult.m_iContender == -1; });
    const bool bWithPlayer =
        std::any_of(aResults.begin(), aResults.end(),
                    [](const ChampionshipRaceResult& oResult) { return oResult.m_iContender == s_iPlayer; });
    return bEveryContender && bWithPlayer;
}

// A point-to-point race counts no lap: there the player's race time, over the laps, is the lap it ranks.
void ChampionshipRaceData::RankTimeAttack(Results& aResults) const
{
    // The player must arrive as entry 0, since the other rows are overwritten below. The reference
    // names the slot, not the player, so it is good only until the sort.
    ChampionshipRaceResult& oPlayer = aResults[0];
    if (oPlayer.m_iBestLap < 0 && oPlayer.m_iRaceTime >= 0)
    {
        oPlayer.m_iBestLap = oPlayer.m_iRaceTime / std::max(m_iLapCount, 1);
    }
    for (int i = 1; i < s_iEntries; ++i)
    {
        const ChampionshipRaceResult& oReference = m_aReferenceTimes[i];
        aResults[i] = {oReference.m_iContender, -1, TimesLaps(oReference.m_iBestLap, m_iLapCount),
                       oReference.m_iBestLap};
    }
    // The sort is stable and the player starts in front, so a lap equal to a rival's ranks the
    // player ahead.
    std::stable_sort(aResults.begin(), aResults.end(), ByBestLap);
    for (int k = 0; k < s_iEntries; ++k)
    {
        aResults[k].m_iRank = k;
    }
}

// After the sort by contender the player is entry 0 of both lists, and entry k of each names the same
// contender.
void ChampionshipRaceData::RecordResults(ChampionshipData& oChampionship, GwChampionshipManager& oManager,
                                         Results aResults)
{
    std::stable_sort(aResults.begin(), aResults.end(), ByContender);
    std::stable_sort(m_aResults.begin(), m_aResults.end(), ByContender);
    // A rank already stored means this race has given its points; adding them in full again would
    // count it twice.
    if (m_aResults[0].m_iRank != -1)
    {
        RecordReplay(oChampionship, oManager, aResults);
        return;
    }
    for (int k = 0; k < s_iEntries; ++k)
    {
        ChampionshipRaceResult& oStored = m_aResults[k];
        const ChampionshipRaceResult& oNew = aResults[k];
        oChampionship.AddPoints(oStored.m_iContender, oManager.GetRankingPoints(oNew.m_iRank));
        oStored.m_iRank = oNew.m_iRank;
        oStored.m_iRaceTime = oNew.m_iRaceTime;
        oStored.m_iBestLap = oNew.m_iBestLap;
        // Only the player earns credits, and a championship with Id 0 queues none although its
        // points still count.
        if (oStored.m_iContender == s_iPlayer && oChampionship.m_iId != 0)
        {
            oChampionship.QueueReward(E_REWARD_RACE_CREDITS,
                                      oManager.GetRaceCreditGain(m_eDifficulty, oNew.m_iRank), oNew.m_iRank);
        }
    }
}

// Only a better position moves the points, both ways; the credits of a new podium place come on top of
// what the first result paid.
void ChampionshipRaceData::RecordReplay(ChampionshipData& oChampionship, GwChampionshipManager& oManager,
                                        const Results& aNew)
{
    const int iOld = m_aResults[0].m_iRank;
    const int iNew = aNew[0].m_iRank;
    // Must come before RecordBestTime, which can overwrite the stored race time. It does not
    // depend on the position.
    if (aNew[0].m_iRaceTime < m_aResults[0].m_iRaceTime)
    {
        oManager.GrantAchievement(s_iAchievementBetterThanYou);
    }
    if (iNew < iOld)
    {
        for (int k = 0; k < s_iEntries; ++k)
        {
            ChampionshipRaceResult& oStored = m_aResults[k];
            // Only the difference is added: a contender going from rank 2 to 0 gets the points of
            // 0 less those of 2, and one pushed down gets the reverse. The stored rank is replaced
            // only after it has been used here.
            oChampionship.AddPoints(oStored.m_iContender, oManager.GetRankingPoints(aNew[k].m_iRank) -
                                                              oManager.GetRankingPoints(oStored.m_iRank));
            oStored.m_iRank = aNew[k].m_iRank;
        }
        // Going from rank 5 to 4 moves points but pays nothing; from 4 to 1 it queues the gain of
        // rank 1 less that of rank 4.
        if (iNew >= 0 && iNew <= s_iLastPodium && oChampionship.m_iId != 0)
        {
            oChampionship.QueueReward(E_REWARD_RACE_IMPROVEMENT,
                                      oManager.GetRaceCreditGain(m_eDifficulty, iNew) -
                                          oManager.GetRaceCreditGain(m_eDifficulty, iOld),
                                      iNew);
        }
    }
    // Runs even without a better position, and after the rank update, so its reward carries the
    // improved rank.
    RecordBestTime(oChampionship, oManager, aNew[0]);
}

// A time attack is judged on its best lap, any other race on its race time.
void ChampionshipRaceData::RecordBestTime(ChampionshipData& oChampionship,
                                          const GwChampionshipManager& oManager,
                                          const ChampionshipRaceResult& oNew)
{
    const bool bBestLap = m_eType == ChampionshipRaceType::TimeAttack;
    // A reference, so the final assignment writes into the player's stored row; the row's other
    // time stays as it was.
    std::int32_t& iStored = bBestLap ? m_aResults[0].m_iBestLap : m_aResults[0].m_iRaceTime;
    const std::int32_t iNew = bBestLap ? oNew.m_iBestLap : oNew.m_iRaceTime;
    // Equalling the stored time is no improvement and earns nothing.
    if (iNew >= iStored)
    {
        return;
    }
    if (oChampionship.m_iId != 0)
    {
        oChampionship.QueueReward(E_REWARD_BEST_TIME, oManager.m_iBestTimeCreditGain, m_aResults[0].m_iRank);
    }
    iStored = iNew;
}

void ChampionshipRaceData::GetSortedTimes(Results& aOut) const
{
    // Entry 0 is skipped because the rivals start at index 1, as in RankTimeAttack. The last row
    // of aOut is not written but is sorted along with the rest.
    std::copy(m_aReferenceTimes.begin() + 1, m_aReferenceTimes.end(), aOut.begin());
    std::stable_sort(aOut.begin(), aOut.end(), ByBestLap);
}

int ChampionshipRaceData::GetContenderAtPosition(int iPosition, const ChampionshipData& oChampionship) const
{
    if (iPosition < 0 || iPosition >= s_iEntries)
    {
        return -1;
    }
    const auto itHolder =
        std::find_if(m_aResults.begin(), m_aResults.end(),
                     [&](const ChampionshipRaceResult& oResult) { return oResult.m_iRank == iPosition; });
    // Until a rank is stored, the grid stands in, read from its end: position 0 is its last entry.
    return itHolder != m_aResults.end() ? itHolder->m_iContender
                                        : oChampionship.m_aiGrid[s_iEntries - 1 - iPosition];
}

int ChampionshipRaceData::GetRemainingCredits(const GwChampionshipManager& oManager) const
{
    const int iPosition = GetPlayerPosition();
    // If first place paid 1000 and the player's third place 400, 600 would remain; without a
    // result the full 1000 would.
    return oManager.GetRaceCreditGain(m_eDifficulty, 0) -
           (iPosition != -1 ? oManager.GetRaceCreditGain(m_eDifficulty, iPosition) : 0);
}

void ChampionshipRaceData::UpdateUnlock(const ChampionshipData& oChampionship)
{
    const bool bEveryPodium = std::all_of(m_aiUnlockedBy.begin(), m_aiUnlockedBy.end(),
                                          [&](int iRace)
                                          {
                                              if (iRace == -1)
                                              {
                                                  return true;
                                              }
                                              const ChampionshipRaceData* pRace =
                                                  oChampionship.GetRaceById(iRace);
                                              // A race the championship does not have counts as
                                              // not finished and keeps this one locked. The lock
                                              // is worked out afresh on each call, so call again
                                              // once a result has changed.
                                              const int iPosition = pRace ? pRace->GetPlayerPosition() : -1;
                                              return iPosition >= 0 && iPosition <= s_iLastPodium;
                                          });
    m_bLocked = !bEveryPodium;
}

const RaceData* ChampionshipRaceData::FindLevel() const
{
    std::uint32_t uLevel = 0;
    // The order of the tests matters: GetRace is reached only with a manager present and an index
    // that FindRaceIndex reported as found. Otherwise the result is null, which callers must
    // expect.
    return g_pGwRaceManager != nullptr &&
                   g_pGwRaceManager->FindRaceIndex(Corvane::Core::StringId(m_sLevel.c_str()), uLevel)
               ? g_pGwRaceManager->GetRace(uLevel)
               : nullptr;
}
