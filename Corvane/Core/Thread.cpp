/*
 * Runs an entry function on a std::thread that first names itself for the system and then stores
 * the entry's result in the object. That body uses the object's members, so the destructor joins
 * first.
 */
#include "Corvane/Core/Thread.h"

#include <chrono>
#include <pthread.h>

namespace Corvane::Core
{

namespace
{

// Linux names threads with at most 15 characters.
constexpr std::size_t s_uSystemNameLength = 15;

} // namespace

Thread::Thread(int iPriority, EntryFunction pfnEntry, const char* szName, void* pArgument)
    : m_sName(szName ? szName : ""), m_iPriority(iPriority)
{
    // Started in the constructor body, once the members the thread uses are initialised.
    m_oThread = std::thread(
        [this, pfnEntry, pArgument]
        {
            // Cut beforehand, because pthread_setname_np rejects a longer name instead of
            // shortening it.
            const std::string sSystemName = m_sName.substr(0, s_uSystemNameLength);
            pthread_setname_np(pthread_self(), sSystemName.c_str());
            m_uExitCode = pfnEntry ? pfnEntry(pArgument) : 0;
        });
}

Thread::~Thread()
{
    Join();
}

void Thread::Join()
{
    if (m_oThread.joinable())
    {
        m_oThread.join();
    }
}

void Thread::Sleep(unsigned uMilliseconds)
{
    if (uMilliseconds == 0)
    {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(uMilliseconds));
}

} // namespace Corvane::Core
