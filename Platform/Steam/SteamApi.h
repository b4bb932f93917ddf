#pragma once
// The Steam API entry points. The engine starts Steam once the user's folder is known and stops it at
// shut-down; before and after, SteamUserStats() is null, as when Steam is not running, and callers must
// test it.

#include "Platform/Steam/ISteamUserStats.h"

#include <filesystem>

// Starts Steam for the local user whose files live in oUserFolder; the achievements stored there are read.
// A second call starts again from that folder.
bool SteamAPI_Init(const std::filesystem::path& oUserFolder);
void SteamAPI_Shutdown();

ISteamUserStats* SteamUserStats();
