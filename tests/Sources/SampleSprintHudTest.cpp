// The sample sprint raced as tools/run races it (the quick race's input script: the player holds the
// throttle; three computer drivers): in every frame of the player's race the first player's HUD shows the
// race as the HUD's frame slot found it: the trucks have run their own frame slot, the physics has not
// stepped yet, so the opponents' markers stand where their trucks stood when the frame began.

#include "Common/Racing/Hud/HudMiniMap.h"
#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelUtils.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

class SampleSprintHudTest : public RaceLevelRun
{
};

// What the HUD read of the trucks in a frame, taken once every truck and the HUD have run their frame slot,
// before the physics steps.
class HudInputProbe : public GameServices::Component
{
public:
    HudInputProbe(const RcVehicle& oTruck, const HudPlayerPanel& oPanel)
        : Component(const_cast<GameServices::Actor&>(oTruck.GetOwner())), m_oTruck(oTruck), m_oPanel(oPanel)
    {
    }
    int BeforePhysicsStep(Game::GameContext& /*oContext*/, float /*fStep*/) override
    {
        m_fSpeed = m_oTruck.GetSpeed();
        m_fYaw = m_oTruck.GetOwner().GetRotRad().z;
        m_vOpponents.clear();
        for (std::uint32_t uSlot = 0; uSlot < m_oPanel.m_uOpponentCount; ++uSlot)
        {
            m_vOpponents.push_back(m_oPanel.m_apOpponents[uSlot]->GetOwner().GetWorldPos());
        }
        return 0;
    }

    const RcVehicle& m_oTruck;
    const HudPlayerPanel& m_oPanel;
    float m_fSpeed = 0.0f;
    float m_fYaw = 0.0f;
    std::vector<Math::Vector3> m_vOpponents;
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
    ASSERT_EQ(m_oScript.Load(Core::VirtualPath("DATA:/INPUT/RACE.LUA"), s_fFrame), 0);
    auto* pHud = dynamic_cast<RcHUD*>(g_pCurrentHUD);
    ASSERT_NE(pHud, nullptr);
    const HudPlayerPanel& oPanel = *pHud->GetPanel(0);
    const RcVehicle& oTruck = *m_vRacers[0];
    const RcVehicleRaceStats& oStats = *oTruck.m_pRaceStats;
    ASSERT_EQ(oPanel.m_uOpponentCount, 3u);
    int iRacingFrames = 0;
    float fTopSpeed = 0.0f;
    auto* pProbe = static_cast<HudInputProbe*>(
        m_vRacers[0]->GetOwner().AddComponent(std::make_unique<HudInputProbe>(oTruck, oPanel)));
    pProbe->SetStarted(true);
    pProbe->RegisterCallback(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP);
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
        EXPECT_EQ(Text(oPanel.m_xTimeLabels.m_pLabel),
                  Core::Utf16ToUtf8(QelUtils::FormatTime(oStats.m_iRaceTime)));
        EXPECT_EQ(Text(oPanel.m_pLapCurrentLabel), "1"); // the only lap, from the start signal on
        EXPECT_EQ(Text(oPanel.m_pPosCurrentLabel), std::to_string(oStats.m_iRank + 1));
        EXPECT_EQ(Text(oPanel.m_pSpeedLabel), ShownSpeed(pProbe->m_fSpeed));
        const float fTurn = 3.14159265f - oPanel.m_fMapAngularOffset - pProbe->m_fYaw;
        EXPECT_FLOAT_EQ(oPanel.m_pMiniMapMap->GetRotation(), fTurn);
        for (std::uint32_t uSlot = 0; uSlot < oPanel.m_uOpponentCount; ++uSlot)
        {
            const Math::Vector2 vAt = HudMiniMap::MapPointFromWorld(oPanel, pProbe->m_vOpponents[uSlot]);
            for (std::uint32_t i = 0; i < oPanel.m_axOpponentMarkers[uSlot].m_uCount; ++i)
            {
                EXPECT_EQ(oPanel.m_axOpponentMarkers[uSlot].m_apMarkers[i]->GetPosition(), vAt) << uSlot;
            }
        }
        fTopSpeed = std::max(fTopSpeed, oTruck.GetSpeed());
    }
    EXPECT_GT(iRacingFrames, 600) << "the player raced the sprint";
    EXPECT_EQ(oStats.m_iLapsCounted, 1);
    EXPECT_GT(fTopSpeed, 10.0f) << "the speed went up";
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RACE_OVER);
    RunRaceFrame(); // the HUD's slot of the frame in which the race ended came before the race's
    EXPECT_TRUE(oPanel.m_bRaceEndHandled);
    EXPECT_FALSE(oPanel.m_pRaceRoot->IsVisible()) << "the finished player's displays go";
}
