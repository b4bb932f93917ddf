#pragma once
// The racing framework's race session: the current race and the number of local players, which the
// vehicles, the controllers and the engine class read. The game's race manager is one; it hangs in the
// engine's base-object tree, which destroys it. Reached through g_pRcRaceManager while it exists.

#include "Corvane/Game/BaseObject.h"

class RcRace;

class RcRaceManager : public Corvane::Game::BaseObject
{
public:
    RcRaceManager();
    // Clears g_pRcRaceManager when it names this manager.
    ~RcRaceManager() override;

    // The race of the loaded race level; null outside a race.
    RcRace* GetCurrentRace() const { return m_pCurrentRace; }
    void SetCurrentRace(RcRace* pRace) { m_pCurrentRace = pRace; }
    // 1 or 2.
    int GetLocalPlayerCount() const { return m_iLocalPlayers; }
    void SetLocalPlayerCount(int iCount) { m_iLocalPlayers = iCount; }

    // Restarts the current race in place, without loading its level again (the results screen's restart and
    // the pause menu's); the rigid-body elements, the grid and the in-game menu come with the race sessions.
    virtual void RestartRace() {}

private:
    RcRace* m_pCurrentRace = nullptr;
    int m_iLocalPlayers = 1;
};

extern RcRaceManager* g_pRcRaceManager;
