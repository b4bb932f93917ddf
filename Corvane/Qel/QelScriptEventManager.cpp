#include "Corvane/Qel/QelScriptEventManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Corvane
{

QelScriptEventManager& QelScriptEventManager::GetInstance()
{
    // Never destroyed: callbacks released at exit could otherwise reach managers already gone.
    static QelScriptEventManager* s_pInstance = new QelScriptEventManager();
    return *s_pInstance;
}

int QelScriptEventManager::AddTimedEvent(float fSeconds, Core::StrongPtr<Core::CallbackBase> pCallback,
                                         bool bFlag1, bool bFlag2)
{
    if (!pCallback)
    {
        return 0;
    }
    // std::max(0, NaN) is 0, so a delay that is not a number runs at the next Update like a negative one.
    const double fDelay = std::max(0.0f, fSeconds);
    const int iHandle = ++m_iLastHandle;
    m_oEvents.emplace(iHandle, TimedEvent{m_fClock + fDelay, std::move(pCallback), bFlag1, bFlag2});
    return iHandle;
}

void QelScriptEventManager::RemoveTimedEvent(int iHandle)
{
    auto oFound = m_oEvents.find(iHandle);
    if (oFound == m_oEvents.end())
    {
        return;
    }
    // The callback is released only after the map is consistent again: its destructor may call back in.
    Core::StrongPtr<Core::CallbackBase> pCallback = std::move(oFound->second.m_pCallback);
    m_oEvents.erase(oFound);
}

void QelScriptEventManager::Update(float fElapsedSeconds)
{
    m_fClock += std::max(0.0f, fElapsedSeconds);

    // Collect first: callbacks change the map while they run.
    std::vector<std::pair<double, int>> vDue;
    for (const auto& [iHandle, oEvent] : m_oEvents)
    {
        if (oEvent.m_fDueTime <= m_fClock)
        {
            vDue.emplace_back(oEvent.m_fDueTime, iHandle);
        }
    }
    std::sort(vDue.begin(), vDue.end());

    for (const auto& [fDueTime, iHandle] : vDue)
    {
        auto oFound = m_oEvents.find(iHandle);
        if (oFound == m_oEvents.end())
        {
            continue; // removed by an earlier callback of this update
        }
        Core::StrongPtr<Core::CallbackBase> pCallback = std::move(oFound->second.m_pCallback);
        m_oEvents.erase(oFound);
        pCallback->Call();
    }
}

void QelScriptEventManager::Clear()
{
    std::map<int, TimedEvent> oDropped;
    oDropped.swap(m_oEvents);
}

} // namespace Corvane
