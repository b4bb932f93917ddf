#pragma once
// Reads one of the engine's small Lua data files (sound projects and sounds, materials, menus): the file
// runs in the engine's Lua host in a table of its own, and the caller reads that table through LuaPlus with
// raw look-ups. The scratch global the file runs in is dropped before and after the read.

#include "Corvane/Core/VirtualPath.h"
#include "Platform/LuaPlus/LuaObject.h"

namespace Corvane::Core
{

class LuaDataFile
{
public:
    // 0 and the file's table in oOut; CV_E_MISSING when there is no such file; CV_E_FAILED when no Lua host
    // runs or the file does not run (the error is written to stderr). oOut is left as it was on failure.
    static int Read(const VirtualPath& oPath, LuaPlus::LuaObject& oOut);
};

} // namespace Corvane::Core
