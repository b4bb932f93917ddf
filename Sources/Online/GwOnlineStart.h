#pragma once
// The online play the command line asks for (--online MODE), until the online lobby screen chooses it: the
// LAN back-end is made current before the network first starts, the network starts, and the mode runs
// the statement on the Lua table "NetworkManager" that the lobby screen's entry will: quick finds a room
// (or hosts one), host hosts a public room, private finds the private room (or hosts it), private-host
// hosts the private room; with a number of
// players, the player gets ready once that many are in the lobby; with bRecord the session's messages are
// recorded into the profile folder ("NetworkFileSimulation.NFS", written when the session ends). Called once
// by the engine class after the first level is loaded.

#include <string>

class GwNetworkManager;

class GwOnlineStart
{
public:
    // 0; the engine's usage error (on stderr) for a mode the game does not have; CV_E_FAILED (on stderr)
    // when the network does not start or a statement fails.
    // With bSteam the online service's lobbies are made current instead, and an empty mode only does that:
    // the network waits for an invitation.
    static int Start(GwNetworkManager& oNetwork, const std::string& sMode, int iReadyAtPlayers, bool bRecord,
                     bool bSteam = false);
};
