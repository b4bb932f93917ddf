/*
 * Runs the racing side of a RakNet session between peers: it shares the lobby's race, trucks and
 * opponents, counts a start down, settles which peer drives which vehicle, and leads from the
 * results back to the lobby. The base RakNetNetworkManager carries the session itself; the
 * overrides add the race's work before or after the base call, and that order matters. Outgoing
 * data is packed by GwRaceMessages and handed to SendOrQueue, while the message handlers check
 * sender and content before race or lobby changes. Vehicle k belongs to slot k modulo
 * s_iSlotCount, and the vehicles of a free slot fall to the host. m_bRaceBound limits the time in
 * which g_pRcRace is used as the session's race, and m_fCountdown, stopped at -1, times both the
 * start and the end of the results.
 */
#include "Sources/Online/GwNetworkManager.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Network/GameMessageId.h"
#include "Common/Racing/Network/NetworkDebugValues.h"
#include "Common/Racing/Network/NetworkMessagePlugin.h"
#include "Common/Racing/Network/NetworkPlayerSlot.h"
#include "Common/Racing/Race/PortalType.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleControl.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Common/Racing/Vehicle/VehicleStateFlag.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/FullyConnectedMesh2.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/ReadyEvent.h"
#include "Sources/Online/GwNetworkMessagePlugin.h"
#include "Sources/Online/GwNetworkPlayerData.h"
#include "Sources/Online/GwRaceMessages.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Counts only a real Lua boolean: without a script state, or when the setting is nil or a number
// such as 1, the answer is false.
bool ReadFakePlayerSetting()
{
    const Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    lua_State* pState = pScript != nullptr ? pScript->GetState() : nullptr;
    if (pState == nullptr)
    {
        return false;
    }
    // The value is read at the top of the stack, and the returned count is what has to be popped
    // afterwards to leave the script's stack as it was found.
    const int iPushed = RakNetNetworkManager::PushNetworkSetting(pState, "FakePlayer");
    const bool bFakePlayer = lua_isboolean(pState, -1) && lua_toboolean(pState, -1) != 0;
    lua_pop(pState, iPushed);
    return bFakePlayer;
}

// Gives null both without an engine and when the engine's manager is of another type, so the menu
// callbacks below do nothing in either case.
GwNetworkManager* GetEngineManager()
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    return pEngine != nullptr ? dynamic_cast<GwNetworkManager*>(pEngine->GetNetworkManager()) : nullptr;
}

// The debug menu takes a plain function without an object, so the manager is looked up anew when
// the entry changes.
void ApplyFakePlayerOfEngine()
{
    if (GwNetworkManager* pManager = GetEngineManager())
    {
        pManager->ApplyFakePlayer();
    }
}

void FollowVehicleOfEngine()
{
    if (GwNetworkManager* pManager = GetEngineManager())
    {
        pManager->FollowVehicle();
    }
}

} // namespace

// The setting is read once, at construction; afterwards the debug menu and FollowVehicle change
// the flag directly.
GwNetworkManager::GwNetworkManager() : m_bFakePlayer(ReadFakePlayerSetting()) {}

// Serves both sides: the host's own choice and a choice accepted in OnRaceChoiceMessage end here,
// so the selection, level name and racer count follow the same steps on the peers.
void GwNetworkManager::SetRaceChoice(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                                     std::uint32_t uOpponents)
{
    if (g_pRcRaceManager != nullptr)
    {
        g_pRcRaceManager->SelectRace(uRace, uPath, uLaps, uOpponents);
        // Leaving the results, the level to load is the menu's: a host already back in its lobby chooses
        // the next race, which the next start takes from the selection.
        if (GetState() != NetworkState::E_NETWORK_STATE_GAME_RESULTS)
        {
            m_sRaceLevelName = g_pRcRaceManager->GetSelectedLevelFile();
        }
        // Choosing a race sizes its field for one local player; once the start is under way the field is
        // the one the start counted: the session's players and the opponents.
        if (GetState() == NetworkState::E_NETWORK_STATE_READY)
        {
            g_pRcRaceManager->UpdateRacerCount(true);
        }
    }
    // Only the host passes the choice on; a peer that took it from a message must not send it
    // back.
    if (IsHost())
    {
        SendRaceChoice(RakNet::AddressOrGUID());
    }
}

// A default-constructed target names no single peer; OnPeerJoined passes the newcomer's GUID
// instead, to bring that one peer up to date.
void GwNetworkManager::SendRaceChoice(const RakNet::AddressOrGUID& oTarget)
{
    GwRaceMessages::RaceChoice oChoice;
    // The selection is written straight into the message's fields, so without a race manager or a
    // selected race there is nothing complete to send.
    if (g_pRcRaceManager == nullptr ||
        !g_pRcRaceManager->GetSelectedRace(oChoice.m_uRace, oChoice.m_uPath, oChoice.m_uLaps,
                                           oChoice.m_uOpponents))
    {
        return;
    }
    RakNet::BitStream oPayload;
    GwRaceMessages::Write(oPayload, oChoice);
    SendOrQueue(E_GAME_MESSAGE_RACE_CHOICE, &oPayload, oTarget);
}

// The constant stands in while there is no race manager, so that the loops and range checks built
// on this count still have a bound.
std::uint32_t GwNetworkManager::GetMaxRacerCount()
{
    return g_pRcRaceManager != nullptr ? g_pRcRaceManager->GetMaxRacerCount() : s_uMaxRacers;
}

// Does one of two jobs by state: vehicle states while playing, or, in the lobby, the lobby's
// content whenever it was marked changed. The lobby goes out whole, not as differences, which is
// why marking it changed is enough to serve a peer that joined late.
int GwNetworkManager::SendPeriodicUpdate()
{
    if (GetState() == NetworkState::E_NETWORK_STATE_PLAYING)
    {
        SendVehicleStates();
        return 0;
    }
    if (!IsInLobby() || !IsLobbyChanged())
    {
        return 0;
    }
    // Cleared before the sends: a change marked while they run stays marked for the next period,
    // where clearing afterwards would lose it.
    ClearLobbyChanged();
    SendLocalTruck();
    if (IsHost())
    {
        SendLobbyEntries();
        SendRaceChoice(RakNet::AddressOrGUID());
    }
    return 0;
}

// The lobby's changes go out only in the lobby: a player ready before its truck went out would race under no
// name of its own on the other peers. A truck not yet chosen waits for the lobby screen only while that
// screen is to choose it: while the race manager has a race to choose it for. A truck sent before another
// player's connection came up did not reach that player: the connection marks the lobby changed again.
bool GwNetworkManager::IsLocalTruckSent() const
{
    // Looks for another player whose slot is already taken but whose connection to this peer is
    // not up. One such player is enough to hold the answer at false. Without a peer interface this
    // test is passed over.
    for (std::uint8_t uSlot = 0; uSlot < s_iSlotCount; ++uSlot)
    {
        const NetworkPlayerSlot* pSlot = GetSlot(uSlot);
        if (uSlot != GetLocalPlayerSlot() && pSlot != nullptr && pSlot->IsOccupied() &&
            GetPeer() != nullptr && GetPeer()->GetConnectionState(pSlot->m_oPeer) != RakNet::IS_CONNECTED)
        {
            return false;
        }
    }
    const GwNetworkPlayerData* pData = GetPlayerTruck(GetLocalPlayerSlot());
    // These four are needed only as places for GetSelectedRace to write to; what counts here is
    // whether it reports a selection at all.
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    const bool bRaceChosen =
        g_pRcRaceManager != nullptr && g_pRcRaceManager->GetSelectedRace(uRace, uPath, uLaps, uOpponents);
    const bool bTruckChosen = pData != nullptr && pData->m_uByteCount != 0;
    // With a race selected and a byte count of 0 the answer is false, as the truck is still to be
    // chosen. With no race selected the same 0 no longer holds the player back, once the lobby's
    // changes are out.
    return !IsLobbyChanged() && (bTruckChosen || !bRaceChosen);
}

// Before a truck is chosen there is nothing the other peers could take.
void GwNetworkManager::SendLocalTruck()
{
    const std::uint8_t uSlot = GetLocalPlayerSlot();
    const GwNetworkPlayerData* pData = GetPlayerTruck(uSlot);
    // A byte count of 0 stands for "no truck chosen": it is what SetPlayerTruck stores when it
    // gets no bytes.
    if (pData == nullptr || pData->m_uByteCount == 0)
    {
        return;
    }
    GwRaceMessages::PlayerTruck oTruck;
    oTruck.m_uSlot = uSlot;
    oTruck.m_sName = GetLocalPlayerName();
    // The slot needs no second null test: GetPlayerTruck found its data through the same slot.
    oTruck.m_uSlotValue = GetSlot(uSlot)->m_uValue;
    oTruck.m_uTruck = pData->m_uTruck;
    oTruck.m_uColor = pData->m_uColor;
    oTruck.m_uByteCount = pData->m_uByteCount;
    // Copies the message's fixed length whatever the count says. SetPlayerTruck clears the buffer
    // before filling it, so the bytes past the count go out as zeros and not as remains of an
    // earlier truck.
    std::copy_n(pData->m_auBytes.begin(), GwRaceMessages::s_uTruckBytes, oTruck.m_auBytes.begin());
    RakNet::BitStream oPayload;
    GwRaceMessages::Write(oPayload, oTruck);
    SendOrQueue(E_GAME_MESSAGE_PLAYER_TRUCK, &oPayload, RakNet::AddressOrGUID());
}

// Only what the host's own rules hold goes out: the peers would refuse the rest and count it against it.
void GwNetworkManager::SendLobbyEntries()
{
    if (m_pLobbyRules == nullptr)
    {
        return;
    }
    // Bit n of the mask stands for slot n. With players in slots 0 and 2 the mask is 5, so racer 1
    // is sent and racer 2 is skipped.
    const std::uint8_t uOccupied = GetOccupiedSlotMask();
    // Held to what one message can carry. The receiver accepts an entry only if this count equals
    // the one its own rules give.
    const std::uint32_t uValues =
        std::min(m_pLobbyRules->GetRacerTruckValueCount(), GwRaceMessages::s_uRacerValues);
    for (std::uint32_t uRacer = 0; uRacer < GetMaxRacerCount(); ++uRacer)
    {
        // A player announces its own truck through SendLocalTruck, so the host leaves occupied
        // slots out. Racers from s_iSlotCount upwards have no slot and are not tested against the
        // mask, which also keeps the shift within its bits.
        if (uRacer < s_iSlotCount && (uOccupied & (1U << uRacer)) != 0)
        {
            continue;
        }
        GwRaceMessages::LobbyEntry oEntry;
        oEntry.m_uRacer = static_cast<std::uint8_t>(uRacer);
        oEntry.m_uTruck = m_pLobbyRules->GetRacerTruckModel(uRacer);
        oEntry.m_uColorPreset = static_cast<std::uint32_t>(m_pLobbyRules->GetRacerColorPreset(uRacer));
        if (!m_pLobbyRules->IsRacerTruckValid(oEntry.m_uTruck, oEntry.m_uColorPreset))
        {
            continue;
        }
        oEntry.m_uValueCount = uValues;
        for (std::uint32_t uValue = 0; uValue < uValues; ++uValue)
        {
            oEntry.m_auValues[uValue] = m_pLobbyRules->GetRacerTruckValue(uRacer, uValue);
        }
        RakNet::BitStream oPayload;
        GwRaceMessages::Write(oPayload, oEntry);
        SendOrQueue(E_GAME_MESSAGE_LOBBY_ENTRY, &oPayload, RakNet::AddressOrGUID());
    }
}

void GwNetworkManager::OnRaceChoiceMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    GwRaceMessages::RaceChoice oChoice;
    // The order of the tests matters: the sender is checked before the payload is read, and the
    // rules see the values only after a successful read. Without lobby rules nothing can be
    // checked, so the message is refused.
    if (!IsFromHost(oPacket) || !GwRaceMessages::Read(oPayload, oChoice) || m_pLobbyRules == nullptr ||
        !m_pLobbyRules->IsRaceChoiceValid(oChoice.m_uRace, oChoice.m_uPath, oChoice.m_uLaps,
                                          oChoice.m_uOpponents))
    {
        RefuseMessage(oPacket);
        return;
    }
    // The host chooses in its lobby: a choice still in flight when this peer launched the race is older
    // than the race under way. It is the host's honest word all the same: dropped, not counted.
    const int eState = GetState();
    // Relies on the order of the state constants: whatever is numbered from LOADING to PLAYING
    // counts as a race under way. Adding or moving a state there changes which choices are
    // dropped.
    if (eState >= NetworkState::E_NETWORK_STATE_LOADING && eState <= NetworkState::E_NETWORK_STATE_PLAYING)
    {
        return;
    }
    SetRaceChoice(oChoice.m_uRace, oChoice.m_uPath, oChoice.m_uLaps, oChoice.m_uOpponents);
}

void GwNetworkManager::OnPlayerTruckMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    GwRaceMessages::PlayerTruck oTruck;
    const bool bRead = GwRaceMessages::Read(oPayload, oTruck);
    // A replayed truck is the one of the slot it names.
    const bool bReplayedSlot = IsReplayed(oPacket) && oTruck.m_uSlot < s_iSlotCount;
    // A live packet's slot comes from its GUID and not from the message, and the test below
    // demands that both agree, so a peer cannot set the truck of another slot. The slot is worked
    // out before the read's result is looked at; a failed read is refused below in either case.
    const std::uint8_t uSender = bReplayedSlot ? oTruck.m_uSlot : FindSlotByGuid(oPacket.guid);
    // The local slot is ruled out as well: this peer's own truck is set here and sent out, not
    // taken from others. The name's length is bounded before the name reaches the slot.
    if (!bRead || uSender == s_uNoSlot || uSender == GetLocalPlayerSlot() || oTruck.m_uSlot != uSender ||
        oTruck.m_sName.size() > s_uMaxNameLength || m_pLobbyRules == nullptr ||
        !m_pLobbyRules->IsPlayerTruckValid(oTruck.m_uTruck, oTruck.m_uColor, oTruck.m_uByteCount))
    {
        RefuseMessage(oPacket);
        return;
    }
    // Name and value go to the slot itself, the truck through SetPlayerTruck, which also hands it
    // to the race manager. By now the whole message has passed, so a refused one leaves the slot
    // as it was.
    SetPlayerName(uSender, oTruck.m_sName);
    SetPlayerValue(uSender, oTruck.m_uSlotValue);
    SetPlayerTruck(uSender, oTruck.m_uTruck, oTruck.m_uColor, oTruck.m_auBytes.data(), oTruck.m_uByteCount);
}

void GwNetworkManager::OnLobbyEntryMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    GwRaceMessages::LobbyEntry oEntry;
    // The value count must match exactly, since SetRacerTruckFromValues is given the bare array
    // without a length.
    if (!IsFromHost(oPacket) || !GwRaceMessages::Read(oPayload, oEntry) ||
        oEntry.m_uRacer >= GetMaxRacerCount() || m_pLobbyRules == nullptr ||
        oEntry.m_uValueCount != m_pLobbyRules->GetRacerTruckValueCount() ||
        !m_pLobbyRules->IsRacerTruckValid(oEntry.m_uTruck, oEntry.m_uColorPreset))
    {
        RefuseMessage(oPacket);
        return;
    }
    // The player of an occupied slot sends that truck itself; the host's view of it may be older.
    if (oEntry.m_uRacer < s_iSlotCount && (GetOccupiedSlotMask() & (1U << oEntry.m_uRacer)) != 0)
    {
        return;
    }
    m_pLobbyRules->SetRacerTruckFromValues(oEntry.m_uRacer, oEntry.m_uTruck, oEntry.m_uColorPreset,
                                           oEntry.m_auValues.data());
}

// Stores the truck in the slot's player data and then passes it to the race manager. A slot that
// does not exist, or whose data is of another type, leaves both unchanged.
void GwNetworkManager::SetPlayerTruck(std::uint8_t uSlot, std::uint32_t uTruck, std::uint32_t uColor,
                                      const std::uint8_t* pBytes, std::uint32_t uByteCount)
{
    const NetworkPlayerSlot* pSlot = GetSlot(uSlot);
    auto* pData = pSlot != nullptr ? dynamic_cast<GwNetworkPlayerData*>(pSlot->m_pPlayerData.get()) : nullptr;
    if (pData == nullptr)
    {
        return;
    }
    pData->m_uTruck = uTruck;
    pData->m_uColor = uColor;
    // Missing bytes give a count of 0, which the lobby code reads as "no truck chosen"; a count
    // above s_uSetupLength is cut to it, so that the copy below stays inside the buffer.
    pData->m_uByteCount = pBytes != nullptr ? std::min(uByteCount, GwNetworkPlayerData::s_uSetupLength) : 0;
    // Cleared first, because a shorter setup would otherwise keep the tail of the one before it,
    // and both the race manager and SendLocalTruck take the buffer without regard to the count.
    pData->m_auBytes.fill(0);
    if (pBytes != nullptr)
    {
        std::copy_n(pBytes, pData->m_uByteCount, pData->m_auBytes.begin());
    }
    // Without a colour preset the racer keeps the truck it has: the race manager takes presets only.
    if (g_pRcRaceManager != nullptr && uColor != GwLobbyRules::s_uNoColor)
    {
        g_pRcRaceManager->SetRacerTruck(uSlot, uTruck, uColor, pData->m_auBytes.data());
    }
}

// Null covers both an unknown slot and player data of another type, so callers need a single test.
// The slot keeps ownership: the pointer must not be held beyond the life of the slot's data.
const GwNetworkPlayerData* GwNetworkManager::GetPlayerTruck(std::uint8_t uSlot) const
{
    const NetworkPlayerSlot* pSlot = GetSlot(uSlot);
    return pSlot != nullptr ? dynamic_cast<const GwNetworkPlayerData*>(pSlot->m_pPlayerData.get()) : nullptr;
}

// The type made here is the one that the casts in SetPlayerTruck and GetPlayerTruck look for; with
// another type trucks would be neither stored nor sent.
std::unique_ptr<NetworkPlayerData> GwNetworkManager::CreatePlayerData()
{
    return std::make_unique<GwNetworkPlayerData>();
}

int GwNetworkManager::Update()
{
    const int iResult = RakNetNetworkManager::Update();
    // A positive m_iReadyAtPlayers makes this player ready by itself once that many players are
    // in: with 2, the first peer waits for a second one. The last test is essential, since
    // ToggleReady called again in the next frame would take the readiness back.
    if (m_iReadyAtPlayers > 0 && IsInLobby() && GetPlayerCount() >= m_iReadyAtPlayers && IsLocalTruckSent() &&
        !IsPlayerReady(GetLocalPlayerSlot()))
    {
        ToggleReady();
    }
    // Comes before UpdateCountdown, so a wait that is started or shortened here already runs down
    // in the same frame.
    UpdateResultsTimer();
    UpdateCountdown();
    DisplayNetState();
    // Copied after the countdown has moved, so that during the results the timer shows the time
    // left in this frame.
    if (GetState() == NetworkState::E_NETWORK_STATE_GAME_RESULTS)
    {
        m_fResultsTimer = m_fCountdown;
    }
    return iResult;
}

void GwNetworkManager::DisplayNetState() const
{
    const RakNet::RakPeerInterface* pPeer = GetPeer();
    if (!NetworkDebugValues::Get().m_bDisplayNetState || pPeer == nullptr)
    {
        return;
    }
    const Corvane::Math::Color oWhite(1.0f, 1.0f, 1.0f, 1.0f);
    const RakNet::FullyConnectedMesh2* pMesh = GetFullyConnectedMesh2();
    // The size of the vehicle state written last, not a sum over vehicles or time:
    // SendVehicleStates overwrites it for each one it sends.
    Corvane::Graphics::RenderUtils::PrintfLine(oWhite, "Bits used: %d", m_iBitsUsed);
    Corvane::Graphics::RenderUtils::PrintfLine(oWhite, "Max connections: %d",
                                               static_cast<int>(pPeer->GetMaximumIncomingConnections()));
    Corvane::Graphics::RenderUtils::PrintfLine(oWhite, "Max peers: %d",
                                               static_cast<int>(pPeer->GetMaximumNumberOfPeers()));
    Corvane::Graphics::RenderUtils::PrintfLine(oWhite, "Number of current connections : %d",
                                               static_cast<int>(pPeer->NumberOfConnections()));
    Corvane::Graphics::RenderUtils::PrintfLine(
        oWhite, "Number of participants in FCM : %d",
        pMesh != nullptr ? static_cast<int>(pMesh->GetParticipantCount()) : 0);
}

// Drives the one countdown that both the race start and the results use. Its end does not launch
// anything by itself: it only reports this peer as done through the ready event, and
// OnReadyEventAllSet acts once the peers waited for have reported too.
void GwNetworkManager::UpdateCountdown()
{
    // Cancelling is possible only before the launch and while more than s_fCancelLimit is left.
    // The closer the start, the likelier a cancel would cross with another peer's launch.
    if (GetState() == NetworkState::E_NETWORK_STATE_READY && m_fCountdown > s_fCancelLimit &&
        Corvane::Input::InputManager::GetInstance().GetEventState(s_iCancelEvent, 0) != 0)
    {
        ReturnToLobby();
        // The message carries no data. Each receiver still in the READY state runs ReturnToLobby
        // for itself.
        SendOrQueue(E_GAME_MESSAGE_CANCEL_RACE_START, nullptr, RakNet::AddressOrGUID());
    }
    // The exact comparison works because -1 is only ever assigned as a mark: a countdown that runs
    // below zero is set to 0 further down. After a cancel the mark is already in place, so the
    // same frame stops here.
    if (m_fCountdown == -1.0f)
    {
        return;
    }
    m_fCountdown -= Corvane::QelGameContext::GetInstance().GetFrameTime();
    // With 0.010 left and a frame of 0.016 the value becomes -0.006 and is set to 0. The next
    // frame goes below zero again, so the event is set anew until the countdown is stopped.
    if (m_fCountdown < 0.0f)
    {
        m_fCountdown = 0.0f;
        if (RakNet::ReadyEvent* pEvents = GetReadyEvent())
        {
            pEvents->SetEvent(s_iReadyEventRaceStart, true);
        }
    }
}

// Stops the countdown before the base changes the state, so that a cancelled start cannot run out
// later in the lobby.
void GwNetworkManager::ReturnToLobby()
{
    m_fCountdown = -1.0f;
    RakNetNetworkManager::ReturnToLobby();
}

// A countdown left running would set the start event after the session it belonged to has ended.
void GwNetworkManager::Disconnect()
{
    m_fCountdown = -1.0f;
    RakNetNetworkManager::Disconnect();
}

// Both timers are stopped at this point: the results timer is a copy that Update refreshes only
// during the results and would otherwise keep its last value through the next race.
void GwNetworkManager::OnLoadingStarted()
{
    RakNetNetworkManager::OnLoadingStarted();
    m_fCountdown = -1.0f;
    m_fResultsTimer = -1.0f;
}

void GwNetworkManager::OnReadyEventAllSet(int iEvent)
{
    // The same event ends the start countdown and the results wait. Which of the two it was shows
    // in the state, and where it leads in m_sRaceLevelName: the race's level after StartRace, the
    // main level after StartResultsTimer.
    if (iEvent == s_iReadyEventRaceStart)
    {
        RakNet::ReadyEvent* pEvents = GetReadyEvent();
        // Both events are removed so that the next lobby and the next countdown begin without the
        // answers given for this one.
        pEvents->DeleteEvent(s_iReadyEventLobby);
        pEvents->DeleteEvent(s_iReadyEventRaceStart);
        // A launch happens only from the READY state; from the results the session merely moves on
        // to the level named below.
        if (GetState() == NetworkState::E_NETWORK_STATE_READY)
        {
            pEvents->ForceCompletion(s_iReadyEventRaceStart);
            OnRaceLaunch();
        }
        // The countdown stops here, not only when the level starts loading: set again, the deleted event
        // would complete at once, every frame, until a load began.
        m_fCountdown = -1.0f;
        // An empty level name means that nothing was chosen to load, and the engine then keeps its
        // present level.
        if (Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
            pEngine != nullptr && !m_sRaceLevelName.empty())
        {
            pEngine->SetNextLevel(Corvane::Core::VirtualPath(m_sRaceLevelName));
        }
    }
    RakNetNetworkManager::OnReadyEventAllSet(iEvent);
}

std::unique_ptr<NetworkMessagePlugin> GwNetworkManager::CreateMessagePlugin()
{
    return std::make_unique<GwNetworkMessagePlugin>(*this);
}

std::array<std::uint32_t, GwNetworkManager::s_iGridSize> GwNetworkManager::EmptyGridOrder()
{
    std::array<std::uint32_t, s_iGridSize> auGrid{};
    // The array starts out as zeros, and a zero would name vehicle 0 at each place; the fill turns
    // them into empty places.
    auGrid.fill(static_cast<std::uint32_t>(GwStartingGrid::s_iEmpty));
    return auGrid;
}

// The order is kept unsigned but GwStartingGrid works with signed entries. The casts here and in
// SetGrid undo each other, so the empty mark comes through the round trip unchanged.
GwStartingGrid::Grid GwNetworkManager::GetGrid() const
{
    GwStartingGrid::Grid aiGrid{};
    std::transform(m_auGridOrder.begin(), m_auGridOrder.end(), aiGrid.begin(),
                   [](std::uint32_t uEntry) { return static_cast<std::int32_t>(uEntry); });
    return aiGrid;
}

// Counts up to the first empty place: 3, 0, 1, empty gives 3, and a grid without an empty place
// gives its full size. It relies on the racers standing together at the front; an entry behind a
// gap would not be counted.
std::uint32_t GwNetworkManager::GetGridRacerCount() const
{
    const auto itEmpty = std::find(m_auGridOrder.begin(), m_auGridOrder.end(),
                                   static_cast<std::uint32_t>(GwStartingGrid::s_iEmpty));
    return static_cast<std::uint32_t>(itEmpty - m_auGridOrder.begin());
}

void GwNetworkManager::SetGrid(const GwStartingGrid::Grid& aiGrid)
{
    std::transform(aiGrid.begin(), aiGrid.end(), m_auGridOrder.begin(),
                   [](std::int32_t iEntry) { return static_cast<std::uint32_t>(iEntry); });
}

// Handed to GwStartingGrid as a callback when the grid is built or sorted. Without a race, or for
// a vehicle that is no racer, the answer is -1.
int GwNetworkManager::GetRacePosition(std::int32_t iVehicle)
{
    const RcRace* pRace = g_pRcRaceManager != nullptr ? g_pRcRaceManager->GetCurrentRace() : nullptr;
    const RcVehicleRaceStats* pRacer = pRace != nullptr ? pRace->GetRacer(iVehicle) : nullptr;
    return pRacer != nullptr ? pRacer->m_iRank : -1;
}

void GwNetworkManager::StartRace()
{
    m_fCountdown = s_fCountdown;
    if (RakNet::ReadyEvent* pEvents = GetReadyEvent())
    {
        // The event is reset before peers are waited for, so an answer from an earlier countdown
        // does not count. The unassigned GUID puts the peers connected at this moment on the list.
        pEvents->SetEvent(s_iReadyEventRaceStart, false);
        pEvents->AddToWaitList(s_iReadyEventRaceStart, RakNet::UNASSIGNED_RAKNET_GUID);
    }
    if (g_pRcRaceManager != nullptr)
    {
        // The field is sized before the host asks for the opponent count further down, so that the
        // grid is built for the race about to start.
        g_pRcRaceManager->UpdateRacerCount(true);
        // The lobby's choice is the race to launch: since the last results the name was the menu level's.
        m_sRaceLevelName = g_pRcRaceManager->GetSelectedLevelFile();
    }
    // The grid is built on the host alone and the others receive it, so the peers do not each work
    // out an order of their own.
    if (IsHost())
    {
        const std::uint32_t uOpponents =
            g_pRcRaceManager != nullptr ? g_pRcRaceManager->GetOpponentCount() : 0;
        const std::uint32_t uMaxRacers =
            g_pRcRaceManager != nullptr ? g_pRcRaceManager->GetMaxRacerCount() : s_uMaxRacers;
        // Capped by the racer limit: 6 opponents and 4 players under a limit of 8 give 8 racers,
        // not 10.
        const int iRacers = static_cast<int>(std::min(uMaxRacers, uOpponents + GetPlayerCount()));
        // Building begins from the present order, which after a race is the one GoToResults sorted
        // by points.
        GwStartingGrid::Grid aiGrid = GetGrid();
        GwStartingGrid::Build(aiGrid, GetOccupiedSlotMask(), iRacers, m_aiPoints, &GetRacePosition);
        SetGrid(aiGrid);
        SendPointsAndGrid();
    }
    RakNetNetworkManager::StartRace();
}

// Points and grid last from race to race within a session; here they are wiped so that the next
// session starts level.
void GwNetworkManager::ResetSession()
{
    RakNetNetworkManager::ResetSession();
    m_aiPoints.fill(0);
    m_auGridOrder = EmptyGridOrder();
    m_vDepartedPlayerNames.clear();
}

void GwNetworkManager::OnPeerJoined(const RakNet::RakNetGUID& oPeer, std::uint8_t uSlot)
{
    // Marking the lobby changed makes the next periodic update send the trucks once more, this
    // time reaching the newcomer too.
    SetLobbyChanged();
    RakNetNetworkManager::OnPeerJoined(oPeer, uSlot);
    SendRaceChoice(oPeer);
    // The points belong to the slot, not to the player: without this a newcomer would inherit
    // those of whoever held the slot before. It has to happen before the points go out below.
    if (uSlot < s_iSlotCount)
    {
        m_aiPoints[uSlot] = 0;
    }
    SendPointsAndGrid();
}

// Points and grid travel in one message, so a receiver replaces both together and does not pair a
// new order with old points.
void GwNetworkManager::SendPointsAndGrid()
{
    GwRaceMessages::PointsAndGrid oMessage;
    oMessage.m_aiPoints = m_aiPoints;
    oMessage.m_aiGrid = GetGrid();
    RakNet::BitStream oPayload;
    GwRaceMessages::Write(oPayload, oMessage);
    SendOrQueue(E_GAME_MESSAGE_POINTS_AND_GRID, &oPayload, RakNet::AddressOrGUID());
}

// A replayed packet's GUID is not used to find a player; the owner of the vehicle it speaks of is
// taken as the sender instead.
std::uint8_t GwNetworkManager::GetSenderSlot(const RakNet::Packet& oPacket, std::uint32_t uVehicle) const
{
    return IsReplayed(oPacket) ? static_cast<std::uint8_t>(uVehicle % s_iSlotCount)
                               : FindSlotByGuid(oPacket.guid);
}

// False on the host itself, so no other peer can give it the host's orders, and false while no
// host is known. Replayed packets count as the host's, whoever sent them first.
bool GwNetworkManager::IsFromHost(const RakNet::Packet& oPacket) const
{
    const std::uint8_t uHost = GetHostSlot();
    return IsReplayed(oPacket) || (uHost != s_uNoSlot && !IsHost() && FindSlotByGuid(oPacket.guid) == uHost);
}

void GwNetworkManager::OnPointsAndGridMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    GwRaceMessages::PointsAndGrid oMessage;
    if (!IsFromHost(oPacket) || !GwRaceMessages::Read(oPayload, oMessage) ||
        !GwStartingGrid::IsValid(oMessage.m_aiGrid))
    {
        RefuseMessage(oPacket);
        return;
    }
    // Both are replaced only after the grid has passed its check, so a refused message leaves the
    // old pair as it was.
    m_aiPoints = oMessage.m_aiPoints;
    SetGrid(oMessage.m_aiGrid);
}

void GwNetworkManager::OnCancelRaceStartMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    // Any other player with a slot may cancel the start, not just the host; only unknown senders
    // and this peer's own slot are turned away.
    const std::uint8_t uSlot = FindSlotByGuid(oPacket.guid);
    if (!GwRaceMessages::ReadCancelRaceStart(oPayload) || uSlot == s_uNoSlot || uSlot == GetLocalPlayerSlot())
    {
        RefuseMessage(oPacket);
        return;
    }
    // A start cancelled too late (the race level already loads) must not send this peer alone back.
    if (GetState() == NetworkState::E_NETWORK_STATE_READY)
    {
        ReturnToLobby();
    }
}

// ---- the race

RcRace* GwNetworkManager::GetCurrentRace() const
{
    // g_pRcRace can outlive its use by the session. Between BindPlayersToVehicles and GoToResults
    // or LeaveSession it is given out; outside that time callers get null even though a race is
    // still loaded.
    return m_bRaceBound ? g_pRcRace : nullptr;
}

RcVehicle* GwNetworkManager::FindVehicle(const RcRace& oRace, std::uint32_t uVehicle)
{
    // The number may come from a message, so it is bounded while still unsigned: 4294967295 is
    // turned away here instead of becoming -1 in the cast.
    return uVehicle < GwRaceMessages::s_uVehicleCount ? oRace.GetVehicle(static_cast<int>(uVehicle))
                                                      : nullptr;
}

// The one rule for who drives what. If there were four slots, vehicle 6 would belong to slot 2 (6
// % 4): with a player there only slot 2 passes, with the slot free only the host does. A sender
// without a slot fails first, so it cannot match a host that is not known yet.
bool GwNetworkManager::IsDrivenBy(std::uint32_t uVehicle, std::uint8_t uSender) const
{
    const std::uint32_t uOwner = uVehicle % s_iSlotCount;
    const bool bOwnerPresent = (GetOccupiedSlotMask() & (1U << uOwner)) != 0;
    return uSender != s_uNoSlot && (bOwnerPresent ? uSender == uOwner : uSender == GetHostSlot());
}

// A departure or a new host reaches the peers one by one: the host, or the next one, may already drive a
// departed player's trucks while this peer still sees that player. Such a message is dropped without
// counting against its sender, who is honest; a claim on a truck this peer drives itself, or from a peer
// without a slot, is refused.
GwNetworkManager::Driver GwNetworkManager::CheckDriver(std::uint32_t uVehicle, std::uint8_t uSender) const
{
    if (IsDrivenBy(uVehicle, uSender))
    {
        return Driver::E_DRIVER_SENDER;
    }
    // Puts this peer's own slot through the same rule, which covers its own vehicles and, on the
    // host, those of free slots.
    const bool bLocal = IsDrivenBy(uVehicle, GetLocalPlayerSlot());
    return uSender == s_uNoSlot || bLocal ? Driver::E_DRIVER_REFUSED : Driver::E_DRIVER_NOT_YET_KNOWN;
}

// Refuses the message for a false driver; true when the sender drives the vehicle.
bool GwNetworkManager::AcceptDriver(std::uint32_t uVehicle, std::uint8_t uSender,
                                    const RakNet::Packet& oPacket)
{
    // False has two meanings for the caller: the message was refused here, or it is merely early.
    // In both cases it is to be dropped without a further refusal. Replayed packets pass as coming
    // from the driver.
    const Driver eDriver = IsReplayed(oPacket) ? Driver::E_DRIVER_SENDER : CheckDriver(uVehicle, uSender);
    if (eDriver == Driver::E_DRIVER_REFUSED)
    {
        RefuseMessage(oPacket);
    }
    return eDriver == Driver::E_DRIVER_SENDER;
}

void GwNetworkManager::SendTrigger(std::uint8_t uGateType, std::uint8_t uCrossingCode, std::uint32_t uGateId,
                                   std::uint32_t uRacerSlot, std::uint32_t uRaceClock)
{
    RakNet::BitStream oPayload;
    // The braces fill the message by position, so the parameters must stay in the order in which
    // the struct declares its fields.
    GwRaceMessages::Write(oPayload,
                          GwRaceMessages::Trigger{uGateType, uCrossingCode, uGateId, uRacerSlot, uRaceClock});
    SendOrQueue(E_GAME_MESSAGE_TRIGGER, &oPayload, RakNet::AddressOrGUID());
}

void GwNetworkManager::SendVehicleFinished(std::uint32_t uRacerSlot)
{
    RakNet::BitStream oPayload;
    GwRaceMessages::WriteVehicleFinished(oPayload, uRacerSlot);
    SendOrQueue(E_GAME_MESSAGE_VEHICLE_FINISHED, &oPayload, RakNet::AddressOrGUID());
}

void GwNetworkManager::SendVehicleEngineDown(std::uint32_t uRacerSlot, std::uint32_t uCauseSlot)
{
    RakNet::BitStream oPayload;
    GwRaceMessages::Write(oPayload, GwRaceMessages::EngineDown{uRacerSlot, uCauseSlot});
    SendOrQueue(E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN, &oPayload, RakNet::AddressOrGUID());
}

// Must run before GoToResults, which unbinds the race: afterwards there is no current race and
// nothing would be sent.
void GwNetworkManager::SendRaceResults()
{
    const RcRace* pRace = GetCurrentRace();
    if (pRace == nullptr || g_pRcRaceManager == nullptr)
    {
        return;
    }
    std::vector<GwRaceMessages::RaceResult> vResults;
    for (std::uint32_t i = 0; i < g_pRcRaceManager->GetRacerCount(); ++i)
    {
        // Goes by rank, so the list is in finishing order. A rank without a racer or vehicle is
        // left out, and the list may be shorter than the racer count.
        const RcVehicleRaceStats* pRacer = pRace->GetRanked(static_cast<int>(i));
        if (pRacer != nullptr && pRacer->GetVehicle() != nullptr)
        {
            // The time travels unsigned: a negative one is sent as 0, since the bare cast would
            // turn -1 into 4294967295.
            vResults.push_back({static_cast<std::uint32_t>(pRacer->GetVehicle()->m_iVehicleId),
                                static_cast<std::uint32_t>(std::max(pRacer->m_iRaceTime, 0))});
        }
    }
    RakNet::BitStream oPayload;
    GwRaceMessages::Write(oPayload, vResults);
    SendOrQueue(E_GAME_MESSAGE_RACE_RESULTS, &oPayload, RakNet::AddressOrGUID());
}

// The period grows with the connections, as each state goes to more peers. With a factor of 1 it
// is about 0.067 for one connection, 0.083 for two, 0.1 for three and 0.25 for any other number,
// zero included.
float GwNetworkManager::ComputeSendPeriod(unsigned uConnections, float fRefreshFactor)
{
    switch (uConnections)
    {
    case 1:
        return fRefreshFactor / 15.0f;
    case 2:
        return fRefreshFactor / 12.0f;
    case 3:
        return fRefreshFactor / 10.0f;
    default:
        return fRefreshFactor * 0.25f;
    }
}

int GwNetworkManager::UpdateRace()
{
    // The flag stays set while there is no peer interface, so the period is worked out as soon as
    // one exists.
    if (m_bSendPeriodChanged && GetPeer() != nullptr)
    {
        SetSendPeriod(ComputeSendPeriod(GetPeer()->NumberOfConnections(), GetRefreshFactor()));
        m_bSendPeriodChanged = false;
    }
    RcRace* pRace = GetCurrentRace();
    // Adds up frame time during the intro and starts the race's countdown when s_fIntroTime is
    // reached. The timer goes back to 0 for the next race.
    if (pRace != nullptr && pRace->GetState() == E_RACE_STATE_INTRO)
    {
        m_fIntroTimer += Corvane::QelGameContext::GetInstance().GetFrameTime();
        if (m_fIntroTimer >= s_fIntroTime)
        {
            pRace->StartCountdown();
            m_fIntroTimer = 0.0f;
        }
    }
    // The state is asked again because the step above may have changed it. GoToResults unbinds the
    // race, so the next call finds none and does not end it twice.
    if (pRace != nullptr && pRace->GetState() == E_RACE_STATE_RACE_OVER)
    {
        GoToResults();
    }
    return 0;
}

// One state in a hundred is left out: the next one follows within a send period.
void GwNetworkManager::SendVehicleStates()
{
    const RcRace* pRace = GetCurrentRace();
    if (pRace == nullptr)
    {
        return;
    }
    for (std::uint32_t k = 0; k < GwRaceMessages::s_uVehicleCount; ++k)
    {
        const RcVehicle* pVehicle = FindVehicle(*pRace, k);
        // Vehicles under network control are driven elsewhere; sending them would return another
        // peer's state as if it were this one's.
        if (pVehicle == nullptr || pVehicle->GetControl() == VehicleControl::E_CONTROL_NETWORK ||
            std::rand() % 100 == 0)
        {
            continue;
        }
        RakNet::BitStream oPayload;
        // The vehicle's number goes first, then its state: OnVehicleMessage reads them in this
        // order, needing the number to find the vehicle that reads the rest.
        GwRaceMessages::WriteVehicle(oPayload, static_cast<std::uint8_t>(k));
        pVehicle->WriteNetworkState(oPayload);
        m_iBitsUsed = static_cast<int>(oPayload.GetNumberOfBitsUsed());
        SendOrQueue(E_GAME_MESSAGE_VEHICLE, &oPayload, RakNet::AddressOrGUID());
    }
}

void GwNetworkManager::OnVehicleMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    RcRace* pRace = GetCurrentRace();
    // Outside the race, states that arrive late are normal, so they are dropped without a refusal.
    if (pRace == nullptr || GetState() != NetworkState::E_NETWORK_STATE_PLAYING)
    {
        return;
    }
    std::uint8_t uVehicle = 0;
    const std::uint8_t uSender = FindSlotByGuid(oPacket.guid);
    RcVehicle* pVehicle =
        GwRaceMessages::ReadVehicle(oPayload, uVehicle) ? FindVehicle(*pRace, uVehicle) : nullptr;
    if (pVehicle == nullptr)
    {
        RefuseMessage(oPacket);
        return;
    }
    // The ping is a round trip in milliseconds; dividing by 2000 gives the one-way time in
    // seconds, so 100 becomes 0.05. RakNet reports an unknown ping as -1, which the clamp below
    // turns into 0.
    const float fLatency =
        GetPeer() != nullptr ? static_cast<float>(GetPeer()->GetAveragePing(oPacket.guid)) / 2000.0f : 0.0f;
    // The state is read only for an accepted driver, so a sender that does not drive the vehicle
    // cannot move it. A state that does not read properly is refused.
    if (AcceptDriver(uVehicle, uSender, oPacket) &&
        !pVehicle->ReadNetworkState(oPayload, std::max(fLatency, 0.0f)))
    {
        RefuseMessage(oPacket);
    }
}

void GwNetworkManager::OnTriggerMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    // The results leave the race's level loaded: a passage sent before them may still come in.
    RcRace* pRace = GetState() == NetworkState::E_NETWORK_STATE_GAME_RESULTS ? g_pRcRace : GetCurrentRace();
    GwRaceMessages::Trigger oTrigger;
    if (!GwRaceMessages::Read(oPayload, oTrigger))
    {
        RefuseMessage(oPacket);
        return;
    }
    // Tested after the read on purpose: a malformed message is refused even when there is no race
    // to apply it to, while a well-formed one is just dropped.
    if (pRace == nullptr)
    {
        return;
    }
    // Only a checkpoint's number picks anything: it must be one of the race's.
    const bool bGateKnown = oTrigger.m_uGateKind != PortalType::CHECK_POINT ||
                            oTrigger.m_uGate < static_cast<std::uint32_t>(pRace->GetCheckPointCount());
    const std::uint8_t uSender = GetSenderSlot(oPacket, oTrigger.m_uVehicle);
    if (!bGateKnown)
    {
        RefuseMessage(oPacket);
        return;
    }
    if (AcceptDriver(oTrigger.m_uVehicle, uSender, oPacket))
    {
        if (!pRace->OnPeerGateCrossed(uSender, oTrigger.m_uGateKind, oTrigger.m_uEvent, oTrigger.m_uGate,
                                      oTrigger.m_uVehicle, oTrigger.m_uArgument))
        {
            RefuseMessage(oPacket);
        }
    }
    else if (IsFromHost(oPacket) &&
             CheckDriver(oTrigger.m_uVehicle, uSender) == Driver::E_DRIVER_NOT_YET_KNOWN)
    {
        // The host speaks for a vehicle whose player this peer still sees. The passage is not
        // counted as a crossing but left with the race as a note.
        pRace->NoteHostPassage(oTrigger.m_uGateKind, oTrigger.m_uEvent, oTrigger.m_uVehicle,
                               oTrigger.m_uArgument);
    }
}

void GwNetworkManager::OnVehicleFinishedMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    std::uint32_t uVehicle = 0;
    const bool bRead = GwRaceMessages::ReadVehicleFinished(oPayload, uVehicle);
    const std::uint8_t uSender = GetSenderSlot(oPacket, uVehicle);
    if (!bRead || uSender == s_uNoSlot)
    {
        RefuseMessage(oPacket);
        return;
    }
    const RcRace* pRace = GetCurrentRace();
    if (RcVehicleRaceStats* pRacer = pRace != nullptr ? pRace->GetRacer(static_cast<int>(uVehicle)) : nullptr)
    {
        // The bit is that of the sender, not of the vehicle's owner: a report from slot 2 adds 4,
        // and a repeated one changes nothing.
        pRacer->m_uFlags = static_cast<std::uint8_t>(pRacer->m_uFlags | (1U << uSender));
    }
}

void GwNetworkManager::OnEngineDownMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    GwRaceMessages::EngineDown oDown;
    const std::uint8_t uSender = FindSlotByGuid(oPacket.guid);
    if (!GwRaceMessages::Read(oPayload, oDown))
    {
        RefuseMessage(oPacket);
        return;
    }
    // Where a refusal is due, AcceptDriver has already made it.
    if (!AcceptDriver(oDown.m_uVehicle, uSender, oPacket))
    {
        return;
    }
    const RcRace* pRace = GetCurrentRace();
    if (RcVehicle* pVehicle = pRace != nullptr ? FindVehicle(*pRace, oDown.m_uVehicle) : nullptr)
    {
        // The cause goes through FindVehicle as well, so a number beyond the vehicles arrives as
        // null and the engine still goes down.
        pVehicle->SetEngineDown(FindVehicle(*pRace, oDown.m_uCause));
    }
}

void GwNetworkManager::OnRaceResultsMessage(RakNet::BitStream& oPayload, const RakNet::Packet& oPacket)
{
    std::vector<GwRaceMessages::RaceResult> vResults;
    const RcRace* pRace = GetCurrentRace();
    const std::uint8_t uSender = FindSlotByGuid(oPacket.guid);
    // A new host may end the race before this peer has seen the old host go: its results wait for the
    // host change.
    const bool bNextHost = !IsFromHost(oPacket) && !IsHost() && uSender != s_uNoSlot;
    if ((!IsFromHost(oPacket) && !bNextHost) || !GwRaceMessages::Read(oPayload, vResults))
    {
        RefuseMessage(oPacket);
        return;
    }
    // One bit per vehicle finds duplicates: the first entry for vehicle 3 sets 8, a second one
    // meets that bit and the whole list is refused. Nothing is stored or applied until the loop
    // has passed every entry.
    std::uint32_t uSeen = 0;
    for (const GwRaceMessages::RaceResult& oResult : vResults)
    {
        const bool bRacer = pRace == nullptr || FindVehicle(*pRace, oResult.m_uVehicle) != nullptr;
        if (!bRacer || (uSeen & (1U << oResult.m_uVehicle)) != 0)
        {
            RefuseMessage(oPacket);
            return;
        }
        uSeen |= 1U << oResult.m_uVehicle;
    }
    // Kept until SetHostSlot names a host. A later list from a would-be host replaces the earlier
    // one, so at most one is waiting.
    if (bNextHost)
    {
        m_vPendingResults = std::move(vResults);
        m_uPendingResultsSlot = uSender;
    }
    else if (pRace != nullptr && m_pLobbyRules != nullptr)
    {
        m_pLobbyRules->ApplyRaceResults(uSender, vResults);
    }
}

void GwNetworkManager::GoToResults()
{
    RakNetNetworkManager::GoToResults();
    if (RcRace* pRace = GetCurrentRace())
    {
        for (std::uint32_t k = 0; k < GwRaceMessages::s_uVehicleCount; ++k)
        {
            RcVehicle* pVehicle = FindVehicle(*pRace, k);
            if (pVehicle == nullptr)
            {
                continue;
            }
            // Only a vehicle whose motor still runs scores. Rank 3 adds 7, on top of the points
            // from the session's earlier races.
            if (pVehicle->IsMotorAlive() && pVehicle->m_pRaceStats != nullptr)
            {
                m_aiPoints[k] += 10 - pVehicle->m_pRaceStats->m_iRank;
            }
            // From here on no player steers: the vehicles drive on by computer behind the results,
            // whoever had them before.
            pVehicle->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
        }
        const int iRacers =
            g_pRcRaceManager != nullptr ? static_cast<int>(g_pRcRaceManager->GetRacerCount()) : 0;
        GwStartingGrid::Grid aiGrid = GetGrid();
        // Sorted once the points are complete, so the order rests on this race too. The count is
        // held to the grid's size, because the racer count comes from elsewhere.
        GwStartingGrid::SortByPoints(aiGrid, std::min(iRacers, s_iGridSize), m_aiPoints, &GetRacePosition);
        SetGrid(aiGrid);
    }
    // Done last, since the code above still needs the current race. A late trigger is still
    // served: OnTriggerMessage turns to g_pRcRace during the results.
    m_bRaceBound = false;
    m_vDepartedPlayerNames.clear();
}

void GwNetworkManager::OnResultsDone()
{
    StartResultsTimer(1.0f);
}

// Starts the wait or shortens it, but does not lengthen it: with 5 left, a request for 10 changes
// nothing and one for 1 brings it down to 1. It also marks the lobby as the next step and the main
// level as the one to load, which the end of the countdown then uses.
void GwNetworkManager::StartResultsTimer(float fSeconds)
{
    if (m_fCountdown == -1.0f || m_fCountdown > fSeconds)
    {
        m_fCountdown = fSeconds;
    }
    SetPendingStep(s_iPendingLobby);
    if (const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance())
    {
        m_sRaceLevelName = pEngine->GetMainLevel();
    }
}

void GwNetworkManager::UpdateResultsTimer()
{
    if (GetState() != NetworkState::E_NETWORK_STATE_GAME_RESULTS)
    {
        return;
    }
    const float fReady = GetResultsReadyRatio();
    // With half of the players ready the wait is at most half of s_fResultsWait, and it shrinks as
    // more follow. Called again in the next frame with the same ratio it does no harm to the
    // running countdown, which is already lower. With nobody ready, or with everyone, no wait is
    // started here.
    if (fReady > 0.0f && fReady < 1.0f)
    {
        StartResultsTimer((1.0f - fReady) * s_fResultsWait);
    }
}

// On the way back from the results the menu level has just loaded: the race manager re-enters the session,
// which opens the lobby screen again, before the base puts the session back in the lobby.
void GwNetworkManager::PostUpdate()
{
    // Loading happens in both directions; the pending step tells the way back to the lobby from
    // the way into a race.
    if (GetState() == NetworkState::E_NETWORK_STATE_LOADING)
    {
        if (GetPendingStep() == s_iPendingLobby)
        {
            if (g_pRcRaceManager != nullptr)
            {
                g_pRcRaceManager->BeginNetworkSession();
            }
        }
        else if (!m_bRaceBound)
        {
            // While the level has no race yet, the binding returns without setting m_bRaceBound,
            // and so it is tried again at the next update.
            BindPlayersToVehicles();
        }
    }
    RakNetNetworkManager::PostUpdate();
}

void GwNetworkManager::DriveLocally(RcVehicle& oVehicle) const
{
    // In a replay the recorded messages move the vehicles, and a computer driver would work
    // against them.
    if (GetMessagePlugin() != nullptr && GetMessagePlugin()->IsReplaying())
    {
        oVehicle.SetControl(VehicleControl(VehicleControl::E_CONTROL_NETWORK));
        return;
    }
    RcRaceManager::HandToComputer(oVehicle);
}

// Deals the vehicles out once per race: the local player's own truck to the player, the rest of
// this peer's share to the computer, the others to the network. The peers apply the same rule to
// the same slots, so each vehicle has one driver.
void GwNetworkManager::BindPlayersToVehicles()
{
    RcRace* pRace = g_pRcRace;
    if (pRace == nullptr)
    {
        return;
    }
    // Set before the loop and before FollowVehicle, which reaches the race through GetCurrentRace
    // and would find none otherwise.
    m_bRaceBound = true;
    m_fIntroTimer = 0.0f;
    const std::uint8_t uLocal = GetLocalPlayerSlot();
    const bool bReplaying = GetMessagePlugin() != nullptr && GetMessagePlugin()->IsReplaying();
    for (std::uint32_t k = 0; k < GwRaceMessages::s_uVehicleCount; ++k)
    {
        RcVehicle* pVehicle = FindVehicle(*pRace, k);
        if (pVehicle == nullptr)
        {
            continue;
        }
        if (pVehicle->m_pRaceStats != nullptr)
        {
            pVehicle->m_pRaceStats->Reset();
        }
        const std::uint32_t uOwner = k % s_iSlotCount;
        const bool bOwnerFree = (GetOccupiedSlotMask() & (1U << uOwner)) == 0;
        // The comparison is with the vehicle itself, not its owner: a slot may own several
        // vehicles, and the player sits in the one whose number equals the slot.
        if (k == uLocal && !bReplaying && !m_bFakePlayer)
        {
            RcRaceManager::HandToPlayer(*pVehicle);
        }
        else if (uOwner == uLocal || (bOwnerFree && IsHost()))
        {
            DriveLocally(*pVehicle);
        }
        else
        {
            // A remote vehicle waits at the start without a computer driver until its own peer's
            // states move it. The event comes last, so that listeners find the new control already
            // in place.
            pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
            pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
            pVehicle->SetControl(VehicleControl(VehicleControl::E_CONTROL_NETWORK));
            pVehicle->DispatchEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, pVehicle);
        }
    }
    // A vehicle followed in the last race is kept if this race has it as well; otherwise the view
    // returns to the local truck.
    const bool bFollowRacer = m_iFollowVehicle >= 0 &&
                              static_cast<std::uint32_t>(m_iFollowVehicle) < GetMaxRacerCount() &&
                              FindVehicle(*pRace, static_cast<std::uint32_t>(m_iFollowVehicle)) != nullptr;
    if (!bFollowRacer)
    {
        m_iFollowVehicle = uLocal;
    }
    FollowVehicle();
    LogGrid();
}

// The racing entries come first in the directory, before the session's own.
void GwNetworkManager::RegisterDebugMenu()
{
    // The search keeps a second call from adding the entries again. The menu holds the addresses
    // of the two members and writes to them directly, so the callbacks only have to act on the new
    // value.
    if (Corvane::Core::MenuDebug::Find("Network/Fake Player") == nullptr)
    {
        Corvane::Core::MenuDebug::OpenDirectory("Network");
        Corvane::Core::MenuDebug::AddBool("Fake Player", &m_bFakePlayer, &ApplyFakePlayerOfEngine);
        Corvane::Core::MenuDebug::AddInt("Follow Vehicke", &m_iFollowVehicle, 0, 16, 1,
                                         &FollowVehicleOfEngine);
        Corvane::Core::MenuDebug::CloseDirectory();
    }
    RakNetNetworkManager::RegisterDebugMenu();
}

void GwNetworkManager::ApplyFakePlayer()
{
    const std::uint8_t uLocal = GetLocalPlayerSlot();
    // Turning the fake player off brings the view back to the player's own truck. FollowVehicle
    // cannot call back in turn: it does so only while another vehicle is followed.
    if (!m_bFakePlayer && m_iFollowVehicle != uLocal)
    {
        m_iFollowVehicle = uLocal;
        FollowVehicle();
    }
    const RcRace* pRace = GetCurrentRace();
    RcVehicle* pVehicle = pRace != nullptr ? FindVehicle(*pRace, uLocal) : nullptr;
    // In a replay the recorded messages keep control, so the flag changes but the truck is not
    // handed over.
    if (pVehicle == nullptr || (GetMessagePlugin() != nullptr && GetMessagePlugin()->IsReplaying()))
    {
        return;
    }
    // Mid-race the truck drives on from where it is: handing it over as at the start would hold it.
    const bool bHeld = pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START];
    if (m_bFakePlayer)
    {
        RcRaceManager::HandToComputer(*pVehicle);
    }
    else
    {
        RcRaceManager::HandToPlayer(*pVehicle);
    }
    pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = bHeld;
}

void GwNetworkManager::FollowVehicle()
{
    // Watching another vehicle leaves the player's own truck without a driver, so the computer
    // takes it. The flag is set before the call, which keeps ApplyFakePlayer from resetting the
    // choice just made.
    if (!m_bFakePlayer && m_iFollowVehicle != GetLocalPlayerSlot())
    {
        m_bFakePlayer = true;
        ApplyFakePlayer();
    }
    const RcRace* pRace = GetCurrentRace();
    // The chosen number may lie beyond this session's racers, so it is checked here; an unfit one
    // leaves the camera where it is.
    const bool bRacer =
        m_iFollowVehicle >= 0 && static_cast<std::uint32_t>(m_iFollowVehicle) < GetMaxRacerCount();
    RcVehicle* pVehicle = pRace != nullptr && bRacer
                              ? FindVehicle(*pRace, static_cast<std::uint32_t>(m_iFollowVehicle))
                              : nullptr;
    if (pVehicle != nullptr && g_pRcCameraModeMgr != nullptr)
    {
        g_pRcCameraModeMgr->SetTarget(pVehicle, 0);
    }
}

// The grid the race starts from, as "id:points" in starting order: every peer's line is the same.
void GwNetworkManager::LogGrid() const
{
    std::string sLine = "network: grid";
    for (const std::uint32_t uVehicle : m_auGridOrder)
    {
        // Skips empty places, and keeps the entry within the range used to look up the points.
        if (uVehicle < static_cast<std::uint32_t>(GwStartingGrid::s_iSize))
        {
            sLine += " " + std::to_string(uVehicle) + ":" + std::to_string(m_aiPoints[uVehicle]);
        }
    }
    std::printf("%s\n", sLine.c_str());
    std::fflush(stdout);
}

// Mid-race the vehicle keeps its start hold as it was: the computer takes it where it is.
void GwNetworkManager::GiveOrphanVehiclesToAi()
{
    const RcRace* pRace = GetCurrentRace();
    if (pRace == nullptr)
    {
        return;
    }
    std::vector<std::uint32_t> vOrphans;
    for (std::uint32_t k = 0; k < GwRaceMessages::s_uVehicleCount; ++k)
    {
        RcVehicle* pVehicle = FindVehicle(*pRace, k);
        // Picks vehicles whose owner has left and that still wait for network states. One already
        // handed over is no longer under network control, so a second call passes it by.
        if (pVehicle == nullptr || (GetOccupiedSlotMask() & (1U << (k % s_iSlotCount))) != 0 ||
            pVehicle->GetControl() != VehicleControl::E_CONTROL_NETWORK)
        {
            continue;
        }
        const bool bHeld = pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START];
        RcRaceManager::HandToComputer(*pVehicle);
        pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = bHeld;
        vOrphans.push_back(k);
    }
    if (!vOrphans.empty())
    {
        std::string sLine = "network: orphans";
        for (const std::uint32_t uOrphan : vOrphans)
        {
            sLine += " " + std::to_string(uOrphan);
        }
        std::printf("%s\n", sLine.c_str());
        std::fflush(stdout);
    }
}

// The name is the peer's own text: a control character in it could forge a log line.
void GwNetworkManager::LogDeparted(const std::u16string& sName)
{
    std::u16string sShown = sName;
    // Works on a copy, so the stored name stays as it was sent. A line break, for instance, is
    // shown as a question mark.
    std::replace_if(
        sShown.begin(), sShown.end(), [](char16_t c) { return c < u' ' || c == u'\x7f'; }, u'?');
    std::printf("network: departed %s\n", Corvane::Core::Utf16ToUtf8(sShown).c_str());
    std::fflush(stdout);
}

bool GwNetworkManager::OnConnectionLost(RakNet::Packet* pPacket)
{
    // The name is copied before the base call, which frees the slot and may change what stands
    // there.
    const NetworkPlayerSlot* pSlot = GetSlot(FindSlotByGuid(pPacket->guid));
    const std::u16string sName = pSlot != nullptr ? pSlot->m_sName : std::u16string();
    if (!RakNetNetworkManager::OnConnectionLost(pPacket))
    {
        return false;
    }
    // Departures are noted only while a race loads or runs; the list is emptied when the results
    // begin or the session is reset.
    if (pSlot != nullptr && (GetState() == NetworkState::E_NETWORK_STATE_LOADING ||
                             GetState() == NetworkState::E_NETWORK_STATE_PLAYING))
    {
        m_vDepartedPlayerNames.push_back(sName);
        LogDeparted(sName);
        if (IsHost())
        {
            // Has to follow the base call: orphans are recognised by the slot no longer being
            // occupied.
            GiveOrphanVehiclesToAi();
        }
    }
    return true;
}

void GwNetworkManager::SetHostSlot(std::uint8_t uSlot, const RakNet::RakNetGUID& oPeer)
{
    RakNetNetworkManager::SetHostSlot(uSlot, oPeer);
    SetLobbyChanged();
    // Asked after the base has stored the new host. If that is this peer, the vehicles of players
    // who left are now its to drive.
    if (IsHost())
    {
        GiveOrphanVehiclesToAi();
    }
    // Results that came early are applied only if their sender did become the host. Otherwise they
    // are dropped below, as the race will be ended by another peer.
    if (uSlot == m_uPendingResultsSlot && GetCurrentRace() != nullptr && m_pLobbyRules != nullptr)
    {
        m_pLobbyRules->ApplyRaceResults(uSlot, m_vPendingResults);
    }
    m_vPendingResults.clear();
    m_uPendingResultsSlot = s_uNoSlot;
}

// The race manager enters the session after the base has set the lobby up, and the followed
// vehicle is reset because the local slot may differ from the last session's.
void GwNetworkManager::EnterLobby()
{
    RakNetNetworkManager::EnterLobby();
    if (g_pRcRaceManager != nullptr)
    {
        g_pRcRaceManager->BeginNetworkSession();
    }
    m_iFollowVehicle = GetLocalPlayerSlot();
}

void GwNetworkManager::LeaveSession()
{
    m_bRaceBound = false;
    // Makes the next session work out its send period afresh, even if it has as many connections
    // as this one.
    m_bSendPeriodChanged = true;
    m_iBitsUsed = 0;
    RakNetNetworkManager::LeaveSession();
}
