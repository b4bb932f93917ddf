/*
 * Runs a peer on top of its transport: the transport appends packets to the incoming queue, and
 * Receive services it, updates the plugins, then offers them each packet before the user gets it.
 * Settings, queue and logger list are shared with the transport by reference, so they must stay in
 * place as long as it lives. Startup has to succeed before Connect, Send or Receive do anything,
 * and Shutdown frees what is still queued. Systems belong to the transport and are looked up anew
 * in each call, by address, GUID or index, because they may be gone by the next one.
 */
#include "Platform/RakNet/RakPeerInterface.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/OfflineDatagram.h"
#include "Platform/RakNet/PacketAllocator.h"
#include "Platform/RakNet/PacketLogger.h"
#include "Platform/RakNet/PeerTransport.h"
#include "Platform/RakNet/PluginInterface2.h"

#include <algorithm>

namespace RakNet
{

namespace
{

// Every peer made in the process counts: with a seed, the n-th one gets the n-th GUID of the seed.
std::uint64_t s_uPeersMade = 0;

// Adds one connection to a running sum. Counts and buffers add up and a flag is set once one
// connection sets it, but loss takes the worst connection, as fractions cannot be added: 0.1 and
// 0.3 give 0.3. The start time and the bandwidth limit are not touched; GetStatistics fills in the
// limit afterwards.
void AddStatistics(const RakNetStatistics& oOne, RakNetStatistics& oSum)
{
    for (int i = 0; i < RNS_PER_SECOND_METRICS_COUNT; ++i)
    {
        oSum.valueOverLastSecond[i] += oOne.valueOverLastSecond[i];
        oSum.runningTotal[i] += oOne.runningTotal[i];
    }
    for (int i = 0; i < NUMBER_OF_PRIORITIES; ++i)
    {
        oSum.messageInSendBuffer[i] += oOne.messageInSendBuffer[i];
        oSum.bytesInSendBuffer[i] += oOne.bytesInSendBuffer[i];
    }
    oSum.isLimitedByCongestionControl |= oOne.isLimitedByCongestionControl;
    oSum.isLimitedByOutgoingBandwidthLimit |= oOne.isLimitedByOutgoingBandwidthLimit;
    oSum.packetlossLastSecond = std::max(oSum.packetlossLastSecond, oOne.packetlossLastSecond);
    oSum.packetlossTotal = std::max(oSum.packetlossTotal, oOne.packetlossTotal);
}

} // namespace

RakPeerInterface::RakPeerInterface()
{
    m_oSettings.m_oEnvironment = NetEnvironment::Read();
    // The first peer passes 0, the second 1; destroying a peer does not give its number back.
    std::uint64_t uGuid = m_oSettings.m_oEnvironment.DrawGuid(s_uPeersMade++);
    // A draw equal to the unassigned value would make this peer look like no peer, so it becomes
    // 0.
    m_oSettings.m_oGuid = RakNetGUID(uGuid == UNASSIGNED_RAKNET_GUID.g ? 0 : uGuid);
    m_pTransport = std::make_unique<PeerTransport>(m_oSettings, m_oIncoming, m_vLoggers);
}

// Shutdown comes first, while the plugins can still reach the peer from their hooks. Plugins are
// not owned: they live on with their peer pointer cleared, and OnDetach is not called for them.
RakPeerInterface::~RakPeerInterface()
{
    Shutdown(0);
    for (PluginInterface2* pPlugin : m_vPlugins)
    {
        pPlugin->SetRakPeerInterface(nullptr);
    }
}

// Makes a new peer at each call; the caller owns it and ends it with DestroyInstance.
RakPeerInterface* RakPeerInterface::GetInstance()
{
    return new RakPeerInterface;
}

void RakPeerInterface::DestroyInstance(RakPeerInterface* pPeer)
{
    delete pPeer;
}

// The arguments are checked before a setting is changed, so a call refused for them leaves the
// peer as it was. Only the first descriptor is used.
StartupResult RakPeerInterface::Startup(unsigned int uMaxConnections, SocketDescriptor* pDescriptors,
                                        unsigned int uCount, int)
{
    if (IsActive())
    {
        return RAKNET_ALREADY_STARTED;
    }
    if (pDescriptors == nullptr || uCount == 0)
    {
        return INVALID_SOCKET_DESCRIPTORS;
    }
    // The limit is kept in 16 bits: 65535 is the highest that fits, and 65536 would be cut to 0.
    if (uMaxConnections == 0 || uMaxConnections > 0xFFFF)
    {
        return INVALID_MAX_CONNECTIONS;
    }
    // Read again at each start, so it can differ from what the constructor saw; the GUID drawn
    // there stays.
    m_oSettings.m_oEnvironment = NetEnvironment::Read();
    m_oSettings.m_uMaxConnections = static_cast<std::uint16_t>(uMaxConnections);
    switch (m_pTransport->Start(pDescriptors[0]))
    {
    case PeerTransport::E_PORT_IN_USE:
        return SOCKET_PORT_ALREADY_IN_USE;
    case PeerTransport::E_FAILED:
        return SOCKET_FAILED_TO_BIND;
    case PeerTransport::E_STARTED:
        break;
    }
    // Reached only when the transport has started; after a failed start the plugins hear nothing.
    for (PluginInterface2* pPlugin : m_vPlugins)
    {
        pPlugin->OnRakPeerStartup();
    }
    return RAKNET_STARTED;
}

bool RakPeerInterface::IsActive() const
{
    return m_pTransport->IsActive();
}

void RakPeerInterface::Shutdown(unsigned int uBlockDurationMs, unsigned char, PacketPriority)
{
    if (!IsActive())
    {
        // PushBackPacket works on a peer that is not started too, so there can be packets to free
        // here.
        FreeQueuedPackets();
        return;
    }
    // The plugins are told before Stop, while the systems still exist and their address and GUID
    // can be read. Attempts not yet connected are not in this list and give no call.
    for (RemoteSystem* pSystem : m_pTransport->GetConnected())
    {
        for (PluginInterface2* pPlugin : m_vPlugins)
        {
            pPlugin->OnClosedConnection(pSystem->m_oAddress, pSystem->m_oGuid, LCR_CLOSED_BY_USER);
        }
    }
    m_pTransport->Stop(uBlockDurationMs);
    // Freed after Stop, so that packets queued while it waited go as well. Packets the user has
    // already taken are out of the queue and remain the user's to free.
    FreeQueuedPackets();
    for (PluginInterface2* pPlugin : m_vPlugins)
    {
        pPlugin->OnRakPeerShutdown();
    }
}

void RakPeerInterface::SetMaximumIncomingConnections(unsigned short uCount)
{
    m_oSettings.m_uMaxIncoming = uCount;
}

unsigned short RakPeerInterface::NumberOfConnections() const
{
    return m_pTransport->CountConnected(false);
}

void RakPeerInterface::SetIncomingPassword(const char* pPassword, int iLength)
{
    // Built from pointer and length, so a password may contain zero bytes; null or a length of 0
    // or less clears it.
    m_oSettings.m_sIncomingPassword =
        pPassword != nullptr && iLength > 0 ? std::string(pPassword, static_cast<std::size_t>(iLength)) : "";
}

void RakPeerInterface::SetTimeoutTime(TimeMS uTimeMs, const SystemAddress& oTarget)
{
    // The unassigned address changes the default and every present system, so it also replaces a
    // time-out set earlier for a single one. Any other address changes just that system, and is
    // ignored if it is not connected.
    if (oTarget == UNASSIGNED_SYSTEM_ADDRESS)
    {
        m_oSettings.m_uTimeout = uTimeMs;
        m_pTransport->SetTimeout(nullptr, uTimeMs);
    }
    else if (RemoteSystem* pSystem = m_pTransport->Find(oTarget))
    {
        m_pTransport->SetTimeout(pSystem, uTimeMs);
    }
}

TimeMS RakPeerInterface::GetTimeoutTime(const SystemAddress& oTarget) const
{
    const RemoteSystem* pSystem = m_pTransport->Find(oTarget);
    // An address that is not connected gets the default.
    return pSystem != nullptr ? pSystem->m_uTimeout : m_oSettings.m_uTimeout;
}

// Only starts an attempt: a started one ends later in a packet from Receive, accepted or failed.
// Other results mean that this call began nothing.
ConnectionAttemptResult RakPeerInterface::Connect(const char* szHost, unsigned short uPort,
                                                  const char* pPassword, int iPasswordLength, void*,
                                                  unsigned int, unsigned int uAttemptCount,
                                                  unsigned int uAttemptIntervalMs, TimeMS)
{
    if (szHost == nullptr || uPort == 0 || !IsActive())
    {
        return INVALID_PARAMETER;
    }
    const std::string sPassword = pPassword != nullptr && iPasswordLength > 0
                                      ? std::string(pPassword, static_cast<std::size_t>(iPasswordLength))
                                      : "";
    // The transport takes one window for the whole attempt: 6 attempts 500 ms apart give 3000 ms.
    // A count or interval of 0 is taken as 1, so the window is not empty.
    const TimeMS uWindow = std::max(uAttemptCount, 1u) * std::max(uAttemptIntervalMs, 1u);
    switch (m_pTransport->Connect(szHost, uPort, sPassword, uWindow))
    {
    case PeerTransport::E_ATTEMPT_STARTED:
        return CONNECTION_ATTEMPT_STARTED;
    case PeerTransport::E_BAD_ADDRESS:
        return CANNOT_RESOLVE_DOMAIN_NAME;
    case PeerTransport::E_ALREADY_CONNECTED:
        return ALREADY_CONNECTED_TO_ENDPOINT;
    case PeerTransport::E_ATTEMPT_IN_PROGRESS:
        return CONNECTION_ATTEMPT_ALREADY_IN_PROGRESS;
    // Having no free link shares its result with bad arguments, so a caller cannot tell them
    // apart.
    case PeerTransport::E_NO_FREE_LINK:
        break;
    }
    return INVALID_PARAMETER;
}

void RakPeerInterface::CloseConnection(const AddressOrGUID& oTarget, bool bSendDisconnectionNotification,
                                       unsigned char, PacketPriority)
{
    // Passing true also finds systems that are not connected, so this call can cancel an attempt
    // too.
    RemoteSystem* pSystem = m_pTransport->Find(oTarget, true);
    if (pSystem == nullptr)
    {
        return;
    }
    // Only a standing connection is reported to the plugins: an attempt was never one, and a
    // system already closing must not be reported twice. The calls come before Close, while the
    // system's address and GUID can still be read.
    if (pSystem->m_eState == RemoteSystem::E_STATE_CONNECTED)
    {
        for (PluginInterface2* pPlugin : m_vPlugins)
        {
            pPlugin->OnClosedConnection(pSystem->m_oAddress, pSystem->m_oGuid, LCR_CLOSED_BY_USER);
        }
    }
    m_pTransport->Close(*pSystem, bSendDisconnectionNotification);
}

ConnectionState RakPeerInterface::GetConnectionState(const AddressOrGUID& oTarget) const
{
    const RemoteSystem* pSystem = m_pTransport->Find(oTarget, true);
    if (pSystem == nullptr)
    {
        return IS_NOT_CONNECTED;
    }
    switch (pSystem->m_eState)
    {
    case RemoteSystem::E_STATE_CONNECTED:
        return IS_CONNECTED;
    case RemoteSystem::E_STATE_CLOSING:
        return IS_DISCONNECTING;
    // Both handshake states read as connecting, whichever side began.
    case RemoteSystem::E_STATE_CONNECTING:
    case RemoteSystem::E_STATE_AWAITING_HELLO:
        break;
    }
    return IS_CONNECTING;
}

// The count goes in as the room in the array and comes out as the entries filled: three
// connections and room for two give 2. With a null array it comes out as the number of
// connections, so a caller can ask for the size first. When the result is false the count is left
// as it was.
bool RakPeerInterface::GetConnectionList(SystemAddress* pAddresses, unsigned short* pCount) const
{
    if (pCount == nullptr || !IsActive())
    {
        return false;
    }
    const std::vector<RemoteSystem*> vConnected = m_pTransport->GetConnected();
    unsigned short uFilled = 0;
    for (; pAddresses != nullptr && uFilled < *pCount && uFilled < vConnected.size(); ++uFilled)
    {
        pAddresses[uFilled] = vConnected[uFilled]->m_oAddress;
    }
    *pCount = pAddresses != nullptr ? uFilled : static_cast<unsigned short>(vConnected.size());
    return true;
}

// The target changes meaning with the broadcast flag: without it, the one system to reach; with
// it, the one to leave out, or none if undefined.
std::vector<RemoteSystem*> RakPeerInterface::GetTargets(const AddressOrGUID& oTarget, bool bBroadcast) const
{
    if (!bBroadcast)
    {
        RemoteSystem* pSystem = m_pTransport->Find(oTarget);
        return pSystem != nullptr ? std::vector<RemoteSystem*>{pSystem} : std::vector<RemoteSystem*>{};
    }
    std::vector<RemoteSystem*> vTargets = m_pTransport->GetConnected();
    if (!oTarget.IsUndefined())
    {
        // Find gives null for a system that is not connected; null matches no entry, so everyone
        // stays in.
        std::erase(vTargets, m_pTransport->Find(oTarget));
    }
    return vTargets;
}

// Returns 0 when the arguments are refused or the peer is not started, otherwise a receipt number.
// The number does not prove that someone was reached: a target that is not connected still gets
// one.
std::uint32_t RakPeerInterface::Send(const char* pData, int iLength, PacketPriority ePriority,
                                     PacketReliability eReliability, char cOrderingChannel,
                                     const AddressOrGUID& oTarget, bool bBroadcast,
                                     std::uint32_t uForceReceiptNumber)
{
    // An enum variable can hold a value outside its named ones, so both ends of each range are
    // checked.
    if (pData == nullptr || iLength <= 0 || !IsActive() || ePriority < IMMEDIATE_PRIORITY ||
        ePriority >= NUMBER_OF_PRIORITIES || eReliability < UNRELIABLE ||
        eReliability >= NUMBER_OF_RELIABILITIES)
    {
        return 0;
    }
    const auto* pBytes = reinterpret_cast<const std::uint8_t*>(pData);
    // One copy of the bytes is shared by all targets and goes when its last holder lets go, so a
    // broadcast copies once and the caller may reuse its buffer on return.
    auto pMessage = std::make_shared<const std::vector<std::uint8_t>>(pBytes, pBytes + iLength);
    for (RemoteSystem* pSystem : GetTargets(oTarget, bBroadcast))
    {
        m_pTransport->Send(*pSystem, pMessage, ePriority, eReliability, cOrderingChannel);
    }
    // A forced number is returned as given and does not advance the counter.
    const std::uint32_t uReceipt = uForceReceiptNumber != 0 ? uForceReceiptNumber : m_uNextReceipt++;
    // 0 means refused, so a counter that wraps round to 0 is moved on to 1.
    m_uNextReceipt += m_uNextReceipt == 0 ? 1 : 0;
    return uReceipt;
}

std::uint32_t RakPeerInterface::Send(const BitStream* pStream, PacketPriority ePriority,
                                     PacketReliability eReliability, char cOrderingChannel,
                                     const AddressOrGUID& oTarget, bool bBroadcast,
                                     std::uint32_t uForceReceiptNumber)
{
    if (pStream == nullptr)
    {
        return 0;
    }
    // The other overload does the checks, so a stream with no bytes used returns 0 there.
    return Send(reinterpret_cast<const char*>(pStream->GetData()),
                static_cast<int>(pStream->GetNumberOfBytesUsed()), ePriority, eReliability, cOrderingChannel,
                oTarget, bBroadcast, uForceReceiptNumber);
}

// Hands out at most one packet per call, and the user owns it until DeallocatePacket. Null means
// the queue has run empty, so a user calls until null to take everything.
Packet* RakPeerInterface::Receive()
{
    if (!IsActive())
    {
        return nullptr;
    }
    m_pTransport->Service();
    for (PluginInterface2* pPlugin : m_vPlugins)
    {
        pPlugin->Update();
    }
    // Goes on past packets the plugins stop, so a stopped one does not end the user's reading
    // early. A packet pushed back by a plugin meanwhile can come up again in this same call.
    while (Packet* pPacket = PopPacket())
    {
        CallConnectionHooks(pPacket);
        PluginReceiveResult eResult = RR_CONTINUE_PROCESSING;
        // Goes by index and rereads the size, because OnReceive may attach a plugin and so move
        // the vector's storage, which would break an iterator.
        for (std::size_t i = 0; i < m_vPlugins.size() && eResult == RR_CONTINUE_PROCESSING; ++i)
        {
            eResult = m_vPlugins[i]->OnReceive(pPacket);
        }
        if (eResult == RR_CONTINUE_PROCESSING)
        {
            return pPacket;
        }
        // RR_STOP_PROCESSING matches neither test: the packet is left alone, as the plugin holds
        // it now.
        if (eResult == RR_STOP_PROCESSING_AND_DEALLOCATE)
        {
            DeallocatePacket(pPacket);
        }
    }
    return nullptr;
}

// Takes the packet out of the queue, so FreeQueuedPackets no longer covers it and whoever receives
// it must free it or pass it on.
Packet* RakPeerInterface::PopPacket()
{
    if (m_oIncoming.empty())
    {
        return nullptr;
    }
    Packet* pPacket = m_oIncoming.front();
    m_oIncoming.pop_front();
    return pPacket;
}

void RakPeerInterface::CallConnectionHooks(Packet* pPacket)
{
    // Only packets marked as made locally are notices; a remote system's message may start with
    // the same byte and must not set off the hooks. The length test keeps the read of the first
    // byte within the data.
    if (!pPacket->wasGeneratedLocally || pPacket->length == 0)
    {
        return;
    }
    for (PluginInterface2* pPlugin : m_vPlugins)
    {
        switch (pPacket->data[0])
        {
        case ID_CONNECTION_REQUEST_ACCEPTED:
        case ID_NEW_INCOMING_CONNECTION:
            // The last argument is true when the other side opened the connection, false when this
            // peer did.
            pPlugin->OnNewConnection(pPacket->systemAddress, pPacket->guid,
                                     pPacket->data[0] == ID_NEW_INCOMING_CONNECTION);
            break;
        case ID_DISCONNECTION_NOTIFICATION:
            pPlugin->OnClosedConnection(pPacket->systemAddress, pPacket->guid,
                                        LCR_DISCONNECTION_NOTIFICATION);
            break;
        case ID_CONNECTION_LOST:
            pPlugin->OnClosedConnection(pPacket->systemAddress, pPacket->guid, LCR_CONNECTION_LOST);
            break;
        case ID_CONNECTION_ATTEMPT_FAILED:
            pPlugin->OnFailedConnectionAttempt(pPacket, FCAR_CONNECTION_ATTEMPT_FAILED);
            break;
        case ID_ALREADY_CONNECTED:
            pPlugin->OnFailedConnectionAttempt(pPacket, FCAR_ALREADY_CONNECTED);
            break;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            pPlugin->OnFailedConnectionAttempt(pPacket, FCAR_NO_FREE_INCOMING_CONNECTIONS);
            break;
        case ID_INVALID_PASSWORD:
            pPlugin->OnFailedConnectionAttempt(pPacket, FCAR_INVALID_PASSWORD);
            break;
        default:
            break;
        }
    }
}

void RakPeerInterface::DeallocatePacket(Packet* pPacket)
{
    PacketAllocator::Free(pPacket);
}

// Needs no started peer, so a packet can be built at any time.
Packet* RakPeerInterface::AllocatePacket(unsigned int uDataSize)
{
    return PacketAllocator::Allocate(uDataSize);
}

// From here the queue holds the packet, and Shutdown frees it if nobody takes it first. At the
// head it is the next one out, so pushing A and then B there gives B before A; at the tail it
// waits behind all others.
void RakPeerInterface::PushBackPacket(Packet* pPacket, bool bPushAtHead)
{
    if (pPacket == nullptr)
    {
        return;
    }
    (bPushAtHead ? m_oIncoming.push_front(pPacket) : m_oIncoming.push_back(pPacket));
}

void RakPeerInterface::FreeQueuedPackets()
{
    for (Packet* pPacket : m_oIncoming)
    {
        PacketAllocator::Free(pPacket);
    }
    // Emptied at once, so that no freed pointer stays behind to be handed out or freed again.
    m_oIncoming.clear();
}

// Attaching a plugin twice is ignored, so it gets each call once. The peer keeps a bare pointer:
// the plugin must stay alive until it is detached or the peer is gone.
void RakPeerInterface::AttachPlugin(PluginInterface2* pPlugin)
{
    if (pPlugin == nullptr || std::find(m_vPlugins.begin(), m_vPlugins.end(), pPlugin) != m_vPlugins.end())
    {
        return;
    }
    m_vPlugins.push_back(pPlugin);
    // A logger also joins the list the transport reads, which is how it hears of messages on the
    // wire.
    if (auto* pLogger = dynamic_cast<PacketLogger*>(pPlugin))
    {
        m_vLoggers.push_back(pLogger);
    }
    // Set before the hook, so that OnAttach can already use the peer.
    pPlugin->SetRakPeerInterface(this);
    pPlugin->OnAttach();
    // A plugin attached after the start missed the call made by Startup and gets it here.
    if (IsActive())
    {
        pPlugin->OnRakPeerStartup();
    }
}

void RakPeerInterface::DetachPlugin(PluginInterface2* pPlugin)
{
    const auto it = std::find(m_vPlugins.begin(), m_vPlugins.end(), pPlugin);
    if (it == m_vPlugins.end())
    {
        return;
    }
    m_vPlugins.erase(it);
    // For a plugin that is no logger the cast gives null, which is not in the list, so nothing is
    // removed.
    std::erase(m_vLoggers, dynamic_cast<PacketLogger*>(pPlugin));
    // The peer pointer is cleared only after the hook, so OnDetach can still send through the
    // peer.
    pPlugin->OnDetach();
    pPlugin->SetRakPeerInterface(nullptr);
}

SystemAddress RakPeerInterface::GetMyBoundAddress(int) const
{
    return m_pTransport->GetBoundAddress();
}

RakNetGUID RakPeerInterface::GetGuidFromSystemAddress(const SystemAddress& oAddress) const
{
    // The unassigned address stands for this peer itself.
    if (oAddress == UNASSIGNED_SYSTEM_ADDRESS)
    {
        return m_oSettings.m_oGuid;
    }
    const RemoteSystem* pSystem = m_pTransport->Find(oAddress);
    return pSystem != nullptr ? pSystem->m_oGuid : UNASSIGNED_RAKNET_GUID;
}

SystemAddress RakPeerInterface::GetSystemAddressFromGuid(const RakNetGUID& oGuid) const
{
    // Connected systems only: one still in its handshake gives the unassigned address.
    const RemoteSystem* pSystem = m_pTransport->Find(oGuid);
    return pSystem != nullptr ? pSystem->m_oAddress : UNASSIGNED_SYSTEM_ADDRESS;
}

// The index is a place in the order of connecting, not a lasting id: when the system at 0 leaves,
// the one at 1 moves to 0. Past the end gives the unassigned address.
SystemAddress RakPeerInterface::GetSystemAddressFromIndex(unsigned int uIndex) const
{
    const std::vector<RemoteSystem*> vConnected = m_pTransport->GetConnected();
    return uIndex < vConnected.size() ? vConnected[uIndex]->m_oAddress : UNASSIGNED_SYSTEM_ADDRESS;
}

// Counts places as GetSystemAddressFromIndex does, so the two match as long as no system comes or
// goes between the calls.
RakNetGUID RakPeerInterface::GetGUIDFromIndex(unsigned int uIndex) const
{
    const std::vector<RemoteSystem*> vConnected = m_pTransport->GetConnected();
    return uIndex < vConnected.size() ? vConnected[uIndex]->m_oGuid : UNASSIGNED_RAKNET_GUID;
}

bool RakPeerInterface::Ping(const char* szHost, unsigned short uPort, bool bOnlyReplyOnAcceptingConnections,
                            unsigned int)
{
    return szHost != nullptr && m_pTransport->Ping(szHost, uPort, bOnlyReplyOnAcceptingConnections);
}

void RakPeerInterface::SetOfflinePingResponse(const char* pData, unsigned int uLength)
{
    const auto* pBytes = reinterpret_cast<const std::uint8_t*>(pData);
    // Bytes past the maximum are cut off without notice; null counts as zero bytes and so clears
    // the response.
    const std::size_t uKept =
        pBytes != nullptr ? std::min<std::size_t>(uLength, OfflineDatagram::s_uMaxResponse) : 0;
    m_oSettings.m_vOfflineResponse.assign(pBytes, pBytes + uKept);
}

// Gives a pointer into the settings, not a copy: it can go stale at the next
// SetOfflinePingResponse. Either output may be null when it is not wanted.
void RakPeerInterface::GetOfflinePingResponse(char** ppData, unsigned int* pLength)
{
    if (ppData != nullptr)
    {
        *ppData = reinterpret_cast<char*>(m_oSettings.m_vOfflineResponse.data());
    }
    if (pLength != nullptr)
    {
        *pLength = static_cast<unsigned int>(m_oSettings.m_vOfflineResponse.size());
    }
}

int RakPeerInterface::GetAveragePing(const AddressOrGUID& oTarget) const
{
    const RemoteSystem* pSystem = m_pTransport->Find(oTarget);
    // -1 sets an unconnected target apart from a real round trip of 0 ms.
    return pSystem != nullptr
               ? static_cast<int>(m_pTransport->GetRoundTrip(*pSystem, PeerTransport::E_ROUND_TRIP_MEAN))
               : -1;
}

int RakPeerInterface::GetLastPing(const AddressOrGUID& oTarget) const
{
    const RemoteSystem* pSystem = m_pTransport->Find(oTarget);
    return pSystem != nullptr
               ? static_cast<int>(m_pTransport->GetRoundTrip(*pSystem, PeerTransport::E_ROUND_TRIP_LAST))
               : -1;
}

int RakPeerInterface::GetLowestPing(const AddressOrGUID& oTarget) const
{
    const RemoteSystem* pSystem = m_pTransport->Find(oTarget);
    return pSystem != nullptr
               ? static_cast<int>(m_pTransport->GetRoundTrip(*pSystem, PeerTransport::E_ROUND_TRIP_LOWEST))
               : -1;
}

// An assigned address asks for one connection and gives null if there is none, leaving the output
// as it was. The unassigned address asks for the sum over all connections, which is zeros plus the
// limit when there are none.
RakNetStatistics* RakPeerInterface::GetStatistics(const SystemAddress& oAddress,
                                                  RakNetStatistics* pStatistics)
{
    // Without a struct from the caller the result lands in one the peer keeps, which the next such
    // call overwrites.
    RakNetStatistics* pOut = pStatistics != nullptr ? pStatistics : &m_oStatistics;
    const Time uNow = GetTime();
    if (oAddress != UNASSIGNED_SYSTEM_ADDRESS)
    {
        const RemoteSystem* pSystem = m_pTransport->Find(oAddress);
        if (pSystem == nullptr)
        {
            return nullptr;
        }
        *pOut = RakNetStatistics();
        pSystem->FillStatistics(uNow, *pOut);
    }
    else
    {
        *pOut = RakNetStatistics();
        // The sum does not depend on the order (whole counts, maxima, flags): read every frame by the
        // bandwidth logger, it takes no list.
        m_pTransport->ForEachConnected(
            [uNow, pOut](const RemoteSystem& oSystem)
            {
                // Fresh for each system, so that no value of the one before is counted again.
                RakNetStatistics oOne;
                oSystem.FillStatistics(uNow, oOne);
                AddStatistics(oOne, *pOut);
            });
    }
    // Set last, as it comes from the settings and is a limit per connection: three connections
    // limited to 8000 still show 8000 in the sum, not 24000.
    pOut->BPSLimitByOutgoingBandwidthLimit = m_oSettings.m_uBandwidthLimit;
    return pOut;
}

bool RakPeerInterface::GetStatistics(unsigned int uIndex, RakNetStatistics* pStatistics)
{
    const SystemAddress oAddress = GetSystemAddressFromIndex(uIndex);
    // An index past the end yields the unassigned address, which the other overload would take as
    // a request for the sum, so it has to be stopped here.
    return oAddress != UNASSIGNED_SYSTEM_ADDRESS && pStatistics != nullptr &&
           GetStatistics(oAddress, pStatistics) != nullptr;
}

void RakPeerInterface::ApplyNetworkSimulator(float fPacketLoss, unsigned short uMinExtraPing,
                                             unsigned short uExtraPingVariance)
{
    m_pTransport->GetSimulator().Apply(fPacketLoss, uMinExtraPing, uExtraPingVariance);
}

bool RakPeerInterface::IsNetworkSimulatorActive() const
{
    return m_pTransport->GetSimulator().IsActive();
}

void RakPeerInterface::SetPerConnectionOutgoingBandwidthLimit(unsigned int uMaxBitsPerSecond)
{
    // Stored first, since the call below takes no value and works from the settings.
    m_oSettings.m_uBandwidthLimit = uMaxBitsPerSecond;
    m_pTransport->ApplyBandwidthLimit();
}

} // namespace RakNet
