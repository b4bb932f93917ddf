/*
 * Lays out one player's save record as a flat byte array and moves its parts between that array
 * and the running game. ReadFromGame gathers the live state from the championship manager, race
 * manager and engine object, and ApplyToGame hands it back; a part whose owner does not exist is
 * passed over. Volumes and vibration live in the record itself and are pushed out from there.
 * Championship, key bindings and volumes are applied to the game from player 0's record only.
 * Offsets count from the start of the record throughout, also inside the sub-windows given to the
 * managers.
 */
#include "Sources/Save/GwSaveData.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRaceManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

// Four plain characters without a terminating zero, so they are written and compared by size and
// must not be used as strings.
constexpr char s_szStartTag[4] = {'G', 'W', 'S', 'T'};
constexpr char s_szEndTag[4] = {'G', 'W', 'E', 'N'};
constexpr std::size_t s_uVector4Size = 16;
constexpr std::size_t s_uPaintModelStride = GwSaveData::s_iPaintColors * s_uVector4Size;
constexpr std::size_t s_uRaceResultSize = 16;
constexpr std::size_t s_uStandingSize = 8;
constexpr std::size_t s_uRewardSize = 12;

// These checks chain the regions together: where one ends the next must begin. Changing a count or
// an offset without its neighbours stops the build instead of silently shifting the fields of
// existing saves.
static_assert(GwSaveData::s_uOffsetBestTimes + GwSaveData::s_iCircuits * GwSaveData::s_iTracks * 4 ==
              GwSaveData::s_uOffsetEquippedUpgrades);
static_assert(GwSaveData::s_uOffsetEquippedUpgrades +
                  GwSaveData::s_iTruckModels * GwSaveData::s_iUpgradeSlots ==
              GwSaveData::s_uOffsetBoughtUpgrades);
static_assert(GwSaveData::s_uOffsetBoughtUpgrades +
                  GwSaveData::s_iTruckModels * GwSaveData::s_iUpgradeSlots ==
              GwSaveData::s_uOffsetColorPresets);
static_assert(GwSaveData::s_uOffsetColorPresets + GwSaveData::s_iTruckModels ==
              GwSaveData::s_uOffsetPaintMasks);
static_assert(GwSaveData::s_uOffsetPaintMasks + GwSaveData::s_iTruckModels == GwSaveData::s_uOffsetPaintP);
static_assert(GwSaveData::s_uOffsetPaintP + GwSaveData::s_iTruckModels * s_uPaintModelStride ==
              GwSaveData::s_uOffsetPaintQ);
static_assert(GwSaveData::s_uOffsetPaintQ + GwSaveData::s_iTruckModels * s_uPaintModelStride ==
              GwSaveData::s_uOffsetReserved);
static_assert(GwSaveData::s_uOffsetKeyCodes + GwSaveData::s_iKeyCodes * 4 == GwSaveData::s_uOffsetProgress);
// The options part hands the key codes to the race manager where its key bindings look for them.
static_assert(GwSaveData::s_uOffsetVolumeBus2 + TruckKeyBindings::s_uBlockOffset ==
              GwSaveData::s_uOffsetKeyCodes);
static_assert(GwSaveData::s_iKeyCodes == TruckKeyBindings::s_iEntryCount);
// Five 4-byte counters, then 6 and 50 single bytes: 76 in all.
static_assert(GwSaveData::s_uProgressSize == 5 * 4 + 6 + 50);
static_assert(GwSaveData::s_uStatisticsSize == 544);
static_assert(GwSaveData::s_uChampionshipRaces +
                  GwSaveData::s_iChampionshipRaces * GwSaveData::s_uChampionshipRaceSize ==
              GwSaveData::s_uChampionshipStandingsBefore);
static_assert(GwSaveData::s_uChampionshipRaceSize == 8 + GwSaveData::s_iRaceResults * s_uRaceResultSize);
static_assert(GwSaveData::s_uChampionshipRewards + GwSaveData::s_iRewards * s_uRewardSize ==
              GwSaveData::s_uChampionshipRecordSize);
static_assert(GwSaveData::s_uBlockChampionships +
                  GwSaveData::s_iChampionships * GwSaveData::s_uChampionshipRecordSize ==
              GwSaveData::s_uBlockPlayerTruck);
static_assert(GwSaveData::s_uBlockCredits + 4 == GwSaveData::s_uChampionshipSize);
static_assert(GwSaveData::s_uOffsetEndTag + 4 == GwSaveData::s_uSize);

// Guards the two-entry use of player indices, since the index goes straight into the engine
// object's per-player arrays.
bool IsPlayer(int iPlayer)
{
    return iPlayer == 0 || iPlayer == 1;
}

// An index other than 0 and 1, negative ones included, lands on the field of bus 2, so there is no
// failure to handle.
std::size_t VolumeOffset(int iLuaBus)
{
    switch (iLuaBus)
    {
    case 0:
        return GwSaveData::s_uOffsetVolumeBus0;
    case 1:
        return GwSaveData::s_uOffsetVolumeBus1;
    default:
        return GwSaveData::s_uOffsetVolumeBus2;
    }
}

// GetBlock keeps the origin, so the race manager addresses this part with whole-record offsets and
// still cannot reach beyond it.
GwByteBlock RacePart(const GwByteBlock& oRecord)
{
    return oRecord.GetBlock(GwSaveData::s_uOffsetBestTimes, GwSaveData::s_uRacePartSize);
}

GwByteBlock OptionsPart(const GwByteBlock& oRecord)
{
    return oRecord.GetBlock(GwSaveData::s_uOffsetVolumeBus2, GwSaveData::s_uOptionsPartSize);
}

GwByteBlock ChampionshipBlock(const GwByteBlock& oRecord)
{
    return oRecord.GetBlock(GwSaveData::s_uOffsetChampionship, GwSaveData::s_uChampionshipSize);
}

// Puts one championship back to unplayed and locked. uRecord is the championship's offset in the
// whole save record, not within oBlock.
void ResetChampionshipRecord(GwByteBlock& oBlock, std::size_t uRecord)
{
    oBlock.WriteI32(uRecord + GwSaveData::s_uChampionshipId, -1);
    oBlock.WriteI32(uRecord + GwSaveData::s_uChampionshipCurrentRace, -1);
    oBlock.WriteI32(uRecord + GwSaveData::s_uChampionshipBestRank, -1);
    oBlock.WriteU8(uRecord + GwSaveData::s_uChampionshipPlatinum, 0);
    oBlock.WriteU8(uRecord + GwSaveData::s_uChampionshipLocked, 1);
    for (int iRace = 0; iRace < GwSaveData::s_iChampionshipRaces; ++iRace)
    {
        const std::size_t uRace =
            uRecord + GwSaveData::s_uChampionshipRaces + iRace * GwSaveData::s_uChampionshipRaceSize;
        oBlock.WriteI32(uRace, -1);
        oBlock.WriteU32(uRace + 4, 0);
        // Four bytes of 0xFF read back as the signed value -1, so a single fill marks the 32-bit
        // fields of all results as empty.
        oBlock.Fill(uRace + 8, GwSaveData::s_iRaceResults * s_uRaceResultSize, 0xFF);
    }
    // The factor 2 covers two standings tables lying back to back, the first at
    // s_uChampionshipStandingsBefore.
    oBlock.Fill(uRecord + GwSaveData::s_uChampionshipStandingsBefore,
                2 * GwSaveData::s_iStandings * s_uStandingSize, 0xFF);
    for (int iReward = 0; iReward < GwSaveData::s_iRewards; ++iReward)
    {
        const std::size_t uReward = uRecord + GwSaveData::s_uChampionshipRewards + iReward * s_uRewardSize;
        // A reward is three 4-byte values, matching s_uRewardSize of 12; the empty type in the
        // last one marks the slot as unused.
        oBlock.WriteI32(uReward, 0);
        oBlock.WriteI32(uReward + 4, -1);
        oBlock.WriteI32(uReward + 8, GwSaveData::s_iRewardTypeEmpty);
    }
}

// The five counters are stored in the order 1, 3, 2, 5, 4, then the marks and the unlocked flags.
constexpr std::size_t s_uProgressCounter1 = GwSaveData::s_uOffsetProgress;
constexpr std::size_t s_uProgressCounter3 = GwSaveData::s_uOffsetProgress + 4;
constexpr std::size_t s_uProgressCounter2 = GwSaveData::s_uOffsetProgress + 8;
constexpr std::size_t s_uProgressCounter5 = GwSaveData::s_uOffsetProgress + 12;
constexpr std::size_t s_uProgressCounter4 = GwSaveData::s_uOffsetProgress + 16;
constexpr std::size_t s_uProgressMarks = GwSaveData::s_uOffsetProgress + 20;
constexpr std::size_t s_uProgressUnlocked = s_uProgressMarks + sizeof(PlayerProgress::m_aMarks);
// Ties the sizes of the two arrays in PlayerProgress to the file layout: growing either one would
// run into the statistics and fails to compile here.
static_assert(s_uProgressUnlocked + sizeof(PlayerProgress::m_aUnlocked) == GwSaveData::s_uOffsetStatistics);

// Must store the same fields at the same offsets as ReadProgress reads; unlike the statistics, the
// two lists are kept in step by hand.
void WriteProgress(GwByteBlock& oRecord, const PlayerProgress& oProgress)
{
    oRecord.WriteI32(s_uProgressCounter1, oProgress.m_iCounter1);
    oRecord.WriteI32(s_uProgressCounter3, oProgress.m_iCounter3);
    oRecord.WriteI32(s_uProgressCounter2, oProgress.m_iCounter2);
    oRecord.WriteI32(s_uProgressCounter5, oProgress.m_iCounter5);
    oRecord.WriteI32(s_uProgressCounter4, oProgress.m_iCounter4);
    oRecord.WriteBytes(s_uProgressMarks, oProgress.m_aMarks, sizeof(oProgress.m_aMarks));
    oRecord.WriteBytes(s_uProgressUnlocked, oProgress.m_aUnlocked, sizeof(oProgress.m_aUnlocked));
}

// The first truck picks a truck model: one that is no model means that none was chosen.
void ReadProgress(const GwByteBlock& oRecord, PlayerProgress& oProgress)
{
    oRecord.ReadI32(s_uProgressCounter1, oProgress.m_iCounter1);
    oRecord.ReadI32(s_uProgressCounter3, oProgress.m_iCounter3);
    oRecord.ReadI32(s_uProgressCounter2, oProgress.m_iCounter2);
    // The only counter with a range check. If there are six models, 0 to 5 and -1 are kept, while
    // a stored 6 becomes -1.
    oProgress.m_iCounter5 =
        oRecord.ReadI32InRange(s_uProgressCounter5, -1, GwSaveData::s_iTruckModels - 1, -1);
    oRecord.ReadI32(s_uProgressCounter4, oProgress.m_iCounter4);
    oRecord.ReadBytes(s_uProgressMarks, oProgress.m_aMarks, sizeof(oProgress.m_aMarks));
    oRecord.ReadBytes(s_uProgressUnlocked, oProgress.m_aUnlocked, sizeof(oProgress.m_aUnlocked));
}

// The statistics block field by field: a float, a count, a float, eight counts, the circuit-by-track
// counts row by row, eight counts.
constexpr std::size_t s_uStatsTime = GwSaveData::s_uOffsetStatistics;
constexpr std::size_t s_uStatsRaces = s_uStatsTime + 4;
constexpr std::size_t s_uStatsDistance = s_uStatsTime + 8;
constexpr std::size_t s_uStatsDeaths = s_uStatsTime + 12;
constexpr std::size_t s_uStatsEliminations = s_uStatsTime + 16;
constexpr std::size_t s_uStatsPerTruckModel = s_uStatsTime + 20;
constexpr std::size_t s_uStatsPerCircuitTrack = s_uStatsTime + 44;
constexpr std::size_t s_uStatsChampionship = s_uStatsTime + 512;
// The table starts at byte 44 and must end at byte 512, which leaves room for (512 - 44) / 4 = 117
// counts over circuits and tracks.
static_assert(s_uStatsPerCircuitTrack + 4 * GwSaveData::s_iCircuits * GwSaveData::s_iTracks ==
              s_uStatsChampionship);

// Writes the statistics into the record, field by field.
struct StatisticsWriter
{
    GwByteBlock& m_oRecord;
    void operator()(std::size_t uOffset, const float& fValue) const { m_oRecord.WriteFloat(uOffset, fValue); }
    void operator()(std::size_t uOffset, const std::uint32_t& uValue) const
    {
        m_oRecord.WriteU32(uOffset, uValue);
    }
    void operator()(std::size_t uOffset, const std::int32_t& iValue) const
    {
        m_oRecord.WriteI32(uOffset, iValue);
    }
};

// Reads the statistics from the record, field by field.
struct StatisticsReader
{
    const GwByteBlock& m_oRecord;
    void operator()(std::size_t uOffset, float& fValue) const { m_oRecord.ReadFloat(uOffset, fValue); }
    void operator()(std::size_t uOffset, std::uint32_t& uValue) const { m_oRecord.ReadU32(uOffset, uValue); }
    void operator()(std::size_t uOffset, std::int32_t& iValue) const { m_oRecord.ReadI32(uOffset, iValue); }
};

// The one list of the block's fields with their offsets, walked for reading and for writing alike, so the
// two directions cannot disagree on the layout.
template <class Stats, class Field> void VisitStatistics(Stats& oStats, const Field& oField)
{
    oField(s_uStatsTime, oStats.m_fTimeSpentRacing);
    oField(s_uStatsRaces, oStats.m_uRacesRun);
    oField(s_uStatsDistance, oStats.m_fDistanceDriven);
    oField(s_uStatsDeaths, oStats.m_uDeaths);
    oField(s_uStatsEliminations, oStats.m_uEliminations);
    for (int iModel = 0; iModel < GwSaveData::s_iTruckModels; ++iModel)
    {
        // Model 2, for example, sits at 20 + 4 * 2 = byte 28 of the block.
        oField(s_uStatsPerTruckModel + 4 * iModel, oStats.m_aRacesPerTruckModel[iModel]);
    }
    for (int iCircuit = 0; iCircuit < GwSaveData::s_iCircuits; ++iCircuit)
    {
        for (int iTrack = 0; iTrack < GwSaveData::s_iTracks; ++iTrack)
        {
            // A circuit's tracks lie next to each other, so the next circuit begins 4 * s_iTracks
            // bytes further on. Changing s_iTracks would therefore move every row but the first.
            oField(s_uStatsPerCircuitTrack + 4 * (iCircuit * GwSaveData::s_iTracks + iTrack),
                   oStats.m_aRacesPerCircuitTrack[iCircuit][iTrack]);
        }
    }
    oField(s_uStatsChampionship, oStats.m_uChampionshipProgress);
    oField(s_uStatsChampionship + 4, oStats.m_uChampionshipParticipations);
    oField(s_uStatsChampionship + 8, oStats.m_uPodiums);
    oField(s_uStatsChampionship + 12, oStats.m_uWins);
    oField(s_uStatsChampionship + 16, oStats.m_iCreditsEarned);
    oField(s_uStatsChampionship + 20, oStats.m_iCreditsSpent);
    oField(s_uStatsChampionship + 24, oStats.m_uOnlineRaces);
    oField(s_uStatsChampionship + 28, oStats.m_uOnlineWins);
}

void WriteStatistics(GwByteBlock& oRecord, const PlayerStatistics& oStats)
{
    VisitStatistics(oStats, StatisticsWriter{oRecord});
}

void ReadStatistics(const GwByteBlock& oRecord, PlayerStatistics& oStats)
{
    VisitStatistics(oStats, StatisticsReader{oRecord});
}

// The last field begins at 512 + 28 and takes 4 bytes, so the block ends at 544, right where the
// championship begins.
static_assert(s_uStatsChampionship + 32 == GwSaveData::s_uOffsetChampionship);

// The vibration scale of the player's own pad: pad 0 for the first player, pad 1 for the second, as the
// options menu sets it. The input manager's pad slots are not asked, as the frame hook rewrites them.
void ApplyVibration(int iPlayer, float fScale)
{
    Corvane::Input::InputManager::GetInstance().SetVibrationScale(iPlayer, fScale);
}

} // namespace

// Writes the tags and the version, which ResetToDefaults does not restore, so a record gets them
// here or through SetBytes. It asks no manager, so a record can be built before the game's
// managers exist.
GwSaveData::GwSaveData()
{
    GwByteBlock oRecord = GetBlock();
    oRecord.WriteBytes(s_uOffsetStartTag, s_szStartTag, sizeof(s_szStartTag));
    oRecord.WriteU32(s_uOffsetVersion, s_uVersion);
    oRecord.WriteBytes(s_uOffsetEndTag, s_szEndTag, sizeof(s_szEndTag));
    ResetChampionshipBlock();
}

// Tells whether the bytes are a record of this layout. Only the version and the two tags are
// compared; the values in between are left to the code that applies them.
bool GwSaveData::IsValid() const
{
    std::uint32_t uVersion = 0;
    return GetBlock().ReadU32(s_uOffsetVersion, uVersion) && uVersion == s_uVersion &&
           std::memcmp(m_aBytes.data() + s_uOffsetStartTag, s_szStartTag, sizeof(s_szStartTag)) == 0 &&
           std::memcmp(m_aBytes.data() + s_uOffsetEndTag, s_szEndTag, sizeof(s_szEndTag)) == 0;
}

// The block as the record is built; the championship manager's own reset goes over it.
void GwSaveData::ResetChampionshipBlock()
{
    GwByteBlock oBlock = ChampionshipBlock(GetBlock());
    // The zero fill has to come first, since it would wipe the -1 markers written after it. Fields
    // not written again below, such as the credits, keep this 0.
    oBlock.Fill(s_uOffsetChampionship, s_uChampionshipSize, 0);
    oBlock.WriteI32(s_uOffsetChampionship + s_uBlockCurrentChampionship, -1);
    for (int iChampionship = 0; iChampionship < s_iChampionships; ++iChampionship)
    {
        ResetChampionshipRecord(oBlock, s_uOffsetChampionship + s_uBlockChampionships +
                                            iChampionship * s_uChampionshipRecordSize);
    }
    oBlock.WriteI32(s_uOffsetChampionship + s_uBlockPlayerTruck, -1);
}

// Puts the record back to a new player's state. Volumes, vibration and player 0's key bindings
// also take effect in the game at once; the rest, such as progress and statistics, reaches it only
// when ApplyToGame runs, as GwSave::ResetGameData does next.
void GwSaveData::ResetToDefaults(int iPlayer)
{
    if (!CV_TEST(IsPlayer(iPlayer)))
    {
        return;
    }
    if (iPlayer == 0)
    {
        // The plain reset goes first, so the block is complete even when no championship manager
        // exists to write over it.
        ResetChampionshipBlock();
        if (g_pGwChampionshipManager != nullptr)
        {
            g_pGwChampionshipManager->ResetSaveData(ChampionshipBlock(GetBlock()));
        }
    }
    for (int iLuaBus = 0; iLuaBus < 3; ++iLuaBus)
    {
        SetVolume(iLuaBus, s_uMaxVolume);
    }
    SetVibration(s_uMaxVibration);
    // The volumes belong to the whole game, so a reset of player 1 changes only that player's
    // record and not what is heard.
    if (iPlayer == 0)
    {
        ApplyVolumes();
    }
    ApplyVibration(iPlayer, 1.0f);
    ResetRacePart(iPlayer);
    // A new player has won nothing and chosen no first truck yet, as in a fresh engine object.
    GwByteBlock oRecord = GetBlock();
    // A default-built PlayerProgress supplies the values, so the defaults are kept in that type
    // alone and need no second list here.
    WriteProgress(oRecord, PlayerProgress());
    oRecord.Fill(s_uOffsetStatistics, s_uStatisticsSize, 0);
    ResetKeyCodes(iPlayer);
}

// No best times, nothing fitted or bought, each model on its last colour preset with its current paint.
void GwSaveData::ResetRacePart(int iPlayer)
{
    GwByteBlock oRecord = GetBlock();
    // Clears the whole race part; without a race manager it stays all zero, presets and paint
    // included.
    oRecord.Fill(s_uOffsetBestTimes, s_uRacePartSize, 0);
    GwRaceManager* pRaces = g_pGwRaceManager;
    if (pRaces == nullptr)
    {
        return;
    }
    // Has to precede GetColorSet below, so that the paint stored is the one after the reset and
    // not the player's old custom colours.
    pRaces->ResetCustomColors(iPlayer);
    for (int iModel = 0; iModel < s_iTruckModels; ++iModel)
    {
        // The last preset is the custom one; a model without presets keeps preset 0.
        const int iPresets = pRaces->GetColorPresetCount(iModel);
        // A model with five presets stores 4, the index of the last one.
        oRecord.WriteU8(s_uOffsetColorPresets + iModel,
                        static_cast<std::uint8_t>(iPresets > 0 ? iPresets - 1 : 0));
        const GwRaceManager::ColorSet aColors = pRaces->GetColorSet(iPlayer, iModel);
        for (int iColor = 0; iColor < s_iPaintColors; ++iColor)
        {
            const std::size_t uVector = iModel * s_uPaintModelStride + iColor * s_uVector4Size;
            // Each colour has nine floats in the set: the first four go to the Q table, the next
            // four to the P table, and the ninth is not stored. Colour 1 starts at float 9, so 9
            // to 12 go to Q, 13 to 16 to P, and 17 is left out.
            const float* pGroup = aColors.data() + iColor * 9;
            for (int iComponent = 0; iComponent < 4; ++iComponent)
            {
                oRecord.WriteFloat(s_uOffsetPaintQ + uVector + 4 * iComponent, pGroup[iComponent]);
                oRecord.WriteFloat(s_uOffsetPaintP + uVector + 4 * iComponent, pGroup[4 + iComponent]);
            }
        }
    }
}

void GwSaveData::ResetKeyCodes(int iPlayer)
{
    GwByteBlock oRecord = GetBlock();
    for (int iKey = 0; iKey < s_iKeyCodes; ++iKey)
    {
        oRecord.WriteU32(s_uOffsetKeyCodes + 4 * iKey, s_aDefaultKeyCodes[iKey]);
    }
    // The record of either player gets the default codes, but the live bindings are reset for
    // player 0 alone, the player whose codes ApplyToGame hands to the race manager.
    if (iPlayer == 0 && g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->ResetKeyBindings();
    }
}

// Refreshes the record before a save. Volumes and vibration are not fetched, because the setters
// already keep them here, and the tags and version stay as they are. A part whose owner is missing
// keeps its earlier bytes.
void GwSaveData::ReadFromGame(int iPlayer)
{
    if (!CV_TEST(IsPlayer(iPlayer)))
    {
        return;
    }
    GwByteBlock oRecord = GetBlock();
    if (iPlayer == 0 && g_pGwChampionshipManager != nullptr)
    {
        g_pGwChampionshipManager->FillSaveData(ChampionshipBlock(oRecord));
    }
    GwRaceManager* pRaces = g_pGwRaceManager;
    if (pRaces != nullptr)
    {
        // The window shares the record's memory, so what the manager writes through this copy
        // lands in the record.
        pRaces->WriteProfileData(RacePart(oRecord), iPlayer);
    }
    if (g_pGwGameEngine != nullptr)
    {
        WriteProgress(oRecord, g_pGwGameEngine->m_aPlayerProgress[iPlayer]);
        WriteStatistics(oRecord, g_pGwGameEngine->m_aPlayerStats[iPlayer]);
    }
    if (pRaces != nullptr)
    {
        pRaces->WriteKeyBindings(OptionsPart(oRecord));
    }
}

// The reverse of ReadFromGame, and it leaves the record unchanged. Player 1 gets only race data,
// progress, statistics and vibration; the other parts have one instance in the game, which follows
// player 0.
void GwSaveData::ApplyToGame(int iPlayer) const
{
    if (!CV_TEST(IsPlayer(iPlayer)))
    {
        return;
    }
    const GwByteBlock oRecord = GetBlock();
    GwRaceManager* pRaces = g_pGwRaceManager;
    if (iPlayer == 0 && pRaces != nullptr)
    {
        pRaces->ReadKeyBindings(OptionsPart(oRecord));
    }
    if (pRaces != nullptr)
    {
        pRaces->ReadProfileData(RacePart(oRecord), iPlayer);
    }
    if (g_pGwGameEngine != nullptr)
    {
        ReadProgress(oRecord, g_pGwGameEngine->m_aPlayerProgress[iPlayer]);
        ReadStatistics(oRecord, g_pGwGameEngine->m_aPlayerStats[iPlayer]);
    }
    // The championship comes after the statistics that it writes.
    if (iPlayer == 0 && g_pGwChampionshipManager != nullptr)
    {
        // Run before ReadStatistics, its changes to the statistics would be overwritten by the
        // stored ones.
        g_pGwChampionshipManager->ApplySaveData(ChampionshipBlock(oRecord));
    }
    if (iPlayer == 0)
    {
        ApplyVolumes();
    }
    ApplyVibration(iPlayer, StepToGain(GetVibration(), s_uMaxVibration));
}

// Copies in two pieces and skips the bytes from s_uOffsetReserved up to s_uOffsetVolumeBus2, so
// this record keeps its own there. A field placed in that gap would not survive a load.
void GwSaveData::CopyFrom(const GwSaveData& oOther)
{
    std::copy(oOther.m_aBytes.begin(), oOther.m_aBytes.begin() + s_uOffsetReserved, m_aBytes.begin());
    std::copy(oOther.m_aBytes.begin() + s_uOffsetVolumeBus2, oOther.m_aBytes.end(),
              m_aBytes.begin() + s_uOffsetVolumeBus2);
}

// Takes the bytes unjudged, so IsValid has to be asked afterwards. A null pointer or a size other
// than s_uSize is refused before anything is overwritten.
bool GwSaveData::SetBytes(const std::uint8_t* pBytes, std::size_t uSize)
{
    if (pBytes == nullptr || uSize != s_uSize)
    {
        return false;
    }
    std::copy(pBytes, pBytes + s_uSize, m_aBytes.begin());
    return true;
}

// The top bit is never set by the game, which stores no negative step: such a value is a negative step
// that wrapped. Any other step beyond the largest one plays as the largest, never as a gain in the millions.
float GwSaveData::StepToGain(std::uint32_t uStep, std::uint32_t uFullScale)
{
    if (uStep > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
    {
        return 0.0f;
    }
    // The cap is s_uLargestStep and not uFullScale, so the result is held to 1.0 only where the
    // two are equal.
    return static_cast<float>(std::min(uStep, s_uLargestStep)) / static_cast<float>(uFullScale);
}

// Returns the step as stored, without the limits of StepToGain, so a loaded value may lie beyond
// s_uMaxVolume.
std::uint32_t GwSaveData::GetVolume(int iLuaBus) const
{
    std::uint32_t uVolume = 0;
    GetBlock().ReadU32(VolumeOffset(iLuaBus), uVolume);
    return uVolume;
}

// Changes the record only; nothing is heard until ApplyVolumes runs. The window is a temporary,
// yet it writes into the record's own bytes.
void GwSaveData::SetVolume(int iLuaBus, std::uint32_t uVolume)
{
    GetBlock().WriteU32(VolumeOffset(iLuaBus), uVolume);
}

std::uint32_t GwSaveData::GetVibration() const
{
    std::uint32_t uLevel = 0;
    GetBlock().ReadU32(s_uOffsetVibration, uLevel);
    return uLevel;
}

// Stores the level without passing it to the pad, which happens in ApplyToGame.
void GwSaveData::SetVibration(std::uint32_t uLevel)
{
    GetBlock().WriteU32(s_uOffsetVibration, uLevel);
}

// Lua bus 0 drives driver bus 1, Lua bus 1 drives driver buses 2 and 4, any other the master volume.
void GwSaveData::ApplyVolumes() const
{
    Corvane::Audio::AudioDriver* pDriver = Corvane::Audio::AudioDriver::GetInstance();
    // Without an audio driver the steps simply stay in the record, ready for a later call.
    if (pDriver == nullptr)
    {
        return;
    }
    pDriver->SetMasterVolume(StepToGain(GetVolume(2), s_uMaxVolume));
    pDriver->SetBusVolume(2, StepToGain(GetVolume(1), s_uMaxVolume));
    // Buses 2 and 4 share one stored step, so they cannot be set apart from each other through the
    // record.
    pDriver->SetBusVolume(4, StepToGain(GetVolume(1), s_uMaxVolume));
    pDriver->SetBusVolume(1, StepToGain(GetVolume(0), s_uMaxVolume));
}
