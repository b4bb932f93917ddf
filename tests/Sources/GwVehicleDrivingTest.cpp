// The sample trucks driven on the road plane as the engine runs a level, frame by frame with the physics
// world: the top speed the body reaches and the gears on the way, and every model driving.

#include "Sources/GwVehicle.h"

#include "Common/Racing/RcPhysicWheel.h"
#include "Common/Racing/RcVirtualController.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Sources/GwArcadeGearBox.h"
#include "tests/Sources/TruckTemplateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

const char* const s_aszTemplates[] = {"TRUCK_COE_01", "TRUCK_COE_02", "TRUCK_COE_03",
                                      "TRUCK_LN_01",  "TRUCK_LN_02",  "TRUCK_LN_03"};

class GwVehicleDrivingTest : public TruckTemplateFixture
{
protected:
    // A clone started at vPosition, its computer driver's requests reaching it.
    GwVehicle& SpawnDriven(const char* szTemplate, const char* szName, const Vector3& vPosition)
    {
        GwVehicle& oTruck = Spawn(szTemplate, szName, vPosition);
        EXPECT_EQ(m_iStartResult, CV_OK) << szTemplate;
        Computer(oTruck).SetEnabled(true);
        return oTruck;
    }
    static RcVirtualController& Computer(const GwVehicle& oTruck)
    {
        return *oTruck.GetOwner().GetComponent<RcVirtualController>();
    }
    static const Physics::Actor& Body(const GwVehicle& oTruck)
    {
        return *oTruck.m_pRigidBody->GetPhysicActor(0);
    }
    // m/s along the body's heading.
    static float ForwardSpeed(const GwVehicle& oTruck)
    {
        const Physics::Actor& oBody = Body(oTruck);
        return oBody.GetLinearVelocity().Dot(oBody.GetGlobalOrientation().Rotate(-Math::V_VECTOR3_Y));
    }
    // The cosine of the angle between the body's up axis and the world's.
    static float Uprightness(const GwVehicle& oTruck)
    {
        return Body(oTruck).GetGlobalOrientation().Rotate(Math::V_VECTOR3_Z).z;
    }
};

} // namespace

// Standing on its wheels the truck takes its first gear 0.1 s after its start; then full throttle for 25 s:
// the gearbox's speed, without a boost, tops at the entry before its last, each gear follows 0.1 s after the
// speed enters its segment, and the body, light enough for the wheels' drive to keep up, settles at that
// speed upright and on its line.
TEST_F(GwVehicleDrivingTest, AFullThrottleSettlesTheBodyAtTheTopSpeedThroughTheFourGears)
{
    GwVehicle& oTruck = SpawnDriven("TRUCK_COE_01", "Truck", {0.0f, 0.0f, 1.0f});
    const GwArcadeGearBox& oGearBox = *oTruck.m_pGearBox;
    std::vector<float> vShifts;
    const auto RunAndRecordShifts = [&](int iFrames, float fLowestUp)
    {
        for (int iFrame = 1; iFrame <= iFrames; ++iFrame)
        {
            const int iGear = oGearBox.GetCurrentGear();
            RunFrames(1);
            if (oGearBox.GetCurrentGear() != iGear)
            {
                vShifts.push_back(static_cast<float>(iFrame) / 60.0f);
            }
            fLowestUp = std::min(fLowestUp, Uprightness(oTruck));
        }
        return fLowestUp;
    };
    ASSERT_EQ(oGearBox.GetCurrentGear(), 0);
    RunAndRecordShifts(60, 1.0f);
    ASSERT_LT(Body(oTruck).GetLinearVelocity().Length(), 0.05f) << "at rest on its wheels";
    Computer(oTruck).m_fThrottleRequest = 1.0f;
    const float fLowestUp = RunAndRecordShifts(25 * 60, 1.0f);
    const float afExpected[] = {0.1f, 2.6f, 6.1f, 11.1f};
    ASSERT_EQ(vShifts.size(), std::size(afExpected));
    // Within the frame in which the speed passes its entry, and the frame the truck's controller takes to
    // hand the throttle over (it runs after the truck in the frame).
    for (std::size_t i = 0; i < vShifts.size(); ++i)
    {
        EXPECT_NEAR(vShifts[i], afExpected[i], 2.5f / 60.0f) << "gear " << i + 1;
    }
    EXPECT_EQ(oGearBox.GetCurrentGear(), 4);
    EXPECT_NEAR(oTruck.m_fSpeed * 3.6f, 110.0f, 0.01f);
    EXPECT_NEAR(ForwardSpeed(oTruck) * 3.6f, 110.0f, 0.5f) << "the body at the gearbox's speed";
    EXPECT_GT(fLowestUp, 0.995f);
    EXPECT_LT(std::fabs(Body(oTruck).GetGlobalPosition().x), 0.5f);
    EXPECT_EQ(oTruck.m_fMotorLife, 100.0f);
}

// The six models side by side, each driven for 10 s at full throttle and then braked to a stop: upright,
// whole, on its line and on its wheels, without a data check.
TEST_F(GwVehicleDrivingTest, EveryModelDrivesTenSecondsAndStopsOnItsWheels)
{
    std::vector<GwVehicle*> vTrucks;
    for (int iModel = 0; iModel < 6; ++iModel)
    {
        const float fX = 12.0f * static_cast<float>(iModel);
        vTrucks.push_back(&SpawnDriven(s_aszTemplates[iModel],
                                       (std::string("Racer") + s_aszTemplates[iModel]).c_str(),
                                       {fX, 0.0f, 1.0f}));
    }
    RunFrames(60);
    Core::DataCheck::ClearReports();
    std::vector<std::vector<TruckBodyPartState>> vStates;
    for (GwVehicle* pTruck : vTrucks)
    {
        Computer(*pTruck).m_fThrottleRequest = 1.0f;
        vStates.emplace_back();
        for (std::uint32_t uRow = 0; uRow < pTruck->m_uBodyPartCount; ++uRow)
        {
            vStates.back().push_back(pTruck->m_aBodyParts[uRow].m_eState);
        }
    }
    std::vector<float> vLowestUp(vTrucks.size(), 1.0f);
    for (int iFrame = 0; iFrame < 10 * 60; ++iFrame)
    {
        RunFrames(1);
        for (std::size_t i = 0; i < vTrucks.size(); ++i)
        {
            vLowestUp[i] = std::min(vLowestUp[i], Uprightness(*vTrucks[i]));
        }
    }
    std::vector<float> vBodySpeeds, vSpeeds;
    for (GwVehicle* pTruck : vTrucks)
    {
        vBodySpeeds.push_back(ForwardSpeed(*pTruck));
        vSpeeds.push_back(pTruck->m_fSpeed);
        Computer(*pTruck).m_fThrottleRequest = -1.0f;
    }
    for (int iFrame = 0; iFrame < 4 * 60; ++iFrame)
    {
        RunFrames(1);
        for (GwVehicle* pTruck : vTrucks)
        {
            // Held at a stop rather than reversed.
            Computer(*pTruck).m_fThrottleRequest = pTruck->m_fSpeed > 0.0f ? -1.0f : 0.0f;
        }
    }
    RunFrames(60);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    for (std::size_t i = 0; i < vTrucks.size(); ++i)
    {
        const GwVehicle& oTruck = *vTrucks[i];
        SCOPED_TRACE(s_aszTemplates[i]);
        // 10 s into the gearbox's table: 84 km/h; the body a few km/h behind.
        EXPECT_NEAR(vSpeeds[i] * 3.6f, 84.0f, 0.1f);
        EXPECT_NEAR(vBodySpeeds[i] * 3.6f, vSpeeds[i] * 3.6f, 5.0f);
        EXPECT_GT(vLowestUp[i], 0.99f);
        const Vector3 vPosition = Body(oTruck).GetGlobalPosition();
        EXPECT_NEAR(vPosition.x, 12.0f * static_cast<float>(i), 0.5f);
        EXPECT_LT(Body(oTruck).GetLinearVelocity().Length(), 0.1f);
        for (const auto& pChild : oTruck.GetOwner().GetChildren())
        {
            EXPECT_TRUE(pChild->GetComponent<RcPhysicWheel>()->m_bOnGround) << pChild->GetName().GetString();
        }
        EXPECT_EQ(oTruck.m_fMotorLife, 100.0f);
        for (std::uint32_t uRow = 0; uRow < oTruck.m_uBodyPartCount; ++uRow)
        {
            EXPECT_EQ(oTruck.m_aBodyParts[uRow].m_eState, vStates[i][uRow]) << "part " << uRow;
        }
    }
}
