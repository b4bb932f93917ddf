#pragma once
// The online-session manager the engine holds: the racing session manager that turns a session of up to
// four peers into one race of up to ten trucks. The engine class makes it at start-up and hands it to the
// engine object, which owns it until shut-down; the engine object's m_pNetworkManager points at it. No
// networking starts when it is made. It keeps the lobby's race choice and each player slot's truck (a
// GwNetworkPlayerData per slot) and hands them to the race manager. It keeps the session's points and the
// starting grid (GwStartingGrid): the host builds the grid when a race starts and sends the points and the
// grid to every peer, also when a peer joins; a peer takes them only from the host, and a cancelled start
// only in Ready from a player. In the lobby it sends the local truck, and the host the computer racers'
// trucks and the race choice, at the next send tick after each change of the lobby; what a peer sends is
// checked against the game's tables through the lobby rules the engine class hands over (without them,
// nothing a peer sends of the lobby is taken). It offers no room services of its own. Until the lobby screen
// exists, the player can get ready on their own once a number of players is in the lobby (SetReadyAtPlayers).

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Sources/Online/GwLobbyRules.h"
#include "Sources/Online/GwRaceMessages.h"
#include "Sources/Online/GwStartingGrid.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GwNetworkPlayerData;
class RcRace;
class RcVehicle;

class GwNetworkManager : public RakNetNetworkManager
{
public:
    static constexpr int s_iGridSize = 16;
    static constexpr std::uint32_t s_uMaxRacers = 10; // without a race manager to ask

    // The fake player is Lua's Engine.Network.FakePlayer (false when any part is missing or not a boolean).
    GwNetworkManager();

    // The local player gets ready, as the lobby's validate does, whenever the lobby holds that many
    // players, the local truck (with the player's name) has gone to them since the lobby last changed, and
    // the player is not ready; 0 (the default) for never.
    void SetReadyAtPlayers(int iPlayers) { m_iReadyAtPlayers = iPlayers; }
    int Update() override;
    // The 3 s start countdown, with event 1 armed; the host builds the grid from the points and sends both
    // to every peer; then Ready.
    void StartRace() override;
    // The countdown stops, then the base's.
    void ReturnToLobby() override;
    void Disconnect() override;
    // Event 1 (the countdown ran out everywhere): the race level is launched; the other events the base's.
    void OnReadyEventAllSet(int iEvent) override;
    // The base's, then the countdown stops.
    void OnLoadingStarted() override;
    // Seconds left of the start countdown (held at 0 once it ran out); -1 while it does not run.
    float GetCountdown() const { return m_fCountdown; }
    // The engine's input event with which player 0 cancels a start.
    static constexpr int s_iCancelEvent = 39;
    // A start can be cancelled only while more of the countdown is left than this.
    static constexpr float s_fCancelLimit = 1.0f;
    static constexpr float s_fCountdown = 3.0f;
    // The base's reset, then no points, an empty grid and nobody departed.
    void ResetSession() override;

    // The session's points by vehicle id.
    const GwStartingGrid::Points& GetPoints() const { return m_aiPoints; }
    // The starting grid as vehicle ids (GwStartingGrid::s_iEmpty for an empty place).
    GwStartingGrid::Grid GetGrid() const;
    // The points and the grid from the host: taken when every grid entry is an id or empty and no id comes
    // twice; refused otherwise, or from any other peer.
    void OnPointsAndGridMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    // A cancelled start from a player: back to the lobby while Ready (ignored in any other state); refused
    // with a payload or from a peer without a slot.
    void OnCancelRaceStartMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);

    // The game's checks of the lobby's messages and its computer racers' trucks; kept until replaced.
    void SetLobbyRules(std::unique_ptr<GwLobbyRules> pRules) { m_pLobbyRules = std::move(pRules); }
    // The race the lobby chose (race index, path index, laps, opponents): selected in the race manager,
    // whose level file becomes the race level name; in Ready the field stays the one the start counted. The
    // host tells every peer. The host's race screen calls it, then SetLobbyChanged.
    virtual void SetRaceChoice(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                               std::uint32_t uOpponents);
    // The race manager's chosen race to the target (every peer when undefined); nothing with none chosen.
    void SendRaceChoice(const RakNet::AddressOrGUID& oTarget);
    // In the lobby, when it changed: the local truck (once chosen) to every peer; the host also every
    // computer racer's truck its rules take and the race choice.
    int SendPeriodicUpdate() override;
    // The host's race choice, taken when the rules hold it; refused from any other peer. One that arrives
    // after this peer launched the race (Loading to Playing) was sent before it: dropped, not counted.
    void OnRaceChoiceMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    // A player's truck, name and value, from the peer of that slot only, with a name of at most
    // s_uMaxNameLength characters and a truck the rules hold.
    void OnPlayerTruckMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    // A computer racer's truck from the host: racers 4 and up, or a free player slot (an occupied one is
    // ignored), below the race manager's racer count, with a truck and all the set-up values the rules hold.
    void OnLobbyEntryMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    static constexpr std::size_t s_uMaxNameLength = 32;

    // The race. Each peer drives its own player's truck (vehicle id = slot) and the computer racers whose id
    // % 4 is its slot; the host also those of free slots (the orphans). Their states, gate passages,
    // finishes and engine breakdowns go to every peer; a peer takes them only from the peer that drives
    // the vehicle. The host sends the results, which give the points. A replayed recording re-runs a session
    // this peer took part in: its messages pass as from the peer they concern (the host, the vehicle's
    // driver, the slot a truck names), their contents checked as any other's, and a refused one is not
    // counted.
    void SendTrigger(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uGateId,
                     std::uint32_t uRacerSlot, std::uint32_t uRaceClock) override;
    void SendVehicleFinished(std::uint32_t uRacerSlot) override;
    void SendVehicleEngineDown(std::uint32_t uRacerSlot, std::uint32_t uCauseSlot) override;
    // The race's ranking with the finish times, the first racer-count entries.
    void SendRaceResults() override;
    // Playing: the send period once it must be computed again, the end of the 3 s intro, the results once
    // the race is over.
    int UpdateRace() override;
    // The period by connection count (1, 2, 3, more) with the refresh factor.
    static float ComputeSendPeriod(unsigned uConnections, float fRefreshFactor);
    void OnVehicleMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    void OnTriggerMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    void OnVehicleFinishedMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    void OnEngineDownMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    // The host's results: a list of distinct racers of the race, applied by the lobby rules.
    void OnRaceResultsMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket);
    // The base's, then the points (10 - position for a truck whose motor runs), every racer to the
    // computer, the grid sorted by the points, the race released and the departed list emptied.
    void GoToResults() override;
    // The results timer of 1 s.
    void OnResultsDone() override;
    // The countdown, used as the results timer, becomes t unless it is shorter; back to the lobby when it
    // runs out.
    void StartResultsTimer(float fSeconds);
    // Loading: the players are bound to the race's vehicles first; on the way back from the results the race
    // manager re-enters the network session (the lobby screen opens) instead.
    void PostUpdate() override;
    // The race's vehicles to their drivers: this peer's player (Human, or the computer with the fake
    // player), the computer for those this peer drives, the network for the others; the host takes the
    // orphans. Nothing without a race.
    void BindPlayersToVehicles();
    // Every racer whose owner slot is free to the computer, on this peer.
    void GiveOrphanVehiclesToAi();
    // The race this manager is bound to; null before the binding and after the results.
    RcRace* GetCurrentRace() const;
    // The local truck driven by the computer (a development aid; from "Engine.Network.FakePlayer").
    void SetFakePlayer(bool bFakePlayer) { m_bFakePlayer = bFakePlayer; }
    bool IsFakePlayer() const { return m_bFakePlayer; }
    // The vehicle id player 0's camera follows (a development aid; the local slot by default).
    void SetFollowVehicle(int iVehicle) { m_iFollowVehicle = iVehicle; }
    int GetFollowVehicle() const { return m_iFollowVehicle; }
    // The fake player's flag applied: without it, a camera on another truck comes back to the local one.
    // In a race (not replayed) the local truck goes to the computer with the flag, to the player without;
    // its start hold stays as it was.
    void ApplyFakePlayer();
    // Following another truck than the local one switches the fake player on (nobody drives the local one
    // meanwhile); in a race the camera follows the follow vehicle when it names a racer.
    void FollowVehicle();
    void SetHostSlot(std::uint8_t uSlot, const RakNet::RakNetGUID& oPeer) override;
    void LeaveSession() override;
    // The base's, then the race manager's network session; the camera follows the local truck again.
    void EnterLobby() override;
    // The size in bits of the last vehicle state this peer sent (debug display).
    int GetBitsUsed() const { return m_iBitsUsed; }
    static constexpr float s_fIntroTime = 3.0f;
    static constexpr int s_iPendingLobby = 4;      // the post-update step that returns to the lobby
    static constexpr float s_fResultsWait = 30.0f; // s, scaled by the share of players not yet gone
    const std::string& GetRaceLevelName() const { return m_sRaceLevelName; }
    // A player slot's truck: its player data takes the model, the colour and the first uByteCount bytes (at
    // most GwNetworkPlayerData::s_uSetupLength), then the race manager's racer of that slot takes it. A slot
    // out of range, or one without player data (before the peer first started), changes nothing.
    virtual void SetPlayerTruck(std::uint8_t uSlot, std::uint32_t uTruck, std::uint32_t uColor,
                                const std::uint8_t* pBytes, std::uint32_t uByteCount);
    // The slot's truck data; null for a slot out of range or before the peer first started.
    const GwNetworkPlayerData* GetPlayerTruck(std::uint8_t uSlot) const;

    // The session's vehicle ids in grid order (0xFFFFFFFF for an empty place); the race spawner reads it.
    std::array<std::uint32_t, s_iGridSize> m_auGridOrder = EmptyGridOrder();
    // The places before the grid's first empty one: the host's field.
    std::uint32_t GetGridRacerCount() const;

protected:
    // "Fake Player" and "Follow Vehicke" in the directory "Network", before the session's entries.
    void RegisterDebugMenu() override;
    bool OnConnectionLost(RakNet::Packet* pPacket) override;
    std::unique_ptr<NetworkPlayerData> CreatePlayerData() override;
    std::unique_ptr<NetworkMessagePlugin> CreateMessagePlugin() override;
    // The host: the lobby changed, the base's slot messages, the new slot's points 0, the points and grid
    // to everyone.
    void OnPeerJoined(const RakNet::RakNetGUID& oPeer, std::uint8_t uSlot) override;

private:
    static std::array<std::uint32_t, s_iGridSize> EmptyGridOrder();
    void SetGrid(const GwStartingGrid::Grid& aiGrid);
    void SendPointsAndGrid();
    // From the host, or replayed.
    bool IsFromHost(const RakNet::Packet& oPacket) const;
    // The slot of the message's sender; for a replayed one the slot that drives the vehicle it names.
    std::uint8_t GetSenderSlot(const RakNet::Packet& oPacket, std::uint32_t uVehicle) const;
    // "network: departed <name>" on the output, as the departed list takes the name.
    static void LogDeparted(const std::u16string& sName);
    void LogGrid() const;
    // The local truck is chosen and went out with the lobby's last change.
    bool IsLocalTruckSent() const;
    void SendLocalTruck();
    void SendLobbyEntries();
    static std::uint32_t GetMaxRacerCount();
    // Whether the peer in slot uSender drives the vehicle: its owner slot, or the host for an orphan.
    bool IsDrivenBy(std::uint32_t uVehicle, std::uint8_t uSender) const;
    enum class Driver
    {
        E_DRIVER_SENDER,
        E_DRIVER_NOT_YET_KNOWN, // this peer has not yet seen the departure or host change behind it
        E_DRIVER_REFUSED,
    };
    Driver CheckDriver(std::uint32_t uVehicle, std::uint8_t uSender) const;
    bool AcceptDriver(std::uint32_t uVehicle, std::uint8_t uSender, const RakNet::Packet& oPacket);
    void SendVehicleStates();
    void UpdateResultsTimer();
    void DriveLocally(RcVehicle& oVehicle) const;
    static RcVehicle* FindVehicle(const RcRace& oRace, std::uint32_t uVehicle);
    // The vehicle's position in the current race; -1 without a race or that racer.
    static int GetRacePosition(std::int32_t iVehicle);

    // With "Display NetState" on and the peer started: the last state's size and the peer's connections.
    void DisplayNetState() const;
    // Ready: Cancel while enough is left, else the countdown runs down and then sets event 1 every frame.
    void UpdateCountdown();

    GwStartingGrid::Points m_aiPoints{};
    float m_fCountdown = -1.0f;
    std::string m_sRaceLevelName;
    std::unique_ptr<GwLobbyRules> m_pLobbyRules;
    bool m_bRaceBound = false;
    bool m_bSendPeriodChanged = true;
    bool m_bFakePlayer = false;
    int m_iFollowVehicle = 0;
    int m_iBitsUsed = 0;
    float m_fIntroTimer = 0.0f;
    int m_iReadyAtPlayers = 0;
    // Results from the peer that is to be the next host, kept until this peer sees the host change.
    std::vector<GwRaceMessages::RaceResult> m_vPendingResults;
    std::uint8_t m_uPendingResultsSlot = s_uNoSlot;
};
