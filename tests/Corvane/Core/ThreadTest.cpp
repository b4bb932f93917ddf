/*
 * Runs a worker that sleeps on a condition until a flag tells it to stop, then joins it and reads
 * its exit code. The condition must be bound to its mutex before the thread starts, and the flag
 * is set under that mutex before the notification.
 */
#include "Corvane/Core/Thread.h"

#include "Corvane/Core/Condition.h"
#include "Corvane/Core/Mutex.h"
#include "Corvane/Core/ResultCode.h"

#include <gtest/gtest.h>

#include <mutex>
#include <pthread.h>

using namespace Corvane;

namespace
{

class StdMutex : public Core::Mutex
{
public:
    void Lock() override { m_oMutex.lock(); }
    void Unlock() override { m_oMutex.unlock(); }

private:
    std::mutex m_oMutex;
};

// A worker that waits on the condition until it is told to stop, and notes its system name.
struct Worker
{
    StdMutex m_oMutex;
    Core::Condition m_oCondition;
    bool m_bStop = false;
    int m_iWakeUps = 0;
    // Fifteen characters and the terminator.
    char m_aName[16] = {};

    static unsigned Main(void* pArgument)
    {
        auto& oWorker = *static_cast<Worker*>(pArgument);
        pthread_getname_np(pthread_self(), oWorker.m_aName, sizeof(oWorker.m_aName));
        oWorker.m_oMutex.Lock();
        // The flag is tested under the lock before each wait, so a stop that comes early is not
        // missed and a wake-up without cause waits again. Wait has to give up the mutex while it
        // sleeps, or the flag could not be set.
        while (!oWorker.m_bStop)
        {
            oWorker.m_oCondition.Wait();
            ++oWorker.m_iWakeUps;
        }
        oWorker.m_oMutex.Unlock();
        return 7;
    }
};

} // namespace

TEST(ThreadTest, AWorkerWaitsOnItsConditionUntilItIsStoppedAndJoined)
{
    Worker oWorker;
    ASSERT_EQ(oWorker.m_oCondition.Create(&oWorker.m_oMutex), 0);
    Core::Thread oThread(1, &Worker::Main, "OnlineSerivcesThread", &oWorker);
    EXPECT_EQ(oThread.GetName(), "OnlineSerivcesThread");
    // Gives the worker time to reach its wait; the outcome is the same if it does not.
    Core::Thread::Sleep(10);
    oWorker.m_oMutex.Lock();
    oWorker.m_bStop = true;
    oWorker.m_oMutex.Unlock();
    oWorker.m_oCondition.NotifyOne();
    // The worker writes its name without the lock, so the name is read only after the join.
    oThread.Join();
    EXPECT_FALSE(oThread.IsJoinable());
    EXPECT_EQ(oThread.GetExitCode(), 7u);
    EXPECT_STREQ(oWorker.m_aName, "OnlineSerivcesT"); // the system keeps 15 characters
    oThread.Join();                                   // a second join returns at once
}

TEST(ThreadTest, AConditionWithoutMutexNeitherWaitsNorBinds)
{
    Core::Condition oCondition;
    EXPECT_EQ(oCondition.Create(nullptr), CV_E_FAILED);
    EXPECT_FALSE(oCondition.IsCreated());
    oCondition.Wait(); // returns at once
    StdMutex oMutex;
    ASSERT_EQ(oCondition.Create(&oMutex), 0);
    oCondition.Destroy();
    EXPECT_FALSE(oCondition.IsCreated());
}
