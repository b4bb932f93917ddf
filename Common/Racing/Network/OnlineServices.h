#pragma once
// The game's asynchronous front to an online leaderboard service: callers on the main thread hand it
// requests and poll their results, and one worker thread of its own, "OnlineSerivcesThread", runs them.
// The worker sleeps on a condition until it is given work or told to stop. One object for the whole run,
// made by the leaderboard screen at start-up, stopped and deleted by it at shut-down, and reached through
// g_pOnlineServices meanwhile. No request is handed to it: the worker only waits.

#include "Common/Racing/Network/Win32Mutex.h"
#include "Corvane/Core/Condition.h"
#include "Corvane/Core/Thread.h"

#include <memory>

// The boards a service serves: their count and a table of 50 names by board index (null after the last).
struct OnlineServicesBoards
{
    static constexpr int s_iMaxBoards = 50;

    int m_iBoardCount = 0;
    const char* const* m_ppNames = nullptr;
};

class OnlineServices
{
public:
    static constexpr const char* s_szThreadName = "OnlineSerivcesThread";

    // The new object is g_pOnlineServices.
    OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;
    // Stops a worker still running, then closes the status lock and clears g_pOnlineServices when it names
    // this object.
    virtual ~OnlineServices();

    // Makes the two locks and the condition and starts the worker; 0. A running worker is kept.
    virtual int Start(int iBoardCount);
    // Tells the worker to stop, wakes it and joins it, then drops the condition and the request lock; 0.
    // Without a worker only the locks go.
    virtual int Stop();

    bool IsRunning() const { return m_pThread != nullptr; }
    int GetBoardCount() const { return m_iBoardCount; }

private:
    static unsigned ThreadMain(void* pArgument);
    void RunWorker();

    std::unique_ptr<Corvane::Core::Thread> m_pThread;
    Win32Mutex m_oRequestMutex; // guards the stop flag; the condition waits on it
    Corvane::Core::Condition m_oCondition;
    bool m_bStop = false;
    Win32Mutex m_oStatusMutex; // guards the results the callers read
    int m_iBoardCount = 0;
};

extern OnlineServices* g_pOnlineServices;
