#include "Sources/Championship/GwChampionshipManager.h"

#include "Corvane/Game/GameEngine.h"

#include <algorithm>

GwChampionshipManager* g_pGwChampionshipManager = nullptr;

GwChampionshipManager::GwChampionshipManager()
{
    g_pGwChampionshipManager = this;
}

GwChampionshipManager::~GwChampionshipManager()
{
    if (g_pGwChampionshipManager == this)
    {
        g_pGwChampionshipManager = nullptr;
    }
}

int GwChampionshipManager::Create(Corvane::Game::GameEngine* pEngine, const Desc& oDesc)
{
    return BaseObject::Create(pEngine, oDesc);
}

const ChampionshipDriver* GwChampionshipManager::FindDriver(int iId) const
{
    if (iId == 0)
    {
        return &m_xPlayerDriver;
    }
    const auto itDriver =
        std::find_if(m_aComputerDrivers.begin(), m_aComputerDrivers.end(),
                     [&](const ChampionshipDriver& oDriver) { return oDriver.m_iId == iId; });
    return itDriver != m_aComputerDrivers.end() ? &*itDriver : nullptr;
}

int GwChampionshipManager::GetDriverId(const ChampionshipDifficulty& eDifficulty, std::uint32_t uSlot) const
{
    const int iDifficulty = eDifficulty;
    return iDifficulty >= 0 && iDifficulty < ChampionshipDifficulty::Count && uSlot < s_iDriverSlots
               ? m_aDriverIds[iDifficulty][uSlot]
               : 0;
}
