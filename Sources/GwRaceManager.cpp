/*
 * Publishes the race session through g_pGwRaceManager and builds the statistics screen once the
 * base creation has succeeded.
 */
#include "Sources/GwRaceManager.h"

#include "Corvane/Game/GameEngine.h"
#include "Sources/GwRace.h"

GwRaceManager* g_pGwRaceManager = nullptr;

GwRaceManager::GwRaceManager()
{
    g_pGwRaceManager = this;
}

GwRaceManager::~GwRaceManager()
{
    if (g_pGwRaceManager == this)
    {
        g_pGwRaceManager = nullptr;
    }
}

int GwRaceManager::Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc)
{
    // A non-zero result is passed on to the caller, and the statistics screen stays null.
    if (const int iResult = BaseObject::Create(pEngine, oDesc))
    {
        return iResult;
    }
    m_pStatsScreen = std::make_unique<StatsScreen>();
    return 0;
}

void GwRaceManager::SetCurrentGwRace(GwRace* pRace)
{
    m_pCurrentGwRace = pRace;
    // The framework is told too, or it would go on using the previous race.
    SetCurrentRace(pRace);
}

// No race table yet: no name is found.
bool GwRaceManager::ChooseRaceByName(const Corvane::Core::StringId&, int, int, int, int, std::string&)
{
    return false;
}
