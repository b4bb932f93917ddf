// Fuzz target of a race level as the quick race takes it: the input is the sprint's level file, in a copy of
// the sample data, chosen through the race manager and loaded into the engine's physics world as a race's
// level loads, with the game started once as it starts. A level that loads is checked as the quick race
// checks it before it is raced; one that can be raced runs frames of its race, its player parked as a quick
// race without an input script parks it. The level and the world go before the next input, so that each
// starts as the first.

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
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwQuickRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Corvane;

namespace
{

constexpr const char* s_szRace = "SPRINT_A";
constexpr const char* s_szLevelFile = "LEVELS/SPRINT_A/SPRINT_A.CLM"; // the race's level, in the data folder
constexpr std::uint32_t s_uOpponents = 3;
constexpr int s_iFrames = 480; // the intro, ended at once, the countdown and the first seconds of racing
constexpr float s_fFrame = 1.0f / 60.0f;

class RaceLevelEngine : public GwGameEngine
{
public:
    RaceLevelEngine() { m_bQuiet = true; }
    using Corvane::Game::GameEngine::CreatePhysicsManager;
    using Corvane::Game::GameEngine::DestroyPhysicsManager;
    using Corvane::Game::GameEngine::LoadLevel;
    using Corvane::Game::GameEngine::RunFrame;
    using Corvane::Game::GameEngine::UnloadLevel;
};

// A start-up step that fails leaves nothing to fuzz: the run stops at once.
void Require(int iResult, const char* szStep)
{
    if (iResult != 0)
    {
        std::fprintf(stderr, "race_level: %s failed (%d)\n", szStep, iResult);
        std::abort();
    }
}

struct RaceLevelRun
{
    RaceLevelRun()
    {
        m_oFolders.CopySampleData();
        Core::LuaScript::CreateInstance();
        Audio::AudioDriver::CreateInstance();
        Game::MessageBoxManager::GetInstance().Load(Game::MessageBoxManager::s_szDescription);
        QelGuiManager::GetInstance().LoadMenus("Tuning:/Menus.cfg");
        Require(m_oEngine.LoadLocalisation(), "LoadLocalisation");
        Require(m_oEngine.ConfigurePhysics(&m_oPhysics), "ConfigurePhysics");
        Graphics::RendererDesc oRenderer;
        Graphics::GraphicsDescDX9 oGraphics;
        Require(m_oEngine.ConfigureRenderer(oRenderer, oGraphics), "ConfigureRenderer");
        QelGameContext::GetInstance().GetRenderer()->Create(oRenderer);
        Require(m_oEngine.CreateProfile(), "CreateProfile");
        Require(m_oEngine.CreateLoadingScreen(), "CreateLoadingScreen");
        Require(m_oEngine.CreateNetworkManager(), "CreateNetworkManager");
        Require(m_oEngine.CreateGameManagers(), "CreateGameManagers");
        m_oEngine.RegisterComponents(&GameServices::ObjectFactory::GetInstance());
        Require(g_pGwRaceManager->FindRaceIndex(Core::StringId(s_szRace), m_uRace) ? 0 : 1, "FindRaceIndex");
        m_pRefusals = std::fopen("/dev/null", "w");
    }

    // The race chosen and its level loaded in a new world; frames of it when the quick race would race it.
    void Race()
    {
        m_oEngine.CreatePhysicsManager(m_oPhysics);
        GwRaceManager& oRaces = *g_pGwRaceManager;
        oRaces.SelectRace(m_uRace, 0, 1, s_uOpponents);
        oRaces.m_uRacerCount = s_uOpponents + 1;
        const bool bLoaded = m_oEngine.LoadLevel(Core::VirtualPath(oRaces.GetSelectedLevelFile())) == 0;
        if (bLoaded && g_pRcRace && GwQuickRace::CanBeRaced(*g_pRcRace, oRaces.m_uRacerCount, m_pRefusals))
        {
            for (int i = 0; i < s_iFrames; ++i)
            {
                GwQuickRace::RunParkedRace(*g_pRcRace, oRaces.m_lRaceVehicles,
                                           0); // nobody goes through the results
                m_oEngine.RunFrame(s_fFrame);
            }
        }
        m_oEngine.UnloadLevel();
        m_oEngine.DestroyPhysicsManager();
    }

    FuzzFolders m_oFolders;
    RaceLevelEngine m_oEngine;
    Physics::PhysicsManagerDesc m_oPhysics;
    std::uint32_t m_uRace = 0;
    std::FILE* m_pRefusals = nullptr; // the quick race's refusals, kept off stderr as the data checks are
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static RaceLevelRun s_oRun;
    s_oRun.m_oFolders.WriteData(s_szLevelFile, pData, uSize);
    s_oRun.Race();
    Core::DataCheck::ClearReports();
    return 0;
}
