#pragma once
// The lobby's ready events, which let every peer of a session move on together. Per event id, this peer's
// own status (unset, set, or all set once every system on the event's wait list has set it too), a wait
// list of remote systems with the status each last reported, and whether the event was forced to
// complete. An event exists from the first SetEvent, AddToWaitList or ForceCompletion until DeleteEvent.
// Made with GetInstance, attached to the session's peer, freed with DestroyInstance; main thread.
//
// What the peer's user gets, as packets out of Receive (the event id follows as a 32-bit integer, highest
// byte first):
// - ID_READY_EVENT_ALL_SET (78), once, when this peer is all set and every listed system reports all set
//   too; an event with an empty wait list completes as soon as it is set;
// - ID_READY_EVENT_FORCE_ALL_SET (84) when another system forced an event this peer holds. The forcing
//   peer gets nothing, and a forced event never gives 78.
// A system whose connection closes leaves every wait list, which may complete an event. Statuses go to
// every connected system; a system's status counts only on the wait lists that hold it. 78 and 84 are this
// peer's own notices: one that another system sends is dropped.
//
// On the wire (reliable, ordered, channel 0): ID_READY_EVENT_STATUS, the event id, then one byte (0 unset,
// 1 set, 2 all set); ID_READY_EVENT_QUERY and ID_READY_EVENT_FORCE, the event id. A query is answered
// with the status (unset for an event this peer does not hold). A message cut short or with another
// status byte is dropped.

#include "Platform/RakNet/PluginInterface2.h"

#include <cstdint>
#include <map>

namespace RakNet
{

enum ReadyEventSystemStatus
{
    RES_NOT_WAITING,  // the system is not on the event's wait list
    RES_WAITING,      // listed; it has not set the event
    RES_READY,        // listed; it set the event
    RES_ALL_READY,    // listed; everyone on its own wait list set the event too
    RES_UNKNOWN_EVENT // this peer holds no such event
};

class ReadyEvent : public PluginInterface2
{
public:
    static ReadyEvent* GetInstance() { return new ReadyEvent; }
    static void DestroyInstance(ReadyEvent* pEvent) { delete pEvent; }

    // Sets or clears this peer's status, making the event when it does not exist; true. A forced event
    // stays complete.
    bool SetEvent(int iEventId, bool bReady);
    // The event completes now without waiting: the systems on its wait list get 84. A missing event is
    // made set and forced, with an empty wait list, and nothing is sent. True.
    bool ForceCompletion(int iEventId);
    // False for an event that does not exist.
    bool DeleteEvent(int iEventId);
    // This peer set the event (or it completed).
    bool IsEventSet(int iEventId) const;
    bool HasEvent(int iEventId) const { return m_oEvents.count(iEventId) > 0; }
    unsigned int GetEventListSize() const { return static_cast<unsigned int>(m_oEvents.size()); }
    // The id of the uIndex-th event, in increasing id order; -1 past the last.
    int GetEventAtIndex(unsigned int uIndex) const;
    // Puts a system (the unassigned GUID: every connected system) on the event's wait list and asks it for
    // its status, making the event when it does not exist; true. A system already listed keeps its status.
    bool AddToWaitList(int iEventId, RakNetGUID oGuid);
    ReadyEventSystemStatus GetReadyStatus(int iEventId, RakNetGUID oGuid) const;

    PluginReceiveResult OnReceive(Packet* pPacket) override;
    void OnClosedConnection(const SystemAddress& oAddress, RakNetGUID oGuid,
                            PI2_LostConnectionReason eReason) override;

private:
    enum Status : std::uint8_t
    {
        E_STATUS_UNSET = 0,
        E_STATUS_SET = 1,
        E_STATUS_ALL_SET = 2
    };
    struct Event
    {
        Status m_eStatus = E_STATUS_UNSET;
        bool m_bForced = false;
        bool m_bCompleted = false;                   // 78 or 84 given, or forced here
        std::map<std::uint64_t, Status> m_oWaitList; // by GUID: the status the system last reported
    };

    ReadyEvent() = default;

    void AddOneToWaitList(int iEventId, Event& oEvent, RakNetGUID oGuid);
    // Moves a set event to all set once every listed system set it, and completes it once every one is
    // all set.
    void UpdateCompletion(int iEventId, Event& oEvent);
    void OnStatus(RakNetGUID oSender, int iEventId, Status eStatus);
    void OnForce(int iEventId);
    void Send(std::uint8_t uMessage, int iEventId, const Status* pStatus, const AddressOrGUID& oTarget,
              bool bBroadcast);
    // Hands the peer's user a notice with the event id.
    void Notify(std::uint8_t uNotice, int iEventId);

    std::map<int, Event> m_oEvents;
};

} // namespace RakNet
