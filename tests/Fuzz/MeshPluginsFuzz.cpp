// Fuzz target of the lobby plugins' reading of what other systems send them (the ready events' statuses,
// queries and forced completions, and notices that only the peer itself may make). The input is a
// sequence of packets, each a length byte, a sender byte, then that many bytes of the packet. The sender
// byte names one of three systems on every wait list (0-2) or a stranger (3); 4-7 close the connection of
// system 0-2 (or of the stranger) instead, taking no packet. A sender byte with its top bit set marks the
// packet as made by the peer itself. For every input the events are set up afresh: 0 unset, 1 set, 2
// forced, 3 set with nobody listed; events 4 and up are missing. Between packets the peer hands out the
// notices the events pushed to it.

#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/ReadyEvent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace RakNet;

namespace
{

constexpr int SYSTEM_COUNT = 4; // three listed, one stranger
constexpr std::uint8_t LOCAL_FLAG = 0x80;
constexpr std::uint8_t SENDER_MASK = 0x07;

class MeshRun
{
public:
    MeshRun()
    {
        m_pPeer = RakPeerInterface::GetInstance();
        SocketDescriptor oDescriptor(0, "127.0.0.1");
        m_pPeer->Startup(4, &oDescriptor, 1);
    }

    void Run(const std::uint8_t* pData, std::size_t uSize)
    {
        ReadyEvent* pEvents = SetUp();
        std::size_t uAt = 0;
        while (uAt + 2 <= uSize)
        {
            const std::size_t uLength = pData[uAt];
            const std::uint8_t uSender = pData[uAt + 1];
            uAt += 2;
            const RakNetGUID oGuid(static_cast<std::uint64_t>(uSender & SENDER_MASK) % SYSTEM_COUNT + 1);
            if ((uSender & SENDER_MASK) >= SYSTEM_COUNT)
            {
                pEvents->OnClosedConnection(UNASSIGNED_SYSTEM_ADDRESS, oGuid, LCR_CONNECTION_LOST);
            }
            else
            {
                const std::size_t uTaken = uLength < uSize - uAt ? uLength : uSize - uAt;
                std::vector<std::uint8_t> vBytes(pData + uAt, pData + uAt + uTaken);
                uAt += uTaken;
                Packet oPacket;
                oPacket.data = vBytes.data();
                oPacket.length = static_cast<std::uint32_t>(vBytes.size());
                oPacket.bitSize = oPacket.length * 8;
                oPacket.guid = oGuid;
                oPacket.wasGeneratedLocally = (uSender & LOCAL_FLAG) != 0;
                pEvents->OnReceive(&oPacket);
            }
            Drain();
        }
        m_pPeer->DetachPlugin(pEvents);
        ReadyEvent::DestroyInstance(pEvents);
        Drain();
    }

private:
    ReadyEvent* SetUp()
    {
        ReadyEvent* pEvents = ReadyEvent::GetInstance();
        m_pPeer->AttachPlugin(pEvents);
        for (int iEvent = 0; iEvent < 3; ++iEvent)
        {
            for (std::uint64_t uSystem = 1; uSystem < SYSTEM_COUNT; ++uSystem)
            {
                pEvents->AddToWaitList(iEvent, RakNetGUID(uSystem));
            }
        }
        pEvents->SetEvent(1, true);
        pEvents->ForceCompletion(2);
        pEvents->SetEvent(3, true);
        Drain();
        return pEvents;
    }

    void Drain()
    {
        while (Packet* pPacket = m_pPeer->Receive())
        {
            m_pPeer->DeallocatePacket(pPacket);
        }
    }

    RakPeerInterface* m_pPeer = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static MeshRun s_oRun;
    s_oRun.Run(pData, uSize);
    return 0;
}
