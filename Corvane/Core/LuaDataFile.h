#pragma once
// Reads one of the engine's Lua data files: levels, tuning tables, Flash screen descriptions, sounds and
// sound projects, particle effects, materials, message boxes, menus, input scripts. Players and modders edit
// these files and a download may bring a hostile one, so each runs in a sandbox of its own (LuaSandbox: no
// file access, a memory cap, an instruction budget), and the caller's reader then takes what it needs from
// the table the file's globals landed in, inside a protected call, with the raw reads of LuaTableReader: no
// metamethod of the file ever runs. Every data check raised meanwhile names the file; a file that does not
// run, or that the reader refuses, also gets one line on stderr and is noted as the last refusal
// (DataRefusal).
//
// The reader is called once, on the main thread, in one of two forms:
//   Read:      bool(lua_State* pLua, int iTable), the file's table at stack slot iTable;
//   ReadTable: bool(const LuaPlus::LuaObject& oFile).
// It returns whether it took the file. LUA_MINSTACK stack slots are free when it starts; a reader that nests
// checks lua_checkstack at each level. No LuaObject may outlive the reader: the sandbox closes after it.

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/VirtualPath.h"
#include "Platform/LuaPlus/LuaObject.h"

#include <string>

struct lua_State;

namespace Corvane::Core
{

class LuaDataFile
{
public:
    // CV_OK when the reader took the file; CV_E_MISSING when there is no such file (noted without a data
    // check: the caller decides whether it can do without); CV_E_FAILED when the file cannot be read or run,
    // the reader refuses it, or a Lua error stops the reading. szWhat names the kind of file in the reports
    // ("level", "input script").
    template <class Reader> static int Read(const VirtualPath& oPath, const char* szWhat, Reader fnRead);
    template <class Reader> static int ReadTable(const VirtualPath& oPath, const char* szWhat, Reader fnRead);

    // For a file the caller cannot do without: false, with a data check naming the file, when Read or
    // ReadTable found no such file (iResult CV_E_MISSING); what was wrong in a file that exists was reported
    // while it was read.
    static bool CheckFound(int iResult, const VirtualPath& oPath, const char* szWhat);

private:
    using ReadFunction = bool (*)(void* pReader, lua_State* pLua, int iTable);

    static int ReadFile(const VirtualPath& oPath, const char* szWhat, ReadFunction pRead, void* pReader);
};

template <class Reader> int LuaDataFile::Read(const VirtualPath& oPath, const char* szWhat, Reader fnRead)
{
    return ReadFile(
        oPath, szWhat,
        [](void* pReader, lua_State* pLua, int iTable)
        { return (*static_cast<Reader*>(pReader))(pLua, iTable); },
        &fnRead);
}

template <class Reader>
int LuaDataFile::ReadTable(const VirtualPath& oPath, const char* szWhat, Reader fnRead)
{
    return ReadFile(
        oPath, szWhat,
        [](void* pReader, lua_State* pLua, int iTable)
        { return (*static_cast<Reader*>(pReader))(LuaPlus::LuaObject(pLua, iTable)); },
        &fnRead);
}

} // namespace Corvane::Core
