// Fuzz target of the peer's reading of what arrives on its socket: the input is one datagram or one message,
// as its first byte says:
//   0: the rest is a datagram from an address the peer does not know;
//   1: the rest is a datagram from the address of a system connected to the peer;
//   2: the rest is a message that connected system sends over its connection, on the channel the next byte
//      names (the peer's control channel included).
// The connected system is an ENet host of the target's own, connected through the peer's handshake; it is
// connected again whenever an input cost the connection. The peer then takes everything that arrived.

#include "Platform/RakNet/HandshakeMessage.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PeerTransport.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <enet/enet.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace RakNet;

namespace
{

class DatagramRun
{
public:
    DatagramRun()
    {
        m_pPeer = RakPeerInterface::GetInstance();
        SocketDescriptor oDescriptor(0, "127.0.0.1");
        m_pPeer->Startup(4, &oDescriptor, 1);
        m_pPeer->SetMaximumIncomingConnections(4);
        const char aResponse[] = "Gritway PC";
        m_pPeer->SetOfflinePingResponse(aResponse, sizeof(aResponse));
        m_oAddress.host = ENET_HOST_TO_NET_32(0x7F000001u);
        m_oAddress.port = m_pPeer->GetMyBoundAddress().GetPort();
        m_iStranger = ::socket(AF_INET, SOCK_DGRAM, 0);
    }

    // The connected system, connected again when it is not.
    bool Connect()
    {
        if (m_pLink != nullptr && m_pPeer->NumberOfConnections() == 1)
        {
            return true;
        }
        if (m_pHost != nullptr)
        {
            enet_host_destroy(m_pHost);
        }
        m_pHost = enet_host_create(nullptr, 1, PeerTransport::s_uControlChannel + 1, 0, 0);
        m_pLink = enet_host_connect(m_pHost, &m_oAddress, PeerTransport::s_uControlChannel + 1, 0);
        for (int i = 0; i < 2000 && m_pPeer->NumberOfConnections() == 0; ++i)
        {
            ServiceHost(true);
            Drain();
        }
        return m_pPeer->NumberOfConnections() == 1;
    }

    void Run(const std::uint8_t* pData, std::size_t uSize)
    {
        if (uSize == 0 || !Connect())
        {
            return;
        }
        sockaddr_in oTarget{};
        oTarget.sin_family = AF_INET;
        oTarget.sin_port = htons(m_oAddress.port);
        oTarget.sin_addr.s_addr = htonl(0x7F000001u);
        ENetBuffer oBuffer;
        oBuffer.data = const_cast<std::uint8_t*>(pData + 1);
        oBuffer.dataLength = uSize - 1;
        switch (pData[0] % 3)
        {
        case 0:
            ::sendto(m_iStranger, pData + 1, uSize - 1, 0, reinterpret_cast<sockaddr*>(&oTarget),
                     sizeof(oTarget));
            break;
        case 1:
            enet_socket_send(m_pHost->socket, &m_oAddress, &oBuffer, 1);
            break;
        default:
            if (uSize >= 2)
            {
                Send(m_pLink, pData[1] % (PeerTransport::s_uControlChannel + 1), pData + 2, uSize - 2);
            }
            break;
        }
        for (int i = 0; i < 3; ++i)
        {
            Drain();
            ServiceHost(false);
        }
        std::uint8_t aPong[512];
        while (::recv(m_iStranger, aPong, sizeof(aPong), MSG_DONTWAIT) > 0)
        {
        }
    }

private:
    // Takes the host's events; on its connection it says hello as a peer would.
    void ServiceHost(bool bHello)
    {
        ENetEvent oEvent;
        while (enet_host_service(m_pHost, &oEvent, 0) > 0)
        {
            if (oEvent.type == ENET_EVENT_TYPE_RECEIVE)
            {
                enet_packet_destroy(oEvent.packet);
            }
            if (oEvent.type == ENET_EVENT_TYPE_DISCONNECT)
            {
                m_pLink = nullptr;
            }
            if (oEvent.type == ENET_EVENT_TYPE_CONNECT && bHello)
            {
                HandshakeMessage oHello;
                oHello.m_uId = ID_CONNECTION_HELLO;
                oHello.m_uGuid = 0x0102030405060708ull;
                const std::vector<std::uint8_t> vHello = oHello.Build();
                Send(oEvent.peer, PeerTransport::s_uControlChannel, vHello.data(), vHello.size());
            }
        }
    }

    void Send(ENetPeer* pLink, std::uint8_t uChannel, const std::uint8_t* pData, std::size_t uSize)
    {
        ENetPacket* pPacket = enet_packet_create(pData, uSize, ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(pLink, uChannel, pPacket) != 0)
        {
            enet_packet_destroy(pPacket);
        }
        enet_host_flush(m_pHost);
    }

    void Drain()
    {
        while (Packet* pPacket = m_pPeer->Receive())
        {
            m_pPeer->DeallocatePacket(pPacket);
        }
    }

    RakPeerInterface* m_pPeer = nullptr;
    ENetAddress m_oAddress{};
    ENetHost* m_pHost = nullptr;
    ENetPeer* m_pLink = nullptr;
    int m_iStranger = -1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static DatagramRun s_oRun;
    s_oRun.Run(pData, uSize);
    return 0;
}
