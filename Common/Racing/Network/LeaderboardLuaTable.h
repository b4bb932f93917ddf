#pragma once
// The menus' global Lua table "Leaderboard" over the one online-services object (g_pOnlineServices): the
// request functions queue a worker request and return at once, the query functions read what the worker
// published, under the status lock. Typed functions refuse an argument that is not a Lua number with an
// argument error for its position, and truncate numbers toward zero (clamped to the int range).
//   DisplayProfileCardFromLeaderboardPlayerIndex(index)  the profile card of published row index (1-based)
//   LeaderboardRetrieveDataByRange(board, first, last)   a global request
//   LeaderboardRetrieveDataByPlayerID(board, count)      a request around the local player
//   GetLeaderboardRetrieveStatus(), GetLeaderboardRetrieveError()
//   GetLocalizedOnlineServicesError(code)                 a wide string (empty here)
//   GetLeaderboardRetrieveData()                          {start, end, count, players = {{rank, name,
//                                                         columns = {...}}, ...}}; an int64 column shows
//                                                         its low 32 bits
// Registered once by the Steam online services' Initialize; main thread.

class LeaderboardLuaTable
{
public:
    static constexpr const char* s_szTableName = "Leaderboard";

    // Into the engine's Lua host; nothing without one.
    static void Register();
};
