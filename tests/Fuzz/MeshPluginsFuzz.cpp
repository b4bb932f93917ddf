// Fuzz target of the lobby plugins' reading of what other systems send them: the ready events' statuses,
// queries and forced completions, the mesh's places (91) and the connection graph's announcements (92), and
// notices that only the peer itself may make (78, 84, 90). The input is a sequence of packets, each a length
// byte, a sender byte, then that many bytes of the packet, handed to the ready events, the mesh and the
// graph in the order the peer gives them. The sender byte names one of three systems on every wait list
// (0-2: 0 and 1 are peers connected to this one, 2 is not connected) or a stranger (3); 4-7 close the
// connection of system 0-2 (or of the stranger) instead, taking no packet. A sender byte with bit 7 set marks
// the packet as made by the peer itself; with bit 6 set the mesh resets its host calculation first, as a
// joiner does. For every input the plugins are made afresh: events 0 unset, 1 set, 2 forced, 3 set with
// nobody listed; events 4 and up are missing. Between packets every peer hands out what it received.
//
// The systems a 92 announces are all taken to be at one loopback port that nobody answers, so that the
// graph's connection attempts leave the machine alone.

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/ConnectionGraph2.h"
#include "Platform/RakNet/FullyConnectedMesh2.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RakSleep.h"
#include "Platform/RakNet/ReadyEvent.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace RakNet;

namespace
{

constexpr int SYSTEM_COUNT = 4; // three listed (two of them connected), one stranger
constexpr int CONNECTED_COUNT = 2;
constexpr std::uint8_t LOCAL_FLAG = 0x80;
constexpr std::uint8_t RESET_FLAG = 0x40;
constexpr std::uint8_t SENDER_MASK = 0x07;
constexpr std::size_t SYSTEM_BYTES = 8 + 4 + 2; // an announced system: GUID, IPv4 address, port
constexpr int CONNECT_ROUNDS = 500;
constexpr unsigned int CONNECT_ROUND_MS = 10;

// A loopback UDP port bound and never read.
class QuietPort
{
public:
    QuietPort()
    {
        m_iSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in oAddress{};
        oAddress.sin_family = AF_INET;
        oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t uLength = sizeof(oAddress);
        if (m_iSocket >= 0 && ::bind(m_iSocket, reinterpret_cast<sockaddr*>(&oAddress), uLength) == 0 &&
            ::getsockname(m_iSocket, reinterpret_cast<sockaddr*>(&oAddress), &uLength) == 0)
        {
            m_uPort = ntohs(oAddress.sin_port);
        }
    }
    ~QuietPort()
    {
        if (m_iSocket >= 0)
        {
            ::close(m_iSocket);
        }
    }
    QuietPort(const QuietPort&) = delete;
    QuietPort& operator=(const QuietPort&) = delete;

    std::uint16_t GetPort() const { return m_uPort; }

private:
    int m_iSocket = -1;
    std::uint16_t m_uPort = 0;
};

class MeshRun
{
public:
    MeshRun()
    {
        SystemAddress oQuiet;
        oQuiet.FromString("127.0.0.1");
        BitStream oAddress;
        oAddress.WriteUInt32(oQuiet.GetBinaryAddress());
        oAddress.WriteUInt16(m_oQuiet.GetPort());
        std::memcpy(m_aQuietAddress.data(), oAddress.GetData(), m_aQuietAddress.size());

        m_pPeer = StartPeer();
        for (RakPeerInterface*& pOther : m_apConnected)
        {
            pOther = StartPeer();
            pOther->Connect("127.0.0.1", m_pPeer->GetMyBoundAddress().GetPort(), nullptr, 0);
        }
        for (int i = 0; i < CONNECT_ROUNDS && m_pPeer->NumberOfConnections() < CONNECTED_COUNT; ++i)
        {
            Drain();
            RakSleep(CONNECT_ROUND_MS);
        }
        for (int i = 0; i < CONNECTED_COUNT; ++i)
        {
            m_aoSystems[i] = m_apConnected[i]->GetMyGUID();
        }
        m_aoSystems[2] = RakNetGUID(0x2222);
        m_aoSystems[3] = RakNetGUID(0x3333);
    }

    void Run(const std::uint8_t* pData, std::size_t uSize)
    {
        SetUp();
        std::size_t uAt = 0;
        while (uAt + 2 <= uSize)
        {
            const std::size_t uLength = pData[uAt];
            const std::uint8_t uSender = pData[uAt + 1];
            uAt += 2;
            if ((uSender & RESET_FLAG) != 0)
            {
                m_pMesh->ResetHostCalculation();
            }
            const RakNetGUID oGuid = m_aoSystems[(uSender & SENDER_MASK) % SYSTEM_COUNT];
            if ((uSender & SENDER_MASK) >= SYSTEM_COUNT)
            {
                Close(oGuid);
            }
            else
            {
                const std::size_t uTaken = uLength < uSize - uAt ? uLength : uSize - uAt;
                Receive(std::vector<std::uint8_t>(pData + uAt, pData + uAt + uTaken), oGuid,
                        (uSender & LOCAL_FLAG) != 0);
                uAt += uTaken;
            }
            Drain();
        }
        TearDown();
    }

private:
    static RakPeerInterface* StartPeer()
    {
        RakPeerInterface* pPeer = RakPeerInterface::GetInstance();
        SocketDescriptor oDescriptor(0, "127.0.0.1");
        pPeer->Startup(4, &oDescriptor, 1);
        pPeer->SetMaximumIncomingConnections(4);
        return pPeer;
    }

    void SetUp()
    {
        m_pEvents = ReadyEvent::GetInstance();
        m_pMesh = std::make_unique<FullyConnectedMesh2>();
        m_pGraph = std::make_unique<ConnectionGraph2>();
        m_pPeer->AttachPlugin(m_pEvents);
        m_pPeer->AttachPlugin(m_pMesh.get());
        m_pPeer->AttachPlugin(m_pGraph.get());
        for (int iEvent = 0; iEvent < 3; ++iEvent)
        {
            for (int i = 0; i < SYSTEM_COUNT - 1; ++i)
            {
                m_pEvents->AddToWaitList(iEvent, m_aoSystems[i]);
            }
        }
        m_pEvents->SetEvent(1, true);
        m_pEvents->ForceCompletion(2);
        m_pEvents->SetEvent(3, true);
        Drain();
    }

    void TearDown()
    {
        m_pPeer->DetachPlugin(m_pEvents);
        m_pPeer->DetachPlugin(m_pMesh.get());
        m_pPeer->DetachPlugin(m_pGraph.get());
        ReadyEvent::DestroyInstance(m_pEvents);
        m_pMesh.reset();
        m_pGraph.reset();
        Drain();
    }

    std::array<PluginInterface2*, 3> Plugins() const { return {m_pEvents, m_pMesh.get(), m_pGraph.get()}; }

    void Close(RakNetGUID oGuid)
    {
        for (PluginInterface2* pPlugin : Plugins())
        {
            pPlugin->OnClosedConnection(m_pPeer->GetSystemAddressFromGuid(oGuid), oGuid, LCR_CONNECTION_LOST);
        }
    }

    void Receive(std::vector<std::uint8_t> vBytes, RakNetGUID oGuid, bool bLocal)
    {
        if (!vBytes.empty() && vBytes[0] == ID_CONNECTION_GRAPH_SYSTEMS)
        {
            for (std::size_t uAt = 2 + 8; uAt + m_aQuietAddress.size() <= vBytes.size(); uAt += SYSTEM_BYTES)
            {
                std::memcpy(vBytes.data() + uAt, m_aQuietAddress.data(), m_aQuietAddress.size());
            }
        }
        Packet oPacket;
        oPacket.data = vBytes.data();
        oPacket.length = static_cast<std::uint32_t>(vBytes.size());
        oPacket.bitSize = oPacket.length * 8;
        oPacket.guid = oGuid;
        oPacket.systemAddress = m_pPeer->GetSystemAddressFromGuid(oGuid);
        oPacket.wasGeneratedLocally = bLocal;
        for (PluginInterface2* pPlugin : Plugins())
        {
            if (pPlugin->OnReceive(&oPacket) != RR_CONTINUE_PROCESSING)
            {
                break;
            }
        }
    }

    void Drain()
    {
        for (RakPeerInterface* pPeer : {m_pPeer, m_apConnected[0], m_apConnected[1]})
        {
            while (Packet* pPacket = pPeer->Receive())
            {
                pPeer->DeallocatePacket(pPacket);
            }
        }
    }

    QuietPort m_oQuiet;
    std::array<std::uint8_t, 6> m_aQuietAddress{};
    RakPeerInterface* m_pPeer = nullptr;
    std::array<RakPeerInterface*, CONNECTED_COUNT> m_apConnected{};
    std::array<RakNetGUID, SYSTEM_COUNT> m_aoSystems{};
    ReadyEvent* m_pEvents = nullptr;
    std::unique_ptr<FullyConnectedMesh2> m_pMesh;
    std::unique_ptr<ConnectionGraph2> m_pGraph;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static MeshRun s_oRun;
    s_oRun.Run(pData, uSize);
    return 0;
}
