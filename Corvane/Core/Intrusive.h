#pragma once
// The base of objects that count their own references: whoever keeps one calls AddRef, and the last
// Release deletes it. StrongPtr does the counting for its holders; objects are made with new.

#include <atomic>

namespace Corvane::Core
{

class Intrusive
{
public:
    Intrusive() = default;
    Intrusive(const Intrusive&) = delete;
    Intrusive& operator=(const Intrusive&) = delete;
    virtual ~Intrusive();

    void AddRef();
    // Deletes the object when the last reference goes.
    void Release();
    int GetRefCount() const { return m_iRefCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_iRefCount{0};
};

} // namespace Corvane::Core
