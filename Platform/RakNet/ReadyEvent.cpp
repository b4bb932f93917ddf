/*
 * Brings peers to agreement in two rounds: a peer reports set, then all set once its whole wait
 * list is set, and completes when the whole list reports all set. Local calls and messages from
 * the wire change the statuses kept per event; SetEvent, OnStatus and OnClosedConnection then go
 * through UpdateCompletion, which takes the next step. Forcing skips both rounds and marks the
 * event complete directly. A newly listed system counts as unset until it answers the query sent
 * to it or broadcasts its status.
 */
#include "Platform/RakNet/ReadyEvent.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace RakNet
{

namespace
{

constexpr std::uint32_t NOTICE_BYTES = 5; // the id, then the event id
// The most systems that one AddToWaitList call with the unassigned GUID can list.
constexpr unsigned short MAX_LISTED = 32;

} // namespace

bool ReadyEvent::SetEvent(int iEventId, bool bReady)
{
    Event& oEvent = m_oEvents[iEventId];
    // A forced event keeps its all set status: neither setting nor clearing it changes or sends
    // anything.
    if (oEvent.m_bForced)
    {
        return true;
    }
    if (!bReady)
    {
        oEvent.m_eStatus = E_STATUS_UNSET;
    }
    else if (oEvent.m_eStatus == E_STATUS_UNSET)
    {
        // Only an unset event moves to set; setting one that is already all set must not take it
        // back a step.
        oEvent.m_eStatus = E_STATUS_SET;
    }
    // Sent before UpdateCompletion, which may broadcast all set: on the ordered channel the others
    // then get the two statuses in that order.
    Send(ID_READY_EVENT_STATUS, iEventId, &oEvent.m_eStatus, AddressOrGUID(), true);
    UpdateCompletion(iEventId, oEvent);
    return true;
}

bool ReadyEvent::ForceCompletion(int iEventId)
{
    // Looked up first, because operator[] below makes a missing event and the difference would be
    // lost.
    const bool bExisted = HasEvent(iEventId);
    Event& oEvent = m_oEvents[iEventId];
    oEvent.m_bForced = true;
    oEvent.m_bCompleted = true;
    oEvent.m_eStatus = E_STATUS_ALL_SET;
    if (!bExisted)
    {
        return true;
    }
    for (const auto& [uGuid, eStatus] : oEvent.m_oWaitList)
    {
        (void)eStatus;
        Send(ID_READY_EVENT_FORCE, iEventId, nullptr, RakNetGUID(uGuid), false);
    }
    return true;
}

bool ReadyEvent::DeleteEvent(int iEventId)
{
    return m_oEvents.erase(iEventId) > 0;
}

bool ReadyEvent::IsEventSet(int iEventId) const
{
    const auto it = m_oEvents.find(iEventId);
    return it != m_oEvents.end() && it->second.m_eStatus != E_STATUS_UNSET;
}

int ReadyEvent::GetEventAtIndex(unsigned int uIndex) const
{
    return uIndex < m_oEvents.size() ? std::next(m_oEvents.begin(), uIndex)->first : -1;
}

bool ReadyEvent::AddToWaitList(int iEventId, RakNetGUID oGuid)
{
    Event& oEvent = m_oEvents[iEventId];
    if (oGuid != UNASSIGNED_RAKNET_GUID)
    {
        AddOneToWaitList(iEventId, oEvent, oGuid);
        return true;
    }
    RakPeerInterface* pPeer = GetRakPeerInterface();
    std::array<SystemAddress, MAX_LISTED> aConnections;
    // Goes in as the room in the array and comes back as the number of addresses filled in.
    unsigned short uCount = MAX_LISTED;
    if (pPeer != nullptr && pPeer->GetConnectionList(aConnections.data(), &uCount))
    {
        for (unsigned short i = 0; i < uCount; ++i)
        {
            AddOneToWaitList(iEventId, oEvent, pPeer->GetGuidFromSystemAddress(aConnections[i]));
        }
    }
    return true;
}

ReadyEventSystemStatus ReadyEvent::GetReadyStatus(int iEventId, RakNetGUID oGuid) const
{
    const auto itEvent = m_oEvents.find(iEventId);
    if (itEvent == m_oEvents.end())
    {
        return RES_UNKNOWN_EVENT;
    }
    const auto itSystem = itEvent->second.m_oWaitList.find(oGuid.g);
    if (itSystem == itEvent->second.m_oWaitList.end())
    {
        return RES_NOT_WAITING;
    }
    switch (itSystem->second)
    {
    case E_STATUS_SET:
        return RES_READY;
    case E_STATUS_ALL_SET:
        return RES_ALL_READY;
    default:
        return RES_WAITING;
    }
}

PluginReceiveResult ReadyEvent::OnReceive(Packet* pPacket)
{
    if (pPacket->length == 0)
    {
        return RR_CONTINUE_PROCESSING;
    }
    const std::uint8_t uId = pPacket->data[0];
    if (uId == ID_READY_EVENT_ALL_SET || uId == ID_READY_EVENT_FORCE_ALL_SET)
    {
        // Notify queues this peer's notices as packets, which pass through here on their way to
        // the user. The local mark lets them by and drops the same ids coming from the wire.
        return pPacket->wasGeneratedLocally ? RR_CONTINUE_PROCESSING : RR_STOP_PROCESSING_AND_DEALLOCATE;
    }
    if (uId != ID_READY_EVENT_STATUS && uId != ID_READY_EVENT_QUERY && uId != ID_READY_EVENT_FORCE)
    {
        return RR_CONTINUE_PROCESSING;
    }
    BitStream oStream = BitStream::InPlace(pPacket->data, pPacket->length);
    std::int32_t iEventId = 0;
    std::uint8_t uStatus = 0;
    // A status message must be exactly 6 bytes (id, event id, status), the other two exactly 5.
    // For those uStatus stays 0, which passes the range check.
    const bool bRead = oStream.IgnoreBits(8) && oStream.ReadInt32(iEventId) &&
                       (uId != ID_READY_EVENT_STATUS || oStream.ReadByte(uStatus)) &&
                       oStream.GetNumberOfUnreadBits() == 0 && uStatus <= E_STATUS_ALL_SET;
    if (!bRead)
    {
        return RR_STOP_PROCESSING_AND_DEALLOCATE;
    }
    if (uId == ID_READY_EVENT_STATUS)
    {
        OnStatus(pPacket->guid, iEventId, static_cast<Status>(uStatus));
    }
    else if (uId == ID_READY_EVENT_FORCE)
    {
        OnForce(iEventId);
    }
    else
    {
        // Uses find rather than operator[], so that a query from another system does not make an
        // event here.
        const auto it = m_oEvents.find(iEventId);
        const Status eStatus = it != m_oEvents.end() ? it->second.m_eStatus : E_STATUS_UNSET;
        Send(ID_READY_EVENT_STATUS, iEventId, &eStatus, pPacket->guid, false);
    }
    return RR_STOP_PROCESSING_AND_DEALLOCATE;
}

void ReadyEvent::OnClosedConnection(const SystemAddress&, RakNetGUID oGuid, PI2_LostConnectionReason)
{
    for (auto& [iEventId, oEvent] : m_oEvents)
    {
        // A system that has gone can no longer hold an event back. Events that did not list it are
        // unchanged and need no check.
        if (oEvent.m_oWaitList.erase(oGuid.g) > 0)
        {
            UpdateCompletion(iEventId, oEvent);
        }
    }
}

void ReadyEvent::AddOneToWaitList(int iEventId, Event& oEvent, RakNetGUID oGuid)
{
    // emplace leaves an existing entry alone, so listing a system twice neither resets its status
    // nor asks for it again.
    if (oEvent.m_oWaitList.emplace(oGuid.g, E_STATUS_UNSET).second)
    {
        Send(ID_READY_EVENT_QUERY, iEventId, nullptr, oGuid, false);
    }
}

void ReadyEvent::UpdateCompletion(int iEventId, Event& oEvent)
{
    // Completion is given once, and an unset event waits for its own user however ready the others
    // are.
    if (oEvent.m_bCompleted || oEvent.m_eStatus == E_STATUS_UNSET)
    {
        return;
    }
    // Both start true, so an empty wait list passes both tests and the event completes in this one
    // call.
    bool bAllSet = true;
    bool bAllComplete = true;
    for (const auto& [uGuid, eStatus] : oEvent.m_oWaitList)
    {
        (void)uGuid;
        bAllSet = bAllSet && eStatus != E_STATUS_UNSET;
        bAllComplete = bAllComplete && eStatus == E_STATUS_ALL_SET;
    }
    if (oEvent.m_eStatus == E_STATUS_SET && bAllSet)
    {
        oEvent.m_eStatus = E_STATUS_ALL_SET;
        Send(ID_READY_EVENT_STATUS, iEventId, &oEvent.m_eStatus, AddressOrGUID(), true);
    }
    // Not an else: the status may have become all set just above. When A and B list each other and
    // A sets first, B's SetEvent sends 1 then 2; A moves to 2 on the first, completes on the
    // second, and its own 2 completes B.
    if (oEvent.m_eStatus == E_STATUS_ALL_SET && bAllComplete)
    {
        oEvent.m_bCompleted = true;
        Notify(ID_READY_EVENT_ALL_SET, iEventId);
    }
}

void ReadyEvent::OnStatus(RakNetGUID oSender, int iEventId, Status eStatus)
{
    // A status for an event not held here, or from a system not listed, is dropped; the query sent
    // on listing that system asks for it again.
    const auto itEvent = m_oEvents.find(iEventId);
    if (itEvent == m_oEvents.end())
    {
        return;
    }
    const auto itSystem = itEvent->second.m_oWaitList.find(oSender.g);
    if (itSystem != itEvent->second.m_oWaitList.end())
    {
        itSystem->second = eStatus;
        UpdateCompletion(iEventId, itEvent->second);
    }
}

void ReadyEvent::OnForce(int iEventId)
{
    const auto it = m_oEvents.find(iEventId);
    // The forced mark also covers an event forced by this peer, so a force coming back, or a
    // second one, gives no notice.
    if (it == m_oEvents.end() || it->second.m_bForced)
    {
        return;
    }
    it->second.m_bForced = true;
    it->second.m_bCompleted = true;
    it->second.m_eStatus = E_STATUS_ALL_SET;
    Notify(ID_READY_EVENT_FORCE_ALL_SET, iEventId);
}

void ReadyEvent::Send(std::uint8_t uMessage, int iEventId, const Status* pStatus,
                      const AddressOrGUID& oTarget, bool bBroadcast)
{
    BitStream oMessage;
    oMessage.WriteByte(uMessage);
    oMessage.WriteInt32(iEventId);
    // Queries and forces pass null and carry the event id alone, as OnReceive demands of their
    // length.
    if (pStatus != nullptr)
    {
        oMessage.WriteByte(*pStatus);
    }
    SendUnified(&oMessage, HIGH_PRIORITY, RELIABLE_ORDERED, 0, oTarget, bBroadcast);
}

void ReadyEvent::Notify(std::uint8_t uNotice, int iEventId)
{
    Packet* pPacket = AllocatePacketUnified(NOTICE_BYTES);
    if (pPacket == nullptr)
    {
        return;
    }
    BitStream oNotice;
    oNotice.WriteByte(uNotice);
    oNotice.WriteInt32(iEventId);
    std::copy(oNotice.GetData(), oNotice.GetData() + NOTICE_BYTES, pPacket->data);
    pPacket->guid = GetMyGUIDUnified();
    // The mark OnReceive looks for: without it this peer would drop its own notice.
    pPacket->wasGeneratedLocally = true;
    PushBackPacketUnified(pPacket, false);
}

} // namespace RakNet
