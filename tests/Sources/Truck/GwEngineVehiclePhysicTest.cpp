#include "Sources/Truck/GwEngineVehiclePhysic.h"

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"

#include "tests/Support/Racing/DrivingWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Corvane::Core::Testing::AddTo;

namespace
{

void AddTruckPhysic(GameServices::Actor& oActor)
{
    AddTo<GwEngineVehiclePhysic>(oActor);
}

class GwEngineVehiclePhysicTest : public DrivingWorld
{
protected:
    DrivingTruck AddTruck(const char* szName, const Math::Vector3& vPosition, DrivingRecipe oRecipe = {})
    {
        oRecipe.pfnAddPhysic = AddTruckPhysic;
        return DrivingWorld::AddTruck(szName, vPosition, oRecipe);
    }

    // Full throttle for 6 s, then full steering for 3 s: the largest roll (radians) and the yaw rate at the
    // end (rad/s).
    void DriveHardTurn(DrivingTruck& oTruck, float& fLargestRoll, float& fYawRate)
    {
        oTruck.pComputer->m_fThrottleRequest = 1.0f;
        RunFrames(6 * 60);
        oTruck.pComputer->m_fSteeringRequest = 1.0f;
        fLargestRoll = 0.0f;
        for (int i = 0; i < 3 * 60; ++i)
        {
            RunFrames(1);
            const Math::Vector3 vSide = oTruck.pBody->GetGlobalOrientation().Rotate(Math::V_VECTOR3_X);
            fLargestRoll = std::max(fLargestRoll, std::asin(std::fabs(vSide.z)));
        }
        fYawRate = oTruck.pBody->GetAngularVelocity().z;
    }

    // Holds the accelerate event until the truck passes fKmh (at most 20 s).
    void AccelerateTo(DrivingTruck& oTruck, float fKmh)
    {
        Input::InputManager::GetInstance().PressEvent(RcHumanController::s_iAccelerateEvent, Player(oTruck));
        for (int i = 0; i < 20 * 60 && oTruck.GetForwardSpeed() * 3.6f < fKmh; ++i)
        {
            RunFrames(1);
        }
        Input::InputManager::GetInstance().ReleaseEvent(RcHumanController::s_iAccelerateEvent,
                                                        Player(oTruck));
    }

    static int Player(const DrivingTruck& oTruck) { return oTruck.pVehicle->m_uPlayerIndex; }
};

} // namespace

// Wheelbase 4 m, gravity 9.81, a turning radius of 25 m: at 20 m/s the lean is cut to the maximum incline
// and the centre of mass takes the rest; at 8 m/s the whole lean is allowed. Right-side contact mirrors it.
TEST_F(GwEngineVehiclePhysicTest, TheWallRideLeansWithinTheMaximumInclineAndSwingsTheCentreOfMassByTheCut)
{
    struct Case
    {
        int iSide;
        float fSpeed;
        float fMaxIncline;
        float fLean;
        float fCut;
    };
    const Case aCases[] = {
        {1, 20.0f, 30.0f, 0.5236f, 0.9845f}, {-1, 20.0f, 30.0f, -0.5236f, -0.9845f},
        {1, 8.0f, 30.0f, 1.1962f, 0.0f},     {1, 20.0f, 0.0f, 0.0f, 1.5079f},
        {-1, 20.0f, 0.0f, 0.0f, 1.5079f},    {0, 20.0f, 30.0f, 0.0f, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        float fCut = 0.0f;
        const float fLean = GwEngineVehiclePhysic::GetWallRideLean(oCase.iSide, 4.0f, oCase.fSpeed, 25.0f,
                                                                   9.81f, oCase.fMaxIncline, fCut);
        EXPECT_NEAR(fLean, oCase.fLean, 1e-3f)
            << oCase.iSide << " " << oCase.fSpeed << " " << oCase.fMaxIncline;
        EXPECT_NEAR(fCut, oCase.fCut, 1e-3f)
            << oCase.iSide << " " << oCase.fSpeed << " " << oCase.fMaxIncline;
    }
}

TEST_F(GwEngineVehiclePhysicTest, WheelsOnTheLeftWallSwingTheCentreOfMassAndFlatGroundPutsItBack)
{
    DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT});
    GameServices::RigidBody* pBody = oTruck.pVehicle->m_pRigidBody;
    pBody->SetCenterOfMassOffset({0.0f, 0.0f, -0.3f});
    oTruck.pPhysic->m_vBaseCenterOfMass = {0.0f, 0.0f, -0.3f};
    RunFrames(20);
    oTruck.pBody->SetLinearVelocity({0.0f, -20.0f, 0.0f});
    RcPhysicWheel& oLeft = *oTruck.pPhysic->m_apWheels[0];
    oTruck.pPhysic->m_apWheels[0]->m_bOnObstacle = true;
    oTruck.pPhysic->AfterPhysicsStep(QelGameContext::GetInstance(), FRAME);
    const Math::Vector3 vSwung = pBody->GetCenterOfMassOffset();
    const float fRadius = oTruck.pVehicle->m_pCarac->GetTurningRadius(20.0f);
    float fCut = 0.0f;
    GwEngineVehiclePhysic::GetWallRideLean(1, oTruck.pPhysic->GetWheelBase(),
                                           -oTruck.pBody->GetLinearVelocity().y, fRadius, 9.81f, 30.0f, fCut);
    const Math::Vector3 vExpected = Math::Quaternion(-Math::V_VECTOR3_Y, -fCut).Rotate({0.0f, 0.0f, -0.3f});
    EXPECT_NEAR(vSwung.x, vExpected.x, 1e-3f);
    EXPECT_NEAR(vSwung.z, vExpected.z, 1e-3f);
    EXPECT_NE(vSwung.x, 0.0f);
    oLeft.m_bOnObstacle = false;
    oTruck.pPhysic->AfterPhysicsStep(QelGameContext::GetInstance(), FRAME);
    EXPECT_EQ(pBody->GetCenterOfMassOffset(), Math::Vector3(0.0f, 0.0f, -0.3f));
}

TEST_F(GwEngineVehiclePhysicTest, TheTruckReachesItsTopSpeedUprightAndStraightForTheComputerAndThePlayer)
{
    for (int iControl : {VehicleControl::E_CONTROL_AI, VehicleControl::E_CONTROL_HUMAN})
    {
        TearDown();
        SetUp();
        DrivingRecipe oRecipe;
        oRecipe.iControl = iControl;
        DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT}, oRecipe);
        oTruck.pComputer->m_fThrottleRequest = 1.0f;
        Input::InputManager::GetInstance().PressEvent(RcHumanController::s_iAccelerateEvent, Player(oTruck));
        float fLowestUp = 1.0f;
        for (int i = 0; i < 25 * 60; ++i)
        {
            RunFrames(1);
            fLowestUp = std::min(fLowestUp, oTruck.GetUprightness());
        }
        EXPECT_NEAR(oTruck.GetForwardSpeed() * 3.6f, 110.0f, 110.0f * 0.05f) << iControl;
        EXPECT_GT(fLowestUp, std::cos(11.0f * Math::PI / 180.0f)) << iControl;
        EXPECT_LT(std::fabs(oTruck.GetPosition().x), 0.5f) << iControl;
    }
}

// The truck's bars push along the world's Y axis, not along the suspension: in a hard turn they hardly
// lessen the roll, which bars along Z nearly halve, and they slow the yaw instead.
TEST_F(GwEngineVehiclePhysicTest, TheTrucksAntiSwayBarsActOnTheYawMoreThanOnTheRoll)
{
    float afRoll[3] = {};
    float afYaw[3] = {};
    for (int iCase = 0; iCase < 3; ++iCase)
    {
        TearDown();
        SetUp();
        DrivingTruck oTruck = iCase < 2 ? AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT})
                                        : DrivingWorld::AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
        oTruck.pSettings->m_fAntiSwayBars = iCase == 0 ? 0.0f : 10.0f;
        DriveHardTurn(oTruck, afRoll[iCase], afYaw[iCase]);
    }
    EXPECT_GT(afRoll[1], 0.85f * afRoll[0]) << "the truck's bars";
    EXPECT_LT(afRoll[2], 0.7f * afRoll[0]) << "bars along the suspension";
    EXPECT_LT(afYaw[1], 0.95f * afYaw[0]);
    EXPECT_NEAR(afYaw[2], afYaw[0], 0.02f * afYaw[0]);
}

// At 60 km/h, full steering with the brake held: the drift starts as the slide passes the start ratio and
// every wheel grips with its drift grip; released, the drift ends once the per-wheel timer has run the
// recovery delay (a quarter of it for four wheels). The computer never drifts in this style.
TEST_F(GwEngineVehiclePhysicTest, TheArcadeDriftLatchesOnTheBrakeAndEndsAfterTheRecoveryDelay)
{
    DrivingRecipe oRecipe;
    oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
    oRecipe.iDriftStyle = DriftStyle::E_DRIFT_ARCADE;
    DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT}, oRecipe);
    // Tuned to the slide this truck reaches on the plane.
    oTruck.pSettings->m_fDriftStartRatio = 0.03f;
    oTruck.pSettings->m_fDriftRecoveryRatio = 0.02f;
    AccelerateTo(oTruck, 60.0f);
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    oInput.PressEvent(RcHumanController::s_iSteerRightEvent, Player(oTruck));
    oInput.PressEvent(RcHumanController::s_iBrakeEvent, Player(oTruck));
    int iFrames = 0;
    float fRatio = 0.0f;
    while (oTruck.pVehicle->m_fDriftRequest == 0.0f && iFrames++ < 120)
    {
        fRatio = std::fabs(oTruck.GetSideSpeed() / oTruck.GetForwardSpeed());
        RunFrames(1);
    }
    ASSERT_EQ(oTruck.pVehicle->m_fDriftRequest, 1.0f);
    EXPECT_GT(std::fabs(oTruck.GetSideSpeed() / oTruck.GetForwardSpeed()), 0.03f);
    EXPECT_LE(fRatio, 0.03f) << "not before";
    for (unsigned int i = 0; i < oTruck.pPhysic->m_nWheelCount; ++i)
    {
        EXPECT_EQ(oTruck.pPhysic->m_apWheels[i]->m_fLatGrip, oTruck.pPhysic->m_apWheels[i]->m_vDriftGrip.x);
    }
    RunFrames(30);
    EXPECT_EQ(oTruck.pVehicle->m_fDriftRequest, 1.0f) << "held while the brake is";
    oInput.ReleaseEvent(RcHumanController::s_iBrakeEvent, Player(oTruck));
    oInput.ReleaseEvent(RcHumanController::s_iSteerRightEvent, Player(oTruck));
    iFrames = 0;
    while (oTruck.pVehicle->m_fDriftRequest != 0.0f && iFrames++ < 120)
    {
        RunFrames(1);
    }
    EXPECT_EQ(oTruck.pVehicle->m_fDriftRequest, 0.0f);
    const int iDelayFrames =
        static_cast<int>(std::ceil(oTruck.pSettings->m_fDriftRecoveryDelay / 4.0f / FRAME));
    EXPECT_GE(iFrames, iDelayFrames - 1);
    EXPECT_LT(iFrames, 3 * iDelayFrames);

    oTruck.pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = true;
    oTruck.pVehicle->m_fDriftRequest = 1.0f;
    oTruck.pPhysic->AfterPhysicsStep(QelGameContext::GetInstance(), FRAME);
    EXPECT_EQ(oTruck.pVehicle->m_fDriftRequest, 0.0f) << "the computer's request";
}

// The player's inputs as an input script gives them, frame by frame: the same schedule twice ends bit for
// bit alike after 30 s.
TEST_F(GwEngineVehiclePhysicTest, ThePlayersSameInputsTwiceDriveTheSameBitForBit)
{
    struct Press
    {
        int iFrame;
        int iEvent;
        bool bDown;
        float fValue;
    };
    const Press aSchedule[] = {
        {1, RcHumanController::s_iAccelerateEvent, true, 1.0f},
        {300, RcHumanController::s_iSteeringAxisEvent, true, 0.6f},
        {420, RcHumanController::s_iSteeringAxisEvent, false, 0.0f},
        {600, RcHumanController::s_iBrakeEvent, true, 1.0f},
        {660, RcHumanController::s_iBrakeEvent, false, 0.0f},
        {700, RcHumanController::s_iSteerLeftEvent, true, 1.0f},
        {1000, RcHumanController::s_iSteerLeftEvent, false, 0.0f},
    };
    Math::Vector3 avEnd[2];
    for (Math::Vector3& vEnd : avEnd)
    {
        TearDown();
        SetUp();
        DrivingRecipe oRecipe;
        oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
        DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT}, oRecipe);
        Input::InputManager& oInput = Input::InputManager::GetInstance();
        for (int iFrame = 1; iFrame <= 30 * 60; ++iFrame)
        {
            for (const Press& oPress : aSchedule)
            {
                if (oPress.iFrame == iFrame)
                {
                    oPress.bDown ? oInput.PressEvent(oPress.iEvent, Player(oTruck), oPress.fValue)
                                 : oInput.ReleaseEvent(oPress.iEvent, Player(oTruck));
                }
            }
            RunFrames(1);
        }
        vEnd = oTruck.GetPosition();
        EXPECT_GT(vEnd.Length(), 100.0f) << "it drove";
    }
    EXPECT_EQ(avEnd[0].x, avEnd[1].x);
    EXPECT_EQ(avEnd[0].y, avEnd[1].y);
    EXPECT_EQ(avEnd[0].z, avEnd[1].z);
}

// The truck's grip pass differs from the general one twice: a drift takes the drift grip outright where the
// general pass blends by the drift factor, and a wheel on ground no surface entry names keeps the factor of
// the wheel before it where the general pass starts each wheel at 1. The rest is shared.
TEST_F(GwEngineVehiclePhysicTest, TheTrucksGripPassTakesTheDriftGripOutrightAndCarriesTheGroundFactor)
{
    DrivingTruck aTrucks[2] = {AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT}),
                               DrivingWorld::AddTruck("Car", {20.0f, 0.0f, START_HEIGHT})};
    RunFrames(30);
    for (DrivingTruck& oTruck : aTrucks)
    {
        oTruck.pVehicle->m_eDriftStyle = DriftStyle(DriftStyle::E_DRIFT_BRAKE_HANDBRAKE);
        oTruck.pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
        oTruck.pVehicle->m_fDriftRequest = 0.4f;
        oTruck.pVehicle->m_fThrottle = 0.5f;
        RcPhysicWheel* const* apWheels = oTruck.pPhysic->GetWheels();
        apWheels[0]->m_uSurfaceFlags = oTruck.pSettings->m_auSurfaceFlags[1]; // sand: factor 0.7
        apWheels[1]->m_uSurfaceFlags = 0x80000000u;                           // no entry
        oTruck.pPhysic->AfterPhysicsStep(QelGameContext::GetInstance(), FRAME);
    }
    const RcPhysicWheel& oTruckWheel = *aTrucks[0].pPhysic->GetWheels()[1];
    const RcPhysicWheel& oCarWheel = *aTrucks[1].pPhysic->GetWheels()[1];
    EXPECT_FLOAT_EQ(oTruckWheel.m_fLatGrip, 0.3f * 0.7f) << "drift grip, the sand's factor carried";
    EXPECT_FLOAT_EQ(oCarWheel.m_fLatGrip, 1.0f + (0.3f - 1.0f) * 0.4f) << "blended, factor 1";
    EXPECT_EQ(oTruckWheel.m_fLongGrip, 0.0f) << "a front wheel coasting rolls freely";
    EXPECT_FLOAT_EQ(aTrucks[0].pPhysic->GetWheels()[2]->m_fLongGrip, 0.8f) << "a driven rear wheel";
    EXPECT_EQ(oTruckWheel.m_fBrake, 0.4f);
    EXPECT_EQ(aTrucks[0].pPhysic->GetWheels()[0]->m_fGroundNoise, 1.0f) << "the sand's noise";
    EXPECT_EQ(oTruckWheel.m_fGroundNoise, 0.0f);

    // Right after a touch of another vehicle both passes give the collision grip, drift or not.
    const float afGroundFactor[2] = {0.7f, 1.0f};
    for (int i = 0; i < 2; ++i)
    {
        DrivingTruck& oTruck = aTrucks[i];
        oTruck.pPhysic->m_fTimeSinceCollision = 0.0f;
        oTruck.pVehicle->m_fThrottle = -0.5f;
        oTruck.pPhysic->AfterPhysicsStep(QelGameContext::GetInstance(), FRAME);
        const RcPhysicWheel& oWheel = *oTruck.pPhysic->GetWheels()[3];
        EXPECT_FLOAT_EQ(oWheel.m_fLatGrip, oWheel.m_vCollisionGrip.x);
        EXPECT_FLOAT_EQ(oTruck.pPhysic->GetWheels()[1]->m_fLongGrip,
                        oTruck.pPhysic->GetWheels()[1]->m_vCollisionGrip.y * afGroundFactor[i])
            << "braking, every wheel grips";
    }
}

TEST_F(GwEngineVehiclePhysicTest, TheDebugDisplayMeasuresTheTurningRadius)
{
    DrivingTruck oTruck = AddTruck("Truck", {0.0f, 0.0f, START_HEIGHT});
    auto* pPhysic = static_cast<GwEngineVehiclePhysic*>(oTruck.pPhysic);
    oTruck.pSettings->m_bDebugInfo = true;
    RunFrames(30);
    EXPECT_EQ(pPhysic->m_fMeasuredRadius, GwEngineVehiclePhysic::s_fStraightRadius) << "standing";
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    RunFrames(120);
    oTruck.pComputer->m_fSteeringRequest = 1.0f;
    RunFrames(180);
    const float fYaw = oTruck.pBody->GetAngularVelocity().z;
    EXPECT_NEAR(pPhysic->m_fMeasuredRadius, oTruck.GetForwardSpeed() / fYaw,
                0.05f * std::fabs(pPhysic->m_fMeasuredRadius));
    EXPECT_LT(std::fabs(pPhysic->m_fMeasuredRadius), 100.0f);
}
