#pragma once
// Reads one Lua value into a typed field of a configuration record and tells whether it could: false leaves
// the field as it was, so a record keeps its defaults. Records call it from their Build, on the main thread.
// The readers report nothing about missing or mistyped values; the record decides which fields it needs.

#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Math/Vector4.h"
#include "Platform/LuaPlus/LuaObject.h"

#include <string>
#include <vector>

namespace LuaPlus
{

class LuaPlusWrapper
{
public:
    static bool Get(LuaObject oValue, std::string& sOut);
    static bool Get(LuaObject oValue, Corvane::Core::StringId& oOut);
    static bool Get(LuaObject oValue, int& iOut);
    // The integer's bits taken as unsigned: -1 gives 4294967295.
    static bool Get(LuaObject oValue, unsigned int& uOut);
    static bool Get(LuaObject oValue, float& fOut);
    // One element per table entry, in traversal order; an entry that is not a string repeats the text of
    // the string entry before it (empty when there was none).
    static bool Get(const LuaObject& oValue, std::vector<std::string>& vOut);
    // The first three (four) entries as floats. Too few entries is reported (the components read so far
    // stay written) and gives false; further entries are ignored.
    static bool Get(const LuaObject& oValue, Corvane::Math::Vector3& vOut);
    static bool Get(const LuaObject& oValue, Corvane::Math::Vector4& vOut);
};

} // namespace LuaPlus
