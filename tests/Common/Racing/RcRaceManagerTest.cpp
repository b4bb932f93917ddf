/*
 * Checks how the session manager and a race find each other through two global pointers. A session
 * is reachable through its own pointer while it lives, and a race sets the other when constructed;
 * OnLevelLoaded then takes that race as the current one, and OnBeginLevelUnload lets go of it. The
 * remaining tests cover the editor's race setup and the countdown query.
 */
#include "Common/Racing/RcRaceManager.h"

#include "Common/Racing/RcRace.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Common/Racing/TestRaceSession.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

TEST(RcRaceManagerTest, TheSessionIsReachableWhileItLives)
{
    {
        // The inner block ends the session's life before the last check, which expects the global
        // to be null again.
        TestRaceSession oSession;
        EXPECT_EQ(g_pRcRaceManager, &oSession);
        EXPECT_EQ(oSession.m_uLocalPlayerCount, 1u);
        EXPECT_EQ(oSession.GetSkidMarkTexture(), "Data:/Textures/FX/SkidMark.CTX");
    }
    EXPECT_EQ(g_pRcRaceManager, nullptr);
}

TEST(RcRaceManagerTest, ALevelFillsEveryRacerSlotAndBindsTheRaceThatRegisteredItself)
{
    Game::GameContext& oContext = QelGameContext::GetInstance();
    TestRaceSession oSession;
    EXPECT_EQ(oSession.OnBeginLevelLoad(&oContext), 0);
    EXPECT_EQ(oSession.m_uRacerCount, 16u);
    // Loading succeeds with no race registered and leaves the current race null; the second call
    // below binds the one built in between.
    EXPECT_EQ(oSession.OnLevelLoaded(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), nullptr);

    GameServices::Actor oActor("Race", 1, nullptr);
    auto pRace = std::make_unique<RcRace>(oActor, GameServices::CreationDesc{});
    EXPECT_EQ(g_pRcRace, pRace.get());
    EXPECT_EQ(oSession.OnLevelLoaded(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), pRace.get());
    // A null entry is enough to show that unloading empties the list.
    oSession.m_lRaceVehicles.push_back(nullptr);
    EXPECT_EQ(oSession.OnBeginLevelUnload(&oContext), 0);
    EXPECT_EQ(oSession.GetCurrentRace(), nullptr);
    EXPECT_TRUE(oSession.m_lRaceVehicles.empty());
    // Unloading only drops the manager's pointer. The test still owns the race, and destroying it
    // clears the global.
    pRace.reset();
    EXPECT_EQ(g_pRcRace, nullptr);
}

TEST(RcRaceManagerTest, TheEditorsLoneRaceHasOneRacerAndOneLocalPlayer)
{
    TestRaceSession oSession;
    // Starts from 2 so that the reset to one local player shows.
    oSession.m_uLocalPlayerCount = 2;
    EXPECT_EQ(oSession.SetupEditorRace(), 0);
    EXPECT_EQ(oSession.GetRacerCount(), 1u);
    EXPECT_EQ(oSession.m_uLocalPlayerCount, 1u);
}

TEST(RcRaceManagerTest, ItCountsDownOnlyWhileItsRaceDoes)
{
    TestRaceSession oManager;
    EXPECT_FALSE(oManager.IsCountingDown()) << "no race";
    EXPECT_TRUE(oManager.m_lRaceVehicles.empty());
    GameServices::Actor oActor("Race", 1, nullptr);
    RcRace oRace(oActor, GameServices::CreationDesc());
    oManager.SetCurrentRace(&oRace);
    for (RaceState eState : {E_RACE_STATE_NONE, E_RACE_STATE_INTRO, E_RACE_STATE_COUNTDOWN,
                             E_RACE_STATE_RACING, E_RACE_STATE_RACE_OVER, E_RACE_STATE_RESULTS})
    {
        oRace.SetState(eState);
        EXPECT_EQ(oManager.IsCountingDown(), eState == E_RACE_STATE_COUNTDOWN) << eState;
    }
}

} // namespace
