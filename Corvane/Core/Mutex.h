#pragma once
// The engine's lock interface: what a condition waits on and what a platform mutex implements. Whoever
// made the mutex owns it; Lock blocks until the calling thread holds it.

namespace Corvane::Core
{

class Mutex
{
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    virtual ~Mutex() = default;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

} // namespace Corvane::Core
