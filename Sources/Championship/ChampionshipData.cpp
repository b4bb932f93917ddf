/*
 * Keeps one championship's races, grid and standings, and queues the rewards the player earns
 * until they are paid. RecordRaceResults drives it: it stores the result in the current race, asks
 * the locked races to update, sorts the standings and, once no race is left to run, ranks the
 * player. A contender's rank is its index in the standings, so ranks hold only after a sort.
 * Rewards wait in a limited number of slots until ConsumeReward credits them through the manager.
 * Championship 0 is the training, which queues no credit rewards.
 */
#include "Sources/Championship/ChampionshipData.h"

#include "Sources/Championship/GwChampionshipManager.h"

#include <algorithm>

namespace
{

constexpr int s_iPlayer = 0;
constexpr int s_iLastPodium = 2;
constexpr int s_iTrainingPodium = 14;   // also the training's achievement for every recorded race
constexpr int s_iFirstEventPodium = 31; // + the championship Id, for Ids 1 to 13
constexpr int s_iLastEventWithPodium = 13;

bool IsPodium(int iRank)
{
    return iRank >= 0 && iRank <= s_iLastPodium;
}

} // namespace

ChampionshipData::ChampionshipData()
{
    // -1 marks a free slot; a grid filled with zeros would make IsContender find the player, whose
    // Id is 0.
    m_aiGrid.fill(-1);
}

ChampionshipData::~ChampionshipData() = default;

ChampionshipRaceData* ChampionshipData::GetRace(int iPosition) const
{
    return iPosition >= 0 && iPosition < s_iMaxRaces ? m_apRaces[iPosition].get() : nullptr;
}

ChampionshipRaceData* ChampionshipData::GetRaceById(int iId) const
{
    // Slots may be empty, so the null test must come before the Id is read.
    const auto itRace = std::find_if(m_apRaces.begin(), m_apRaces.end(),
                                     [&](const std::unique_ptr<ChampionshipRaceData>& pRace)
                                     { return pRace != nullptr && pRace->m_iId == iId; });
    return itRace != m_apRaces.end() ? itRace->get() : nullptr;
}

bool ChampionshipData::IsContender(int iId) const
{
    return std::find(m_aiGrid.begin(), m_aiGrid.end(), iId) != m_aiGrid.end();
}

int ChampionshipData::GetContenderIndex(int iId) const
{
    // The index is the contender's rank, 0 for the leader, only while the standings are sorted; -1
    // means no entry.
    const auto itEntry =
        std::find_if(m_aStandings.begin(), m_aStandings.end(),
                     [&](const ChampionshipStandingEntry& oEntry) { return oEntry.m_iContender == iId; });
    return itEntry != m_aStandings.end() ? static_cast<int>(itEntry - m_aStandings.begin()) : -1;
}

int ChampionshipData::GetContenderPoints(int iId) const
{
    const int iIndex = GetContenderIndex(iId);
    return iIndex != -1 ? m_aStandings[iIndex].m_iPoints : -1;
}

// Leaves the order alone, so ranks are stale until SortStandings runs; an Id without an entry is
// ignored.
void ChampionshipData::AddPoints(int iId, int iPoints)
{
    const int iIndex = GetContenderIndex(iId);
    if (iIndex != -1)
    {
        m_aStandings[iIndex].m_iPoints += iPoints;
    }
}

bool ChampionshipData::AreAllRacesRun() const
{
    // Empty slots count as run, so a championship with fewer races than slots can still be
    // complete.
    return std::all_of(m_apRaces.begin(), m_apRaces.end(),
                       [](const std::unique_ptr<ChampionshipRaceData>& pRace)
                       { return pRace == nullptr || pRace->IsRun(); });
}

bool ChampionshipData::AreAllRacesWon() const
{
    return std::all_of(m_apRaces.begin(), m_apRaces.end(),
                       [](const std::unique_ptr<ChampionshipRaceData>& pRace)
                       { return pRace == nullptr || pRace->GetPlayerPosition() == 0; });
}

bool ChampionshipData::RecordRaceResults(GwChampionshipManager& oManager,
                                         ChampionshipRaceData::Results aResults)
{
    ChampionshipRaceData* pRace = GetCurrentRace();
    // A refusal returns here, before the standings are changed or an achievement is granted.
    if (pRace == nullptr || !pRace->PrepareResults(aResults))
    {
        return false;
    }
    // Copied before the race is recorded, so that the ranks from before it remain available beside
    // the new ones.
    m_aStandingsBefore = m_aStandings;
    pRace->RecordResults(*this, oManager, aResults);
    for (const std::unique_ptr<ChampionshipRaceData>& pOther : m_apRaces)
    {
        if (pOther != nullptr && pOther->m_bLocked)
        {
            pOther->UpdateUnlock(*this);
        }
    }
    SortStandings(m_aStandingsBefore);
    // Must precede RankChampionship, which takes the player's index in this table as the final
    // rank.
    SortStandings(m_aStandings);
    if (m_iId == 0)
    {
        oManager.GrantAchievement(s_iTrainingPodium);
        GrantPlatinum();
        return true;
    }
    // The flag keeps the platinum reward from being queued again when a later race is recorded.
    if (AreAllRacesWon() && !m_bPlatinum)
    {
        GrantPlatinum();
    }
    if (AreAllRacesRun())
    {
        RankChampionship(oManager);
    }
    return true;
}

void ChampionshipData::GrantPlatinum()
{
    // The flag below is set even when no reward is due, as in the training.
    if (m_iFirstPlaceCreditReward != 0 && m_iId != 0)
    {
        QueueReward(E_REWARD_PLATINUM, m_iFirstPlaceCreditReward, 0);
    }
    m_bPlatinum = true;
}

void ChampionshipData::RankChampionship(GwChampionshipManager& oManager)
{
    const int iRank = GetContenderIndex(s_iPlayer);
    if (m_iBestFinalRank == -1)
    {
        m_iBestFinalRank = iRank;
        const int iGain = oManager.GetChampionshipCreditGain(m_eDifficulty, iRank);
        if (IsPodium(iRank) && iGain != 0 && m_iId != 0)
        {
            QueueReward(E_REWARD_CHAMPIONSHIP_CREDITS, iGain, iRank);
        }
    }
    else if (iRank != -1 && iRank < m_iBestFinalRank)
    {
        // Only the difference is queued: with gains of 1000 for first and 400 for third, moving
        // from rank 2 to rank 0 adds 600, so the two payments together equal the first-place gain.
        const int iDelta = oManager.GetChampionshipCreditGain(m_eDifficulty, iRank) -
                           oManager.GetChampionshipCreditGain(m_eDifficulty, m_iBestFinalRank);
        if (iDelta != 0 && m_iId != 0)
        {
            QueueReward(E_REWARD_CHAMPIONSHIP_IMPROVEMENT, iDelta, iRank);
        }
        m_iBestFinalRank = iRank;
    }
    // Tests the best rank, not the latest: a player who once came second (rank 1) and now finishes
    // sixth still passes. Championship 3 grants achievement 31 + 3 = 34.
    if (IsPodium(m_iBestFinalRank))
    {
        if (m_iId == 0)
        {
            oManager.GrantAchievement(s_iTrainingPodium);
        }
        else if (m_iId >= 1 && m_iId <= s_iLastEventWithPodium)
        {
            oManager.GrantAchievement(s_iFirstEventPodium + m_iId);
        }
    }
    oManager.GrantMedalAchievements();
}

int ChampionshipData::QueueReward(int iType, int iAmount, int iIndex)
{
    if (iType < E_REWARD_RACE_CREDITS || iType >= E_REWARD_EMPTY)
    {
        return s_iNotQueued;
    }
    // The training drops its credit rewards yet answers s_iQueued; only the next-championship
    // event goes on to the slots.
    if (m_iId == 0 && iType != E_REWARD_NEXT_CHAMPIONSHIP)
    {
        return s_iQueued;
    }
    if (MergeReward(iType, iAmount, iIndex))
    {
        // No new slot was taken; a full queue and a type out of range give the same answer.
        return s_iNotQueued;
    }
    const auto itEmpty = std::find_if(m_aRewards.begin(), m_aRewards.end(),
                                      [](const ChampionshipRewardEvent& oEvent) { return oEvent.IsEmpty(); });
    if (itEmpty == m_aRewards.end())
    {
        return s_iNotQueued;
    }
    *itEmpty = {iAmount, iIndex, iType};
    return s_iQueued;
}

// An improvement turns the first result it improves into itself; otherwise a reward meets one of its own
// kind: those that are paid once take the new amount, those that add up add it.
bool ChampionshipData::MergeReward(int iType, int iAmount, int iIndex)
{
    const auto FindFirst = [&](int iOfType)
    {
        return std::find_if(m_aRewards.begin(), m_aRewards.end(),
                            [&](const ChampionshipRewardEvent& oEvent) { return oEvent.m_iType == iOfType; });
    };
    // With race credits of 300 waiting, a race improvement of 200 turns that slot into an
    // improvement of 500. A further one of 100 finds no race credits, meets the improvement
    // instead and makes it 600.
    const int iImproved = iType == E_REWARD_RACE_IMPROVEMENT           ? E_REWARD_RACE_CREDITS
                          : iType == E_REWARD_CHAMPIONSHIP_IMPROVEMENT ? E_REWARD_CHAMPIONSHIP_CREDITS
                                                                       : -1;
    auto itEvent = iImproved != -1 ? FindFirst(iImproved) : m_aRewards.end();
    if (itEvent != m_aRewards.end())
    {
        *itEvent = {itEvent->m_iAmount + iAmount, iIndex, iType};
        return true;
    }
    itEvent = FindFirst(iType);
    if (itEvent == m_aRewards.end())
    {
        return false;
    }
    // Platinum, for instance, is replaced rather than added, so queuing it twice before it is
    // consumed pays once.
    const bool bAddsUp = iType == E_REWARD_RACE_IMPROVEMENT || iType == E_REWARD_BEST_TIME ||
                         iType == E_REWARD_CHAMPIONSHIP_IMPROVEMENT;
    *itEvent = {bAddsUp ? itEvent->m_iAmount + iAmount : iAmount, iIndex, iType};
    return true;
}

ChampionshipRewardEvent ChampionshipData::PeekReward() const
{
    const auto itEvent =
        std::find_if(m_aRewards.begin(), m_aRewards.end(),
                     [](const ChampionshipRewardEvent& oEvent) { return !oEvent.IsEmpty(); });
    // With nothing waiting, slot 0 is itself empty, so the caller gets an empty event.
    return itEvent != m_aRewards.end() ? *itEvent : m_aRewards[0];
}

void ChampionshipData::ConsumeReward(GwChampionshipManager& oManager)
{
    // Takes the same slot that PeekReward shows. Slots are refilled from the front: once slot 0 is
    // consumed, a new reward lands there and is taken before one still waiting in slot 1.
    const auto itEvent =
        std::find_if(m_aRewards.begin(), m_aRewards.end(),
                     [](const ChampionshipRewardEvent& oEvent) { return !oEvent.IsEmpty(); });
    if (itEvent == m_aRewards.end())
    {
        return;
    }
    if (itEvent->m_iType != E_REWARD_NEXT_CHAMPIONSHIP)
    {
        oManager.AddCredits(itEvent->m_iAmount);
    }
    *itEvent = ChampionshipRewardEvent();
}

int ChampionshipData::GetRewardCount() const
{
    return static_cast<int>(std::count_if(m_aRewards.begin(), m_aRewards.end(),
                                          [](const ChampionshipRewardEvent& oEvent)
                                          { return !oEvent.IsEmpty(); }));
}

bool ChampionshipData::HasOnlyChampionshipRewards() const
{
    // The count is needed because all_of alone would also accept a queue of empty slots.
    return GetRewardCount() > 0 && std::all_of(m_aRewards.begin(), m_aRewards.end(),
                                               [](const ChampionshipRewardEvent& oEvent)
                                               {
                                                   return oEvent.IsEmpty() ||
                                                          oEvent.m_iType == E_REWARD_CHAMPIONSHIP_CREDITS ||
                                                          oEvent.m_iType == E_REWARD_PLATINUM ||
                                                          oEvent.m_iType == E_REWARD_NEXT_CHAMPIONSHIP;
                                               });
}

int ChampionshipData::GetRemainingCredits(const GwChampionshipManager& oManager) const
{
    const int iFirst = oManager.GetChampionshipCreditGain(m_eDifficulty, 0);
    // With gains of 1000 for first and 600 for second, a player now second has 400 left to earn;
    // before the last race is run it is the full 1000. The current rank counts here, not the best
    // one.
    return AreAllRacesRun()
               ? iFirst - oManager.GetChampionshipCreditGain(m_eDifficulty, GetContenderIndex(s_iPlayer))
               : iFirst;
}

bool ChampionshipData::IsBefore(const ChampionshipStandingEntry& a, const ChampionshipStandingEntry& b)
{
    // A player without points goes last, even behind computer drivers who also have none; this
    // must be settled before the points are compared.
    const bool bLastA = a.m_iContender == s_iPlayer && a.m_iPoints == 0;
    const bool bLastB = b.m_iContender == s_iPlayer && b.m_iPoints == 0;
    if (bLastA != bLastB)
    {
        return bLastB;
    }
    if (a.m_iPoints != b.m_iPoints)
    {
        return a.m_iPoints > b.m_iPoints;
    }
    // On equal points above zero the player goes first: player 10, driver 10, driver 0.
    return a.m_iContender == s_iPlayer && b.m_iContender != s_iPlayer;
}

void ChampionshipData::SortStandings(Standings& aStandings)
{
    // IsBefore does not separate computer drivers with equal points, so the stable sort keeps
    // their previous order.
    std::stable_sort(aStandings.begin(), aStandings.end(), IsBefore);
}
