/*
 * Moves the championship state between the manager and a byte block of the save. Reset writes the
 * state of a new game into the block, Fill writes the manager's current state, and Apply reads the
 * block back into the manager. All three find their places through the same offset helpers, so a
 * change of layout must reach the writing and the reading side together. Apply reads each
 * championship into a SavedChampionship and checks it whole before any of it is copied, so a
 * rejected record leaves its championship as it was. Player names are not part of the block and
 * come from the profile.
 */
#include "Sources/Championship/ChampionshipSaveBlock.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Save/GwSaveData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace Corvane;

namespace
{

using Manager = GwChampionshipManager;
using Save = GwSaveData;

// Four 32-bit fields: contender, rank, race time and best lap, at 0, 4, 8 and 12.
constexpr std::size_t s_uResultSize = 16;
// Two 32-bit fields: the contender at 0 and its points at 4.
constexpr std::size_t s_uStandingSize = 8;
// Three 32-bit fields: amount, index and type, at 0, 4 and 8.
constexpr std::size_t s_uRewardSize = 12;
// The Id takes bytes 0 to 3 and the flag byte 4; bytes 5 to 7 are not written, which keeps the
// results on a multiple of four within the race record.
constexpr std::size_t s_uRaceResults = 8; // in a race record, after its Id and flag
constexpr int s_iLastPosition = Manager::s_iContenders - 1;
constexpr int s_iLastTruckModel = Save::s_iTruckModels - 1;

// Offsets in the whole record, as the block's window counts them.
std::size_t RecordAt(const GwByteBlock& oBlock, int iPosition)
{
    // Adds the window's origin, since the block's reads and writes take offsets of the whole
    // record. Offsets derived from this one must not add the origin again.
    return oBlock.GetOrigin() + Save::s_uBlockChampionships +
           static_cast<std::size_t>(iPosition) * Save::s_uChampionshipRecordSize;
}

std::size_t RaceAt(std::size_t uRecord, int iPosition)
{
    return uRecord + Save::s_uChampionshipRaces +
           static_cast<std::size_t>(iPosition) * Save::s_uChampionshipRaceSize;
}

std::size_t ResultAt(std::size_t uRace, int iEntry)
{
    // Entry 3 starts at 8 + 3 * 16 = 56 bytes into the race record.
    return uRace + s_uRaceResults + static_cast<std::size_t>(iEntry) * s_uResultSize;
}

std::size_t StandingAt(std::size_t uRecord, std::size_t uStandings, int iEntry)
{
    return uRecord + uStandings + static_cast<std::size_t>(iEntry) * s_uStandingSize;
}

std::size_t RewardAt(std::size_t uRecord, int iEntry)
{
    return uRecord + Save::s_uChampionshipRewards + static_cast<std::size_t>(iEntry) * s_uRewardSize;
}

std::int32_t ReadI32(const GwByteBlock& oBlock, std::size_t uOffset, std::int32_t iDefault = -1)
{
    // The default is set first and is what the caller gets if the read stores nothing.
    std::int32_t iValue = iDefault;
    oBlock.ReadI32(uOffset, iValue);
    return iValue;
}

bool ReadFlag(const GwByteBlock& oBlock, std::size_t uOffset)
{
    std::uint8_t uValue = 0;
    oBlock.ReadU8(uOffset, uValue);
    // Any nonzero byte counts as set; a read that stores nothing gives false.
    return uValue != 0;
}

void SetPlayerNames(Manager& oManager)
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // Without an engine or a profile, both names stay as they are.
    if (const Game::ProfileBase* pProfile = pEngine != nullptr ? pEngine->GetProfile() : nullptr)
    {
        oManager.m_xPlayerContender.m_sName = pProfile->GetPlayerName(0);
        oManager.m_xPlayerContender.m_sShortName = oManager.m_xPlayerContender.m_sName;
    }
}

void WriteResult(GwByteBlock& oBlock, std::size_t uOffset, const ChampionshipRaceResult& oResult)
{
    // ReadRace takes the four fields back in this same order.
    oBlock.WriteI32(uOffset, oResult.m_iContender);
    oBlock.WriteI32(uOffset + 4, oResult.m_iRank);
    oBlock.WriteI32(uOffset + 8, oResult.m_iRaceTime);
    oBlock.WriteI32(uOffset + 12, oResult.m_iBestLap);
}

void WriteStandings(GwByteBlock& oBlock, std::size_t uRecord, std::size_t uStandings,
                    const ChampionshipData::Standings& aStandings)
{
    // Only contender and points are stored, in the order the array has them.
    for (int i = 0; i < ChampionshipData::s_iContenders; ++i)
    {
        oBlock.WriteI32(StandingAt(uRecord, uStandings, i), aStandings[i].m_iContender);
        oBlock.WriteI32(StandingAt(uRecord, uStandings, i) + 4, aStandings[i].m_iPoints);
    }
}

void WriteRewards(GwByteBlock& oBlock, std::size_t uRecord,
                  const std::array<ChampionshipRewardEvent, ChampionshipData::s_iRewards>& aRewards)
{
    for (int i = 0; i < ChampionshipData::s_iRewards; ++i)
    {
        oBlock.WriteI32(RewardAt(uRecord, i), aRewards[i].m_iAmount);
        oBlock.WriteI32(RewardAt(uRecord, i) + 4, aRewards[i].m_iIndex);
        oBlock.WriteI32(RewardAt(uRecord, i) + 8, aRewards[i].m_iType);
    }
}

// ---- reset

void ResetRace(GwByteBlock& oBlock, std::size_t uRace, const ChampionshipRaceData& oRace)
{
    oBlock.WriteI32(uRace, oRace.m_iId);
    // A race that names at least one other race in UnlockedBy starts out locked.
    if (std::any_of(oRace.m_aiUnlockedBy.begin(), oRace.m_aiUnlockedBy.end(),
                    [](int iRace) { return iRace != -1; }))
    {
        oBlock.WriteU8(uRace + 4, 1);
    }
    for (int k = 0; k < ChampionshipRaceData::s_iEntries; ++k)
    {
        // Starts at 4, past the contender, so rank, race time and best lap become -1, the value
        // for none.
        for (std::size_t uField = 4; uField < s_uResultSize; uField += 4)
        {
            oBlock.WriteI32(ResultAt(uRace, k) + uField, -1);
        }
    }
}

void ResetChampionship(const Manager& oManager, GwByteBlock& oBlock, std::size_t uRecord,
                       const ChampionshipData& oChampionship)
{
    oBlock.WriteI32(uRecord + Save::s_uChampionshipId, oChampionship.m_iId);
    // Written even for a championship without races, which is why ReadChampionship accepts
    // position 0 there.
    oBlock.WriteI32(uRecord + Save::s_uChampionshipCurrentRace, 0);
    oBlock.WriteI32(uRecord + Save::s_uChampionshipBestRank, -1);
    oBlock.WriteU8(uRecord + Save::s_uChampionshipPlatinum, 0);
    // Only the championship with Id 0 starts unlocked.
    oBlock.WriteU8(uRecord + Save::s_uChampionshipLocked, oChampionship.m_iId != 0 ? 1 : 0);
    ChampionshipData::Standings aStandings;
    // The grid pattern of the championship's difficulty gives the ten contenders; it names each by
    // Id, in starting order.
    const auto& aPattern = oManager.m_aPlayerIDPatterns[static_cast<int>(oChampionship.m_eDifficulty)];
    for (int i = 0; i < ChampionshipData::s_iContenders; ++i)
    {
        aStandings[i] = {aPattern[i], 0};
    }
    // Both tables start alike, the pattern's contenders with 0 points each.
    WriteStandings(oBlock, uRecord, Save::s_uChampionshipStandingsBefore, aStandings);
    WriteStandings(oBlock, uRecord, Save::s_uChampionshipStandingsAfter, aStandings);
    // A default event has amount 0, index -1 and type E_REWARD_EMPTY, so the queue starts as empty
    // slots, not as zero bytes, which would read as race credits.
    WriteRewards(oBlock, uRecord, {});
    for (int j = 0; j < ChampionshipData::s_iMaxRaces; ++j)
    {
        if (const ChampionshipRaceData* pRace = oChampionship.GetRace(j))
        {
            ResetRace(oBlock, RaceAt(uRecord, j), *pRace);
        }
    }
}

// ---- apply

// What one saved championship record gives, once checked whole.
struct SavedChampionship
{
    // One saved race, paired with the race record it belongs to. A null pRace marks a saved race
    // that the championship does not have, and ApplyChampionship passes over it.
    struct Race
    {
        ChampionshipRaceData* pRace = nullptr;
        bool bLocked = false;
        ChampionshipRaceData::Results aResults; // the race's own, with the saved entries over them
    };

    int iCurrentRace = -1;
    int iBestFinalRank = -1;
    bool bPlatinum = false;
    bool bLocked = true;
    std::array<Race, ChampionshipData::s_iMaxRaces> aRaces;
    ChampionshipData::Standings aStandingsBefore;
    ChampionshipData::Standings aStandings;
    std::array<ChampionshipRewardEvent, ChampionshipData::s_iRewards> aRewards;
};

bool IsPosition(int iValue)
{
    // -1 stands for no position; the highest is one less than the number of contenders.
    return iValue >= -1 && iValue <= s_iLastPosition;
}

// Ten entries that name ten different contenders of the championship's grid.
template <class Entries> bool AreTheContenders(const ChampionshipData& oChampionship, const Entries& aEntries)
{
    // Each entry must be known to the championship and be the only one with its contender. Two
    // entries for contender 4 both count 2, so the table is refused, even if the other eight are
    // right.
    return std::all_of(aEntries.begin(), aEntries.end(),
                       [&](const auto& oEntry)
                       {
                           return oChampionship.IsContender(oEntry.m_iContender) &&
                                  std::count_if(aEntries.begin(), aEntries.end(),
                                                [&](const auto& oOther)
                                                { return oOther.m_iContender == oEntry.m_iContender; }) == 1;
                       });
}

bool ReadRace(const GwByteBlock& oBlock, std::size_t uRace, const ChampionshipData& oChampionship,
              SavedChampionship::Race& oOut)
{
    // The race is found by its saved Id, not by its place, so saved races still reach their
    // records if the championship's race order differs.
    oOut.pRace = oChampionship.GetRaceById(ReadI32(oBlock, uRace));
    if (oOut.pRace == nullptr)
    {
        // An unknown Id is no error: pRace stays null and the rest of the championship can still
        // load.
        return true;
    }
    oOut.bLocked = ReadFlag(oBlock, uRace + 4);
    // Begins with the race's present results, so a saved entry whose contender is -1 keeps the one
    // already there. The checks below then judge the merged ten, not the saved ones alone.
    oOut.aResults = oOut.pRace->m_aResults;
    for (int k = 0; k < ChampionshipRaceData::s_iEntries; ++k)
    {
        const std::size_t uResult = ResultAt(uRace, k);
        const std::int32_t iContender = ReadI32(oBlock, uResult);
        if (iContender != -1)
        {
            oOut.aResults[k] = {iContender, ReadI32(oBlock, uResult + 4), ReadI32(oBlock, uResult + 8),
                                ReadI32(oBlock, uResult + 12)};
        }
    }
    // Contenders must be ten different ones, and each rank -1 or a valid position.
    return AreTheContenders(oChampionship, oOut.aResults) &&
           std::all_of(oOut.aResults.begin(), oOut.aResults.end(),
                       [](const ChampionshipRaceResult& oResult) { return IsPosition(oResult.m_iRank); });
}

void ReadStandings(const GwByteBlock& oBlock, std::size_t uRecord, std::size_t uStandings,
                   ChampionshipData::Standings& aOut)
{
    for (int i = 0; i < ChampionshipData::s_iContenders; ++i)
    {
        // Nothing is checked here; ReadChampionship tests both tables after reading them.
        aOut[i] = {ReadI32(oBlock, StandingAt(uRecord, uStandings, i)),
                   ReadI32(oBlock, StandingAt(uRecord, uStandings, i) + 4)};
    }
}

bool ReadRewards(const GwByteBlock& oBlock, std::size_t uRecord, SavedChampionship& oOut)
{
    for (int i = 0; i < ChampionshipData::s_iRewards; ++i)
    {
        ChampionshipRewardEvent& oEvent = oOut.aRewards[i];
        // The defaults make an event whose fields cannot be read an empty one: amount 0, index -1,
        // type E_REWARD_EMPTY.
        oEvent = {ReadI32(oBlock, RewardAt(uRecord, i), 0), ReadI32(oBlock, RewardAt(uRecord, i) + 4),
                  ReadI32(oBlock, RewardAt(uRecord, i) + 8, E_REWARD_EMPTY)};
        // E_REWARD_EMPTY is the last valid type, so 0 to 7 pass. A single event out of range
        // refuses the whole championship record.
        if (oEvent.m_iType < E_REWARD_RACE_CREDITS || oEvent.m_iType > E_REWARD_EMPTY ||
            !IsPosition(oEvent.m_iIndex))
        {
            return false;
        }
    }
    return true;
}

bool ReadChampionship(const GwByteBlock& oBlock, std::size_t uRecord, const ChampionshipData& oChampionship,
                      SavedChampionship& oOut)
{
    oOut.iCurrentRace = ReadI32(oBlock, uRecord + Save::s_uChampionshipCurrentRace);
    oOut.iBestFinalRank = ReadI32(oBlock, uRecord + Save::s_uChampionshipBestRank);
    oOut.bPlatinum = ReadFlag(oBlock, uRecord + Save::s_uChampionshipPlatinum);
    oOut.bLocked = ReadFlag(oBlock, uRecord + Save::s_uChampionshipLocked);
    // A championship without races saves the first position as its current race all the same.
    const int iLastRace = std::max(oChampionship.m_iRaceCount, 1) - 1;
    // With eight races, -1 to 7 are accepted; with none, -1 and 0.
    if (!CV_TEST(oOut.iCurrentRace >= -1 && oOut.iCurrentRace <= iLastRace) ||
        !CV_TEST(IsPosition(oOut.iBestFinalRank)))
    {
        return false;
    }
    for (int j = 0; j < ChampionshipData::s_iMaxRaces; ++j)
    {
        // Fails on the first race whose results do not hold; the races read before it are only in
        // oOut, so the championship is still unchanged.
        if (!CV_TEST(ReadRace(oBlock, RaceAt(uRecord, j), oChampionship, oOut.aRaces[j])))
        {
            return false;
        }
    }
    ReadStandings(oBlock, uRecord, Save::s_uChampionshipStandingsBefore, oOut.aStandingsBefore);
    ReadStandings(oBlock, uRecord, Save::s_uChampionshipStandingsAfter, oOut.aStandings);
    // The rewards are read inside this chain, only after both standings have passed; oOut is
    // complete only when the result is true.
    return CV_TEST(AreTheContenders(oChampionship, oOut.aStandingsBefore)) &&
           CV_TEST(AreTheContenders(oChampionship, oOut.aStandings)) &&
           CV_TEST(ReadRewards(oBlock, uRecord, oOut));
}

// Runs only on a record that ReadChampionship accepted, so it copies without further tests.
void ApplyChampionship(const SavedChampionship& oSaved, ChampionshipData& oChampionship)
{
    oChampionship.m_iCurrentRace = oSaved.iCurrentRace;
    oChampionship.m_iBestFinalRank = oSaved.iBestFinalRank;
    oChampionship.m_bPlatinum = oSaved.bPlatinum;
    oChampionship.m_bLocked = oSaved.bLocked;
    for (const SavedChampionship::Race& oRace : oSaved.aRaces)
    {
        // Races of the championship that no saved race named keep their present lock and results.
        if (oRace.pRace != nullptr)
        {
            oRace.pRace->m_bLocked = oRace.bLocked;
            oRace.pRace->m_aResults = oRace.aResults;
        }
    }
    oChampionship.m_aStandingsBefore = oSaved.aStandingsBefore;
    oChampionship.m_aStandings = oSaved.aStandings;
    oChampionship.m_aRewards = oSaved.aRewards;
    // The checks accept the standings in any order, so both tables are sorted again once they are
    // in place.
    ChampionshipData::SortStandings(oChampionship.m_aStandingsBefore);
    ChampionshipData::SortStandings(oChampionship.m_aStandings);
}

} // namespace

void ChampionshipSaveBlock::Reset(GwChampionshipManager& oManager, GwByteBlock oBlock)
{
    // -1 means that no championship is current.
    oBlock.WriteI32(oBlock.GetOrigin() + Save::s_uBlockCurrentChampionship, -1);
    for (int s = 0; s < Manager::s_iChampionships; ++s)
    {
        // A position without a championship is skipped, and its record in the block is not
        // written.
        if (const ChampionshipData* pChampionship = oManager.GetChampionship(s))
        {
            ResetChampionship(oManager, oBlock, RecordAt(oBlock, s), *pChampionship);
        }
    }
    oBlock.WriteI32(oBlock.GetOrigin() + Save::s_uBlockPlayerTruck, -1);
    oBlock.WriteI32(oBlock.GetOrigin() + Save::s_uBlockCredits, 0);
    // The one change Reset makes to the manager itself; everything else goes into the block.
    SetPlayerNames(oManager);
}

void ChampionshipSaveBlock::Fill(const GwChampionshipManager& oManager, GwByteBlock oBlock)
{
    oBlock.WriteI32(oBlock.GetOrigin() + Save::s_uBlockCurrentChampionship, oManager.m_iCurrentChampionship);
    for (int s = 0; s < Manager::s_iChampionships; ++s)
    {
        const ChampionshipData* pChampionship = oManager.GetChampionship(s);
        if (pChampionship == nullptr)
        {
            // The record of a missing championship keeps the bytes it had; the ones after it do
            // not move, as each position has a fixed place.
            continue;
        }
        const std::size_t uRecord = RecordAt(oBlock, s);
        oBlock.WriteI32(uRecord + Save::s_uChampionshipId, pChampionship->m_iId);
        oBlock.WriteI32(uRecord + Save::s_uChampionshipCurrentRace, pChampionship->m_iCurrentRace);
        oBlock.WriteI32(uRecord + Save::s_uChampionshipBestRank, pChampionship->m_iBestFinalRank);
        oBlock.WriteU8(uRecord + Save::s_uChampionshipPlatinum, pChampionship->m_bPlatinum ? 1 : 0);
        oBlock.WriteU8(uRecord + Save::s_uChampionshipLocked, pChampionship->m_bLocked ? 1 : 0);
        for (int j = 0; j < ChampionshipData::s_iMaxRaces; ++j)
        {
            const ChampionshipRaceData* pRace = pChampionship->GetRace(j);
            if (pRace == nullptr)
            {
                continue;
            }
            const std::size_t uRace = RaceAt(uRecord, j);
            oBlock.WriteI32(uRace, pRace->m_iId);
            // The present lock is saved, not worked out again from UnlockedBy, and ReadRace takes
            // it back as it stands.
            oBlock.WriteU8(uRace + 4, pRace->m_bLocked ? 1 : 0);
            for (int k = 0; k < ChampionshipRaceData::s_iEntries; ++k)
            {
                WriteResult(oBlock, ResultAt(uRace, k), pRace->m_aResults[k]);
            }
        }
        // Both standings are stored, since the results can be shown by the points before the last
        // race as well as by the points after it.
        WriteStandings(oBlock, uRecord, Save::s_uChampionshipStandingsBefore,
                       pChampionship->m_aStandingsBefore);
        WriteStandings(oBlock, uRecord, Save::s_uChampionshipStandingsAfter, pChampionship->m_aStandings);
        WriteRewards(oBlock, uRecord, pChampionship->m_aRewards);
    }
    oBlock.WriteI32(oBlock.GetOrigin() + Save::s_uBlockPlayerTruck, oManager.m_xPlayerContender.m_iTruck);
    oBlock.WriteI32(oBlock.GetOrigin() + Save::s_uBlockCredits, oManager.m_xPlayerContender.m_iCredits);
}

void ChampionshipSaveBlock::Apply(GwChampionshipManager& oManager, const GwByteBlock& oBlock)
{
    // Kept within -1 and the last loaded championship; with five of them, 4 is the highest
    // accepted, and -1 is passed as the default.
    oManager.m_iCurrentChampionship = oBlock.ReadI32InRange(
        oBlock.GetOrigin() + Save::s_uBlockCurrentChampionship, -1, oManager.m_iChampionshipCount - 1, -1);
    for (int s = 0; s < Manager::s_iChampionships; ++s)
    {
        const std::size_t uRecord = RecordAt(oBlock, s);
        // Matched by Id, not by position, so a record finds its championship even if the table
        // order differs. An unknown Id skips the record.
        ChampionshipData* pChampionship = oManager.GetChampionshipById(ReadI32(oBlock, uRecord));
        SavedChampionship oSaved;
        // Each championship stands alone: one that fails its checks keeps its state, and the loop
        // goes on with the next.
        if (pChampionship != nullptr && ReadChampionship(oBlock, uRecord, *pChampionship, oSaved))
        {
            ApplyChampionship(oSaved, *pChampionship);
        }
    }
    // Names follow the profile in use now, whichever one the block was filled under.
    SetPlayerNames(oManager);
    // A truck model outside the known range is treated as -1, the value Reset writes for a new
    // game.
    oManager.m_xPlayerContender.m_iTruck =
        oBlock.ReadI32InRange(oBlock.GetOrigin() + Save::s_uBlockPlayerTruck, -1, s_iLastTruckModel, -1);
    oManager.m_xPlayerContender.m_iCredits = ReadI32(oBlock, oBlock.GetOrigin() + Save::s_uBlockCredits, 0);
}
