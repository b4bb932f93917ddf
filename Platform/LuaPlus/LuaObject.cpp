/*
 * Keeps Lua values reachable from C++ by storing them in the registry and remembering the slot
 * number. Reads go through Push, which puts the value on the Lua stack, and each reader then pops
 * what it pushed, so the stack depth is unchanged afterwards. Copies take a slot of their own,
 * moves hand the slot over, and the destructor frees it. A handle without a state reads as nil,
 * zero, false or empty text.
 */
#include "Platform/LuaPlus/LuaObject.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <utility>

namespace LuaPlus
{

namespace
{

// Doubles in [-2^63, 2^63) convert to a 64-bit integer without overflow.
constexpr double s_fInt64Low = -0x1p63;
constexpr double s_fInt64High = 0x1p63;

// The upper bound is excluded because 2^63 is one more than the largest 64-bit integer. NaN fails
// both comparisons and so does not fit.
bool FitsInt64(double fValue)
{
    return fValue >= s_fInt64Low && fValue < s_fInt64High;
}

} // namespace

LuaObject::LuaObject(lua_State* pState, int iStackIndex) : m_pState(pState)
{
    // luaL_ref pops the value it stores, so a copy is pushed for it and the caller's own stack
    // entry stays.
    lua_pushvalue(pState, iStackIndex);
    m_iRef = luaL_ref(pState, LUA_REGISTRYINDEX);
}

LuaObject::LuaObject(const LuaObject& oOther) : m_pState(oOther.m_pState)
{
    if (m_pState != nullptr)
    {
        oOther.Push();
        m_iRef = luaL_ref(m_pState, LUA_REGISTRYINDEX);
    }
}

LuaObject::LuaObject(LuaObject&& oOther) noexcept
    : m_pState(std::exchange(oOther.m_pState, nullptr)), m_iRef(std::exchange(oOther.m_iRef, s_iNoRef))
{
}

LuaObject& LuaObject::operator=(LuaObject oOther) noexcept
{
    // The parameter is already a copy or a moved value, so after the swap its destructor frees the
    // old slot; self-assignment works too. The converted text is not swapped, since GetString
    // rebuilds it on demand.
    std::swap(m_pState, oOther.m_pState);
    std::swap(m_iRef, oOther.m_iRef);
    return *this;
}

LuaObject::~LuaObject()
{
    if (m_pState != nullptr)
    {
        luaL_unref(m_pState, LUA_REGISTRYINDEX, m_iRef);
    }
}

void LuaObject::Push() const
{
    if (m_pState == nullptr)
    {
        return;
    }
    // Negative numbers are not registry slots: luaL_ref returns -1 for a nil value, and -2 means
    // no reference.
    if (m_iRef < 0)
    {
        lua_pushnil(m_pState);
        return;
    }
    lua_rawgeti(m_pState, LUA_REGISTRYINDEX, m_iRef);
}

int LuaObject::GetType() const
{
    if (m_pState == nullptr)
    {
        return LUA_TNIL;
    }
    Push();
    const int iType = lua_type(m_pState, -1);
    lua_pop(m_pState, 1);
    return iType;
}

bool LuaObject::IsNil() const
{
    return GetType() == LUA_TNIL;
}

bool LuaObject::IsString() const
{
    return GetType() == LUA_TSTRING;
}

bool LuaObject::IsInteger() const
{
    if (!IsNumber())
    {
        return false;
    }
    const double fValue = GetNumber();
    // 3.0 passes and 3.5 does not. The range test also turns away infinities, which truncation
    // alone would accept.
    return FitsInt64(fValue) && std::trunc(fValue) == fValue;
}

bool LuaObject::IsNumber() const
{
    return GetType() == LUA_TNUMBER;
}

bool LuaObject::IsBoolean() const
{
    return GetType() == LUA_TBOOLEAN;
}

bool LuaObject::IsTable() const
{
    return GetType() == LUA_TTABLE;
}

const char* LuaObject::GetString() const
{
    const int iType = GetType();
    if (iType == LUA_TSTRING)
    {
        // The registry keeps the string alive, so its text outlives the pop.
        Push();
        const char* szText = lua_tostring(m_pState, -1);
        lua_pop(m_pState, 1);
        return szText;
    }
    if (iType != LUA_TNUMBER)
    {
        return "";
    }
    // Converted on a copy: the referenced value stays a number (it may be a key a traversal goes on from).
    Push();
    m_sConverted = lua_tostring(m_pState, -1);
    lua_pop(m_pState, 1);
    return m_sConverted.c_str();
}

int LuaObject::GetInteger() const
{
    const double fValue = GetNumber();
    if (!FitsInt64(fValue))
    {
        return 0;
    }
    // Going through 64 bits keeps the first conversion defined for values beyond int: -1.9 gives
    // -1, and 4294967297 gives 1.
    return static_cast<int>(static_cast<std::int64_t>(fValue));
}

double LuaObject::GetNumber() const
{
    if (m_pState == nullptr)
    {
        return 0.0;
    }
    Push();
    // Lua converts numeric strings here, so "12" yields 12.0 although IsNumber is false for it.
    const double fValue = lua_tonumber(m_pState, -1);
    lua_pop(m_pState, 1);
    return fValue;
}

float LuaObject::GetFloat() const
{
    return static_cast<float>(GetNumber());
}

bool LuaObject::GetBoolean() const
{
    if (m_pState == nullptr)
    {
        return false;
    }
    Push();
    const bool bValue = lua_toboolean(m_pState, -1) != 0;
    lua_pop(m_pState, 1);
    return bValue;
}

int LuaObject::GetTableCount() const
{
    if (!IsTable())
    {
        return 0;
    }
    Push();
    int iCount = 0;
    lua_pushnil(m_pState);
    while (lua_next(m_pState, -2) != 0)
    {
        // Only the value is popped; lua_next needs the key left on top to find the following
        // entry. At the end it has removed the key itself, leaving just the table.
        lua_pop(m_pState, 1);
        ++iCount;
    }
    lua_pop(m_pState, 1);
    return iCount;
}

LuaObject LuaObject::operator[](const char* szKey) const
{
    if (szKey == nullptr || !IsTable())
    {
        return LuaObject();
    }
    Push();
    lua_pushstring(m_pState, szKey);
    lua_rawget(m_pState, -2);
    LuaObject oField(m_pState, -1);
    // lua_rawget replaced the key with the field's value, so the value and the table are what
    // remain to pop. The handle already holds its own reference.
    lua_pop(m_pState, 2);
    return oField;
}

LuaObject LuaObject::operator[](int iIndex) const
{
    if (!IsTable())
    {
        return LuaObject();
    }
    Push();
    lua_rawgeti(m_pState, -1, iIndex);
    LuaObject oField(m_pState, -1);
    lua_pop(m_pState, 2);
    return oField;
}

void LuaObject::SetNil(const char* szKey) const
{
    if (szKey == nullptr || !IsTable())
    {
        return;
    }
    Push();
    lua_pushstring(m_pState, szKey);
    lua_pushnil(m_pState);
    // Takes the key and the nil off the stack, so only the table is left to pop.
    lua_rawset(m_pState, -3);
    lua_pop(m_pState, 1);
}

} // namespace LuaPlus
