/*
 * Publishes the championship manager through a global pointer for as long as it lives.
 */
#include "Sources/GwChampionshipManager.h"

#include "Corvane/Game/GameEngine.h"

GwChampionshipManager* g_pGwChampionshipManager = nullptr;

GwChampionshipManager::GwChampionshipManager()
{
    g_pGwChampionshipManager = this;
}

GwChampionshipManager::~GwChampionshipManager()
{
    // A manager created later may have taken the pointer; destroying the older one must not clear
    // it.
    if (g_pGwChampionshipManager == this)
    {
        g_pGwChampionshipManager = nullptr;
    }
}

int GwChampionshipManager::Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc)
{
    return BaseObject::Create(pEngine, oDesc);
}
