#pragma once
// The checked reads that the engine's readers of Lua data (levels, screens, sounds, effects, input scripts,
// property values) make of a table: a field by name, numbers and whole numbers, optional strings and flags,
// the keys a table may hold, and a list's entries in order. Look-ups are raw, so no metamethod of a file
// ever runs, and each read leaves the Lua stack as it found it. A read of an optional field of one kind
// reports a value of another kind itself, naming the field; the other reads answer what they found and
// leave the report to the caller's own rule. Stack slots may be given relative (negative) or absolute.

#include "Platform/LuaPlus/LuaObject.h"

#include <functional>
#include <initializer_list>
#include <string>

struct lua_State;

namespace Corvane::Core
{

class LuaTableReader
{
public:
    // Reads the entry on top of the stack, at absolute slot iEntry; false refuses it.
    using EntryReader = std::function<bool(int iEntry)>;

    // Pushes field szName of the table at iTable and gives its Lua type (LUA_TNIL when absent).
    static int PushField(lua_State* pLua, int iTable, const char* szName);
    // The Lua type of field szName (LUA_TNIL when absent); dOut takes its value when it is a number.
    static int ReadNumber(lua_State* pLua, int iTable, const char* szName, double& dOut);
    // True when field szName is a whole number from dLow to dHigh, then in dOut; dOut is kept otherwise.
    static bool ReadWhole(lua_State* pLua, int iTable, const char* szName, double dLow, double dHigh,
                          double& dOut);
    // Whether dValue is a whole number from dLow to dHigh; NaN is none.
    static bool IsWholeInRange(double dValue, double dLow, double dHigh);

    // An optional string field: true when it is absent (sOut unchanged) or a string (copied into sOut);
    // otherwise a data check names the field.
    static bool ReadString(lua_State* pLua, int iTable, const char* szName, std::string& sOut);
    // An optional boolean field, read the same way into bOut.
    static bool ReadFlag(lua_State* pLua, int iTable, const char* szName, bool& bOut);

    // True when the value at iTable is a table whose keys are all among the names (a typing error in a file
    // is refused, not ignored); otherwise a data check names the first other key.
    static bool HasOnlyFields(lua_State* pLua, int iTable, std::initializer_list<const char*> oNames);
    static bool HasOnlyFields(const LuaPlus::LuaObject& oTable, std::initializer_list<const char*> oNames);
    // The same for fields whose names a reader knows only at run time (those of a shape's type).
    static bool HasOnlyFields(lua_State* pLua, int iTable, const std::function<bool(const char*)>& fnKnown);

    // fnRead on entries 1 to the length of the list at iList, in order, each pushed for the call and the
    // stack put back after it; false at the first entry fnRead refuses, and the rest are not read.
    static bool ReadEntries(lua_State* pLua, int iList, const EntryReader& fnRead);
    // ReadEntries on the optional list field szName: true when it is absent; a field that is no table is
    // refused, with a data check naming it.
    static bool ReadListField(lua_State* pLua, int iTable, const char* szName, const EntryReader& fnRead);
    // fnRead on entries 1 to the length of oList, in order; false, with a data check, when oList is no
    // table, and false at the first entry fnRead refuses.
    static bool ReadEntries(const LuaPlus::LuaObject& oList,
                            const std::function<bool(const LuaPlus::LuaObject& oEntry)>& fnRead);
};

} // namespace Corvane::Core
