#pragma once
// The game's race session: the tuning tables of the race layer (races and paths, truck colours, masks and
// presets, upgrades and their slots, coefficients, maxima, showroom cars), the session type, the race
// choice, every racer's truck set-up and the current race. The engine class creates it with its managers;
// it then belongs to the engine's base-object tree, which runs its level and frame hooks and destroys it.
// Reached through g_pGwRaceManager (and, as the framework's race session, g_pRcRaceManager). Main thread.
//
// How the game reaches a manager or a screen of another family: through that class's own global, which
// the class sets itself while it exists, and by that class's own operations; there is no interface to
// implement and nothing to register. An operation the game does not carry out is declared there all the
// same (virtual, as the class's slot order has it) and does nothing. A test double derives from the class.

#include "Common/Racing/Race/RcRaceManager.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Graphics/TextureManager.h"
#include "QelUtils/Common/QelFactory.h"
#include "Sources/Championship/ChampionshipDifficulty.h"
#include "Sources/FrontEnd/StatsScreen.h"
#include "Sources/Race/RaceData.h"
#include "Sources/Save/GwByteBlock.h"
#include "Sources/Save/TruckKeyBindings.h"
#include "Sources/Showroom/HalvardType.h"
#include "Sources/TruckBody/TruckBodyConfig.h"
#include "Sources/Tuning/TruckBasisCharacteristics.h"
#include "Sources/Tuning/TruckColorData.h"
#include "Sources/Tuning/TruckColorPreset.h"
#include "Sources/Tuning/TruckMaskMapData.h"
#include "Sources/Tuning/TruckMaxStatsData.h"
#include "Sources/Tuning/TruckPaint.h"
#include "Sources/Tuning/TruckRatio.h"
#include "Sources/Tuning/TruckUpgradeCoeffsData.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"
#include "Sources/Tuning/TruckUpgradeData.h"
#include "Sources/Tuning/TruckUpgradePreset.h"
#include "Sources/Tuning/TruckUpgradeSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Game
{
class GameEngine;
}

class GwRace;
class GwVehicle;
class RaceProfileBlock;
class RaceTruckSpawner;
class RacerTruckSetups;

// What kind of session the race manager runs: none (the editor, or nothing chosen yet), a quick race, a
// championship or a network session.
enum SessionType
{
    E_SESSION_TYPE_NONE = 0,
    E_SESSION_TYPE_QUICK_RACE = 1,
    E_SESSION_TYPE_CHAMPIONSHIP = 2,
    E_SESSION_TYPE_NETWORK = 3
};

class GwRaceManager : public RcRaceManager
{
public:
    static constexpr int s_iRaceModeTimeAttack = 2;
    static constexpr int s_iColorSetSize = TruckPaint::s_iColorSetSize;
    using ColorSet = TruckPaint::ColorSet;
    static constexpr std::uint32_t s_uMaxRacers = 10;
    static constexpr std::uint32_t s_uLapLimit = 15; // a race has fewer laps than this
    static constexpr std::uint32_t s_uMaxRaces = RaceData::s_uMaxRaces;
    static constexpr std::uint32_t s_uMaxPaths = RaceData::s_uMaxPaths;
    static constexpr std::uint32_t s_uModelCount = TruckUpgradeData::s_uModelCount;
    static constexpr std::uint32_t s_uElementCount = TruckUpgradeData::s_uElementCount;
    static constexpr std::uint32_t s_uMaxColorPresets = 40; // per model, the custom preset included
    static constexpr std::uint32_t s_uMasksPerModel = 2;
    static constexpr std::uint32_t s_uLocalPlayers = 2;
    static constexpr std::uint32_t s_uSetupOwners = 3; // the two local players and the defaults
    static constexpr std::uint32_t s_uDefaultOwner = 2;
    static constexpr int s_iLastRaceMode = 6;

    using TrackRecord = RaceData::TrackRecord;

    // One racer of a network race's results as the session's host sends them, in ranking order.
    struct HostResult
    {
        std::uint32_t m_uRacerSlot = 0;
        std::uint32_t m_uFinishTime = 0; // ms of the race clock
    };

    // Becomes g_pGwRaceManager. Every model starts with the maxima a record has by default, for a table that
    // gives it none.
    GwRaceManager();
    // Clears g_pGwRaceManager when it names this manager.
    ~GwRaceManager() override;

    // Hangs the manager under the engine object with the description's name, loads and checks every tuning
    // table and derives its own tables from them, then builds the statistics
    // screen. CV_E_FAILED when a table fails to load or to check (reported); else the statistics screen's
    // result.
    int Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc);

    int OnBeginLevelLoad(Corvane::Game::GameContext* pContext) override;
    // Binds the chosen race, its path and the day-time clock to a race level; CV_E_FAILED when the chosen
    // path's actor is missing. Back in the menu level outside a network session, the race choice is cleared.
    int OnLevelLoaded(Corvane::Game::GameContext* pContext) override;
    int OnBeginLevelUnload(Corvane::Game::GameContext* pContext) override;
    // Rain, split screen by race state, and the best-lap upload once a human player finished.
    int OnPostUpdate(Corvane::Game::GameContext* pContext) override;

    void SelectRace(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                    std::uint32_t uOpponents) override;
    // No race is chosen while the chosen record is none.
    bool GetSelectedRace(std::uint32_t& uRace, std::uint32_t& uPath, std::uint32_t& uLaps,
                         std::uint32_t& uOpponents) const override;
    std::uint32_t GetOpponentCount() const override { return m_uOpponentCount; }
    // Empty without a chosen race record.
    std::string GetSelectedLevelFile() const override;
    void BeginNetworkSession() override;
    std::uint32_t GetMaxRacerCount() const override { return s_uMaxRacers; }
    std::uint32_t GetRacerCount() const override { return m_uRacerCount; }
    // One racer, one local player, 12 laps, no opponents, path 0.
    int SetupEditorRace() override;
    std::string GetSkidMarkTexture() const override;
    void UpdateRacerCount(bool bNetworkRefresh) override;
    // The table index of the race of that key; false for a key the table lacks.
    bool FindRaceIndex(const Corvane::Core::StringId& oName, std::uint32_t& uIndex) const;

    // The race of that name in the race table becomes the race choice with the given path, laps, opponents
    // and race mode, marked chosen; sLevelFile is its level file. False, nothing changed, without such a
    // race. The session type and the local player count stay.
    virtual bool ChooseRaceByName(const Corvane::Core::StringId& oName, int iPath, int iLaps, int iOpponents,
                                  int iRaceMode, std::string& sLevelFile);
    // In the menu level: a quick race for one local player (two when a second one is signed in), on to the
    // circuit screen.
    virtual void PrepareQuickRace();
    void PrepareChampionship();
    // CV_OK when the choice keeps the rules of its race mode, else CV_E_FAILED; the choice is left as it is.
    int ValidateRaceSettings() const;
    // Back to the menu level; in a network session this peer marks that it left the results instead.
    int ReturnToMenu() override;
    bool AreTruckLightsOn() const;
    // The hour of a path's day time: 0, 1, 2, 3 give 6, 12, 18, 24; anything else 12.
    static std::uint32_t GetDayTimeHour(std::int32_t iDayTime);
    // Starts the chosen path's rain sound, when it has one, in a race not started from the editor.
    void PlayRainSound();
    // The player's best lap (ms, 0 for none) on the chosen race and path (race 0, path 0 with none chosen).
    std::uint32_t GetPlayerBestTime(std::uint8_t uPlayer) const override;
    // The session and the race choice as the HUD shows them (RcRaceManager says what each gives); the
    // championship race's type is the championship manager's.
    int GetSessionType() const override { return m_eSessionType; }
    int GetRaceMode() const override { return m_iRaceMode; }
    bool GetSelectedRaceTexts(int& iNameText, std::uint32_t& uTrack) const override;
    int GetChampionshipRaceType() const override;

    // The results sequence's first step, and a network client's results from the session's host
    // (RaceResults says how).
    void RecordRaceResults() override;
    bool IsUploadPending() const override { return m_bLeaderboardUploadPending; }
    // The championship as the results show it (ChampionshipResultsView says how); nothing without the
    // championship manager.
    bool GetPlayerStanding(RcResultsEntry& oOut) const override;
    void GetStandings(ResultsTable& aOut, bool bByPreviousPoints) const override;
    int GetReferenceTimes(ResultsTable& aOut) const override;
    bool ApplyHostResults(int iSenderSlot, const std::vector<HostResult>& vResults);

    // The time-attack record (ms, 0 for none) of a race of the table on one of its paths; 0 for a race
    // outside the table or a path it does not have.
    virtual std::uint32_t GetTrackRecord(const RaceData* pRace, std::uint32_t uPath) const;
    // The record of the chosen race and path; 0 with none chosen.
    virtual std::uint32_t GetCurrentTrackRecord() const;
    // Keeps a new record of the chosen race and path, for the rest of the run; nothing with none chosen, a
    // race outside the table or a path it does not have.
    void SetCurrentTrackRecord(std::uint32_t uTime) override;
    // The chosen path of the chosen race; null when there is none.
    const RacePathData* GetSelectedPath() const;
    // The end of a local player's race (RaceEndRecord says what is kept and counted).
    int GetRaceEndPlace(const RcVehicleRaceStats& oRacer) const override;
    void RecordRaceEnd(std::uint8_t uPlayer, int iPlace, const RcVehicle& oTruck) override;

    // The truck race of the loaded race level (also the framework's current race); null outside a race.
    GwRace* GetCurrentGwRace() const { return m_pGwRace; }
    void SetCurrentGwRace(GwRace* pRace);
    // Null before Create.
    StatsScreen* GetStatsScreen() const { return m_pStatsScreen.get(); }

    // The tables, as loaded and derived by Create.
    const QelFactory<RaceData>& GetRaces() const { return m_xRaces; }
    const QelFactory<TruckColorData>& GetTruckColors() const { return m_xTruckColors; }
    const QelFactory<HalvardType>& GetHalvards() const { return m_xHalvards; }
    // The race at a table index, in key order; null past the last.
    const RaceData* GetRace(std::uint32_t uIndex) const
    {
        return uIndex < s_uMaxRaces ? m_apRaces[uIndex] : nullptr;
    }
    const TrackRecord& GetTrackRecordEntry(std::uint32_t uRace) const { return m_aTrackRecords[uRace]; }
    const TruckPaint& GetColorPreset(std::uint32_t uPlayer, std::uint32_t uModel, std::uint32_t uPreset) const
    {
        return m_aColorPresets[uPlayer][uModel][uPreset];
    }
    const TruckColorData& GetCustomColor(std::uint32_t uPlayer, std::uint32_t uModel,
                                         std::uint32_t uColor) const
    {
        return m_aCustomColors[uPlayer][uModel][uColor];
    }
    const Corvane::Graphics::TextureManager::TextureHolder& GetDefaultMask(std::uint32_t uModel,
                                                                           std::uint32_t uMask) const
    {
        return m_aDefaultMasks[uModel][uMask];
    }
    const TruckUpgradeSlot& GetUpgradeSlot(std::uint32_t uModel, std::uint32_t uElement) const
    {
        return m_aUpgradeSlots[uModel][uElement];
    }
    const TruckUpgradeConfig& GetStoredUpgrades(std::uint32_t uOwner, std::uint32_t uModel) const
    {
        return m_aStoredUpgrades[uOwner][uModel];
    }
    const QelFactory<TruckUpgradeData>& GetTruckUpgrades() const { return m_xTruckUpgrades; }
    // The championship garage buys and fits player 0's upgrades in place.
    TruckUpgradeConfig& EditStoredUpgrades(std::uint32_t uOwner, std::uint32_t uModel)
    {
        return m_aStoredUpgrades[uOwner][uModel];
    }
    void SetOwnedUpgrades(std::uint32_t uPlayer, std::uint32_t uModel, std::uint32_t uElement,
                          std::uint8_t uBits)
    {
        m_aOwnedUpgrades[uPlayer][uModel][uElement] = uBits;
    }
    // Bit r set: rank r owned.
    std::uint8_t GetOwnedUpgrades(std::uint32_t uPlayer, std::uint32_t uModel, std::uint32_t uElement) const
    {
        return m_aOwnedUpgrades[uPlayer][uModel][uElement];
    }
    // The maximum of a characteristic (0-4) for a model; the first model's for a model out of range.
    int GetMaxStat(std::uint32_t uModel, int iCharacteristic) const;
    float GetCoeffRatio(TruckRatio eRatio) const { return m_afCoeffRatios[eRatio]; }
    const TruckBasisCharacteristics& GetCoeffBases() const { return m_xCoeffBases; }
    const TruckPaint& GetRacerPaint(std::uint32_t uRacer) const { return m_aRacerPaint[uRacer]; }
    TruckPaint& EditRacerPaint(std::uint32_t uRacer) { return m_aRacerPaint[uRacer]; }
    const TruckBodyConfig& GetRacerBody(std::uint32_t uRacer) const { return m_aRacerBody[uRacer]; }
    TruckBodyConfig& GetRacerBody(std::uint32_t uRacer) { return m_aRacerBody[uRacer]; }
    const TruckUpgradeConfig& GetRacerUpgrades(std::uint32_t uRacer) const
    {
        return m_aRacerUpgrades[uRacer];
    }
    // The front end, the garage and the developer menu edit a racer's set-up in place.
    TruckUpgradeConfig& EditRacerUpgrades(std::uint32_t uRacer) { return m_aRacerUpgrades[uRacer]; }
    const ChampionshipDifficulty& GetAiDifficulty() const { return m_eAiDifficulty; }
    Corvane::Audio::AudioDriver::EventHandle GetRainSound() const { return m_hRainSound; }

    // The save record's race part (offsets as in the whole record, 8..1399; RaceProfileBlock has its
    // layout): the player's best times, fitted and bought upgrades, preset and mask choices and paint.
    // Reading back checks every value that picks an entry of a table against that table: a rank the slot
    // does not offer leaves the element as it was, a preset or mask choice out of range becomes 0
    // (reported); the rest of the part is read all the same. A player other than 0 and 1 is ignored.
    virtual void WriteProfileData(GwByteBlock oRacePart, int iPlayer);
    virtual void ReadProfileData(const GwByteBlock& oRacePart, int iPlayer);
    // Every truck model's custom preset of the player back to a copy of its first preset, and the player's
    // custom colours back to that preset's colours.
    virtual void ResetCustomColors(int iPlayer);
    // Colour presets of a truck model, its custom preset included; 0 for a model outside the tables and
    // before they are loaded.
    virtual int GetColorPresetCount(int iTruckModel) const;
    // The player's custom colours of a model; empty for a player or model out of range.
    virtual ColorSet GetColorSet(int iPlayer, int iTruckModel) const;
    // The player's stored set-up of the model becomes the racer's upgrades when it is valid; the body stays.
    virtual void RestoreTruckConfig(std::uint32_t uPlayer, std::uint32_t uRacer, std::uint32_t uModel);

    // The racers' set-ups as the lobby exchanges them (RacerTruckSetups says how): a packed set-up of
    // s_uPackedSetupLength bytes (s_uPackedCustomLength with the custom preset) and s_uRacerTruckValues
    // set-up values. A set-up that names a racer, model or preset out of range is refused, nothing changed.
    static constexpr std::uint32_t s_uPackedSetupLength = 28;
    static constexpr std::uint32_t s_uPackedCustomLength = 53;
    static constexpr std::uint32_t s_uRacerTruckValues = 33;
    void SetRacerTruck(std::uint32_t uRacer, std::uint32_t uModel, std::uint32_t uPreset,
                       const std::uint8_t* pPacked) override;
    virtual void SetRacerTruckFromValues(std::uint32_t uRacer, std::uint32_t uModel, std::uint32_t uPreset,
                                         const std::uint8_t* pValues);
    // The TruckType value of the racer's body; 0 for a racer out of range.
    virtual std::uint32_t GetRacerTruckModel(std::uint32_t uRacer) const;
    // Value 0-32 of the racer's set-up; 0 for a racer or index out of range.
    virtual std::uint8_t GetRacerTruckValue(std::uint32_t uRacer, std::uint32_t uIndex) const;
    virtual std::uint32_t GetRacerTruckValueCount() const { return s_uRacerTruckValues; }
    // The preset index of the racer's paint; -1 for a racer out of range.
    virtual std::int32_t GetRacerColorPreset(std::uint32_t uRacer) const;
    // Player 0's stored set-up of the model into pOut (room for s_uPackedCustomLength bytes); the length
    // written, 0 for a model out of range.
    virtual std::uint32_t PackRacerTruck(std::uint8_t* pOut, std::uint32_t uPreset,
                                         std::uint32_t uModel) const;
    // The racer's set-up, when valid, becomes the player's stored set-up of its model.
    virtual void StoreTruckConfig(std::uint32_t uPlayer, std::uint32_t uRacer);
    // One of the model's presets at random, never the custom one; nothing for a racer or model out of range.
    virtual void SetRandomColorPreset(std::uint32_t uRacer, std::uint32_t uModel);
    // Ratios 0 to 4 only; the boost gain's ratio stays the table's.
    virtual void SetCoeffRatio(std::uint32_t uIndex, float fValue);

    // Player 0's custom colours and masks, as the championship garage edits them. SetCustomColor: true when
    // the stored colour changed; a preview changes only the preview row and gives false.
    virtual bool SetCustomColor(std::uint32_t uModel, std::uint32_t uColor,
                                const Corvane::Math::Vector4& vValue, bool bIsStart, bool bPreview);
    virtual void LinkCustomColorPresets();
    virtual void SetCustomMaskMap(std::uint32_t uModel, std::uint32_t uMaskIndex, bool bPreview);

    // The computer drivers: a racer takes the truck, paint, upgrades and characteristics of the driver the
    // championship tables give its slot at the difficulty; the model it drives.
    virtual std::uint32_t AssignAiDriverTruck(std::uint32_t uRacer);
    virtual std::uint32_t GetAiDriverId(const ChampionshipDifficulty& eDifficulty, std::uint32_t uSlot) const;
    virtual void SetAiDifficulty(const ChampionshipDifficulty& eDifficulty) { m_eAiDifficulty = eDifficulty; }
    // The difficulty (0-3) the first n racers' speed and acceleration call for.
    std::uint32_t ComputeAiDifficulty(std::uint32_t uCount) const;

    // One truck per racer cloned from the level's templates into its "InGame" scene, named, listed and
    // given its racer slot; the templates then rest (RaceTruckSpawner says how). CV_OK, or CV_E_FAILED for
    // a missing template, scene or model and for a failed clone (the trucks cloned so far stay).
    virtual int SpawnRaceTrucks();
    // The showroom's cars, from its templates, the same way.
    virtual int SpawnShowroomCars();
    // The race's level-ready step for one racer: paints its truck and turns its upgrades into the truck's
    // physics. Nothing without a vehicle, a truck or a racer in range; CV_OK.
    int ApplyRacerSetup(RcVehicle* pVehicle, std::uint32_t uRacer,
                        const Corvane::Graphics::TextureManager::TextureHolder& xReflectionMap) override;
    // Writes the racer's characteristics into the truck (TruckUpgradeEffects says how), from the coefficient
    // bases each time; the chosen race's type shapes the suspension's bonus.
    virtual void ApplyUpgradesToTruck(int iRacer, GwVehicle& oTruck);

    // The key bindings of the truck controls (TruckKeyBindings). The options part of the save record
    // (record bytes 1404..1483) keeps the active keys; reading it back applies them.
    virtual void ResetKeyBindings() { m_xKeyBindings.Reset(); }
    virtual void RevertKeyBinding(int iEntry) { m_xKeyBindings.Revert(iEntry); }
    virtual void SetDefaultKeyBindings() { m_xKeyBindings.SetDefaults(); }
    // The edited keys become active; every running local player's truck of the race binds them.
    virtual void ApplyKeyBindings();
    virtual void WriteKeyBindings(GwByteBlock oOptionsPart) { m_xKeyBindings.Write(oOptionsPart); }
    virtual void ReadKeyBindings(const GwByteBlock& oOptionsPart);
    virtual bool SetKeyBinding(std::uint32_t uEntry, std::uint32_t uKey)
    {
        return m_xKeyBindings.Set(uEntry, uKey);
    }
    std::uint32_t GetKeyBinding(std::uint32_t uEntry) const override { return m_xKeyBindings.Get(uEntry); }
    virtual bool IsKeyFree(std::uint32_t uKey) const { return m_xKeyBindings.IsKeyFree(uKey); }
    // The key the trucks bind for an entry.
    std::uint32_t GetActiveKeyBinding(std::uint32_t uEntry) const { return m_xKeyBindings.GetActive(uEntry); }

    // The session and the race choice: the front end, the championship and the network session write them
    // directly.
    SessionType m_eSessionType = E_SESSION_TYPE_NONE;
    std::int32_t m_iRaceMode = 0; // 0 to 6; 2 is a time attack
    const RaceData* m_pSelectedRace = nullptr;
    bool m_bRaceSelected = false;
    std::uint32_t m_uPathIndex = 0;
    std::uint32_t m_uLapCount = 0;
    std::uint32_t m_uOpponentCount = 0;
    std::uint32_t m_uQuickRaceMarker = 0; // 3 once a quick race is being chosen, 1 for a championship
    // Best lap per local player, race and path (ms, 0 for none), kept by the results and the profile.
    std::uint32_t m_aBestLapTimes[s_uLocalPlayers][s_uMaxRaces][s_uMaxPaths] = {};
    bool m_bLeaderboardUploadPending = false; // set when a human-controlled truck finishes
    // Per truck model, shared by both players: the colour preset chosen in the championship garage and the
    // custom paint's mask (0 or 1).
    std::uint32_t m_auChosenColorPreset[s_uModelCount] = {};
    std::uint32_t m_auCustomMaskIndex[s_uModelCount] = {};

private:
    // The set-up, spawning and profile helpers, and the types that derive the colour presets and the slot
    // grid when the manager is created, work on the tables directly.
    friend class RaceProfileBlock;
    friend class RaceTruckSpawner;
    friend class RacerTruckSetups;
    friend class TruckColorPreset;
    friend class TruckUpgradeSlot;

    // The steps of Create, in order; each returns CV_OK or CV_E_FAILED (reported).
    int LoadTables();
    int CheckTableCounts() const;
    int CopyCoefficients();
    void SetUpRacers();

    void ClearRaceChoice();
    // A new session of that type, for one local player and without a current race.
    void EnterSession(SessionType eSessionType);
    // Binds the chosen race to the registered race: laps, path and clock; CV_E_FAILED without the path's
    // actor.
    int BindRaceLevel();
    void StopRainSound();
    void UpdateSplitScreen() const;
    void UploadBestTimes();

    GwRace* m_pGwRace = nullptr;

    QelFactory<RaceData> m_xRaces;
    QelFactory<TruckColorData> m_xTruckColors;
    QelFactory<TruckMaskMapData> m_xTruckMaskMaps;
    QelFactory<TruckColorPreset> m_xTruckColorPresets;
    QelFactory<TruckUpgradeData> m_xTruckUpgrades;
    QelFactory<TruckUpgradePreset> m_xTruckUpgradePresets;
    QelFactory<TruckUpgradeCoeffsData> m_xCoeffRatios;
    QelFactory<TruckMaxStatsData> m_xMaxStats;

    TruckPaint m_aRacerPaint[s_uMaxRacers];
    TruckColorData m_aRacerColors[s_uMaxRacers][3]; // a network racer's own custom colours
    TruckBodyConfig m_aRacerBody[s_uMaxRacers];
    TruckUpgradeConfig m_aRacerUpgrades[s_uMaxRacers];
    TruckUpgradeConfig m_aStoredUpgrades[s_uSetupOwners][s_uModelCount];
    std::uint8_t m_aOwnedUpgrades[s_uLocalPlayers][s_uModelCount][s_uElementCount] = {};
    TruckUpgradeSlot m_aUpgradeSlots[s_uModelCount][s_uElementCount];
    float m_afCoeffRatios[E_RATIOS_COUNT] = {};
    int m_aMaxStats[s_uModelCount][TruckMaxStatsData::s_iStatCount];
    TruckBasisCharacteristics m_xCoeffBases;
    // Per local player and model; row 6 of player 0 previews a colour being edited.
    TruckColorData m_aCustomColors[s_uLocalPlayers][s_uModelCount + 1][3];
    Corvane::Graphics::TextureManager::TextureHolder m_aDefaultMasks[s_uModelCount][s_uMasksPerModel];
    TruckPaint m_aColorPresets[s_uLocalPlayers][s_uModelCount][s_uMaxColorPresets];
    std::uint32_t m_auColorPresetCount[s_uModelCount] = {};
    ChampionshipDifficulty m_eAiDifficulty{ChampionshipDifficulty::Hard};
    TrackRecord m_aTrackRecords[s_uMaxRaces];
    const RaceData* m_apRaces[s_uMaxRaces] = {};
    Corvane::Audio::AudioDriver::EventHandle m_hRainSound = 0;
    QelFactory<HalvardType> m_xHalvards;
    std::unique_ptr<StatsScreen> m_pStatsScreen;
    TruckKeyBindings m_xKeyBindings;
};

extern GwRaceManager* g_pGwRaceManager;
