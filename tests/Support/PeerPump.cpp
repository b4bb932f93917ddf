/*
 * Runs several RakNet peers in one thread and records what each receives. Start adds a peer to the
 * pump's list, and PumpOnce moves waiting packets from the peers into their records. The waiting
 * methods are built on that, and the query methods read only the records, so a packet shows up in
 * them only after a pump.
 */
#include "tests/Support/PeerPump.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"

#include <algorithm>
#include <thread>

namespace RakNet::Testing
{

// The pump owns the peers Start returned, so a test must not destroy them itself or use them after
// the pump is gone.
PeerPump::~PeerPump()
{
    for (Entry& oEntry : m_vPeers)
    {
        RakPeerInterface::DestroyInstance(oEntry.m_pPeer);
    }
}

RakPeerInterface* PeerPump::Start(std::uint16_t uPort, unsigned short uMaxIncoming)
{
    RakPeerInterface* pPeer = RakPeerInterface::GetInstance();
    SocketDescriptor oDescriptor(uPort, "127.0.0.1");
    if (pPeer->Startup(4, &oDescriptor, 1) != RAKNET_STARTED)
    {
        // A peer that did not start never enters m_vPeers, so the destructor would not release it.
        RakPeerInterface::DestroyInstance(pPeer);
        return nullptr;
    }
    pPeer->SetMaximumIncomingConnections(uMaxIncoming);
    m_vPeers.push_back({pPeer, {}});
    return pPeer;
}

ConnectionAttemptResult PeerPump::Connect(RakPeerInterface* pFrom, RakPeerInterface* pTo,
                                          unsigned int uAttempts, unsigned int uIntervalMs)
{
    return pFrom->Connect("127.0.0.1", pTo->GetMyBoundAddress().GetPort(), nullptr, 0, nullptr, 0, uAttempts,
                          uIntervalMs);
}

void PeerPump::PumpOnce()
{
    for (Entry& oEntry : m_vPeers)
    {
        while (Packet* pPacket = oEntry.m_pPeer->Receive())
        {
            // The bytes are copied because the packet goes back to its peer just below. The time
            // recorded is when the packet was taken here, not when it arrived.
            oEntry.m_vReceived.push_back(
                {std::vector<std::uint8_t>(pPacket->data, pPacket->data + pPacket->length), pPacket->guid,
                 pPacket->systemAddress, std::chrono::steady_clock::now()});
            oEntry.m_pPeer->DeallocatePacket(pPacket);
        }
    }
}

// Packets are taken before the condition is tested, and the condition is tested before the clock.
// Even a limit of zero therefore pumps once, and a condition met on the last round still counts as
// success.
bool PeerPump::PumpUntil(const std::function<bool()>& fnDone, std::chrono::milliseconds oLimit)
{
    const auto oEnd = std::chrono::steady_clock::now() + oLimit;
    for (;;)
    {
        PumpOnce();
        if (fnDone())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() >= oEnd)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PeerPump::PumpFor(std::chrono::milliseconds oTime)
{
    // The condition never holds, so the wait always runs its full time and its false result means
    // nothing here.
    PumpUntil([] { return false; }, oTime);
}

// A peer this pump did not start gives the shared empty list. The reference should not be kept
// across a later Start, which can move the entries.
const std::vector<ReceivedPacket>& PeerPump::GetReceived(const RakPeerInterface* pPeer) const
{
    static const std::vector<ReceivedPacket> s_vNone;
    const auto it = std::find_if(m_vPeers.begin(), m_vPeers.end(),
                                 [pPeer](const Entry& oEntry) { return oEntry.m_pPeer == pPeer; });
    return it != m_vPeers.end() ? it->m_vReceived : s_vNone;
}

int PeerPump::Count(const RakPeerInterface* pPeer, std::uint8_t uId) const
{
    const std::vector<ReceivedPacket>& vReceived = GetReceived(pPeer);
    return static_cast<int>(std::count_if(vReceived.begin(), vReceived.end(),
                                          [uId](const ReceivedPacket& oPacket)
                                          { return oPacket.GetId() == uId; }));
}

// The pointer goes into the peer's record, so later pumping can invalidate it when the record
// grows.
const ReceivedPacket* PeerPump::Find(const RakPeerInterface* pPeer, std::uint8_t uId) const
{
    const std::vector<ReceivedPacket>& vReceived = GetReceived(pPeer);
    const auto it = std::find_if(vReceived.begin(), vReceived.end(),
                                 [uId](const ReceivedPacket& oPacket) { return oPacket.GetId() == uId; });
    return it != vReceived.end() ? &*it : nullptr;
}

bool PeerPump::ConnectAndWait(RakPeerInterface* pFrom, RakPeerInterface* pTo)
{
    // The counts are taken before connecting because records are never cleared. If pFrom already
    // has one accepted connection, the wait is for a second one and the old packet does not
    // satisfy it.
    const int iAccepted = Count(pFrom, ID_CONNECTION_REQUEST_ACCEPTED);
    const int iIncoming = Count(pTo, ID_NEW_INCOMING_CONNECTION);
    return Connect(pFrom, pTo) == CONNECTION_ATTEMPT_STARTED &&
           PumpUntil(
               [&]
               {
                   return Count(pFrom, ID_CONNECTION_REQUEST_ACCEPTED) > iAccepted &&
                          Count(pTo, ID_NEW_INCOMING_CONNECTION) > iIncoming;
               },
               std::chrono::seconds(5));
}

SystemAddress LoopbackAddress(const RakPeerInterface* pPeer)
{
    return SystemAddress(0x7F000001, pPeer->GetMyBoundAddress().GetPort());
}

} // namespace RakNet::Testing
