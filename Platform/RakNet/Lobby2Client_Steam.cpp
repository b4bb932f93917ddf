/*
 * Serves room requests through Steam matchmaking in two phases. SendMsg acts at once and queues a
 * separate result; Update later hands the queued results to the callbacks, then looks for new
 * members of the current lobby. The phases share m_uRoomId and m_oKnownMembers: creating or
 * joining a lobby fills both, leaving it empties both, and NoticeNewMembers reports members who
 * are announced but not yet known. One counted instance serves the GetInstance callers.
 */
#include "Platform/RakNet/Lobby2Client_Steam.h"

#include "Platform/RakNet/Client_Login.h"
#include "Platform/RakNet/Client_Logoff.h"
#include "Platform/RakNet/Console_CreateRoom_Steam.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Console_SearchRooms.h"
#include "Platform/RakNet/Lobby2MessageFactory_Steam.h"
#include "Platform/RakNet/Notification_Console_MemberJoinedRoom.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/Steam/SteamApi.h"

namespace RakNet
{

namespace
{

constexpr const char* s_szLoopback = "127.0.0.1";

Lobby2Client_Steam*& GetTheInstance()
{
    static Lobby2Client_Steam* s_pInstance = nullptr;
    return s_pInstance;
}

int s_iUsers = 0; // GetInstance calls not yet matched by DestroyInstance

bool IsLoggedOn()
{
    return SteamUser() != nullptr && SteamUser()->BLoggedOn() && SteamMatchmaking() != nullptr;
}

} // namespace

// Defined here rather than in the header, where Lobby2MessageFactory_Steam is only declared: the
// unique_ptr that holds the factory needs the full type to delete it.
Lobby2Client_Steam::Lobby2Client_Steam() = default;

Lobby2Client_Steam::~Lobby2Client_Steam()
{
    // Clearing the pointer lets a later GetInstance make a new client instead of returning a
    // deleted one.
    if (GetTheInstance() == this)
    {
        GetTheInstance() = nullptr;
    }
}

Lobby2Client_Steam* Lobby2Client_Steam::GetInstance()
{
    if (GetTheInstance() == nullptr)
    {
        GetTheInstance() = new Lobby2Client_Steam();
    }
    ++s_iUsers;
    return GetTheInstance();
}

void Lobby2Client_Steam::DestroyInstance(Lobby2Client_Steam* pClient)
{
    // With two users the first call lowers the count to 1 and returns; the second lowers it to 0
    // and goes on to the delete. For null the count stays as it is and the delete does nothing.
    if (pClient != nullptr && pClient == GetTheInstance() && --s_iUsers > 0)
    {
        return;
    }
    delete pClient;
}

void Lobby2Client_Steam::SetMessageFactory(Lobby2MessageFactory_Steam* pFactory)
{
    m_pFactory.reset(pFactory);
}

std::uint16_t Lobby2Client_Steam::GetOwnPort() const
{
    const RakPeerInterface* pPeer = GetRakPeerInterface();
    return pPeer != nullptr ? pPeer->GetMyBoundAddress().GetPort() : 0;
}

void Lobby2Client_Steam::SendMsg(Lobby2Message* pMessage)
{
    if (pMessage == nullptr)
    {
        return;
    }
    if (!IsLoggedOn())
    {
        pMessage->resultCode = L2RC_REFUSED;
        return;
    }
    // This marks the caller's own message. The outcome goes into a separate object in the queue,
    // so the caller need not keep the request alive until Update.
    pMessage->resultCode = L2RC_PROCESSING;
    ISteamMatchmaking& oMatchmaking = *SteamMatchmaking();
    if (dynamic_cast<Client_Login*>(pMessage) != nullptr)
    {
        auto pResult = std::make_unique<Client_Login>();
        pResult->resultCode = L2RC_SUCCESS;
        Queue(std::move(pResult));
    }
    else if (dynamic_cast<Client_Logoff*>(pMessage) != nullptr)
    {
        auto pResult = std::make_unique<Client_Logoff>();
        pResult->resultCode = L2RC_SUCCESS;
        Queue(std::move(pResult));
    }
    else if (dynamic_cast<Console_SearchRooms*>(pMessage) != nullptr)
    {
        auto pResult = std::make_unique<Console_SearchRooms>();
        pResult->m_vRoomIds = oMatchmaking.RequestLobbyList();
        pResult->resultCode = L2RC_SUCCESS;
        Queue(std::move(pResult));
    }
    else if (const auto* pCreate = dynamic_cast<Console_CreateRoom_Steam*>(pMessage))
    {
        auto pResult = std::make_unique<Console_CreateRoom_Steam>(*pCreate);
        pResult->m_uRoomId = oMatchmaking.CreateLobby(pCreate->m_bPublicRoom, pCreate->m_sRoomName,
                                                      pCreate->m_iMemberLimit, s_szLoopback, GetOwnPort());
        // Room id 0 means that no lobby was made; this refusal still travels as a queued result,
        // unlike the immediate ones.
        pResult->resultCode = pResult->m_uRoomId != 0 ? L2RC_SUCCESS : L2RC_REFUSED;
        if (pResult->m_uRoomId != 0)
        {
            m_uRoomId = pResult->m_uRoomId;
            m_oKnownMembers = {SteamUser()->GetSteamID()};
        }
        Queue(std::move(pResult));
    }
    else if (const auto* pJoin = dynamic_cast<Console_JoinRoom*>(pMessage))
    {
        auto pResult = std::make_unique<Console_JoinRoom>(*pJoin);
        const int iCode = oMatchmaking.JoinLobby(pJoin->m_uRoomId, s_szLoopback, GetOwnPort());
        pResult->resultCode = static_cast<Lobby2ResultCode>(iCode);
        if (iCode == ISteamMatchmaking::s_iJoined)
        {
            m_uRoomId = pJoin->m_uRoomId;
            m_oKnownMembers.clear();
            // Members announced by now count as known, so notices come only for those announced
            // later. With A and B announced, a joiner C starts with A, B and C in the set and
            // first hears of D.
            for (const SteamRegistryData::Member& oMember : oMatchmaking.GetAnnouncedMembers(m_uRoomId))
            {
                m_oKnownMembers.insert(oMember.m_uUser);
            }
            m_oKnownMembers.insert(SteamUser()->GetSteamID());
        }
        Queue(std::move(pResult));
    }
    else if (const auto* pLeave = dynamic_cast<Console_LeaveRoom*>(pMessage))
    {
        auto pResult = std::make_unique<Console_LeaveRoom>(*pLeave);
        oMatchmaking.LeaveLobby(pLeave->m_uRoomId);
        // Leaving some other lobby must not wipe the state of the current one.
        if (pLeave->m_uRoomId == m_uRoomId)
        {
            m_uRoomId = 0;
            m_oKnownMembers.clear();
        }
        pResult->resultCode = L2RC_SUCCESS;
        Queue(std::move(pResult));
    }
    else
    {
        // A plain Console_CreateRoom ends here too, as it lacks the fields of the Steam variant.
        pMessage->resultCode = L2RC_REFUSED;
    }
}

void Lobby2Client_Steam::Update()
{
    DeliverResults();
    NoticeNewMembers();
}

void Lobby2Client_Steam::DeliverResults()
{
    // A callback may send the next request: its result waits for the next update.
    std::vector<std::unique_ptr<Lobby2Message>> vResults = std::move(m_vResults);
    m_vResults.clear();
    for (const std::unique_ptr<Lobby2Message>& pResult : vResults)
    {
        CallCallbacks(pResult.get());
        const auto* pJoin = dynamic_cast<const Console_JoinRoom*>(pResult.get());
        if (pJoin != nullptr && pJoin->resultCode == L2RC_SUCCESS && SteamMatchmaking() != nullptr)
        {
            SteamMatchmaking()->AnnounceMember(pJoin->m_uRoomId);
        }
    }
}

void Lobby2Client_Steam::NoticeNewMembers()
{
    const auto oNow = std::chrono::steady_clock::now();
    if (m_uRoomId == 0 || SteamMatchmaking() == nullptr || oNow < m_oNextPoll)
    {
        return;
    }
    m_oNextPoll = oNow + s_oPollPeriod;
    // Copied because a callback below can send a leave or join request, which changes m_uRoomId at
    // once.
    const std::uint64_t uRoomId = m_uRoomId;
    for (const SteamRegistryData::Member& oMember : SteamMatchmaking()->GetAnnouncedMembers(uRoomId))
    {
        SystemAddress oAddress;
        // An address that does not parse leaves the member unknown, so the next poll tries it
        // again.
        if (m_oKnownMembers.count(oMember.m_uUser) != 0 ||
            !oAddress.FromString(oMember.m_sIp + "|" + std::to_string(oMember.m_uPort)))
        {
            continue;
        }
        // Marked before the callbacks run: one that leaves the lobby empties the set, and an
        // insert after that would put this member back into it.
        m_oKnownMembers.insert(oMember.m_uUser);
        Notification_Console_MemberJoinedRoom oNotice;
        oNotice.m_uRoomId = uRoomId;
        oNotice.m_uMember = oMember.m_uUser;
        oNotice.m_oMemberAddress = oAddress;
        CallCallbacks(&oNotice);
        if (m_uRoomId != uRoomId)
        {
            return; // a callback left the lobby
        }
    }
}

} // namespace RakNet
