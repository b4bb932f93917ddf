/*
 * Sets requests on a truck's computer controller, steps it once and checks what arrives on the
 * vehicle. Throttle is reduced to three levels, while steering keeps its value and sign, unlike
 * the human controller's, which is negated. Writing depends on the controller being enabled, on
 * who controls the vehicle and on a living engine.
 */
#include "Common/Racing/Controller/RcVirtualController.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/Racing/DrivingWorld.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class RcVirtualControllerTest : public DrivingWorld
{
};

} // namespace

// The computer's throttle acts as full, none or reverse; its steering goes through as asked; it never drifts.
TEST_F(RcVirtualControllerTest, TheThrottleRequestActsAsFullNoneOrReverse)
{
    DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT});
    RcVehicle& oVehicle = *oTruck.pVehicle;
    ASSERT_TRUE(oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]) << "enabled for an AI truck at Start";
    // Only a request of 1 or more is full throttle: 0.7 gives 0, not a part throttle, and 1.2 is
    // cut to 1. A small negative such as -0.1 is already full reverse.
    const float aafCases[][2] = {{0.7f, 0.0f}, {1.2f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-0.1f, -1.0f}};
    for (const auto& afCase : aafCases)
    {
        oTruck.pComputer->m_fThrottleRequest = afCase[0];
        oTruck.pComputer->m_fSteeringRequest = 0.4f;
        // Set to 1 so that the 0 below proves the controller clears it.
        oVehicle.m_fDriftRequest = 1.0f;
        oTruck.pComputer->Manage(QelGameContext::GetInstance());
        EXPECT_EQ(oVehicle.m_fThrottle, afCase[1]) << afCase[0];
        EXPECT_EQ(oVehicle.m_fSteeringInput, 0.4f);
        EXPECT_FALSE(oVehicle.m_bSteeringReleased);
        EXPECT_EQ(oVehicle.m_fDriftRequest, 0.0f);
    }
    // The steering request is still 0.4 from the loop, so the 0 below shows that a dead engine
    // stops steering as well as throttle.
    oVehicle.m_fMotorLife = -1.0f;
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    oTruck.pComputer->Manage(QelGameContext::GetInstance());
    EXPECT_EQ(oVehicle.m_fThrottle, 0.0f) << "a dead engine";
    EXPECT_EQ(oVehicle.m_fSteeringInput, 0.0f);
    EXPECT_TRUE(oVehicle.m_bSteeringReleased);
}

TEST_F(RcVirtualControllerTest, ItWritesOnlyWhileEnabledAndTheComputerDrivesAnOfflineVehicle)
{
    DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT});
    RcVehicle& oVehicle = *oTruck.pVehicle;
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    oTruck.pComputer->SetEnabled(false);
    EXPECT_FALSE(oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]) << "the flag follows";
    oTruck.pComputer->Manage(QelGameContext::GetInstance());
    // The request is 1, so a throttle still at 0 means nothing was written.
    EXPECT_EQ(oVehicle.m_fThrottle, 0.0f);
    oTruck.pComputer->SetEnabled(true);
    oVehicle.m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    oTruck.pComputer->Manage(QelGameContext::GetInstance());
    EXPECT_EQ(oVehicle.m_fThrottle, 0.0f) << "a remote peer drives";
    // Back under AI control the same pending request goes through, so the control kind alone held
    // it back.
    oVehicle.m_eControl = VehicleControl(VehicleControl::E_CONTROL_AI);
    oTruck.pComputer->Manage(QelGameContext::GetInstance());
    EXPECT_EQ(oVehicle.m_fThrottle, 1.0f);
    oTruck.pComputer->m_bBoostRequest = true;
    oTruck.pComputer->Reset();
    EXPECT_EQ(oTruck.pComputer->GetThrottle(), 0.0f);
    EXPECT_EQ(oTruck.pComputer->GetSteering(), 0.0f);
    EXPECT_TRUE(oTruck.pComputer->IsBoostRequested()) << "a reset keeps the boost request";
}
