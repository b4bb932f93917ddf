#include "Sources/Race/GwRaceManager.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelTime.h"
#include "Platform/RakNet/ReadyEvent.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/RaceResults.h"
#include "Sources/Race/RaceTruckSpawner.h"
#include "Sources/Race/RacerTruckSetups.h"
#include "Sources/Save/RaceProfileBlock.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Tuning/TruckUpgradeEffects.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace Corvane;

GwRaceManager* g_pGwRaceManager = nullptr;

namespace
{

constexpr std::uint32_t s_uEditorLaps = 12;
constexpr int s_iNightDayTime = 2; // the day time at which the trucks drive with their lights on

constexpr const char* s_szRacesFile = "TUNING:/RACES.CFG";
constexpr const char* s_szColorsFile = "TUNING:/TRUCKCOLOR.CFG";
constexpr const char* s_szUpgradesFile = "TUNING:/TRUCKUPGRADES.CFG";
constexpr const char* s_szHalvardsFile = "TUNING:/HALVARD.CFG";
constexpr const char* s_szSandSkidMarks = "Data:/Textures/FX/SkidMark_Sand.CTX";

// The colour presets name the truck models by these keys, in TruckType order.
constexpr const char* s_aModelKeys[GwRaceManager::s_uModelCount] = {"COE_01", "COE_02", "COE_03",
                                                                    "LN_01",  "LN_02",  "LN_03"};

// The model of a colour-preset key; s_uModelCount for any other key.
std::uint32_t GetPresetModel(const Core::StringId& oKey)
{
    const auto itKey = std::find_if(std::begin(s_aModelKeys), std::end(s_aModelKeys),
                                    [&](const char* szKey) { return oKey.GetString() == szKey; });
    return static_cast<std::uint32_t>(std::distance(std::begin(s_aModelKeys), itKey));
}

// The first mask record of the model, in table order; null when none has it.
const TruckMaskMapData* FindModelMasks(const QelFactory<TruckMaskMapData>& oMasks, std::uint32_t uModel)
{
    const TruckMaskMapData* pFound = nullptr;
    oMasks.ForEachRecord(
        [&](const Core::StringId&, const TruckMaskMapData& oRecord)
        {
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

// A table that does not load is reported with its file and table, so that a broken file is named.
template <class T> bool LoadTable(QelFactory<T>& oFactory, const char* szTable, const char* szFile)
{
    if (oFactory.Load(szFile, szTable, false))
    {
        return true;
    }
    static bool s_bSilenced = false;
    const std::string sExpression = std::string("Load( \"") + szFile + "\", \"" + szTable + "\" )";
    return Core::DataCheck::Fail(sExpression.c_str(), __FILE__, __LINE__, "GwRaceManager::LoadTables",
                                 s_bSilenced);
}

GwNetworkManager* GetNetworkManager()
{
    return g_pGwGameEngine != nullptr ? g_pGwGameEngine->m_pNetworkManager : nullptr;
}

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

bool IsMainMenu()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsMainMenu();
}

} // namespace

GwRaceManager::GwRaceManager()
{
    g_pGwRaceManager = this;
    const TruckMaxStatsData oDefault;
    for (int(&aStats)[TruckMaxStatsData::s_iStatCount] : m_aMaxStats)
    {
        std::copy(std::begin(oDefault.m_vMaxStats), std::end(oDefault.m_vMaxStats), std::begin(aStats));
    }
}

GwRaceManager::~GwRaceManager()
{
    if (g_pGwRaceManager == this)
    {
        g_pGwRaceManager = nullptr;
    }
}

int GwRaceManager::Create(Game::GameEngine* pEngine, const Desc& oDesc)
{
    if (const int iResult = BaseObject::Create(pEngine, oDesc))
    {
        return iResult;
    }
    if (LoadTables() != CV_OK || BuildColorPresets() != CV_OK || BuildUpgradeSlots() != CV_OK ||
        CopyCoefficients() != CV_OK || BuildDefaultSetups() != CV_OK)
    {
        return CV_E_FAILED;
    }
    SetUpRacers();
    if (IndexRaces() != CV_OK || !LoadTable(m_xHalvards, "Halvards", s_szHalvardsFile))
    {
        return CV_E_FAILED;
    }
    m_pStatsScreen = std::make_unique<StatsScreen>();
    return m_pStatsScreen->Create();
}

// The tables in the order the files name them; the first that fails ends the loading.
int GwRaceManager::LoadTables()
{
    const bool bLoaded = LoadTable(m_xRaces, "Races", s_szRacesFile) &&
                         LoadTable(m_xTruckColors, "TruckColors", s_szColorsFile) &&
                         LoadTable(m_xTruckMaskMaps, "TruckMaskMaps", s_szColorsFile) &&
                         LoadTable(m_xTruckColorPresets, "TruckColorPresets", s_szColorsFile) &&
                         LoadTable(m_xTruckUpgrades, "TruckUpgrades", s_szUpgradesFile) &&
                         LoadTable(m_xTruckUpgradePresets, "TruckUpgradePreset", s_szUpgradesFile) &&
                         LoadTable(m_xCoeffRatios, "CoeffRatios", s_szUpgradesFile) &&
                         LoadTable(m_xMaxStats, "MaxStats", s_szUpgradesFile);
    return bLoaded ? CheckTableCounts() : CV_E_FAILED;
}

int GwRaceManager::CheckTableCounts() const
{
    const std::size_t uPresets = m_xTruckColorPresets.GetCount();
    const bool bCounted =
        CV_TEST(m_xRaces.GetCount() > 0) && CV_TEST(m_xTruckColors.GetCount() > 2) &&
        CV_TEST(m_xTruckMaskMaps.GetCount() > 0) && CV_TEST(uPresets >= 1 && uPresets <= s_uModelCount) &&
        CV_TEST(m_xTruckUpgrades.GetCount() > 0) && CV_TEST(m_xTruckUpgradePresets.GetCount() > 0) &&
        CV_TEST(m_xMaxStats.GetCount() == s_uModelCount);
    return bCounted ? CV_OK : CV_E_FAILED;
}

// Each model's presets as the table lists them, then its custom preset last.
int GwRaceManager::BuildColorPresets()
{
    int iResult = CV_OK;
    m_xTruckColorPresets.ForEachRecord(
        [&](const Core::StringId& oKey, const TruckColorPreset& oPreset)
        {
            const std::uint32_t uModel = GetPresetModel(oKey);
            if (iResult != CV_OK || !CV_TEST(uModel < s_uModelCount))
            {
                iResult = CV_E_FAILED;
                return;
            }
            for (const TruckColorPresetEntry& oEntry : oPreset.m_vEntries)
            {
                if (iResult == CV_OK)
                {
                    iResult = AddColorPreset(uModel, oEntry);
                }
            }
        });
    if (iResult == CV_OK)
    {
        AddCustomPresets();
    }
    return iResult;
}

// One preset entry becomes the model's next preset for both players; the last place stays for the custom
// preset. A mask index picks one of the model's masks; the first two are the model's default masks.
int GwRaceManager::AddColorPreset(std::uint32_t uModel, const TruckColorPresetEntry& oEntry)
{
    const std::uint32_t uPreset = m_auColorPresetCount[uModel];
    const TruckColorData* pColor1 = FindColor(m_xTruckColors, oEntry.m_sColor1);
    const TruckColorData* pColor2 = FindColor(m_xTruckColors, oEntry.m_sColor2);
    const TruckColorData* pColor3 = FindColor(m_xTruckColors, oEntry.m_sColor3);
    const TruckMaskMapData* pMasks = FindModelMasks(m_xTruckMaskMaps, uModel);
    if (!CV_TEST(uPreset + 1 < s_uMaxColorPresets) ||
        !CV_TEST(pColor1 != nullptr && pColor2 != nullptr && pColor3 != nullptr) ||
        !CV_TEST(pMasks != nullptr) ||
        !CV_TEST(oEntry.m_iMaskMap >= 0 && oEntry.m_iMaskMap < static_cast<int>(pMasks->m_vMaskMaps.size())))
    {
        return CV_E_FAILED;
    }
    const std::uint32_t uMask = static_cast<std::uint32_t>(oEntry.m_iMaskMap);
    for (std::uint32_t uPlayer = 0; uPlayer < s_uLocalPlayers; ++uPlayer)
    {
        TruckPaint& oPaint = m_aColorPresets[uPlayer][uModel][uPreset];
        oPaint.m_xMaskMap = pMasks->m_vMaskMaps[uMask];
        oPaint.m_pColor1 = pColor1;
        oPaint.m_pColor2 = pColor2;
        oPaint.m_pColor3 = pColor3;
        oPaint.m_iPresetIndex = static_cast<int>(uPreset);
    }
    if (uMask < s_uMasksPerModel && !m_aDefaultMasks[uModel][uMask])
    {
        m_aDefaultMasks[uModel][uMask] = pMasks->m_vMaskMaps[uMask];
    }
    ++m_auColorPresetCount[uModel];
    return CV_OK;
}

// The custom preset starts as a copy of the model's first preset, and the custom colours as its colours.
// A model the table gives no preset is reported; its custom preset has no colours.
void GwRaceManager::AddCustomPresets()
{
    for (std::uint32_t uModel = 0; uModel < s_uModelCount; ++uModel)
    {
        CV_TEST(m_auColorPresetCount[uModel] > 0);
        ++m_auColorPresetCount[uModel];
        for (std::uint32_t uPlayer = 0; uPlayer < s_uLocalPlayers; ++uPlayer)
        {
            ResetCustomPreset(uPlayer, uModel);
        }
    }
}

void GwRaceManager::ResetCustomPreset(std::uint32_t uPlayer, std::uint32_t uModel)
{
    const std::uint32_t uCount = m_auColorPresetCount[uModel];
    if (uCount == 0)
    {
        return;
    }
    TruckPaint& oCustom = m_aColorPresets[uPlayer][uModel][uCount - 1];
    oCustom = m_aColorPresets[uPlayer][uModel][0];
    oCustom.m_iPresetIndex = static_cast<int>(uCount - 1);
    const TruckColorData* apColors[] = {oCustom.m_pColor1, oCustom.m_pColor2, oCustom.m_pColor3};
    for (int iColor = 0; iColor < 3; ++iColor)
    {
        if (apColors[iColor] != nullptr)
        {
            m_aCustomColors[uPlayer][uModel][iColor].m_vStart = apColors[iColor]->m_vStart;
            m_aCustomColors[uPlayer][uModel][iColor].m_vEnd = apColors[iColor]->m_vEnd;
        }
    }
}

void GwRaceManager::LinkCustomPreset(std::uint32_t uPlayer, std::uint32_t uModel)
{
    const std::uint32_t uCount = m_auColorPresetCount[uModel];
    if (uCount == 0)
    {
        return;
    }
    TruckPaint& oCustom = m_aColorPresets[uPlayer][uModel][uCount - 1];
    const std::uint32_t uMask = m_auCustomMaskIndex[uModel];
    oCustom.m_xMaskMap = m_aDefaultMasks[uModel][uMask < s_uMasksPerModel ? uMask : 0];
    oCustom.m_pColor1 = &m_aCustomColors[uPlayer][uModel][0];
    oCustom.m_pColor2 = &m_aCustomColors[uPlayer][uModel][1];
    oCustom.m_pColor3 = &m_aCustomColors[uPlayer][uModel][2];
}

void GwRaceManager::ResetCustomColors(int iPlayer)
{
    if (iPlayer < 0 || iPlayer >= static_cast<int>(s_uLocalPlayers))
    {
        return;
    }
    for (std::uint32_t uModel = 0; uModel < s_uModelCount; ++uModel)
    {
        ResetCustomPreset(static_cast<std::uint32_t>(iPlayer), uModel);
    }
}

GwRaceManager::ColorSet GwRaceManager::GetColorSet(int iPlayer, int iTruckModel) const
{
    ColorSet aColors{};
    if (iPlayer < 0 || iPlayer >= static_cast<int>(s_uLocalPlayers) || iTruckModel < 0 ||
        iTruckModel >= static_cast<int>(s_uModelCount))
    {
        return aColors;
    }
    // Per colour: Start x, y, z, w, End x, y, z, w and a ninth value the record does not keep.
    for (int iColor = 0; iColor < 3; ++iColor)
    {
        const TruckColorData& oColor = m_aCustomColors[iPlayer][iTruckModel][iColor];
        const float afValues[] = {oColor.m_vStart.x, oColor.m_vStart.y, oColor.m_vStart.z, oColor.m_vStart.w,
                                  oColor.m_vEnd.x,   oColor.m_vEnd.y,   oColor.m_vEnd.z,   oColor.m_vEnd.w};
        std::copy(std::begin(afValues), std::end(afValues), aColors.begin() + 9 * iColor);
    }
    return aColors;
}

void GwRaceManager::RestoreTruckConfig(std::uint32_t uPlayer, std::uint32_t uRacer, std::uint32_t uModel)
{
    if (uPlayer < s_uLocalPlayers && uRacer < s_uMaxRacers && uModel < s_uModelCount)
    {
        m_aRacerUpgrades[uRacer].CopyIfValid(m_aStoredUpgrades[uPlayer][uModel]);
    }
}

void GwRaceManager::SetRacerTruck(std::uint32_t uRacer, std::uint32_t uModel, std::uint32_t uPreset,
                                  const std::uint8_t* pPacked)
{
    RacerTruckSetups::SetFromPacked(*this, uRacer, uModel, uPreset, pPacked);
}

void GwRaceManager::SetRacerTruckFromValues(std::uint32_t uRacer, std::uint32_t uModel, std::uint32_t uPreset,
                                            const std::uint8_t* pValues)
{
    RacerTruckSetups::SetFromValues(*this, uRacer, uModel, uPreset, pValues);
}

std::uint32_t GwRaceManager::GetRacerTruckModel(std::uint32_t uRacer) const
{
    return uRacer < s_uMaxRacers ? static_cast<std::uint32_t>(m_aRacerBody[uRacer].m_iModel) : 0;
}

std::uint8_t GwRaceManager::GetRacerTruckValue(std::uint32_t uRacer, std::uint32_t uIndex) const
{
    return RacerTruckSetups::GetValue(*this, uRacer, uIndex);
}

std::int32_t GwRaceManager::GetRacerColorPreset(std::uint32_t uRacer) const
{
    return uRacer < s_uMaxRacers ? m_aRacerPaint[uRacer].m_iPresetIndex : -1;
}

std::uint32_t GwRaceManager::PackRacerTruck(std::uint8_t* pOut, std::uint32_t uPreset,
                                            std::uint32_t uModel) const
{
    return RacerTruckSetups::Pack(*this, pOut, uPreset, uModel);
}

void GwRaceManager::StoreTruckConfig(std::uint32_t uPlayer, std::uint32_t uRacer)
{
    if (uPlayer >= s_uLocalPlayers || uRacer >= s_uMaxRacers || !m_aRacerUpgrades[uRacer].IsValid())
    {
        return;
    }
    const std::uint32_t uModel = m_aRacerUpgrades[uRacer].GetModel();
    if (CV_TEST(uModel < s_uModelCount))
    {
        m_aStoredUpgrades[uPlayer][uModel] = m_aRacerUpgrades[uRacer];
    }
}

void GwRaceManager::SetRandomColorPreset(std::uint32_t uRacer, std::uint32_t uModel)
{
    if (uRacer >= s_uMaxRacers || uModel >= s_uModelCount || m_auColorPresetCount[uModel] < 2)
    {
        return;
    }
    const std::int32_t iPreset =
        RandomIntInRange(0, static_cast<std::int32_t>(m_auColorPresetCount[uModel]) - 2);
    m_aRacerPaint[uRacer] = m_aColorPresets[0][uModel][iPreset];
}

void GwRaceManager::SetCoeffRatio(std::uint32_t uIndex, float fValue)
{
    if (uIndex < E_RATIOS_BOOST_GAIN)
    {
        m_afCoeffRatios[uIndex] = fValue;
    }
}

bool GwRaceManager::SetCustomColor(std::uint32_t uModel, std::uint32_t uColor, const Math::Vector4& vValue,
                                   bool bIsStart, bool bPreview)
{
    return RacerTruckSetups::SetCustomColor(*this, uModel, uColor, vValue, bIsStart, bPreview);
}

void GwRaceManager::LinkCustomColorPresets()
{
    for (std::uint32_t uModel = 0; uModel < s_uModelCount; ++uModel)
    {
        LinkCustomPreset(0, uModel);
    }
}

void GwRaceManager::SetCustomMaskMap(std::uint32_t uModel, std::uint32_t uMaskIndex, bool bPreview)
{
    RacerTruckSetups::SetCustomMaskMap(*this, uModel, uMaskIndex, bPreview);
}

std::uint32_t GwRaceManager::AssignAiDriverTruck(std::uint32_t uRacer)
{
    return RacerTruckSetups::AssignAiDriverTruck(*this, uRacer);
}

std::uint32_t GwRaceManager::GetAiDriverId(const ChampionshipDifficulty& eDifficulty,
                                           std::uint32_t uSlot) const
{
    return g_pGwChampionshipManager != nullptr
               ? static_cast<std::uint32_t>(g_pGwChampionshipManager->GetDriverId(eDifficulty, uSlot))
               : 0;
}

std::uint32_t GwRaceManager::ComputeAiDifficulty(std::uint32_t uCount) const
{
    return RacerTruckSetups::ComputeAiDifficulty(*this, uCount);
}

int GwRaceManager::SpawnRaceTrucks()
{
    return RaceTruckSpawner::SpawnRaceTrucks(*this);
}

int GwRaceManager::SpawnShowroomCars()
{
    return RaceTruckSpawner::SpawnShowroomCars(*this);
}

// The paint waits for the truck's paint materials.
int GwRaceManager::ApplyRacerSetup(RcVehicle* pVehicle, std::uint32_t uRacer,
                                   const Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    GwVehicle* pTruck = pVehicle != nullptr ? pVehicle->GetOwner().GetComponent<GwVehicle>() : nullptr;
    if (pTruck != nullptr && uRacer < s_uMaxRacers)
    {
        pTruck->ApplyPaint(&m_aRacerPaint[uRacer], xReflectionMap);
        ApplyUpgradesToTruck(static_cast<int>(uRacer), *pTruck);
    }
    return CV_OK;
}

// A game played from the editor, or without a chosen race, has no race type for the suspension.
void GwRaceManager::ApplyUpgradesToTruck(int iRacer, GwVehicle& oTruck)
{
    if (iRacer < 0 || iRacer >= static_cast<int>(s_uMaxRacers))
    {
        return;
    }
    const bool bTyped =
        !QelGameContext::GetInstance().IsPlayFromEditor() && m_bRaceSelected && m_pSelectedRace != nullptr;
    const int iRaceType = bTyped ? m_pSelectedRace->m_iType : TruckUpgradeEffects::s_iNoRaceType;
    TruckUpgradeEffects::Compute(m_aRacerUpgrades[iRacer], m_afCoeffRatios, m_xCoeffBases, iRaceType)
        .ApplyTo(oTruck);
}

void GwRaceManager::RebuildRacerBody(std::uint32_t uRacer)
{
    TruckBodyConfig& oBody = m_aRacerBody[uRacer];
    const int iModel = static_cast<int>(m_aRacerUpgrades[uRacer].GetModel());
    if (oBody.m_iModel != iModel)
    {
        oBody.Init(TruckType(iModel), TruckBodyConfig::s_iCodeA);
    }
    oBody.ApplyUpgrades(m_aRacerUpgrades[uRacer]);
}

void GwRaceManager::WriteProfileData(GwByteBlock oRacePart, int iPlayer)
{
    RaceProfileBlock::Write(*this, oRacePart, iPlayer);
}

void GwRaceManager::ReadProfileData(const GwByteBlock& oRacePart, int iPlayer)
{
    RaceProfileBlock::Read(*this, oRacePart, iPlayer);
}

int GwRaceManager::BuildUpgradeSlots()
{
    int iResult = CV_OK;
    m_xTruckUpgradePresets.ForEachRecord(
        [&](const Core::StringId&, const TruckUpgradePreset& oPreset)
        {
            if (iResult == CV_OK)
            {
                iResult = FillUpgradeSlots(oPreset);
            }
        });
    return iResult;
}

// A per-model preset (category 0 or 1) fills the slot of each upgrade's own model, with one or two ranks; any
// other fills the element's slot of every model with as many ranks as it lists. Every upgrade goes in at its
// own element and rank, which must lie inside the grid, as its model must for a per-model preset.
int GwRaceManager::FillUpgradeSlots(const TruckUpgradePreset& oPreset)
{
    const std::uint32_t uListed = static_cast<std::uint32_t>(oPreset.m_vUpgrades.size());
    CV_TEST(oPreset.m_uUpgradesNumber <= uListed);
    const std::uint32_t uUsed = std::min(oPreset.m_uUpgradesNumber, uListed);
    const bool bPerModel = oPreset.m_uCategory == TruckUpgradeData::s_uCategoryModel ||
                           oPreset.m_uCategory == TruckUpgradeData::s_uCategoryBodywork;
    const std::uint32_t uPerModelRanks = oPreset.m_uCategory == TruckUpgradeData::s_uCategoryModel ? 1 : 2;
    // A shared element offers as many ranks as it lists, up to the slot's six.
    CV_TEST(bPerModel || uUsed <= TruckUpgradeSlot::s_uRankCount);
    const std::uint32_t uSharedRanks = std::min(uUsed, TruckUpgradeSlot::s_uRankCount);
    for (std::uint32_t uEntry = 0; uEntry < uUsed; ++uEntry)
    {
        const TruckUpgradeData* pUpgrade =
            m_xTruckUpgrades.Find(Core::StringId(oPreset.m_vUpgrades[uEntry].m_sUpgradeName));
        if (!CV_TEST(pUpgrade != nullptr) || !CV_TEST(pUpgrade->m_uElement < s_uElementCount) ||
            !CV_TEST(pUpgrade->m_uRank < TruckUpgradeSlot::s_uRankCount) ||
            !CV_TEST(!bPerModel || pUpgrade->m_uTruck < s_uModelCount))
        {
            return CV_E_FAILED;
        }
        const std::uint32_t uFirstModel = bPerModel ? pUpgrade->m_uTruck : 0;
        const std::uint32_t uEndModel = bPerModel ? pUpgrade->m_uTruck + 1 : s_uModelCount;
        for (std::uint32_t uModel = uFirstModel; uModel < uEndModel; ++uModel)
        {
            TruckUpgradeSlot& oSlot = m_aUpgradeSlots[uModel][pUpgrade->m_uElement];
            oSlot.m_uCount = bPerModel ? uPerModelRanks : uSharedRanks;
            oSlot.m_apUpgrades[pUpgrade->m_uRank] = pUpgrade;
            oSlot.m_uElement = pUpgrade->m_uElement;
            oSlot.m_uCategory = pUpgrade->m_uCategory;
        }
    }
    return CV_OK;
}

// The "Default" coefficients and each model's maxima. The gearbox curves are scaled by their last value and
// the damping takes the first two values, so a set without them would break every truck.
int GwRaceManager::CopyCoefficients()
{
    const TruckUpgradeCoeffsData* pDefault = m_xCoeffRatios.Find(Core::StringId("Default"));
    if (!CV_TEST(pDefault != nullptr))
    {
        return CV_E_FAILED;
    }
    const TruckBasisCharacteristics& oBases = pDefault->m_oBasisCharacteristics;
    if (!CV_TEST(!oBases.m_vSpeedBase.empty() && oBases.m_vSpeedBase.back() != 0.0f) ||
        !CV_TEST(!oBases.m_vAccelerationBase.empty() && oBases.m_vAccelerationBase.back() != 0.0f) ||
        !CV_TEST(oBases.m_vGroundLinearDampingBase.size() >= 2))
    {
        return CV_E_FAILED;
    }
    std::copy(std::begin(pDefault->m_vRatios), std::end(pDefault->m_vRatios), std::begin(m_afCoeffRatios));
    m_xCoeffBases = oBases;
    int iResult = CV_OK;
    m_xMaxStats.ForEachRecord(
        [&](const Core::StringId&, const TruckMaxStatsData& oStats)
        {
            if (iResult != CV_OK ||
                !CV_TEST(oStats.m_iTruck >= 0 && oStats.m_iTruck < static_cast<int>(s_uModelCount)))
            {
                iResult = CV_E_FAILED;
                return;
            }
            std::copy(std::begin(oStats.m_vMaxStats), std::end(oStats.m_vMaxStats),
                      std::begin(m_aMaxStats[oStats.m_iTruck]));
        });
    return iResult;
}

// Every owner's set-up of every model starts with the rank-0 upgrade of each slot; the players own rank 0 of
// every element but the model's own. A model whose slots leave an element empty is a table error.
int GwRaceManager::BuildDefaultSetups()
{
    for (std::uint32_t uOwner = 0; uOwner < s_uSetupOwners; ++uOwner)
    {
        for (std::uint32_t uModel = 0; uModel < s_uModelCount; ++uModel)
        {
            for (std::uint32_t uElement = 0; uElement < s_uElementCount; ++uElement)
            {
                m_aStoredUpgrades[uOwner][uModel].Equip(m_aUpgradeSlots[uModel][uElement].GetUpgrade(0));
                if (uOwner < s_uLocalPlayers)
                {
                    m_aOwnedUpgrades[uOwner][uModel][uElement] = uElement == 0 ? 0 : 1;
                }
            }
        }
    }
    for (const TruckUpgradeConfig& oSetup : m_aStoredUpgrades[s_uDefaultOwner])
    {
        for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
        {
            if (!CV_TEST(oSetup.GetUpgrade(iElement) != nullptr))
            {
                return CV_E_FAILED;
            }
        }
    }
    return CV_OK;
}

// Every racer starts with the default set-up of the first model and its custom paint.
void GwRaceManager::SetUpRacers()
{
    for (std::uint32_t uRacer = 0; uRacer < s_uMaxRacers; ++uRacer)
    {
        m_aRacerUpgrades[uRacer].CopyIfValid(m_aStoredUpgrades[s_uDefaultOwner][0]);
        m_aRacerBody[uRacer].ApplyUpgrades(m_aRacerUpgrades[uRacer]);
        m_aRacerPaint[uRacer] = m_aColorPresets[0][0][m_auColorPresetCount[0] - 1];
    }
}

// The races by table index; a race past the thirteenth, or with more than nine paths, is refused before
// anything of it is kept.
int GwRaceManager::IndexRaces()
{
    std::uint32_t uIndex = 0;
    int iResult = CV_OK;
    m_xRaces.ForEachRecord(
        [&](const Core::StringId&, const RaceData& oRace)
        {
            if (iResult != CV_OK || !CV_TEST(uIndex < s_uMaxRaces) ||
                !CV_TEST(oRace.m_vPaths.size() <= s_uMaxPaths))
            {
                iResult = CV_E_FAILED;
                return;
            }
            m_aTrackRecords[uIndex] = TrackRecord{&oRace, {}};
            m_apRaces[uIndex++] = &oRace;
        });
    return iResult;
}

int GwRaceManager::GetColorPresetCount(int iTruckModel) const
{
    return iTruckModel >= 0 && iTruckModel < static_cast<int>(s_uModelCount)
               ? static_cast<int>(m_auColorPresetCount[iTruckModel])
               : 0;
}

int GwRaceManager::GetMaxStat(std::uint32_t uModel, int iCharacteristic) const
{
    return m_aMaxStats[uModel < s_uModelCount ? uModel : 0][iCharacteristic];
}

void GwRaceManager::SetCurrentGwRace(GwRace* pRace)
{
    m_pGwRace = pRace;
    SetCurrentRace(pRace);
}

void GwRaceManager::SelectRace(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                               std::uint32_t uOpponents)
{
    m_bRaceSelected = true;
    m_pSelectedRace = m_xRaces.GetAt(uRace);
    m_uPathIndex = uPath;
    m_uLapCount = uLaps;
    m_uOpponentCount = uOpponents;
    m_uLocalPlayerCount = 1;
    m_uRacerCount = uOpponents + 1;
}

bool GwRaceManager::GetSelectedRace(std::uint32_t& uRace, std::uint32_t& uPath, std::uint32_t& uLaps,
                                    std::uint32_t& uOpponents) const
{
    const auto itRace = std::find(std::begin(m_apRaces), std::end(m_apRaces), m_pSelectedRace);
    if (!m_bRaceSelected || m_pSelectedRace == nullptr || itRace == std::end(m_apRaces))
    {
        return false;
    }
    uRace = static_cast<std::uint32_t>(std::distance(std::begin(m_apRaces), itRace));
    uPath = m_uPathIndex;
    uLaps = m_uLapCount;
    uOpponents = m_uOpponentCount;
    return true;
}

bool GwRaceManager::ChooseRaceByName(const Core::StringId& oName, int iPath, int iLaps, int iOpponents,
                                     int iRaceMode, std::string& sLevelFile)
{
    const RaceData* pRace = m_xRaces.Find(oName);
    if (pRace == nullptr)
    {
        return false;
    }
    m_pSelectedRace = pRace;
    m_bRaceSelected = true;
    m_uPathIndex = static_cast<std::uint32_t>(iPath);
    m_uLapCount = static_cast<std::uint32_t>(iLaps);
    m_uOpponentCount = static_cast<std::uint32_t>(iOpponents);
    m_iRaceMode = iRaceMode;
    sLevelFile = pRace->m_sCLM;
    return true;
}

bool GwRaceManager::FindRaceIndex(const Core::StringId& oName, std::uint32_t& uIndex) const
{
    const RaceData* pRace = m_xRaces.Find(oName);
    const auto itRace = std::find(std::begin(m_apRaces), std::end(m_apRaces), pRace);
    if (pRace == nullptr || itRace == std::end(m_apRaces))
    {
        return false;
    }
    uIndex = static_cast<std::uint32_t>(std::distance(std::begin(m_apRaces), itRace));
    return true;
}

std::string GwRaceManager::GetSelectedLevelFile() const
{
    return m_pSelectedRace != nullptr ? m_pSelectedRace->m_sCLM : std::string();
}

int GwRaceManager::SetupEditorRace()
{
    m_uRacerCount = 1;
    m_uLocalPlayerCount = 1;
    m_uLapCount = s_uEditorLaps;
    m_uOpponentCount = 0;
    m_uPathIndex = 0;
    return CV_OK;
}

std::string GwRaceManager::GetSkidMarkTexture() const
{
    constexpr int s_iCrossType = 2;
    return m_pSelectedRace != nullptr && m_pSelectedRace->m_iType == s_iCrossType
               ? s_szSandSkidMarks
               : RcRaceManager::GetSkidMarkTexture();
}

void GwRaceManager::UpdateRacerCount(bool bNetworkRefresh)
{
    const bool bSession = IsInNetworkSession();
    if (bSession && bNetworkRefresh)
    {
        const GwNetworkManager* pNetwork = GetNetworkManager();
        const std::uint32_t uPlayers = pNetwork != nullptr ? pNetwork->GetPlayerCount() : 0;
        m_uRacerCount = std::min(m_uOpponentCount + uPlayers, s_uMaxRacers);
    }
    else if (!bSession && !bNetworkRefresh)
    {
        m_uRacerCount = m_bRaceSelected && m_pSelectedRace != nullptr
                            ? std::min(m_uRacerCount, m_uOpponentCount + m_uLocalPlayerCount)
                            : s_uMaxRacers;
    }
}

int GwRaceManager::ValidateRaceSettings() const
{
    const std::uint32_t uPlayers = m_uLocalPlayerCount;
    const std::uint32_t uOpponents = m_uOpponentCount;
    const std::uint32_t uRacers = uPlayers + uOpponents;
    const std::uint32_t uLaps = m_uLapCount;
    constexpr std::uint32_t s_uLapLimit = 15;
    bool bValid = m_iRaceMode >= 0 && m_iRaceMode <= s_iLastRaceMode && uRacers == m_uRacerCount &&
                  uRacers <= s_uMaxRacers && uLaps < s_uLapLimit;
    switch (m_iRaceMode)
    {
    case 0:
        bValid = bValid && uLaps > 0;
        break;
    case 2:
        bValid = bValid && uPlayers == 1 && uOpponents == 0 && uLaps == 0;
        break;
    case 3:
        bValid = bValid && uPlayers == 2 && uOpponents % 2 == 0 && uOpponents >= uPlayers && uLaps > 0;
        break;
    case 4:
        bValid = bValid && uLaps == uRacers - 1;
        break;
    case 5:
        bValid = bValid && uLaps == 0;
        break;
    default:
        break;
    }
    return bValid ? CV_OK : CV_E_FAILED;
}

void GwRaceManager::ClearRaceChoice()
{
    m_bRaceSelected = false;
    m_pSelectedRace = nullptr;
    m_uPathIndex = 0;
    m_uLapCount = 0;
    m_uOpponentCount = 0;
}

void GwRaceManager::EnterSession(SessionType eSessionType)
{
    SetCurrentGwRace(nullptr);
    m_eSessionType = eSessionType;
    m_uLocalPlayerCount = 1;
}

const RacePathData* GwRaceManager::GetSelectedPath() const
{
    if (!m_bRaceSelected || m_pSelectedRace == nullptr || m_uPathIndex >= m_pSelectedRace->m_vPaths.size())
    {
        return nullptr;
    }
    return &m_pSelectedRace->m_vPaths[m_uPathIndex];
}

void GwRaceManager::PrepareQuickRace()
{
    if (!IsMainMenu())
    {
        return;
    }
    ClearRaceChoice();
    EnterSession(E_SESSION_TYPE_QUICK_RACE);
    Game::GameEngine::GetInstance()->SetMode(1);
    if (g_pGwMain == nullptr)
    {
        return;
    }
    for (std::uint32_t uModel = 0; uModel < s_uModelCount; ++uModel)
    {
        m_aStoredUpgrades[1][uModel].CopyIfValid(m_aStoredUpgrades[0][uModel]);
        if (const std::uint32_t uCount = m_auColorPresetCount[uModel])
        {
            m_aColorPresets[1][uModel][uCount - 1] = m_aColorPresets[0][uModel][uCount - 1];
        }
    }
    if (g_pGwMain->GetState() == E_FRONT_END_MAIN_MENU)
    {
        g_pGwMain->CloseMainMenu();
        g_pGwMain->GetPlayerSlot(0).Bind(0);
        g_pGwMain->GetPlayerSlot(1).Bind(1);
        const Game::ProfileBase* pProfile = Game::GameEngine::GetInstance()->GetProfile();
        if (pProfile != nullptr && pProfile->IsUserSignedIn(1))
        {
            g_pGwMain->EnableSecondPlayer();
        }
        const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
        g_pGwMain->GetTitlePage().GetTitle().SetText(
            oTexts.GetString16(oTexts.GetLocaId(Core::StringId("MENU_MAIN_VERSUS"))));
    }
    g_pGwMain->OpenCircuitSelection();
}

void GwRaceManager::PrepareChampionship()
{
    ClearRaceChoice();
    EnterSession(E_SESSION_TYPE_CHAMPIONSHIP);
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->OpenChampionship();
    }
}

void GwRaceManager::BeginNetworkSession()
{
    EnterSession(E_SESSION_TYPE_NETWORK);
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->OpenOnlineLobby();
    }
}

int GwRaceManager::ReturnToMenu()
{
    if (m_eSessionType == E_SESSION_TYPE_NETWORK)
    {
        const GwNetworkManager* pNetwork = GetNetworkManager();
        if (RakNet::ReadyEvent* pEvents = pNetwork != nullptr ? pNetwork->GetReadyEvent() : nullptr)
        {
            pEvents->SetEvent(RakNetNetworkManager::s_iReadyEventResultsLeft, true);
        }
        return CV_OK;
    }
    return Game::GameEngine::GetInstance()->ReturnMain();
}

// A level run without the menus lights the trucks whatever the hour.
bool GwRaceManager::AreTruckLightsOn() const
{
    if (QelGameContext::GetInstance().IsEditorMode())
    {
        return false;
    }
    if (g_pGwGameEngine == nullptr || !g_pGwGameEngine->m_bTitlePassed)
    {
        return true;
    }
    const RacePathData* pPath = GetSelectedPath();
    return pPath != nullptr && pPath->m_iDayTime == s_iNightDayTime;
}

std::uint32_t GwRaceManager::GetDayTimeHour(std::int32_t iDayTime)
{
    constexpr std::uint32_t s_aHours[] = {6, 12, 18, 24};
    return iDayTime >= 0 && iDayTime < static_cast<std::int32_t>(std::size(s_aHours)) ? s_aHours[iDayTime]
                                                                                      : 12;
}

void GwRaceManager::PlayRainSound()
{
    const RacePathData* pPath = GetSelectedPath();
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (QelGameContext::GetInstance().IsPlayFromEditor() || GetCurrentRace() == nullptr || pPath == nullptr ||
        !pPath->m_bHasRainSound || pDriver == nullptr)
    {
        return;
    }
    StopRainSound();
    m_hRainSound = pDriver->PlayEvent(pPath->m_sRainSound);
}

// A stopped sound leaves no handle behind, so that the next race can start its own.
void GwRaceManager::StopRainSound()
{
    Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance();
    if (pDriver != nullptr && pDriver->IsEventPlaying(m_hRainSound))
    {
        pDriver->StopEvent(m_hRainSound, Audio::AudioDriver::s_iStopImmediate);
    }
    m_hRainSound = 0;
}

std::uint32_t GwRaceManager::GetPlayerBestTime(std::uint8_t uPlayer) const
{
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    GetSelectedRace(uRace, uPath, uLaps, uOpponents);
    if (uPlayer >= s_uLocalPlayers || uPath >= s_uMaxPaths)
    {
        return 0;
    }
    return m_aBestLapTimes[uPlayer][uRace][uPath];
}

void GwRaceManager::RecordRaceResults()
{
    RaceResults::Record(*this);
}

bool GwRaceManager::ApplyHostResults(int iSenderSlot, const std::vector<HostResult>& vResults)
{
    return RaceResults::ApplyFromHost(*this, iSenderSlot, vResults);
}

std::uint32_t GwRaceManager::GetTrackRecord(const RaceData* pRace, std::uint32_t uPath) const
{
    std::uint32_t uRace = 0;
    return FindTrackRecord(pRace, uPath, uRace) ? m_aTrackRecords[uRace].m_auTimes[uPath] : 0;
}

std::uint32_t GwRaceManager::GetCurrentTrackRecord() const
{
    return m_bRaceSelected ? GetTrackRecord(m_pSelectedRace, m_uPathIndex) : 0;
}

void GwRaceManager::SetCurrentTrackRecord(std::uint32_t uTime)
{
    std::uint32_t uRace = 0;
    if (m_bRaceSelected && FindTrackRecord(m_pSelectedRace, m_uPathIndex, uRace))
    {
        m_aTrackRecords[uRace].m_auTimes[m_uPathIndex] = uTime;
    }
}

bool GwRaceManager::FindTrackRecord(const RaceData* pRace, std::uint32_t uPath, std::uint32_t& uRace) const
{
    const auto itRecord = std::find_if(std::begin(m_aTrackRecords), std::end(m_aTrackRecords),
                                       [&](const TrackRecord& oRecord) { return oRecord.m_pRace == pRace; });
    if (pRace == nullptr || itRecord == std::end(m_aTrackRecords) || uPath >= pRace->m_vPaths.size())
    {
        return false;
    }
    uRace = static_cast<std::uint32_t>(std::distance(std::begin(m_aTrackRecords), itRecord));
    return true;
}

void GwRaceManager::ApplyKeyBindings()
{
    m_xKeyBindings.Apply();
    for (RcVehicle* pVehicle : m_lRaceVehicles)
    {
        GwVehicle* pTruck = pVehicle->GetOwner().GetComponent<GwVehicle>();
        if (pTruck != nullptr && !pTruck->GetOwner().IsInactive() && pTruck->IsLocalPlayer())
        {
            pTruck->BindInputEvents();
        }
    }
}

void GwRaceManager::ReadKeyBindings(const GwByteBlock& oOptionsPart)
{
    m_xKeyBindings.Read(oOptionsPart);
    ApplyKeyBindings();
}

int GwRaceManager::OnBeginLevelLoad(Game::GameContext* pContext)
{
    UpdateRacerCount(false);
    if (pContext != nullptr && !pContext->IsEditorMode() && g_pGwGameEngine != nullptr)
    {
        g_pGwGameEngine->SetSplitModeOn(false);
    }
    return RcRaceManager::OnBeginLevelLoad(pContext);
}

int GwRaceManager::OnLevelLoaded(Game::GameContext* pContext)
{
    SetCurrentGwRace(nullptr);
    const bool bMainMenu = IsMainMenu();
    if (!bMainMenu && g_pRcRace != nullptr)
    {
        if (const int iResult = BindRaceLevel())
        {
            return iResult;
        }
    }
    if (bMainMenu && !IsInNetworkSession())
    {
        ClearRaceChoice();
        if (m_eSessionType != E_SESSION_TYPE_CHAMPIONSHIP)
        {
            m_eSessionType = E_SESSION_TYPE_NONE;
        }
    }
    QelGuiManager::GetInstance().SetBlockInGameMenu(bMainMenu);
    return RcRaceManager::OnLevelLoaded(pContext);
}

int GwRaceManager::BindRaceLevel()
{
    SetCurrentRace(g_pRcRace);
    m_pGwRace = g_pRcRace->GetOwner().GetComponent<GwRace>();
    if (!m_bRaceSelected || m_pSelectedRace == nullptr)
    {
        return CV_OK;
    }
    g_pRcRace->SetLapCount(static_cast<int>(m_uLapCount));
    const RacePathData* pPath = GetSelectedPath();
    if (pPath == nullptr)
    {
        return CV_OK;
    }
    const GameServices::Actor* pPathActor =
        GameServices::ObjectFactory::GetActorByName(Core::StringId(pPath->m_sPath));
    if (pPathActor == nullptr)
    {
        return CV_E_FAILED;
    }
    g_pRcRace->SetRacePath(pPathActor->GetComponent<RcRacePath>());
    std::vector<GameServices::Actor*> vClocks;
    CollectClockActors(vClocks);
    if (!vClocks.empty())
    {
        vClocks.front()->GetComponent<QelTime>()->SetClock(
            static_cast<int>(GetDayTimeHour(pPath->m_iDayTime)), 0);
    }
    return CV_OK;
}

int GwRaceManager::OnBeginLevelUnload(Game::GameContext*)
{
    m_lRaceVehicles.clear();
    SetCurrentGwRace(nullptr);
    StopRainSound();
    return CV_OK;
}

int GwRaceManager::OnPostUpdate(Game::GameContext*)
{
    if (IsMainMenu() || GetCurrentRace() == nullptr)
    {
        return CV_OK;
    }
    if (m_hRainSound == 0 && Game::GameEngine::GetInstance()->GetState() == Game::GameEngine::s_iStateInGame)
    {
        PlayRainSound();
    }
    UpdateSplitScreen();
    UploadBestTimes();
    return CV_OK;
}

// One view for everybody during the intro and the results; one view per local player in between.
void GwRaceManager::UpdateSplitScreen() const
{
    if (g_pGwGameEngine == nullptr)
    {
        return;
    }
    const RaceState eState = GetCurrentRace()->GetState();
    const bool bSplit = g_pGwGameEngine->IsSplitModeOn();
    if ((eState == E_RACE_STATE_INTRO || eState == E_RACE_STATE_RESULTS) && bSplit)
    {
        g_pGwGameEngine->SetSplitModeOn(false);
    }
    else if (eState >= E_RACE_STATE_COUNTDOWN && eState <= E_RACE_STATE_RACE_OVER && !bSplit &&
             m_uLocalPlayerCount == s_uLocalPlayers)
    {
        g_pGwGameEngine->SetSplitModeOn(true);
    }
}

// Waits for an idle profile, so that a save in progress finishes first.
void GwRaceManager::UploadBestTimes()
{
    const Game::ProfileBase* pProfile = Game::GameEngine::GetInstance()->GetProfile();
    if (!m_bLeaderboardUploadPending || pProfile == nullptr ||
        pProfile->GetProfileState() != Game::ProfileBase::s_iStateIdle)
    {
        return;
    }
    m_bLeaderboardUploadPending = false;
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    GetSelectedRace(uRace, uPath, uLaps, uOpponents);
    for (std::uint32_t uPlayer = 0; uPlayer < m_uLocalPlayerCount && g_pLeaderboardScreen != nullptr;
         ++uPlayer)
    {
        g_pLeaderboardScreen->UploadScore(GetPlayerBestTime(static_cast<std::uint8_t>(uPlayer)), uPlayer,
                                          uRace, uPath);
    }
}
