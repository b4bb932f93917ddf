/*
 * Runs an online race session over one RakNet peer: it creates the peer and its plugins, moves the
 * session from state to state and tracks the players in a fixed array of slots. Update is the
 * frame's driver: it runs the state timeout, the room service, statistics and periodic sending,
 * then hands received packets to HandlePacket. The host gives a joining peer its slot and
 * introduces it to the others; ready events and slot flags then decide when the players go on
 * together. SetState carries the changes of state, and m_iPendingStep remembers across a level
 * load what PostUpdate must do when the load ends. The peer and its plugins must exist before a
 * session method uses them, and Destroy takes them down in a fixed order.
 */
#include "Common/Racing/Network/RakNetNetworkManager.h"

#include "Common/Racing/Network/BandwidthLogger.h"
#include "Common/Racing/Network/GameMessageId.h"
#include "Common/Racing/Network/GameMessageRoute.h"
#include "Common/Racing/Network/LanRoomService.h"
#include "Common/Racing/Network/NetworkBoxes.h"
#include "Common/Racing/Network/NetworkCallback.h"
#include "Common/Racing/Network/NetworkDebugMenu.h"
#include "Common/Racing/Network/NetworkDebugValues.h"
#include "Common/Racing/Network/NetworkLog.h"
#include "Common/Racing/Network/NetworkMessagePlugin.h"
#include "Common/Racing/Network/RacingNetworkDisplayStat.h"
#include "Common/Racing/Network/SteamRoomService.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/ConnectionGraph2.h"
#include "Platform/RakNet/FullyConnectedMesh2.h"
#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RakNetStatistics.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RakSleep.h"
#include "Platform/RakNet/ReadyEvent.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <strings.h>

using namespace RakNet;

namespace
{

constexpr TimeMS s_uTimeoutMs = 10000;
constexpr TimeMS s_uUnreliableTimeoutMs = 10;
constexpr unsigned int s_uConnectAttempts = 12;
// Twelve attempts 500 ms apart keep an unanswered join going for about six seconds before RakNet
// reports that it failed.
constexpr unsigned int s_uConnectIntervalMs = 500;
constexpr unsigned int s_uCloseSleepMs = 500;
// Between the announcements of one old player and the next to a peer that joined.
constexpr unsigned int s_uJoinSleepMs = 60;
constexpr unsigned int s_uResetSleepMs = 10;
// With 10 ms per wait, ResetSession blocks for at most about 100 ms while connections drain.
constexpr int s_iResetWaits = 10;
constexpr std::size_t s_uMaxRoomPassword = 64;
// The user states in which an invitation is taken in.
constexpr int s_iUserStateInvitable1 = 5;
constexpr int s_iUserStateInvitable2 = 6;

Corvane::Game::GameEngine* GetEngine()
{
    return Corvane::Game::GameEngine::GetInstance();
}

Corvane::Game::ProfileBase* GetProfile()
{
    Corvane::Game::GameEngine* pEngine = GetEngine();
    return pEngine != nullptr ? pEngine->GetProfile() : nullptr;
}

// Gives the name of the profile's user 0, or an empty name when there is no engine or no profile.
std::u16string GetProfilePlayerName()
{
    const Corvane::Game::ProfileBase* pProfile = GetProfile();
    return pProfile != nullptr ? pProfile->GetPlayerName(0) : std::u16string();
}

void RunLua(const char* szStatement)
{
    if (Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance())
    {
        pScript->DoString(szStatement);
    }
}

// Level paths are compared as the file system looks them up, whatever the case.
bool IsLevel(const std::string& sCurrent, const std::string& sLevel)
{
    // An empty level name matches nothing: otherwise an engine without a current level would count
    // as being in a level whose name is not set.
    return !sLevel.empty() && strcasecmp(sCurrent.c_str(), sLevel.c_str()) == 0;
}

// Lua's Engine.Network.RoomPassword, or null when it is not a text.
const char* ReadRoomPasswordSetting(lua_State* pState, std::size_t& uLength)
{
    const int iPushed = RakNetNetworkManager::PushNetworkSetting(pState, "RoomPassword");
    // The type is tested before the conversion, because lua_tolstring also accepts a number and
    // would turn it into a string on the stack.
    const char* szText = lua_type(pState, -1) == LUA_TSTRING ? lua_tolstring(pState, -1, &uLength) : nullptr;
    // The text still belongs to Lua. After the pop it is the settings table that keeps it alive,
    // so the caller has to copy it before more script runs.
    lua_pop(pState, iPushed);
    return szText;
}

} // namespace

// Leaves the wanted value, or nil, on top of the stack and returns how many entries the caller
// must pop: 2 when Engine is no table (Engine and nil), otherwise 3 (Engine, Network and the value
// or nil). The tables are tested on the way because reading a field of a nil raises a Lua error.
int RakNetNetworkManager::PushNetworkSetting(lua_State* pState, const char* szField)
{
    lua_getglobal(pState, "Engine");
    if (!lua_istable(pState, -1))
    {
        lua_pushnil(pState);
        return 2;
    }
    lua_getfield(pState, -1, "Network");
    if (!lua_istable(pState, -1))
    {
        lua_pushnil(pState);
        return 3;
    }
    lua_getfield(pState, -1, szField);
    return 3;
}

namespace
{

// A call from a script names the manager by its first argument: the manager's table (its field "__object")
// or the manager as a light userdata. The closure holds the manager that registered it and calls it only
// when the argument names that one, so that no other pointer a script holds is ever taken for a manager.
const void* GetLuaObject(lua_State* pState)
{
    return lua_islightuserdata(pState, 1) ? lua_touserdata(pState, 1)
                                          : Corvane::Core::LuaScript::GetTableObject(pState, 1);
}

// A manager that goes leaves its table, so that its closures call nothing more.
void ForgetLuaObject(Corvane::Game::NetworkManager* pManager)
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    lua_State* pState = pScript != nullptr ? pScript->GetState() : nullptr;
    if (pState == nullptr)
    {
        return;
    }
    lua_getglobal(pState, "NetworkManager");
    // The field is cleared just when it still names this manager, so the registration of a newer
    // manager survives the end of an older one.
    if (Corvane::Core::LuaScript::GetTableObject(pState, -1) == pManager)
    {
        lua_pushnil(pState);
        lua_setfield(pState, -2, "__object");
    }
    lua_pop(pState, 1);
}

// CreateMatch's second argument must be a boolean: anything else raises an argument error naming its type.
void CreateMatchFromLua(RakNetNetworkManager& oManager, lua_State* pState)
{
    if (!lua_isboolean(pState, 2))
    {
        // luaL_argerror does not return, so CreateMatch is not reached with a wrong argument;
        // lua_toboolean alone would have taken a number or a text as true.
        luaL_argerror(pState, 2, lua_typename(pState, lua_type(pState, 2)));
    }
    oManager.CreateMatch(lua_toboolean(pState, 2) != 0);
}

// The menus' operations on the manager's Lua table, by name; each closure holds its index here and its
// manager. None returns a value.
struct LuaOperation
{
    const char* m_szName;
    // A plain function pointer, so the lambdas in the table below may capture nothing.
    void (*m_fnCall)(RakNetNetworkManager& oManager, lua_State* pState);
};
const LuaOperation s_aLuaOperations[] = {
    {"QuickMatch", [](RakNetNetworkManager& oManager, lua_State*) { oManager.QuickMatch(); }},
    {"ReplayMatch", [](RakNetNetworkManager& oManager, lua_State*) { oManager.ReplayMatch(); }},
    // The console's party and invitation screens: nothing of them exists here.
    {"ShowLiveParty", [](RakNetNetworkManager&, lua_State*) {}},
    {"ShowInvitesList", [](RakNetNetworkManager&, lua_State*) {}},
    {"CreateMatch", CreateMatchFromLua},
    {"Disconnect", [](RakNetNetworkManager& oManager, lua_State*) { oManager.Disconnect(); }},
    {"SearchPrivateGame", [](RakNetNetworkManager& oManager, lua_State*) { oManager.SearchPrivateGame(); }},
    {"SwitchToOnline", [](RakNetNetworkManager& oManager, lua_State*) { oManager.SwitchToOnline(); }},
    {"SwitchToLan", [](RakNetNetworkManager& oManager, lua_State*) { oManager.SwitchToLan(); }},
};

int CallLuaOperation(lua_State* pState)
{
    const lua_Integer iOperation = lua_tointeger(pState, lua_upvalueindex(1));
    // The light userdata was pushed as a pointer to the base class, so it is read back as that
    // same type and only then cast down. Casting the untyped pointer straight to the derived class
    // could give another address.
    auto* pRegistered =
        static_cast<Corvane::Game::NetworkManager*>(lua_touserdata(pState, lua_upvalueindex(2)));
    // In a call such as NetworkManager:QuickMatch() the table itself is argument 1. A call whose
    // argument names another object, or none, does nothing and raises no error.
    if (pRegistered != nullptr && GetLuaObject(pState) == pRegistered)
    {
        s_aLuaOperations[iOperation].m_fnCall(static_cast<RakNetNetworkManager&>(*pRegistered), pState);
    }
    return 0;
}

// The engine's manager last found to be one of ours, until it is destroyed: a race asks for the session
// dozens of times a frame, and the cast costs more than the rest of the question.
const Corvane::Game::NetworkManager* g_pCastManager = nullptr;
RakNetNetworkManager* g_pCastSession = nullptr;

} // namespace

RakNetNetworkManager* RakNetNetworkManager::GetSession()
{
    const Corvane::Game::GameEngine* pEngine = GetEngine();
    if (!pEngine || !pEngine->IsInNetworkSession())
    {
        return nullptr;
    }
    Corvane::Game::NetworkManager* pManager = pEngine->GetNetworkManager();
    // The dynamic cast runs when the engine's manager differs from the one remembered. A manager
    // of another kind is not remembered, so it is cast again at the next call and null is
    // returned.
    if (pManager == nullptr || pManager != g_pCastManager)
    {
        RakNetNetworkManager* pSession = dynamic_cast<RakNetNetworkManager*>(pManager);
        if (pSession == nullptr)
        {
            return nullptr;
        }
        g_pCastManager = pManager;
        g_pCastSession = pSession;
    }
    return g_pCastSession;
}

// A new manager starts with the LAN service as the current one and the Steam service in reserve;
// SwitchToOnline and SwitchToLan exchange the two.
RakNetNetworkManager::RakNetNetworkManager()
{
    m_pCurrentRoomService = std::make_unique<LanRoomService>(this);
    m_pOtherRoomService = std::make_unique<SteamRoomService>(this);
    m_fRefreshFactor = NetworkDebugValues::Get().m_fDefaultRefreshFactor;
    // A factor of 1 gives a period of one twelfth, and a larger factor means fewer sends.
    m_fSendPeriod = m_fRefreshFactor / 12.0f;
}

RakNetNetworkManager::~RakNetNetworkManager()
{
    // The script table goes first, so that no script reaches the manager while it is being taken
    // down.
    ForgetLuaObject(this);
    Destroy();
    // Without this a later manager created at the same address would match the cache and be given
    // the old, dead pointer.
    if (g_pCastSession == this)
    {
        g_pCastManager = nullptr;
        g_pCastSession = nullptr;
    }
}

// Takes ownership of both and destroys the services held before. CreatePeerAndPlugins attaches the
// current service's client when the peer is made, so the services belong here before the network
// first starts.
void RakNetNetworkManager::SetRoomServices(std::unique_ptr<RoomService> pCurrent,
                                           std::unique_ptr<RoomService> pOther)
{
    m_pCurrentRoomService = std::move(pCurrent);
    m_pOtherRoomService = std::move(pOther);
}

// Ends the session and the connections while the plugins still live, then detaches the plugins,
// and only after that destroys them and the peer. The room services go last because leaving the
// session calls on them. Owned pointers are emptied on the way, since the destructor calls this
// again.
int RakNetNetworkManager::Destroy()
{
    if (m_pPeer != nullptr && m_pPeer->IsActive())
    {
        Disconnect();
        // With the state already Disconnected, LeaveSession closes no connection a second time; it
        // goes through FinishDisconnection, which resets the session and tells the room service.
        SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
        LeaveSession();
        // Waits up to 100 ms so that messages still queued can go out.
        m_pPeer->Shutdown(100, 0, LOW_PRIORITY);
    }
    if (m_pPeer != nullptr)
    {
        m_pPeer->DetachPlugin(m_pBandwidthLogger.get());
    }
    // The display holds a raw pointer to the logger, so it goes before the logger does.
    m_pDisplayStat.reset();
    m_pBandwidthLogger.reset();
    if (m_pPeer != nullptr)
    {
        m_pPeer->DetachPlugin(m_pConnectionGraph2.get());
        m_pPeer->DetachPlugin(m_pFullyConnectedMesh2.get());
        m_pPeer->DetachPlugin(m_pReadyEvent);
        m_pPeer->DetachPlugin(m_pMessagePlugin.get());
        // Both services are detached: they may have been exchanged since the peer was made, so the
        // attached client can belong to either one.
        for (RoomService* pService : {m_pCurrentRoomService.get(), m_pOtherRoomService.get()})
        {
            if (pService != nullptr)
            {
                pService->DetachFromPeer();
            }
        }
    }
    m_pFullyConnectedMesh2.reset();
    m_pConnectionGraph2.reset();
    RakPeerInterface::DestroyInstance(m_pPeer);
    m_pPeer = nullptr;
    ReadyEvent::DestroyInstance(m_pReadyEvent);
    m_pReadyEvent = nullptr;
    m_pMessagePlugin.reset();
    m_pCurrentRoomService.reset();
    m_pOtherRoomService.reset();
    return 0;
}

void RakNetNetworkManager::RegisterScript(lua_State* pState)
{
    Corvane::Game::NetworkManager::RegisterScript(pState);
    if (pState == nullptr)
    {
        return;
    }
    // The global table must exist by now, as lua_setfield on a nil raises an error.
    lua_getglobal(pState, "NetworkManager");
    for (std::size_t i = 0; i < std::size(s_aLuaOperations); ++i)
    {
        lua_pushinteger(pState, static_cast<lua_Integer>(i));
        // Pushed as a pointer to the base class, the type CallLuaOperation reads back and compares
        // with the script's argument.
        lua_pushlightuserdata(pState, static_cast<Corvane::Game::NetworkManager*>(this));
        lua_pushcclosure(pState, CallLuaOperation, 2);
        lua_setfield(pState, -2, s_aLuaOperations[i].m_szName);
    }
    lua_pop(pState, 1);
}

// The service is asked whether it can start after the peer is up. On failure OnStartNetworkFailed
// stops the network again, so a half-started session does not remain.
bool RakNetNetworkManager::StartNetwork()
{
    m_sLocalPlayerName = GetProfilePlayerName();
    if (StartSession() && m_pCurrentRoomService != nullptr && m_pCurrentRoomService->CanStart())
    {
        return Corvane::Game::NetworkManager::StartNetwork();
    }
    OnStartNetworkFailed();
    return false;
}

bool RakNetNetworkManager::StartSession()
{
    if (!StartPeer())
    {
        return false;
    }
    SetState(NetworkState::E_NETWORK_STATE_INITIALIZING);
    m_pPeer->SetMaximumIncomingConnections(s_uSessionConnections);
    m_pPeer->SetTimeoutTime(s_uTimeoutMs, UNASSIGNED_SYSTEM_ADDRESS);
    // Unreliable messages that could not be sent within this time are dropped by RakNet instead of
    // going out late.
    m_pPeer->SetUnreliableTimeout(s_uUnreliableTimeoutMs);
    return true;
}

std::map<std::string, std::uint64_t> RakNetNetworkManager::GetMessageStatistics() const
{
    std::map<std::string, std::uint64_t> mRates;
    if (m_pMessagePlugin == nullptr)
    {
        return mRates;
    }
    const RakNet::Time uNow = RakNet::GetTime();
    for (unsigned uId = NetworkMessageStatistics::s_uFirstId; uId <= NetworkMessageStatistics::s_uLastId;
         ++uId)
    {
        const auto uMessage = static_cast<std::uint8_t>(uId);
        // Ids without traffic are left out of the result, so the overlay lists just the messages
        // in use.
        if (const std::uint64_t uRate = m_pMessagePlugin->GetStatistics().GetBytesPerSecond(uMessage, uNow))
        {
            // Added and not assigned, because two ids that share a name fall into one entry.
            mRates[m_pMessagePlugin->GetMessageName(uMessage)] += uRate;
        }
    }
    return mRates;
}

// The peer and plugins are made once. After ShutdownNetwork the peer still exists but is inactive,
// and it starts again here with the same plugins. False means that no port could be opened.
bool RakNetNetworkManager::StartPeer()
{
    if (m_pPeer == nullptr)
    {
        CreatePeerAndPlugins();
    }
    return m_pPeer->IsActive() || StartPeerOnFirstFreePort();
}

// The plugins go on in exactly this order: the mesh, the connection graph, the room service's client, the
// ready events, the game's messages; the bandwidth logger, which only counts, after them.
void RakNetNetworkManager::CreatePeerAndPlugins()
{
    m_pPeer = RakPeerInterface::GetInstance();
    m_pFullyConnectedMesh2 = std::make_unique<FullyConnectedMesh2>();
    m_pPeer->AttachPlugin(m_pFullyConnectedMesh2.get());
    m_pConnectionGraph2 = std::make_unique<ConnectionGraph2>();
    m_pPeer->AttachPlugin(m_pConnectionGraph2.get());
    if (m_pCurrentRoomService != nullptr)
    {
        m_pPeer->AttachPlugin(m_pCurrentRoomService->GetClient());
    }
    m_pReadyEvent = ReadyEvent::GetInstance();
    m_pPeer->AttachPlugin(m_pReadyEvent);
    // Creates event 0 in the state "not ready".
    m_pReadyEvent->SetEvent(0, false);
    m_pMessagePlugin = CreateMessagePlugin();
    // The plugin gets its manager and handlers before it is attached, so it can serve the first
    // packet it sees.
    m_pMessagePlugin->SetSessionManager(this);
    m_pMessagePlugin->RegisterHandlers();
    m_pPeer->AttachPlugin(m_pMessagePlugin.get());
    for (NetworkPlayerSlot& oSlot : m_aSlots)
    {
        oSlot.m_pPlayerData = CreatePlayerData();
    }
    // The menu entries act on this object, so they are added just for the manager the engine
    // itself uses.
    if (GetEngine() != nullptr && GetEngine()->GetNetworkManager() == this)
    {
        RegisterDebugMenu();
    }
    m_pBandwidthLogger = std::make_unique<BandwidthLogger>(m_pPeer);
    m_pPeer->AttachPlugin(m_pBandwidthLogger.get());
    m_pDisplayStat = std::make_unique<RacingNetworkDisplayStat>();
    RacingNetworkDisplayStat::Desc oDesc;
    oDesc.m_sName = "RacingNetworkDisplayStat";
    oDesc.m_pLogger = m_pBandwidthLogger.get();
    oDesc.m_pManager = this;
    m_pDisplayStat->Init(oDesc);
}

// Tries the ports upwards from s_uFirstPort until one starts, so a second game on the same
// computer takes the next port. Each try gets a fresh descriptor, which the room service may
// prepare first. Whatever makes Startup fail, not just a port in use, moves the loop on.
bool RakNetNetworkManager::StartPeerOnFirstFreePort()
{
    for (int iPort = 0; iPort < s_iPortCount; ++iPort)
    {
        SocketDescriptor oDescriptor(static_cast<std::uint16_t>(s_uFirstPort + iPort), nullptr);
        if (m_pCurrentRoomService != nullptr)
        {
            m_pCurrentRoomService->PrepareSocket(oDescriptor);
        }
        if (m_pPeer->Startup(s_uSessionConnections, &oDescriptor, 1, -99999) == RAKNET_STARTED)
        {
            NetworkLog::Write("peer on port %u",
                              static_cast<unsigned>(m_pPeer->GetMyBoundAddress().GetPort()));
            return true;
        }
    }
    NetworkLog::Write("no free port among %u to %u", static_cast<unsigned>(s_uFirstPort),
                      static_cast<unsigned>(s_uFirstPort + s_iPortCount - 1));
    return false;
}

std::unique_ptr<NetworkMessagePlugin> RakNetNetworkManager::CreateMessagePlugin()
{
    return std::make_unique<NetworkMessagePlugin>();
}

// A network that is not started has no session to leave and just gets its state cleared; otherwise
// the session is left before the base class stops.
void RakNetNetworkManager::StopNetwork()
{
    if (!IsNetworkStarted())
    {
        SetState(NetworkState::E_NETWORK_STATE_NONE);
    }
    else
    {
        LeaveSession();
    }
    Corvane::Game::NetworkManager::StopNetwork();
}

bool RakNetNetworkManager::IsHost() const
{
    // The host slot is tested for itself, because before a session both slots are s_uNoSlot and
    // would compare as equal.
    return IsNetworkStarted() && m_uHostSlot != s_uNoSlot && m_uLocalSlot == m_uHostSlot;
}

bool RakNetNetworkManager::IsInNetworkSession() const
{
    // Depends on the order of the state values: whatever lies from In Lobby up to and including
    // Disconnecting counts as a session.
    return m_eState >= NetworkState::E_NETWORK_STATE_IN_LOBBY &&
           m_eState <= NetworkState::E_NETWORK_STATE_DISCONNECTING;
}

// Entering the same state again is not idle: the timeout starts over and the network simulation is
// applied anew. Only the log line needs a real change.
void RakNetNetworkManager::SetState(int eState)
{
    const bool bChanged = eState != m_eState;
    m_eState = NetworkState(eState);
    m_fStateTimer = m_eState.GetTimeout();
    ApplyNetworkSimulation();
    if (!bChanged)
    {
        return;
    }
    NetworkLog::Write("%s local=%u host=%u players=%u", m_eState.GetName().c_str(),
                      static_cast<unsigned>(m_uLocalSlot), static_cast<unsigned>(m_uHostSlot),
                      static_cast<unsigned>(GetPlayerCount()));
}

// Starts the search and lets the answer come later through the room service. If the state's time
// runs out first, OnStateTimeout shows the error.
void RakNetNetworkManager::QuickMatch()
{
    NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "NetworkSearchingRoom");
    m_pCurrentRoomService->QuickSearch();
    SetState(NetworkState::E_NETWORK_STATE_SEARCHING_ROOM);
}

// Goes straight to the lobby state without a room or a connection; Update then feeds the recorded
// messages to the plugin frame by frame.
void RakNetNetworkManager::ReplayMatch()
{
    if (m_pMessagePlugin == nullptr)
    {
        return;
    }
    m_pMessagePlugin->ReadRecording(Corvane::Core::FileSystemController::GetInstance().GetProfileFolder() /
                                    NetworkMessagePlugin::s_szRecordingName);
    SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
}

void RakNetNetworkManager::SearchPrivateGame()
{
    NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "NetworkSearchingRoom");
    m_pCurrentRoomService->Search(s_szDefaultRoomName, GetDefaultRoomPassword());
    SetState(NetworkState::E_NETWORK_STATE_SEARCHING_ROOM);
}

void RakNetNetworkManager::CreateMatch(bool bPrivateRoom)
{
    NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "NetworkCreatingLobby");
    // Set before the room is requested, so a state that the room service sets during that call is
    // not overwritten here.
    SetState(NetworkState::E_NETWORK_STATE_CREATING_ROOM);
    if (bPrivateRoom)
    {
        HostRoom(true, s_szDefaultRoomName, GetDefaultRoomPassword());
    }
    else
    {
        HostRoom(false, "", "");
    }
}

bool RakNetNetworkManager::HostRoom(bool bPrivateRoom, const std::string& sName, const std::string& sPassword)
{
    // The host takes slot 0 and is local player and host at once. RakNet answers the unassigned
    // address with the peer's own GUID. The slot is filled before the room is created, so whoever
    // finds the room meets a host that knows its place.
    m_uLocalSlot = 0;
    m_aSlots[0].m_oPeer = m_pPeer != nullptr ? m_pPeer->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS)
                                             : UNASSIGNED_RAKNET_GUID;
    m_aSlots[0].m_sName = m_sLocalPlayerName;
    m_uHostSlot = 0;
    m_pCurrentRoomService->CreateRoom(bPrivateRoom, sName, sPassword);
    return true;
}

// Connect does not wait for a result: success or failure arrives later as a packet in
// HandlePacket. The state and the host's address are set first because a slot message is accepted
// only in this state and only from this address.
void RakNetNetworkManager::ConnectToHost(const std::string& sAddress, std::uint16_t uPort)
{
    SetState(NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION);
    m_oJoinedHost = SystemAddress();
    m_oJoinedHost.FromString(sAddress + "|" + std::to_string(uPort));
    m_pPeer->Connect(sAddress.c_str(), uPort, nullptr, 0, nullptr, 0, s_uConnectAttempts,
                     s_uConnectIntervalMs, 0);
}

void RakNetNetworkManager::SwitchToOnline()
{
    // The exchange happens just when the current service is the LAN one, so a repeated call
    // changes nothing.
    if (m_pCurrentRoomService != nullptr && m_pCurrentRoomService->IsLan() && m_pOtherRoomService != nullptr)
    {
        std::swap(m_pCurrentRoomService, m_pOtherRoomService);
    }
}

void RakNetNetworkManager::SwitchToLan()
{
    if (m_pCurrentRoomService != nullptr && !m_pCurrentRoomService->IsLan() && m_pOtherRoomService != nullptr)
    {
        std::swap(m_pCurrentRoomService, m_pOtherRoomService);
    }
}

std::string RakNetNetworkManager::GetDefaultRoomPassword()
{
    Corvane::Core::LuaScript* pScript = Corvane::Core::LuaScript::GetInstance();
    std::size_t uLength = 0;
    const char* szSetting =
        pScript != nullptr ? ReadRoomPasswordSetting(pScript->GetState(), uLength) : nullptr;
    // A setting that is missing, empty or longer than 64 bytes falls back to the default password.
    // So does one with a zero byte, because it would end early wherever it is read as a C string.
    const bool bUsable = szSetting != nullptr && uLength > 0 && uLength <= s_uMaxRoomPassword &&
                         std::memchr(szSetting, '\0', uLength) == nullptr;
    return bUsable ? std::string(szSetting, uLength) : s_szDefaultRoomPassword;
}

// The order within a frame matters: the previous state is saved before a change can happen, the
// timeout and the room service act before the started test, and packets come near the end. A step
// of the middle part that returns a value other than 0 ends the frame there, and the packets wait
// for the next one.
int RakNetNetworkManager::Update()
{
    m_ePreviousState = m_eState;
    UpdateStateTimeout();
    if (m_pCurrentRoomService != nullptr && m_pCurrentRoomService->HasPendingInvitation())
    {
        UpdateInvitation();
    }
    if (m_pCurrentRoomService != nullptr)
    {
        m_pCurrentRoomService->Update();
    }
    if (!IsNetworkStarted() || m_pPeer == nullptr)
    {
        // With the network stopped, packets are still taken out and freed, so they do not pile up
        // in the peer.
        while (Packet* pPacket = m_pPeer != nullptr ? m_pPeer->Receive() : nullptr)
        {
            m_pPeer->DeallocatePacket(pPacket);
        }
        return 0;
    }
    m_pReadyEvent->Update();
    m_pMessagePlugin->ReplayRecording(Corvane::QelGameContext::GetInstance().GetUnmodifiedTime());
    UpdateRefreshFactor();
    if (NetworkDebugValues::Get().m_bDisplayBandwidthRestrictionInfos)
    {
        DrawBandwidthRestrictionInfos();
    }
    if (m_pBandwidthLogger && m_pDisplayStat &&
        (m_pBandwidthLogger->Sample() != 0 || m_pDisplayStat->DrawText() != 0))
    {
        return 0;
    }
    // SendPeriodicUpdate runs just on frames where the timer ticked.
    if (UpdateSendTimer() && SendPeriodicUpdate() != 0)
    {
        return 0;
    }
    if (m_eState == NetworkState::E_NETWORK_STATE_PLAYING && UpdateRace() != 0)
    {
        return 0;
    }
    // Both must hold: the connections are closed and the room service has reported the room as
    // left. Should one fail to come, the state's timeout ends the disconnection instead.
    if (m_eState == NetworkState::E_NETWORK_STATE_DISCONNECTING && HasNoConnection() && m_bRoomLeft)
    {
        FinishDisconnection();
    }
    ProcessIncomingPackets();
    // Comes after the packets, so a lost-connection packet still finds its sender in a slot.
    ClearVanishedSlots();
    return 0;
}

void RakNetNetworkManager::UpdateStateTimeout()
{
    // A state whose timeout is zero or less does not expire.
    if (m_eState.GetTimeout() <= 0.0f)
    {
        return;
    }
    m_fStateTimer -= Corvane::QelGameContext::GetInstance().GetUnmodifiedTime();
    if (m_fStateTimer <= 0.0f)
    {
        // The timer rests at zero, so the timeout fires again at the next update unless handling
        // it changed the state.
        m_fStateTimer = 0.0f;
        OnStateTimeout();
    }
}

void RakNetNetworkManager::OnStateTimeout()
{
    switch (m_eState)
    {
    case NetworkState::E_NETWORK_STATE_SEARCHING_ROOM:
        m_pCurrentRoomService->ShowError(13);
        break;
    case NetworkState::E_NETWORK_STATE_CREATING_ROOM:
        m_pCurrentRoomService->ShowError(15);
        break;
    case NetworkState::E_NETWORK_STATE_JOINING_ROOM:
    case NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION:
        m_pCurrentRoomService->ShowError(16);
        break;
    // The player is not kept waiting: the session is reset even if a connection or the room has
    // not confirmed its end.
    case NetworkState::E_NETWORK_STATE_DISCONNECTING:
        FinishDisconnection();
        break;
    default:
        break;
    }
}

// The send timer ticks when a whole period has gone by since its last tick, which then moves on by whole
// periods; only while a level runs.
bool RakNetNetworkManager::UpdateSendTimer()
{
    const Corvane::Game::GameEngine* pEngine = GetEngine();
    // A period of zero or less is turned away here, as the catch-up loop below would not end with
    // it.
    if (pEngine == nullptr || pEngine->GetState() != Corvane::Game::GameEngine::s_iStateInGame ||
        m_fSendPeriod <= 0.0f)
    {
        return false;
    }
    m_fSendClock += Corvane::QelGameContext::GetInstance().GetFrameTime();
    if (m_fSendClock - m_fLastSendTick < m_fSendPeriod)
    {
        return false;
    }
    // Ticks missed in a long frame are merged into one. With a period of 0.1, a last tick at 1.0
    // and the clock at 1.35 the tick moves on to 1.3 and true is returned once; the remaining 0.05
    // counts towards the next period.
    while (m_fSendClock - m_fLastSendTick >= m_fSendPeriod)
    {
        m_fLastSendTick += m_fSendPeriod;
    }
    return true;
}

// Takes the loss in percent and tests the thresholds from the highest down, so they must be set in
// rising order for the middle steps to be reached. With an over-refresh factor of 1.5 the results
// are 15, 7.5 and 1.5, and under the low threshold the default factor.
float RakNetNetworkManager::ComputeRefreshFactor(float fLossPercent)
{
    const NetworkDebugValues& oValues = NetworkDebugValues::Get();
    if (fLossPercent >= oValues.m_fHighPacketLoss)
    {
        return oValues.m_fOverRefreshFactor * 10.0f;
    }
    if (fLossPercent >= oValues.m_fMediumPacketLoss)
    {
        return oValues.m_fOverRefreshFactor * 5.0f;
    }
    return fLossPercent >= oValues.m_fLowPacketLoss ? oValues.m_fOverRefreshFactor
                                                    : oValues.m_fDefaultRefreshFactor;
}

void RakNetNetworkManager::UpdateRefreshFactor()
{
    // For the unassigned address RakNet gives the statistics summed over its connections. The loss
    // in them is a fraction, so 0.05 becomes 5 percent; without statistics it counts as no loss.
    const RakNetStatistics* pStatistics = m_pPeer->GetStatistics(UNASSIGNED_SYSTEM_ADDRESS);
    m_fRefreshFactor =
        ComputeRefreshFactor(pStatistics != nullptr ? pStatistics->packetlossLastSecond * 100.0f : 0.0f);
    m_bCongestionLimited = pStatistics != nullptr && pStatistics->isLimitedByCongestionControl ? 1 : 0;
}

// Whether the first connection's send buffers grew for more than half a second, on the peer's clock; the
// previous total and the time stay for the whole program.
void RakNetNetworkManager::DrawBandwidthRestrictionInfos()
{
    static double s_dPreviousTotal = 0.0;
    static Time s_uSince = 0;
    static bool s_bFirst = true;
    double dTotal = 0.0;
    if (const RakNetStatistics* pStatistics = m_pPeer->GetStatistics(m_pPeer->GetSystemAddressFromIndex(0)))
    {
        for (double dBytes : pStatistics->bytesInSendBuffer)
        {
            dTotal += dBytes;
        }
    }
    const Time uNow = GetTime();
    int iPushing = 0;
    // Time counts from the last frame in which the buffers did not grow. The first call just sets
    // the start: measured from 0, growth would look older than half a second as soon as the clock
    // had passed 500.
    if (s_bFirst || dTotal <= s_dPreviousTotal)
    {
        s_uSince = uNow;
        s_bFirst = false;
    }
    else
    {
        iPushing = uNow - s_uSince > 500 ? 1 : 0;
    }
    s_dPreviousTotal = dTotal;
    const Corvane::Math::Color oWhite(1.0f, 1.0f, 1.0f, 1.0f);
    Corvane::Graphics::RenderUtils::PrintfLine(oWhite, "Is Limited By Congestion Control : %d",
                                               m_bCongestionLimited);
    Corvane::Graphics::RenderUtils::PrintfLine(oWhite, "Pushing Past Capacity : %d", iPushing);
}

void RakNetNetworkManager::ProcessIncomingPackets()
{
    // What waited for a level to load leaves once the state has moved on.
    if (m_eState != NetworkState::E_NETWORK_STATE_WAITING &&
        m_eState != NetworkState::E_NETWORK_STATE_LOADING)
    {
        // The queue goes out before new packets are read, so messages held during the load precede
        // whatever those packets cause to be sent.
        m_pMessagePlugin->FlushQueue();
        m_pMessagePlugin->ClearQueue();
    }
    while (Packet* pPacket = m_pPeer->Receive())
    {
        HandlePacket(*pPacket);
        // The packet is freed right after handling, so a handler that needs its contents later
        // must copy them.
        m_pPeer->DeallocatePacket(pPacket);
    }
}

void RakNetNetworkManager::HandlePacket(Packet& oPacket)
{
    // A packet without data counts as id 0, which no case below handles.
    const std::uint8_t uId = oPacket.length > 0 ? oPacket.data[0] : 0;
    if (uId >= ID_CONNECTION_REQUEST_ACCEPTED && uId <= ID_CONNECTION_LOST)
    {
        NetworkLog::Write("packet %u from %s", static_cast<unsigned>(uId),
                          oPacket.systemAddress.ToString().c_str());
    }
    switch (uId)
    {
    case ID_CONNECTION_REQUEST_ACCEPTED:
    case ID_ALREADY_CONNECTED:
    case ID_NEW_INCOMING_CONNECTION:
        // A connection that completes while this peer is leaving is closed again; otherwise it
        // would outlive the session it was made for.
        if (IsDisconnected() || IsDisconnecting())
        {
            CloseConnectionTo(oPacket.guid);
        }
        else
        {
            OnPeerConnected(oPacket.guid);
        }
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
    case ID_INVALID_PASSWORD:
        // A refusal that arrives after the join was given up changes nothing.
        if (m_eState == NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION)
        {
            OnJoinRefused("NetworkJoiningFailed", true);
        }
        break;
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        if (!IsDisconnecting())
        {
            OnJoinRefused("NetworkRoomFull", false);
        }
        break;
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
        OnConnectionEnded(oPacket);
        break;
    case ID_READY_EVENT_ALL_SET:
    case ID_READY_EVENT_FORCE_ALL_SET:
        OnReadyEventPacket(oPacket);
        break;
    case ID_FCM2_NEW_HOST:
        OnNewHost(oPacket.guid);
        break;
    default:
        break;
    }
}

// Leaves the session first and then shows the box. When hosting is offered, confirming the box
// creates a public match in place of the one that could not be joined.
void RakNetNetworkManager::OnJoinRefused(const char* szBox, bool bOfferHosting)
{
    Disconnect();
    NetworkBoxes::Callback pValidate;
    if (bOfferHosting)
    {
        pValidate = new NetworkCallback([] { RunLua("NetworkManager:CreateMatch(false)"); });
    }
    NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot, szBox, pValidate);
}

void RakNetNetworkManager::OnConnectionEnded(Packet& oPacket)
{
    const bool bNotified = oPacket.data[0] == ID_DISCONNECTION_NOTIFICATION;
    // True means that the session goes on without the peer. It may have been the last one the
    // others were waiting for, so the start of the race is checked again here.
    if (OnConnectionLost(&oPacket))
    {
        if (IsWaiting() && AreAllSlotsReady())
        {
            StartPlaying();
        }
    }
    else if (m_eState == NetworkState::E_NETWORK_STATE_LOADING && m_iPendingStep == 1)
    {
        // The box waits for the end of the load.
        m_iPendingStep = bNotified ? 5 : 6;
    }
    else if (!IsDisconnecting() && m_eState != NetworkState::E_NETWORK_STATE_NONE)
    {
        ShowConnectionLost();
    }
}

// Whatever event completed, event 0 is forced too: forcing the lobby's event once it is gone only makes it
// again, complete and with nobody to tell.
void RakNetNetworkManager::OnReadyEventPacket(const Packet& oPacket)
{
    if (oPacket.data[0] == ID_READY_EVENT_FORCE_ALL_SET)
    {
        if (!IsDisconnecting() && m_eState != NetworkState::E_NETWORK_STATE_READY)
        {
            OnReadyEventAllSet(s_iReadyEventLobby);
        }
        return;
    }
    m_pReadyEvent->ForceCompletion(s_iReadyEventLobby);
    BitStream oPayload = BitStream::InPlace(oPacket.data, oPacket.length);
    // Skips the packet's id byte; a 32-bit event number follows. If it cannot be read, no event is
    // handled.
    oPayload.IgnoreBits(8);
    std::int32_t iEvent = 0;
    if (oPayload.ReadInt32(iEvent))
    {
        OnReadyEventAllSet(iEvent);
    }
}

void RakNetNetworkManager::OnNewHost(const RakNetGUID& oHost)
{
    const std::uint8_t uSlot = FindSlotByGuid(oHost);
    // A host that holds no slot here is ignored, as is a change before this peer knows its first
    // host or once it is leaving.
    if (m_eState >= NetworkState::E_NETWORK_STATE_DISCONNECTING || m_uHostSlot == s_uNoSlot ||
        uSlot == s_uNoSlot)
    {
        return;
    }
    // Read before SetHostSlot changes the answer: the room is reopened just when this peer turns
    // from guest into host.
    const bool bWasHost = IsHost();
    SetHostSlot(uSlot, oHost);
    NetworkLog::Write("new host slot %u", static_cast<unsigned>(uSlot));
    // A peer that becomes host in the lobby opens the room again: nothing else lets searchers find it.
    if (!bWasHost && IsHost() && IsInLobby())
    {
        m_pCurrentRoomService->ReopenRoom();
    }
}

void RakNetNetworkManager::OnPeerConnected(const RakNetGUID& oPeer)
{
    if (IsDisconnected())
    {
        return;
    }
    m_bLobbyChanged = 1;
    // The count of refused messages belongs to one connection, so a peer that connects again
    // starts from zero.
    m_oRefusedMessages.erase(oPeer.g);
    // The newcomer joins the wait list of the events that exist already; without that an event
    // could complete before the newcomer is ready.
    for (unsigned int i = 0; i < m_pReadyEvent->GetEventListSize(); ++i)
    {
        m_pReadyEvent->AddToWaitList(m_pReadyEvent->GetEventAtIndex(i), oPeer);
    }
    // A second report of a peer that holds a slot already gives it no other.
    if (IsDisconnecting() || !IsHost() || FindSlotByGuid(oPeer) != s_uNoSlot)
    {
        return;
    }
    const std::uint8_t uSlot = AssignFreeSlot(oPeer);
    if (uSlot == s_uNoSlot)
    {
        NetworkLog::Write("no free slot for %s", m_pPeer->GetSystemAddressFromGuid(oPeer).ToString().c_str());
        // Closed with a notice, so the peer learns at once that there is no place for it.
        m_pPeer->CloseConnection(oPeer, true, 0, IMMEDIATE_PRIORITY);
        return;
    }
    OnPeerJoined(oPeer, uSlot);
    // A full room answers no search: a searcher would only be refused.
    if (GetPlayerCount() == s_iSlotCount)
    {
        m_pCurrentRoomService->CloseRoom();
    }
}

void RakNetNetworkManager::OnPeerJoined(const RakNetGUID& oPeer, std::uint8_t uSlot)
{
    // The newcomer's own slot and the host's go first, because it refuses announcements of players
    // until it knows who the host is.
    BitStream oIndex;
    oIndex.WriteByte(uSlot);
    oIndex.WriteByte(m_uHostSlot);
    SendOrQueue(E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, &oIndex, oPeer);
    for (std::uint8_t i = 0; i < s_iSlotCount; ++i)
    {
        const RakNetGUID& oOther = m_aSlots[i].m_oPeer;
        // The host is known from the first message and the newcomer needs no introduction to
        // itself. With the host in slot 0, an old player in 1 and the newcomer in 2, player 1 is
        // told of 2 and the newcomer of 1, one message each.
        if (i == m_uHostSlot || i == uSlot || !m_aSlots[i].IsOccupied() ||
            m_pPeer->GetSystemAddressFromGuid(oOther) == UNASSIGNED_SYSTEM_ADDRESS)
        {
            continue;
        }
        BitStream oNewPeer;
        oNewPeer.WriteUInt64(oPeer.g);
        oNewPeer.WriteByte(uSlot);
        SendOrQueue(E_GAME_MESSAGE_PEER_CONNECTION, &oNewPeer, oOther);
        BitStream oOldPeer;
        oOldPeer.WriteUInt64(oOther.g);
        oOldPeer.WriteByte(i);
        SendOrQueue(E_GAME_MESSAGE_PEER_CONNECTION, &oOldPeer, oPeer);
        // Blocks the calling thread: two old players cost 120 ms.
        RakSleep(s_uJoinSleepMs);
    }
}

// Forgets the peer in the slots, the refusal counts and the held messages, and returns whether the
// session can go on. From Ready to Game Results it goes on only while the mesh still has another
// participant; in other states the answer is true.
bool RakNetNetworkManager::OnConnectionLost(Packet* pPacket)
{
    const std::uint8_t uSlot = FindSlotByGuid(pPacket->guid);
    if (uSlot != s_uNoSlot)
    {
        m_aSlots[uSlot].Clear();
        if (IsHost() && IsInLobby())
        {
            // The freed place makes the room worth finding again, as a full one had been closed.
            m_pCurrentRoomService->ReopenRoom();
        }
    }
    m_oRefusedMessages.erase(pPacket->guid.g);
    m_pMessagePlugin->DropHeldFrom(pPacket->guid);
    // Closed without a notice: the other end is gone or has said goodbye itself.
    m_pPeer->CloseConnection(pPacket->guid, false, 0, IMMEDIATE_PRIORITY);
    const bool bRaceState = m_eState >= NetworkState::E_NETWORK_STATE_READY &&
                            m_eState <= NetworkState::E_NETWORK_STATE_GAME_RESULTS;
    return !bRaceState || m_pFullyConnectedMesh2->GetParticipantCount() > 0;
}

// While this peer loads or waits, messages are stored with their routing and leave from
// ProcessIncomingPackets once the state has moved on. An undefined target means a broadcast.
void RakNetNetworkManager::SendOrQueue(std::uint8_t uId, const BitStream* pPayload, PacketPriority ePriority,
                                       PacketReliability eReliability, char cChannel,
                                       const AddressOrGUID& oTarget)
{
    if (!m_pMessagePlugin)
    {
        return; // the network never started: nobody to tell
    }
    if (m_eState == NetworkState::E_NETWORK_STATE_WAITING ||
        m_eState == NetworkState::E_NETWORK_STATE_LOADING)
    {
        m_pMessagePlugin->QueueGameMessage(uId, pPayload, ePriority, eReliability, cChannel, oTarget);
    }
    else
    {
        m_pMessagePlugin->SendGameMessage(uId, ePriority, eReliability, cChannel, oTarget.IsUndefined(),
                                          pPayload, oTarget);
    }
}

void RakNetNetworkManager::SendOrQueue(std::uint8_t uId, const BitStream* pPayload,
                                       const AddressOrGUID& oTarget)
{
    const GameMessageRoute oRoute = GameMessageRoute::Get(uId);
    // The id's route says whether it may be broadcast or sent to one peer; a call that does not
    // fit is dropped without being sent.
    if (!CV_TEST(oRoute.Allows(oTarget.IsUndefined())))
    {
        return;
    }
    SendOrQueue(uId, pPayload, oRoute.m_ePriority, oRoute.m_eReliability, oRoute.m_cChannel, oTarget);
}

bool RakNetNetworkManager::IsReplayed(const Packet& oPacket) const
{
    // A replayed message carries this peer's own GUID as its sender, which tells it from live
    // traffic during a replay.
    return m_pMessagePlugin != nullptr && m_pMessagePlugin->IsReplaying() && m_pPeer != nullptr &&
           oPacket.guid == m_pPeer->GetMyGUID();
}

// Dropping a replayed message's sender would drop this peer from its own slot.
void RakNetNetworkManager::RefuseMessage(const Packet& oPacket)
{
    if (IsReplayed(oPacket))
    {
        return;
    }
    // The first refusal creates the entry at zero and makes it 1. A peer may reach the maximum and
    // stay; the refusal after that ends its connection.
    if (++m_oRefusedMessages[oPacket.guid.g] <= s_iMaxRefusedMessages)
    {
        return;
    }
    NetworkLog::Write("too many refused messages from %s", oPacket.systemAddress.ToString().c_str());
    m_oRefusedMessages.erase(oPacket.guid.g);
    // Handled as a lost connection once the plugin is done with this packet.
    Packet* pLost = m_pPeer->AllocatePacket(1);
    // The packet looks like RakNet's own report of a lost connection, so a later Receive hands it
    // to OnConnectionEnded, which clears the slot and closes the connection on the usual path.
    pLost->data[0] = ID_CONNECTION_LOST;
    pLost->guid = oPacket.guid;
    pLost->systemAddress = oPacket.systemAddress;
    pLost->wasGeneratedLocally = true;
    m_pPeer->PushBackPacket(pLost, false);
}

// A slot message is taken only while joining and only from the host this peer connected to; the slots must
// be two of the four and differ.
void RakNetNetworkManager::OnNetworkPlayerIndexMessage(BitStream& oPayload, const Packet& oPacket)
{
    std::uint8_t uSlot = s_uNoSlot;
    std::uint8_t uHostSlot = s_uNoSlot;
    // The payload must be just two bytes, this peer's slot and then the host's; left-over bits
    // make it invalid.
    const bool bRead =
        oPayload.ReadByte(uSlot) && oPayload.ReadByte(uHostSlot) && oPayload.GetNumberOfUnreadBits() == 0;
    if (!bRead || m_eState != NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION ||
        oPacket.systemAddress != m_oJoinedHost || uSlot >= s_iSlotCount || uHostSlot >= s_iSlotCount ||
        uSlot == uHostSlot)
    {
        RefuseMessage(oPacket);
        return;
    }
    // The host's slot is set before the local one because setting the local slot enters the lobby.
    // Only then are held messages released: in Awaiting Connection they would still have to wait.
    SetHostSlot(uHostSlot, oPacket.guid);
    SetLocalPlayerSlot(uSlot);
    m_pMessagePlugin->ReleaseHeld();
}

// Before its own slot a joiner knows nobody's; in the lobby another player may speak before the host's
// announcement of it arrives. The host announces every player it gave a slot: a stranger there waits for
// nothing.
bool RakNetNetworkManager::WaitsForSlot(const Packet& oPacket) const
{
    // The slot message itself must pass, since it ends the wait; holding it back would leave the
    // joiner waiting for good. Packets made by this peer itself do not wait either.
    if (oPacket.wasGeneratedLocally || oPacket.length == 0 ||
        oPacket.data[0] == E_GAME_MESSAGE_NETWORK_PLAYER_INDEX)
    {
        return false;
    }
    if (m_eState == NetworkState::E_NETWORK_STATE_AWAITING_CONNECTION)
    {
        return true;
    }
    return m_eState == NetworkState::E_NETWORK_STATE_IN_LOBBY && !IsHost() &&
           FindSlotByGuid(oPacket.guid) == s_uNoSlot;
}

// Only the host announces players, never into the host's or this peer's own slot.
void RakNetNetworkManager::OnPeerConnectionMessage(BitStream& oPayload, const Packet& oPacket)
{
    std::uint64_t uPeer = 0;
    std::uint8_t uSlot = s_uNoSlot;
    const bool bRead =
        oPayload.ReadUInt64(uPeer) && oPayload.ReadByte(uSlot) && oPayload.GetNumberOfUnreadBits() == 0;
    // The host slot is tested first because it then serves as an index into the slots.
    const bool bFromHost =
        m_uHostSlot != s_uNoSlot && !IsHost() && m_aSlots[m_uHostSlot].m_oPeer == oPacket.guid;
    const RakNetGUID oPeer(uPeer);
    if (!bRead || !bFromHost || uSlot >= s_iSlotCount || uSlot == m_uLocalSlot || uSlot == m_uHostSlot ||
        oPeer == UNASSIGNED_RAKNET_GUID || oPeer == m_pPeer->GetMyGUID())
    {
        RefuseMessage(oPacket);
        return;
    }
    AddPeerToSlot(oPeer, uSlot);
    // The new player's early messages may have been held for want of a slot; now that it has one
    // they can be handled.
    m_pMessagePlugin->ReleaseHeld();
}

void RakNetNetworkManager::OnReadyMessage(BitStream& oPayload, const Packet& oPacket)
{
    // In a replay OnLoadingFinished goes straight to Playing, so ready marks are not needed.
    if (m_pMessagePlugin->IsReplaying())
    {
        return;
    }
    const std::uint8_t uSlot = FindSlotByGuid(oPacket.guid);
    // The message carries nothing but its id, and its sender must hold a slot other than this
    // peer's: the own flag is set in OnLoadingFinished.
    if (oPayload.GetNumberOfUnreadBits() != 0 || uSlot == s_uNoSlot || uSlot == m_uLocalSlot)
    {
        RefuseMessage(oPacket);
        return;
    }
    MarkSlotReady(oPacket.guid);
    // The last player to report starts the race. While this peer is still loading the mark is just
    // kept, and OnLoadingFinished makes the same check.
    if (IsWaiting() && AreAllSlotsReady())
    {
        StartPlaying();
    }
}

void RakNetNetworkManager::ClearVanishedSlots()
{
    if (m_eState < NetworkState::E_NETWORK_STATE_IN_LOBBY)
    {
        return;
    }
    for (std::size_t i = 0; i < m_aSlots.size(); ++i)
    {
        NetworkPlayerSlot& oSlot = m_aSlots[i];
        // A slot without a name is passed over: AddPeerToSlot enters the peer alone, so a player
        // just announced by the host is not thrown out while its connection is still being made.
        if (i == m_uLocalSlot || !oSlot.IsOccupied() || oSlot.m_sName.empty())
        {
            continue;
        }
        const ConnectionState eState = m_pPeer->GetConnectionState(oSlot.m_oPeer);
        if (eState == IS_DISCONNECTED || eState == IS_NOT_CONNECTED)
        {
            oSlot.Clear();
        }
    }
}

// A missing peer or a failed query counts as "no connection" here, so that a disconnection can
// finish; ListsNoConnection wants a real answer.
bool RakNetNetworkManager::HasNoConnection() const
{
    unsigned short uCount = 0;
    return m_pPeer == nullptr || !m_pPeer->GetConnectionList(nullptr, &uCount) || uCount == 0;
}

// True only when the peer itself answered with a count of zero. ResetSession polls it, and without
// a peer it waits out its full number of tries.
bool RakNetNetworkManager::ListsNoConnection() const
{
    unsigned short uCount = 0;
    return m_pPeer != nullptr && m_pPeer->GetConnectionList(nullptr, &uCount) && uCount == 0;
}

// Starts leaving the session; Update or the state's timeout finishes it later. The menu, the
// return from Ready and the clearing of queue, flags and events come before the early exit, so
// they happen even when a disconnection is already under way.
void RakNetNetworkManager::Disconnect()
{
    Corvane::QelGameContext& oContext = Corvane::QelGameContext::GetInstance();
    const bool bMeshEmpty = m_pFullyConnectedMesh2 && m_pFullyConnectedMesh2->GetParticipantCount() == 0;
    if ((IsInLobby() && !oContext.IsEditorMode()) ||
        (m_eState == NetworkState::E_NETWORK_STATE_READY && bMeshEmpty))
    {
        RunLua("Menu.Pop('Network');");
    }
    if (m_eState == NetworkState::E_NETWORK_STATE_READY)
    {
        // Done before the connections close, so that the race about to load is called off and the
        // menu side is back in the lobby.
        ReturnToLobby();
    }
    if (m_pMessagePlugin)
    {
        m_pMessagePlugin->ClearQueue();
        m_pMessagePlugin->DropHeld();
    }
    ClearReadyFlags();
    DeleteReadyEvents();
    if (IsDisconnecting() || m_eState <= NetworkState::E_NETWORK_STATE_DISCONNECTED)
    {
        return;
    }
    // Cleared before the request, so a report that comes back during LeaveRoom is not wiped out.
    m_bRoomLeft = 0;
    m_pCurrentRoomService->LeaveRoom();
    NetworkBoxes::Hide(NetworkBoxes::s_iWaitSlot);
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "NetworkDisconnecting");
    std::array<SystemAddress, s_iSlotCount> aConnections;
    // Goes in as the capacity of the array and comes back as the number of connections filled in.
    unsigned short uCount = static_cast<unsigned short>(aConnections.size());
    if (m_pPeer != nullptr && m_pPeer->GetConnectionList(aConnections.data(), &uCount))
    {
        for (unsigned short i = 0; i < uCount; ++i)
        {
            // Each closing blocks for half a second, so leaving three other players takes about
            // 1.5 seconds.
            CloseConnectionTo(m_pPeer->GetGuidFromSystemAddress(aConnections[i]));
        }
    }
    SetState(NetworkState::E_NETWORK_STATE_DISCONNECTING);
}

// Announces the end, gives the notice 500 ms to go out, and then closes without a notice in case
// the connection still stands.
void RakNetNetworkManager::CloseConnectionTo(const RakNetGUID& oPeer)
{
    m_pPeer->CloseConnection(oPeer, true, 0, IMMEDIATE_PRIORITY);
    RakSleep(s_uCloseSleepMs);
    m_pPeer->CloseConnection(oPeer, false, 0, IMMEDIATE_PRIORITY);
}

void RakNetNetworkManager::FinishDisconnection()
{
    m_bRoomLeft = 0;
    // The state comes before ResetSession, which would otherwise start another disconnection of
    // its own.
    SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    ResetSession();
    // The service hears of it when LeaveSession asked for the end, not after a plain Disconnect;
    // ShutdownNetwork clears the flag.
    if (m_bLeaveRequested)
    {
        m_pCurrentRoomService->OnSessionLeft();
    }
}

// The disconnection ends at once: the player does not wait for the room to be left.
void RakNetNetworkManager::LeaveSession()
{
    // Raised first, because FinishDisconnection reads it.
    m_bLeaveRequested = 1;
    Disconnect();
    FinishDisconnection();
}

// Puts clocks, slots, plugins and ready events back to the state before a session, while the peer
// stays up. Called in the middle of a session, it first disconnects and gives the connections a
// short time to drain.
void RakNetNetworkManager::ResetSession()
{
    m_fSendClock = 0.0f;
    m_fLastSendTick = 0.0f;
    m_sLocalPlayerName = GetProfilePlayerName();
    if (!IsDisconnected() && !IsDisconnecting())
    {
        Disconnect();
        for (int i = 0; i < s_iResetWaits && !ListsNoConnection(); ++i)
        {
            RakSleep(s_uResetSleepMs);
        }
    }
    NetworkBoxes::Hide(NetworkBoxes::s_iWaitSlot);
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    if (m_pPeer != nullptr)
    {
        // An empty response stops the peer from describing a room that no longer exists to those
        // who search for one.
        m_pPeer->SetOfflinePingResponse(nullptr, 0);
    }
    if (m_pMessagePlugin)
    {
        m_pMessagePlugin->Clear();
    }
    if (m_pFullyConnectedMesh2)
    {
        m_pFullyConnectedMesh2->Clear();
    }
    for (NetworkPlayerSlot& oSlot : m_aSlots)
    {
        oSlot.Clear();
    }
    // Until a new slot is given, the local player and the host are unknown, which also makes
    // IsHost false.
    m_uLocalSlot = s_uNoSlot;
    m_uHostSlot = s_uNoSlot;
    m_oRefusedMessages.clear();
    SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    ApplyNetworkSimulation();
    if (m_pMessagePlugin)
    {
        m_pMessagePlugin->ClearQueue();
        m_pMessagePlugin->DropHeld();
    }
    ClearReadyFlags();
    DeleteReadyEvents();
}

// Stops the peer but does not destroy it: StartPeer finds it inactive and starts it again with the
// plugins it has.
void RakNetNetworkManager::ShutdownNetwork()
{
    m_sLocalPlayerName.clear();
    SetState(NetworkState::E_NETWORK_STATE_NONE);
    if (m_pPeer != nullptr && m_pPeer->IsActive())
    {
        m_pPeer->Shutdown(10, 0, LOW_PRIORITY);
    }
    m_bLeaveRequested = 0;
    NetworkStopped();
}

void RakNetNetworkManager::OnNetworkStarted()
{
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    // A started network rests in Disconnected: the peer is up, but no room has been joined.
    SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    RunLua("Menu.Pop('Network');");
}

void RakNetNetworkManager::OnStartNetworkFailed()
{
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    StopNetwork();
}

void RakNetNetworkManager::ShowInviteOverlay()
{
    m_pCurrentRoomService->ShowInviteOverlay();
}

void RakNetNetworkManager::ShowPlayerCard(std::uint8_t uSlot)
{
    if (uSlot < s_iSlotCount && m_aSlots[uSlot].IsOccupied())
    {
        m_pCurrentRoomService->ShowPlayerCard(uSlot);
    }
}

// The box's answer returns to the main menu, or, in the main menu while a level runs, disconnects.
void RakNetNetworkManager::ShowConnectionLost()
{
    const Corvane::Game::ProfileBase* pProfile = GetProfile();
    const bool bOnline = pProfile != nullptr && pProfile->IsUserOnline(0);
    NetworkBoxes::HideAll();
    NetworkBoxes::Hide(NetworkBoxes::s_iWaitSlot);
    Corvane::Game::GameEngine* pEngine = GetEngine();
    // Decided when the box is shown, not when it is answered. True without an engine, outside the
    // main menu, or in the menu while the engine is idle.
    const bool bReturnMain = pEngine == nullptr || !pEngine->IsMainMenu() ||
                             pEngine->GetState() == Corvane::Game::GameEngine::s_iStateIdle;
    // The callback holds this manager as a plain pointer, so the manager has to live until the box
    // is answered or gone. The engine is looked up anew at that moment.
    NetworkBoxes::Callback pValidate(new NetworkCallback(
        [this, bReturnMain]
        {
            if (!bReturnMain)
            {
                Disconnect();
            }
            else if (Corvane::Game::GameEngine* pEngineNow = GetEngine())
            {
                pEngineNow->ReturnMain();
            }
        }));
    NetworkBoxes::Show(NetworkBoxes::s_iErrorSlot,
                       bOnline ? "NetworkDisconnection" : "ConnectionLostNeedRestart", pValidate);
}

void RakNetNetworkManager::EnterLobby()
{
    // A second call must not arm the event again, since that would set this player's ready mark
    // back to "not ready".
    if (IsInLobby())
    {
        return;
    }
    NetworkBoxes::Hide(NetworkBoxes::s_iProgressSlot);
    SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
    ArmReadyEvent(s_iReadyEventLobby);
}

void RakNetNetworkManager::ToggleReady()
{
    if (IsInLobby())
    {
        m_pReadyEvent->SetEvent(s_iReadyEventLobby, !m_pReadyEvent->IsEventSet(s_iReadyEventLobby));
    }
}

bool RakNetNetworkManager::IsPlayerReady(std::uint8_t uSlot) const
{
    // Once the race is starting, the lobby event is being deleted and can no longer be asked;
    // having reached this state means that the players were ready.
    if (m_eState == NetworkState::E_NETWORK_STATE_READY)
    {
        return true;
    }
    // The local player is read from the event's own setting; the others are read from the status
    // they reported.
    if (uSlot == m_uLocalSlot && uSlot != s_uNoSlot)
    {
        return m_pReadyEvent != nullptr && m_pReadyEvent->IsEventSet(s_iReadyEventLobby);
    }
    return IsSlotReadyFor(s_iReadyEventLobby, uSlot);
}

// A peer that has seen everyone ready reports all ready: it is still ready.
bool RakNetNetworkManager::IsSlotReadyFor(int iEvent, std::uint8_t uSlot) const
{
    if (m_pReadyEvent == nullptr || uSlot >= s_iSlotCount || !m_aSlots[uSlot].IsOccupied())
    {
        return false;
    }
    // Needs an event that the slot's peer is on the wait list of; other answers, such as still
    // waiting, count as not ready.
    const ReadyEventSystemStatus eStatus = m_pReadyEvent->GetReadyStatus(iEvent, m_aSlots[uSlot].m_oPeer);
    return eStatus == RES_READY || eStatus == RES_ALL_READY;
}

void RakNetNetworkManager::OnReadyEventAllSet(int iEvent)
{
    switch (iEvent)
    {
    // The lobby's event leads to the race. It is deleted after StartRace, so it exists until the
    // state has become Ready.
    case s_iReadyEventLobby:
        m_pReadyEvent->ForceCompletion(s_iReadyEventLobby);
        StartRace();
        m_pReadyEvent->DeleteEvent(s_iReadyEventLobby);
        break;
    case s_iReadyEventRaceStart:
        m_pReadyEvent->DeleteEvent(s_iReadyEventRaceStart);
        break;
    // One of two ways from loading into Playing: here every peer has set the "loaded" event, while
    // StartPlaying is reached through the Ready messages and the slot flags.
    case s_iReadyEventLoaded:
        SetState(NetworkState::E_NETWORK_STATE_PLAYING);
        m_pPeer->SetTimeoutTime(s_uTimeoutMs, UNASSIGNED_SYSTEM_ADDRESS);
        if (IsHost())
        {
            m_pCurrentRoomService->CloseRoom();
        }
        break;
    // Once the players have left the results, the way back to the main level begins.
    case s_iReadyEventResultsLeft:
        OnResultsDone();
        m_pReadyEvent->DeleteEvent(s_iReadyEventResultsLeft);
        break;
    default:
        break;
    }
}

void RakNetNetworkManager::StartRace()
{
    SetState(NetworkState::E_NETWORK_STATE_READY);
    // The pending step tells the end of a load what to do: 1 reports this peer as loaded, 3 marks
    // a trip to the menu for an invitation, 4 returns to the lobby after a race, 5 and 6 show the
    // connection box, and 0 is nothing. Set here, it also lets OnLoadingStarted accept a load that
    // begins in the lobby.
    m_iPendingStep = 1;
    if (IsHost())
    {
        m_pCurrentRoomService->CloseRoom();
    }
}

void RakNetNetworkManager::StartPlaying()
{
    NetworkBoxes::Hide(NetworkBoxes::s_iWaitSlot);
    SetState(NetworkState::E_NETWORK_STATE_PLAYING);
    m_pPeer->SetTimeoutTime(s_uTimeoutMs, UNASSIGNED_SYSTEM_ADDRESS);
    // The marks have served their purpose, and old ones would make the next race start too early.
    ClearReadyFlags();
}

// Arms two events: the one with which players say that they have left the results, and the one for
// the race start. GetResultsReadyRatio reads the first.
void RakNetNetworkManager::GoToResults()
{
    SetState(NetworkState::E_NETWORK_STATE_GAME_RESULTS);
    ArmReadyEvent(s_iReadyEventResultsLeft);
    ArmReadyEvent(s_iReadyEventRaceStart);
    m_pCurrentRoomService->OnResults();
}

void RakNetNetworkManager::OnResultsDone()
{
    // The load of the main level then ends in PostUpdate, which opens the lobby again.
    m_iPendingStep = 4;
    if (Corvane::Game::GameEngine* pEngine = GetEngine())
    {
        pEngine->SetNextLevel(Corvane::Core::VirtualPath(pEngine->GetMainLevel()));
    }
}

// Offline and outside a session a level change is none of the session's business, and neither is the
// start-up's move from the first level to the menu, nor a load in the lobby that nothing of the session
// asked for: the lobby would go on to Waiting and Playing.
void RakNetNetworkManager::OnLoadingStarted()
{
    const Corvane::Game::GameEngine* pEngine = GetEngine();
    const bool bLeavingFirstLevel =
        pEngine != nullptr && IsLevel(pEngine->GetCurrentLevelPath(), Corvane::QelGameEngine::s_sFirstLevel);
    if (!IsInNetworkSession() || IsDisconnecting() || bLeavingFirstLevel ||
        (IsInLobby() && m_iPendingStep == 0))
    {
        return;
    }
    SetState(NetworkState::E_NETWORK_STATE_LOADING);
    // A load that nothing announced, or one after an invitation's trip to the menu, counts as a
    // race load. Step 4 stays as it is, or the way back from the results would end in Waiting and
    // not in the lobby.
    if (m_iPendingStep == 0 || m_iPendingStep == 3)
    {
        m_iPendingStep = 1;
    }
    // Messages, marks and events of the level being left must not reach into the new one. This
    // comes after the state change, so what is sent from now on is queued anew.
    m_pMessagePlugin->ClearQueue();
    ClearReadyFlags();
    DeleteReadyEvents();
}

// The engine loads a level within one frame: the load's post-update runs first, so that the players are
// bound and event 2 set before this peer says it is loaded. A menu level's load ends in the post-update.
void RakNetNetworkManager::OnLoadingFinished()
{
    if (m_eState != NetworkState::E_NETWORK_STATE_LOADING || !IsRaceLevelLoaded())
    {
        return;
    }
    if (m_pMessagePlugin->IsReplaying())
    {
        SetState(NetworkState::E_NETWORK_STATE_PLAYING);
        return;
    }
    PostUpdate();
    SetState(NetworkState::E_NETWORK_STATE_WAITING);
    // Sent directly and not through SendOrQueue, which would keep it back in the Waiting state:
    // each peer would then wait for a message that none of them sends.
    m_pMessagePlugin->SendGameMessage(E_GAME_MESSAGE_READY, HIGH_PRIORITY, RELIABLE_ORDERED, 0, true, nullptr,
                                      AddressOrGUID());
    NetworkBoxes::Show(NetworkBoxes::s_iWaitSlot, "NetworkWaiting");
    if (m_uLocalSlot < s_iSlotCount)
    {
        // Set by hand, because a broadcast does not come back to its sender and OnReadyMessage
        // refuses the own slot.
        m_aSlots[m_uLocalSlot].m_bReady = 1;
    }
    // The others may have reported while this peer was still loading; no further message would
    // then come to start the race.
    if (AreAllSlotsReady())
    {
        StartPlaying();
    }
}

// True for a current level that is neither the main menu nor the start-up level; without an engine
// or a level it is false.
bool RakNetNetworkManager::IsRaceLevelLoaded() const
{
    const Corvane::Game::GameEngine* pEngine = GetEngine();
    return pEngine != nullptr && !pEngine->GetCurrentLevelPath().empty() &&
           !IsLevel(pEngine->GetCurrentLevelPath(), pEngine->GetMainLevel()) &&
           !IsLevel(pEngine->GetCurrentLevelPath(), Corvane::QelGameEngine::s_sFirstLevel);
}

void RakNetNetworkManager::PostUpdate()
{
    // The trip to the menu for an invitation has ended without a network running, so the step is
    // dropped and does not colour a later load.
    if (m_eState == NetworkState::E_NETWORK_STATE_NONE && m_iPendingStep == 3)
    {
        m_iPendingStep = 0;
    }
    if (m_eState != NetworkState::E_NETWORK_STATE_LOADING)
    {
        return;
    }
    switch (m_iPendingStep)
    {
    case 1:
        // The unassigned GUID puts the connected systems on the list. They are added before this
        // peer reports itself, so the event already waits for them when it is set.
        m_pReadyEvent->AddToWaitList(s_iReadyEventLoaded, UNASSIGNED_RAKNET_GUID);
        m_pReadyEvent->SetEvent(s_iReadyEventLoaded, true);
        SetState(NetworkState::E_NETWORK_STATE_WAITING);
        break;
    case 4:
        // The state changes before the room reopens, and arming the event sets the player's ready
        // mark back for the next race.
        SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
        if (IsHost())
        {
            m_pCurrentRoomService->ReopenRoom();
        }
        ArmReadyEvent(s_iReadyEventLobby);
        break;
    case 5:
    case 6:
        ShowConnectionLost();
        break;
    default:
        break;
    }
    // A step serves for one load; left standing, it would be carried out again at the next one.
    m_iPendingStep = 0;
}

// Gives the share of players who have left the results, between 0 and 1. The local player counts
// from the start, so the divisor is at least 1. With the local player gone and one of two others
// gone too, it is 2 / 3.
float RakNetNetworkManager::GetResultsReadyRatio() const
{
    int iLeft = m_pReadyEvent != nullptr && m_pReadyEvent->IsEventSet(s_iReadyEventResultsLeft) ? 1 : 0;
    int iPlayers = 1;
    for (std::uint8_t i = 0; i < s_iSlotCount; ++i)
    {
        if (i != m_uLocalSlot && m_aSlots[i].IsOccupied())
        {
            ++iPlayers;
            iLeft +=
                m_pReadyEvent->GetReadyStatus(s_iReadyEventResultsLeft, m_aSlots[i].m_oPeer) == RES_READY;
        }
    }
    return static_cast<float>(iLeft) / static_cast<float>(iPlayers);
}

bool RakNetNetworkManager::AreAllSlotsReady() const
{
    // Empty slots do not hold up the start, so a peer that is alone goes on as soon as its own
    // flag is set.
    return std::all_of(m_aSlots.begin(), m_aSlots.end(),
                       [](const NetworkPlayerSlot& oSlot)
                       { return !oSlot.IsOccupied() || oSlot.m_bReady != 0; });
}

std::uint8_t RakNetNetworkManager::FindSlotByGuid(const RakNetGUID& oPeer) const
{
    // Slots can themselves hold the unassigned GUID, so a search for it would otherwise find one
    // of them and take it for a player.
    if (oPeer == UNASSIGNED_RAKNET_GUID)
    {
        return s_uNoSlot;
    }
    const auto it = std::find_if(m_aSlots.begin(), m_aSlots.end(),
                                 [&oPeer](const NetworkPlayerSlot& oSlot) { return oSlot.m_oPeer == oPeer; });
    return it == m_aSlots.end() ? s_uNoSlot : static_cast<std::uint8_t>(it - m_aSlots.begin());
}

void RakNetNetworkManager::MarkSlotReady(const RakNetGUID& oPeer)
{
    const std::uint8_t uSlot = FindSlotByGuid(oPeer);
    if (uSlot != s_uNoSlot)
    {
        m_aSlots[uSlot].m_bReady = 1;
    }
}

// Takes back a race that was about to start: the state returns to the lobby, the lobby event is
// armed afresh, the next level is replaced by an empty path, and a host lets searchers find the
// room again.
void RakNetNetworkManager::ReturnToLobby()
{
    SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
    if (m_pReadyEvent != nullptr)
    {
        m_pReadyEvent->DeleteEvent(1);
    }
    ArmReadyEvent(0);
    if (Corvane::Game::GameEngine* pEngine = GetEngine())
    {
        pEngine->SetNextLevel(Corvane::Core::VirtualPath());
    }
    if (IsHost())
    {
        m_pCurrentRoomService->ReopenRoom();
    }
}

void RakNetNetworkManager::OnRaceLaunch()
{
    m_bInRoom = 0;
    if (IsHost())
    {
        m_pCurrentRoomService->OnRaceLaunch();
    }
}

// Every connected system is on the event's wait list; later ones join it as they connect.
void RakNetNetworkManager::ArmReadyEvent(int iEvent)
{
    if (m_pReadyEvent != nullptr)
    {
        m_pReadyEvent->SetEvent(iEvent, false);
        m_pReadyEvent->AddToWaitList(iEvent, UNASSIGNED_RAKNET_GUID);
    }
}

void RakNetNetworkManager::DeleteReadyEvents()
{
    // The ids run from 0 up to the count, so a new event has to lie in that range to be removed
    // here.
    for (int iEvent = 0; m_pReadyEvent != nullptr && iEvent < s_iReadyEventCount; ++iEvent)
    {
        m_pReadyEvent->DeleteEvent(iEvent);
    }
}

void RakNetNetworkManager::ClearReadyFlags()
{
    for (NetworkPlayerSlot& oSlot : m_aSlots)
    {
        oSlot.m_bReady = 0;
    }
}

// Called at each change of state, so the settings also reach a peer that was made after they were
// chosen.
void RakNetNetworkManager::ApplyNetworkSimulation()
{
    if (m_pPeer == nullptr)
    {
        return;
    }
    m_pPeer->ApplyNetworkSimulator(m_fPacketLoss, static_cast<unsigned short>(m_iExtraPing),
                                   static_cast<unsigned short>(m_iPingVariance));
    // A negative limit becomes 0, which RakNet takes as no limit; cast as it is, it would turn
    // into a huge number.
    m_pPeer->SetPerConnectionOutgoingBandwidthLimit(
        static_cast<unsigned int>(std::max(m_iBandwidthLimit, 0)));
}

void RakNetNetworkManager::RegisterDebugMenu()
{
    NetworkDebugMenu::AddEntries(*this);
}

void RakNetNetworkManager::ClearNetworkSimulation()
{
    SetNetworkSimulation(0.0f, 0, 0, 0);
}

void RakNetNetworkManager::SetNetworkSimulation(float fPacketLoss, int iBandwidthLimit, int iExtraPing,
                                                int iPingVariance)
{
    // Stored as well as applied, because SetState applies the stored values again.
    m_fPacketLoss = fPacketLoss;
    m_iBandwidthLimit = iBandwidthLimit;
    m_iExtraPing = iExtraPing;
    m_iPingVariance = iPingVariance;
    ApplyNetworkSimulation();
}

// Runs in each update while an invitation is pending and goes one step further when it can: wait
// for the profile, wait for a fitting user state, travel to the main menu, and there hand over to
// HandleInvitationInMenu. Returning early means trying again in the next frame.
void RakNetNetworkManager::UpdateInvitation()
{
    Corvane::Game::GameEngine* pEngine = GetEngine();
    Corvane::Game::ProfileBase* pProfile = GetProfile();
    if (pEngine == nullptr || pProfile == nullptr ||
        pEngine->GetState() == Corvane::Game::GameEngine::s_iStateIdle)
    {
        return;
    }
    if (pProfile->IsSavingOrLoading())
    {
        // The box is shown once and not again in each frame the profile stays busy.
        if (!NetworkBoxes::IsShown(NetworkBoxes::s_iProgressSlot))
        {
            NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "OnlineConnectGame");
        }
        return;
    }
    const int iUserState = pProfile->GetUserState(0);
    // A signed-in user in another state has to wait. One who is not signed in passes this test and
    // is left to CheckUserState later on.
    if (pProfile->IsUserSignedIn(0) && iUserState != s_iUserStateInvitable1 &&
        iUserState != s_iUserStateInvitable2)
    {
        return;
    }
    const std::string& sCurrent = pEngine->GetCurrentLevelPath();
    if (!IsLevel(sCurrent, pEngine->GetMainLevel()))
    {
        // The start-up level is on its way to the menu by itself, so no other level is requested
        // there.
        if (!IsLevel(sCurrent, Corvane::QelGameEngine::s_sFirstLevel))
        {
            pEngine->SetNextLevel(Corvane::Core::VirtualPath(pEngine->GetMainLevel()));
            // HandleInvitationInMenu starts the network only in this mode.
            pEngine->SetMode(-1);
        }
        m_iPendingStep = 3;
        return;
    }
    HandleInvitationInMenu();
}

// Brings the session step by step, over several frames, to the point where the invited room can be
// joined: a stopped network is started, states in transition are waited out, and another session
// is left first. Each step changes the state, and the next call takes it from there.
void RakNetNetworkManager::HandleInvitationInMenu()
{
    Corvane::Game::GameEngine* pEngine = GetEngine();
    switch (m_eState)
    {
    case NetworkState::E_NETWORK_STATE_NONE:
        if (m_pCurrentRoomService->CheckUserState() && pEngine->GetMode() == -1)
        {
            StartNetwork();
        }
        break;
    case NetworkState::E_NETWORK_STATE_INITIALIZING:
    case NetworkState::E_NETWORK_STATE_DISCONNECTING:
        break;
    case NetworkState::E_NETWORK_STATE_DISCONNECTED:
        if (m_pCurrentRoomService->CheckUserState())
        {
            if (!NetworkBoxes::IsShown(NetworkBoxes::s_iProgressSlot))
            {
                NetworkBoxes::Show(NetworkBoxes::s_iProgressSlot, "OnlineConnectGame");
            }
            // The mesh drops its reckoning of the previous host before the new room is joined, so
            // that an old result is not carried over.
            m_pFullyConnectedMesh2->ResetHostCalculation();
            m_pCurrentRoomService->JoinInvitedRoom();
            // Cleared once the join has been requested, so the same invitation is not taken up
            // twice.
            GetProfile()->ClearInvite();
        }
        break;
    default:
        Disconnect();
        break;
    }
}

std::uint8_t RakNetNetworkManager::GetPlayerCount() const
{
    // Slots may be filled before the network runs, so they are not counted until it does.
    if (!IsNetworkStarted())
    {
        return 0;
    }
    return static_cast<std::uint8_t>(std::count_if(
        m_aSlots.begin(), m_aSlots.end(), [](const NetworkPlayerSlot& oSlot) { return oSlot.IsOccupied(); }));
}

std::uint8_t RakNetNetworkManager::GetOccupiedSlotMask() const
{
    std::uint8_t uMask = 0;
    for (int iSlot = 0; IsNetworkStarted() && iSlot < s_iSlotCount; ++iSlot)
    {
        // Bit n stands for slot n: players in slots 0 and 2 give 1 + 4 = 5.
        uMask |= m_aSlots[static_cast<std::size_t>(iSlot)].IsOccupied()
                     ? static_cast<std::uint8_t>(1u << iSlot)
                     : 0;
    }
    return uMask;
}

std::uint8_t RakNetNetworkManager::GetLocalPlayerSlot() const
{
    // Offline the local slot is s_uNoSlot, which must not be used as an index; callers get 0
    // instead, the place of a single player.
    return IsDisconnected() ? 0 : m_uLocalSlot;
}

void RakNetNetworkManager::SetLocalPlayerSlot(std::uint8_t uSlot)
{
    if (uSlot >= s_iSlotCount)
    {
        return;
    }
    m_uLocalSlot = uSlot;
    m_aSlots[uSlot].m_oPeer = m_pPeer != nullptr ? m_pPeer->GetMyGUID() : UNASSIGNED_RAKNET_GUID;
    m_aSlots[uSlot].m_sName = m_sLocalPlayerName;
    // Last, so that the slot has its peer and name when the lobby opens.
    EnterLobby();
}

void RakNetNetworkManager::SetHostSlot(std::uint8_t uSlot, const RakNetGUID& oPeer)
{
    // A slot out of range leaves the host unknown, and IsHost is then false for this peer.
    m_uHostSlot = uSlot < s_iSlotCount ? uSlot : s_uNoSlot;
    if (uSlot < s_iSlotCount)
    {
        m_aSlots[uSlot].m_oPeer = oPeer;
    }
}

void RakNetNetworkManager::AddPeerToSlot(const RakNetGUID& oPeer, std::uint8_t uSlot)
{
    if (uSlot < s_iSlotCount)
    {
        m_aSlots[uSlot].m_oPeer = oPeer;
        // The place may have belonged to someone who had reported ready; the new player must
        // report for itself.
        m_aSlots[uSlot].m_bReady = 0;
    }
}

// Takes the lowest free slot and returns it, or s_uNoSlot when the room is full. It tells nobody:
// OnPeerConnected makes the announcements.
std::uint8_t RakNetNetworkManager::AssignFreeSlot(const RakNetGUID& oPeer)
{
    const auto it = std::find_if(m_aSlots.begin(), m_aSlots.end(),
                                 [](const NetworkPlayerSlot& oSlot) { return !oSlot.IsOccupied(); });
    if (it == m_aSlots.end())
    {
        return s_uNoSlot;
    }
    it->m_oPeer = oPeer;
    return static_cast<std::uint8_t>(it - m_aSlots.begin());
}

const NetworkPlayerSlot* RakNetNetworkManager::GetSlot(int iSlot) const
{
    // Null for an index out of range. Otherwise the pointer leads into the manager's own array, so
    // it shows later changes and ends with the manager.
    return iSlot >= 0 && iSlot < s_iSlotCount ? &m_aSlots[static_cast<std::size_t>(iSlot)] : nullptr;
}

// Unlike HostRoom, this sets neither the slot's peer nor the host slot.
void RakNetNetworkManager::TakeSlotZero()
{
    m_uLocalSlot = 0;
    m_aSlots[0].m_sName = m_sLocalPlayerName;
}

std::uint16_t RakNetNetworkManager::GetConnectionCount() const
{
    return m_pPeer != nullptr ? m_pPeer->NumberOfConnections() : 0;
}

void RakNetNetworkManager::SetMaximumIncomingConnections(unsigned short uCount)
{
    if (m_pPeer != nullptr)
    {
        m_pPeer->SetMaximumIncomingConnections(uCount);
    }
}

void RakNetNetworkManager::SetInRoom(bool bInRoom)
{
    m_bInRoom = bInRoom ? 1 : 0;
    if (m_pCurrentRoomService != nullptr)
    {
        m_pCurrentRoomService->SetInRoom(bInRoom);
    }
}

// A player counts as loaded by either of two signs: the slot's flag, set by the Ready message, or
// the "loaded" event. For the local player the event counts just while it waits for the others.
bool RakNetNetworkManager::IsPlayerLoaded(std::uint8_t uSlot) const
{
    if (uSlot >= s_iSlotCount || !m_aSlots[uSlot].IsOccupied())
    {
        return false;
    }
    if (m_aSlots[uSlot].m_bReady != 0)
    {
        return true;
    }
    if (uSlot == m_uLocalSlot)
    {
        return IsWaiting() && m_pReadyEvent != nullptr && m_pReadyEvent->IsEventSet(s_iReadyEventLoaded);
    }
    return IsSlotReadyFor(s_iReadyEventLoaded, uSlot);
}

void RakNetNetworkManager::SetPlayerName(int iSlot, const std::u16string& sName)
{
    if (iSlot >= 0 && iSlot < s_iSlotCount)
    {
        m_aSlots[static_cast<std::size_t>(iSlot)].m_sName = sName;
    }
}

int RakNetNetworkManager::GetRefusedMessages(const RakNetGUID& oPeer) const
{
    // Looked up with find, because operator[] would add an entry for a peer that has had nothing
    // refused.
    const auto itCount = m_oRefusedMessages.find(oPeer.g);
    return itCount != m_oRefusedMessages.end() ? itCount->second : 0;
}

void RakNetNetworkManager::SetPlayerValue(int iSlot, std::uint32_t uValue)
{
    if (iSlot >= 0 && iSlot < s_iSlotCount)
    {
        m_aSlots[static_cast<std::size_t>(iSlot)].m_uValue = uValue;
    }
}

void RakNetNetworkManager::SetPlayerLoaded(int iSlot, bool bLoaded)
{
    if (iSlot >= 0 && iSlot < s_iSlotCount)
    {
        // The same flag that the Ready message sets. Changing it here does not start the race by
        // itself; the next check of the slots does.
        m_aSlots[static_cast<std::size_t>(iSlot)].m_bReady = bLoaded ? 1 : 0;
    }
}
