#pragma once
// The Steam API entry points. The engine starts Steam once the user's folder is known and stops it at
// shut-down; before and after, the interfaces are null, as when Steam is not running, and callers must
// test them. Starting reads the local user from the environment (SteamUserConfig), writes the user's record
// (persona name, friends) into the shared registry and gives a registry without boards the boards the game
// declares; stopping leaves the lobby the user is in and drops every waiting answer.

#include "Platform/Steam/ISteamFriends.h"
#include "Platform/Steam/ISteamMatchmaking.h"
#include "Platform/Steam/ISteamUser.h"
#include "Platform/Steam/ISteamUserStats.h"
#include "Platform/Steam/SteamTypes.h"

#include <filesystem>
#include <string>
#include <vector>

class CCallResultBase;

// Starts Steam for the local user whose files live in oUserFolder; the achievements stored there are read.
// A second call starts again from that folder. False when the registry cannot be used (Steam then runs
// without it: no board is found and no lobby made).
bool SteamAPI_Init(const std::filesystem::path& oUserFolder,
                   const std::vector<std::string>& vBoardNames = {});
void SteamAPI_Shutdown();
// Hands the answers of finished calls to their call results, on the calling thread.
void SteamAPI_RunCallbacks();
void SteamAPI_UnregisterCallResult(CCallResultBase* pCallResult, SteamAPICall_t uCall);

ISteamUser* SteamUser();
ISteamFriends* SteamFriends();
ISteamMatchmaking* SteamMatchmaking();
ISteamUserStats* SteamUserStats();
