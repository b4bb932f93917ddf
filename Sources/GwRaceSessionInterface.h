#pragma once
// What the engine Lua table asks of the race manager: the race table and the race choice, the quick-race
// set-up, the session type and race mode, restarting and finishing the current race, and the screens the
// pause menu opens. The race manager implements it and registers itself for as long as it exists; while
// none is registered those Lua functions do nothing.

#include "Corvane/Core/StringId.h"

#include <string>

class GwOverlayScreenInterface;

class GwRaceSessionInterface
{
public:
    static constexpr int s_iSessionQuickRace = 1;
    static constexpr int s_iSessionChampionship = 2;
    static constexpr int s_iSessionNetwork = 3;
    static constexpr int s_iRaceModeTimeAttack = 2;

    GwRaceSessionInterface() = default;
    GwRaceSessionInterface(const GwRaceSessionInterface&) = delete;
    GwRaceSessionInterface& operator=(const GwRaceSessionInterface&) = delete;
    // Unregisters itself when it is the registered one.
    virtual ~GwRaceSessionInterface();

    static GwRaceSessionInterface* GetInstance();
    static void SetInstance(GwRaceSessionInterface* pInstance);

    // The level file of the race of that name in the race table; false (sLevelFile untouched) when the
    // table has no such race.
    virtual bool FindRaceLevel(const Corvane::Core::StringId& oName, std::string& sLevelFile) const = 0;
    // Makes the named race of the table the race choice, with its path, laps, opponents and race mode, and
    // marks it chosen. The session type and the local player count stay.
    virtual void ChooseRace(const Corvane::Core::StringId& oName, int iPath, int iLaps, int iOpponents,
                            int iRaceMode) = 0;
    // In the main menu: clears the race choice and prepares a quick race.
    virtual void PrepareQuickRace() = 0;
    virtual int GetSessionType() const = 0;
    virtual int GetRaceMode() const = 0;
    // Restarts the current race in place.
    virtual void RestartRace() = 0;
    // Finishes the current race (the results of unfinished racers estimated); 0, or CV_E_FAILED without one.
    virtual int FinishRace() = 0;
    // The statistics screen; the current race's how-to-play popup, null outside a race.
    virtual GwOverlayScreenInterface* GetStatsScreen() = 0;
    virtual GwOverlayScreenInterface* GetHowToPlayPopup() = 0;
};
