/*
 * Copies one player's race data between the race manager and a window on that player's save
 * record, in both directions. Write and Read find each field through the same offset helpers,
 * which add the window's origin, so both use the same positions. Read takes fitted upgrades,
 * choices and colours model by model and links the custom presets, then has the manager restore
 * the player's truck, and last fills in owned upgrades and best times.
 */
#include "Sources/Save/RaceProfileBlock.h"

#include "Corvane/Core/DataCheck.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSaveData.h"

using Corvane::Math::Vector4;

namespace
{

using M = GwRaceManager;

// Each table must begin where the one before it ends: 13 x 9 times of 4 bytes end at 468, 6 x 28
// ranks at 636, the owned bytes at 804. A count in the race manager that would move a table stops
// the build here instead of shifting saved data.
static_assert(RaceProfileBlock::s_uStoredRanks == M::s_uMaxRaces * M::s_uMaxPaths * 4);
static_assert(RaceProfileBlock::s_uOwnedUpgrades ==
              RaceProfileBlock::s_uStoredRanks + M::s_uModelCount * M::s_uElementCount);
static_assert(RaceProfileBlock::s_uChosenPresets ==
              RaceProfileBlock::s_uOwnedUpgrades + M::s_uModelCount * M::s_uElementCount);
static_assert(RaceProfileBlock::s_uCustomMasks == RaceProfileBlock::s_uChosenPresets + M::s_uModelCount);
static_assert(RaceProfileBlock::s_uColorEnds == RaceProfileBlock::s_uCustomMasks + M::s_uModelCount);
// Three colours of four floats per model make 6 x 3 x 16 = 288 bytes, which leads from 816 to 1104
// and from there to 1392.
static_assert(RaceProfileBlock::s_uColorStarts == RaceProfileBlock::s_uColorEnds + M::s_uModelCount * 3 * 16);
static_assert(RaceProfileBlock::s_uSize == RaceProfileBlock::s_uColorStarts + M::s_uModelCount * 3 * 16);
// The save record hands over exactly this part, and its own table of the part agrees.
static_assert(RaceProfileBlock::s_uSize == GwSaveData::s_uRacePartSize);
// The part begins at byte 8 of the record: 8 + 468 = 476, and for the colour tables 8 + 816 = 824
// and 8 + 1104 = 1112.
static_assert(GwSaveData::s_uOffsetBestTimes + RaceProfileBlock::s_uStoredRanks ==
              GwSaveData::s_uOffsetEquippedUpgrades);
static_assert(GwSaveData::s_uOffsetBestTimes + RaceProfileBlock::s_uColorEnds == GwSaveData::s_uOffsetPaintP);
static_assert(GwSaveData::s_uOffsetBestTimes + RaceProfileBlock::s_uColorStarts ==
              GwSaveData::s_uOffsetPaintQ);

// Guards the player index of the manager's arrays; for any other number Write and Read return
// before touching anything.
bool IsPlayer(int iPlayer)
{
    return iPlayer == 0 || iPlayer == 1;
}

// Where a field lies in the whole record.
std::size_t At(const GwByteBlock& oPart, std::size_t uOffset)
{
    return oPart.GetOrigin() + uOffset;
}

std::size_t BestTimeAt(const GwByteBlock& oPart, std::uint32_t uRace, std::uint32_t uPath)
{
    // Row by row, one row per race: race 2, path 3 is time 2 x 9 + 3 = 21, at byte 84 of the part.
    return At(oPart, RaceProfileBlock::s_uBestTimes + 4 * (uRace * M::s_uMaxPaths + uPath));
}

std::size_t ElementAt(const GwByteBlock& oPart, std::size_t uTable, std::uint32_t uModel,
                      std::uint32_t uElement)
{
    // Serves both the rank and the owned table, one byte per element: model 2, element 5 lies 2 x
    // 28 + 5 = 61 bytes into either.
    return At(oPart, uTable + uModel * M::s_uElementCount + uElement);
}

std::size_t ColorAt(const GwByteBlock& oPart, std::size_t uTable, std::uint32_t uModel, std::uint32_t uColor)
{
    // Model 1, colour 2 is vector 1 x 3 + 2 = 5, so it starts 80 bytes into the table.
    return At(oPart, uTable + (uModel * 3 + uColor) * 16);
}

void WriteVector(GwByteBlock& oPart, std::size_t uOffset, const Vector4& vValue)
{
    oPart.WriteFloat(uOffset, vValue.x);
    oPart.WriteFloat(uOffset + 4, vValue.y);
    oPart.WriteFloat(uOffset + 8, vValue.z);
    oPart.WriteFloat(uOffset + 12, vValue.w);
}

void ReadVector(const GwByteBlock& oPart, std::size_t uOffset, Vector4& vValue)
{
    oPart.ReadFloat(uOffset, vValue.x);
    oPart.ReadFloat(uOffset + 4, vValue.y);
    oPart.ReadFloat(uOffset + 8, vValue.z);
    oPart.ReadFloat(uOffset + 12, vValue.w);
}

// A choice byte that picks one of uCount entries; 0 when it picks none (reported). A byte the part does not
// hold leaves the choice as it was.
void ReadChoice(const GwByteBlock& oPart, std::size_t uOffset, std::uint32_t uCount, std::uint32_t& uChoice)
{
    std::uint8_t uByte = 0;
    if (oPart.ReadU8(uOffset, uByte))
    {
        // With four entries, byte 3 is kept and byte 4 becomes 0, so a damaged record cannot leave
        // an index beyond the table.
        uChoice = CV_TEST(uByte < uCount) ? uByte : 0;
    }
}

} // namespace

void RaceProfileBlock::Write(const GwRaceManager& oManager, GwByteBlock& oPart, int iPlayer)
{
    if (!IsPlayer(iPlayer))
    {
        return;
    }
    for (std::uint32_t uRace = 0; uRace < M::s_uMaxRaces; ++uRace)
    {
        for (std::uint32_t uPath = 0; uPath < M::s_uMaxPaths; ++uPath)
        {
            oPart.WriteU32(BestTimeAt(oPart, uRace, uPath), oManager.m_aBestLapTimes[iPlayer][uRace][uPath]);
        }
    }
    for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
    {
        const TruckUpgradeConfig& oSetup = oManager.m_aStoredUpgrades[iPlayer][uModel];
        for (std::uint32_t uElement = 0; uElement < M::s_uElementCount; ++uElement)
        {
            const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(static_cast<int>(uElement));
            // An element with nothing fitted is stored as 0, the same byte as a fitted upgrade of
            // rank 0.
            oPart.WriteU8(ElementAt(oPart, s_uStoredRanks, uModel, uElement),
                          static_cast<std::uint8_t>(pUpgrade != nullptr ? pUpgrade->m_uRank : 0));
            oPart.WriteU8(ElementAt(oPart, s_uOwnedUpgrades, uModel, uElement),
                          oManager.m_aOwnedUpgrades[iPlayer][uModel][uElement]);
        }
        // Preset and mask choices are indexed by model alone, so the records of both players
        // receive the same values.
        oPart.WriteU8(At(oPart, s_uChosenPresets + uModel),
                      static_cast<std::uint8_t>(oManager.m_auChosenColorPreset[uModel]));
        oPart.WriteU8(At(oPart, s_uCustomMasks + uModel),
                      static_cast<std::uint8_t>(oManager.m_auCustomMaskIndex[uModel]));
        for (std::uint32_t uColor = 0; uColor < 3; ++uColor)
        {
            const TruckColorData& oColor = oManager.m_aCustomColors[iPlayer][uModel][uColor];
            WriteVector(oPart, ColorAt(oPart, s_uColorEnds, uModel, uColor), oColor.m_vEnd);
            WriteVector(oPart, ColorAt(oPart, s_uColorStarts, uModel, uColor), oColor.m_vStart);
        }
    }
}

void RaceProfileBlock::Read(GwRaceManager& oManager, const GwByteBlock& oPart, int iPlayer)
{
    if (!IsPlayer(iPlayer))
    {
        return;
    }
    for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
    {
        for (std::uint32_t uElement = 0; uElement < M::s_uElementCount; ++uElement)
        {
            std::uint8_t uRank = 0;
            if (oPart.ReadU8(ElementAt(oPart, s_uStoredRanks, uModel, uElement), uRank))
            {
                // The record holds only a rank; the upgrade itself comes from the manager's slot
                // for this model and element, so the slots must be filled before Read runs.
                oManager.m_aStoredUpgrades[iPlayer][uModel].Equip(
                    oManager.m_aUpgradeSlots[uModel][uElement].GetUpgrade(uRank));
            }
        }
        // The limit is this model's own preset count, so the counts must be set before a record is
        // read; masks have one limit for all models.
        ReadChoice(oPart, At(oPart, s_uChosenPresets + uModel), oManager.m_auColorPresetCount[uModel],
                   oManager.m_auChosenColorPreset[uModel]);
        ReadChoice(oPart, At(oPart, s_uCustomMasks + uModel), M::s_uMasksPerModel,
                   oManager.m_auCustomMaskIndex[uModel]);
        for (std::uint32_t uColor = 0; uColor < 3; ++uColor)
        {
            TruckColorData& oColor = oManager.m_aCustomColors[iPlayer][uModel][uColor];
            ReadVector(oPart, ColorAt(oPart, s_uColorEnds, uModel, uColor), oColor.m_vEnd);
            ReadVector(oPart, ColorAt(oPart, s_uColorStarts, uModel, uColor), oColor.m_vStart);
        }
        // Has to follow the mask and colour reads above, because the custom preset is linked to
        // the values just loaded.
        TruckColorPreset::LinkCustomPreset(oManager, static_cast<std::uint32_t>(iPlayer), uModel);
    }
    // Runs after the loop, once the stored set-ups hold the record's upgrades; earlier, the racer
    // slot would take the set-up from before the load.
    oManager.RestoreTruckConfig(static_cast<std::uint32_t>(iPlayer), static_cast<std::uint32_t>(iPlayer), 0);
    for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
    {
        for (std::uint32_t uElement = 0; uElement < M::s_uElementCount; ++uElement)
        {
            // The whole byte is taken over as a bit set: 5 means that ranks 0 and 2 are owned.
            oPart.ReadU8(ElementAt(oPart, s_uOwnedUpgrades, uModel, uElement),
                         oManager.m_aOwnedUpgrades[iPlayer][uModel][uElement]);
        }
    }
    for (std::uint32_t uRace = 0; uRace < M::s_uMaxRaces; ++uRace)
    {
        for (std::uint32_t uPath = 0; uPath < M::s_uMaxPaths; ++uPath)
        {
            oPart.ReadU32(BestTimeAt(oPart, uRace, uPath), oManager.m_aBestLapTimes[iPlayer][uRace][uPath]);
        }
    }
}
