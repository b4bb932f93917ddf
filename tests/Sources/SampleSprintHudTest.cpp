// The sample sprint raced as tools/run races it (the quick race's input script: the player holds the
// throttle; three computer drivers): in every frame of the player's race the first player's HUD shows the
// race as it stands after the frame.

#include "Common/Racing/Hud/HudMiniMap.h"
#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelUtils.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Corvane;

namespace
{

class SampleSprintHudTest : public RaceLevelRun
{
};

std::string Text(const Graphics::HudTextLabel* pLabel)
{
    return pLabel ? Core::Utf16ToUtf8(pLabel->GetText()) : "(none)";
}

// The truck's speed as the dashboard shows it: km/h, then 65 % of it, each product in single precision.
std::string ShownSpeed(float fMetresPerSecond)
{
    const float fKmh = fMetresPerSecond * 3.6f;
    const float fShown = fKmh * 0.65f;
    return std::to_string(static_cast<int>(std::fabs(fShown)));
}

} // namespace

TEST_F(SampleSprintHudTest, InEveryFrameOfThePlayersRaceTheHudShowsTheRace)
{
    GwRace& oRace = LoadRace("SPRINT_A", 1, 3);
    ASSERT_EQ(m_oScript.Load(Core::VirtualPath("DATA:/INPUT/QUICKRACE.LUA"), s_fFrame), 0);
    auto* pHud = dynamic_cast<RcHUD*>(g_pCurrentHUD);
    ASSERT_NE(pHud, nullptr);
    const HudPlayerPanel& oPanel = *pHud->GetPanel(0);
    const RcVehicle& oTruck = *m_vRacers[0];
    const RcVehicleRaceStats& oStats = *oTruck.m_pRaceStats;
    ASSERT_EQ(oPanel.m_uOpponentCount, 3u);
    int iRacingFrames = 0;
    int iLaps = 0;
    float fTopSpeed = 0.0f;
    while (oRace.GetState() <= E_RACE_STATE_RACING && m_iFrame < s_iFrameCap && !HasFailure())
    {
        RunRaceFrame();
        if (oRace.GetState() != E_RACE_STATE_RACING || oTruck.m_bFinished)
        {
            continue;
        }
        SCOPED_TRACE(m_iFrame);
        ++iRacingFrames;
        EXPECT_TRUE(oPanel.m_pRaceRoot->IsVisible());
        EXPECT_EQ(Text(oPanel.m_xTimeLabels.m_pLabel), Core::Utf16ToUtf8(QelUtils::FormatTime(oStats.m_iRaceTime)));
        EXPECT_EQ(Text(oPanel.m_pLapCurrentLabel), std::to_string(oStats.m_iLapsCounted));
        EXPECT_EQ(Text(oPanel.m_pPosCurrentLabel), std::to_string(oStats.m_iRank + 1));
        EXPECT_EQ(Text(oPanel.m_pSpeedLabel), ShownSpeed(oTruck.GetSpeed()));
        const float fTurn = 3.14159265f - oPanel.m_fMapAngularOffset - oTruck.GetOwner().GetRotRad().z;
        EXPECT_FLOAT_EQ(oPanel.m_pMiniMapMap->GetRotation(), fTurn);
        for (std::uint32_t uSlot = 0; uSlot < oPanel.m_uOpponentCount; ++uSlot)
        {
            const Math::Vector2 vAt =
                HudMiniMap::MapPointFromWorld(oPanel, oPanel.m_apOpponents[uSlot]->GetOwner().GetWorldPos());
            for (std::uint32_t i = 0; i < oPanel.m_axOpponentMarkers[uSlot].m_uCount; ++i)
            {
                EXPECT_EQ(oPanel.m_axOpponentMarkers[uSlot].m_apMarkers[i]->GetPosition(), vAt) << uSlot;
            }
        }
        iLaps = oStats.m_iLapsCounted;
        fTopSpeed = std::max(fTopSpeed, oTruck.GetSpeed());
    }
    EXPECT_GT(iRacingFrames, 600) << "the player raced the sprint";
    EXPECT_EQ(iLaps, 1);
    EXPECT_GT(fTopSpeed, 10.0f) << "the speed went up";
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER);
    EXPECT_TRUE(oPanel.m_bRaceEndHandled);
    EXPECT_FALSE(oPanel.m_pRaceRoot->IsVisible()) << "the finished player's displays go";
}
