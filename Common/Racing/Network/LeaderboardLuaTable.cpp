/*
 * Carries calls from the menus' Lua scripts to the online services and turns the published
 * leaderboard rows into Lua tables. Each script function first checks its arguments, then uses the
 * services if they are there; without them a request does nothing and a query still answers a
 * default value. Rows go out from a copy, built inside out: a column value, the row that holds it,
 * then the list of rows. Each helper that pushes leaves exactly one value on the Lua stack, which
 * its caller stores and thereby pops.
 */
#include "Common/Racing/Network/LeaderboardLuaTable.h"

#include "Common/Racing/Network/OnlineServices.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/LuaWideString.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

// Argument iIndex as an int, toward zero; raises the argument error when it is no number.
int CheckInt(lua_State* pState, int iIndex)
{
    // The type itself is tested because Lua would also convert a numeric string: "5" is refused
    // here.
    if (lua_type(pState, iIndex) != LUA_TNUMBER)
    {
        // luaL_argerror raises a Lua error and does not return, so the code below sees numbers
        // only.
        luaL_argerror(pState, iIndex, "number expected");
    }
    const double dValue = std::trunc(lua_tonumber(pState, iIndex));
    // NaN compares false with both limits and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(dValue))
    {
        return 0;
    }
    // Limits are tested before the cast, which is undefined outside the int range: 3000000000
    // gives 2147483647, and -2.7, already cut to -2, passes unchanged.
    if (dValue >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    return dValue <= static_cast<double>(std::numeric_limits<int>::min()) ? std::numeric_limits<int>::min()
                                                                          : static_cast<int>(dValue);
}

int DisplayProfileCard(lua_State* pState)
{
    const int iIndex = CheckInt(pState, 1);
    if (g_pOnlineServices == nullptr)
    {
        return 0;
    }
    const OnlineServices::Rows oRows = g_pOnlineServices->CopyRows();
    // Scripts count from 1, so index 3 reads element 2. Index 0 passes the size test and is kept
    // out only by the first one; an index past the last row does nothing.
    if (iIndex >= 1 && static_cast<std::size_t>(iIndex) <= oRows.m_vRows.size())
    {
        g_pOnlineServices->ShowProfileCard(oRows.m_vRows[static_cast<std::size_t>(iIndex - 1)].m_uUserId);
    }
    return 0;
}

// Arguments are read before the services are looked at, so a wrong one raises its error even when
// there is nobody to ask.
int RetrieveByRange(lua_State* pState)
{
    const int iBoard = CheckInt(pState, 1);
    const int iFirst = CheckInt(pState, 2);
    const int iLast = CheckInt(pState, 3);
    if (g_pOnlineServices != nullptr)
    {
        g_pOnlineServices->RetrieveByRange(iBoard, iFirst, iLast);
    }
    return 0;
}

int RetrieveAroundPlayer(lua_State* pState)
{
    const int iBoard = CheckInt(pState, 1);
    const int iCount = CheckInt(pState, 2);
    if (g_pOnlineServices != nullptr)
    {
        g_pOnlineServices->RetrieveAroundPlayer(iBoard, iCount);
    }
    return 0;
}

int GetRetrieveStatus(lua_State* pState)
{
    lua_pushinteger(pState, g_pOnlineServices != nullptr ? g_pOnlineServices->GetRetrieveStatus() : 0);
    return 1;
}

int GetRetrieveError(lua_State* pState)
{
    lua_pushinteger(pState, g_pOnlineServices != nullptr ? g_pOnlineServices->GetRetrieveError() : 0);
    return 1;
}

// The text stays empty without services, so the script gets a wide string in either case.
int GetLocalizedError(lua_State* pState)
{
    const int iCode = CheckInt(pState, 1);
    std::u16string sText;
    if (g_pOnlineServices != nullptr)
    {
        g_pOnlineServices->GetLocalizedError(sText, iCode);
    }
    Corvane::Core::LuaWideString::Push(pState, sText);
    return 1;
}

// Each case pushes one value, the default included: without its nil, the store in PushRow would
// pop the wrong stack entry.
void PushColumn(lua_State* pState, const LeaderboardValue& oValue)
{
    switch (oValue.GetType())
    {
    case LeaderboardValue::E_TYPE_INT32:
        lua_pushinteger(pState, oValue.GetInt());
        break;
    case LeaderboardValue::E_TYPE_INT64:
        // Going through uint32 keeps the low half of the bits: 4294967301, which is 2^32 + 5,
        // arrives as 5.
        lua_pushinteger(pState, static_cast<std::int32_t>(static_cast<std::uint32_t>(oValue.GetInt64())));
        break;
    case LeaderboardValue::E_TYPE_FLOAT:
        lua_pushnumber(pState, oValue.GetFloat());
        break;
    case LeaderboardValue::E_TYPE_DOUBLE:
        lua_pushnumber(pState, oValue.GetDouble());
        break;
    case LeaderboardValue::E_TYPE_WIDE_STRING:
        Corvane::Core::LuaWideString::Push(pState, oValue.GetWideText());
        break;
    default:
        lua_pushnil(pState);
        break;
    }
}

void PushRow(lua_State* pState, const LeaderboardEntry& oRow)
{
    // The new table is on top of the stack; once a value is pushed over it, the table is at -2,
    // where the store finds it.
    lua_createtable(pState, 0, 3);
    lua_pushinteger(pState, oRow.m_iRank);
    lua_setfield(pState, -2, "rank");
    lua_pushlstring(pState, oRow.m_sName.data(), oRow.m_sName.size());
    lua_setfield(pState, -2, "name");
    lua_createtable(pState, static_cast<int>(oRow.m_vColumns.size()), 0);
    for (std::size_t u = 0; u < oRow.m_vColumns.size(); ++u)
    {
        PushColumn(pState, oRow.m_vColumns[u]);
        // Lua arrays start at 1: column 0 is stored at index 1.
        lua_rawseti(pState, -2, static_cast<int>(u + 1));
    }
    lua_setfield(pState, -2, "columns");
}

// The copy is taken first, so that the status lock is never held while Lua runs.
int GetRetrieveData(lua_State* pState)
{
    // Without services an empty set of rows takes the same path, so the script still finds the
    // four fields, with no players.
    const OnlineServices::Rows oRows =
        g_pOnlineServices != nullptr ? g_pOnlineServices->CopyRows() : OnlineServices::Rows();
    lua_createtable(pState, 0, 4);
    lua_pushinteger(pState, oRows.m_iStartRank);
    lua_setfield(pState, -2, "start");
    lua_pushinteger(pState, oRows.m_iEndRank);
    lua_setfield(pState, -2, "end");
    lua_pushinteger(pState, oRows.m_iRowCount);
    lua_setfield(pState, -2, "count");
    lua_createtable(pState, static_cast<int>(oRows.m_vRows.size()), 0);
    for (std::size_t u = 0; u < oRows.m_vRows.size(); ++u)
    {
        PushRow(pState, oRows.m_vRows[u]);
        lua_rawseti(pState, -2, static_cast<int>(u + 1));
    }
    lua_setfield(pState, -2, "players");
    return 1;
}

} // namespace

void LeaderboardLuaTable::Register()
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    if (pScript == nullptr)
    {
        return;
    }
    // Functions are registered into the table opened last, so they must stay between OpenTable and
    // CloseTable.
    pScript->OpenTable(s_szTableName);
    pScript->RegisterFunction("DisplayProfileCardFromLeaderboardPlayerIndex", &DisplayProfileCard);
    pScript->RegisterFunction("LeaderboardRetrieveDataByRange", &RetrieveByRange);
    pScript->RegisterFunction("LeaderboardRetrieveDataByPlayerID", &RetrieveAroundPlayer);
    pScript->RegisterFunction("GetLeaderboardRetrieveStatus", &GetRetrieveStatus);
    pScript->RegisterFunction("GetLeaderboardRetrieveError", &GetRetrieveError);
    pScript->RegisterFunction("GetLocalizedOnlineServicesError", &GetLocalizedError);
    pScript->RegisterFunction("GetLeaderboardRetrieveData", &GetRetrieveData);
    pScript->CloseTable();
}
