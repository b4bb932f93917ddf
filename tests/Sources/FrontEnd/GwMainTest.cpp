#include "Sources/FrontEnd/GwMain.h"

#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

class SessionEngine : public Game::GameEngine
{
public:
    bool IsInNetworkSession() const override { return m_bNetworkSession; }
    bool m_bNetworkSession = false;
};

class GwMainTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleData();
        ASSERT_EQ(QelGuiManager::GetInstance().LoadMenus("Tuning:/Menus.cfg"), 0);
    }

    SessionEngine m_oEngine;
    GameServices::Actor m_oFront{"Front", 1, nullptr};
    GwMain m_oMain{m_oFront, GameServices::CreationDesc{}};
};

TEST_F(GwMainTest, LeavingTheMainMenuClosesTheMenuAndStopsTheRunningChildren)
{
    GameServices::Actor* pRunning =
        m_oFront.AddChild(std::make_unique<GameServices::Actor>("Logo", 2, nullptr));
    GameServices::Actor* pStopped =
        m_oFront.AddChild(std::make_unique<GameServices::Actor>("Hint", 3, nullptr));
    ASSERT_EQ(pRunning->Start(), 0);
    ASSERT_EQ(QelGuiManager::GetInstance().OpenMenu("PauseMenu"), 0);
    m_oMain.CloseMainMenu();
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
    EXPECT_FALSE(pRunning->IsRunning());
    EXPECT_FALSE(pStopped->IsRunning());
}

TEST_F(GwMainTest, TheCircuitScreenBelongsToTheQuickRaceOrToTheNetworkSession)
{
    m_oMain.OpenCircuitSelection();
    EXPECT_EQ(m_oMain.GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    m_oEngine.m_bNetworkSession = true;
    m_oMain.OpenCircuitSelection();
    EXPECT_EQ(m_oMain.GetState(), E_FRONT_END_ONLINE_TRACK);
}

TEST_F(GwMainTest, TheSecondPlayerJoinsTheRaceManagersLocalPlayers)
{
    EXPECT_EQ(m_oMain.EnableSecondPlayer(), 0); // no race manager: the flag alone
    EXPECT_TRUE(m_oMain.HasSecondPlayer());
    GwRaceManager oManager;
    g_pGwRaceManager = &oManager;
    EXPECT_EQ(m_oMain.EnableSecondPlayer(), 0);
    EXPECT_EQ(oManager.m_uLocalPlayerCount, 2u);
    g_pGwRaceManager = nullptr;
}

} // namespace
