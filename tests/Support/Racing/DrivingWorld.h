#pragma once
// The world the driving tests run in: the vehicle world's "$GROUND" plane with trucks that really drive,
// built like the sample truck (the general vehicle physics or the one the recipe adds, the physics settings a
// truck is tuned with, four physic wheels with the rear ones driven, characteristics, a table gearbox, the
// computer's and the player's controllers). Frames run as the engine runs them, at 1/60 s.

#include "tests/Support/Racing/VehicleFixture.h"

class RcEngineVehiclePhysic;
class RcHumanController;
class RcVirtualController;

namespace Corvane::Physics
{
class Actor;
}

// How AddTruck builds a truck.
struct DrivingRecipe
{
    // Adds the vehicle physics; the general one when null.
    void (*pfnAddPhysic)(Corvane::GameServices::Actor& oActor) = nullptr;
    float fTopSpeedKmh = 110.0f;
    // kg. The wheels push the body by the speed their drive is ahead of the ground as an impulse (N s), so a
    // truck's acceleration falls with its mass: at 400 kg it follows the gearbox within a few seconds.
    float fMass = 400.0f;
    int iControl = VehicleControl::E_CONTROL_AI;
    int iDriftStyle = DriftStyle::E_DRIFT_HANDBRAKE;
};

// A driving truck's components.
struct DrivingTruck
{
    RcVehicle* pVehicle = nullptr;
    RcEngineVehiclePhysic* pPhysic = nullptr;
    RcVehiclePhysicSettings* pSettings = nullptr;
    RcVirtualController* pComputer = nullptr;
    RcHumanController* pPlayer = nullptr;
    Corvane::Physics::Actor* pBody = nullptr;

    float GetForwardSpeed() const; // m/s along the body's heading
    float GetSideSpeed() const;    // m/s along the body's +X axis
    // The cosine of the angle between the body's up axis and the world's.
    float GetUprightness() const;
    Corvane::Math::Vector3 GetPosition() const;
};

class DrivingWorld : public VehicleWorld
{
protected:
    // The wheels' anchors are 1 m below the body's origin: at this height the truck stands on them.
    static constexpr float START_HEIGHT = 0.9f;

    void SetUp() override;
    void TearDown() override;

    // A truck standing at vPosition (heading -Y), started in the level, its wheels settled; the computer
    // drives it unless the recipe makes it a player's.
    DrivingTruck AddTruck(const char* szName, const Corvane::Math::Vector3& vPosition,
                          const DrivingRecipe& oRecipe = {});
    // The settings a sample truck is tuned with.
    static void TuneSettings(RcVehiclePhysicSettings& oSettings);

private:
    static void FreePlayerSlots();
};
