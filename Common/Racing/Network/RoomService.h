#pragma once
// A room back-end of the session manager: finding, creating, joining, leaving, closing and reopening the
// rooms where up to four players meet before a network race, logging on to the room provider and following
// invitations. Two back-ends derive from it: LanRoomService (rooms found by broadcast ping on the local
// network) and the Steam one (the provider's lobbies). The manager owns one of each, works with whichever
// is current, and calls each hook from its own operations on the main thread, as listed below. Results of a
// provider's requests arrive as MessageResult calls, which turn every failure into one of the shared error
// boxes of ShowError.
//
// The hooks, with the base behaviour and who calls them:
// - DetachFromPeer (nothing): the manager's Destroy. PrepareSocket (nothing): before each start-up attempt
//   of the peer.
// - CanStart (idle, progress box "OnlineConnectionService", then Login): the manager's StartNetwork.
// - Update (the client's Update, then the online check while the service is up): every frame.
// - Search (QuickSearch), QuickSearch (state searching): the manager's room search. CreateRoom
//   (QuickCreate), QuickCreate (private flag, state creating): the manager's HostRoom.
// - LeaveRoom (the room-left flag at once when no room is held): the manager's Disconnect.
// - HasPendingInvitation (the profile holds an invitation), CheckUserState (true), JoinInvitedRoom
//   (nothing): the manager's invitation flow.
// - JoinRoomAt (abstract): JoinNextRoom. OnRoomJoined, OnRoomCreated: the provider's results. OnLoggedIn:
//   the log-on result. Login (true), IsLoginRefused (false): CanStart and OnLoggedIn.
// - OnSessionLeft (abstract): the manager, when a leave the player asked for completes.
// - ShowInviteOverlay, ShowPlayerCard, OnRaceLaunch, OnResults (nothing): the manager's operations of the
//   same name. CloseRoom, ReopenRoom (abstract): the race start, the return to the lobby.
// - GetSearchResultCount (0): the search result. IsLan (the LAN flag): the switch between back-ends.
// - JoinNextRoom (the next room of the last search): search and join results.
// - GetPingResponse, GetPingResponseLength (the network game name, and its length + 1): the LAN rooms.
// - ResetState (idle).

#include "Platform/RakNet/Lobby2Callbacks.h"

#include <cstdint>
#include <string>

namespace RakNet
{
class Lobby2Client;
class Lobby2Message;
struct SocketDescriptor;
} // namespace RakNet

class RakNetNetworkManager;

class RoomService : public RakNet::Lobby2Callbacks
{
public:
    enum State
    {
        E_STATE_IDLE = 0,
        E_STATE_CREATING = 1,
        E_STATE_SEARCHING = 2
    };
    // What the retry of an error box runs: a public room hosted instead.
    static constexpr const char* s_szRetryStatement = "NetworkManager:CreateMatch(false)";

    explicit RoomService(RakNetNetworkManager* pManager) : m_pManager(pManager) {}

    // The text that names the game on the local network: the start of every LAN ping response.
    static const std::string& GetNetworkGameName();

    void MessageResult(RakNet::Client_Login* pMessage) override;
    void MessageResult(RakNet::Client_Logoff* pMessage) override;
    void MessageResult(RakNet::Console_SearchRooms* pMessage) override;
    void MessageResult(RakNet::Console_CreateRoom* pMessage) override;
    void MessageResult(RakNet::Console_JoinRoom* pMessage) override;
    void MessageResult(RakNet::Console_LeaveRoom* pMessage) override;
    void ExecuteDefaultResult(RakNet::Lobby2Message* pMessage) override;

    virtual void DetachFromPeer() {}
    virtual void PrepareSocket(RakNet::SocketDescriptor& /*oDescriptor*/) {}
    virtual bool CanStart();
    virtual void Update();
    virtual void Search(const std::string& sName, const std::string& sPassword);
    virtual void QuickSearch();
    virtual void CreateRoom(bool bPrivateRoom, const std::string& sName, const std::string& sPassword);
    virtual void QuickCreate(bool bPrivateRoom);
    virtual void LeaveRoom();
    virtual bool HasPendingInvitation() const;
    virtual bool CheckUserState() { return true; }
    virtual void JoinInvitedRoom() {}
    virtual void JoinRoomAt(int iIndex) = 0;
    virtual void OnRoomJoined(RakNet::Lobby2Message* pMessage);
    virtual void OnRoomCreated(RakNet::Lobby2Message* pMessage);
    virtual void OnLoggedIn();
    virtual bool Login() { return true; }
    virtual bool IsLoginRefused() const { return false; }
    virtual void OnSessionLeft() = 0;
    virtual void ShowInviteOverlay() {}
    virtual void CloseRoom() = 0;
    virtual void ReopenRoom() = 0;
    virtual void OnRaceLaunch() {}
    virtual void OnResults() {}
    virtual int GetSearchResultCount(RakNet::Lobby2Message* /*pMessage*/) { return 0; }
    virtual bool IsLan() const { return m_bLan != 0; }
    virtual bool JoinNextRoom();
    virtual void ShowPlayerCard(std::uint8_t /*uSlot*/) {}
    virtual std::string GetPingResponse() const;
    virtual std::uint32_t GetPingResponseLength() const;
    virtual void ResetState() { m_iState = E_STATE_IDLE; }

    // The shared error pop-up: the progress box goes, then the box of the code (3 to 24; none for other
    // codes and for 11, 12, 19 to 22), disconnecting or stopping the network as the code says; the service
    // is idle afterwards. For 16 the box follows the join result of the message (a connection time-out
    // without one).
    void ShowError(int iCode, RakNet::Lobby2Message* pMessage = nullptr);

    RakNet::Lobby2Client* GetClient() const { return m_pClient; }
    int GetState() const { return m_iState; }
    bool IsInRoom() const { return m_bInRoom != 0; }
    void SetInRoom(bool bInRoom) { m_bInRoom = bInRoom ? 1 : 0; }
    bool IsPrivate() const { return m_bPrivate != 0; }

protected:
    // The error box of the join result of a code 16.
    void ShowJoinError(RakNet::Lobby2Message* pMessage);
    // When the profile reports the player offline while the service is up.
    void OnConnectionCheck();

    RakNetNetworkManager* m_pManager;
    int m_iSearchIndex = -1;      // in the last search's result; -1 before the first room is tried
    int m_iSearchResultCount = 0; // rooms in the last search's result
    std::uint8_t m_bPrivate = 0;  // the private flag of the last QuickCreate
    RakNet::Lobby2Client* m_pClient = nullptr;
    int m_iState = E_STATE_IDLE;
    std::uint8_t m_bInRoom = 0;
    std::uint8_t m_bServiceUp = 0; // the log-on completed
    std::uint8_t m_bLan = 0;
};
