#pragma once
// The room back-end for online play: a room is a lobby of the online service, of at most four members,
// reached through the service's Lobby2 client (one for the process). Searching lists the lobbies and joins
// them in the list's order, the next one after each refusal; creating makes this player host of slot 0 at
// once; the members already in a lobby connect to each newcomer when the service tells them of it. The
// host opens and closes its lobby around the race; invitations accepted in the service reach the game
// through the engine profile. Owned by the session manager (created with it, deleted by its Destroy);
// main thread. It never starts or stops the service itself: the engine owns the service's life.

#include "Common/Racing/Network/RoomService.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace RakNet
{
class Lobby2Client_Steam;
} // namespace RakNet

class SteamRoomService : public RoomService
{
public:
    static constexpr int s_iMemberLimit = 4;
    static constexpr unsigned s_uConnectAttempts = 12;
    static constexpr unsigned s_uConnectIntervalMs = 500;
    static constexpr const char* s_szInviteDialog = "LobbyInvite";
    static constexpr std::chrono::milliseconds s_oInvitationPeriod{100};

    explicit SteamRoomService(RakNetNetworkManager* pManager);
    ~SteamRoomService() override;

    // The base's update, then, at most every s_oInvitationPeriod, an invitation the user accepted is handed
    // to the profile (local player 0 and the lobby), for the manager's invitation flow.
    void Update() override;
    bool Login() override;
    void QuickSearch() override;
    // No search by room name: a search for the private room ends with the manager's search time-out.
    void Search(const std::string& sName, const std::string& sPassword) override;
    // The password is not sent: lobbies carry none.
    void CreateRoom(bool bPrivateRoom, const std::string& sName, const std::string& sPassword) override;
    void QuickCreate(bool bPrivateRoom) override;
    void LeaveRoom() override;
    void JoinRoom(std::uint64_t uRoomId);
    void JoinInvitedRoom() override;
    void JoinRoomAt(int iIndex) override;
    bool CheckUserState() override;
    void ShowInviteOverlay() override;
    void CloseRoom() override;
    void ReopenRoom() override;
    void OnSessionLeft() override;
    void OnRoomCreated(RakNet::Lobby2Message* pMessage) override;
    // As the base; the lobby's owner is the host whose slot message is awaited.
    void OnRoomJoined(RakNet::Lobby2Message* pMessage) override;
    void DetachFromPeer() override;
    int GetSearchResultCount(RakNet::Lobby2Message* pMessage) override;

    using RoomService::MessageResult;
    void MessageResult(RakNet::Console_SearchRooms* pMessage) override;
    void MessageResult(RakNet::Notification_Console_MemberJoinedRoom* pMessage) override;

    const std::vector<std::uint64_t>& GetRoomIds() const { return m_vRoomIds; }

private:
    RakNet::Lobby2Client_Steam* m_pSteamClient;
    std::vector<std::uint64_t> m_vRoomIds; // of the last search, in its order
    std::chrono::steady_clock::time_point m_oNextInvitationPoll{};
};
