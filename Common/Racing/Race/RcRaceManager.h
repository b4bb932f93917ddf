#pragma once
// The racing framework's race session: the race choice as the framework asks for it, the number of local
// players and racers, the race vehicles and the current race, which the vehicles, the controllers, the
// computer drivers, the network session and the engine class read. The game's race manager is one; it
// hangs in the engine's base-object tree, which runs its level hooks and destroys it. Reached through
// g_pRcRaceManager while it exists.

#include "Common/Racing/Race/RcResultsEntry.h"
#include "Corvane/Game/BaseObject.h"
#include "Corvane/Graphics/TextureManager.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>

class RcRace;
class RcVehicle;
class RcVehicleRaceStats;

class RcRaceManager : public Corvane::Game::BaseObject
{
public:
    static constexpr std::uint32_t s_uMaxRacerSlots = 16;

    // Becomes g_pRcRaceManager.
    RcRaceManager();
    // Clears g_pRcRaceManager when it names this manager.
    ~RcRaceManager() override;

    // The racer count for the level to come.
    int OnBeginLevelLoad(Corvane::Game::GameContext* pContext) override;
    // Takes the race that registered itself as the level's current race (none without one); with a race
    // path, hands the computer drivers its AI paths and starts its fences; outside the editor prepares the
    // intro camera: the "IntroCam" animation, else intro shots along the first AI path or "AIPath1".
    int OnLevelLoaded(Corvane::Game::GameContext* pContext) override;
    // Forgets the race vehicles and the current race.
    int OnBeginLevelUnload(Corvane::Game::GameContext* pContext) override;
    // Outside the editor, with a race: every race vehicle's control (outside a network session: the first
    // local-player-count vehicles Human, the others the computer's; the editor's computer-driver test
    // drives the first vehicle alone), its set-up with the level's reflection map, the local players'
    // camera targets, then the race's preparation. The first failing set-up is returned.
    int OnLevelReady(Corvane::Game::GameContext* pContext) override;

    // Chooses race `race` of the race table (none past its end) with its path, laps and opponents, for one
    // local player.
    virtual void SelectRace(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                            std::uint32_t uOpponents) = 0;
    // The chosen race's table index, path, laps and opponents; false (nothing written) with none chosen.
    virtual bool GetSelectedRace(std::uint32_t& uRace, std::uint32_t& uPath, std::uint32_t& uLaps,
                                 std::uint32_t& uOpponents) const = 0;
    virtual std::uint32_t GetOpponentCount() const = 0;
    // The level file of the chosen race.
    virtual std::string GetSelectedLevelFile() const = 0;
    // The network session begins: the race choice stays.
    virtual void BeginNetworkSession() = 0;
    virtual std::uint32_t GetMaxRacerCount() const = 0;
    virtual std::uint32_t GetRacerCount() const = 0;
    // A racer's truck as a network peer chose it: the model (a TruckType value), its colour preset and the
    // packed set-up.
    virtual void SetRacerTruck(std::uint32_t uRacer, std::uint32_t uModel, std::uint32_t uPreset,
                               const std::uint8_t* pPacked) = 0;
    // A lone test race of a level started from the editor: one racer, one local player; 0.
    virtual int SetupEditorRace();
    // The texture the skid marks draw with.
    virtual std::string GetSkidMarkTexture() const;
    // Outside a network session, without a network refresh, every racer slot races; else nothing changes.
    virtual void UpdateRacerCount(bool bNetworkRefresh);
    // The racer's truck set-up (paint with the reflection map, body, upgrades) applied to its vehicle; 0 or
    // the failure.
    virtual int ApplyRacerSetup(RcVehicle* pVehicle, std::uint32_t uRacer,
                                const Corvane::Graphics::TextureManager::TextureHolder& pReflectionMap) = 0;

    // The race of the loaded race level; null outside a race.
    RcRace* GetCurrentRace() const { return m_pCurrentRace; }
    void SetCurrentRace(RcRace* pRace) { m_pCurrentRace = pRace; }
    // 1 or 2.
    int GetLocalPlayerCount() const { return static_cast<int>(m_uLocalPlayerCount); }
    void SetLocalPlayerCount(int iCount) { m_uLocalPlayerCount = static_cast<std::uint32_t>(iCount); }

    // The vehicle goes to the computer driver (control AI, the actor's virtual controller on) or to its
    // player (Human, the virtual controller off), held at the start, with ControlChanged; the race vehicles
    // and the network session's bindings change hands this way.
    static void HandToComputer(RcVehicle& oVehicle);
    static void HandToPlayer(RcVehicle& oVehicle);

    // True while the current race counts down to its start; false without a race.
    bool IsCountingDown() const;

    // The front end, the championship and the network session write these as they choose a race.
    std::uint32_t m_uLocalPlayerCount = 1;
    std::uint32_t m_uRacerCount = 0; // local (or network) players and opponents
    // The race's vehicles in spawn order; empty between races. The spawning fills it, the level's unload
    // empties it; the manager owns none of them.
    std::list<RcVehicle*> m_lRaceVehicles;
    // By race slot: a local player's lap beat the stored best time; set by the race, cleared by the HUD once
    // shown.
    std::array<bool, s_uMaxRacerSlots> m_abNewLapRecord{};
    // The race vehicle of that racer slot; null for a slot past the table or without a vehicle.
    RcVehicle* FindRaceVehicle(std::uint32_t uRacerSlot) const;

    // What the in-race HUD shows of the session, which the game's race manager keeps; a session of its own
    // chooses nothing: no session, race mode 0, no best time, no race, no championship race.
    // The session type: 0 none, 1 quick race, 2 championship, 3 network session.
    virtual int GetSessionType() const { return 0; }
    // 0 and 1 race, 2 time attack, 3 team racing, 4 elimination, 5 last truck running, 6 tutorial.
    virtual int GetRaceMode() const { return 0; }
    // A local player's stored best time on the chosen race and path (race 0, path 0 without a choice), ms;
    // 0 for none.
    virtual std::uint32_t GetPlayerBestTime(std::uint8_t /*uPlayer*/) const { return 0; }
    // The chosen race as the screens name it: the text id of its name and the track (its path index); false,
    // nothing written, while no race is chosen.
    virtual bool GetSelectedRaceTexts(int& /*iNameText*/, std::uint32_t& /*uTrack*/) const { return false; }
    // The type of the championship's current race (0 classic race, 1 time attack, 2 sprint, 3 elimination,
    // 4 tutorial, 5 undefined); 5 outside a championship.
    static constexpr int s_iNoChampionshipRace = 5;
    virtual int GetChampionshipRaceType() const { return s_iNoChampionshipRace; }
    // Stores a time (ms) as the record of the chosen race and path; nothing here, and nothing without a
    // chosen race.
    virtual void SetCurrentTrackRecord(std::uint32_t /*uTime*/) {}
    // The place (from 0) a local player's race ended at: its rank here; the game's race manager places a
    // championship time attack by the reference times and a last-truck-running race by the eliminations.
    virtual int GetRaceEndPlace(const RcVehicleRaceStats& oRacer) const;
    // A local player's race ended at that place: nothing here; the game's race manager keeps the place for
    // the results and counts the race in the player's statistics and achievements.
    virtual void RecordRaceEnd(std::uint8_t /*uPlayer*/, int /*iPlace*/, const RcVehicle& /*oTruck*/) {}
    // The results of the race are taken (the game's race manager enters the race's results state and
    // saves); nothing here.
    virtual void RecordRaceResults() {}
    // Back to the menus once the results are left: nothing here; the game's race manager loads the menu
    // level (online: tells the session). 0.
    virtual int ReturnToMenu() { return 0; }
    // A finished player's time still goes to the leaderboards; never here.
    virtual bool IsUploadPending() const { return false; }

    // What the results screens show of a championship, which the game's championship keeps; nothing here.
    static constexpr int s_iResultsEntries = 10;
    using ResultsTable = std::array<RcResultsEntry, s_iResultsEntries>;
    // The player's (contender 0) standing in the current championship; false, nothing written, outside one.
    virtual bool GetPlayerStanding(RcResultsEntry& /*oOut*/) const { return false; }
    // The current championship's standings with names and racer slots, in their order or by the points
    // before the race; unchanged outside a championship.
    virtual void GetStandings(ResultsTable& /*aOut*/, bool /*bByPreviousPoints*/) const {}
    // The current championship time attack's computer reference times, fastest first, from entry 0; the
    // number of entries written.
    virtual int GetReferenceTimes(ResultsTable& /*aOut*/) const { return 0; }
    // Online: the points a racer slot's truck holds in the session, and the racer slot at a place of the
    // session's results grid (-1 for none); the online session keeps them, nothing here.
    virtual int GetNetworkPoints(int /*iRaceSlot*/) const { return 0; }
    virtual int GetNetworkGridSlot(int /*iPlace*/) const { return -1; }

    // Restarts the current race in place, without loading its level again (the results screen's restart and
    // the pause menu's): the level's props start again, the racers go back to the grid for a new intro, the
    // in-game menu closes and the cameras stop shaking; the vehicles and their set-ups stay. Without a race,
    // the engine loads the level again. 0, or the first failing restart of a prop.
    virtual int RestartRace();

private:
    using TextureHolder = Corvane::Graphics::TextureManager::TextureHolder;
    // The level-ready steps of the vehicles: the camera targets of players 0 and 1 come back in apTargets.
    int SetUpEditorTestVehicle(const TextureHolder& pReflectionMap, std::array<RcVehicle*, 2>& apTargets);
    int SetUpVehicles(const TextureHolder& pReflectionMap, std::array<RcVehicle*, 2>& apTargets);

    RcRace* m_pCurrentRace = nullptr;
};

extern RcRaceManager* g_pRcRaceManager;
