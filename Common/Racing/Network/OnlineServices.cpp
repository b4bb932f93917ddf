#include "Common/Racing/Network/OnlineServices.h"

#include "Corvane/Core/Thread.h"

OnlineServices* g_pOnlineServices = nullptr;

OnlineServices::OnlineServices()
{
    g_pOnlineServices = this;
}

// A worker still running would wait forever on a condition that is about to go: it is stopped first.
OnlineServices::~OnlineServices()
{
    Stop();
    m_oStatusMutex.Close();
    if (g_pOnlineServices == this)
    {
        g_pOnlineServices = nullptr;
    }
}

int OnlineServices::Start(int iBoardCount)
{
    if (m_pThread)
    {
        return 0;
    }
    m_iBoardCount = iBoardCount;
    m_oStatusMutex.Create();
    m_oRequestMutex.Create();
    m_oCondition.Create(&m_oRequestMutex);
    m_bStop = false;
    m_pThread = std::make_unique<Corvane::Core::Thread>(1, &OnlineServices::ThreadMain, s_szThreadName, this);
    Corvane::Core::Thread::Sleep(0);
    return 0;
}

int OnlineServices::Stop()
{
    if (m_pThread)
    {
        m_oRequestMutex.Lock();
        m_bStop = true;
        m_oRequestMutex.Unlock();
        m_oCondition.NotifyOne();
        m_pThread->Join();
        m_pThread.reset();
    }
    m_oCondition.Destroy();
    m_oRequestMutex.Close();
    return 0;
}

unsigned OnlineServices::ThreadMain(void* pArgument)
{
    static_cast<OnlineServices*>(pArgument)->RunWorker();
    return 0;
}

// The stop flag is read and the wait entered under the request lock, so a stop set before the wait is
// seen and one set during it wakes the worker.
void OnlineServices::RunWorker()
{
    m_oRequestMutex.Lock();
    while (!m_bStop)
    {
        m_oCondition.Wait();
    }
    m_oRequestMutex.Unlock();
}
