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
    static constexpr int s_iNotFound = 0x10003;
    static constexpr int s_iRefused = 0x10000;

    // 0 and the file's table in oOut; s_iNotFound when there is no such file; s_iRefused when no Lua host
    // runs or the file does not run (the error is written to stderr). oOut is left as it was on failure.
    static int Read(const VirtualPath& oPath, LuaPlus::LuaObject& oOut);
};

} // namespace Corvane::Core
