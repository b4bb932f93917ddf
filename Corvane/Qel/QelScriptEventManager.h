#pragma once
// The engine's timed script events: a callback to run once after a delay. One manager per process; the
// frame step calls Update on the main thread first thing in a frame, which runs every event that came due.
// The manager keeps a reference to each callback until the event has run or been removed.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"

#include <map>

namespace Corvane
{

class QelScriptEventManager
{
public:
    static QelScriptEventManager& GetInstance();

    // Runs pCallback once, at the first Update after fSeconds have passed (a delay of 0 runs at the next
    // Update). Returns the event's handle (> 0), or 0 for a null callback. The flags are kept, unused.
    int AddTimedEvent(float fSeconds, Core::StrongPtr<Core::CallbackBase> pCallback, bool bFlag1,
                      bool bFlag2);
    // An unknown handle (already run, removed, never given) is ignored.
    void RemoveTimedEvent(int iHandle);
    // Advances the event clock and runs what came due, by due time and then by order of adding.
    // A callback may add events (they run at a later Update at the earliest) or remove them (they never run).
    void Update(float fElapsedSeconds);
    void Clear();

private:
    struct TimedEvent
    {
        double m_fDueTime; // seconds on the event clock
        Core::StrongPtr<Core::CallbackBase> m_pCallback;
        bool m_bFlag1;
        bool m_bFlag2;
    };

    QelScriptEventManager() = default;

    // Handles grow with each event, so this map is also in order of adding.
    std::map<int, TimedEvent> m_oEvents;
    double m_fClock = 0.0; // seconds, double so that long sessions keep frame resolution
    int m_iLastHandle = 0;
};

} // namespace Corvane
