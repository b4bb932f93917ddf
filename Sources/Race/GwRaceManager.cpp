/*
 * Keeps the state of a race between menu and track: the chosen race with its path, laps and
 * opponents, the session type, the racers' truck set-ups, and the best times and records. Create
 * loads the tuning tables and derives presets, upgrade slots and coefficients from them, so it has
 * to succeed before the rest is used. A menu or session call then selects a race, the level load
 * callbacks fix the racer count and bind the choice to the loaded level, and OnPostUpdate drives
 * rain sound, split screen and score upload until the level unloads. Much of the detailed work is
 * forwarded to helper classes that receive the manager itself and work on its members.
 */
#include "Sources/Race/GwRaceManager.h"

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Platform/RakNet/ReadyEvent.h"
#include "Sources/Championship/ChampionshipResultsView.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/RaceEndRecord.h"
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

// A table that does not load is reported with its file and table, so that a broken file is named.
template <class T> bool LoadTable(QelFactory<T>& oFactory, const char* szTable, const char* szFile)
{
    // The static flag below belongs to a template function, so there is one per row type T and not
    // one shared by all tables. The message repeats the file and table because the expression text
    // would otherwise show only parameter names.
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
    // Null both before the engine exists and while the engine holds no network manager, so callers
    // test the result before using it.
    return g_pGwGameEngine != nullptr ? g_pGwGameEngine->m_pNetworkManager : nullptr;
}

bool IsInNetworkSession()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsInNetworkSession();
}

bool IsMainMenu()
{
    // Without an engine the answer is false, so a true result also tells the caller that
    // GetInstance returns a pointer it can use.
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine != nullptr && pEngine->IsMainMenu();
}

} // namespace

GwRaceManager::GwRaceManager()
{
    // The global pointer is set before Create runs, so the manager can be reached through it while
    // its tables are still empty.
    g_pGwRaceManager = this;
    TruckMaxStatsData::ResetMaxima(m_aMaxStats);
}

GwRaceManager::~GwRaceManager()
{
    // Clears the pointer only while it still refers to this object. If a second manager has been
    // constructed in the meantime, destroying the first must not take the newer one away.
    if (g_pGwRaceManager == this)
    {
        g_pGwRaceManager = nullptr;
    }
}

int GwRaceManager::Create(Game::GameEngine* pEngine, const Desc& oDesc)
{
    // Zero means success, so a nonzero result of the base class is passed on unchanged and nothing
    // is loaded.
    if (const int iResult = BaseObject::Create(pEngine, oDesc))
    {
        return iResult;
    }
    // The order matters and the chain stops at the first failure. The tables come first because
    // the later steps work from them, and a failure anywhere ends Create before racers are set up
    // or the statistics screen exists.
    if (LoadTables() != CV_OK || TruckColorPreset::BuildPresets(*this) != CV_OK ||
        TruckUpgradeSlot::BuildSlots(*this) != CV_OK || CopyCoefficients() != CV_OK ||
        TruckUpgradeSlot::BuildDefaultSetups(*this) != CV_OK)
    {
        return CV_E_FAILED;
    }
    // Has to follow the build steps above, because it reads the stored default set-ups and the
    // colour preset counts.
    SetUpRacers();
    if (!RaceData::IndexTable(m_xRaces, m_apRaces, m_aTrackRecords) ||
        !LoadTable(m_xHalvards, "Halvards", s_szHalvardsFile))
    {
        return CV_E_FAILED;
    }
    // A statistics screen whose files are missing stays unbuilt (it then never opens): races run without it.
    m_pStatsScreen = std::make_unique<StatsScreen>();
    // The result is deliberately not tested, so a failure here does not make Create fail.
    m_pStatsScreen->Create();
    return 0;
}

// The tables in the order the files name them; the first that fails ends the loading.
int GwRaceManager::LoadTables()
{
    // Several tables share one file: three come from the colour file and four from the upgrades
    // file, told apart by table name. The chain stops at the first failure, so later tables stay
    // unloaded, and the counts are checked only once all eight are in.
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
    // The count is kept in a variable because it is tested against both ends of its range: at
    // least one preset, and no more than there are models. The maxima table is stricter and needs
    // exactly one row per model.
    const std::size_t uPresets = m_xTruckColorPresets.GetCount();
    const bool bCounted =
        CV_TEST(m_xRaces.GetCount() > 0) && CV_TEST(m_xTruckColors.GetCount() > 2) &&
        CV_TEST(m_xTruckMaskMaps.GetCount() > 0) && CV_TEST(uPresets >= 1 && uPresets <= s_uModelCount) &&
        CV_TEST(m_xTruckUpgrades.GetCount() > 0) && CV_TEST(m_xTruckUpgradePresets.GetCount() > 0) &&
        CV_TEST(m_xMaxStats.GetCount() == s_uModelCount);
    return bCounted ? CV_OK : CV_E_FAILED;
}

void GwRaceManager::ResetCustomColors(int iPlayer)
{
    // The test is made on the signed value, before the cast below. A player of -1 would otherwise
    // turn into a huge unsigned index.
    if (iPlayer < 0 || iPlayer >= static_cast<int>(s_uLocalPlayers))
    {
        return;
    }
    for (std::uint32_t uModel = 0; uModel < s_uModelCount; ++uModel)
    {
        TruckColorPreset::ResetCustomPreset(*this, static_cast<std::uint32_t>(iPlayer), uModel);
    }
}

GwRaceManager::ColorSet GwRaceManager::GetColorSet(int iPlayer, int iTruckModel) const
{
    if (iPlayer < 0 || iPlayer >= static_cast<int>(s_uLocalPlayers) || iTruckModel < 0 ||
        iTruckModel >= static_cast<int>(s_uModelCount))
    {
        // A player or model out of range yields a default-constructed set, so the caller gets a
        // value in every case and no error.
        return ColorSet{};
    }
    return TruckPaint::MakeColorSet(m_aCustomColors[iPlayer][iTruckModel]);
}

void GwRaceManager::RestoreTruckConfig(std::uint32_t uPlayer, std::uint32_t uRacer, std::uint32_t uModel)
{
    RacerTruckSetups::Restore(*this, uPlayer, uRacer, uModel);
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
    // An unknown racer gives 0, which is also the index of the first model, so the result cannot
    // be used to tell whether the racer exists. GetRacerColorPreset differs here, as it answers
    // -1.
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
    RacerTruckSetups::Store(*this, uPlayer, uRacer);
}

void GwRaceManager::SetRandomColorPreset(std::uint32_t uRacer, std::uint32_t uModel)
{
    // The racer is checked before a preset is picked, so an index out of range neither draws a
    // preset nor reaches the array below. When no preset comes back the racer keeps the present
    // paint.
    const TruckPaint* pPreset =
        uRacer < s_uMaxRacers ? TruckColorPreset::PickRandomPreset(*this, uModel) : nullptr;
    if (pPreset != nullptr)
    {
        m_aRacerPaint[uRacer] = *pPreset;
    }
}

void GwRaceManager::SetCoeffRatio(std::uint32_t uIndex, float fValue)
{
    // Ratios from E_RATIOS_BOOST_GAIN upwards cannot be changed here and such calls are ignored.
    // An accepted value goes into the manager's own copy, so the loaded table keeps its figure,
    // and trucks feel it only at the next ApplyUpgradesToTruck.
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
        // Only player 0 is linked, for all models; the custom presets of the second local player
        // are not touched.
        TruckColorPreset::LinkCustomPreset(*this, 0, uModel);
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
    // Without a championship manager the driver is 0, so callers outside a championship still get
    // a number.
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

int GwRaceManager::ApplyRacerSetup(RcVehicle* pVehicle, std::uint32_t uRacer,
                                   const Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    RacerTruckSetups::ApplyToTruck(*this, pVehicle, uRacer, xReflectionMap);
    return CV_OK;
}

// A game played from the editor, or without a chosen race, has no race type for the suspension.
void GwRaceManager::ApplyUpgradesToTruck(int iRacer, GwVehicle& oTruck)
{
    // Checked here because iRacer is signed and indexes the upgrades array directly; a truck
    // without a racer slot keeps its present characteristics.
    if (iRacer < 0 || iRacer >= static_cast<int>(s_uMaxRacers))
    {
        return;
    }
    // All three conditions are needed: the selection flag and the pointer are separate members,
    // and the pointer is read on the next line only when this is true.
    const bool bTyped =
        !QelGameContext::GetInstance().IsPlayFromEditor() && m_bRaceSelected && m_pSelectedRace != nullptr;
    const int iRaceType = bTyped ? m_pSelectedRace->m_iType : TruckUpgradeEffects::s_iNoRaceType;
    // Works from the racer's upgrades together with the manager's copied ratios and bases, so
    // CopyCoefficients must have run. The effects are computed first as a whole and then applied
    // to the truck in one step.
    TruckUpgradeEffects::Compute(m_aRacerUpgrades[iRacer], m_afCoeffRatios, m_xCoeffBases, iRaceType)
        .ApplyTo(oTruck);
}

void GwRaceManager::WriteProfileData(GwByteBlock oRacePart, int iPlayer)
{
    RaceProfileBlock::Write(*this, oRacePart, iPlayer);
}

void GwRaceManager::ReadProfileData(const GwByteBlock& oRacePart, int iPlayer)
{
    RaceProfileBlock::Read(*this, oRacePart, iPlayer);
}

// The "Default" coefficients and each model's maxima.
int GwRaceManager::CopyCoefficients()
{
    // The row is looked up before anything is written, so a table without a default leaves the
    // present coefficients as they were and makes Create fail.
    const TruckUpgradeCoeffsData* pDefault = TruckUpgradeCoeffsData::FindDefault(m_xCoeffRatios);
    if (pDefault == nullptr)
    {
        return CV_E_FAILED;
    }
    // The values are copied out of the table so that SetCoeffRatio can adjust them while the game
    // runs. The destination must hold at least as many ratios as the row.
    std::copy(std::begin(pDefault->m_vRatios), std::end(pDefault->m_vRatios), std::begin(m_afCoeffRatios));
    m_xCoeffBases = pDefault->m_oBasisCharacteristics;
    return TruckMaxStatsData::CopyMaxima(m_xMaxStats, m_aMaxStats) ? CV_OK : CV_E_FAILED;
}

// Every racer starts with the default set-up of the first model and its custom paint.
void GwRaceManager::SetUpRacers()
{
    for (std::uint32_t uRacer = 0; uRacer < s_uMaxRacers; ++uRacer)
    {
        // The upgrades are set first because the body on the next line is derived from them;
        // swapping the two would build the body from the racer's earlier upgrades.
        m_aRacerUpgrades[uRacer].CopyIfValid(m_aStoredUpgrades[s_uDefaultOwner][0]);
        m_aRacerBody[uRacer].ApplyUpgrades(m_aRacerUpgrades[uRacer]);
        // The custom paint is the last entry of the first model's presets: with a count of 5 it is
        // index 4. The count must be at least 1, since 0 minus 1 would wrap around to a huge
        // unsigned index.
        m_aRacerPaint[uRacer] = m_aColorPresets[0][0][m_auColorPresetCount[0] - 1];
    }
}

int GwRaceManager::GetColorPresetCount(int iTruckModel) const
{
    return iTruckModel >= 0 && iTruckModel < static_cast<int>(s_uModelCount)
               ? static_cast<int>(m_auColorPresetCount[iTruckModel])
               : 0;
}

int GwRaceManager::GetMaxStat(std::uint32_t uModel, int iCharacteristic) const
{
    // An unknown model falls back to the maxima of model 0. The characteristic is used as it
    // comes, so the caller must pass a valid column.
    return m_aMaxStats[uModel < s_uModelCount ? uModel : 0][iCharacteristic];
}

void GwRaceManager::SetCurrentGwRace(GwRace* pRace)
{
    // Two pointers describe the same race, one of the game's own type and one held by the base
    // class. They are set together so that clearing one cannot leave the other pointing at an old
    // race.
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
    // One local player is assumed, so 5 opponents give 6 racers. UpdateRacerCount later takes this
    // as an upper limit outside a network session.
    m_uRacerCount = uOpponents + 1;
}

bool GwRaceManager::GetSelectedRace(std::uint32_t& uRace, std::uint32_t& uPath, std::uint32_t& uLaps,
                                    std::uint32_t& uOpponents) const
{
    // The outputs for path, laps and opponents are written only on success, so callers that ignore
    // the result must give them starting values.
    if (!m_bRaceSelected || !RaceData::FindIndex(m_apRaces, m_pSelectedRace, uRace))
    {
        return false;
    }
    uPath = m_uPathIndex;
    uLaps = m_uLapCount;
    uOpponents = m_uOpponentCount;
    return true;
}

bool GwRaceManager::ChooseRaceByName(const Core::StringId& oName, int iPath, int iLaps, int iOpponents,
                                     int iRaceMode, std::string& sLevelFile)
{
    // The lookup comes before any assignment, so an unknown name leaves the earlier choice and
    // sLevelFile untouched. On success the counts of racers and local players are not changed
    // here, unlike in SelectRace.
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
    return RaceData::FindIndex(m_apRaces, m_xRaces.Find(oName), uIndex);
}

std::string GwRaceManager::GetSelectedLevelFile() const
{
    return m_pSelectedRace != nullptr ? m_pSelectedRace->m_sCLM : std::string();
}

int GwRaceManager::SetupEditorRace()
{
    // Gives a single racer on path 0 without selecting a race. Outside a session, a later
    // UpdateRacerCount(false) with no race selected would raise the count to s_uMaxRacers again,
    // so the order of the two matters.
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
    // Race type 2 replaces the base class texture with the sand one; any other type, or no race at
    // all, keeps the base choice.
    return m_pSelectedRace != nullptr && m_pSelectedRace->m_iType == s_iCrossType
               ? s_szSandSkidMarks
               : RcRaceManager::GetSkidMarkTexture();
}

void GwRaceManager::UpdateRacerCount(bool bNetworkRefresh)
{
    // The count changes only when the flag matches the situation: a refresh inside a session or a
    // plain call outside one. The two mixed cases leave it alone, so the call from
    // OnBeginLevelLoad does not disturb a count set by the network.
    const bool bSession = IsInNetworkSession();
    if (bSession && bNetworkRefresh)
    {
        const GwNetworkManager* pNetwork = GetNetworkManager();
        const std::uint32_t uPlayers = pNetwork != nullptr ? pNetwork->GetPlayerCount() : 0;
        // In a session the players come from the network and not from m_uLocalPlayerCount: 3
        // opponents and 2 players make 5 racers, capped at s_uMaxRacers.
        m_uRacerCount = std::min(m_uOpponentCount + uPlayers, s_uMaxRacers);
    }
    else if (!bSession && !bNetworkRefresh)
    {
        // The minimum can lower the count but never raise it: with 6 racers stored, 3 opponents
        // and 1 local player it becomes 4, while a stored 2 stays 2. Without a selected race the
        // level gets the full field.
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
    // These rules hold for all modes. The stored racer count has to equal players plus opponents,
    // so a count that UpdateRacerCount has capped makes the settings invalid.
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
        // Two local players need an even number of opponents, at least two: 2 opponents make 4
        // racers and pass, while 0 or 3 are refused.
        bValid = bValid && uPlayers == 2 && uOpponents % 2 == 0 && uOpponents >= uPlayers && uLaps > 0;
        break;
    case 4:
        // The lap count is tied to the field: 4 racers need exactly 3 laps, so changing the
        // opponents means changing the laps as well.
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
    // Flag and pointer are cleared together because some callers test only one of them. The race
    // mode and the counts of racers and players are left as they were.
    m_bRaceSelected = false;
    m_pSelectedRace = nullptr;
    m_uPathIndex = 0;
    m_uLapCount = 0;
    m_uOpponentCount = 0;
}

void GwRaceManager::EnterSession(SessionType eSessionType)
{
    // A race left from the previous session is dropped first. The local player count goes back to
    // 1, so a second player has to be added after this call, not before it.
    SetCurrentGwRace(nullptr);
    m_eSessionType = eSessionType;
    m_uLocalPlayerCount = 1;
}

const RacePathData* GwRaceManager::GetSelectedPath() const
{
    return m_bRaceSelected && m_pSelectedRace != nullptr ? m_pSelectedRace->GetPath(m_uPathIndex) : nullptr;
}

void GwRaceManager::PrepareQuickRace()
{
    // Does nothing outside the main menu. Passing this test also means that an engine exists,
    // which is why GetInstance is used below without a null test.
    if (!IsMainMenu())
    {
        return;
    }
    ClearRaceChoice();
    EnterSession(E_SESSION_TYPE_QUICK_RACE);
    m_uQuickRaceMarker = 3;
    Game::GameEngine::GetInstance()->SetMode(1);
    if (g_pGwMain == nullptr)
    {
        return;
    }
    RacerTruckSetups::ShareWithSecondPlayer(*this);
    // The slots and the title are prepared only when the front end is still on its main menu; from
    // any other state the circuit selection opens directly. The second player is enabled only if
    // the second user is signed in.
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
    m_uQuickRaceMarker = 1;
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->OpenChampionship();
    }
}

void GwRaceManager::BeginNetworkSession()
{
    // Unlike the quick race and the championship, this does not clear the race choice, so a race
    // selected earlier stays selected.
    EnterSession(E_SESSION_TYPE_NETWORK);
    Game::GameEngine::GetInstance()->SetMode(GwMain::s_iModeOnline);
    if (g_pGwMain != nullptr)
    {
        g_pGwMain->OpenOnlineLobby();
    }
}

int GwRaceManager::ReturnToMenu()
{
    // In a network session the level is not left from here: the call only marks this machine as
    // having left the results and reports success. The other session types return to the main menu
    // at once.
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
    // The editor test above comes first, so the editor keeps the lights off even when the title
    // was never passed. Only after both tests does the day time of the selected path decide, and
    // without a path the lights stay off.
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
    // The day time is an index into the table: 2 gives hour 18, while -1 or 4 lies outside and
    // gives noon.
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
    // Any earlier sound is stopped before its handle is overwritten, since without the handle it
    // could no longer be stopped.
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

bool GwRaceManager::GetSelectedRaceTexts(int& iNameText, std::uint32_t& uTrack) const
{
    if (!m_bRaceSelected || m_pSelectedRace == nullptr)
    {
        return false;
    }
    // The texts need only the name and the path, so no table index is looked up here, in contrast
    // to GetSelectedRace.
    iNameText = m_pSelectedRace->m_iName;
    uTrack = m_uPathIndex;
    return true;
}

int GwRaceManager::GetChampionshipRaceType() const
{
    return m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP && g_pGwChampionshipManager
               ? g_pGwChampionshipManager->GetCurrentRaceType()
               : s_iNoChampionshipRace;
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

bool GwRaceManager::GetPlayerStanding(RcResultsEntry& oOut) const
{
    return g_pGwChampionshipManager != nullptr &&
           ChampionshipResultsView::GetPlayerStanding(*g_pGwChampionshipManager, oOut);
}

void GwRaceManager::GetStandings(ResultsTable& aOut, bool bByPreviousPoints) const
{
    if (g_pGwChampionshipManager != nullptr)
    {
        ChampionshipResultsView::GetStandings(*g_pGwChampionshipManager, aOut, bByPreviousPoints);
    }
}

int GwRaceManager::GetReferenceTimes(ResultsTable& aOut) const
{
    return g_pGwChampionshipManager != nullptr
               ? ChampionshipResultsView::GetReferenceTimes(*g_pGwChampionshipManager, aOut)
               : 0;
}

bool GwRaceManager::ApplyHostResults(int iSenderSlot, const std::vector<HostResult>& vResults)
{
    return RaceResults::ApplyFromHost(*this, iSenderSlot, vResults);
}

std::uint32_t GwRaceManager::GetTrackRecord(const RaceData* pRace, std::uint32_t uPath) const
{
    std::uint32_t uRace = 0;
    // uRace is filled in by the lookup and may index the records only when that succeeds. The
    // result 0 therefore stands for an unknown race or path.
    return RaceData::FindTrackRecord(m_aTrackRecords, pRace, uPath, uRace)
               ? m_aTrackRecords[uRace].m_auTimes[uPath]
               : 0;
}

std::uint32_t GwRaceManager::GetCurrentTrackRecord() const
{
    return m_bRaceSelected ? GetTrackRecord(m_pSelectedRace, m_uPathIndex) : 0;
}

int GwRaceManager::GetRaceEndPlace(const RcVehicleRaceStats& oRacer) const
{
    return RaceEndRecord::GetPlace(*this, oRacer);
}

void GwRaceManager::RecordRaceEnd(std::uint8_t uPlayer, int iPlace, const RcVehicle& oTruck)
{
    RaceEndRecord::Record(*this, uPlayer, iPlace, oTruck);
}

void GwRaceManager::SetCurrentTrackRecord(std::uint32_t uTime)
{
    std::uint32_t uRace = 0;
    if (m_bRaceSelected && RaceData::FindTrackRecord(m_aTrackRecords, m_pSelectedRace, m_uPathIndex, uRace))
    {
        // The time is stored without being compared with the old record, so the caller must
        // already have decided that it is better.
        m_aTrackRecords[uRace].m_auTimes[m_uPathIndex] = uTime;
    }
}

void GwRaceManager::ApplyKeyBindings()
{
    // The bindings are applied before the trucks bind their input again, so that they pick up the
    // new keys. Trucks that are inactive, not driven locally or lacking a GwVehicle component are
    // passed over.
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
    // Applying straight after reading lets trucks already on the track follow the loaded options
    // without a new level load.
    ApplyKeyBindings();
}

int GwRaceManager::OnBeginLevelLoad(Game::GameContext* pContext)
{
    // The racer count is settled before the base class begins its own part of the load.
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
    // The global race exists only if the level has one, and this test is what allows BindRaceLevel
    // to dereference it. A failed binding ends the callback early, before the menu blocking and
    // the base class are reached.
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
        // Back in the main menu the race choice is dropped, but a championship keeps its session
        // type because it continues from race to race. A quick race, for example, ends as
        // E_SESSION_TYPE_NONE.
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
    // Base pointer and GwRace pointer are set separately here, because the GwRace component is
    // looked up on the owner and the base race should be known even if there is none.
    SetCurrentRace(g_pRcRace);
    m_pGwRace = g_pRcRace->GetOwner().GetComponent<GwRace>();
    if (!m_bRaceSelected || m_pSelectedRace == nullptr)
    {
        // A level started without a selected race keeps its own settings and still counts as
        // bound.
        return CV_OK;
    }
    return m_pSelectedRace->BindLevel(*g_pRcRace, m_uPathIndex, m_uLapCount);
}

int GwRaceManager::OnBeginLevelUnload(Game::GameContext*)
{
    // The list holds plain pointers that ApplyKeyBindings follows, so it is emptied before the
    // level and its trucks go away.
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
    // The handle doubles as the sign that no rain is playing. On a path without rain it stays 0,
    // so PlayRainSound is called at each update in the game and returns early.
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
    // The current race is used without a test because OnPostUpdate has already returned when there
    // is none; another caller would have to make the same check.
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
    // The request is cleared before the loop, so it is served once, even when there is no
    // leaderboard screen to send to. As OnPostUpdate stops early in the main menu, a pending
    // request waits there for the next race.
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
