/*
 * Runs one RakNet peer and sends generated messages over its connections. Start has to succeed
 * before the other calls that use the peer, and Connect merely begins a handshake, so a test pumps
 * until the connection count rises. Every random choice draws from the one seeded generator, so
 * the order of the draws is part of what a seed reproduces.
 */
#include "tests/Support/Racing/NoiseClient.h"

#include "Platform/RakNet/ConnectionGraph2.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PacketPriority.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/SocketDescriptor.h"
#include "tests/Support/FreeUdpPorts.h"

namespace
{

constexpr int s_iFirstGameId = 133;
constexpr int s_iLastGameId = 146;
constexpr unsigned s_uMaxPayload = 160;
constexpr unsigned s_uMaxPeers = 4;
// The channels the game's messages travel on: a message on another than its own still reaches its handler.
constexpr char s_acChannels[] = {0, 2, 3, 4, 6, 7, 8};

} // namespace

NoiseClient::NoiseClient(std::uint64_t uSeed) : m_oRandom(uSeed) {}

NoiseClient::~NoiseClient()
{
    // The peer goes here, ahead of the members, so the attached graph plugin is still alive while
    // the peer shuts down.
    if (m_pPeer != nullptr)
    {
        RakNet::RakPeerInterface::DestroyInstance(m_pPeer);
    }
}

bool NoiseClient::Start()
{
    m_pPeer = RakNet::RakPeerInterface::GetInstance();
    m_pGraph = std::make_unique<RakNet::ConnectionGraph2>();
    m_pPeer->AttachPlugin(m_pGraph.get());
    RakNet::SocketDescriptor oDescriptor(Corvane::Core::Testing::FindFreeUdpPorts(1), "127.0.0.1");
    if (m_pPeer->Startup(s_uMaxPeers, &oDescriptor, 1) != RakNet::RAKNET_STARTED)
    {
        return false;
    }
    // Three of the four places may be filled from outside, which leaves one for Connect.
    m_pPeer->SetMaximumIncomingConnections(s_uMaxPeers - 1);
    return true;
}

void NoiseClient::Connect(std::uint16_t uGamePort)
{
    m_pPeer->Connect("127.0.0.1", uGamePort, nullptr, 0);
}

void NoiseClient::Pump()
{
    // Receive also lets the attached plugin do its work; it gives null once the queue is empty.
    while (RakNet::Packet* pPacket = m_pPeer->Receive())
    {
        m_pPeer->DeallocatePacket(pPacket);
    }
}

unsigned NoiseClient::GetConnectionCount() const
{
    return m_pPeer->NumberOfConnections();
}

void NoiseClient::SendNoise()
{
    for (unsigned u = 0; u < m_pPeer->NumberOfConnections(); ++u)
    {
        const std::vector<std::uint8_t> vMessage = MakeMessage();
        // A char is one byte, so sizeof is the number of channels.
        const char cChannel = s_acChannels[m_oRandom() % sizeof(s_acChannels)];
        m_pPeer->Send(reinterpret_cast<const char*>(vMessage.data()), static_cast<int>(vMessage.size()),
                      RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, cChannel, m_pPeer->GetGUIDFromIndex(u),
                      false);
        ++m_uSent;
    }
}

std::vector<std::uint8_t> NoiseClient::MakeMessage()
{
    // There are 14 ids: remainder 0 gives 133 and remainder 13 gives 146.
    std::vector<std::uint8_t> vMessage = {
        static_cast<std::uint8_t>(s_iFirstGameId + m_oRandom() % (s_iLastGameId - s_iFirstGameId + 1))};
    // From 0 to 160 bytes; with 0 the message is the id alone.
    const unsigned uLength = static_cast<unsigned>(m_oRandom() % (s_uMaxPayload + 1));
    for (unsigned u = 0; u < uLength; ++u)
    {
        // The first bytes mostly name a slot, a vehicle or a count; the rest is anything.
        const bool bSmall = u < 8 && m_oRandom() % 4 != 0;
        // Past the eighth byte the test for a small value draws no random number, so changing that
        // limit changes all that follows for the same seed.
        vMessage.push_back(static_cast<std::uint8_t>(bSmall ? m_oRandom() % 16 : m_oRandom() % 256));
    }
    return vMessage;
}
