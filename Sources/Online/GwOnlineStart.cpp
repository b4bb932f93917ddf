#include "Sources/Online/GwOnlineStart.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Online/GwNetworkManager.h"

#include <cstdio>

int GwOnlineStart::Start(GwNetworkManager& oNetwork, const std::string& sMode, int iReadyAtPlayers)
{
    if (sMode != "quick" && sMode != "host" && sMode != "private" && sMode != "private-host")
    {
        std::fprintf(stderr, "game: --online takes quick, host, private or private-host, not '%s'\n",
                     sMode.c_str());
        return Corvane::QelGameEngine::s_iUsageError;
    }
    oNetwork.SwitchToLan();
    oNetwork.SetReadyAtPlayers(iReadyAtPlayers);
    if (!oNetwork.StartNetwork())
    {
        std::fprintf(stderr, "game: online play does not start: no free port among %u to %u\n",
                     static_cast<unsigned>(RakNetNetworkManager::s_uFirstPort),
                     static_cast<unsigned>(RakNetNetworkManager::s_uFirstPort +
                                           RakNetNetworkManager::s_iPortCount - 1));
        return CV_E_FAILED;
    }
    if (sMode == "quick")
    {
        oNetwork.QuickMatch();
    }
    else if (sMode == "private")
    {
        oNetwork.SearchPrivateGame();
    }
    else
    {
        oNetwork.CreateMatch(sMode == "private-host");
    }
    return CV_OK;
}
