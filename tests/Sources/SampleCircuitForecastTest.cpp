// The forecaster on the sample circuit: five computer trucks race three laps beside a parked player, on
// the physics world, catch-up off, until all have finished or five simulated minutes have passed. With the
// level's borders and forecaster weights the aim points of the trucks driving on the road stay within
// "Borders range" of the road's borders, and the trucks touch each other less often than with the weights
// at 0. The test prints both runs' figures.

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Ai/RcForeCaster.h"
#include "Common/Racing/Ai/VehicleInfluence.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr int s_iLaps = 3;
constexpr int s_iOpponents = 5;
constexpr std::uint32_t s_uSeed = 2u;
constexpr int s_iRaceFrames = 60 * 60 * 5; // frames the three laps may take

// What a race of the computer trucks showed.
struct FieldRun
{
    int iContacts = 0;            // truck-truck contacts begun
    float fWorstExcursion = 0.0f; // m of an aim point beyond a border
    int iAimSamples = 0;          // pilots' aim points measured, frames times pilots
    int iFinished = 0;            // computer trucks through their laps
    int iFrames = 0;
};

class SampleCircuitForecastTest : public RaceLevelRun
{
protected:
    // The race with the forecaster's weights as the level has them, or all at 0.
    FieldRun Race(bool bWeights)
    {
        // Both races draw the same random numbers, whatever ran before them.
        Math::gen_seed32(s_uSeed);
        LoadRace("CIRCUIT_A", s_iLaps, s_iOpponents);
        EXPECT_EQ(m_vRacers.size(), static_cast<std::size_t>(s_iOpponents + 1));
        g_pRcSettingMgr->SetInt("Race.CatchUp.CatchUpOn", 0);
        if (!bWeights)
        {
            for (const char* szWeight :
                 {"BordersWeight", "AttractiveWeight", "ObstacleWeight", "VehicleWeight"})
            {
                g_pRcSettingMgr->SetFloat(std::string("AI.RcForeCaster.") + szWeight, 0.0f);
            }
        }
        const RcForeCaster& oForeCaster = *g_pRcAiMgr->m_pForeCaster;
        EXPECT_EQ(oForeCaster.GetInfluenceCount(), s_iOpponents + 1) << "every truck";
        EXPECT_EQ(oForeCaster.GetVehicleWeight(), bWeights ? 1.0f : 0.0f);
        RunRaceFrames(2);
        g_pRcRace->StartRacing();
        FieldRun oRun;
        while (oRun.iFinished < s_iOpponents && oRun.iFrames < s_iRaceFrames)
        {
            RunRaceFrame();
            ++oRun.iFrames;
            oRun.iContacts += CountTruckContacts();
            oRun.fWorstExcursion = std::max(oRun.fWorstExcursion, WorstExcursion(oRun.iAimSamples));
            oRun.iFinished = static_cast<int>(std::count_if(m_vRacers.begin() + 1, m_vRacers.end(),
                                                            [](const RcVehicle* pTruck)
                                                            { return pTruck->m_pRaceStats->m_bFinished; }));
        }
        return oRun;
    }

    // Contacts of this frame's step begun between two trucks (a truck's body parts are the truck).
    int CountTruckContacts() const
    {
        int iCount = 0;
        for (const auto& oEvent : m_pEngine->GetPhysicsManager()->GetContacts().GetEvents())
        {
            const GameServices::Actor* pA =
                oEvent.m_apActors[0] ? oEvent.m_apActors[0]->GetUserActor() : nullptr;
            const GameServices::Actor* pB =
                oEvent.m_apActors[1] ? oEvent.m_apActors[1]->GetUserActor() : nullptr;
            iCount += (oEvent.m_uEvents & Physics::ContactReport::E_CONTACT_BEGIN) != 0 && pA && pB &&
                      pA != pB && pA->GetComponent<RcVehicle>() && pB->GetComponent<RcVehicle>();
        }
        return iCount;
    }

    // How far beyond its borders the aim point of a pilot driving on the road lies, shifted as the driving
    // shifts it. Off the road (fallen, or on its side) a truck's own axes no longer run along the road, nor
    // does the push.
    float WorstExcursion(int& riSamples) const
    {
        float fWorst = 0.0f;
        for (int i = 0; i < g_pRcAiMgr->GetPilotCount(); ++i)
        {
            const AiPilot& oPilot = *g_pRcAiMgr->GetPilot(i);
            const VehicleInfluence* pInfluence = g_pRcAiMgr->m_pForeCaster->FindVehicleInfluence(oPilot);
            const RcVehicle& oTruck = *oPilot.GetVehicle();
            if (!pInfluence || !pInfluence->m_bActive || oPilot.m_iMode != E_AIMODE_RACE ||
                !pInfluence->m_pLeftBorder || !pInfluence->m_pRightBorder || !StandsOnItsWheels(oTruck) ||
                oTruck.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] ||
                !IsRoad(SurfaceBelow(oTruck.GetOwner().GetWorldPos())))
            {
                continue;
            }
            ++riSamples;
            const Math::Matrix34 oPose = oPilot.GetActor()->GetWorldMatrix();
            const Vector3 vAim = pInfluence->GetAimPoint() - oPose.GetAxisX() * pInfluence->m_fSignedSum;
            fWorst = std::max({fWorst, Beyond(*pInfluence->m_pRightBorder, vAim, oPose.GetAxisZ(), true),
                               Beyond(*pInfluence->m_pLeftBorder, vAim, oPose.GetAxisZ(), false)});
        }
        return fWorst;
    }
    static float Beyond(const FastPath& oBorder, const Vector3& vAim, const Vector3& vUp, bool bRight)
    {
        const PathCursor oCursor = oBorder.FindNearest(vAim, 0, vUp);
        if (oCursor.m_iIndex < 0 || oBorder.IsPointOnRight(oCursor.m_iIndex, vAim, vUp) != bRight)
        {
            return 0.0f;
        }
        return std::sqrt(oCursor.m_fSquaredDistance);
    }
};

} // namespace

TEST_F(SampleCircuitForecastTest, TheForecasterKeepsTheFieldApartAndInsideTheBorders)
{
    const FieldRun oWeighted = Race(true);
    const float fBordersRange = g_pRcAiMgr->m_pForeCaster->GetBordersRange();
    TearDown();
    SetUp();
    const FieldRun oUnweighted = Race(false);
    for (const auto& [szCase, oRun] :
         {std::pair{"weights set", oWeighted}, std::pair{"weights 0", oUnweighted}})
    {
        std::printf(
            "forecaster %s: %d truck-truck contacts, worst aim excursion %.2f m over %d aim points, %d of "
            "%d through %d laps in %d frames\n",
            szCase, oRun.iContacts, oRun.fWorstExcursion, oRun.iAimSamples, oRun.iFinished, s_iOpponents,
            s_iLaps, oRun.iFrames);
    }
    RecordProperty("ContactsWithWeights", oWeighted.iContacts);
    RecordProperty("ContactsWithoutWeights", oUnweighted.iContacts);
    EXPECT_GE(oWeighted.iFinished, 1) << "the leaders drove their three laps";
    EXPECT_GT(fBordersRange, 0.0f);
    EXPECT_GT(oWeighted.iAimSamples, oWeighted.iFrames) << "most aim points measured";
    EXPECT_LT(oWeighted.fWorstExcursion, fBordersRange);
    EXPECT_LT(oWeighted.iContacts, oUnweighted.iContacts);
}
