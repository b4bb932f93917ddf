/*
 * Connects the room hooks to Steam lobbies through the RakNet lobby client. A request allocates a
 * message from the client's factory, sends it and gives it back straight away; the result comes
 * later through the callback interface registered in the constructor, while the base Update keeps
 * the client running. Search results are kept as room ids, which JoinRoomAt turns into joins, and
 * invitations reach JoinRoom by way of the profile. Once in a room, the manager is told the
 * owner's address, and a notice of a new member opens a peer connection to that member.
 */
#include "Common/Racing/Network/SteamRoomService.h"

#include "Common/Racing/Network/NetworkBoxes.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Platform/RakNet/Console_CreateRoom_Steam.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Console_SearchRooms.h"
#include "Platform/RakNet/FullyConnectedMesh2.h"
#include "Platform/RakNet/Lobby2Client_Steam.h"
#include "Platform/RakNet/Lobby2MessageFactory_Steam.h"
#include "Platform/RakNet/Notification_Console_MemberJoinedRoom.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/Steam/SteamApi.h"

namespace
{

constexpr int s_iUserStateReset = 2;
constexpr int s_iUserStateLoggedOn = 6;

Corvane::Game::ProfileBase* GetProfile()
{
    Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    return pEngine != nullptr ? pEngine->GetProfile() : nullptr;
}

} // namespace

SteamRoomService::SteamRoomService(RakNetNetworkManager* pManager)
    : RoomService(pManager), m_pSteamClient(RakNet::Lobby2Client_Steam::GetInstance())
{
    // The base works through this pointer: its Update skips the client when it is null, and then
    // no result would be delivered.
    m_pClient = m_pSteamClient;
    m_pSteamClient->SetMessageFactory(new RakNet::Lobby2MessageFactory_Steam());
    m_pSteamClient->AddCallbackInterface(this);
}

SteamRoomService::~SteamRoomService()
{
    // The client holds a pointer to this object, so it is unregistered first, while the client
    // still exists.
    m_pSteamClient->RemoveCallbackInterface(this);
    RakNet::Lobby2Client_Steam::DestroyInstance(m_pSteamClient);
}

void SteamRoomService::Update()
{
    RoomService::Update();
    const auto oNow = std::chrono::steady_clock::now();
    ISteamMatchmaking* pMatchmaking = SteamMatchmaking();
    Corvane::Game::ProfileBase* pProfile = GetProfile();
    // The next poll time is left alone when the service or the profile is missing, so polling
    // resumes on the first frame that has both. An invitation is therefore not taken while there
    // is no profile to store it in.
    if (oNow < m_oNextInvitationPoll || pMatchmaking == nullptr || pProfile == nullptr)
    {
        return;
    }
    m_oNextInvitationPoll = oNow + s_oInvitationPeriod;
    if (const std::uint64_t uRoomId = pMatchmaking->TakeInvitation(); uRoomId != 0)
    {
        // Both values are needed: HasPendingInvitation goes by the invited user, JoinInvitedRoom
        // by the room id.
        pProfile->SetInvitationRoomId(uRoomId);
        pProfile->SetInvitedUser(0);
    }
}

bool SteamRoomService::Login()
{
    RakNet::Lobby2MessageFactory_Steam* pFactory = m_pSteamClient->GetMessageFactory();
    RakNet::Lobby2Message* pMessage = pFactory->Alloc(RakNet::L2MID_Client_Login);
    m_pSteamClient->SendMsg(pMessage);
    // Read before Dealloc, as the message must not be touched after it.
    const RakNet::Lobby2ResultCode eCode = pMessage->resultCode;
    pFactory->Dealloc(pMessage);
    // L2RC_PROCESSING is the normal case in which the answer follows as a Client_Login result.
    // Other codes mean a refusal on the spot, reported with the same code 17 as a late failure.
    if (eCode != RakNet::L2RC_SUCCESS && eCode != RakNet::L2RC_PROCESSING)
    {
        ShowError(17);
        return false;
    }
    return true;
}

void SteamRoomService::QuickSearch()
{
    RoomService::QuickSearch();
    RakNet::Lobby2MessageFactory_Steam* pFactory = m_pSteamClient->GetMessageFactory();
    RakNet::Lobby2Message* pMessage = pFactory->Alloc(RakNet::L2MID_Console_SearchRooms);
    m_pSteamClient->SendMsg(pMessage);
    pFactory->Dealloc(pMessage);
}

void SteamRoomService::Search(const std::string&, const std::string&) {}

void SteamRoomService::CreateRoom(bool bPrivateRoom, const std::string& sName, const std::string&)
{
    // The qualified call matters: a plain QuickCreate would reach this class's override, which
    // calls CreateRoom again and would recurse without end.
    RoomService::QuickCreate(bPrivateRoom);
    RakNet::Lobby2MessageFactory_Steam* pFactory = m_pSteamClient->GetMessageFactory();
    auto* pMessage =
        static_cast<RakNet::Console_CreateRoom_Steam*>(pFactory->Alloc(RakNet::L2MID_Console_CreateRoom));
    pMessage->m_bPublicRoom = !bPrivateRoom;
    pMessage->m_sRoomName = sName;
    pMessage->m_iMemberLimit = s_iMemberLimit;
    m_pSteamClient->SendMsg(pMessage);
    pFactory->Dealloc(pMessage);
}

void SteamRoomService::QuickCreate(bool bPrivateRoom)
{
    CreateRoom(bPrivateRoom, "", "");
}

// Unlike the base, this sends the request whether or not m_bInRoom was set. The room-left flag is
// then raised from one of two places: below, when the request is not pending, or in the
// Console_LeaveRoom result.
void SteamRoomService::LeaveRoom()
{
    m_bInRoom = 0;
    RakNet::Lobby2MessageFactory_Steam* pFactory = m_pSteamClient->GetMessageFactory();
    auto* pMessage =
        static_cast<RakNet::Console_LeaveRoom*>(pFactory->Alloc(RakNet::L2MID_Console_LeaveRoom));
    pMessage->m_uRoomId = m_pSteamClient->GetRoomID();
    m_pSteamClient->SendMsg(pMessage);
    // Refused at once (the service went away): no result follows, and the room counts as left.
    if (pMessage->resultCode != RakNet::L2RC_PROCESSING)
    {
        m_pManager->SetRoomLeft(true);
    }
    pFactory->Dealloc(pMessage);
}

void SteamRoomService::JoinRoom(std::uint64_t uRoomId)
{
    // Repeated here although JoinNextRoom does it too, because a join by invitation does not pass
    // through there.
    if (RakNet::FullyConnectedMesh2* pMesh = m_pManager->GetFullyConnectedMesh2())
    {
        pMesh->ResetHostCalculation();
    }
    RakNet::Lobby2MessageFactory_Steam* pFactory = m_pSteamClient->GetMessageFactory();
    auto* pMessage = static_cast<RakNet::Console_JoinRoom*>(pFactory->Alloc(RakNet::L2MID_Console_JoinRoom));
    pMessage->m_uRoomId = uRoomId;
    m_pSteamClient->SendMsg(pMessage);
    pFactory->Dealloc(pMessage);
}

void SteamRoomService::JoinInvitedRoom()
{
    if (const Corvane::Game::ProfileBase* pProfile = GetProfile())
    {
        JoinRoom(pProfile->GetInvitationRoomId());
    }
}

void SteamRoomService::JoinRoomAt(int iIndex)
{
    // An index out of range sends nothing, so no result would follow. JoinNextRoom stays below the
    // count, which is the size of this same list.
    if (iIndex >= 0 && static_cast<std::size_t>(iIndex) < m_vRoomIds.size())
    {
        JoinRoom(m_vRoomIds[static_cast<std::size_t>(iIndex)]);
    }
}

bool SteamRoomService::CheckUserState()
{
    Corvane::Game::ProfileBase* pProfile = GetProfile();
    if (pProfile == nullptr)
    {
        return false;
    }
    const int iState = pProfile->GetUserState(0);
    // State 0 is set up and still answers false, so the caller has to ask again. A first call on 0
    // binds the profile and stores 2; later calls return false until the state reads 6.
    if (iState == 0)
    {
        pProfile->BindProfile(0, 0);
        pProfile->SetUserState(0, s_iUserStateReset);
        return false;
    }
    return iState == s_iUserStateLoggedOn;
}

void SteamRoomService::ShowInviteOverlay()
{
    if (ISteamFriends* pFriends = SteamFriends())
    {
        pFriends->ActivateGameOverlay(s_szInviteDialog);
    }
}

void SteamRoomService::CloseRoom()
{
    if (ISteamMatchmaking* pMatchmaking = SteamMatchmaking())
    {
        // The lobby and its members stay; it merely stops taking new ones until ReopenRoom.
        pMatchmaking->SetLobbyJoinable(m_pSteamClient->GetRoomID(), false);
    }
}

void SteamRoomService::ReopenRoom()
{
    if (ISteamMatchmaking* pMatchmaking = SteamMatchmaking())
    {
        pMatchmaking->SetLobbyJoinable(m_pSteamClient->GetRoomID(), true);
    }
}

void SteamRoomService::OnSessionLeft()
{
    // Cleared before the shutdown so that the base Update no longer runs its online check; the
    // next successful log-on sets it again.
    m_bServiceUp = 0;
    m_pManager->ShutdownNetwork();
}

void SteamRoomService::OnRoomCreated(RakNet::Lobby2Message*)
{
    // Replaces the base version without calling it, and hides the progress slot alone where the
    // base hides all boxes.
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    m_pManager->TakeSlotZero();
    m_pManager->SetState(NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION);
    m_pManager->SetMaximumIncomingConnections(RakNetNetworkManager::s_uSessionConnections);
    m_pManager->SetInRoom(true);
    // Comes last, when the slot, the state, the connection limit and the in-room flag are already
    // in place.
    m_pManager->EnterLobby();
}

void SteamRoomService::OnRoomJoined(RakNet::Lobby2Message* pMessage)
{
    // The base part runs first, so the manager awaits a connection even when the matchmaking
    // interface is missing and no host can be named.
    RoomService::OnRoomJoined(pMessage);
    ISteamMatchmaking* pMatchmaking = SteamMatchmaking();
    const std::uint64_t uRoomId = m_pSteamClient->GetRoomID();
    if (pMatchmaking == nullptr)
    {
        return;
    }
    const std::uint64_t uOwner = pMatchmaking->GetLobbyOwner(uRoomId);
    for (const SteamRegistryData::Member& oMember : pMatchmaking->GetAnnouncedMembers(uRoomId))
    {
        RakNet::SystemAddress oAddress;
        // Members other than the owner are passed over, since the owner is taken as the host. The
        // text joins address and port with "|", RakNet's own separator. If the owner has announced
        // nothing or the text does not parse, no host is set here.
        if (oMember.m_uUser == uOwner &&
            oAddress.FromString(oMember.m_sIp + "|" + std::to_string(oMember.m_uPort)))
        {
            m_pManager->SetJoinedHost(oAddress);
        }
    }
}

void SteamRoomService::DetachFromPeer()
{
    if (RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer())
    {
        // The client is a plugin of the peer, so the peer must let go of it before either is
        // destroyed.
        pPeer->DetachPlugin(m_pSteamClient);
    }
}

int SteamRoomService::GetSearchResultCount(RakNet::Lobby2Message*)
{
    return static_cast<int>(m_vRoomIds.size());
}

// A failed search reads as an empty one: both offer to host.
void SteamRoomService::MessageResult(RakNet::Console_SearchRooms* pMessage)
{
    // The list has to be stored first: the count below is its size, and JoinRoomAt reads the ids
    // from it long after this message is gone.
    m_vRoomIds = pMessage->m_vRoomIds;
    m_iSearchResultCount = GetSearchResultCount(pMessage);
    m_iSearchIndex = -1;
    // With no rooms the index goes from -1 to 0, which is not below the count of 0, so an empty
    // list leads straight to the offer to host.
    if (!JoinNextRoom())
    {
        ShowError(14, pMessage);
    }
}

void SteamRoomService::MessageResult(RakNet::Notification_Console_MemberJoinedRoom* pMessage)
{
    RakNet::RakPeerInterface* pPeer = m_pManager->GetPeer();
    if (pPeer == nullptr)
    {
        return;
    }
    // False leaves the port out of the text, because Connect takes it as a separate argument.
    const std::string sIp = pMessage->m_oMemberAddress.ToString(false);
    // No password or key is passed, and the peer repeats the attempt at the given interval. The
    // return value is not used, so a connection that cannot be started shows no box here.
    pPeer->Connect(sIp.c_str(), pMessage->m_oMemberAddress.GetPort(), nullptr, 0, nullptr, 0,
                   s_uConnectAttempts, s_uConnectIntervalMs, 0);
}
