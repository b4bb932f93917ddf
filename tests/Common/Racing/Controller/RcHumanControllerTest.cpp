/*
 * Presses input events for one human-driven truck, runs its controller for a single step and reads
 * back the throttle, steering and drift request left on the vehicle. The fixture sends each event
 * under the truck's own player index and calls the controller directly, so no simulation frame
 * comes between a value set by hand and the check on it. Events stay held until released, which
 * lets one test carry a pressed pedal across several steps. The vehicle's AI-driving flag and the
 * developer menu decide whether the player's input reaches the vehicle.
 */
#include "Common/Racing/Controller/RcHumanController.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/Racing/DrivingWorld.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class RcHumanControllerTest : public DrivingWorld
{
protected:
    void SetUp() override
    {
        DrivingWorld::SetUp();
        DrivingRecipe oRecipe;
        oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
        m_oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT}, oRecipe);
        // Pedals and steering count only on the ground, so the truck gets 20 frames from its start
        // height before a test presses anything.
        RunFrames(20);
    }

    void TearDown() override
    {
        // The menu switch is global and blocks the player's input, so it is cleared here, even
        // after a test that stopped at a failed assertion.
        Core::MenuDebug::SetEnabled(false);
        DrivingWorld::TearDown();
    }

    void Press(int iEvent, float fValue = 1.0f)
    {
        Input::InputManager::GetInstance().PressEvent(iEvent, m_oTruck.pVehicle->m_uPlayerIndex, fValue);
    }
    void Release(int iEvent)
    {
        Input::InputManager::GetInstance().ReleaseEvent(iEvent, m_oTruck.pVehicle->m_uPlayerIndex);
    }
    // Steps the controller alone: the vehicle is not simulated, so a speed or throttle written
    // just before is what it finds.
    void Manage() { m_oTruck.pPlayer->Manage(QelGameContext::GetInstance()); }

    DrivingTruck m_oTruck;
};

} // namespace

TEST_F(RcHumanControllerTest, ThrottleInputsWithinATenthCountAsNone)
{
    RcVehicle& oVehicle = *m_oTruck.pVehicle;
    ASSERT_FALSE(oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]);
    struct Case
    {
        int iEvent;
        float fValue;
        float fThrottle;
    };
    // The limit itself counts as none, and a value past it is not rescaled: 0.11 gives 0.11, not
    // 0.01. The brake gives the same amounts with a negative sign.
    const Case aCases[] = {
        {RcHumanController::s_iAccelerateEvent, 0.1f, 0.0f},
        {RcHumanController::s_iAccelerateEvent, 0.11f, 0.11f},
        {RcHumanController::s_iBrakeEvent, 0.1f, 0.0f},
        {RcHumanController::s_iBrakeEvent, 0.11f, -0.11f},
        {RcHumanController::s_iAccelerateEvent, 1.0f, 1.0f},
    };
    for (const Case& oCase : aCases)
    {
        Press(oCase.iEvent, oCase.fValue);
        Manage();
        EXPECT_FLOAT_EQ(oVehicle.m_fThrottle, oCase.fThrottle) << oCase.iEvent << " " << oCase.fValue;
        // Without this the accelerator would still be held when the brake cases run.
        Release(oCase.iEvent);
    }
}

TEST_F(RcHumanControllerTest, SteeringComesFromTheAxisElseTheTwoSteeringEventsAndReachesTheVehicleNegated)
{
    RcVehicle& oVehicle = *m_oTruck.pVehicle;
    Press(RcHumanController::s_iSteerRightEvent);
    Manage();
    EXPECT_EQ(oVehicle.m_fSteeringInput, -1.0f);
    EXPECT_FALSE(oVehicle.m_bSteeringReleased);
    // The right steering event is still held and alone would give -1, so 0.5 can only come from
    // the axis.
    Press(RcHumanController::s_iSteeringAxisEvent, -0.5f);
    Manage();
    EXPECT_EQ(oVehicle.m_fSteeringInput, 0.5f) << "the axis first";
    Release(RcHumanController::s_iSteeringAxisEvent);
    Release(RcHumanController::s_iSteerRightEvent);
    Manage();
    EXPECT_EQ(oVehicle.m_fSteeringInput, 0.0f);
    EXPECT_TRUE(oVehicle.m_bSteeringReleased);
}

TEST_F(RcHumanControllerTest, InTheAirNeitherPedalNorSteeringCounts)
{
    m_oTruck.pVehicle->Teleport({0.0f, 0.0f, 20.0f}, Math::Quaternion());
    // The ground state is checked after these frames, since the test means nothing if the truck
    // still counts as grounded.
    RunFrames(2);
    ASSERT_FALSE(m_oTruck.pVehicle->IsOnGround());
    Press(RcHumanController::s_iAccelerateEvent);
    Press(RcHumanController::s_iSteerLeftEvent);
    Manage();
    EXPECT_EQ(m_oTruck.pVehicle->m_fThrottle, 0.0f);
    EXPECT_EQ(m_oTruck.pVehicle->m_fSteeringInput, 0.0f);
    EXPECT_TRUE(m_oTruck.pVehicle->m_bSteeringReleased);
}

// The drift styles' rules for the two pedals and the handbrake, at the vehicle's driving speed.
TEST_F(RcHumanControllerTest, TheDriftStylesTurnTheBrakesIntoDriftAndBraking)
{
    RcVehicle& oVehicle = *m_oTruck.pVehicle;
    m_oTruck.pSettings->m_fDriftBrakeQuantity = 0.5f;
    m_oTruck.pSettings->m_fBrakeHandbrakeDriftRatio = 0.4f;
    struct Case
    {
        int iStyle;
        float fSpeed; // m/s
        bool bAccelerate;
        bool bBrake;
        bool bHandbrake;
        float fThrottle;
        float fDrift;
    };
    // With both pedals down the brake wins. Drift from a brake needs speed: in the last style the
    // brake alone at 6 m/s asks for the 0.4 ratio, at 4 m/s for none. The handbrake's half
    // throttle opposes the motion, so it is -0.5 at 6 m/s and 0.5 at -6 m/s; near standstill, at
    // 0.1 either way, it has no effect and the accelerator gives its full 1.
    const Case aCases[] = {
        {DriftStyle::E_DRIFT_NONE, 6.0f, true, true, false, -1.0f, 0.0f},
        {DriftStyle::E_DRIFT_ARCADE, 6.0f, true, true, false, -1.0f, 0.5f},
        {DriftStyle::E_DRIFT_BRAKE, 6.0f, true, true, false, -0.5f, 1.0f},
        {DriftStyle::E_DRIFT_BRAKE, 4.0f, false, true, false, -0.5f, 0.0f},
        {DriftStyle::E_DRIFT_BRAKE, 0.1f, false, true, false, -1.0f, 0.0f},
        {DriftStyle::E_DRIFT_HANDBRAKE, 6.0f, true, false, true, -0.5f, 1.0f},
        {DriftStyle::E_DRIFT_HANDBRAKE, -6.0f, false, false, true, 0.5f, 1.0f},
        {DriftStyle::E_DRIFT_HANDBRAKE, 0.1f, true, false, true, 1.0f, 0.0f},
        {DriftStyle::E_DRIFT_HANDBRAKE, -0.1f, true, false, true, 1.0f, 0.0f},
        {DriftStyle::E_DRIFT_BRAKE_HANDBRAKE, 6.0f, false, true, false, -1.0f, 0.4f},
        {DriftStyle::E_DRIFT_BRAKE_HANDBRAKE, 4.0f, false, true, false, -1.0f, 0.0f},
        {DriftStyle::E_DRIFT_BRAKE_HANDBRAKE, 6.0f, true, false, true, -0.5f, 1.0f},
    };
    for (const Case& oCase : aCases)
    {
        oVehicle.m_eDriftStyle = DriftStyle(oCase.iStyle);
        oVehicle.m_fSpeed = oCase.fSpeed;
        // A starting value that differs from 0, 0.4 and 1 shows that the controller wrote the
        // request in the rows expecting those.
        oVehicle.m_fDriftRequest = 0.5f;
        // Every row sets all three inputs, pressed or released, so nothing held in the row before
        // leaks into it.
        oCase.bAccelerate ? Press(RcHumanController::s_iAccelerateEvent)
                          : Release(RcHumanController::s_iAccelerateEvent);
        oCase.bBrake ? Press(RcHumanController::s_iBrakeEvent) : Release(RcHumanController::s_iBrakeEvent);
        oCase.bHandbrake ? Press(RcHumanController::s_iHandbrakeEvent)
                         : Release(RcHumanController::s_iHandbrakeEvent);
        Manage();
        EXPECT_EQ(oVehicle.m_fThrottle, oCase.fThrottle) << oCase.iStyle << " at " << oCase.fSpeed;
        EXPECT_EQ(oVehicle.m_fDriftRequest, oCase.fDrift) << oCase.iStyle << " at " << oCase.fSpeed;
    }
}

TEST_F(RcHumanControllerTest, AtTheFinishTheComputerTakesOverAndGivesBackOnRequest)
{
    RcVehicle& oVehicle = *m_oTruck.pVehicle;
    oVehicle.DispatchEvent(E_VEHICLE_EVENT_RACE_FINISHED, &oVehicle);
    EXPECT_FALSE(m_oTruck.pPlayer->IsEnabled());
    EXPECT_TRUE(oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]);
    Press(RcHumanController::s_iAccelerateEvent);
    // The held accelerator would write 1 and no input 0, so 0.25 survives only if nothing is
    // written.
    oVehicle.m_fThrottle = 0.25f;
    Manage();
    EXPECT_EQ(oVehicle.m_fThrottle, 0.25f) << "the player writes nothing";
    m_oTruck.pPlayer->SetAutoPilot(false);
    EXPECT_FALSE(oVehicle.m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]);
    // The accelerator has been held since before the hand-over, so the first step after it gives
    // full throttle.
    Manage();
    EXPECT_EQ(oVehicle.m_fThrottle, 1.0f);
    Core::MenuDebug::SetEnabled(true);
    oVehicle.m_fThrottle = 0.25f;
    Manage();
    EXPECT_EQ(oVehicle.m_fThrottle, 0.25f) << "nothing while the developer menu is open";
}
