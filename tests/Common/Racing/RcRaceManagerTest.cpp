#include "Common/Racing/RcRaceManager.h"

#include "Common/Racing/RcRace.h"
#include "Corvane/GameServices/Actor.h"

#include <gtest/gtest.h>

using namespace Corvane;

TEST(RcRaceManagerTest, ItCountsDownOnlyWhileItsRaceDoes)
{
    RcRaceManager oManager;
    EXPECT_EQ(g_pRcRaceManager, &oManager);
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
