// The game's AI manager asks for a boost when its computer driver, at full speed, has fallen more than
// 100 m behind the racer ahead and no local player is behind it.

#include "Sources/Ai/GwAiMgr.h"

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/RcAISettings.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/RaceTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::AddTo;
using Core::Testing::SetProperty;
using Math::Vector3;

namespace
{

class GwAiMgrTest : public RaceTrack
{
protected:
    void SetUp() override
    {
        RaceTrack::SetUp();
        // The race measures its racers along the race path the race manager binds.
        m_pRace->SetRacePath(m_pRacePath);
        GameServices::Actor* pAi = m_pLevel->CreateActor("AI", nullptr);
        m_pManager = AddTo<GwAiMgr>(*pAi);
        m_pSettings = AddTo<RcAISettings>(*pAi);
        m_pBot = AddRacer("Bot", 10.0f);
        auto* pController = AddTo<RcVirtualController>(m_pBot->GetOwner());
        pController->m_pVehicle = m_pBot;
        // A line along the bottom straight, which the bot follows at its start.
        GameServices::Actor* pLine = m_pLevel->CreateActor("BotLine", nullptr);
        for (int i = 0; i < 3; ++i)
        {
            GameServices::Actor* pPoint =
                m_pLevel->CreateActor(Core::StringId("BotLine_" + std::to_string(i)), pLine);
            pPoint->SetPos(Vector3(-20.0f + 60.0f * static_cast<float>(i), 0.0f, TRACK_HEIGHT));
        }
        m_pLine = std::make_unique<FastValuePath>(*pLine);
        m_pPilot = std::make_unique<AiPilot>(*m_pSettings);
        m_pPilot->AttachController(pController);
        m_pPilot->Init();
        m_pPilot->m_pPath = m_pLine.get();
        m_pPilot->m_iMode = E_AIMODE_RACE;
    }
    void TearDown() override
    {
        m_pPilot->Release();
        m_pPilot.reset();
        RaceTrack::TearDown();
    }

    // The racers have crossed the line into lap 1; a racer still on lap 0 is on its way to the line. Each
    // racer added prepares the race again, so this comes after the last one.
    static void OnFirstLap(const std::vector<RcVehicle*>& vRacers)
    {
        for (RcVehicle* pRacer : vRacers)
        {
            pRacer->m_pRaceStats->m_iLaps = 1;
        }
    }
    // The race ranks its racers itself each frame: after one, they stand in the order given, the leader
    // first, the leader's racer ahead being the last and the last's racer behind the leader.
    void ExpectRanking(const std::vector<RcVehicle*>& vOrder)
    {
        RunRaceFrame();
        const std::size_t uCount = vOrder.size();
        for (std::size_t i = 0; i < uCount; ++i)
        {
            const RcVehicleRaceStats& oStats = *vOrder[i]->m_pRaceStats;
            EXPECT_EQ(oStats.m_iRank, static_cast<int>(i)) << vOrder[i]->GetOwner().GetName().GetString();
            EXPECT_EQ(oStats.m_pVehicleAhead, vOrder[(i + uCount - 1) % uCount]) << i;
            EXPECT_EQ(oStats.m_pVehicleBehind, vOrder[(i + 1) % uCount]) << i;
        }
    }
    bool AsksForBoost(float fSpeed)
    {
        RunRaceFrame();
        m_pBot->m_fSpeed = fSpeed;
        float fSteering = 0.0f;
        float fThrottle = 0.0f;
        bool bFlag = false;
        m_pManager->ComputeDriving(*m_pPilot, fSteering, fThrottle, bFlag);
        EXPECT_EQ(fThrottle, 1.0f);
        return bFlag;
    }

    GwAiMgr* m_pManager = nullptr;
    RcAISettings* m_pSettings = nullptr;
    RcVehicle* m_pBot = nullptr;
    std::unique_ptr<FastValuePath> m_pLine;
    std::unique_ptr<AiPilot> m_pPilot;
};

TEST_F(GwAiMgrTest, FarBehindTheRacerAheadAsksForBoost)
{
    RcVehicle* pAhead = AddRacer("Ahead", 90.0f);
    OnFirstLap({pAhead, m_pBot});
    ExpectRanking({pAhead, m_pBot});
    EXPECT_FALSE(AsksForBoost(20.0f)) << "80 m behind";
    MoveTo(*pAhead, 160.0f);
    ExpectRanking({pAhead, m_pBot}); // the race measures the move a frame later, once the body has moved
    EXPECT_TRUE(AsksForBoost(20.0f));
    EXPECT_FALSE(AsksForBoost(50.0f / 3.6f)) << "not above 50 km/h";
}

// A race path whose progress reference does not resolve is raced on the level's "Multipath": the gap is
// measured on that one too, not taken as none.
TEST_F(GwAiMgrTest, TheGapIsMeasuredOnTheProgressPathTheRaceFellBackTo)
{
    SetProperty(*m_pRacePath, "Paths", Core::EntityProperty());
    ASSERT_EQ(m_pRace->Start(QelGameContext::GetInstance()), 0);
    ASSERT_EQ(m_pRace->GetMultiPath(), m_pMultiPath);
    RcVehicle* pAhead = AddRacer("Ahead", 160.0f);
    OnFirstLap({pAhead, m_pBot});
    ExpectRanking({pAhead, m_pBot});
    EXPECT_TRUE(AsksForBoost(20.0f));
}

TEST_F(GwAiMgrTest, ALocalPlayerBehindKeepsItFromBoosting)
{
    RcVehicle* pAhead = AddRacer("Ahead", 160.0f);
    RcVehicle* pPlayer = AddRacer("Player", -20.0f);
    pPlayer->m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    OnFirstLap({pAhead, m_pBot}); // the player has not reached the line yet
    ExpectRanking({pAhead, m_pBot, pPlayer});
    EXPECT_FALSE(AsksForBoost(20.0f));
    pPlayer->m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
    EXPECT_TRUE(AsksForBoost(20.0f));
}

TEST_F(GwAiMgrTest, TheLeaderMeasuresToTheLastRacerAcrossItsLapCounter)
{
    // The leader has crossed the line, the last racer 150 m behind it not yet: it is a lap behind on the
    // counters, not 240 m ahead.
    RcVehicle* pLast = AddRacer("Last", -140.0f);
    OnFirstLap({m_pBot});
    ExpectRanking({m_pBot, pLast});
    EXPECT_FALSE(AsksForBoost(20.0f));
    pLast->m_pRaceStats->m_iLaps = 1;
    EXPECT_TRUE(AsksForBoost(20.0f)) << "with equal counters the last racer's lap ends 240 m sooner";
}

} // namespace
