#include "Common/Racing/RcRaceManager.h"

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
