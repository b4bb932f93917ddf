#pragma once
// The engine's Lua host on Lua 5.1. One state serves the process; the engine creates it first at
// start-up and closes it last. The state has the base, string, table and math libraries only: no io, os,
// require, dofile or loadfile, since everything it runs is game data. A run (DoFile, DoString, with the
// runs nested in it) has a budget of VM instructions, the data files' budget: a script that loops without
// end fails with an error naming its file and line instead of hanging the game.

#include "Corvane/Core/VirtualPath.h"

#include <map>
#include <string>

struct lua_State;
struct lua_Debug;
typedef int (*lua_CFunction)(lua_State*);

namespace Corvane::Core
{

class StringEnumeration;

class LuaScript
{
public:
    static LuaScript* GetInstance();
    static LuaScript* CreateInstance();
    static void DestroyInstance();

    lua_State* GetState() const { return m_pState; }

    // Runs a file. With a table name, the file runs in a fresh environment table that becomes the global of
    // that name (reused when it already exists), so the file's globals land in it. Returns 0 on success; on
    // failure, GetLastError() holds the message with file and line.
    int DoFile(const VirtualPath& oPath, const char* szTableName = nullptr);
    // A screen library: the first reference runs the file as the global table of that name (DoFile with a
    // table name), later ones only count; the last release removes the table. 0, or the file's failure
    // (nothing counted).
    int AddLibRef(const char* szName, const VirtualPath& oPath);
    void ReleaseLibRef(const char* szName);
    // Runs a text in the global environment; 0 on success.
    int DoString(const char* szText, const char* szChunkName = "=DoString");

    // Pushes the global table of that name (made when missing, reused when it exists) as the open table;
    // RegisterFunction adds to it; CloseTable pops it.
    void OpenTable(const char* szName);
    // Pushes the existing table a dotted name reaches from the globals ("Engine.Renderer.ZPrePass"), each
    // step a raw read, as the open table: true; false, and nothing pushed, when a step is no table.
    bool OpenMultiTable(const char* szDottedName);
    // A boolean field of the open table: true and its value; false, bValue as it was, when there is no open
    // table or the field is not a boolean.
    bool ReadBoolean(const char* szField, bool& bValue) const;
    // A string field of the open table, the same way.
    bool ReadString(const char* szField, std::string& sValue) const;
    void RegisterFunction(const char* szName, lua_CFunction pFunction);
    void CloseTable();
    // The global table of that name (made when missing, reused when it exists) holds, for every entry of the
    // enumeration's table, the end mark included, the entry's name with its value, as the game's scripts
    // compare them ("ChampionshipDifficulty.Hard").
    void RegisterEnumeration(const char* szName, const StringEnumeration& oEnumeration);

    // The object a bound table stands for: the light userdata in the field "__object" of the table at that
    // stack index (the bindings of the game's managers keep their object there, and scripts call them with
    // ':'). Null when the value is no table, or the field is missing or of another type; the stack is left
    // as it was.
    static void* GetTableObject(lua_State* pState, int iIndex);

    // A protected call from the game: GetErrorFuncIndex pushes the host's error function (it puts the
    // failing file and line before the message) and gives its stack index; the caller pushes the function
    // and its iArgs arguments above it and calls ProtectedCall, which runs them with the data files' budget
    // and hands the result to CheckError; the error function stays for the caller to pop.
    int GetErrorFuncIndex();
    int ProtectedCall(int iArgs, int iErrorFunc);
    // 0 stays 0; a failure's message is popped into GetLastError() and reported on stderr: CV_E_FAILED.
    int CheckError(int iResult);

    const std::string& GetLastError() const { return m_sLastError; }

private:
    LuaScript();
    ~LuaScript();

    int RunLoaded(int iLoadResult);
    int RunBudgeted(int iArgs, int iErrorFunc);
    // The failed run's message on top of the stack, popped into m_sLastError.
    void TakeError();
    static void CountInstructions(lua_State* pState, lua_Debug* pDebug);

    lua_State* m_pState = nullptr;
    int m_iOpenTables = 0;
    int m_iRunDepth = 0;           // runs under way: a run from Lua inside a run counts toward the outer one
    long long m_iInstructions = 0; // counted in the outermost run so far
    std::string m_sLastError;
    std::map<std::string, int> m_oLibRefs; // references per screen library
};

} // namespace Corvane::Core
