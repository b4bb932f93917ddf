#pragma once
// The championship rules and progress: championships, standings, credits and unlocks. The engine class
// creates it with its managers; it then belongs to the engine's base-object tree, which destroys it.
// Reached through g_pGwChampionshipManager. So far it only takes its place in the tree; the championship
// and computer-driver tables come with the championship mode.

#include "Corvane/Game/BaseObject.h"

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
};

extern GwChampionshipManager* g_pGwChampionshipManager;
