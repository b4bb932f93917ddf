/*
 * Lets threads wait on the engine's own mutex by lending it to the standard condition variable
 * through a small adapter.
 */
#include "Corvane/Core/Condition.h"

#include "Corvane/Core/Mutex.h"
#include "Corvane/Core/ResultCode.h"

namespace Corvane::Core
{

namespace
{

// The engine's mutex in the shape the standard condition waits on.
class MutexLockable
{
public:
    explicit MutexLockable(Mutex& oMutex) : m_oMutex(oMutex) {}
    // condition_variable_any calls lock and unlock by these lower-case names.
    void lock() { m_oMutex.Lock(); }
    void unlock() { m_oMutex.Unlock(); }

private:
    Mutex& m_oMutex;
};

} // namespace

int Condition::Create(Mutex* pMutex)
{
    if (pMutex == nullptr)
    {
        return CV_E_FAILED;
    }
    m_pMutex = pMutex;
    return 0;
}

void Condition::Wait()
{
    if (m_pMutex == nullptr)
    {
        return;
    }
    MutexLockable oLockable(*m_pMutex);
    // The wait has locked the mutex again before it returns, so the adapter can live on the stack.
    m_oCondition.wait(oLockable);
}

void Condition::NotifyOne()
{
    m_oCondition.notify_one();
}

void Condition::NotifyAll()
{
    m_oCondition.notify_all();
}

void Condition::Destroy()
{
    m_pMutex = nullptr;
}

} // namespace Corvane::Core
