// Fuzz target of the race's messages (137-146) arriving in a running online race, from any sender: the input
// is one message the peer hands on as if another system (or the peer itself) sent it:
//   byte 0: the sender, by its value modulo 4: the host (slot 0), the player of slot 2, a stranger, this
//   peer; byte 1: the message id, 137 plus its value modulo 10; the rest: the message's payload.
// The game sits in slot 1 of a session of three on the sample sprint, ten trucks on the grid: it drives 1, 5
// and 9, the player of slot 2 drives 2 and 6, the host 0, 4 and 8 and the orphans 3 and 7. Each input is
// received in one frame of the race, which goes on from input to input; the race is made again once the
// session left Playing (results from the host) or after a few thousand frames, so that every phase of a race
// gets inputs.

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/GraphicsDescDX9.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/PacketAllocator.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Fuzz/FuzzFolders.h"
#include "tests/Support/FreeUdpPorts.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr const char* s_szRace = "SPRINT_A";
constexpr std::uint32_t s_uRacers = 10;
constexpr int s_iFramesPerRace = 4000; // the intro, the countdown and about a minute of racing
constexpr float s_fFrame = 1.0f / 60.0f;

const RakNet::RakNetGUID s_oHost(0x1111);
const RakNet::RakNetGUID s_oOther(0x2222);
const RakNet::RakNetGUID s_oStranger(0x3333);

class RaceMessageEngine : public GwGameEngine
{
public:
    RaceMessageEngine() { m_bQuiet = true; }
    using Corvane::Game::GameEngine::CreatePhysicsManager;
    using Corvane::Game::GameEngine::DestroyPhysicsManager;
    using Corvane::Game::GameEngine::LoadLevel;
    using Corvane::Game::GameEngine::RunFrame;
    using Corvane::Game::GameEngine::UnloadLevel;
};

// A start-up step that fails leaves nothing to fuzz: the run stops at once.
void Require(bool bDone, const char* szStep)
{
    if (!bDone)
    {
        std::fprintf(stderr, "race_message: %s failed\n", szStep);
        std::abort();
    }
}

struct RaceMessageRun
{
    RaceMessageRun()
    {
        ::setenv("GW_NET_PORT_BASE", std::to_string(Core::Testing::FindFreeUdpPorts(5)).c_str(), 1);
        ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
        m_oFolders.CopySampleData();
        Core::LuaScript::CreateInstance();
        Audio::AudioDriver::CreateInstance();
        Game::MessageBoxManager::GetInstance().Load(Game::MessageBoxManager::s_szDescription);
        QelGuiManager::GetInstance().LoadMenus("Tuning:/Menus.cfg");
        Require(m_oEngine.LoadLocalisation() == 0, "LoadLocalisation");
        Require(m_oEngine.ConfigurePhysics(&m_oPhysics) == 0, "ConfigurePhysics");
        Graphics::RendererDesc oRenderer;
        Graphics::GraphicsDescDX9 oGraphics;
        Require(m_oEngine.ConfigureRenderer(oRenderer, oGraphics) == 0, "ConfigureRenderer");
        QelGameContext::GetInstance().GetRenderer()->Create(oRenderer);
        Require(m_oEngine.CreateProfile() == 0, "CreateProfile");
        Require(m_oEngine.CreateLoadingScreen() == 0, "CreateLoadingScreen");
        Require(m_oEngine.CreateNetworkManager() == 0, "CreateNetworkManager");
        Require(m_oEngine.CreateGameManagers() == 0, "CreateGameManagers");
        m_oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
        Require(g_pGwRaceManager->FindRaceIndex(Core::StringId(s_szRace), m_uRace), "FindRaceIndex");
        m_pNetwork = dynamic_cast<GwNetworkManager*>(m_oEngine.GetNetworkManager());
        Require(m_pNetwork != nullptr && m_pNetwork->StartNetwork(), "StartNetwork");
        StartRace();
    }

    // The session of three as the race level loads, the level with the session's grid, the trucks bound to
    // their drivers, then Playing.
    void StartRace()
    {
        m_pNetwork->ResetSession();
        m_pNetwork->SetHostSlot(0, s_oHost);
        m_pNetwork->AddPeerToSlot(s_oOther, 2);
        m_pNetwork->SetLocalPlayerSlot(1);
        for (std::uint32_t i = 0; i < s_uRacers; ++i)
        {
            m_pNetwork->m_auGridOrder[i] = s_uRacers - 1 - i;
        }
        m_pNetwork->SetState(NetworkState::E_NETWORK_STATE_LOADING);
        m_oEngine.CreatePhysicsManager(m_oPhysics);
        GwRaceManager& oRaces = *g_pGwRaceManager;
        oRaces.SelectRace(m_uRace, 0, 1, s_uRacers - 1);
        Require(m_oEngine.LoadLevel(Core::VirtualPath(oRaces.GetSelectedLevelFile())) == 0 &&
                    g_pRcRace != nullptr,
                "LoadLevel");
        m_oEngine.RunFrame(s_fFrame); // the post-update binds the trucks
        Require(m_pNetwork->GetCurrentRace() != nullptr, "BindPlayersToVehicles");
        m_pNetwork->SetState(NetworkState::E_NETWORK_STATE_PLAYING);
        m_iFrames = 0;
    }

    void EndRace()
    {
        if (m_pNetwork->GetCurrentRace() != nullptr)
        {
            m_pNetwork->GoToResults(); // lets the binding go
        }
        m_oEngine.UnloadLevel();
        m_oEngine.DestroyPhysicsManager();
    }

    void Receive(const std::uint8_t* pData, std::size_t uSize)
    {
        const RakNet::RakNetGUID aSenders[] = {s_oHost, s_oOther, s_oStranger,
                                               m_pNetwork->GetPeer()->GetMyGUID()};
        std::vector<std::uint8_t> vMessage(pData + 1, pData + uSize);
        vMessage[0] = static_cast<std::uint8_t>(137 + pData[1] % 10);
        const RakNet::SystemAddress oAddress(0x7F000001, static_cast<std::uint16_t>(61000 + pData[0] % 4));
        RakNet::Packet* pPacket = RakNet::PacketAllocator::Make(vMessage.data(), vMessage.size(), oAddress,
                                                                aSenders[pData[0] % 4], false);
        m_pNetwork->GetPeer()->PushBackPacket(pPacket, false);
        m_oEngine.RunFrame(s_fFrame);
        if (++m_iFrames >= s_iFramesPerRace ||
            m_pNetwork->GetState() != NetworkState::E_NETWORK_STATE_PLAYING ||
            m_pNetwork->GetCurrentRace() == nullptr)
        {
            EndRace();
            StartRace();
        }
    }

    FuzzFolders m_oFolders;
    RaceMessageEngine m_oEngine;
    Physics::PhysicsManagerDesc m_oPhysics;
    GwNetworkManager* m_pNetwork = nullptr;
    std::uint32_t m_uRace = 0;
    int m_iFrames = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static RaceMessageRun s_oRun;
    if (uSize < 2)
    {
        return 0;
    }
    s_oRun.Receive(pData, uSize);
    Core::DataCheck::ClearReports();
    return 0;
}
