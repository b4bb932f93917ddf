/*
 * Starts online play from a mode name by running the same Lua statements the menus use. The order
 * matters: the mode is checked, the room service is switched, the network starts, recording begins
 * if asked for, and only then does the mode's own statement run. Each step that fails ends the
 * start with an error code.
 */
#include "Sources/Online/GwOnlineStart.h"

#include "Common/Racing/Network/NetworkMessagePlugin.h"
#include "Common/Racing/Network/RoomService.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Online/GwNetworkManager.h"

#include <cstdio>

namespace
{

// Each mode and the statement the lobby screen's entry will run for it.
struct OnlineMode
{
    const char* m_szName;
    const char* m_szStatement;
};
const OnlineMode s_aModes[] = {
    {"quick", "NetworkManager:QuickMatch()"},
    {"host", "NetworkManager:CreateMatch(false)"},
    {"private", "NetworkManager:SearchPrivateGame()"},
    {"private-host", "NetworkManager:CreateMatch(true)"},
};

const OnlineMode* FindMode(const std::string& sMode)
{
    for (const OnlineMode& oMode : s_aModes)
    {
        if (sMode == oMode.m_szName)
        {
            return &oMode;
        }
    }
    // Null marks an unknown mode, which Start turns into a usage error.
    return nullptr;
}

// A statement on the manager's Lua table, as the menus run it; false (on stderr) when it fails.
bool RunMenuStatement(const char* szStatement)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    // DoString gives 0 on success; a missing Lua host counts as a failure too.
    if (pScript != nullptr && pScript->DoString(szStatement) == 0)
    {
        return true;
    }
    std::fprintf(stderr, "game: %s fails: %s\n", szStatement,
                 pScript != nullptr ? pScript->GetLastError().c_str() : "no Lua host");
    return false;
}

} // namespace

int GwOnlineStart::Start(GwNetworkManager& oNetwork, const std::string& sMode, int iReadyAtPlayers,
                         bool bRecord, bool bSteam)
{
    const char* szSwitch = bSteam ? "NetworkManager:SwitchToOnline()" : "NetworkManager:SwitchToLan()";
    // Without a mode only the service is switched: the network stays unstarted and the ready count
    // and recording flag are ignored.
    if (sMode.empty())
    {
        return RunMenuStatement(szSwitch) ? CV_OK : CV_E_FAILED;
    }
    // Looked up before any statement runs, so a mistyped mode leaves the service as it was.
    const OnlineMode* pMode = FindMode(sMode);
    if (pMode == nullptr)
    {
        std::fprintf(stderr, "game: --online takes quick, host, private or private-host, not '%s'\n",
                     sMode.c_str());
        return Corvane::QelGameEngine::s_iUsageError;
    }
    if (!RunMenuStatement(szSwitch))
    {
        return CV_E_FAILED;
    }
    oNetwork.SetReadyAtPlayers(iReadyAtPlayers);
    if (!oNetwork.StartNetwork())
    {
        // The range is inclusive, hence the - 1: with a first port of 100 and 4 ports it would
        // read 100 to 103.
        std::fprintf(stderr, "game: online play does not start: no free port among %u to %u\n",
                     static_cast<unsigned>(RakNetNetworkManager::s_uFirstPort),
                     static_cast<unsigned>(RakNetNetworkManager::s_uFirstPort +
                                           RakNetNetworkManager::s_iPortCount - 1));
        return CV_E_FAILED;
    }
    // The online service answers the log-on at its client's next update; the menus offer the rooms only
    // once the network has started.
    if (RoomService* pService = oNetwork.GetCurrentRoomService(); bSteam && pService != nullptr)
    {
        pService->Update();
    }
    // Recording begins before the mode's statement, so it already runs when that statement opens
    // or searches for a session.
    if (bRecord)
    {
        oNetwork.GetMessagePlugin()->StartRecording(
            Corvane::Core::FileSystemController::GetInstance().GetProfileFolder() /
            NetworkMessagePlugin::s_szRecordingName);
    }
    return RunMenuStatement(pMode->m_szStatement) ? CV_OK : CV_E_FAILED;
}
