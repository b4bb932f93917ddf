/*
 * Builds trucks that drive under the physics and reads their motion back from the rigid body.
 * AddTruck translates a DrivingRecipe into the base world's VehicleRecipe, whose hooks add the
 * physics, controllers and gearbox, then collects the finished components in a DrivingTruck and
 * tunes its settings and wheels. The physics choice passes through a file-level pointer, and
 * player slots and input are global, so both are dealt with around each test or truck.
 */
#include "tests/Support/Racing/DrivingWorld.h"

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "tests/Support/ComponentProbe.h"

using namespace Corvane;
using Corvane::Core::Testing::AddTo;

namespace
{

// The physics the recipe asks for and both controllers, before the vehicle component reads them.
void (*s_pfnAddPhysic)(GameServices::Actor& oActor) = nullptr;

// The recipe's hook is a plain function pointer and can't carry the test's choice of physics, so
// it picks that up from s_pfnAddPhysic, which AddTruck sets just before.
void AddPhysicAndControllers(GameServices::Actor& oActor)
{
    if (s_pfnAddPhysic)
    {
        s_pfnAddPhysic(oActor);
    }
    else
    {
        AddTo<RcEngineVehiclePhysic>(oActor);
    }
    AddTo<RcHumanController>(oActor);
    AddTo<RcVirtualController>(oActor);
}

// The sample gearbox's times, its table ending at 110 km/h, or at 40 km/h after 3 s.
void AddGearBox110(GameServices::Actor& oActor)
{
    auto* pGearBox = AddTo<RcArcadeGearBox>(oActor);
    // The two lists pair up by index, km/h against seconds: 60 km/h belongs to 6 s and 110 km/h to
    // 16 s. They must keep the same length.
    pGearBox->m_vSpeed = {0.0f, 30.0f, 60.0f, 90.0f, 110.0f};
    pGearBox->m_vAcceleration = {0.0f, 2.5f, 6.0f, 11.0f, 16.0f};
    pGearBox->SetReverseMaxSpeedKmh(30.0f);
}

void AddGearBox40(GameServices::Actor& oActor)
{
    auto* pGearBox = AddTo<RcArcadeGearBox>(oActor);
    pGearBox->m_vSpeed = {0.0f, 40.0f};
    pGearBox->m_vAcceleration = {0.0f, 3.0f};
    pGearBox->SetReverseMaxSpeedKmh(30.0f);
}

// Rear-wheel drive, front steering; the drift and collision grips of a sample truck's wheels.
void TuneWheels(GameServices::Actor& oActor)
{
    for (const auto& pChild : oActor.GetChildren())
    {
        // Each child is taken to be a wheel, so this has to run before anything else is attached
        // under the truck's actor.
        RcPhysicWheel* pWheel = pChild->GetComponent<RcPhysicWheel>();
        const bool bFront = static_cast<int>(pWheel->GetAxle()) == WheelAxle::E_AXLE_FRONT;
        pWheel->m_bMotorized = !bFront;
        pWheel->m_bSteeringEnabled = bFront;
        pWheel->m_vDriftGrip = {0.3f, 0.8f};
        pWheel->m_vCollisionGrip = {0.5f, 0.5f};
    }
}

} // namespace

float DrivingTruck::GetForwardSpeed() const
{
    // The truck's nose points along its local -Y. An unturned body moving at (3, -10, 0) has a
    // forward speed of 10 and a side speed of 3; reversing gives a negative forward speed.
    return pBody->GetLinearVelocity().Dot(pBody->GetGlobalOrientation().Rotate(-Math::V_VECTOR3_Y));
}

float DrivingTruck::GetSideSpeed() const
{
    return pBody->GetLinearVelocity().Dot(pBody->GetGlobalOrientation().Rotate(Math::V_VECTOR3_X));
}

float DrivingTruck::GetUprightness() const
{
    // The z of the turned unit up axis is that cosine: 1 standing level, 0 lying on a side, -1 on
    // the roof.
    return pBody->GetGlobalOrientation().Rotate(Math::V_VECTOR3_Z).z;
}

Math::Vector3 DrivingTruck::GetPosition() const
{
    return pBody->GetGlobalPosition();
}

void DrivingWorld::SetUp()
{
    VehicleWorld::SetUp();
    FreePlayerSlots();
}

void DrivingWorld::TearDown()
{
    // Unregistering needs the actors themselves, so the slots are freed before the base world is
    // torn down.
    FreePlayerSlots();
    Input::InputManager::GetInstance().Reset();
    VehicleWorld::TearDown();
}

// A player's truck takes the first free slot: none may be held by a truck of an earlier test.
void DrivingWorld::FreePlayerSlots()
{
    for (int i = 0; i < Input::InputManager::s_iMaxPlayers; ++i)
    {
        // A free slot gives null and is passed over.
        if (GameServices::Actor* pActor = QelGameEngine::GetPlayerActor(i))
        {
            QelGameEngine::UnRegisterPlayer(*pActor);
        }
    }
}

DrivingTruck DrivingWorld::AddTruck(const char* szName, const Math::Vector3& vPosition,
                                    const DrivingRecipe& oRecipe)
{
    VehicleRecipe oVehicleRecipe;
    oVehicleRecipe.bPhysicWheels = true;
    oVehicleRecipe.iControl = oRecipe.iControl;
    oVehicleRecipe.fMass = oRecipe.fMass;
    // Set for every truck, null included, so a special physics chosen for one truck doesn't carry
    // over to the next.
    s_pfnAddPhysic = oRecipe.pfnAddPhysic;
    oVehicleRecipe.pfnAddPhysic = AddPhysicAndControllers;
    // The recipe's speed only selects one of two tables. Anything above 50 gets the one ending at
    // 110 km/h, so asking for 80 also gives 110; 50 or less gets the 40 km/h one.
    oVehicleRecipe.pfnAddGearBox = oRecipe.fTopSpeedKmh > 50.0f ? AddGearBox110 : AddGearBox40;
    DrivingTruck oTruck;
    oTruck.pVehicle = AddVehicle(szName, vPosition, oVehicleRecipe);
    GameServices::Actor& oActor = oTruck.pVehicle->GetOwner();
    oTruck.pVehicle->m_eDriftStyle = DriftStyle(oRecipe.iDriftStyle);
    oTruck.pPhysic = oActor.GetComponent<RcEngineVehiclePhysic>();
    oTruck.pSettings = oActor.GetComponent<RcVehiclePhysicSettings>();
    oTruck.pComputer = oActor.GetComponent<RcVirtualController>();
    oTruck.pPlayer = oActor.GetComponent<RcHumanController>();
    oTruck.pBody = oActor.GetComponent<GameServices::RigidBody>()->GetPhysicActor(0);
    // Tuning comes after AddVehicle because the settings and wheels exist only then, and it
    // replaces whatever values they were built with.
    TuneSettings(*oTruck.pSettings);
    TuneWheels(oActor);
    return oTruck;
}

void DrivingWorld::TuneSettings(RcVehiclePhysicSettings& oSettings)
{
    oSettings.m_fStickAccel = 5.0f;
    oSettings.m_fAirStickAccel = 10.0f;
    oSettings.m_fAntiRollSpring = 20.0f;
    oSettings.m_fAntiPitchSpring = 20.0f;
    oSettings.m_fAntiSpinSpring = 2000.0f;
    oSettings.m_fAntiSpinStartAngle = 10.0f;
    oSettings.m_fAntiSwayBars = 10.0f;
    oSettings.m_fSideSlip = 0.0f;
    oSettings.m_fAiSideGripScaling = 1.0f;
    oSettings.m_fCollisionGripDelay = 0.5f;
    oSettings.m_fDriftStartRatio = 0.15f;
    oSettings.m_fDriftRecoveryRatio = 0.1f;
    oSettings.m_fDriftRecoveryDelay = 0.5f;
    oSettings.m_fDriftBrakeQuantity = 0.5f;
    oSettings.m_fBrakeHandbrakeDriftRatio = 0.5f;
    oSettings.m_fDriftRatioMin = 2.0f;
    oSettings.m_fDriftRatioMax = 8.0f;
    oSettings.m_vGroundAngularDamping = {1.0f, 1.0f, 1.0f};
    oSettings.m_vAirAngularDamping = {0.5f, 0.5f, 0.5f};
    oSettings.m_vGroundLinearDamping = {2.0f, 0.0f, 0.0f};
    oSettings.m_vGroundLinearDampingMax = {4.0f, 0.0f, 0.0f};
    oSettings.m_fGroundLinearDampingSpeedMax = 130.0f;
    // These three lists share one index per surface: the first has a limit of 300, full grip and
    // no noise, the second a limit of 80, 0.7 of the grip and a noise of 1.
    oSettings.m_vSurfaceMaxSpeed = {300.0f, 80.0f};
    oSettings.m_vSurfaceGripFactor = {1.0f, 0.7f};
    oSettings.m_vSurfaceNoise = {0.0f, 1.0f};
}
