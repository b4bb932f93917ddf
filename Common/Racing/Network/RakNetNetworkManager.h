#pragma once
// The network session manager for online races: the engine's network manager, owning one RakNet peer and
// what makes a peer-to-peer session of at most four players: the four player slots with the local and the
// host slot, the session's state machine (NetworkState) with its time-outs, the room back-ends (LAN now;
// the current one finds and hosts rooms), the plugins attached to the peer, the per-frame update,
// invitations, and leaving and shutting down a session. One for the run, made by the game's network-manager
// hook and owned by the engine, which calls its engine-level operations (start and stop, the frame's
// Update, Destroy). No networking starts when it is made: the peer starts when the player enters online
// play, and is kept (with its plugins) until Destroy.
//
// Update, once per frame, in this order: the state's time-out (on the frame time without the time factor;
// SearchingRoom raises the room service's error 13, CreatingRoom 15, JoiningRoom and AwaitingConnection 16,
// Disconnecting finishes the disconnection), invitations, the room service's update; then, while the
// network is started, the plugins' updates, the refresh factor, the statistics overlay, the periodic send
// (while a level runs), the race update (Playing), the end of a disconnection, the receive loop, and the
// sweep of slots whose peer went away (InLobby and later).
//
// The receive loop sends the messages held while a level loaded (once the state is neither Loading nor
// Waiting), then drains the peer: connections, failed joins, a full room, lost connections, the ready
// events' completions and the mesh's new host. The host gives each peer that connects the lowest free slot
// and tells it and the others (NetworkPlayerIndex, PeerConnection); the four ready events (lobby ready,
// race start, level loaded, results left) move every peer on together, from the lobby to the race and back,
// with the loading notices and the post-update. What a peer sends is taken only from the peer it concerns:
// the slot message from the host this peer joined, a slot announcement from the host, a ready message from a
// slot holder. A refused message is dropped and counted; a peer with more than s_iMaxRefusedMessages is
// disconnected as a lost one. The menus reach it through its Lua table "NetworkManager" (RegisterScript);
// the developer menu through its directory "Network" (NetworkDebugMenu). The racing framework reaches it
// through the engine while a network session runs (GetSession).

#include "Common/Racing/Network/NetworkPlayerSlot.h"
#include "Common/Racing/Network/NetworkState.h"
#include "Corvane/Game/NetworkManager.h"
#include "Platform/RakNet/AddressOrGUID.h"
#include "Platform/RakNet/PacketPriority.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "Platform/RakNet/SystemAddress.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RakNet
{
class BitStream;
class ConnectionGraph2;
class FullyConnectedMesh2;
class RakPeerInterface;
class ReadyEvent;
struct Packet;
} // namespace RakNet

class BandwidthLogger;
class NetworkMessagePlugin;
class RacingNetworkDisplayStat;
class RoomService;

class RakNetNetworkManager : public Corvane::Game::NetworkManager
{
public:
    static constexpr int s_iSlotCount = 4;
    static constexpr std::uint8_t s_uNoSlot = 255;
    static constexpr int s_iReadyEventCount = 4;
    // The ready events: the lobby's players are ready, the race starts, the race level is loaded, this
    // peer has left the results.
    static constexpr int s_iReadyEventLobby = 0;
    static constexpr int s_iReadyEventRaceStart = 1;
    static constexpr int s_iReadyEventLoaded = 2;
    static constexpr int s_iReadyEventResultsLeft = 3;
    // Refused messages a peer may send before it is disconnected.
    static constexpr int s_iMaxRefusedMessages = 16;
    // The messages of that peer refused so far (0 once it was dropped or went).
    int GetRefusedMessages(const RakNet::RakNetGUID& oPeer) const;
    // The peer's ports: the first of 60000-60004 that is free.
    static constexpr std::uint16_t s_uFirstPort = 60000;
    static constexpr int s_iPortCount = 5;
    // Connections of a session's peer, and the incoming ones a room's host takes.
    static constexpr unsigned short s_uSessionConnections = 4;
    static constexpr unsigned short s_uHostIncomingConnections = 3;
    static constexpr const char* s_szDefaultRoomName = "zupo";
    // The default room password where the setting Engine.Network.RoomPassword gives none.
    static constexpr const char* s_szDefaultRoomPassword = "gritway";

    // The engine's session manager while the engine is in a network session; null otherwise.
    static RakNetNetworkManager* GetSession();

    RakNetNetworkManager();
    ~RakNetNetworkManager() override;

    // The engine's operations.
    int Destroy() override;
    // The engine's table "NetworkManager" with the online menus' operations: QuickMatch, ReplayMatch,
    // ShowLiveParty and ShowInvitesList (nothing), CreateMatch (a boolean: private room; any other argument
    // raises an argument error), Disconnect, SearchPrivateGame, SwitchToOnline, SwitchToLan. Each acts only
    // when called on this manager (its table, or the manager as a light userdata), and returns nothing.
    void RegisterScript(lua_State* pState) override;
    // Pushes Lua's Engine.Network.<szField> (nil where a part is missing or is no table) and returns how many
    // values the caller pops once done with it.
    static int PushNetworkSetting(lua_State* pState, const char* szField);
    // Starts online play: the peer, the session, then the current room service; false (the network then
    // stopped) when any of them fails.
    bool StartNetwork() override;
    // State None when the network is not started, else the player leaves the session.
    void StopNetwork() override;
    bool IsHost() const override;
    // From InLobby to Disconnecting.
    bool IsInNetworkSession() const override;
    int Update() override;

    bool IsDisconnecting() const { return m_eState == NetworkState::E_NETWORK_STATE_DISCONNECTING; }
    bool IsDisconnected() const { return m_eState == NetworkState::E_NETWORK_STATE_DISCONNECTED; }
    bool IsWaiting() const { return m_eState == NetworkState::E_NETWORK_STATE_WAITING; }
    bool IsInLobby() const { return m_eState == NetworkState::E_NETWORK_STATE_IN_LOBBY; }
    int GetState() const { return m_eState; }
    // The state of the last update's start.
    int GetPreviousState() const { return m_ePreviousState; }
    float GetStateTimer() const { return m_fStateTimer; }

    // Entering a room: a quick search, a search for the default private room, or hosting (a private room
    // has the default name and password, a public one neither).
    void QuickMatch();
    void SearchPrivateGame();
    void CreateMatch(bool bPrivateRoom);
    // The session recorded in the profile folder's recording is replayed from the lobby (InLobby, in
    // replay mode when the recording holds a message); nothing before the peer first started.
    void ReplayMatch();
    // This peer hosts slot 0 of a room: the current room service creates it.
    bool HostRoom(bool bPrivateRoom, const std::string& sName, const std::string& sPassword);
    // Connects to a room's host (state AwaitingConnection).
    void ConnectToHost(const std::string& sAddress, std::uint16_t uPort);
    // The host whose slot message a joiner takes, when the host connects to the joiner instead (online
    // lobbies: the members connect to the newcomer).
    void SetJoinedHost(const RakNet::SystemAddress& oHost) { m_oJoinedHost = oHost; }
    // The room back-ends trade places; the plugin on the peer stays the one of the first start's back-end.
    void SwitchToOnline();
    void SwitchToLan();

    // The player leaves online play.
    virtual void LeaveSession();
    // Closes every connection (with notice, then without) and waits in Disconnecting for the room to be left.
    virtual void Disconnect();
    virtual void ShutdownNetwork();
    virtual void ResetSession();
    virtual void ShowInviteOverlay();
    virtual void ShowPlayerCard(std::uint8_t uSlot);
    // The room service's report that the network runs, or that it does not.
    virtual void OnNetworkStarted();
    virtual void OnStartNetworkFailed();
    // The connection-lost box: "NetworkDisconnection" for a player online, "ConnectionLostNeedRestart"
    // otherwise.
    virtual void ShowConnectionLost();
    // Unless already there: InLobby, with ready event 0 armed.
    virtual void EnterLobby();
    // A cancelled race start: back to InLobby; the host reopens the room.
    virtual void ReturnToLobby();
    // The player's ready in the lobby (InLobby only) toggles ready event 0.
    void ToggleReady();
    // In state Ready every player is; otherwise the slot's player set ready event 0.
    bool IsPlayerReady(std::uint8_t uSlot) const;
    // Every player is ready: state Ready, the race level to load; the host closes the room.
    virtual void StartRace();
    // A ready event completed on every peer (or another peer forced it): the session moves on.
    virtual void OnReadyEventAllSet(int iEvent);
    // Every player loaded the race level: Playing.
    virtual void StartPlaying();
    // The race is over: GameResults, until every player has left the results.
    virtual void GoToResults();
    virtual void OnResultsDone();
    // The engine's notices around a level change and after each frame; they act only in a session.
    void OnLoadingStarted() override;
    void OnLoadingFinished() override;
    void PostUpdate() override;
    // Players who left the results (the local one included) over all players.
    float GetResultsReadyRatio() const;
    // Every occupied slot told that it loaded the race level.
    bool AreAllSlotsReady() const;
    // The slot of the peer; s_uNoSlot for none.
    std::uint8_t FindSlotByGuid(const RakNet::RakNetGUID& oPeer) const;
    void MarkSlotReady(const RakNet::RakNetGUID& oPeer);
    // The session's own messages, handed over by the message plugin: Ready from a slot holder, the
    // NetworkPlayerIndex from the host this peer joined, a PeerConnection from the host.
    void OnReadyMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    void OnNetworkPlayerIndexMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    void OnPeerConnectionMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    // A game message that waits for its sender's slot, and is handled once the slot is known: any before
    // this peer's own slot, and in the lobby a non-host's from a peer the host has not announced yet.
    bool WaitsForSlot(const RakNet::Packet& oPacket) const;
    // Sends a game message, or holds it while a level loads (Loading, Waiting); broadcast for an
    // undefined target. Nothing before the network first started.
    void SendOrQueue(std::uint8_t uId, const RakNet::BitStream* pPayload, RakNet::PacketPriority ePriority,
                     RakNet::PacketReliability eReliability, char cChannel,
                     const RakNet::AddressOrGUID& oTarget);
    // The same along the message's route (GameMessageRoute); a target the route does not allow (one peer
    // for a message to all, all for one to a single peer) fails the data check and nothing is sent.
    void SendOrQueue(std::uint8_t uId, const RakNet::BitStream* pPayload,
                     const RakNet::AddressOrGUID& oTarget);
    virtual void OnRaceLaunch();
    virtual void ApplyNetworkSimulation();
    virtual void ClearNetworkSimulation();
    virtual int UpdateRace() { return 0; }
    virtual int SendPeriodicUpdate() { return 0; }

    // Slots. A slot is occupied while its peer is assigned.
    std::uint8_t GetPlayerCount() const;
    // Bit i set when slot i is occupied; 0 while the network is not started.
    std::uint8_t GetOccupiedSlotMask() const;
    // 0 while Disconnected.
    std::uint8_t GetLocalPlayerSlot() const;
    // The slot gets this peer's GUID and the local player's name, then the lobby.
    virtual void SetLocalPlayerSlot(std::uint8_t uSlot);
    std::uint8_t GetHostSlot() const { return m_uHostSlot; }
    virtual void SetHostSlot(std::uint8_t uSlot, const RakNet::RakNetGUID& oPeer);
    virtual void AddPeerToSlot(const RakNet::RakNetGUID& oPeer, std::uint8_t uSlot);
    // The lowest free slot gets the peer; s_uNoSlot, changing nothing, when all four are taken.
    std::uint8_t AssignFreeSlot(const RakNet::RakNetGUID& oPeer);
    // A slot's record; null for an index out of range.
    const NetworkPlayerSlot* GetSlot(int iSlot) const;
    // Local slot 0 with the local player's name, as a room's creator.
    void TakeSlotZero();

    // The race rules' messages, sent by the racing session.
    // Broadcasts a gate passage of a racer this peer drives (the Trigger message).
    virtual void SendTrigger(std::uint8_t /*uGateType*/, std::uint8_t /*uCrossingCode*/,
                             std::uint32_t /*uGateId*/, std::uint32_t /*uRacerSlot*/,
                             std::uint32_t /*uRaceClock*/)
    {
    }
    // Broadcasts that this peer saw the racer finish.
    virtual void SendVehicleFinished(std::uint32_t /*uRacerSlot*/) {}
    // Broadcasts that the engine of a racer this peer drives went down, and which racer caused it
    // (0xFFFFFFFF for none).
    virtual void SendVehicleEngineDown(std::uint32_t /*uRacerSlot*/, std::uint32_t /*uCauseSlot*/) {}
    // The host broadcasts the race's ranked racers with their finish times.
    virtual void SendRaceResults() {}

    // What the race's HUD reads of the session while a network race loads and ends.
    // The slot's player has finished loading the race level (it told so, or it set ready event 2); false
    // for a free slot or one out of range.
    bool IsPlayerLoaded(std::uint8_t uSlot) const;
    // Seconds left before the results go back to the lobby; -1 while that countdown does not run.
    float m_fResultsTimer = -1.0f;
    // The names of the players who left the session during the race, in the order they left; the HUD shows
    // them and empties the list.
    std::vector<std::u16string> m_vDepartedPlayerNames;

    // The peer and its plugins; null until the first start.
    RakNet::RakPeerInterface* GetPeer() const { return m_pPeer; }
    RakNet::ReadyEvent* GetReadyEvent() const { return m_pReadyEvent; }
    RakNet::FullyConnectedMesh2* GetFullyConnectedMesh2() const { return m_pFullyConnectedMesh2.get(); }
    NetworkMessagePlugin* GetMessagePlugin() const { return m_pMessagePlugin.get(); }
    RoomService* GetCurrentRoomService() const { return m_pCurrentRoomService.get(); }
    // The statistics overlay's history; null until the first start.
    const BandwidthLogger* GetBandwidthLogger() const { return m_pBandwidthLogger.get(); }
    // Bytes per second of the game's messages over the last second, sent and received together, by message
    // name (ids of one name add up); names without traffic are left out. Empty until the first start.
    std::map<std::string, std::uint64_t> GetMessageStatistics() const;
    std::uint16_t GetConnectionCount() const;

    // The state machine; the time-out comes from the state's table, and the simulation values go to the
    // peer again. A change of state is logged: "network: <state> local=<slot> host=<slot> players=<n>".
    void SetState(int eState);
    void SetMaximumIncomingConnections(unsigned short uCount);
    // The in-room flag of the manager and of its current room service.
    void SetInRoom(bool bInRoom);
    bool IsInRoom() const { return m_bInRoom != 0; }
    void SetRoomLeft(bool bRoomLeft) { m_bRoomLeft = bRoomLeft ? 1 : 0; }
    bool IsRoomLeft() const { return m_bRoomLeft != 0; }
    bool IsLobbyChanged() const { return m_bLobbyChanged != 0; }
    // The next periodic update in the lobby sends the trucks and the race choice again.
    void SetLobbyChanged() { m_bLobbyChanged = 1; }
    // The periodic update took the lobby's change.
    void ClearLobbyChanged() { m_bLobbyChanged = 0; }
    const std::u16string& GetLocalPlayerName() const { return m_sLocalPlayerName; }
    float GetRefreshFactor() const { return m_fRefreshFactor; }
    // The refresh factor for a packet loss in percent: the over factor x 10 from the high threshold on, x 5
    // from the medium one, x 1 from the low one, the default factor below (the developer values).
    static float ComputeRefreshFactor(float fLossPercent);
    float GetSendPeriod() const { return m_fSendPeriod; }
    // The simulation values the developer menu edits (packet loss 0..1, bits per second, milliseconds).
    void SetNetworkSimulation(float fPacketLoss, int iBandwidthLimit, int iExtraPing, int iPingVariance);
    // The default room password: the setting Engine.Network.RoomPassword (a Lua text of 1 to 64 bytes),
    // else s_szDefaultRoomPassword.
    static std::string GetDefaultRoomPassword();

protected:
    virtual bool StartPeer();
    virtual std::unique_ptr<NetworkMessagePlugin> CreateMessagePlugin();
    virtual std::unique_ptr<NetworkPlayerData> CreatePlayerData() { return nullptr; }
    // The developer menu's entries of this manager; the engine's manager adds them when its peer first
    // starts.
    virtual void RegisterDebugMenu();
    // A connection to the peer exists: the host gives it a slot.
    virtual void OnPeerConnected(const RakNet::RakNetGUID& oPeer);
    // The host tells the new peer its slot, and it and the other players about each other.
    virtual void OnPeerJoined(const RakNet::RakNetGUID& oPeer, std::uint8_t uSlot);
    // The peer's slot is freed; whether the session goes on.
    virtual bool OnConnectionLost(RakNet::Packet* pPacket);
    // A slot's name, value and loaded flag, as its peer tells them (slot 0 to 3; another slot is ignored).
    void SetPlayerName(int iSlot, const std::u16string& sName);
    void SetPlayerValue(int iSlot, std::uint32_t uValue);
    void SetPlayerLoaded(int iSlot, bool bLoaded);
    // The racing session sets the period of its periodic sends, and the step the next post-update takes.
    void SetSendPeriod(float fSeconds) { m_fSendPeriod = fSeconds; }
    void SetPendingStep(int iStep) { m_iPendingStep = iStep; }
    int GetPendingStep() const { return m_iPendingStep; }
    // Counts a refused message of the sender; past the limit the sender is dropped as lost. A replayed
    // message is dropped uncounted: no peer sent it.
    void RefuseMessage(const RakNet::Packet& oPacket);
    // A message the replay of a recording handed in: it carries this peer's own GUID, as only the replay's
    // do. The recording does not say who sent it; the racing checks take it as from the peer it concerns.
    bool IsReplayed(const RakNet::Packet& oPacket) const;
    // The current back-end first; a subclass gives its own before the first start.
    void SetRoomServices(std::unique_ptr<RoomService> pCurrent, std::unique_ptr<RoomService> pOther);

private:
    friend class NetworkDebugMenu; // its entries point at the simulation values

    bool StartSession();
    void CreatePeerAndPlugins();
    bool StartPeerOnFirstFreePort();
    // Update's steps, in order.
    void UpdateStateTimeout();
    void UpdateInvitation();
    void UpdateRefreshFactor();
    void DrawBandwidthRestrictionInfos();
    bool UpdateSendTimer();
    void ProcessIncomingPackets();
    void HandlePacket(RakNet::Packet& oPacket);
    void OnConnectionEnded(RakNet::Packet& oPacket);
    void OnReadyEventPacket(const RakNet::Packet& oPacket);
    void OnNewHost(const RakNet::RakNetGUID& oHost);
    // The joining failed or the room is full: disconnected, with the box.
    void OnJoinRefused(const char* szBox, bool bOfferHosting);
    // The slot's peer reports ready (or all ready) for the event.
    bool IsSlotReadyFor(int iEvent, std::uint8_t uSlot) const;
    bool IsRaceLevelLoaded() const;
    void ClearVanishedSlots();
    void OnStateTimeout();
    void FinishDisconnection();
    // Closes a connection with notice, then (half a second later) without.
    void CloseConnectionTo(const RakNet::RakNetGUID& oPeer);
    void DeleteReadyEvents();
    void ArmReadyEvent(int iEvent);
    void ClearReadyFlags();
    // No connection, or none the peer can list.
    bool HasNoConnection() const;
    // The peer lists its connections, and there are none.
    bool ListsNoConnection() const;
    // The invitation flow of the menu level, by state.
    void HandleInvitationInMenu();

    std::unique_ptr<RoomService> m_pCurrentRoomService;
    std::unique_ptr<RoomService> m_pOtherRoomService;
    RakNet::ReadyEvent* m_pReadyEvent = nullptr;
    RakNet::RakPeerInterface* m_pPeer = nullptr;
    std::unique_ptr<NetworkMessagePlugin> m_pMessagePlugin;
    std::unique_ptr<RakNet::FullyConnectedMesh2> m_pFullyConnectedMesh2;
    std::unique_ptr<RakNet::ConnectionGraph2> m_pConnectionGraph2;
    float m_fSendClock = 0.0f;  // s of frame time of the periodic send
    float m_fStateTimer = 0.0f; // s left in the current state; 0 without a time-out
    std::array<NetworkPlayerSlot, s_iSlotCount> m_aSlots;
    std::u16string m_sLocalPlayerName;
    float m_fLastSendTick = 0.0f; // s
    float m_fSendPeriod = 0.0f;   // s
    float m_fPacketLoss = 0.0f;   // fraction 0..1
    int m_iBandwidthLimit = 0;    // bits per second and connection
    int m_iExtraPing = 0;         // ms
    int m_iPingVariance = 0;      // ms
    NetworkState m_eState;
    int m_iPendingStep = 0;
    NetworkState m_ePreviousState;
    float m_fRefreshFactor = 1.0f;
    std::uint8_t m_bCongestionLimited = 0;
    std::unique_ptr<BandwidthLogger> m_pBandwidthLogger;
    std::unique_ptr<RacingNetworkDisplayStat> m_pDisplayStat;
    std::uint8_t m_uLocalSlot = s_uNoSlot;
    std::uint8_t m_uHostSlot = s_uNoSlot;
    std::uint8_t m_bInRoom = 0;
    std::uint8_t m_bLeaveRequested = 0;
    std::uint8_t m_bRoomLeft = 0;
    std::uint8_t m_bLobbyChanged = 1;
    RakNet::SystemAddress m_oJoinedHost;             // the host ConnectToHost asked for
    std::map<std::uint64_t, int> m_oRefusedMessages; // by sender GUID, while it is connected
};
