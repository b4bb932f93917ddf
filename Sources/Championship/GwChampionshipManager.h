#pragma once
// The championship rules and progress: championships, standings, credits and unlocks. The engine class
// creates it with its managers; it then belongs to the engine's base-object tree, which destroys it.
// Reached through g_pGwChampionshipManager, by its own operations (see GwRaceManager.h for the rule); those
// of the championship mode are declared already and do nothing until its tables come.

#include "Corvane/Game/BaseObject.h"
#include "Sources/Championship/ChampionshipDifficulty.h"
#include "Sources/Championship/ChampionshipDriver.h"
#include "Sources/Championship/ChampionshipRaceResult.h"
#include "Sources/Save/GwByteBlock.h"

#include <array>
#include <cstdint>

namespace Corvane::Game
{
class GameEngine;
}

class GwChampionshipManager : public Corvane::Game::BaseObject
{
public:
    GwChampionshipManager();
    // Clears g_pGwChampionshipManager when it names this manager.
    ~GwChampionshipManager() override;

    // Hangs the manager under the engine object with the description's name; 0.
    int Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc);

    // The championship block of the first player's save record (record bytes 2104..41635): a fresh block
    // (no current championship, no truck, no credits, every slot in its starting state); the current
    // championship, the 20 championship records, the player's truck and credits; and back, saved
    // championships matched by Id, an index, truck, contender or reward type that fits none of the tables
    // leaving that value at its default.
    virtual void ResetSaveData(GwByteBlock /*oBlock*/) {}
    virtual void FillSaveData(GwByteBlock /*oBlock*/) {}
    virtual void ApplySaveData(const GwByteBlock& /*oBlock*/) {}

    static constexpr int s_iRaceResults = 10;
    using RaceResults = std::array<ChampionshipRaceResult, s_iRaceResults>;
    // The outcome of the current championship race, one entry per race vehicle in spawn order (the rest
    // left at -1): standings, credits and unlocks follow from it.
    virtual void RecordRaceResults(const RaceResults& /*aResults*/) {}
    // The contender who races at a racer slot of the current championship race; -1 for none.
    virtual int GetCurrentRaceContender(int /*iRacerSlot*/) const { return -1; }
    // The current championship race's grid: the contenders in start order (-1 for an empty place).
    using Grid = std::array<int, s_iRaceResults>;
    virtual Grid GetCurrentRaceGrid() const
    {
        Grid aGrid;
        aGrid.fill(-1);
        return aGrid;
    }
    // The Id of the current championship; -1 for none.
    virtual int GetCurrentChampionshipId() const { return -1; }
    // The type of the current championship race (0 classic race, 1 time attack, 2 sprint, 3 elimination,
    // 4 tutorial, 5 undefined); 5 without one.
    virtual int GetCurrentRaceType() const { return 5; }
    // The handicap (percent) of a contender: 0 the player's record, another the computer driver's of that
    // Id; 0 for a driver no record has.
    float GetContenderHandicap(int iContender) const
    {
        const ChampionshipDriver* pDriver = FindDriver(iContender);
        return pDriver ? static_cast<float>(pDriver->m_iHandicap) : 0.0f;
    }

    static constexpr int s_iComputerDrivers = 18;
    static constexpr int s_iDriverSlots = 10;
    // The driver of that id: the player's own record for 0, else the computer driver with that id; null
    // when no record has it.
    const ChampionshipDriver* FindDriver(int iId) const;
    // The id of the driver who takes a racer slot at a difficulty (0 the player); 0 out of range.
    int GetDriverId(const ChampionshipDifficulty& eDifficulty, std::uint32_t uSlot) const;

    // The championship tables fill the drivers and their slots; the current championship its difficulty.
    ChampionshipDriver m_xPlayerDriver;
    std::array<ChampionshipDriver, s_iComputerDrivers> m_aComputerDrivers{};
    std::array<std::array<int, s_iDriverSlots>, ChampionshipDifficulty::Count> m_aDriverIds{};
    ChampionshipDifficulty m_eCurrentDifficulty{ChampionshipDifficulty::Normal};
};

extern GwChampionshipManager* g_pGwChampionshipManager;
