#include "Common/Racing/Network/RakNetNetworkManager.h"

RakNetNetworkManager* g_pRakNetNetworkManager = nullptr;

RakNetNetworkManager::RakNetNetworkManager()
{
    g_pRakNetNetworkManager = this;
}

RakNetNetworkManager::~RakNetNetworkManager()
{
    if (g_pRakNetNetworkManager == this)
    {
        g_pRakNetNetworkManager = nullptr;
    }
}
