// The trajectory forecaster: its twelve settings, the capsules it builds around the trucks and the
// pilots' forecast points, how deep the other trucks' capsules reach into a pilot's and to which side they
// push it, and how a path's borders push the aim point back from "Borders range" inside them.

#include "Common/Racing/Ai/RcForeCaster.h"

#include "Common/Racing/Ai/ForecastInfluence.h"
#include "Common/Racing/Ai/VehicleInfluence.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/AiDriverWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Corvane;
using Core::Testing::AddTo;
using Core::Testing::SetProperty;
using Math::Vector3;

namespace
{

// A straight stretch along -Y from the origin, looped back far away on the +X side.
const std::vector<Vector3> s_vLine = {Vector3(0, 20, 0), Vector3(0, -500, 0), Vector3(80, -500, 0),
                                      Vector3(80, 20, 0)};

class RcForeCasterTest : public AiDriverWorld
{
protected:
    void SetUp() override
    {
        AiDriverWorld::SetUp();
        m_iLines = 0; // a case run after another numbers its lines from 1 again
        m_pForeCaster = AddTo<RcForeCaster>(*m_pAiActor);
    }

    // The forecaster's properties, set before the level starts it.
    void Tune(float fVehicleWeight, float fBordersWeight, float fCapsLength = 8.0f)
    {
        SetProperty<float>(*m_pForeCaster, "Forecast time", 0.45f);
        SetProperty<float>(*m_pForeCaster, "Borders range", 2.0f);
        SetProperty<float>(*m_pForeCaster, "Borders weight", fBordersWeight);
        SetProperty<float>(*m_pForeCaster, "Vehicle range", 4.0f);
        SetProperty<float>(*m_pForeCaster, "Vehicle weight", fVehicleWeight);
        SetProperty<float>(*m_pForeCaster, "Forecast capsule length", fCapsLength);
        SetProperty<float>(*m_pForeCaster, "Forecast capsule width", 1.5f);
    }
    RcVehicle* AddTruck(const char* szName, const Vector3& vPosition, int iSlot)
    {
        RcVehicle* pTruck = AddAiTruck(szName, vPosition);
        pTruck->m_iVehicleId = iSlot;
        return pTruck;
    }
    // A border of the first line: a straight edge at x along the line, looped back outside the road.
    void AddBorder(const char* szSide, float fX, float fOutward)
    {
        GameServices::Actor& oLine =
            AddLine({Vector3(fX, 20, 0), Vector3(fX, -500, 0), Vector3(fX + fOutward, -500, 0),
                     Vector3(fX + fOutward, 20, 0)});
        oLine.SetName(Core::StringId(std::string("AIPath1_") + szSide));
    }
    // The pilots on their cursors, then one forecast.
    void Forecast()
    {
        for (int i = 0; i < m_pManager->GetPilotCount(); ++i)
        {
            Pilot(i).SeekCursor();
        }
        Tick();
        m_pForeCaster->Update(QelGameContext::GetInstance().GetFrameTime());
    }
    VehicleInfluence& InfluenceOf(int iPilot) const
    {
        return *m_pForeCaster->FindVehicleInfluence(Pilot(iPilot));
    }

    RcForeCaster* m_pForeCaster = nullptr;
};

// The settings are declared under "<actor>.RcForeCaster" with the property values as defaults; a change
// reaches the forecaster and every influence.
TEST_F(RcForeCasterTest, TheSettingsReachEveryInfluence)
{
    Tune(2.0f, 1.0f);
    AddLine(s_vLine);
    AddTruck("Truck", Vector3(), 0);
    StartManager();
    EXPECT_FLOAT_EQ(g_pRcSettingMgr->GetFloat("AI.RcForeCaster.VehicleWeight"), 2.0f);
    EXPECT_FLOAT_EQ(g_pRcSettingMgr->GetFloat("AI.RcForeCaster.ForecastTime"), 0.45f);
    EXPECT_EQ(g_pRcSettingMgr->GetInt("AI.RcForeCaster.DebugDrawForecast"), 0);
    ASSERT_EQ(m_pForeCaster->GetInfluenceCount(), 1);
    ForecastInfluence& oGeneral = *m_pForeCaster->GetInfluence(0);
    EXPECT_FLOAT_EQ(oGeneral.m_fWeight, 2.0f);
    EXPECT_FLOAT_EQ(oGeneral.m_fRange, 4.0f);

    g_pRcSettingMgr->SetFloat("AI.RcForeCaster.VehicleWeight", 3.0f);
    g_pRcSettingMgr->SetFloat("AI.RcForeCaster.CapsLength", 12.0f);
    EXPECT_FLOAT_EQ(oGeneral.m_fWeight, 3.0f);
    EXPECT_FLOAT_EQ(InfluenceOf(0).m_fWeight, 3.0f);
    EXPECT_FLOAT_EQ(InfluenceOf(0).m_fCapsuleLength, 12.0f);
    EXPECT_FLOAT_EQ(InfluenceOf(0).m_fCapsuleRadius, 1.5f);
}

// The truck's box (2.5 m across, 6 m long) gives a capsule along its forward axis, 6 m long and 1.25 m in
// radius, moved ahead by its velocity over the forecast time.
TEST_F(RcForeCasterTest, ATrucksCapsuleFollowsItsBoxAhead)
{
    Tune(2.0f, 0.0f);
    AddLine(s_vLine);
    RcVehicle* pTruck = AddTruck("Truck", Vector3(0, 0, 1), 0);
    StartManager();
    ForecastInfluence& oCapsule = *m_pForeCaster->GetInfluence(0);
    EXPECT_FLOAT_EQ(oCapsule.m_fLength, 6.0f);
    EXPECT_FLOAT_EQ(oCapsule.m_fRadius, 1.25f);
    EXPECT_EQ(oCapsule.m_vLocalAxis.y, -1.0f);
    Forecast();
    pTruck->GetOwner().SetWorldPos(pTruck->GetOwner().GetWorldPos() + Vector3(0.0f, -0.5f, 0.0f));
    Forecast();
    EXPECT_NEAR(oCapsule.m_vVelocity.y, -30.0f, 1e-2f) << "0.5 m in a 60th of a second";
    const Vector3 vCentre = pTruck->GetOwner().GetWorldPos();
    EXPECT_NEAR(oCapsule.m_vForecastCentre.y, vCentre.y - 30.0f * 0.45f, 1e-2f);
    EXPECT_NEAR(oCapsule.m_vCapsuleStart.y - oCapsule.m_vCapsuleEnd.y, 6.0f, 1e-3f);
    EXPECT_EQ(oCapsule.m_vCapsuleStart.z, 0.0f) << "horizontal";
}

// A pilot's truck is followed both by the pilot's influence and by the general one: the two stand alike
// bit for bit frame after frame, and the pilot's keeps following the truck when the general one is off.
TEST_F(RcForeCasterTest, APilotsCapsuleAndItsTrucksGeneralOneStandAlike)
{
    Tune(2.0f, 0.0f);
    AddLine(s_vLine);
    RcVehicle* pTruck = AddTruck("Truck", Vector3(0, 0, 1), 0);
    StartManager();
    ForecastInfluence& oGeneral = *m_pForeCaster->GetInfluence(0);
    const VehicleInfluence& oPilot = InfluenceOf(0);
    GameServices::Actor& oActor = pTruck->GetOwner();
    for (int i = 0; i < 4; ++i)
    {
        oActor.SetWorldPos(oActor.GetWorldPos() + Vector3(0.1f * static_cast<float>(i), -0.5f, 0.0f));
        oActor.SetWorldQuaternion(Math::Quaternion(Math::V_VECTOR3_Z, 0.05f * static_cast<float>(i)));
        Forecast();
        EXPECT_TRUE(oGeneral.IsTwinOf(oPilot)) << i;
        EXPECT_EQ(oPilot.m_vForecastCentre, oGeneral.m_vForecastCentre) << i;
        EXPECT_EQ(oPilot.m_vCapsuleStart, oGeneral.m_vCapsuleStart) << i;
        EXPECT_EQ(oPilot.m_vCapsuleEnd, oGeneral.m_vCapsuleEnd) << i;
        EXPECT_EQ(oPilot.m_qForecastRotation.w, oGeneral.m_qForecastRotation.w) << i;
    }
    EXPECT_LT(oPilot.m_vVelocity.y, -20.0f);
    oGeneral.m_bEnabled = false;
    const Vector3 vGeneralCentre = oGeneral.m_vCentre;
    oActor.SetWorldPos(oActor.GetWorldPos() + Vector3(0.0f, -0.5f, 0.0f));
    Forecast();
    EXPECT_EQ(oGeneral.m_vCentre, vGeneralCentre);
    EXPECT_NEAR(oPilot.m_vCentre.y, vGeneralCentre.y - 0.5f, 1e-4f);
}

// Two trucks side by side with equal weights push each other's aim points apart; one that is behind a
// pilot has no effect on it, nor does the pilot's own truck; with the weights at 0 nothing pushes.
TEST_F(RcForeCasterTest, TrucksPushEachOtherApartFromAhead)
{
    const struct
    {
        const char* szCase;
        float fWeight;
        float fCapsLength;
        Vector3 vSecond;
        float fFirstSign; // of the first pilot's signed sum: + toward its -X side
        float fSecondSign;
    } aCases[] = {
        {"side by side", 2.0f, 40.0f, {2, 0, 0}, 1.0f, -1.0f},
        {"the second ahead on the left", 2.0f, 8.0f, {2, -20, 0}, 1.0f, 0.0f},
        {"weights at 0", 0.0f, 40.0f, {2, 0, 0}, 0.0f, 0.0f},
    };
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        Tune(oCase.fWeight, 0.0f, oCase.fCapsLength);
        AddLine(s_vLine);
        AddTruck("First", Vector3(-2, 0, 0), 0);
        AddTruck("Second", oCase.vSecond, 1);
        StartManager();
        Forecast();
        const VehicleInfluence& oFirst = InfluenceOf(0);
        const VehicleInfluence& oSecond = InfluenceOf(1);
        const auto Sign = [](float f) { return f > 0.0f ? 1.0f : f < 0.0f ? -1.0f : 0.0f; };
        EXPECT_EQ(Sign(oFirst.m_fSignedSum), oCase.fFirstSign) << oCase.szCase;
        EXPECT_EQ(Sign(oSecond.m_fSignedSum), oCase.fSecondSign) << oCase.szCase;
        EXPECT_FLOAT_EQ(oFirst.m_fTotalSum, std::fabs(oFirst.m_fSignedSum)) << oCase.szCase;
        if (oCase.fFirstSign != 0.0f && oCase.fSecondSign != 0.0f)
        {
            EXPECT_NEAR(oFirst.m_fSignedSum, -oSecond.m_fSignedSum, 1e-3f) << "equal weights: equal pushes";
        }
    }
}

// The depth of the overlap, weighted: the other truck's capsule 4 m from the pilot's reaches 1.5 m into
// the pilot's radius of 1.5 m and the range of 4 m.
TEST_F(RcForeCasterTest, ThePushIsTheWeightedDepthOfTheOverlap)
{
    Tune(2.0f, 0.0f);
    AddLine(s_vLine);
    AddTruck("First", Vector3(0, 0, 0), 0);
    AddTruck("Second", Vector3(4, -20, 0), 1);
    StartManager();
    Forecast();
    EXPECT_NEAR(InfluenceOf(0).m_fSignedSum, 2.0f * (5.5f - 4.0f), 0.15f) << "the root is an estimate";
}

// A pilot closing on a standing truck reaches further ahead by the ground it gains over the forecast time:
// at 30 m/s (0.5 m a frame) its capsule, 16-24 m ahead, reaches 13.5 m further and finds the truck 35 m
// ahead that a pilot standing still does not see yet.
TEST_F(RcForeCasterTest, APilotClosingOnATruckSeesItFurtherAhead)
{
    const struct
    {
        const char* szCase;
        float fStep; // m the pilot moves between the two forecasts
        bool bPushed;
    } aCases[] = {
        {"standing", 0.0f, false},
        {"closing at 30 m/s", 0.5f, true},
    };
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        Tune(2.0f, 0.0f);
        AddLine(s_vLine);
        RcVehicle* pPilot = AddTruck("Pilot", Vector3(0, 0, 0), 0);
        AddTruck("Standing", Vector3(2, -35, 0), 1);
        StartManager();
        Forecast();
        pPilot->GetOwner().SetWorldPos(Vector3(0.0f, -oCase.fStep, 0.0f));
        Forecast();
        EXPECT_EQ(InfluenceOf(0).m_fTotalSum > 0.0f, oCase.bPushed) << oCase.szCase;
        if (oCase.bPushed)
        {
            EXPECT_GT(InfluenceOf(0).m_fSignedSum, 0.0f) << "away from the truck on its +X side";
        }
    }
}

// In a bend the side is that of the pilot's capsule, laid along the path at the aim point: a truck on the
// outside of a right bend (the line turns from -Y to -X) pushes the aim point to the inside (-X), although
// it stands on the pilot's -X side as seen along the pilot's heading.
TEST_F(RcForeCasterTest, InABendATruckOnTheOutsidePushesThePilotToTheInside)
{
    Tune(2.0f, 0.0f);
    AddLine({Vector3(0, 20, 0), Vector3(0, 0, 0), Vector3(-20, -20, 0), Vector3(-20, -500, 0),
             Vector3(-100, -500, 0), Vector3(-100, 20, 0)});
    AddTruck("Pilot", Vector3(0, 0, 0), 0);
    AddTruck("Outside", Vector3(-10, -17, 0), 1);
    StartManager();
    Forecast();
    const VehicleInfluence& oPilot = InfluenceOf(0);
    ASSERT_NEAR(oPilot.GetAimPoint().x, -14.14f, 0.1f) << "the aim point 20 m on, past the bend";
    EXPECT_GT(oPilot.m_fSignedSum, 0.0f) << "toward -X, the inside of the bend";
    EXPECT_FLOAT_EQ(oPilot.m_fTotalSum, oPilot.m_fSignedSum);
}

// An aim point exactly on the right border gets R (x weight); 5 m beyond it with R = 2, 2R = 4; 1 m inside
// R - 1; further inside than R nothing, and then the left border's push, to the other side.
TEST_F(RcForeCasterTest, TheBordersPushTheAimPointBackOntoTheRoad)
{
    const struct
    {
        const char* szCase;
        float fRightX; // the right border (the -X side of a truck facing -Y)
        float fLeftX;
        float fSigned;
    } aCases[] = {
        {"on the right border", 0.0f, 30.0f, -2.0f * 1.5f},
        {"5 m beyond the right border", 5.0f, 30.0f, -4.0f * 1.5f},
        {"1 m inside the right border", -1.0f, 30.0f, -1.0f * 1.5f},
        {"0.5 m inside the left border", -30.0f, 0.5f, 1.5f * 1.5f},
        {"far from both", -30.0f, 30.0f, 0.0f},
    };
    for (const auto& oCase : aCases)
    {
        TearDown();
        SetUp();
        Tune(0.0f, 1.5f);
        AddLine(s_vLine);
        AddBorder("Right", oCase.fRightX, -60.0f);
        AddBorder("Left", oCase.fLeftX, 60.0f);
        AddTruck("Truck", Vector3(), 0);
        StartManager();
        Forecast();
        EXPECT_NEAR(InfluenceOf(0).m_fSignedSum, oCase.fSigned, 0.1f) << oCase.szCase;
        EXPECT_NEAR(InfluenceOf(0).m_fTotalSum, std::fabs(oCase.fSigned), 0.1f) << oCase.szCase;
    }
}

// Other kinds add nothing, a removed truck no longer pushes, the tables refuse what they cannot hold, and
// before the physics runs nothing is forecast.
TEST_F(RcForeCasterTest, TheTablesKeepTheirBounds)
{
    Tune(2.0f, 0.0f);
    AddLine(s_vLine);
    RcVehicle* pTruck = AddTruck("Truck", Vector3(), 0);
    StartManager();
    m_pForeCaster->AddInfluence(pTruck->GetOwner(), 0);
    m_pForeCaster->AddInfluence(pTruck->GetOwner(), 4);
    EXPECT_EQ(m_pForeCaster->GetInfluenceCount(), 1);
    m_pForeCaster->RemoveInfluence(pTruck->GetOwner());
    EXPECT_EQ(m_pForeCaster->GetInfluenceCount(), 0);

    Core::DataCheck::ClearReports();
    for (int i = 0; i < RcForeCaster::MAX_INFLUENCES + 1; ++i)
    {
        m_pForeCaster->AddInfluence(pTruck->GetOwner(), ForecastInfluence::E_KIND_OBSTACLE);
    }
    EXPECT_EQ(m_pForeCaster->GetInfluenceCount(), RcForeCaster::MAX_INFLUENCES);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);

    RcVehicle* pFar = AddTruck("Slot40", Vector3(10, 0, 0), 40);
    RcVehicle* pTwin = AddTruck("Twin", Vector3(-10, 0, 0), 0);
    m_pManager->AddPilot(pFar->GetOwner().GetComponent<RcVirtualController>());
    m_pManager->AddPilot(pTwin->GetOwner().GetComponent<RcVirtualController>());
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 3u) << "a racer slot of 40, and slot 0 twice";
    EXPECT_EQ(m_pForeCaster->FindVehicleInfluence(Pilot(1)), nullptr);
    EXPECT_EQ(m_pForeCaster->FindVehicleInfluence(Pilot(2)), nullptr);
    Core::DataCheck::ClearReports();
}

} // namespace
