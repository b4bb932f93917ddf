// The rubber band: the factor curve over the gap, which half of the ranking follows the leading and which
// the last local player, the racers it leaves alone, a curve that starts at distance 0, and the settings
// it publishes and reloads.

#include "Common/Racing/Race/RcCatchUp.h"

#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Corvane;
using Core::Testing::AddTo;
using Core::Testing::SetProperty;

namespace
{

constexpr float NONE = -1.0f; // no local player in that place

class RcCatchUpTest : public VehicleWorld
{
protected:
    void SetUp() override
    {
        VehicleWorld::SetUp();
        m_pRaceManager->m_uRacerCount = 8;
        m_pRaceActor = m_pLevel->CreateActor("Race", nullptr);
        m_pCatchUp = AddTo<RcCatchUp>(*m_pRaceActor);
        SetProperty<bool>(*m_pCatchUp, "Activate", true);
        const float afDistances[] = {100.0f, 200.0f, 300.0f, 400.0f, 500.0f};
        const float afFactors[] = {0.1f, 0.2f, 0.4f, 0.5f, 0.6f};
        for (int i = 0; i < 5; ++i)
        {
            SetPoint(i, afDistances[i], afFactors[i]);
        }
        ASSERT_EQ(m_pLevel->CatchUp(*m_pRaceActor), 0);
        m_pBot = AddVehicle("Bot", Math::Vector3(0, 0, 0));
        m_pBot->m_pRaceStats->m_iLaps = 1;
    }

    void SetPoint(int i, float fDistance, float fAIFactor)
    {
        SetProperty<float>(*m_pCatchUp, ("Distance" + std::to_string(i)).c_str(), fDistance);
        SetProperty<float>(*m_pCatchUp, ("AIFactor" + std::to_string(i)).c_str(), fAIFactor);
    }
    // The factor the bot gets at that rank; it starts from 7 so that "not written" shows.
    float FactorAt(int iRank, float fOwn, float fLeader, float fLast)
    {
        m_pBot->m_pRaceStats->m_iRank = iRank;
        m_pBot->m_fCatchUpFactor = 7.0f;
        m_pCatchUp->UpdateVehicleFactor(*m_pBot, fOwn, fLeader, fLast);
        return m_pBot->m_fCatchUpFactor;
    }

    GameServices::Actor* m_pRaceActor = nullptr;
    RcCatchUp* m_pCatchUp = nullptr;
    RcVehicle* m_pBot = nullptr;
};

TEST_F(RcCatchUpTest, FactorFollowsTheCurveOfTheGap)
{
    struct Case
    {
        int iRank;
        float fOwn;
        float fLeader;
        float fLast;
        float fFactor;
    };
    const Case aCases[] = {
        {1, 1050.0f, 1000.0f, NONE, -0.05f}, // 50 m behind a leading player
        {1, 1250.0f, 1000.0f, NONE, -0.3f},     {1, 1600.0f, 1000.0f, NONE, -0.6f},
        {1, 1100.0f, 1000.0f, NONE, -0.1f},     // on a point: the segment that starts there
        {6, 850.0f, NONE, 1000.0f, 0.15f},      // 150 m ahead of a last player
        {6, 1000.0f, NONE, 1000.0f, 0.0f},      // no gap
        {6, 1020.0f, NONE, 1000.0f, 0.0f},      // behind the last player: never negative
        {5, 1000.0f, NONE, NONE, 0.0f},         // no local player first or last
        {2, 1150.0f, 1000.0f, 1500.0f, -0.15f}, // front half with both: the leader's rule
        {5, 1350.0f, 1000.0f, 1500.0f, 0.15f},  // back half with both: the last's rule
        {6, 1150.0f, 1000.0f, NONE, -0.15f},    // with only a leader every rank follows it
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_NEAR(FactorAt(oCase.iRank, oCase.fOwn, oCase.fLeader, oCase.fLast), oCase.fFactor, 1e-5f)
            << "rank " << oCase.iRank << " own " << oCase.fOwn;
    }
}

TEST_F(RcCatchUpTest, HalvesOfTheRankingFollowTheRacerCount)
{
    struct Case
    {
        unsigned uRacers;
        int iRank;
        bool bFront;
    };
    const Case aCases[] = {{8, 3, true}, {8, 4, false}, {7, 2, true}, {7, 3, false}};
    for (const Case& oCase : aCases)
    {
        m_pRaceManager->m_uRacerCount = oCase.uRacers;
        const float fFactor = FactorAt(oCase.iRank, 1200.0f, 1000.0f, 1400.0f);
        EXPECT_NEAR(fFactor, oCase.bFront ? -0.2f : 0.2f, 1e-5f)
            << oCase.uRacers << " racers, rank " << oCase.iRank;
    }
}

TEST_F(RcCatchUpTest, FactorIsCappedAndNeverNaN)
{
    SetPoint(4, 500.0f, 0.99f);
    EXPECT_NEAR(FactorAt(1, 2000.0f, 1000.0f, NONE), -0.9f, 1e-6f);
    // The default curve starts with a point at distance 0: a gap below it has no segment to follow.
    for (int i = 0; i < 5; ++i)
    {
        SetPoint(i, 0.0f, 0.0f);
    }
    for (float fGap : {-30.0f, 0.5f, 40.0f})
    {
        const float fFactor = FactorAt(6, 1000.0f - fGap, NONE, 1000.0f);
        EXPECT_FALSE(std::isnan(fFactor)) << fGap;
        EXPECT_EQ(fFactor, 0.0f) << fGap;
    }
    for (int i = 0; i < 5; ++i)
    {
        SetPoint(i, 100.0f * static_cast<float>(i), 0.5f);
    }
    EXPECT_EQ(FactorAt(6, 1010.0f, NONE, 1000.0f), 0.0f) << "a negative gap on a zero-width segment";
    EXPECT_NEAR(FactorAt(6, 950.0f, NONE, 1000.0f), 0.5f, 1e-6f);
}

TEST_F(RcCatchUpTest, LeavesSomeRacersAlone)
{
    EXPECT_NE(FactorAt(1, 1250.0f, 1000.0f, NONE), 7.0f);
    m_pBot->m_pRaceStats->m_iLaps = 0;
    EXPECT_EQ(FactorAt(1, 1250.0f, 1000.0f, NONE), 7.0f) << "before its first counted lap";
    m_pBot->m_pRaceStats->m_iLaps = 1;
    m_pBot->m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_EQ(FactorAt(1, 1250.0f, 1000.0f, NONE), 7.0f) << "a local player's";
    m_pBot->m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
    SetProperty<bool>(*m_pCatchUp, "Activate", false);
    EXPECT_EQ(FactorAt(1, 1250.0f, 1000.0f, NONE), 7.0f) << "switched off";
}

TEST_F(RcCatchUpTest, PublishesItsCurveAndTakesChangesBack)
{
    EXPECT_EQ(g_pRcSettingMgr->GetInt("Race.CatchUp.CatchUpOn"), 1);
    EXPECT_FLOAT_EQ(g_pRcSettingMgr->GetFloat("Race.CatchUp.Distance2"), 300.0f);
    EXPECT_FLOAT_EQ(g_pRcSettingMgr->GetFloat("Race.CatchUp.AIFactor4"), 0.6f);
    g_pRcSettingMgr->SetFloat("Race.CatchUp.AIFactor0", 0.3f);
    EXPECT_NEAR(FactorAt(1, 1050.0f, 1000.0f, NONE), -0.15f, 1e-5f);
    g_pRcSettingMgr->SetInt("Race.CatchUp.CatchUpOn", 0);
    EXPECT_EQ(FactorAt(1, 1050.0f, 1000.0f, NONE), 7.0f);
}

} // namespace
