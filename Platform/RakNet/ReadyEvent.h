#pragma once
// The lobby's ready events: per event id, whether this peer is ready. An event exists from the first
// SetEvent until DeleteEvent. It holds this peer's own state only: no wait list of other peers, no status
// of theirs, no completion notice (78, 84), and no messages reach it. Made with GetInstance, attached to
// the session's peer, freed with DestroyInstance.

#include "Platform/RakNet/PluginInterface2.h"

#include <map>

namespace RakNet
{

class ReadyEvent : public PluginInterface2
{
public:
    static ReadyEvent* GetInstance() { return new ReadyEvent; }
    static void DestroyInstance(ReadyEvent* pEvent) { delete pEvent; }

    // Makes the event when it does not exist; true.
    bool SetEvent(int iEventId, bool bReady);
    // False for an event that does not exist.
    bool DeleteEvent(int iEventId);
    bool IsEventSet(int iEventId) const;
    bool HasEvent(int iEventId) const { return m_oEvents.count(iEventId) > 0; }
    unsigned int GetEventListSize() const { return static_cast<unsigned int>(m_oEvents.size()); }
    // The id of the uIndex-th event, in increasing id order; -1 past the last.
    int GetEventAtIndex(unsigned int uIndex) const;

private:
    ReadyEvent() = default;

    std::map<int, bool> m_oEvents; // id -> this peer is ready
};

} // namespace RakNet
