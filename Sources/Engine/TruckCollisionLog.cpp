/*
 * Keeps one numbered list of contacts in a single function-local object that every call shares:
 * Add appends and trims, Clear restarts the numbering, and the getters read the same state.
 */
#include "Sources/Engine/TruckCollisionLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace
{

struct Log
{
    std::deque<TruckCollisionLog::Entry> m_vEntries;
    int m_iCounter = 0;
};

Log& TheLog()
{
    static Log s_oLog;
    return s_oLog;
}

} // namespace

void TruckCollisionLog::Add(const char* szOther, const Corvane::Math::Vector3& vWorldPoint,
                            const Corvane::Math::Vector4& vLocalPoint, int iKeep)
{
    Log& oLog = TheLog();
    // Longer labels are cut to 159 characters plus the ending null.
    char szLabel[160];
    if (szOther)
    {
        std::snprintf(szLabel, sizeof(szLabel), "%d: %s", oLog.m_iCounter, szOther);
    }
    else
    {
        std::snprintf(szLabel, sizeof(szLabel), "%d: NO GameServices::Actor", oLog.m_iCounter);
    }
    oLog.m_vEntries.push_back({szLabel, vWorldPoint, vLocalPoint, oLog.m_iCounter});
    // A negative iKeep becomes 0 before the cast, which would otherwise make it a huge limit. With
    // iKeep 2 and entries 0, 1 and 2, entry 0 goes.
    const std::size_t uKeep = static_cast<std::size_t>(std::max(iKeep, 0));
    while (oLog.m_vEntries.size() > uKeep)
    {
        oLog.m_vEntries.pop_front();
    }
    ++oLog.m_iCounter;
}

void TruckCollisionLog::Clear()
{
    TheLog().m_vEntries.clear();
    TheLog().m_iCounter = 0;
}

// The reference is to the live list: a later Add or Clear changes it.
const std::deque<TruckCollisionLog::Entry>& TruckCollisionLog::GetEntries()
{
    return TheLog().m_vEntries;
}

int TruckCollisionLog::GetCounter()
{
    return TheLog().m_iCounter;
}
