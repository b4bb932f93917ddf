#pragma once
// A Lua state of its own for one data file, so that nothing a file does reaches the engine's Lua host or
// outlives its reading: a hostile file can neither change what the game runs nor leave code behind. The
// state has the base, string, table and math libraries without what reaches files, modules or finalisers
// (dofile, loadfile, require, module, newproxy) and without the string functions that can run without end
// in C where no budget reaches them (the pattern functions, an unbounded rep). While the file runs, its
// allocations are capped and its VM instructions counted; past either limit the file fails with an error
// naming it. The count is what decides for every real file, so a file that loads loads everywhere; a
// wall-time limit far above it only stops what the count cannot see (instructions made slow on purpose, as
// strings built to collide in Lua's string table make each new string slower than the last). The reader
// (LuaDataFile) owns the sandbox on its stack, on the main thread.

#include <chrono>
#include <cstddef>
#include <string>

struct lua_State;
struct lua_Debug;

namespace Corvane::Core
{

class LuaSandbox
{
public:
    // The largest level runs in a few hundred thousand instructions and a few megabytes; a file past these
    // is taken for a runaway.
    static constexpr long long s_iInstructionBudget = 20000000;
    static constexpr std::size_t s_uMemoryLimit = std::size_t(256) << 20;
    static constexpr std::chrono::seconds s_oTimeLimit{5};

    LuaSandbox();
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // Null when the state could not be made (no memory).
    lua_State* GetState() const { return m_pState; }

    // Runs the text as a chunk named sChunkName ("@DATA:/X.CLM" names the file in its errors) in a fresh
    // table that falls back to the globals for the names it lacks, so the file's globals land in it. 0 on
    // success; otherwise GetLastError() says what went wrong, with file and line. One run per sandbox.
    int Run(const std::string& sText, const std::string& sChunkName);
    // Pushes the table the file ran in (nil before a successful run).
    void PushFileTable() const;
    const std::string& GetLastError() const { return m_sLastError; }

    // The libraries every Lua state of the engine has: base, table, string and math, with no dofile,
    // loadfile, require or module, and loadstring and load taking source text only.
    static void OpenLibraries(lua_State* pState);
    // Loads source text; precompiled chunks are refused. A luaL_loadbuffer result.
    static int LoadSource(lua_State* pState, const char* pText, std::size_t uSize, const char* szChunkName);

private:
    static void* Allocate(void* pSandbox, void* pBlock, std::size_t uOldSize, std::size_t uNewSize);
    static void CountInstructions(lua_State* pState, lua_Debug* pDebug);

    lua_State* m_pState = nullptr;
    std::size_t m_uAllocated = 0;
    bool m_bLimited = false; // the caps apply while the file runs
    long long m_iInstructions = 0;
    std::chrono::steady_clock::time_point m_oStart; // of the run
    int m_iFileTable = -2; // registry reference of the file's table (LUA_NOREF until a run succeeds)
    std::string m_sLastError;
};

} // namespace Corvane::Core
