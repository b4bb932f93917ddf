#include "Common/Racing/RcRaceManager.h"

#include "Common/Racing/RcRace.h"

RcRaceManager* g_pRcRaceManager = nullptr;

RcRaceManager::RcRaceManager()
{
    g_pRcRaceManager = this;
}

RcRaceManager::~RcRaceManager()
{
    if (g_pRcRaceManager == this)
    {
        g_pRcRaceManager = nullptr;
    }
}

bool RcRaceManager::IsCountingDown() const
{
    return m_pCurrentRace && m_pCurrentRace->GetState() == E_RACE_STATE_COUNTDOWN;
}
