/*
 * Finds a room on the local network by broadcasting pings to the game ports in turn, and opens one
 * when no answer fits. Search stores the room's name and password and pings the first port; Update
 * steps through the remaining ports while the manager is in the searching state, then hosts.
 * OnReceive cuts this short by connecting to the sender of a matching pong. The stored name and
 * password serve both roles: they form the text a searcher expects and the text a host answers
 * with.
 */
#include "Common/Racing/Network/LanRoomService.h"

#include "Common/Racing/Network/NetworkBoxes.h"
#include "Common/Racing/Network/NetworkLog.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/RakNet/FullyConnectedMesh2.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <algorithm>

namespace
{

// The pong's bytes before the response: its id and the ping's time.
constexpr std::uint32_t s_uPongHeader = 5;

} // namespace

LanRoomService::LanRoomService(RakNetNetworkManager* pManager) : RoomService(pManager)
{
    m_pClient = this;
    m_bLan = 1;
}

bool LanRoomService::CanStart()
{
    // The base's result is not used: this service reports that it can start in every case, after
    // telling the manager that the network is up.
    RoomService::CanStart();
    m_pManager->OnNetworkStarted();
    return true;
}

void LanRoomService::Search(const std::string& sName, const std::string& sPassword)
{
    m_sRoomName = sName;
    m_sRoomPassword = sPassword;
    m_uSearchPort = s_uFirstPort;
    if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
    {
        pPeer->Ping(s_szBroadcastAddress, m_uSearchPort, true, 0);
    }
    // Gives the first port the same time to answer as Update gives each later one.
    m_fRetryTimer = s_fRetryDelay;
}

void LanRoomService::QuickSearch()
{
    Search("", "");
}

void LanRoomService::QuickCreate(bool bPrivateRoom)
{
    CreateRoom(bPrivateRoom, "", "");
}

// The host takes at most three other players: with four incoming connections a fifth player would find a
// room whose four slots are taken.
void LanRoomService::CreateRoom(bool, const std::string& sName, const std::string& sPassword)
{
    // Stored before anything else, because SetPingResponse at the end builds the answer from them.
    m_sRoomName = sName;
    m_sRoomPassword = sPassword;
    m_pManager->TakeSlotZero();
    m_pManager->SetState(NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION);
    m_pManager->SetMaximumIncomingConnections(RakNetNetworkManager::s_uHostIncomingConnections);
    m_pManager->SetInRoom(true);
    m_pManager->EnterLobby();
    SetPingResponse();
}

void LanRoomService::Update()
{
    if (m_pManager->GetState() != NetworkState::E_NETWORK_STATE_SEARCHING_ROOM)
    {
        return;
    }
    m_fRetryTimer -= Corvane::QelGameContext::GetInstance().GetFrameTime();
    if (m_fRetryTimer > 0.0f)
    {
        return;
    }
    // The current port has already been pinged, so the step comes before the test. With five
    // ports, the first four expiries ping the second to the fifth port, and the fifth expiry moves
    // past the range and falls through to hosting.
    ++m_uSearchPort;
    if (m_uSearchPort < s_uFirstPort + s_uPortCount)
    {
        if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
        {
            pPeer->Ping(s_szBroadcastAddress, m_uSearchPort, true, 0);
        }
        m_fRetryTimer = s_fRetryDelay;
        return;
    }
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    m_pManager->HostRoom(false, m_sRoomName, m_sRoomPassword);
    // The answer is published only once the manager is host and in the lobby, so that searchers
    // are not drawn to a room that was not opened.
    if (m_pManager->IsHost() && m_pManager->GetState() == NetworkState::E_NETWORK_STATE_IN_LOBBY)
    {
        SetPingResponse();
    }
}

// Every pong is the service's. Only an answer from one of the five game ports counts: a program elsewhere
// on the network that answers with the right text does not draw the searcher to another port.
RakNet::PluginReceiveResult LanRoomService::OnReceive(RakNet::Packet* pPacket)
{
    // The length is tested first, since an empty packet has no first byte to read.
    if (pPacket->length == 0 || pPacket->data[0] != RakNet::ID_UNCONNECTED_PONG)
    {
        return RakNet::RR_CONTINUE_PROCESSING;
    }
    const int iState = m_pManager->GetState();
    const bool bLooking = iState == NetworkState::E_NETWORK_STATE_SEARCHING_ROOM ||
                          iState == NetworkState::E_NETWORK_STATE_JOINING_ROOM;
    const std::uint16_t uPort = pPacket->systemAddress.GetPort();
    const bool bGamePort = uPort >= s_uFirstPort && uPort < s_uFirstPort + s_uPortCount;
    // The length test has to precede IsOwnRoom: in a pong shorter than the header, the text would
    // begin past the packet's end.
    if (bLooking && bGamePort && pPacket->length > s_uPongHeader && IsOwnRoom(*pPacket))
    {
        NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
        if (RakNet::FullyConnectedMesh2* pMesh = m_pManager->GetFullyConnectedMesh2())
        {
            // Drops the mesh's earlier host calculation before the connection to the new host is
            // made.
            pMesh->ResetHostCalculation();
        }
        NetworkLog::Write("host %s", pPacket->systemAddress.ToString().c_str());
        // The address is passed without its port, which goes along as a number of its own.
        m_pManager->ConnectToHost(pPacket->systemAddress.ToString(false), uPort);
    }
    return RakNet::RR_STOP_PROCESSING_AND_DEALLOCATE;
}

bool LanRoomService::IsOwnRoom(const RakNet::Packet& oPong) const
{
    const char* pBegin = reinterpret_cast<const char*>(oPong.data) + s_uPongHeader;
    const char* pEnd = reinterpret_cast<const char*>(oPong.data) + oPong.length;
    // The text ends at the first zero byte or at the packet's end, whichever comes first, so an
    // answer without a terminator is not read past its data.
    const std::string sText(pBegin, std::find(pBegin, pEnd, '\0'));
    // Must be put together exactly as in GetPingResponse, or searchers no longer recognise the
    // rooms that hosts announce.
    return sText == GetNetworkGameName() + m_sRoomName + m_sRoomPassword;
}

void LanRoomService::LeaveRoom()
{
    // Leaving only sets the flags and hides the boxes here; the shutdown of the network is
    // requested in OnSessionLeft.
    m_pManager->SetRoomLeft(true);
    m_bInRoom = 0;
    NetworkBoxes::Hide(NetworkBoxes::s_iWaitSlot);
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
}

void LanRoomService::CloseRoom()
{
    if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
    {
        // The limit becomes the number of peers already connected, so those stay and no further
        // one gets in: with two connected, the limit is two.
        pPeer->SetMaximumIncomingConnections(pPeer->NumberOfConnections());
        // An empty answer takes the room's text out of later pongs, so searchers stop matching it.
        pPeer->SetOfflinePingResponse(nullptr, 0);
    }
}

void LanRoomService::ReopenRoom()
{
    if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
    {
        pPeer->SetMaximumIncomingConnections(RakNetNetworkManager::s_uHostIncomingConnections);
    }
    // CloseRoom cleared the answer but not the stored name and password, so the room comes back
    // under the same text.
    SetPingResponse();
}

void LanRoomService::OnSessionLeft()
{
    m_pManager->ShutdownNetwork();
}

void LanRoomService::DetachFromPeer()
{
    if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
    {
        pPeer->DetachPlugin(this);
    }
}

std::string LanRoomService::GetPingResponse() const
{
    return GetNetworkGameName() + m_sRoomName + m_sRoomPassword;
}

std::uint32_t LanRoomService::GetPingResponseLength() const
{
    // Counts the terminating zero, at which IsOwnRoom stops reading: a text of 10 characters is
    // sent as 11 bytes.
    return static_cast<std::uint32_t>(GetPingResponse().size() + 1);
}

void LanRoomService::SetPingResponse()
{
    if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
    {
        // The local string keeps the characters alive for the call. The length comes from a second
        // build of the same text, so both must use the same unchanged name and password.
        const std::string sResponse = GetPingResponse();
        pPeer->SetOfflinePingResponse(sResponse.c_str(), GetPingResponseLength());
    }
}
