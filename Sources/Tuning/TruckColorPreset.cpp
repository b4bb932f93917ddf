/*
 * Turns the colour preset table into paints that the race manager can hand out per player and
 * model. Build reads the entries with colours as names and masks as indices; BuildPresets later
 * resolves both against the colour and mask tables, so those must be loaded first. The table's
 * paints fill a model's places from 0 and the custom preset takes the last counted place, which
 * the other statics find as count - 1. The counts must therefore include the custom preset before
 * it is reset, linked or excluded from a random pick.
 */
#include "Sources/Tuning/TruckColorPreset.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Platform/LuaPlus/LuaTableIterator.h"
#include "QelUtils/Common/LuaPlusWrapper.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Tuning/TruckUpgradeData.h"

#include <algorithm>
#include <iterator>

using namespace Corvane;

namespace
{

// The colour presets name the truck models by these keys, in TruckType order.
constexpr const char* s_aModelKeys[TruckUpgradeData::s_uModelCount] = {"COE_01", "COE_02", "COE_03",
                                                                       "LN_01",  "LN_02",  "LN_03"};

// The first mask record of the model, in table order; null when none has it.
const TruckMaskMapData* FindModelMasks(const QelFactory<TruckMaskMapData>& oMasks, std::uint32_t uModel)
{
    const TruckMaskMapData* pFound = nullptr;
    oMasks.ForEachRecord(
        [&](const Core::StringId&, const TruckMaskMapData& oRecord)
        {
            // The walk goes on after a match, so the null test is what keeps the first record
            // rather than the last.
            if (pFound == nullptr && oRecord.m_iType == static_cast<int>(uModel))
            {
                pFound = &oRecord;
            }
        });
    return pFound;
}

// The colour record that an entry names; null when the table has none of that name.
const TruckColorData* FindColor(const QelFactory<TruckColorData>& oColors, const std::string& sName)
{
    return oColors.Find(Core::StringId(sName));
}

} // namespace

bool TruckColorPreset::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    return Build(LuaObj);
}

std::uint32_t TruckColorPreset::GetModel() const
{
    const auto itKey = std::find_if(std::begin(s_aModelKeys), std::end(s_aModelKeys),
                                    [&](const char* szKey) { return m_oKey.GetString() == szKey; });
    // The position in the key list is the model: "LN_01" gives 3. An unknown key leaves the
    // iterator at the end and gives the list's length, which callers must test before indexing.
    return static_cast<std::uint32_t>(std::distance(std::begin(s_aModelKeys), itKey));
}

int TruckColorPreset::BuildPresets(GwRaceManager& oManager)
{
    bool bBuilt = true;
    oManager.m_xTruckColorPresets.ForEachRecord(
        [&](const Core::StringId&, const TruckColorPreset& oPreset)
        {
            const std::uint32_t uModel = oPreset.GetModel();
            // After one failure the remaining records are still visited but skipped. The model is
            // tested before AddModelPresets because that indexes the manager's arrays with it.
            bBuilt = bBuilt && CV_TEST(uModel < GwRaceManager::s_uModelCount) &&
                     oPreset.AddModelPresets(oManager, uModel);
        });
    if (bBuilt)
    {
        AddCustomPresets(oManager);
    }
    return bBuilt ? CV_OK : CV_E_FAILED;
}

// The record's presets become the model's presets for both players; the last place stays for the custom
// preset.
bool TruckColorPreset::AddModelPresets(GwRaceManager& oManager, std::uint32_t uModel) const
{
    std::vector<TruckPaint> vPaints;
    const bool bBuilt = BuildPaints(oManager.GetTruckColors(), oManager.m_xTruckMaskMaps,
                                    GwRaceManager::s_uMaxColorPresets - 1, vPaints);
    // BuildPaints adds one paint per entry in order and stops at the first failure, so paint and
    // entry share an index even when the list was cut short.
    for (std::uint32_t uPreset = 0; uPreset < vPaints.size(); ++uPreset)
    {
        oManager.m_aColorPresets[0][uModel][uPreset] = vPaints[uPreset];
        oManager.m_aColorPresets[1][uModel][uPreset] = vPaints[uPreset];
        const std::uint32_t uMask = static_cast<std::uint32_t>(m_vEntries[uPreset].m_iMaskMap);
        // A default mask sits at its own index, not in order of use, and the first preset to use
        // it fills the place. Higher mask indices still paint their preset but are no defaults.
        if (uMask < GwRaceManager::s_uMasksPerModel && !oManager.m_aDefaultMasks[uModel][uMask])
        {
            oManager.m_aDefaultMasks[uModel][uMask] = vPaints[uPreset].m_xMaskMap;
        }
    }
    oManager.m_auColorPresetCount[uModel] = static_cast<std::uint32_t>(vPaints.size());
    return bBuilt;
}

// The custom preset starts as a copy of the model's first preset, and the custom colours as its colours.
void TruckColorPreset::AddCustomPresets(GwRaceManager& oManager)
{
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        CV_TEST(oManager.m_auColorPresetCount[uModel] > 0);
        // The count must grow first, since ResetCustomPreset writes to count - 1: 8 table presets
        // make a count of 9 and put the custom one at index 8.
        ++oManager.m_auColorPresetCount[uModel];
        for (std::uint32_t uPlayer = 0; uPlayer < GwRaceManager::s_uLocalPlayers; ++uPlayer)
        {
            ResetCustomPreset(oManager, uPlayer, uModel);
        }
    }
}

void TruckColorPreset::ResetCustomPreset(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uModel)
{
    const std::uint32_t uCount = oManager.m_auColorPresetCount[uModel];
    // With a count of 0 the unsigned count - 1 would wrap round to a huge index.
    if (uCount == 0)
    {
        return;
    }
    TruckPaint(&aPresets)[GwRaceManager::s_uMaxColorPresets] = oManager.m_aColorPresets[uPlayer][uModel];
    aPresets[uCount - 1].ResetCustom(aPresets[0], static_cast<int>(uCount - 1),
                                     oManager.m_aCustomColors[uPlayer][uModel]);
}

void TruckColorPreset::LinkCustomPreset(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uModel)
{
    const std::uint32_t uCount = oManager.m_auColorPresetCount[uModel];
    if (uCount == 0)
    {
        return;
    }
    // The mask choice is kept per model and shared by the players, while the colours are each
    // player's own. An index out of range falls back to mask 0.
    const std::uint32_t uMask = oManager.m_auCustomMaskIndex[uModel];
    oManager.m_aColorPresets[uPlayer][uModel][uCount - 1].LinkColors(
        oManager.m_aDefaultMasks[uModel][uMask < GwRaceManager::s_uMasksPerModel ? uMask : 0],
        oManager.m_aCustomColors[uPlayer][uModel]);
}

const TruckPaint* TruckColorPreset::PickRandomPreset(const GwRaceManager& oManager, std::uint32_t uModel)
{
    if (uModel >= GwRaceManager::s_uModelCount || oManager.m_auColorPresetCount[uModel] < 2)
    {
        return nullptr;
    }
    // The count includes the custom preset, so count - 2 is the last table preset: of 9 presets, 7
    // is the upper bound and the custom one at 8 stays out.
    const std::int32_t iPreset =
        RandomIntInRange(0, static_cast<std::int32_t>(oManager.m_auColorPresetCount[uModel]) - 2);
    // Player 0's row serves for both, as the table presets are stored alike for each player. The
    // pointer leads into the manager's own array.
    return &oManager.m_aColorPresets[0][uModel][iPreset];
}

// The reflection values and ColorParam of each paint keep their defaults.
bool TruckColorPreset::BuildPaints(const QelFactory<TruckColorData>& oColors,
                                   const QelFactory<TruckMaskMapData>& oMasks, std::uint32_t uMaxPaints,
                                   std::vector<TruckPaint>& vPaints) const
{
    // A missing mask record is reported only once an entry needs it; a preset record without
    // entries still succeeds.
    const TruckMaskMapData* pMasks = FindModelMasks(oMasks, GetModel());
    for (const TruckColorPresetEntry& oEntry : m_vEntries)
    {
        const TruckColorData* pColor1 = FindColor(oColors, oEntry.m_sColor1);
        const TruckColorData* pColor2 = FindColor(oColors, oEntry.m_sColor2);
        const TruckColorData* pColor3 = FindColor(oColors, oEntry.m_sColor3);
        // The order matters: the mask record is tested for null before the last check reads its
        // list.
        if (!CV_TEST(vPaints.size() < uMaxPaints) ||
            !CV_TEST(pColor1 != nullptr && pColor2 != nullptr && pColor3 != nullptr) ||
            !CV_TEST(pMasks != nullptr) ||
            !CV_TEST(oEntry.m_iMaskMap >= 0 &&
                     oEntry.m_iMaskMap < static_cast<int>(pMasks->m_vMaskMaps.size())))
        {
            return false;
        }
        TruckPaint oPaint;
        oPaint.SetColors(pMasks->m_vMaskMaps[static_cast<std::size_t>(oEntry.m_iMaskMap)], pColor1, pColor2,
                         pColor3);
        // Taken before the paint is appended, the size is the paint's own place: 0 for the first.
        oPaint.m_iPresetIndex = static_cast<int>(vPaints.size());
        vPaints.push_back(oPaint);
    }
    return true;
}

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckColorPreset::Build(const LuaPlus::LuaObject& LuaObj)
{
    // Nothing clears the list first, so a second call adds to the entries already there.
    for (LuaPlus::LuaTableIterator itPreset(LuaObj); itPreset; itPreset.Next())
    {
        const LuaPlus::LuaObject& oPreset = itPreset.GetValue();
        if (!oPreset.IsTable())
        {
            // Skipped values take no place: a table, a number and a table give entries 0 and 1.
            continue;
        }
        TruckColorPresetEntry oData;
        int iType = 0;
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "MaskMap" ], iType ) ))
        {
            return false;
        }
        // Only the type is checked here; the range waits for BuildPaints, which knows the model's
        // masks.
        oData.m_iMaskMap = iType;
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "Color1" ], oData.m_sColor1 ) ) ||
            !CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "Color2" ], oData.m_sColor2 ) ) ||
            !CV_TEST( LuaPlus::LuaPlusWrapper::Get( oPreset[ "Color3" ], oData.m_sColor3 ) ))
        {
            return false;
        }
        m_vEntries.push_back(oData);
    }
    return true;
}
// clang-format on
