#pragma once
// The game's race session: the race choice, the racers' set-ups and the current race. The engine class
// creates it with its managers; it then belongs to the engine's base-object tree, which runs its hooks and
// destroys it. Reached through g_pGwRaceManager (and, as the framework's race session, g_pRcRaceManager).
// So far it holds the current race, the local player count and the statistics screen; the tuning tables
// and the race set-up come with the race sessions.

#include "Common/Racing/RcRaceManager.h"
#include "Sources/StatsScreen.h"

#include <memory>

namespace Corvane::Game
{
class GameEngine;
}

class GwRace;

class GwRaceManager : public RcRaceManager
{
public:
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

private:
    GwRace* m_pCurrentGwRace = nullptr;
    std::unique_ptr<StatsScreen> m_pStatsScreen;
};

extern GwRaceManager* g_pGwRaceManager;
