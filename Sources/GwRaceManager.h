#pragma once
// The game's race session: the race choice, the racers' set-ups and the current race. The engine class
// creates it with its managers; it then belongs to the engine's base-object tree, which runs its hooks and
// destroys it. Reached through g_pGwRaceManager (and, as the framework's race session, g_pRcRaceManager).
//
// How the game reaches a manager or a screen of a later subsystem: through that class's own global, which
// the class sets itself while it exists, and by that class's own operations; there is no interface to
// implement and nothing to register. An operation whose body a later subsystem writes is declared here
// already (virtual, as the class's slot order has it) and does nothing yet: the race manager's race table,
// set-ups, profile block and key bindings come with the race sessions. A test double derives from the class.

#include "Common/Racing/RcRaceManager.h"
#include "Corvane/Core/StringId.h"
#include "Sources/GwByteBlock.h"
#include "Sources/StatsScreen.h"

#include <array>
#include <memory>
#include <string>

namespace Corvane::Game
{
class GameEngine;
}

class GwRace;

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
    static constexpr int s_iColorSetSize = 27;
    // A truck model's paint: three groups of nine floats, {Q of colour k (4), P of colour k (4), one value
    // that is not saved}.
    using ColorSet = std::array<float, s_iColorSetSize>;

    GwRaceManager();
    // Clears g_pGwRaceManager when it names this manager.
    ~GwRaceManager() override;

    // Hangs the manager under the engine object with the description's name and builds the statistics
    // screen; 0.
    int Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc);

    // The truck race of the loaded race level (also the framework's current race); null outside a race.
    GwRace* GetCurrentGwRace() const { return m_pCurrentGwRace; }
    void SetCurrentGwRace(GwRace* pRace);
    // Null before Create.
    StatsScreen* GetStatsScreen() const { return m_pStatsScreen.get(); }

    // The race of that name in the race table becomes the race choice with the given path, laps, opponents
    // and race mode, marked chosen; sLevelFile is its level file. False, nothing changed, without such a
    // race. The session type and the local player count stay.
    virtual bool ChooseRaceByName(const Corvane::Core::StringId& oName, int iPath, int iLaps, int iOpponents,
                                  int iRaceMode, std::string& sLevelFile);
    // In the main menu: clears the race choice and prepares a quick race.
    virtual void PrepareQuickRace() {}

    // The save record's race part (offsets as in the whole record, 8..1399): the player's best times, fitted
    // and bought upgrades, preset and mask choices and paint. Reading back checks every value that picks an
    // entry of a table against that table; one that fits none leaves its entry at its default.
    virtual void WriteProfileData(GwByteBlock /*oRacePart*/, int /*iPlayer*/) {}
    virtual void ReadProfileData(const GwByteBlock& /*oRacePart*/, int /*iPlayer*/) {}
    // The player's colour set of every truck model back to its presets' values.
    virtual void ResetCustomColors(int /*iPlayer*/) {}
    // Colour presets of a truck model, its custom preset included; 0 before the tables are loaded.
    virtual int GetColorPresetCount(int /*iTruckModel*/) const { return 0; }
    virtual ColorSet GetColorSet(int /*iPlayer*/, int /*iTruckModel*/) const { return ColorSet{}; }
    // The 16 active key codes into the options part (record bytes 1420..1483); back as both the active and
    // the edited key sets, every race vehicle binding its input again; the defaults into both sets.
    virtual void WriteKeyBindings(GwByteBlock /*oOptionsPart*/) {}
    virtual void ReadKeyBindings(const GwByteBlock& /*oOptionsPart*/) {}
    virtual void ResetKeyBindings() {}

    SessionType m_eSessionType = E_SESSION_TYPE_NONE;
    int m_iRaceMode = 0; // 0 to 6; 2 is a time attack

private:
    GwRace* m_pCurrentGwRace = nullptr;
    std::unique_ptr<StatsScreen> m_pStatsScreen;
};

extern GwRaceManager* g_pGwRaceManager;
