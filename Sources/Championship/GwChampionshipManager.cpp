/*
 * Keeps the championships, the contenders, the point and credit tables and the player's credits,
 * and answers questions about the current championship. LaunchCurrentRace hands its current race
 * to the race manager and the engine; RecordRaceResults takes the outcome, updates the completion
 * percentage, unlocks the following championship and saves. SelectNextRace moves the choice on
 * afterwards. Championships are addressed in two ways that must not be mixed: by Id, found by a
 * search, and by position in the array, which is what m_iCurrentChampionship holds. Without a
 * current championship the queries give values such as -1 or leave their output untouched.
 */
#include "Sources/Championship/GwChampionshipManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Sources/Championship/ChampionshipMedal.h"
#include "Sources/Championship/ChampionshipSaveBlock.h"
#include "Sources/Championship/ChampionshipTablesReader.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

using namespace Corvane;

// Set from construction to destruction, so it is already non-null before Create has read the
// tables.
GwChampionshipManager* g_pGwChampionshipManager = nullptr;

namespace
{

constexpr int s_iPlayer = 0;
constexpr int s_iOpponents = 9;
// The Ids run from 0 to this one inclusive. GrantMedalAchievements starts at 1 and so leaves Id 0
// out, while UnlockAll includes it.
constexpr int s_iLastChampionshipId = 19;
constexpr int s_iAchievementSpent = 15;
constexpr int s_iAchievementGoldenBoy = 21;
constexpr int s_iAchievementWealthyMan = 22;
constexpr int s_iGoldenBoyCredits = 500000;
constexpr int s_iWealthyManCredits = 1000000;
constexpr int s_iAchievementBronzeChampionship = 28; // then silver, gold, platinum

// A credit count moved by an amount, held within the range of the count.
std::int32_t AddWithin(std::int32_t iValue, std::int64_t iAmount)
{
    // The sum is formed in 64 bits, so it can pass the 32-bit range before it is cut back:
    // 2147483600 plus 1000 gives 2147483647 and does not wrap to a negative count.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(iValue + iAmount,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A value of one of the per-position tables; 0 outside it.
int TableValue(const GwChampionshipManager::Table& aTable, int iDifficulty, int iPosition)
{
    // Both indices are tested before the table is read. A 0 therefore means a place outside the
    // table, whereas -1 is an entry that still has its initial value.
    return iDifficulty >= 0 && iDifficulty < GwChampionshipManager::s_iDifficulties && iPosition >= 0 &&
                   iPosition < GwChampionshipManager::s_iContenders
               ? aTable[iDifficulty][iPosition]
               : 0;
}

// The race mode of a championship race's kind: time attack 2, elimination 4, tutorial 6, any race 0.
int RaceModeOf(const ChampionshipRaceType& eType)
{
    switch (static_cast<int>(eType))
    {
    case ChampionshipRaceType::TimeAttack:
        return GwRaceManager::s_iRaceModeTimeAttack;
    case ChampionshipRaceType::Elimination:
        return 4;
    case ChampionshipRaceType::Tutorial:
        return 6;
    default:
        return 0;
    }
}

// A standings line with the contender's points before the last race, when it had any.
void FillStanding(const ChampionshipData& oChampionship, const ChampionshipStandingEntry& oEntry,
                  ChampionshipStanding& oOut)
{
    oOut.m_iContender = oEntry.m_iContender;
    oOut.m_iPoints = oEntry.m_iPoints;
    // Matched by contender and not by place, since the order may have changed with the last race.
    // Without a match m_iPreviousPoints keeps what the caller had in it.
    const auto itBefore =
        std::find_if(oChampionship.m_aStandingsBefore.begin(), oChampionship.m_aStandingsBefore.end(),
                     [&](const ChampionshipStandingEntry& oBefore)
                     { return oBefore.m_iContender == oEntry.m_iContender; });
    if (itBefore != oChampionship.m_aStandingsBefore.end())
    {
        oOut.m_iPreviousPoints = itBefore->m_iPoints;
    }
}

void AutoSave()
{
    Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (Game::ProfileBase* pProfile = pEngine != nullptr ? pEngine->GetProfile() : nullptr)
    {
        pProfile->AutoSave(0, true);
    }
}

} // namespace

// The tables start at -1, so an entry the reader did not fill can be told from a real 0. The
// player's contender is a member and not part of the AI list, and gets its Id here so that it can
// be found before Create.
GwChampionshipManager::GwChampionshipManager()
{
    g_pGwChampionshipManager = this;
    for (Table* pTable : {&m_aPlayerIDPatterns, &m_aRaceCreditGain, &m_aChampionshipCreditGain})
    {
        for (std::array<int, s_iContenders>& aRow : *pTable)
        {
            aRow.fill(-1);
        }
    }
    m_aRankingPointsRewards.fill(-1);
    m_xPlayerContender.m_iId = s_iPlayer;
    m_xPlayerContender.m_iHandicap = 0;
}

GwChampionshipManager::~GwChampionshipManager()
{
    // Cleared only if it still points here, so that destroying one manager does not unregister
    // another.
    if (g_pGwChampionshipManager == this)
    {
        g_pGwChampionshipManager = nullptr;
    }
}

int GwChampionshipManager::Create(Game::GameEngine* pEngine, const Desc& oDesc)
{
    if (const int iResult = BaseObject::Create(pEngine, oDesc))
    {
        return iResult;
    }
    if (Core::LuaScript* pLua = Core::LuaScript::GetInstance())
    {
        pLua->RegisterEnumeration("ChampionshipDifficulty", ChampionshipDifficulty());
        pLua->RegisterEnumeration("ChampionshipRaceType", ChampionshipRaceType());
        pLua->RegisterEnumeration("ChampionshipMedal", ChampionshipMedal());
    }
    if (const int iResult = ChampionshipTablesReader::Read(*this))
    {
        return iResult;
    }
    // Set again after the tables have been read, so that the player keeps this Id and a handicap
    // of 0 whatever the reader stored.
    m_xPlayerContender.m_iId = s_iPlayer;
    m_xPlayerContender.m_iHandicap = 0;
    return CV_OK;
}

ChampionshipContender* GwChampionshipManager::GetContender(int iId)
{
    // The cast only removes the const added for the call: this overload runs on a non-const
    // manager, so its contenders may be changed.
    return const_cast<ChampionshipContender*>(std::as_const(*this).GetContender(iId));
}

const ChampionshipContender* GwChampionshipManager::GetContender(int iId) const
{
    // The player is answered before the search, because the list holds only the AI contenders.
    // Empty places in that list are passed over, and an unknown Id gives null.
    if (iId == s_iPlayer)
    {
        return &m_xPlayerContender;
    }
    const auto itContender = std::find_if(m_apAiContenders.begin(), m_apAiContenders.end(),
                                          [&](const std::unique_ptr<ChampionshipContender>& pContender)
                                          { return pContender != nullptr && pContender->m_iId == iId; });
    return itContender != m_apAiContenders.end() ? itContender->get() : nullptr;
}

float GwChampionshipManager::GetContenderHandicap(int iContender) const
{
    const ChampionshipContender* pContender = GetContender(iContender);
    // An unknown contender gets 0.0, the same as one with no handicap.
    return pContender != nullptr ? static_cast<float>(pContender->m_iHandicap) : 0.0f;
}

ChampionshipData* GwChampionshipManager::GetChampionshipById(int iId) const
{
    // A linear search that tolerates empty places. The Id need not equal the position, so the
    // result must not be used to work out an array index.
    const auto itChampionship =
        std::find_if(m_apChampionships.begin(), m_apChampionships.end(),
                     [&](const std::unique_ptr<ChampionshipData>& pChampionship)
                     { return pChampionship != nullptr && pChampionship->m_iId == iId; });
    return itChampionship != m_apChampionships.end() ? itChampionship->get() : nullptr;
}

ChampionshipData* GwChampionshipManager::GetChampionship(int iPosition) const
{
    // A position within the array can still give null, as places may be empty.
    return iPosition >= 0 && iPosition < s_iChampionships ? m_apChampionships[iPosition].get() : nullptr;
}

int GwChampionshipManager::GetCurrentChampionshipId() const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    return pChampionship != nullptr ? pChampionship->m_iId : -1;
}

int GwChampionshipManager::GetCurrentRaceType() const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    const ChampionshipRaceData* pRace = pChampionship != nullptr ? pChampionship->GetCurrentRace() : nullptr;
    // Undef covers both no championship and a championship without a current race.
    return pRace != nullptr ? static_cast<int>(pRace->m_eType) : ChampionshipRaceType::Undef;
}

ChampionshipDifficulty GwChampionshipManager::GetCurrentDifficulty() const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    return pChampionship != nullptr ? pChampionship->m_eDifficulty
                                    : ChampionshipDifficulty(ChampionshipDifficulty::Normal);
}

int GwChampionshipManager::GetCurrentRaceContender(int iRacerSlot) const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    // The slot is a place on the grid and the result a contender Id; -1 means that there is no
    // championship or no such slot.
    return pChampionship != nullptr && iRacerSlot >= 0 && iRacerSlot < s_iContenders
               ? pChampionship->m_aiGrid[iRacerSlot]
               : -1;
}

GwChampionshipManager::Grid GwChampionshipManager::GetCurrentRaceGrid() const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    if (pChampionship != nullptr)
    {
        // Returned by value, so the caller's grid does not follow later changes. Without a
        // championship it is filled with -1, in line with GetCurrentRaceContender.
        return pChampionship->m_aiGrid;
    }
    Grid aGrid;
    aGrid.fill(-1);
    return aGrid;
}

int GwChampionshipManager::GetDriverId(const ChampionshipDifficulty& eDifficulty, std::uint32_t uSlot) const
{
    const int iDifficulty = eDifficulty;
    // The slot is unsigned and needs no lower bound; a negative number passed in becomes huge and
    // fails the upper one. Outside the table the result is 0, which is also the player's Id.
    return iDifficulty >= 0 && iDifficulty < s_iDifficulties && uSlot < s_iContenders
               ? m_aPlayerIDPatterns[iDifficulty][uSlot]
               : 0;
}

int GwChampionshipManager::GetRankingPoints(int iPosition) const
{
    return iPosition >= 0 && iPosition < s_iContenders ? m_aRankingPointsRewards[iPosition] : 0;
}

int GwChampionshipManager::GetRaceCreditGain(const ChampionshipDifficulty& eDifficulty, int iPosition) const
{
    return TableValue(m_aRaceCreditGain, eDifficulty, iPosition);
}

int GwChampionshipManager::GetChampionshipCreditGain(const ChampionshipDifficulty& eDifficulty,
                                                     int iPosition) const
{
    return TableValue(m_aChampionshipCreditGain, eDifficulty, iPosition);
}

// Callers ask again whenever their condition holds, without checking whether the achievement was
// granted before, so the same index can come many times.
void GwChampionshipManager::GrantAchievement(int iIndex) const
{
    if (g_pGwGameEngine != nullptr)
    {
        g_pGwGameEngine->UnlockAchievement(0, iIndex);
    }
}

// The percentage is worked out before the save that ends the recording, so that the save holds it.
void GwChampionshipManager::RecordRaceResults(const RaceResults& aResults)
{
    ChampionshipData* pChampionship = GetCurrentChampionship();
    // The test for a championship comes first and keeps the recording from running on null. A
    // failure still saves; on success the save is left to UnlockNextChampionship, so each path
    // saves once.
    if (!CV_TEST(pChampionship != nullptr) || !CV_TEST(pChampionship->RecordRaceResults(*this, aResults)))
    {
        AutoSave();
        return;
    }
    UpdateCompletionPercentage();
    UnlockNextChampionship();
}

void GwChampionshipManager::UnlockNextChampionship()
{
    ChampionshipData* pChampionship = GetCurrentChampionship();
    // The championship of Id 0 opens the next one whatever its points; the others need at least
    // m_iUnlockPoints.
    if (pChampionship != nullptr &&
        (pChampionship->m_iId == 0 ||
         pChampionship->GetContenderPoints(s_iPlayer) >= pChampionship->m_iUnlockPoints))
    {
        ChampionshipData* pNext = GetChampionship(m_iCurrentChampionship + 1);
        // Works on positions: with a count of 14, position 12 can unlock position 13, and position
        // 13 unlocks nothing. The lock is tested as well, so a championship that is already open
        // is not announced a second time.
        if (m_iCurrentChampionship < m_iChampionshipCount - 1 && pNext != nullptr && pNext->m_bLocked)
        {
            pNext->m_bLocked = false;
            pChampionship->QueueReward(E_REWARD_NEXT_CHAMPIONSHIP, 0, 0);
        }
    }
    // Reached whether or not something was unlocked, because RecordRaceResults relies on this
    // save.
    AutoSave();
}

// A race whose level the race table lacks runs on the table's first race, a track the level lacks on its
// first track.
int GwChampionshipManager::LaunchCurrentRace()
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    const ChampionshipRaceData* pRace = pChampionship != nullptr ? pChampionship->GetCurrentRace() : nullptr;
    Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (!CV_TEST(pRace != nullptr) || !CV_TEST(g_pGwRaceManager != nullptr) || !CV_TEST(pEngine != nullptr))
    {
        return CV_E_FAILED;
    }
    GwRaceManager& oRaces = *g_pGwRaceManager;
    std::uint32_t uLevel = 0;
    // The index is set back to 0 on failure, so that the fallback does not depend on what the
    // search left in it.
    if (!CV_TEST(oRaces.FindRaceIndex(Core::StringId(pRace->m_sLevel.c_str()), uLevel)))
    {
        uLevel = 0;
    }
    const RaceData* pLevel = oRaces.GetRace(uLevel);
    const std::size_t uTracks = pLevel != nullptr ? pLevel->m_vPaths.size() : 0;
    // The sign is tested before the cast to an unsigned type, and a level without tracks has a
    // count of 0, so both cases end at track 0.
    const std::uint32_t uTrack =
        pRace->m_iTrackIndex >= 0 && static_cast<std::size_t>(pRace->m_iTrackIndex) < uTracks
            ? static_cast<std::uint32_t>(pRace->m_iTrackIndex)
            : 0;
    // The selection is made before GetSelectedLevelFile is asked for its file below. A negative
    // lap count becomes 0, since the cast would turn -1 into 4294967295.
    oRaces.SelectRace(uLevel, uTrack, static_cast<std::uint32_t>(std::max(pRace->m_iLapCount, 0)),
                      s_iOpponents);
    oRaces.m_iRaceMode = RaceModeOf(pRace->m_eType);
    pEngine->SetNextLevel(Core::VirtualPath(oRaces.GetSelectedLevelFile()));
    // Tells GwChampionshipInterface::Enter that the menu is being entered after a race. The early
    // return above leaves the marker as it was.
    m_iScreenMarker = 2;
    return CV_OK;
}

void GwChampionshipManager::SelectNextRace()
{
    ChampionshipData* pChampionship = GetCurrentChampionship();
    if (pChampionship == nullptr)
    {
        return;
    }
    int iChosen = -1;
    int iLastNotWon = -1;
    // Position -1 is a race without a result, 0 a first place and above 0 a lower one. The first
    // race without a result is taken. Positions 0, 2, -1, -1 choose race 2; positions 0, 2, 1, 0
    // have none open, so the last one not won is chosen, also race 2.
    for (int iRace = 0; iRace < ChampionshipData::s_iMaxRaces; ++iRace)
    {
        const ChampionshipRaceData* pRace = pChampionship->GetRace(iRace);
        const int iPosition = pRace != nullptr ? pRace->GetPlayerPosition() : 0;
        if (pRace != nullptr && iPosition == -1 && iChosen == -1)
        {
            iChosen = iRace;
        }
        if (pRace != nullptr && iPosition > 0)
        {
            iLastNotWon = iRace;
        }
    }
    // With first place in every race, neither search finds anything and the choice goes back to
    // race 0.
    if (iChosen == -1)
    {
        iChosen = iLastNotWon != -1 ? iLastNotWon : 0;
    }
    const ChampionshipRaceData* pChosen = pChampionship->GetRace(iChosen);
    // A locked choice is dropped and the current race stays as it was.
    if (pChosen != nullptr && !pChosen->m_bLocked)
    {
        pChampionship->m_iCurrentRace = iChosen;
    }
}

void GwChampionshipManager::AddCredits(int iAmount)
{
    // The balance may go below zero: 100 with an amount of -300 leaves -200, so whether the player
    // can pay has to be settled before the call.
    m_xPlayerContender.m_iCredits = AddWithin(m_xPlayerContender.m_iCredits, iAmount);
    if (g_pGwGameEngine == nullptr)
    {
        return;
    }
    PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[0];
    // A negative amount is a purchase: it adds to the spent total and leaves the earned one alone.
    // Zero takes the earning path and changes nothing there.
    if (iAmount < 0)
    {
        GrantAchievement(s_iAchievementSpent);
        // Widened before the sign is changed, as the lowest 32-bit number has no positive
        // counterpart in 32 bits.
        oStats.m_iCreditsSpent = AddWithin(oStats.m_iCreditsSpent, -static_cast<std::int64_t>(iAmount));
        return;
    }
    oStats.m_iCreditsEarned = AddWithin(oStats.m_iCreditsEarned, iAmount);
    // The thresholds are measured against what has been earned in total, not the balance, so
    // spending does not delay them. A total of 1000000 meets both tests.
    if (oStats.m_iCreditsEarned >= s_iGoldenBoyCredits)
    {
        GrantAchievement(s_iAchievementGoldenBoy);
    }
    if (oStats.m_iCreditsEarned >= s_iWealthyManCredits)
    {
        GrantAchievement(s_iAchievementWealthyMan);
    }
}

// The training championship counts towards the sum though it has no share of the maximum: the percentage
// is held within 0 to 100, and is 0 while no championship has a race to win.
void GwChampionshipManager::UpdateCompletionPercentage()
{
    if (g_pGwGameEngine == nullptr)
    {
        return;
    }
    std::int64_t iSum = 0;
    for (const std::unique_ptr<ChampionshipData>& pChampionship : m_apChampionships)
    {
        if (pChampionship != nullptr)
        {
            iSum += pChampionship->GetContenderPoints(s_iPlayer);
        }
    }
    // With 45 points of a maximum of 120 this is 37.5, stored as 37. The cast cuts the fraction
    // off, so 119 of 120 gives 99 and 100 appears only once the maximum is reached.
    const double fPercent = m_iMaximumPoints > 0
                                ? static_cast<double>(iSum) / static_cast<double>(m_iMaximumPoints) * 100.0
                                : 0.0;
    g_pGwGameEngine->m_aPlayerStats[0].m_uChampionshipProgress =
        static_cast<std::uint32_t>(std::clamp(static_cast<int>(fPercent), 0, 100));
}

void GwChampionshipManager::GrantMedalAchievements() const
{
    // Starts from the best medal and goes down to the worst one found, so a single championship
    // without a medal brings the result to None. Ids without a championship are passed over.
    ChampionshipMedal eOverall(ChampionshipMedal::Platinium);
    for (int iId = 1; iId <= s_iLastChampionshipId; ++iId)
    {
        const ChampionshipData* pChampionship = GetChampionshipById(iId);
        if (pChampionship != nullptr && pChampionship->GetMedal().IsWorseThan(eOverall))
        {
            eOverall = pChampionship->GetMedal();
        }
    }
    // Bronze grants the first, Silver the first two, Gold three, Platinium all four.
    const int iMedal = eOverall;
    // The formula covers the three medals between None and Platinium, which have cases of their
    // own. Silver gives 2, so the loop grants achievements 28 and 29; Platinium gives 4 and grants
    // 28 to 31.
    const int iCount = iMedal == ChampionshipMedal::None        ? 0
                       : iMedal == ChampionshipMedal::Platinium ? 4
                                                                : 3 - iMedal;
    for (int i = 0; i < iCount; ++i)
    {
        GrantAchievement(s_iAchievementBronzeChampionship + i);
    }
}

// Only opens the locks: no reward is queued, so nothing is announced, and saving is left to the
// caller.
void GwChampionshipManager::UnlockAll()
{
    for (int iId = 0; iId <= s_iLastChampionshipId; ++iId)
    {
        if (ChampionshipData* pChampionship = GetChampionshipById(iId))
        {
            pChampionship->m_bLocked = false;
        }
    }
}

void GwChampionshipManager::GetStandings(Standings& aOut) const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    // Lines keep the order of the championship's standings. Without a current championship the
    // loop makes no pass and the caller's array stays as it was.
    for (int i = 0; pChampionship != nullptr && i < s_iContenders; ++i)
    {
        FillStanding(*pChampionship, pChampionship->m_aStandings[i], aOut[i]);
    }
}

int GwChampionshipManager::GetContenderStanding(int iId, ChampionshipStanding& oOut) const
{
    const ChampionshipData* pChampionship = GetCurrentChampionship();
    // An Id of -1, which GetCurrentRaceContender returns when it has no contender, is refused
    // before the search.
    const int iIndex = pChampionship != nullptr && iId != -1 ? pChampionship->GetContenderIndex(iId) : -1;
    if (iIndex == -1)
    {
        // The output is not written in this case, so callers must look at the result before using
        // it.
        return s_iMissing;
    }
    FillStanding(*pChampionship, pChampionship->m_aStandings[iIndex], oOut);
    return 0;
}

void GwChampionshipManager::GetStandingsByPreviousPoints(Standings& aInOut)
{
    // Each line is recast as an entry holding its previous points, so that the old ranking follows
    // the same rule as the current one. GetStandings has to fill the lines first. The stable sort
    // keeps the given order for lines that the rule does not separate.
    std::stable_sort(aInOut.begin(), aInOut.end(),
                     [](const ChampionshipStanding& a, const ChampionshipStanding& b)
                     {
                         return ChampionshipData::IsBefore({a.m_iContender, a.m_iPreviousPoints},
                                                           {b.m_iContender, b.m_iPreviousPoints});
                     });
}

// The three save calls pass the manager to ChampionshipSaveBlock, which does the reading and
// writing; a change to the saved content belongs there and has to agree between Reset, Fill and
// Apply.
void GwChampionshipManager::ResetSaveData(GwByteBlock oBlock)
{
    ChampionshipSaveBlock::Reset(*this, oBlock);
}

void GwChampionshipManager::FillSaveData(GwByteBlock oBlock)
{
    ChampionshipSaveBlock::Fill(*this, oBlock);
}

void GwChampionshipManager::ApplySaveData(const GwByteBlock& oBlock)
{
    ChampionshipSaveBlock::Apply(*this, oBlock);
}
