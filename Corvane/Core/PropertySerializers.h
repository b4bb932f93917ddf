#pragma once
// The engine's handlers that read property values from level files (Lua values) and write them back
// as Lua text, one pair per value kind.

#include <string>

struct lua_State;

namespace Corvane::Core
{

class SerializationContext;

class PropertySerializers
{
public:
    static void RegisterEngineKinds(SerializationContext& oContext);
    // Reads a Lua list of exactly iCount numbers at iIndex; pOut is written only when it is one.
    static bool ReadFloats(lua_State* pLua, int iIndex, float* pOut, int iCount);
    // Appends "{f1, f2, ...}".
    static void WriteFloats(std::string& sText, const float* pValues, int iCount);
};

} // namespace Corvane::Core
