// The driving figure: one truck of the sample's make (vehicle, characteristics, table gearbox, the
// computer's controller, the vehicle physics with its settings, four physic wheels) driving on a "$GROUND"
// plane for 60 s of game time at full throttle and a steady turn, each frame one physics step as the engine
// runs it. The figure is the time of one frame of that truck: its Manage, its physics step and the step's
// two slots for the truck and its wheels.

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "tools/benchmarks/BenchEngine.h"

#include <benchmark/benchmark.h>

#include <sstream>

using namespace Corvane;

namespace
{

// 60 s at 60 frames per second, 3600 frames in all; it must agree with the 1/60 s given to
// RunFrame.
constexpr int FRAMES = 60 * 60;

// Appends one child actor with a single wheel component. The trailing comma is legal in a Lua
// table, so the last wheel needs no special case.
void WriteWheel(std::ostringstream& oLevel, const char* szName, float fX, float fY, const char* szSide,
                const char* szAxle, bool bMotorized)
{
    // The flag is written as the words true and false because a stream would print 1 or 0, and Lua
    // treats both numbers as true. Wheel_FL gets the offset {-1, -2, -1}.
    oLevel << "      { Name = '" << szName
           << "', Components = { { Class = 'RcGenericPhysicWheel', Properties = {"
           << " ['Side'] = '" << szSide << "', ['Axle'] = '" << szAxle
           << "', ['Motorized'] = " << (bMotorized ? "true" : "false") << ", ['Offset'] = {" << fX << ", "
           << fY << ", -1}, ['Radius'] = 0.5, ['Suspension spring'] = 20, ['Suspension damping'] = 3,"
           << " ['Suspension max compression'] = 0.3, ['Normal grip'] = {1, 1}, ['Drift grip'] = {0.6, 0.8},"
           << " ['Collision grip'] = {0.5, 0.5} } } } },\n";
}

// Builds the level as Lua source. The truck has to stay the last root actor, because the benchmark
// finds it by position; the wheels are its children and so do not count as root actors.
std::string DriveLevel()
{
    std::ostringstream oLevel;
    // Lists that belong together have equal lengths: four reference speeds with four turning
    // radii, and five gearbox speeds with five accelerations. Change them in pairs.
    oLevel
        << "Actors = {\n"
        << "  { Name = 'Ground', Components = { { Class = 'RigidBody', Properties = { ['Material'] = "
           "'$GROUND',"
        << " ['Shapes'] = { { Type = 'Plane', Normal = {0, 0, 1}, Distance = 0 } } } } } },\n"
        << "  { Name = 'Truck', Position = {0, 0, 0.9}, Components = {\n"
        << "      { Class = 'Mesh', Properties = { ['Model'] = 'Body' } },\n"
        << "      { Class = 'RigidBody', Properties = { ['Mass'] = 400, ['Collision group'] = 2,"
        << " ['Shapes'] = { { Type = 'Box', Size = {2.5, 6, 1.5} } } } },\n"
        << "      { Class = 'RcEngineVehiclePhysic' },\n"
        << "      { Class = 'RcVirtualController' },\n"
        << "      { Class = 'RcVehiclePhysicSettings', Properties = { ['Mass size'] = {2.5, 7, 3},"
        << " ['Grip scaling'] = 1, ['Grip max normal force ration'] = 2, ['Stability control'] = 0.5,"
        << " ['Stick to ground acceleration (m.s-2)'] = 5, ['Air stick to ground acceleration (m.s-2)'] = 10,"
        << " ['Anti roll spring'] = 20, ['Anti pitch spring'] = 20, ['Anti spin spring'] = 2000,"
        << " ['Anti spin start angle'] = 10, ['Anti sway bars'] = 10, ['Ai side grip scaling'] = 1,"
        << " ['Collision grip delay'] = 0.5, ['Ground angular damping'] = {1, 1, 1},"
        << " ['Ground linear damping'] = {2, 0, 0}, ['Ground linear damping max'] = {4, 0, 0},"
        << " ['Ground linear damping max speed'] = 130, ['Surface Id'] = { '$GROUND', '$SAND' } } },\n"
        << "      { Class = 'RcVehicleCarac', Properties = { ['Braking time from top speed'] = 3,"
        << " ['Deceleration time from top speed'] = 10, ['TimeToMaxSteering'] = 0.3,"
        << " ['TimeToResetSteering'] = 0.2, ['SpeedRef'] = {0, 40, 80, 130}, ['TurningRadius'] = {5, 14, 35, "
           "70} } },\n"
        << "      { Class = 'RcArcadeGearBox', Properties = { ['Speed'] = {0, 30, 60, 90, 110},"
        << " ['Acceleration'] = {0, 2.5, 6, 11, 16} } },\n"
        << "      { Class = 'RcVehicle', Properties = { ['Control'] = 'AI', ['PhysicBox Dimemsion'] = {2.4, "
           "6.5, 2.6},"
        << " ['PhysicBox Offset'] = {0, 0, 1.3} } } },\n    Children = {\n";
    // The front axle is at y = -2 and the rear at y = 2, so the truck faces negative y. Only the
    // rear wheels are motorized.
    WriteWheel(oLevel, "Wheel_FL", -1.0f, -2.0f, "Left", "Front", false);
    WriteWheel(oLevel, "Wheel_FR", 1.0f, -2.0f, "Right", "Front", false);
    WriteWheel(oLevel, "Wheel_RL", -1.0f, 2.0f, "Left", "Rear", true);
    WriteWheel(oLevel, "Wheel_RR", 1.0f, 2.0f, "Right", "Rear", true);
    // Closes the Children list and the truck, then the Actors table opened at the top.
    oLevel << "    } },\n}\n";
    return oLevel.str();
}

// The kinematic box that follows a vehicle's mesh (group 5) touches nothing.
Physics::PhysicsManagerDesc DrivePhysics()
{
    Physics::PhysicsManagerDesc oDesc;
    // The loop also covers group 5 against itself, so two such boxes would not meet either.
    for (int iGroup = 0; iGroup < Physics::PhysicsManagerDesc::s_iGroupCount; ++iGroup)
    {
        oDesc.SetGroupCollisionFlag(5, iGroup, false);
    }
    return oDesc;
}

// Holds the process-wide setup the level depends on: its file, the component classes, the wheels'
// ray mask and the material callback. All of it must be in place before LoadLevel.
class DriveWorld
{
public:
    DriveWorld()
    {
        // The folder member is constructed before this body runs, so "Levels" already exists.
        m_oFolder.WriteLevel("Drive.clm", DriveLevel());
        GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
        // The level text names each of these nine classes, so a class added there needs its
        // registration here.
        oFactory.RegisterComponent<GameServices::Mesh>();
        oFactory.RegisterComponent<GameServices::RigidBody>();
        oFactory.RegisterComponent<RcEngineVehiclePhysic>();
        oFactory.RegisterComponent<RcVirtualController>();
        oFactory.RegisterComponent<RcVehiclePhysicSettings>();
        oFactory.RegisterComponent<RcVehicleCarac>();
        oFactory.RegisterComponent<RcArcadeGearBox>();
        oFactory.RegisterComponent<RcVehicle>();
        oFactory.RegisterComponent<RcGenericPhysicWheel>();
        g_uWheelRayGroupMask = 0xFFFFFD83u;
        Physics::PhysicalMaterialManager::RegisterGenerateFlagCallback(&GenerateMaterialFlags);
    }

private:
    BenchDataFolder m_oFolder{"drive"};
};

// 60 s of driving, from the truck standing on the plane, per iteration.
void BM_OneTruckDrivingAMinute(benchmark::State& oState)
{
    // The library may call this function several times while it settles on an iteration count.
    // Being static, the world is built on the first call only, and its folder lasts until the
    // process ends.
    static DriveWorld s_oWorld;
    double dSpeed = 0.0;
    for (auto _ : oState)
    {
        // Building the engine and loading the level are kept out of the figure. Each iteration
        // loads afresh, so the truck starts from rest and not from the last run's speed.
        oState.PauseTiming();
        BenchEngine oEngine;
        oEngine.CreatePhysicsManager(DrivePhysics());
        // The file was written as "Drive.clm", so this upper-case path relies on a lookup that
        // ignores case.
        if (oEngine.LoadLevel("DATA:/LEVELS/DRIVE.CLM") != 0)
        {
            oState.SkipWithError("the driving level did not load");
            return;
        }
        // The ground is first in the level and the truck last. The reference is good only until
        // UnloadLevel.
        GameServices::Actor& oTruck = *oEngine.GetLevel()->GetRootActors().back();
        auto* pController = oTruck.GetComponent<RcVirtualController>();
        // Set once and left alone by the loop, so the input is the same for all 3600 frames.
        pController->m_fThrottleRequest = 1.0f;
        pController->m_fSteeringRequest = 0.2f;
        oState.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i)
        {
            oEngine.RunFrame(1.0f / 60.0f);
        }
        oState.PauseTiming();
        // Read before the level is unloaded, as the component goes with it. The factor turns m/s
        // into km/h: 25 m/s gives 90. The lookup asks for the base class, though the level creates
        // an RcEngineVehiclePhysic.
        dSpeed = oTruck.GetComponent<RcVehiclePhysic>()->GetLinearVelocity().Length() * 3.6;
        oEngine.UnloadLevel();
        // The clock must be running again before the next iteration, which begins by pausing it.
        oState.ResumeTiming();
    }
    // The speed from the last iteration, a check that the truck really drove: a value near zero
    // would mean the timing describes a standing truck.
    oState.counters["km/h at the end"] = dSpeed;
    // A rate divides the count by the measured time, and the inversion turns that into seconds per
    // frame. Ten iterations in 1.8 s are 36,000 frames, so 0.00005 s each.
    oState.counters["s/truck-step"] =
        benchmark::Counter(static_cast<double>(oState.iterations() * FRAMES),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// One iteration is the whole minute of driving, hence the coarser unit.
BENCHMARK(BM_OneTruckDrivingAMinute)->Unit(benchmark::kMillisecond);

} // namespace
