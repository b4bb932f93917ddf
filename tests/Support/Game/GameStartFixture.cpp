/*
 * Starts the game engine step by step for a test and takes it down in reverse. SetUp loads the
 * menus and messages, creates the engine and calls its configuration and creation hooks up to the
 * game managers. After that a test can run frames with Frame, make a current race with StartRace
 * or prepare a physics world with StartLevelWorld. The fixture owns the engine, the race and the
 * race's actor, while the race manager is only given a pointer to the race, so that pointer is
 * cleared before the race is destroyed.
 */
#include "tests/Support/Game/GameStartFixture.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/GraphicsDescDX9.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/SteamManager.h"
#include "Sources/Race/GwRaceManager.h"

using namespace Corvane;

std::filesystem::path GameStartFixture::GetDataFolder() const
{
    return GetSampleData();
}

// A failed ASSERT stops the start at that step. Googletest then skips the test body but still
// calls TearDown, which therefore checks for a missing race manager and engine.
void GameStartFixture::SetUp()
{
    GameFixture::SetUp();
    // GetDataFolder is virtual, so a derived fixture's folder is in place before anything below
    // loads from it.
    Core::FileSystemController::GetInstance().SetDataFolder(GetDataFolder());
    Audio::AudioDriver::CreateInstance();
    Game::MessageBoxManager::GetInstance().Load(Game::MessageBoxManager::s_szDescription);
    QelGuiManager::GetInstance().LoadMenus("Tuning:/Menus.cfg");
    m_pEngine = std::make_unique<StartedEngine>();
    ASSERT_EQ(m_pEngine->LoadLocalisation(), 0);
    Physics::PhysicsManagerDesc oPhysics;
    ASSERT_EQ(m_pEngine->ConfigurePhysics(&oPhysics), 0);
    Graphics::RendererDesc oRenderer;
    Graphics::GraphicsDescDX9 oGraphics;
    ASSERT_EQ(m_pEngine->ConfigureRenderer(oRenderer, oGraphics), 0);
    // Uses the description that ConfigureRenderer was just given to fill in, so it cannot move
    // above that call.
    QelGameContext::GetInstance().GetRenderer()->Create(oRenderer);
    ASSERT_EQ(m_pEngine->CreateProfile(), 0);
    ASSERT_EQ(m_pEngine->CreateLoadingScreen(), 0);
    ASSERT_EQ(m_pEngine->CreateNetworkManager(), 0);
    ASSERT_EQ(m_pEngine->CreateGameManagers(), 0);
}

void GameStartFixture::TearDown()
{
    if (g_pGwRaceManager)
    {
        // The manager must not keep a pointer to the race that is destroyed next.
        g_pGwRaceManager->SetCurrentGwRace(nullptr);
    }
    // The race was constructed with a reference to its actor, so it goes first.
    m_pRace.reset();
    m_pRaceActor.reset();
    if (m_pEngine)
    {
        EXPECT_EQ(m_pEngine->DestroyGameManagers(), 0);
        QelGameContext::GetInstance().GetRenderer()->Shutdown();
        m_pEngine.reset();
    }
    // The online service started with this test's profile folder: left running, it would write its
    // registry and achievements into that folder after it was removed, and serve the next test from it.
    SteamManager::DestroyInstance();
    GameFixture::TearDown();
}

// Uses EXPECT because ASSERT needs a function that returns void; the world is therefore returned
// even when a step failed, with the failure recorded.
std::unique_ptr<Physics::PhysicsManager> GameStartFixture::StartLevelWorld()
{
    m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    Physics::PhysicsManagerDesc oDesc;
    EXPECT_EQ(m_pEngine->ConfigurePhysics(&oDesc), 0);
    auto pPhysics = std::make_unique<Physics::PhysicsManager>();
    EXPECT_EQ(pPhysics->Create(oDesc), 0);
    return pPhysics;
}

// Begins the frame on the context first, with the fixed step of 1/60 s, and returns the result of
// OnManage for the test to check.
int GameStartFixture::Frame(bool bPaused)
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    oContext.BeginFrame(s_fFrame, bPaused);
    return m_pEngine->OnManage(&oContext);
}

Core::StrongPtr<Graphics::FlashRenderer> GameStartFixture::MakeRenderer(const char* szName)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId(szName);
    // Fills in the resource pointer of oDesc, which Create takes below, so the load has to come
    // first.
    Graphics::FlashResourceManager::GetInstance().Load("DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS",
                                                       oDesc.m_pFlashResource);
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer(new Graphics::FlashRenderer());
    pRenderer->Create(oDesc);
    pRenderer->SetVisible(false);
    return pRenderer;
}

// Needs the race manager that SetUp creates, since the global is used without a check. The
// returned reference is valid until the next StartRace or TearDown.
GwRace& GameStartFixture::StartRace(RaceState eState, int iLocalPlayers)
{
    // A race started before goes first, then its actor.
    g_pGwRaceManager->SetCurrentGwRace(nullptr);
    m_pRace.reset();
    // This assignment destroys the previous actor, which is why the old race had to be reset
    // before it.
    m_pRaceActor = std::make_unique<GameServices::Actor>("Race", 1, nullptr);
    m_pRace = std::make_unique<GwRace>(*m_pRaceActor, GameServices::CreationDesc{});
    m_pRace->SetState(eState);
    m_pRace->SetBackground(MakeRenderer("Background"));
    m_pRace->SetPrompts(MakeRenderer("Validate"), MakeRenderer("Cancel"));
    // A prompt's label pair: the movie's label and a twin beside it.
    for (auto [pPrompt, pLabel] : {std::pair{m_pRace->GetValidatePrompt(), &m_pRace->GetValidateLabel()},
                                   std::pair{m_pRace->GetCancelPrompt(), &m_pRace->GetCancelLabel()}})
    {
        auto* pText = Graphics::HudNodeCast<Graphics::HudTextLabel>(pPrompt->GetSymbol("TXT_Player"));
        Core::StrongPtr<Graphics::HudTextLabel> pShadow(new Graphics::HudTextLabel("TXT_Player_S"));
        pPrompt->AddNode(pShadow);
        // pLabel points into the race itself, so the race's own label pair is set and not a copy.
        pLabel->SetLabels(pText, pShadow.Get());
    }
    // The race becomes current only once its background, prompts and labels are in place.
    g_pGwRaceManager->SetCurrentGwRace(m_pRace.get());
    g_pGwRaceManager->SetLocalPlayerCount(iLocalPlayers);
    return *m_pRace;
}
