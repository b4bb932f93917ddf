/*
 * Carries a peer's connections and messages over one ENet host and turns what happens there into
 * packets on the peer's incoming queue. A link that comes up is not yet a connection: the
 * connecting side sends a hello on the control channel, the other side checks it and answers with
 * a welcome or a refusal, and the state of the RemoteSystem decides which of these still counts.
 * Outgoing messages wait in a queue per system until HandOver gives them to ENet. Pings and pongs
 * travel outside the links on the same socket and are picked out before ENet reads them. Progress
 * depends on regular calls to Service, which reads events, then checks deadlines, then flushes.
 */
#include "Platform/RakNet/PeerTransport.h"

#include "Platform/RakNet/AddressOrGUID.h"
#include "Platform/RakNet/HandshakeMessage.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/OfflineDatagram.h"
#include "Platform/RakNet/PacketAllocator.h"
#include "Platform/RakNet/PacketLogger.h"
#include "Platform/RakNet/PeerSettings.h"

#include <enet/enet.h>

#include <algorithm>

namespace RakNet
{

namespace
{

// Links beyond the connections a peer may hold, so that it can still answer (and refuse) those who come.
constexpr std::size_t s_uSpareLinks = 4;
// The control channel is the highest one, so the count is its number plus one.
constexpr std::size_t s_uChannelCount = PeerTransport::s_uControlChannel + 1;
// How long a system that linked may take to say who it is, and a closed link to go.
constexpr TimeMS s_uHelloWindowMs = 5000;
constexpr TimeMS s_uClosingWindowMs = 3000;
// The transport's own time-outs wait this long beyond the peer's, so that the peer's decide.
constexpr TimeMS s_uTransportGraceMs = 10000;
// An idle link is pinged this often, so that silence is measured to within it (a few bytes each time).
constexpr TimeMS s_uPingIntervalMs = 100;
// Bounds on what one system may make this peer hold.
constexpr std::size_t s_uMaxEarlyPackets = 256;
// ENet applies this limit to sending as well: enet_peer_send refuses a larger packet.
constexpr std::size_t s_uMaxMessageBytes = 256 * 1024;
constexpr std::size_t s_uMaxWaitingBytes = 1024 * 1024;
// An estimate of the transport's framing of one message (command and datagram headers).
constexpr std::uint64_t s_uFramingBytes = 12;
constexpr Time s_uMinResendDelayMs = 50;

// The transports that are running. Intercept needs the list because ENet's callback passes the
// host but no pointer of the user's.
std::vector<PeerTransport*>& GetStarted()
{
    static std::vector<PeerTransport*> s_vStarted;
    return s_vStarted;
}

// ENet keeps the host in network byte order but the port in the machine's own, so only the host is
// swapped.
SystemAddress FromEnet(const ENetAddress& oAddress)
{
    return SystemAddress(ENET_NET_TO_HOST_32(oAddress.host), oAddress.port);
}

ENetAddress ToEnet(const SystemAddress& oAddress)
{
    ENetAddress oEnet;
    oEnet.host = ENET_HOST_TO_NET_32(oAddress.GetBinaryAddress());
    oEnet.port = oAddress.GetPort();
    return oEnet;
}

// A dotted address, or a name the resolver knows.
bool Resolve(const std::string& sHost, std::uint32_t& uAddress)
{
    SystemAddress oAddress;
    if (oAddress.FromString(sHost))
    {
        uAddress = oAddress.GetBinaryAddress();
        return true;
    }
    // The result is in the machine's byte order on both paths, and uAddress keeps its old value on
    // failure.
    ENetAddress oEnet;
    if (sHost.empty() || enet_address_set_host(&oEnet, sHost.c_str()) != 0)
    {
        return false;
    }
    uAddress = ENET_NET_TO_HOST_32(oEnet.host);
    return true;
}

// Ids a system may not send: they are this peer's own notices and control messages.
bool IsLocalOnly(std::uint8_t uId)
{
    // Relies on the numbering of the ids: ID_UNCONNECTED_PONG itself is still held back, and the
    // next higher id is the first a user may send.
    return uId <= ID_UNCONNECTED_PONG;
}

// The kinds that use the caller's ordering channel; Send puts the others on s_uUnorderedChannel.
bool IsOrdered(PacketReliability eReliability)
{
    return eReliability == UNRELIABLE_SEQUENCED || eReliability == RELIABLE_ORDERED ||
           eReliability == RELIABLE_SEQUENCED;
}

// RELIABLE_SEQUENCED counts as reliable, so HandOver gives it the same ENet flag as
// RELIABLE_ORDERED.
bool IsReliable(PacketReliability eReliability)
{
    return eReliability == RELIABLE || eReliability == RELIABLE_ORDERED || eReliability == RELIABLE_SEQUENCED;
}

// Trace labels indexed by channel number; there must be an entry for each of the s_uChannelCount
// channels, the control channel included.
const char* s_aMessageKinds[] = {"msg0",  "msg1",  "msg2",  "msg3",  "msg4",  "msg5",  "msg6",
                                 "msg7",  "msg8",  "msg9",  "msg10", "msg11", "msg12", "msg13",
                                 "msg14", "msg15", "msg16", "msg17", "msg18", "msg19", "msg20",
                                 "msg21", "msg22", "msg23", "msg24", "msg25", "msg26", "msg27",
                                 "msg28", "msg29", "msg30", "msg31", "msg32", "msg33"};

} // namespace

PeerTransport::PeerTransport(const PeerSettings& oSettings, std::deque<Packet*>& oIncoming,
                             const std::vector<PacketLogger*>& vLoggers)
    : m_oSettings(oSettings), m_oIncoming(oIncoming), m_vLoggers(vLoggers)
{
    // The guid must already be set in the settings here, since a later change does not reseed the
    // simulator.
    m_oSimulator.Seed(oSettings.m_oGuid.g);
}

PeerTransport::~PeerTransport()
{
    // With a window of 0 the notices are sent once and not waited for. The settings must still
    // exist, because the flush in Stop reads them.
    Stop(0);
}

PeerTransport::StartResult PeerTransport::Start(const SocketDescriptor& oDescriptor)
{
    // Runs once per process, at the first Start; the result is kept, so a failed initialization is
    // not tried again.
    static const bool s_bReady = enet_initialize() == 0;
    // 0 is ENet's address for all interfaces, and it stays so when the descriptor names no host.
    std::uint32_t uAddress = 0;
    if (!s_bReady || m_pHost != nullptr ||
        (!oDescriptor.hostAddress.empty() && !Resolve(oDescriptor.hostAddress, uAddress)))
    {
        return E_FAILED;
    }
    ENetAddress oBind;
    oBind.host = ENET_HOST_TO_NET_32(uAddress);
    oBind.port = m_oSettings.m_oEnvironment.ToWirePort(oDescriptor.port);
    // A limit of 8 connections gives 8 + 4 = 12 links. The two zeros leave ENet's own bandwidth
    // limits off.
    m_pHost = enet_host_create(&oBind, m_oSettings.m_uMaxConnections + s_uSpareLinks, s_uChannelCount, 0, 0);
    if (m_pHost == nullptr)
    {
        // ENet gives no reason for the failure. With a fixed port a clash is assumed; with port 0
        // the system picks a free one, so a clash cannot be the cause.
        return oBind.port != 0 ? E_PORT_IN_USE : E_FAILED;
    }
    // ENet calls this for each datagram it receives, before interpreting it, which lets pings and
    // pongs share the socket.
    m_pHost->intercept = &PeerTransport::Intercept;
    m_pHost->maximumPacketSize = s_uMaxMessageBytes;
    m_pHost->maximumWaitingData = s_uMaxWaitingBytes;
    ENetAddress oBound;
    // After binding to port 0 only the socket knows which port was chosen.
    m_uWirePort = enet_socket_get_address(m_pHost->socket, &oBound) == 0 ? oBound.port : oBind.port;
    m_oTrace.Open(m_oSettings.m_oEnvironment.GetTracePath());
    // Registered only once the host exists, so the walks over the list meet running transports.
    GetStarted().push_back(this);
    return E_STARTED;
}

void PeerTransport::Stop(TimeMS uBlockMs)
{
    if (m_pHost == nullptr)
    {
        return;
    }
    const Time uNow = GetTime();
    // Must come before the disconnects: enet_peer_disconnect throws away what ENet still holds for
    // the link, so user messages have to be on their way first.
    Flush();
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        // The data value is how the far side's OnLinkDown tells a deliberate close from a lost
        // connection.
        const bool bNotify = pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED;
        enet_peer_disconnect(pSystem->m_pLink, bNotify ? s_uNoticeData : 0);
    }
    enet_host_flush(m_pHost);
    // Waits for the notices to be taken, while any link is still up.
    ENetEvent oEvent;
    // Each pass waits at most 5 ms, and the loop ends early when no link is left or ENet reports
    // an error. With uBlockMs 12 it runs for about 12 ms at most.
    const Time uEnd = uNow + uBlockMs;
    while (m_pHost->connectedPeers > 0 && GetTime() < uEnd &&
           enet_host_service(m_pHost, &oEvent,
                             static_cast<enet_uint32>(std::min<Time>(uEnd - GetTime(), 5))) >= 0)
    {
        // A received packet belongs to whoever took the event. Nothing is passed to the user any
        // more, so it is only freed.
        if (oEvent.type == ENET_EVENT_TYPE_RECEIVE)
        {
            enet_packet_destroy(oEvent.packet);
        }
    }
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        // The links point at the systems about to be freed, and the systems point at links that
        // die with the host, so the order is: clear the pointers, free the systems, destroy the
        // host.
        pSystem->m_pLink->data = nullptr;
    }
    m_vSystems.clear();
    enet_host_destroy(m_pHost);
    // A null host makes later calls such as Send's flushes and Service do nothing, and lets Start
    // run again.
    m_pHost = nullptr;
    m_oTrace.Close();
    std::erase(GetStarted(), this);
}

PeerTransport::ConnectResult PeerTransport::Connect(const std::string& sHost, std::uint16_t uGamePort,
                                                    const std::string& sPassword, TimeMS uWindowMs)
{
    std::uint32_t uAddress = 0;
    // A transport that has not been started gives the same result as a host that cannot be
    // resolved.
    if (m_pHost == nullptr || !Resolve(sHost, uAddress))
    {
        return E_BAD_ADDRESS;
    }
    const SystemAddress oTarget(uAddress, uGamePort);
    // Looks in every state, not just among the connected. A link that is still closing would block
    // a new attempt to the same address, so it is cut off at once.
    RemoteSystem* pOld = Find(oTarget, true);
    if (pOld != nullptr && pOld->m_eState == RemoteSystem::E_STATE_CLOSING)
    {
        Drop(*pOld);
    }
    else if (pOld != nullptr)
    {
        return pOld->m_eState == RemoteSystem::E_STATE_CONNECTED ? E_ALREADY_CONNECTED
                                                                 : E_ATTEMPT_IN_PROGRESS;
    }
    // The link goes to the wire port, while the RemoteSystem keeps the game port, which is what
    // Find and the user's packets work with.
    const ENetAddress oWire =
        ToEnet(SystemAddress(uAddress, m_oSettings.m_oEnvironment.ToWirePort(uGamePort)));
    // Closing links are left out because the spare links make room for them. With a limit of 8, 7
    // live systems and 2 closing ones, 7 < 8 and the attempt goes ahead.
    const std::size_t uHeld = static_cast<std::size_t>(std::count_if(
        m_vSystems.begin(), m_vSystems.end(),
        [](const std::unique_ptr<RemoteSystem>& p) { return p->m_eState != RemoteSystem::E_STATE_CLOSING; }));
    ENetPeer* pLink = uHeld < m_oSettings.m_uMaxConnections
                          ? enet_host_connect(m_pHost, &oWire, s_uChannelCount, 0)
                          : nullptr;
    // Null either because the limit is reached or because ENet has no free slot.
    if (pLink == nullptr)
    {
        return E_NO_FREE_LINK;
    }
    const Time uNow = GetTime();
    // The window becomes the deadline at which CheckDeadlines gives the attempt up and reports it
    // as failed.
    auto pSystem = std::make_unique<RemoteSystem>(pLink, oTarget, false, uNow + uWindowMs);
    pSystem->m_sPassword = sPassword;
    pSystem->m_uLastReceive = uNow;
    pSystem->m_uTimeout = m_oSettings.m_uTimeout;
    pSystem->m_oQueue.SetBandwidthLimit(m_oSettings.m_uBandwidthLimit);
    // FindByLink reads this pointer back. It stays valid when m_vSystems grows, since the vector
    // moves the unique_ptr and not the object.
    pLink->data = pSystem.get();
    enet_peer_ping_interval(pLink, s_uPingIntervalMs);
    // The larger of window and timeout counts, so that ENet does not give up first: a window of
    // 5000 and a timeout of 10000 give 10000 + 10000 = 20000 ms.
    enet_peer_timeout(pLink, 0, std::max(uWindowMs, m_oSettings.m_uTimeout) + s_uTransportGraceMs,
                      std::max(uWindowMs, m_oSettings.m_uTimeout) + s_uTransportGraceMs);
    m_vSystems.push_back(std::move(pSystem));
    // Sends the connection request now rather than at the next Service.
    enet_host_flush(m_pHost);
    return E_ATTEMPT_STARTED;
}

// Without a notice, or when not connected, the system is destroyed before this returns and the
// reference is dead; otherwise it lives on in the closing state.
void PeerTransport::Close(RemoteSystem& oSystem, bool bNotify)
{
    if (!bNotify || oSystem.m_eState != RemoteSystem::E_STATE_CONNECTED)
    {
        Drop(oSystem);
        return;
    }
    const Time uNow = GetTime();
    // Comes before the disconnect because ENet takes no more packets for a link once its
    // disconnect has been asked for.
    HandOver(oSystem, uNow);
    // Unlike enet_peer_disconnect, this lets the packets already given to ENet go out first.
    enet_peer_disconnect_later(oSystem.m_pLink, s_uNoticeData);
    oSystem.m_eState = RemoteSystem::E_STATE_CLOSING;
    // If the far side never confirms, CheckDeadlines removes the link at this time, without a
    // report.
    oSystem.m_uDeadline = uNow + s_uClosingWindowMs;
    enet_host_flush(m_pHost);
}

void PeerTransport::Send(RemoteSystem& oSystem, std::shared_ptr<const std::vector<std::uint8_t>> pBytes,
                         PacketPriority ePriority, PacketReliability eReliability, int iOrderingChannel)
{
    // A message to a system that is not connected is discarded without any sign to the caller.
    if (oSystem.m_eState != RemoteSystem::E_STATE_CONNECTED)
    {
        return;
    }
    const Time uNow = GetTime();
    OutgoingMessage oMessage;
    oMessage.m_ePriority = ePriority;
    oMessage.m_eReliability = eReliability;
    // An ordered message on channel 5 keeps 5, while -1 or 40 becomes 0. For an unordered one the
    // caller's channel is ignored.
    oMessage.m_uChannel =
        IsOrdered(eReliability) && iOrderingChannel > 0 && iOrderingChannel < NUMBER_OF_ORDERED_STREAMS
            ? static_cast<std::uint8_t>(iOrderingChannel)
        : IsOrdered(eReliability) ? 0
                                  : s_uUnorderedChannel;
    oMessage.m_uQueued = uNow;
    // An active simulator draws a delay for each message; otherwise the message is due at once.
    oMessage.m_uDue = uNow + (m_oSimulator.IsActive() ? m_oSimulator.DrawDelay() : 0);
    // Has to read the size before pBytes is moved into the message below.
    oSystem.Count(USER_MESSAGE_BYTES_PUSHED, uNow, pBytes->size());
    oMessage.m_pBytes = std::move(pBytes);
    oSystem.m_oQueue.Push(std::move(oMessage));
    // Messages of the other priorities stay queued until the next Flush, which Service and Stop
    // also run.
    if (ePriority == IMMEDIATE_PRIORITY)
    {
        HandOver(oSystem, uNow);
        enet_host_flush(m_pHost);
    }
}

bool PeerTransport::Ping(const std::string& sHost, std::uint16_t uGamePort, bool bOnlyIfOpen)
{
    std::uint32_t uAddress = 0;
    if (m_pHost == nullptr || !Resolve(m_oSettings.m_oEnvironment.MapHost(sHost), uAddress))
    {
        return false;
    }
    OfflineDatagram oPing;
    oPing.m_uId = bOnlyIfOpen ? ID_UNCONNECTED_PING_OPEN_CONNECTIONS : ID_UNCONNECTED_PING;
    // The answering peer sends this time back unchanged, so the round trip can be worked out from
    // the pong.
    oPing.m_uTime = GetTimeMS();
    oPing.m_uGuid = m_oSettings.m_oGuid.g;
    SendDatagram(SystemAddress(uAddress, m_oSettings.m_oEnvironment.ToWirePort(uGamePort)), oPing.Build(),
                 "ping");
    // True means that the address was resolved and the ping handed to the socket, not that anyone
    // is there. An answer shows up later as a packet, through OnOffline.
    return true;
}

void PeerTransport::Service()
{
    if (m_pHost == nullptr)
    {
        return;
    }
    ENetEvent oEvent;
    // A timeout of 0 keeps this from blocking; it goes on until ENet has no further event.
    while (m_pHost != nullptr && enet_host_service(m_pHost, &oEvent, 0) > 0)
    {
        HandleEvent(oEvent);
    }
    // Deadlines come after the events so that data already waiting counts. After a 12 s pause with
    // a 10 s timeout, the datagrams read above refresh m_uLastReceive first, and the connection is
    // kept.
    CheckDeadlines(GetTime());
    Flush();
}

void PeerTransport::Flush()
{
    if (m_pHost == nullptr)
    {
        return;
    }
    const Time uNow = GetTime();
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        if (pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED)
        {
            HandOver(*pSystem, uNow);
        }
    }
    // Runs even if nothing was handed over, so ENet's own pending commands leave too.
    enet_host_flush(m_pHost);
}

void PeerTransport::FlushAll()
{
    // Start and Stop change this list, so neither may be called during the walk, for instance from
    // a PacketLogger that HandOver calls.
    for (PeerTransport* pTransport : GetStarted())
    {
        pTransport->Flush();
    }
}

void PeerTransport::ServiceAll()
{
    for (PeerTransport* pTransport : GetStarted())
    {
        pTransport->Service();
    }
}

int PeerTransport::Intercept(_ENetHost* pHost, _ENetEvent*)
{
    for (PeerTransport* pTransport : GetStarted())
    {
        if (pTransport->m_pHost == pHost)
        {
            return pTransport->OnDatagram();
        }
    }
    // A host not in the list has its datagram left to ENet.
    return 0;
}

// 1: the datagram was the peer's own and is done with; 0: it is the transport's.
int PeerTransport::OnDatagram()
{
    const std::uint8_t* pData = m_pHost->receivedData;
    const std::size_t uSize = m_pHost->receivedDataLength;
    const SystemAddress oWire = FromEnet(m_pHost->receivedAddress);
    OfflineDatagram oDatagram;
    switch (OfflineDatagram::Parse(pData, uSize, oDatagram))
    {
    case OfflineDatagram::E_PARSED:
        m_oTrace.Write(m_uWirePort, false, oWire, oDatagram.m_uId == ID_UNCONNECTED_PONG ? "pong" : "ping",
                       pData, uSize);
        OnOffline(oDatagram, oWire);
        return 1;
    case OfflineDatagram::E_MALFORMED:
        // Reported as handled, so ENet does not try to read a broken ping or pong as its own
        // protocol.
        m_oTrace.Write(m_uWirePort, false, oWire, "offline-bad", pData, uSize);
        return 1;
    case OfflineDatagram::E_NOT_OFFLINE:
        break;
    }
    m_oTrace.Write(m_uWirePort, false, oWire, "datagram", pData, uSize);
    const Time uNow = GetTime();
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        // Both sides are in ENet's form, so they compare without conversion.
        if (pSystem->m_pLink->address.host == m_pHost->receivedAddress.host &&
            pSystem->m_pLink->address.port == m_pHost->receivedAddress.port)
        {
            // Any datagram of the link counts as a sign of life, ENet's pings and acknowledgements
            // included, so an idle connection does not time out. Pings and pongs outside the links
            // returned above and do not count.
            pSystem->m_uLastReceive = uNow;
            pSystem->Count(ACTUAL_BYTES_RECEIVED, uNow, uSize);
        }
    }
    return 0;
}

void PeerTransport::OnOffline(const OfflineDatagram& oDatagram, const SystemAddress& oWire)
{
    if (oDatagram.m_uId == ID_UNCONNECTED_PONG)
    {
        // The user gets the id, the low 32 bits of the time with the highest byte first, then the
        // response. A time of 1000 becomes the bytes 0, 0, 3, 232.
        std::vector<std::uint8_t> vBytes = {ID_UNCONNECTED_PONG};
        for (int iShift = 24; iShift >= 0; iShift -= 8)
        {
            vBytes.push_back(static_cast<std::uint8_t>(oDatagram.m_uTime >> iShift));
        }
        vBytes.insert(vBytes.end(), oDatagram.m_pResponse, oDatagram.m_pResponse + oDatagram.m_uResponseSize);
        m_oIncoming.push_back(PacketAllocator::Make(vBytes.data(), vBytes.size(), ToGameAddress(oWire),
                                                    RakNetGUID(oDatagram.m_uGuid), false));
        return;
    }
    // The same test as in OnHello, so the answer matches what a connection attempt would meet.
    // With m_uMaxIncoming 0 it is true at once, since 0 >= 0.
    const bool bFull = CountConnected(true) >= m_oSettings.m_uMaxIncoming ||
                       CountConnected(false) >= m_oSettings.m_uMaxConnections;
    // Silence is the answer here; a plain ping gets its pong even when the peer is full.
    if (oDatagram.m_uId == ID_UNCONNECTED_PING_OPEN_CONNECTIONS && bFull)
    {
        return;
    }
    OfflineDatagram oPong;
    oPong.m_uId = ID_UNCONNECTED_PONG;
    oPong.m_uTime = oDatagram.m_uTime;
    oPong.m_uGuid = m_oSettings.m_oGuid.g;
    oPong.m_pResponse = m_oSettings.m_vOfflineResponse.data();
    oPong.m_uResponseSize = m_oSettings.m_vOfflineResponse.size();
    SendDatagram(oWire, oPong.Build(), "pong");
}

void PeerTransport::SendDatagram(const SystemAddress& oWire, const std::vector<std::uint8_t>& vBytes,
                                 const char* szKind)
{
    const ENetAddress oAddress = ToEnet(oWire);
    ENetBuffer oBuffer;
    // ENet's buffer takes a pointer to non-const data, though sending only reads it.
    oBuffer.data = const_cast<std::uint8_t*>(vBytes.data());
    oBuffer.dataLength = vBytes.size();
    // Uses the host's own socket, so replies come back to the port where Intercept sees them.
    enet_socket_send(m_pHost->socket, &oAddress, &oBuffer, 1);
    m_oTrace.Write(m_uWirePort, true, oWire, szKind, vBytes.data(), vBytes.size());
}

void PeerTransport::HandleEvent(const _ENetEvent& oEvent)
{
    switch (oEvent.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        OnLinkUp(oEvent.peer);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        OnLinkDown(oEvent.peer, oEvent.data);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        // OnData takes over the packet and frees it.
        OnData(oEvent.peer, oEvent.channelID, oEvent.packet);
        break;
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void PeerTransport::OnLinkUp(_ENetPeer* pLink)
{
    // A link that already carries a system was opened by Connect, and that side speaks first. One
    // without came from outside; this is why the pointer has to be cleared whenever a system goes,
    // as ENet reuses its slots.
    if (RemoteSystem* pSystem = FindByLink(pLink))
    {
        HandshakeMessage oHello;
        oHello.m_uId = ID_CONNECTION_HELLO;
        oHello.m_uGuid = m_oSettings.m_oGuid.g;
        oHello.m_sPassword = pSystem->m_sPassword;
        SendControl(*pSystem, oHello.Build());
        return;
    }
    const Time uNow = GetTime();
    // Until its hello is accepted this system is not counted as connected, and if the deadline
    // passes it is dropped without the user hearing of it.
    auto pSystem = std::make_unique<RemoteSystem>(pLink, ToGameAddress(FromEnet(pLink->address)), true,
                                                  uNow + s_uHelloWindowMs);
    pSystem->m_uLastReceive = uNow;
    pSystem->m_uTimeout = m_oSettings.m_uTimeout;
    pSystem->m_oQueue.SetBandwidthLimit(m_oSettings.m_uBandwidthLimit);
    pLink->data = pSystem.get();
    enet_peer_ping_interval(pLink, s_uPingIntervalMs);
    enet_peer_timeout(pLink, 0, m_oSettings.m_uTimeout + s_uTransportGraceMs,
                      m_oSettings.m_uTimeout + s_uTransportGraceMs);
    m_vSystems.push_back(std::move(pSystem));
}

void PeerTransport::OnLinkDown(_ENetPeer* pLink, std::uint32_t uData)
{
    RemoteSystem* pSystem = FindByLink(pLink);
    if (pSystem == nullptr)
    {
        return;
    }
    if (pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED)
    {
        // Systems that were closing or had not yet said hello go without a report, since the user
        // was either told already or never knew of them.
        Report(uData == s_uNoticeData ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST, *pSystem);
    }
    else if (pSystem->m_eState == RemoteSystem::E_STATE_CONNECTING)
    {
        Report(ID_CONNECTION_ATTEMPT_FAILED, *pSystem);
    }
    // Cleared before the system is freed, so that nothing finds it through the link afterwards.
    pLink->data = nullptr;
    std::erase_if(m_vSystems,
                  [pSystem](const std::unique_ptr<RemoteSystem>& p) { return p.get() == pSystem; });
}

void PeerTransport::OnData(_ENetPeer* pLink, std::uint8_t uChannel, _ENetPacket* pPacket)
{
    RemoteSystem* pSystem = FindByLink(pLink);
    const std::uint8_t* pData = pPacket->data;
    const std::size_t uSize = pPacket->dataLength;
    if (pSystem != nullptr && uChannel == s_uControlChannel)
    {
        OnControl(*pSystem, pData, uSize);
    }
    else if (pSystem != nullptr)
    {
        const Time uNow = GetTime();
        // Empty messages and ids kept for local use are dropped, so a remote system cannot produce
        // a packet that looks like one of this peer's notices.
        const bool bUsers = uSize > 0 && !IsLocalOnly(pData[0]);
        const bool bConnected = pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED;
        // ENet keeps order only within a channel, so user messages can overtake the welcome on the
        // control channel. Up to 256 are held back until OnWelcome; further ones are dropped.
        const bool bEarly = pSystem->m_eState == RemoteSystem::E_STATE_CONNECTING &&
                            pSystem->m_vEarlyPackets.size() < s_uMaxEarlyPackets;
        m_oTrace.Write(m_uWirePort, false, FromEnet(pLink->address),
                       uChannel < s_uChannelCount ? s_aMessageKinds[uChannel] : "msg", pData, uSize);
        LogMessage(pSystem->m_oAddress, uSize, false);
        pSystem->Count(bUsers && bConnected ? USER_MESSAGE_BYTES_RECEIVED_PROCESSED
                                            : USER_MESSAGE_BYTES_RECEIVED_IGNORED,
                       uNow, uSize);
        if (bUsers && (bConnected || bEarly))
        {
            Packet* pMessage =
                PacketAllocator::Make(pData, uSize, pSystem->m_oAddress, pSystem->m_oGuid, false);
            (bConnected ? m_oIncoming.push_back(pMessage) : pSystem->m_vEarlyPackets.push_back(pMessage));
        }
    }
    // Reached on every path, also when the link has no system.
    enet_packet_destroy(pPacket);
}

void PeerTransport::OnControl(RemoteSystem& oSystem, const std::uint8_t* pData, std::size_t uSize)
{
    HandshakeMessage oMessage;
    if (!HandshakeMessage::Parse(pData, uSize, oMessage))
    {
        oSystem.Count(USER_MESSAGE_BYTES_RECEIVED_IGNORED, GetTime(), uSize);
        return;
    }
    // A message counts only in the state that expects it. A second hello on a connected link, for
    // example, matches no branch and changes nothing.
    if (oSystem.m_eState == RemoteSystem::E_STATE_AWAITING_HELLO && oMessage.m_uId == ID_CONNECTION_HELLO)
    {
        OnHello(oSystem, oMessage);
    }
    else if (oSystem.m_eState == RemoteSystem::E_STATE_CONNECTING && oMessage.m_uId == ID_CONNECTION_WELCOME)
    {
        OnWelcome(oSystem, oMessage);
    }
    else if (oSystem.m_eState == RemoteSystem::E_STATE_CONNECTING && oMessage.m_uId == ID_CONNECTION_REFUSED)
    {
        OnRefused(oSystem, oMessage);
    }
}

void PeerTransport::OnHello(RemoteSystem& oSystem, const HandshakeMessage& oHello)
{
    const RakNetGUID oGuid(oHello.m_uGuid);
    std::uint8_t uReason = 0;
    // The order of the tests decides which reason is sent when several apply: a wrong password is
    // reported before a full peer. The first test catches a peer that reached itself.
    if (oGuid == m_oSettings.m_oGuid || oGuid == UNASSIGNED_RAKNET_GUID)
    {
        uReason = ID_CONNECTION_ATTEMPT_FAILED;
    }
    else if (oHello.m_sPassword != m_oSettings.m_sIncomingPassword)
    {
        uReason = ID_INVALID_PASSWORD;
    }
    else if (Find(oGuid) != nullptr)
    {
        uReason = ID_ALREADY_CONNECTED;
    }
    else if (CountConnected(true) >= m_oSettings.m_uMaxIncoming ||
             CountConnected(false) >= m_oSettings.m_uMaxConnections)
    {
        uReason = ID_NO_FREE_INCOMING_CONNECTIONS;
    }
    // 0 stands for accepted, so the ids used as reasons must not be 0.
    if (uReason != 0)
    {
        Refuse(oSystem, uReason);
        return;
    }
    // The guid is set before Report, which copies it into the notice. The system became connected
    // only after the counts above, so it was not counted against itself.
    oSystem.m_oGuid = oGuid;
    oSystem.m_eState = RemoteSystem::E_STATE_CONNECTED;
    oSystem.m_uConnectedAt = oSystem.m_uLastReceive = GetTime();
    HandshakeMessage oWelcome;
    oWelcome.m_uId = ID_CONNECTION_WELCOME;
    oWelcome.m_uGuid = m_oSettings.m_oGuid.g;
    SendControl(oSystem, oWelcome.Build());
    Report(ID_NEW_INCOMING_CONNECTION, oSystem);
}

void PeerTransport::OnWelcome(RemoteSystem& oSystem, const HandshakeMessage& oWelcome)
{
    const RakNetGUID oGuid(oWelcome.m_uGuid);
    // A second link to a system already connected is not another connection.
    if (oGuid == m_oSettings.m_oGuid || oGuid == UNASSIGNED_RAKNET_GUID || Find(oGuid) != nullptr)
    {
        enet_peer_disconnect(oSystem.m_pLink, 0);
        oSystem.m_eState = RemoteSystem::E_STATE_CLOSING;
        oSystem.m_uDeadline = GetTime() + s_uClosingWindowMs;
        return;
    }
    oSystem.m_oGuid = oGuid;
    oSystem.m_eState = RemoteSystem::E_STATE_CONNECTED;
    oSystem.m_uConnectedAt = oSystem.m_uLastReceive = GetTime();
    // Connect may have allowed more for a long window. With a window of 30000 and a timeout of
    // 10000, ENet's limit falls from 40000 to 20000 ms.
    enet_peer_timeout(oSystem.m_pLink, 0, oSystem.m_uTimeout + s_uTransportGraceMs,
                      oSystem.m_uTimeout + s_uTransportGraceMs);
    // Queued before the early packets, so the user learns of the connection before seeing its
    // messages.
    Report(ID_CONNECTION_REQUEST_ACCEPTED, oSystem);
    for (Packet* pPacket : oSystem.m_vEarlyPackets)
    {
        // The guid was not known when these packets arrived, so it and the index are filled in
        // now.
        pPacket->guid = oGuid;
        pPacket->guid.systemIndex = pPacket->systemAddress.systemIndex = oSystem.m_pLink->incomingPeerID;
        m_oIncoming.push_back(pPacket);
    }
    // The packets belong to the incoming queue from here on.
    oSystem.m_vEarlyPackets.clear();
}

// An 18 about a system this peer is connected to is a crossed second link, not news for the user.
void PeerTransport::OnRefused(RemoteSystem& oSystem, const HandshakeMessage& oRefusal)
{
    const RakNetGUID oGuid(oRefusal.m_uGuid);
    if (oRefusal.m_uReason != ID_ALREADY_CONNECTED || Find(oGuid) == nullptr)
    {
        SystemAddress oAddress = oSystem.m_oAddress;
        m_oIncoming.push_back(PacketAllocator::MakeNotice(oRefusal.m_uReason, oAddress, oGuid));
    }
    enet_peer_disconnect(oSystem.m_pLink, 0);
    // In this state OnLinkDown stays silent, so the refusal is not followed by a second notice of
    // a failed attempt.
    oSystem.m_eState = RemoteSystem::E_STATE_CLOSING;
    oSystem.m_uDeadline = GetTime() + s_uClosingWindowMs;
}

void PeerTransport::Refuse(RemoteSystem& oSystem, std::uint8_t uReason)
{
    HandshakeMessage oRefusal;
    oRefusal.m_uId = ID_CONNECTION_REFUSED;
    oRefusal.m_uReason = uReason;
    // The refused side uses this guid to see whether it is already connected to this peer.
    oRefusal.m_uGuid = m_oSettings.m_oGuid.g;
    SendControl(oSystem, oRefusal.Build());
    // The delayed form is needed, since an immediate disconnect would discard the refusal just
    // queued.
    enet_peer_disconnect_later(oSystem.m_pLink, 0);
    oSystem.m_eState = RemoteSystem::E_STATE_CLOSING;
    oSystem.m_uDeadline = GetTime() + s_uClosingWindowMs;
}

void PeerTransport::SendControl(RemoteSystem& oSystem, const std::vector<std::uint8_t>& vBytes)
{
    ENetPacket* pPacket = enet_packet_create(vBytes.data(), vBytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet only if the send succeeds; otherwise it must be freed here.
    if (enet_peer_send(oSystem.m_pLink, s_uControlChannel, pPacket) != 0)
    {
        enet_packet_destroy(pPacket);
    }
    m_oTrace.Write(m_uWirePort, true, FromEnet(oSystem.m_pLink->address), s_aMessageKinds[s_uControlChannel],
                   vBytes.data(), vBytes.size());
    enet_host_flush(m_pHost);
}

void PeerTransport::CheckDeadlines(Time uNow)
{
    // Goes backwards because Drop erases entry i. If entry 1 of 3 goes, the old entry 2 moves into
    // its place, but it has been looked at already.
    for (std::size_t i = m_vSystems.size(); i-- > 0;)
    {
        RemoteSystem& oSystem = *m_vSystems[i];
        const bool bConnected = oSystem.m_eState == RemoteSystem::E_STATE_CONNECTED;
        // Silence of exactly the timeout is still accepted: with 10000, the connection is lost at
        // 10001 ms.
        if (bConnected && uNow - oSystem.m_uLastReceive > oSystem.m_uTimeout)
        {
            // Has to precede Drop, which destroys the system the notice is made from.
            Report(ID_CONNECTION_LOST, oSystem);
            Drop(oSystem);
        }
        else if (!bConnected && uNow >= oSystem.m_uDeadline)
        {
            if (oSystem.m_eState == RemoteSystem::E_STATE_CONNECTING)
            {
                Report(ID_CONNECTION_ATTEMPT_FAILED, oSystem);
            }
            Drop(oSystem);
        }
    }
}

void PeerTransport::HandOver(RemoteSystem& oSystem, Time uNow)
{
    if (oSystem.m_oQueue.IsEmpty())
    {
        return;
    }
    OutgoingQueue::FlushContext oContext;
    oContext.m_uNow = uNow;
    oContext.m_pSimulator = m_oSimulator.IsActive() ? &m_oSimulator : nullptr;
    // Twice the round trip, but at least 50 ms: a round trip of 20 gives 50, one of 80 gives 160.
    oContext.m_uResendDelay = std::max<Time>(2 * oSystem.m_pLink->roundTripTime, s_uMinResendDelayMs);
    oContext.m_uUnreliableTimeout = m_oSettings.m_uUnreliableTimeout;
    // Both callbacks refer to oSystem and are meant for the one Flush below, so the context must
    // not be kept.
    oContext.m_fnSend = [this, &oSystem, uNow](const OutgoingMessage& oMessage)
    {
        const std::vector<std::uint8_t>& vBytes = *oMessage.m_pBytes;
        // Without a flag ENet delivers unreliably but discards a packet older than one already
        // delivered on its channel, as UNRELIABLE_SEQUENCED needs. UNSEQUENCED lifts that rule for
        // plain UNRELIABLE.
        const enet_uint32 uFlags = IsReliable(oMessage.m_eReliability)          ? ENET_PACKET_FLAG_RELIABLE
                                   : oMessage.m_uChannel == s_uUnorderedChannel ? ENET_PACKET_FLAG_UNSEQUENCED
                                                                                : 0;
        ENetPacket* pPacket = enet_packet_create(vBytes.data(), vBytes.size(), uFlags);
        if (enet_peer_send(oSystem.m_pLink, oMessage.m_uChannel, pPacket) != 0)
        {
            enet_packet_destroy(pPacket);
        }
        m_oTrace.Write(m_uWirePort, true, FromEnet(oSystem.m_pLink->address),
                       s_aMessageKinds[oMessage.m_uChannel], vBytes.data(), vBytes.size());
        LogMessage(oSystem.m_oAddress, vBytes.size(), true);
        oSystem.Count(USER_MESSAGE_BYTES_SENT, uNow, vBytes.size());
        oSystem.Count(ACTUAL_BYTES_SENT, uNow, vBytes.size() + s_uFramingBytes);
        oSystem.CountHandOver(uNow, false);
    };
    oContext.m_fnLost = [&oSystem, uNow](const OutgoingMessage& oMessage, bool bResent)
    {
        oSystem.CountHandOver(uNow, true);
        // A lost message of 200 bytes adds 200 when it is to be sent again and 0 when it is given
        // up.
        oSystem.Count(USER_MESSAGE_BYTES_RESENT, uNow, bResent ? oMessage.m_pBytes->size() : 0);
    };
    oSystem.m_oQueue.Flush(oContext);
}

void PeerTransport::LogMessage(const SystemAddress& oRemote, std::size_t uBytes, bool bSend) const
{
    if (m_vLoggers.empty())
    {
        return;
    }
    InternalPacket oPacket;
    // The loggers expect bits: 100 bytes are logged as 800. The packet lives on the stack, so a
    // logger must not keep the pointer.
    oPacket.dataBitLength = static_cast<BitSize_t>(uBytes * 8);
    for (PacketLogger* pLogger : m_vLoggers)
    {
        pLogger->OnInternalPacket(&oPacket, 0, oRemote, GetTimeMS(), bSend);
    }
}

void PeerTransport::Report(std::uint8_t uId, const RemoteSystem& oSystem)
{
    SystemAddress oAddress = oSystem.m_oAddress;
    RakNetGUID oGuid = oSystem.m_oGuid;
    // The index is ENet's slot number of the link, so the link must still be there when this is
    // called. It goes into the copies and leaves the system as it was.
    oAddress.systemIndex = oGuid.systemIndex = oSystem.m_pLink->incomingPeerID;
    m_oIncoming.push_back(PacketAllocator::MakeNotice(uId, oAddress, oGuid));
}

// Cuts the link without telling the far side, which notices only through its own timeout. ENet
// raises no event for it either, so a caller that wants a notice must call Report first. The
// reference is dead afterwards.
void PeerTransport::Drop(RemoteSystem& oSystem)
{
    oSystem.m_pLink->data = nullptr;
    enet_peer_reset(oSystem.m_pLink);
    const RemoteSystem* pSystem = &oSystem;
    std::erase_if(m_vSystems,
                  [pSystem](const std::unique_ptr<RemoteSystem>& p) { return p.get() == pSystem; });
}

RemoteSystem* PeerTransport::FindByLink(const _ENetPeer* pLink) const
{
    return static_cast<RemoteSystem*>(pLink->data);
}

// A guid, if given, decides alone and the address is ignored. A target with neither matches
// nothing. Unless bAny is set, only connected systems are found.
RemoteSystem* PeerTransport::Find(const AddressOrGUID& oTarget, bool bAny) const
{
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        const bool bMatch = oTarget.rakNetGuid != UNASSIGNED_RAKNET_GUID
                                ? pSystem->m_oGuid == oTarget.rakNetGuid
                                : oTarget.systemAddress != UNASSIGNED_SYSTEM_ADDRESS &&
                                      pSystem->m_oAddress == oTarget.systemAddress;
        if (bMatch && (bAny || pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED))
        {
            return pSystem.get();
        }
    }
    return nullptr;
}

std::vector<RemoteSystem*> PeerTransport::GetConnected() const
{
    std::vector<RemoteSystem*> vConnected;
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        if (pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED)
        {
            vConnected.push_back(pSystem.get());
        }
    }
    // Oldest connection first; those made in the same millisecond keep their order in m_vSystems.
    std::stable_sort(vConnected.begin(), vConnected.end(),
                     [](const RemoteSystem* a, const RemoteSystem* b)
                     { return a->m_uConnectedAt < b->m_uConnectedAt; });
    return vConnected;
}

// Links still waiting for a hello, connecting or closing are not counted, so the limits apply to
// finished connections.
std::uint16_t PeerTransport::CountConnected(bool bIncomingOnly) const
{
    return static_cast<std::uint16_t>(std::count_if(
        m_vSystems.begin(), m_vSystems.end(),
        [bIncomingOnly](const std::unique_ptr<RemoteSystem>& p)
        { return p->m_eState == RemoteSystem::E_STATE_CONNECTED && (!bIncomingOnly || p->m_bIncoming); }));
}

SystemAddress PeerTransport::GetBoundAddress() const
{
    if (m_pHost == nullptr)
    {
        return UNASSIGNED_SYSTEM_ADDRESS;
    }
    // The port comes from m_uWirePort, which holds the real one even after binding to port 0, and
    // is given as a game port.
    return SystemAddress(ENET_NET_TO_HOST_32(m_pHost->address.host),
                         m_oSettings.m_oEnvironment.ToGamePort(m_uWirePort));
}

std::uint32_t PeerTransport::GetRoundTrip(const RemoteSystem& oSystem, RoundTrip eKind) const
{
    const ENetPeer& oLink = *oSystem.m_pLink;
    const std::uint32_t uMeasured = eKind == E_ROUND_TRIP_LAST     ? oLink.lastRoundTripTime
                                    : eKind == E_ROUND_TRIP_LOWEST ? oLink.lowestRoundTripTime
                                                                   : oLink.roundTripTime;
    // The simulated part is added only for the caller; HandOver works with ENet's own measurement.
    return uMeasured + m_oSimulator.GetExtraPing();
}

// To be called after the setting changes: new links read it when they are made, existing queues
// keep the old limit until then.
void PeerTransport::ApplyBandwidthLimit()
{
    for (const std::unique_ptr<RemoteSystem>& pSystem : m_vSystems)
    {
        pSystem->m_oQueue.SetBandwidthLimit(m_oSettings.m_uBandwidthLimit);
    }
}

void PeerTransport::SetTimeout(RemoteSystem* pSystem, TimeMS uTimeout)
{
    for (const std::unique_ptr<RemoteSystem>& p : m_vSystems)
    {
        // Null means all present systems. Later links take their timeout from the settings
        // instead.
        if (pSystem == nullptr || p.get() == pSystem)
        {
            p->m_uTimeout = uTimeout;
            // ENet's limit moves along, so that it stays the grace period behind the peer's own.
            enet_peer_timeout(p->m_pLink, 0, p->m_uTimeout + s_uTransportGraceMs,
                              p->m_uTimeout + s_uTransportGraceMs);
        }
    }
}

// Translates only the port; the address is the same in both views.
SystemAddress PeerTransport::ToGameAddress(const SystemAddress& oWire) const
{
    return SystemAddress(oWire.GetBinaryAddress(), m_oSettings.m_oEnvironment.ToGamePort(oWire.GetPort()));
}

} // namespace RakNet
