#pragma once
// A condition variable on one of the engine's mutexes: a thread holding the mutex waits until another
// thread notifies it (waits may also end spuriously, so waiters test their own condition again). Made by
// its owner, which destroys it once no thread waits on it any more.

#include <condition_variable>

namespace Corvane::Core
{

class Mutex;

class Condition
{
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // Binds the condition to the mutex its waiters hold; 0, or CV_E_FAILED for a null mutex.
    int Create(Mutex* pMutex);
    // Called with the mutex held: releases it while waiting and holds it again on return. Without a mutex
    // (not created, or destroyed) it returns at once.
    void Wait();
    void NotifyOne();
    void NotifyAll();
    // Unbinds the mutex; the condition can be created again.
    void Destroy();
    bool IsCreated() const { return m_pMutex != nullptr; }

private:
    Mutex* m_pMutex = nullptr;
    std::condition_variable_any m_oCondition;
};

} // namespace Corvane::Core
