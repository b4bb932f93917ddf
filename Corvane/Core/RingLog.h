#pragma once
// The latest entries of a record, oldest first, up to a count fixed when the log is made: the room for
// them is taken then, so that adding never allocates, and an entry past the count takes the place of the
// oldest. A log of count 0 keeps nothing. Main thread only.

#include <cstddef>
#include <vector>

namespace Corvane::Core
{

template <class T> class RingLog
{
public:
    explicit RingLog(std::size_t uLimit) : m_vEntries(uLimit) {}

    std::size_t size() const { return m_uSize; }
    bool empty() const { return m_uSize == 0; }
    // 0 is the oldest entry kept.
    const T& operator[](std::size_t uIndex) const { return m_vEntries[Slot(uIndex)]; }

    void push_back(const T& tEntry)
    {
        if (m_vEntries.empty())
        {
            return;
        }
        if (m_uSize < m_vEntries.size())
        {
            m_vEntries[Slot(m_uSize++)] = tEntry;
            return;
        }
        m_vEntries[m_uFirst] = tEntry;
        m_uFirst = Slot(1);
    }

    // Lets go of every entry (what an entry holds goes with it); the room stays.
    void clear()
    {
        for (T& tEntry : m_vEntries)
        {
            tEntry = T();
        }
        m_uFirst = 0;
        m_uSize = 0;
    }

private:
    std::size_t Slot(std::size_t uIndex) const { return (m_uFirst + uIndex) % m_vEntries.size(); }

    std::vector<T> m_vEntries;
    std::size_t m_uFirst = 0; // the slot of the oldest entry
    std::size_t m_uSize = 0;
};

} // namespace Corvane::Core
