/*
 * Pulls typed values out of Lua tables through the C API and tests them before a reader uses them.
 * The field readers share one raw look-up, PushField, which leaves the value on the stack; each of
 * them copies out what it needs and then pops it. The key test and the list walk turn their
 * table's slot into an absolute one first, because they push more values while they still need it.
 * The overloads for LuaPlus objects check that the object is a table before they go further.
 */
#include "Corvane/Core/LuaTableReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Corvane::Core
{

namespace
{

// Pseudo-indices (the registry, the globals) are absolute already.
int AbsoluteIndex(lua_State* pLua, int iIndex)
{
    // With five values on the stack, -2 becomes 5 - 2 + 1 = 4, the same slot counted from the
    // bottom.
    return iIndex < 0 && iIndex > LUA_REGISTRYINDEX ? lua_gettop(pLua) + iIndex + 1 : iIndex;
}

} // namespace

int LuaTableReader::PushField(lua_State* pLua, int iTable, const char* szName)
{
    // Must come before the push: the name adds a slot, after which a negative iTable would point
    // one value too high.
    const int iAbsolute = AbsoluteIndex(pLua, iTable);
    lua_pushstring(pLua, szName);
    // The raw get replaces the name with the value, so exactly one slot is added, holding nil when
    // the field is absent.
    lua_rawget(pLua, iAbsolute);
    return lua_type(pLua, -1);
}

int LuaTableReader::ReadNumber(lua_State* pLua, int iTable, const char* szName, double& dOut)
{
    const int iType = PushField(pLua, iTable, szName);
    // The type itself is tested, since lua_isnumber would also accept a string such as "5"; that
    // string gives LUA_TSTRING here and leaves dOut alone.
    if (iType == LUA_TNUMBER)
    {
        dOut = lua_tonumber(pLua, -1);
    }
    lua_pop(pLua, 1);
    return iType;
}

bool LuaTableReader::ReadWhole(lua_State* pLua, int iTable, const char* szName, double dLow, double dHigh,
                               double& dOut)
{
    // A local takes the number first, so that one which fails the range test does not reach dOut.
    double dValue = 0.0;
    const bool bWhole =
        ReadNumber(pLua, iTable, szName, dValue) == LUA_TNUMBER && IsWholeInRange(dValue, dLow, dHigh);
    if (bWhole)
    {
        dOut = dValue;
    }
    return bWhole;
}

// Written so that NaN fails every test.
bool LuaTableReader::IsWholeInRange(double dValue, double dLow, double dHigh)
{
    // With the range 0 to 10, 2.5 passes both bounds but its floor is 2, so it is refused; 3
    // passes. Both bounds are included.
    return dValue >= dLow && dValue <= dHigh && std::floor(dValue) == dValue;
}

bool LuaTableReader::ReadString(lua_State* pLua, int iTable, const char* szName, std::string& sOut)
{
    const int iType = PushField(pLua, iTable, szName);
    if (iType == LUA_TSTRING)
    {
        std::size_t uSize = 0;
        const char* pText = lua_tolstring(pLua, -1, &uSize);
        // Copied by length, so zero bytes inside the text survive, and before the pop, after which
        // Lua may collect the string.
        sOut.assign(pText, uSize);
    }
    lua_pop(pLua, 1);
    const DataCheckScope oField("field", szName);
    return CV_TEST(iType == LUA_TNIL || iType == LUA_TSTRING);
}

bool LuaTableReader::ReadFlag(lua_State* pLua, int iTable, const char* szName, bool& bOut)
{
    const int iType = PushField(pLua, iTable, szName);
    if (iType == LUA_TBOOLEAN)
    {
        bOut = lua_toboolean(pLua, -1) != 0;
    }
    lua_pop(pLua, 1);
    const DataCheckScope oField("field", szName);
    return CV_TEST(iType == LUA_TNIL || iType == LUA_TBOOLEAN);
}

bool LuaTableReader::HasOnlyFields(lua_State* pLua, int iTable, std::initializer_list<const char*> oNames)
{
    // The lambda may hold oNames by reference because it is only called during this call.
    return HasOnlyFields(pLua, iTable,
                         [&oNames](const char* szKey)
                         {
                             return std::any_of(oNames.begin(), oNames.end(),
                                                [szKey](const char* szName)
                                                { return std::strcmp(szKey, szName) == 0; });
                         });
}

bool LuaTableReader::HasOnlyFields(lua_State* pLua, int iTable,
                                   const std::function<bool(const char*)>& fnKnown)
{
    if (!CV_TEST(lua_istable(pLua, iTable)))
    {
        return false;
    }
    const int iAbsolute = AbsoluteIndex(pLua, iTable);
    lua_pushnil(pLua);
    // lua_next takes the key on top and pushes the next key and its value; at the end it pushes
    // nothing, so the stack is then back at its starting height.
    while (lua_next(pLua, iAbsolute) != 0)
    {
        // Drops the value and keeps the key on top, where both the type test and the next lua_next
        // expect it.
        lua_pop(pLua, 1);
        const bool bNamed = lua_type(pLua, -1) == LUA_TSTRING;
        // lua_tostring is kept to real strings because it converts a number in place, and a
        // changed key would confuse lua_next.
        const char* szKey = bNamed ? lua_tostring(pLua, -1) : "(not a name)";
        const bool bKnown = bNamed && fnKnown(szKey);
        const DataCheckScope oField("unknown field", szKey);
        if (!CV_TEST(bKnown))
        {
            // Leaving early, the loop still has its key on the stack, which the normal end would
            // have used up.
            lua_pop(pLua, 1);
            return false;
        }
    }
    return true;
}

bool LuaTableReader::HasOnlyFields(const LuaPlus::LuaObject& oTable,
                                   std::initializer_list<const char*> oNames)
{
    lua_State* pLua = oTable.GetCState();
    if (!CV_TEST(oTable.IsTable()))
    {
        return false;
    }
    oTable.Push();
    const bool bOnly = HasOnlyFields(pLua, lua_gettop(pLua), oNames);
    lua_pop(pLua, 1);
    return bOnly;
}

bool LuaTableReader::ReadEntries(lua_State* pLua, int iList, const EntryReader& fnRead)
{
    const int iTable = AbsoluteIndex(pLua, iList);
    const int iTop = lua_gettop(pLua);
    // The length operator's count, so entries under names are not visited.
    const int iCount = static_cast<int>(lua_objlen(pLua, iTable));
    for (int i = 1; i <= iCount; ++i)
    {
        lua_rawgeti(pLua, iTable, i);
        // The entry was pushed just above iTop, hence its slot iTop + 1.
        const bool bRead = fnRead(iTop + 1);
        // Restores the height whatever fnRead left above it, and removes the entry too.
        lua_settop(pLua, iTop);
        if (!bRead)
        {
            return false;
        }
    }
    return true;
}

bool LuaTableReader::ReadListField(lua_State* pLua, int iTable, const char* szName, const EntryReader& fnRead)
{
    const int iType = PushField(pLua, iTable, szName);
    bool bKind = false;
    {
        // The scope closes before the entries are read, so it covers the kind check alone.
        const DataCheckScope oField("field", szName);
        bKind = CV_TEST(iType == LUA_TNIL || iType == LUA_TTABLE);
    }
    // An absent list counts as read without calling fnRead. In each case the pushed field is still
    // on the stack for the pop below.
    const bool bRead = bKind && (iType == LUA_TNIL || ReadEntries(pLua, lua_gettop(pLua), fnRead));
    lua_pop(pLua, 1);
    return bRead;
}

bool LuaTableReader::ReadEntries(const LuaPlus::LuaObject& oList,
                                 const std::function<bool(const LuaPlus::LuaObject& oEntry)>& fnRead)
{
    if (!CV_TEST(oList.IsTable()))
    {
        return false;
    }
    const int iCount = oList.GetTableCount();
    for (int i = 1; i <= iCount; ++i)
    {
        if (!fnRead(oList[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace Corvane::Core
