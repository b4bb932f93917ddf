#pragma once
// A thread of the engine: it runs one entry function with one argument and ends when the entry returns.
// The thread that made it joins it before destroying it (the destructor joins a thread still joinable, so
// that no thread outlives its object). Names longer than the system allows are cut for the system only.

#include <string>
#include <thread>

namespace Corvane::Core
{

class Thread
{
public:
    using EntryFunction = unsigned (*)(void* pArgument);

    // Starts the thread at once. The priority is kept for the caller's sake; every thread runs at the
    // system's normal priority.
    Thread(int iPriority, EntryFunction pfnEntry, const char* szName, void* pArgument);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread();

    // Waits until the entry has returned; a second Join returns at once.
    void Join();
    bool IsJoinable() const { return m_oThread.joinable(); }
    const std::string& GetName() const { return m_sName; }
    int GetPriority() const { return m_iPriority; }
    // The entry's result once it has returned; 0 before.
    unsigned GetExitCode() const { return m_uExitCode; }

    // Gives up the processor for the milliseconds (0: lets other threads run once).
    static void Sleep(unsigned uMilliseconds);

private:
    std::string m_sName;
    int m_iPriority;
    unsigned m_uExitCode = 0;
    std::thread m_oThread;
};

} // namespace Corvane::Core
