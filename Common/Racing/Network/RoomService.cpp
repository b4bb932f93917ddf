/*
 * Supplies the shared half of a room back-end: requests set the service's state, and provider
 * results either move the network manager on or end in ShowError. A search result resets the index
 * and hands over to JoinNextRoom, which asks for one room at a time; a refused join comes back as
 * a message and leads to the next, until the list runs out and the player is offered to host
 * instead. ShowError takes its steps from a table row and leaves the service idle. Update checks
 * the profile's online state once a log-on has succeeded.
 */
#include "Common/Racing/Network/RoomService.h"

#include "Common/Racing/Network/NetworkBoxes.h"
#include "Common/Racing/Network/NetworkCallback.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/ScriptCallback.h"
#include "Platform/RakNet/Client_Login.h"
#include "Platform/RakNet/Client_Logoff.h"
#include "Platform/RakNet/Console_CreateRoom.h"
#include "Platform/RakNet/Console_JoinRoom.h"
#include "Platform/RakNet/Console_LeaveRoom.h"
#include "Platform/RakNet/Console_SearchRooms.h"
#include "Platform/RakNet/FullyConnectedMesh2.h"
#include "Platform/RakNet/Lobby2Client.h"

namespace
{

Corvane::Game::ProfileBase* GetProfile()
{
    Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    return pEngine != nullptr ? pEngine->GetProfile() : nullptr;
}

NetworkBoxes::Callback MakeRetry()
{
    return NetworkBoxes::Callback(new Corvane::ScriptCallback(RoomService::s_szRetryStatement));
}

bool Failed(const RakNet::Lobby2Message* pMessage)
{
    // Anything but L2RC_SUCCESS counts, L2RC_PROCESSING included, so this suits finished results
    // and not a request that has just been sent.
    return pMessage->resultCode != RakNet::L2RC_SUCCESS;
}

// What an error code does: disconnect first, the box (null for none), whether it offers the retry, and
// whether the network stops after it.
struct ErrorRow
{
    bool m_bDisconnect;
    const char* m_szBox;
    bool m_bRetry;
    bool m_bStop;
};

// Code 14, for example, gives disconnect, the "NetworkCreatePrompt" box with the retry, and no
// stop. Code 16 has no row because ShowError handles it before asking for one.
ErrorRow GetErrorRow(int iCode)
{
    switch (iCode)
    {
    case 3:
    case 9:
    case 10:
    case 18:
        return {false, "NetworkCreateFailed", false, true};
    case 4:
        return {false, "NetworkServerUnavailable", false, true};
    case 5:
        return {false, "NetworkServerBusy", false, true};
    case 6:
        return {false, "NetworkServerMaintenance", false, true};
    case 7:
        return {false, "X360NoOnlinePrivilege", false, false};
    case 8:
        return {false, "XboxLiveNotConnected", false, false};
    case 13:
        return {true, "NetworkSearchFailed", false, false};
    case 14:
        return {true, "NetworkCreatePrompt", true, false};
    case 15:
        return {true, "NetworkCreateFailed", false, false};
    case 17:
        return {false, "NetworkSigninError", false, true};
    case 23:
        return {true, "RoomAlreadyExists", false, false};
    case 24:
        return {true, "WrongLobbyInfos", false, false};
    default:
        // A null box makes ShowError skip the whole row, so a disconnect or stop set here would
        // have no effect. Codes 11, 12 and 22, raised below, end up here.
        return {false, nullptr, false, false};
    }
}

} // namespace

const std::string& RoomService::GetNetworkGameName()
{
    static const std::string s_sName = "Gritway PC";
    return s_sName;
}

bool RoomService::CanStart()
{
    m_iState = E_STATE_IDLE;
    // The box has to be up before Login: a log-on refused at once calls ShowError, which hides
    // this slot again. Shown afterwards, it would stay up beside the error.
    NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "OnlineConnectionService");
    return Login();
}

void RoomService::Update()
{
    if (m_pClient != nullptr)
    {
        m_pClient->Update();
    }
    const Corvane::Game::ProfileBase* pProfile = GetProfile();
    // A missing profile does not count as offline; the check simply waits for one.
    if (m_bServiceUp && pProfile != nullptr && !pProfile->IsUserOnline(0))
    {
        OnConnectionCheck();
    }
}

void RoomService::OnConnectionCheck()
{
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, "NetworkX360CheckConnection",
                       NetworkBoxes::Callback(new NetworkCallback(
                           []
                           {
                               // The engine is looked up when the callback runs, which may be long
                               // after the box was shown, so nothing is captured and null is
                               // possible.
                               if (Corvane::Game::GameEngine* pEngine =
                                       Corvane::Game::GameEngine::GetInstance())
                               {
                                   pEngine->ReturnMain();
                               }
                           })));
    m_pManager->StopNetwork();
}

void RoomService::Search(const std::string&, const std::string&)
{
    QuickSearch();
}

void RoomService::QuickSearch()
{
    // The base only records the state; a back-end that overrides this calls it first and then
    // sends its own request.
    m_iState = E_STATE_SEARCHING;
}

void RoomService::CreateRoom(bool bPrivateRoom, const std::string&, const std::string&)
{
    QuickCreate(bPrivateRoom);
}

void RoomService::QuickCreate(bool bPrivateRoom)
{
    m_bPrivate = bPrivateRoom ? 1 : 0;
    m_iState = E_STATE_CREATING;
}

void RoomService::LeaveRoom()
{
    // The flag must be read before it is cleared below. With a room held, the room-left flag is
    // not raised here but comes with the result of the leave.
    if (!m_bInRoom)
    {
        m_pManager->SetRoomLeft(true);
    }
    m_bInRoom = 0;
}

bool RoomService::HasPendingInvitation() const
{
    const Corvane::Game::ProfileBase* pProfile = GetProfile();
    // The test is against s_uNoProfile and not zero, because 0 is a valid user: the Steam back-end
    // stores exactly that for an invitation.
    return pProfile != nullptr && pProfile->GetInvitedUser() != Corvane::Game::ProfileBase::s_uNoProfile;
}

bool RoomService::JoinNextRoom()
{
    // The index moves before the test. With 3 rooms it goes from -1 through 0, 1 and 2, and the
    // fourth call reaches 3 and returns false.
    ++m_iSearchIndex;
    if (m_iSearchIndex >= m_iSearchResultCount)
    {
        return false;
    }
    if (RakNet::FullyConnectedMesh2* pMesh = m_pManager->GetFullyConnectedMesh2())
    {
        // Host election starts afresh for the room about to be tried, so nothing from an earlier
        // attempt carries over.
        pMesh->ResetHostCalculation();
    }
    JoinRoomAt(m_iSearchIndex);
    // True means that a join was asked for, not that it succeeded; the outcome arrives as a
    // Console_JoinRoom message.
    return true;
}

void RoomService::OnRoomJoined(RakNet::Lobby2Message*)
{
    NetworkBoxes::HideAll();
    m_pManager->SetState(NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION);
    m_pManager->SetMaximumIncomingConnections(RakNetNetworkManager::s_uSessionConnections);
    m_pManager->SetInRoom(true);
}

void RoomService::OnRoomCreated(RakNet::Lobby2Message*)
{
    NetworkBoxes::HideAll();
    m_pManager->TakeSlotZero();
}

void RoomService::OnLoggedIn()
{
    // A log-on can succeed and still be refused by the back-end. Returning here leaves
    // m_bServiceUp untouched, so a refusal does not switch on the online check in Update.
    if (IsLoginRefused())
    {
        m_pManager->OnStartNetworkFailed();
        return;
    }
    m_bServiceUp = 1;
    m_pManager->OnNetworkStarted();
}

void RoomService::MessageResult(RakNet::Client_Login* pMessage)
{
    Failed(pMessage) ? ShowError(17, pMessage) : OnLoggedIn();
}

void RoomService::MessageResult(RakNet::Client_Logoff* pMessage)
{
    if (Failed(pMessage))
    {
        // Code 12 has no box: the call hides the progress box and sets the service idle. The
        // shutdown below follows whether the log-off worked or not.
        ShowError(12, pMessage);
    }
    m_pManager->ShutdownNetwork();
}

void RoomService::MessageResult(RakNet::Console_SearchRooms* pMessage)
{
    if (Failed(pMessage))
    {
        ShowError(13, pMessage);
        return;
    }
    m_iSearchResultCount = GetSearchResultCount(pMessage);
    // One before the first room, since JoinNextRoom increments before it reads.
    m_iSearchIndex = -1;
    if (m_iSearchResultCount == 0 || !JoinNextRoom())
    {
        ShowError(14, pMessage);
    }
}

void RoomService::MessageResult(RakNet::Console_CreateRoom* pMessage)
{
    Failed(pMessage) ? ShowError(15, pMessage) : OnRoomCreated(pMessage);
}

void RoomService::MessageResult(RakNet::Console_JoinRoom* pMessage)
{
    // A failed join walks on through the last search. With 2 rooms that both refuse, the first
    // failure tries index 1, the second reaches 2, and code 14 follows.
    if (!Failed(pMessage))
    {
        OnRoomJoined(pMessage);
    }
    else if (!JoinNextRoom())
    {
        ShowError(14, pMessage);
    }
}

void RoomService::MessageResult(RakNet::Console_LeaveRoom* pMessage)
{
    if (Failed(pMessage))
    {
        ShowError(11, pMessage);
    }
    // Raised after a failure too, so a leave that went wrong still counts as done.
    m_pManager->SetRoomLeft(true);
}

void RoomService::ExecuteDefaultResult(RakNet::Lobby2Message* pMessage)
{
    if (Failed(pMessage))
    {
        ShowError(22, pMessage);
    }
}

void RoomService::ShowError(int iCode, RakNet::Lobby2Message* pMessage)
{
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    if (iCode == 16)
    {
        m_pManager->Disconnect();
        ShowJoinError(pMessage);
    }
    else if (const ErrorRow oRow = GetErrorRow(iCode); oRow.m_szBox != nullptr)
    {
        // The order is disconnect, box, stop. Code 15 disconnects and then shows its box; code 5
        // shows its box and then stops the network.
        if (oRow.m_bDisconnect)
        {
            m_pManager->Disconnect();
        }
        NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, oRow.m_szBox, oRow.m_bRetry ? MakeRetry() : nullptr);
        if (oRow.m_bStop)
        {
            m_pManager->StopNetwork();
        }
    }
    // Reached for codes without a box as well, so any reported failure ends a pending search or
    // creation state.
    m_iState = E_STATE_IDLE;
}

void RoomService::ShowJoinError(RakNet::Lobby2Message* pMessage)
{
    // Without a message the time-out code stands in, which falls to the default case:
    // "NetworkJoiningFailed" with the retry.
    const int iResult =
        pMessage != nullptr ? pMessage->resultCode : RakNet::L2RC_Console_JoinRoom_CONNECTION_TIMEOUT;
    switch (iResult)
    {
    case RakNet::L2RC_Console_JoinRoom_ROOM_FULL:
        NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, "NetworkRoomFull");
        break;
    case RakNet::L2RC_Console_JoinRoom_ROOM_STARTED:
        NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, "NetworkRoomDontExist", MakeRetry());
        break;
    case RakNet::L2RC_Console_JoinRoom_NO_SUCH_ROOM:
        NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, "NetworkRoomDontExist");
        break;
    default:
        NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, "NetworkJoiningFailed", MakeRetry());
        break;
    }
}

std::string RoomService::GetPingResponse() const
{
    return GetNetworkGameName();
}

std::uint32_t RoomService::GetPingResponseLength() const
{
    // The extra one is for the terminating null: "Gritway PC" has 10 characters, so the result is
    // 11. The length comes from the game name and not from GetPingResponse, so a class that
    // overrides one must override the other to match.
    return static_cast<std::uint32_t>(GetNetworkGameName().size() + 1);
}
