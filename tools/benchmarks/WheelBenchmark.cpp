// The wheels' figures: frames of a level of ten trucks standing on their physic wheels on a triangle-mesh
// road of about 1 km (a ring of radius 160 m, 16 m wide, 4,000 triangles, its outer lane sand), each frame
// one physics step with the wheels' two slots, as the engine runs it; and the wheels' ground ray alone.
// The level is written in the level format and loaded by the engine.

#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "tools/benchmarks/BenchEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int TRUCKS = 10;
constexpr int SECTIONS = 500;    // 2 m of road each
constexpr int ACROSS = 5;        // points across the road, 4 m apart
constexpr float RADIUS = 160.0f; // m, the road's centre line
constexpr float ROAD_HEIGHT = 10.0f;
// Where the body of a truck rests: its wheels' anchors 1 m below it, each spring carrying a fourth of it.
constexpr float REST_HEIGHT = ROAD_HEIGHT + 1.0f - 9.81f / (4.0f * 20.0f);

void WriteRoad(std::ostringstream& oLevel)
{
    oLevel << "  { Name = 'Road', Components = { { Class = 'RigidBody', Properties = { ['Material'] = "
              "'$GROUND',\n"
           << "    ['Shapes'] = { { Type = 'TriangleMesh', Materials = { '$GROUND', '$SAND' },\n      "
              "Vertices = {";
    for (int i = 0; i < SECTIONS; ++i)
    {
        const float fAngle = Math::TWO_PI * static_cast<float>(i) / SECTIONS;
        for (int j = 0; j < ACROSS; ++j)
        {
            const float fRadius = RADIUS - 8.0f + 4.0f * static_cast<float>(j);
            oLevel << fRadius * std::cos(fAngle) << ", " << fRadius * std::sin(fAngle) << ", " << ROAD_HEIGHT
                   << ", ";
        }
    }
    oLevel << "},\n      Triangles = {";
    std::ostringstream oMaterials;
    for (int i = 0; i < SECTIONS; ++i)
    {
        const int iNext = (i + 1) % SECTIONS;
        for (int j = 0; j + 1 < ACROSS; ++j)
        {
            const int a = i * ACROSS + j;
            const int b = iNext * ACROSS + j;
            oLevel << a << ", " << b << ", " << a + 1 << ", " << a + 1 << ", " << b << ", " << b + 1 << ", ";
            const int iMaterial = j + 2 == ACROSS ? 1 : 0;
            oMaterials << iMaterial << ", " << iMaterial << ", ";
        }
    }
    oLevel << "},\n      TriangleMaterials = {" << oMaterials.str() << "} } } } } } },\n";
}

void WriteWheel(std::ostringstream& oLevel, const char* szName, float fX, float fY, const char* szSide,
                const char* szAxle)
{
    oLevel << "      { Name = '" << szName
           << "', Components = { { Class = 'RcGenericPhysicWheel', Properties = {"
           << " ['Side'] = '" << szSide << "', ['Axle'] = '" << szAxle << "', ['Offset'] = {" << fX << ", "
           << fY << ", -1}, ['Radius'] = 0.5, ['Suspension spring'] = 20, ['Suspension damping'] = 3,"
           << " ['Suspension max compression'] = 0.3, ['Normal grip'] = {1, 1} } } } },\n";
}

void WriteTruck(std::ostringstream& oLevel, int iTruck)
{
    const float fAngle = Math::TWO_PI * static_cast<float>(iTruck) / TRUCKS;
    const float fHalf = 0.5f * fAngle;
    oLevel
        << "  { Name = 'Truck" << iTruck << "', Position = {" << RADIUS * std::cos(fAngle) << ", "
        << RADIUS * std::sin(fAngle) << ", " << REST_HEIGHT << "}, Rotation = {0, 0, " << std::sin(fHalf)
        << ", " << std::cos(fHalf) << "},\n    Components = {\n"
        << "      { Class = 'RigidBody', Properties = { ['Mass'] = 1200, ['Collision group'] = 2,"
        << " ['Shapes'] = { { Type = 'Box', Size = {2.5, 6, 1.2} } } } },\n"
        << "      { Class = 'RcEngineVehiclePhysic' },\n"
        // The vehicle physics gives the body the inertia of its mass box: the box of the truck's shape, as a
        // race truck's template gives its own. The default box, a metre cube, leaves a body of 1.2 t so
        // little inertia that the suspension's damping overshoots and the truck pitches off its wheels.
        << "      { Class = 'RcVehiclePhysicSettings', Properties = { ['Grip max normal force ration'] = 2,"
        << " ['Stability control'] = 0.5, ['Mass size'] = {2.5, 6, 1.2},"
        << " ['Surface Id'] = { '$GROUND', '$SAND' } } } },\n    Children = {\n";
    WriteWheel(oLevel, "Wheel_FL", -1.0f, -2.0f, "Left", "Front");
    WriteWheel(oLevel, "Wheel_FR", 1.0f, -2.0f, "Right", "Front");
    WriteWheel(oLevel, "Wheel_RL", -1.0f, 2.0f, "Left", "Rear");
    WriteWheel(oLevel, "Wheel_RR", 1.0f, 2.0f, "Right", "Rear");
    oLevel << "    } },\n";
}

// The ring level, the wheel classes registered, the game's wheel-ray mask and material flags.
class WheelWorld
{
public:
    WheelWorld()
    {
        std::ostringstream oLevel;
        oLevel << "Actors = {\n";
        WriteRoad(oLevel);
        for (int i = 0; i < TRUCKS; ++i)
        {
            WriteTruck(oLevel, i);
        }
        oLevel << "}\n";
        m_oFolder.WriteLevel("Ring.clm", oLevel.str());
        GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
        oFactory.RegisterComponent<GameServices::RigidBody>();
        oFactory.RegisterComponent<RcEngineVehiclePhysic>();
        oFactory.RegisterComponent<RcVehiclePhysicSettings>();
        oFactory.RegisterComponent<RcGenericPhysicWheel>();
        g_uWheelRayGroupMask = 0xFFFFFD83u;
        Physics::PhysicalMaterialManager::RegisterGenerateFlagCallback(&GenerateMaterialFlags);
    }

private:
    BenchDataFolder m_oFolder{"wheels"};
};

// The engine with its physics world and the ring level loaded, the trucks settled on their wheels.
class Ring
{
public:
    Ring()
    {
        static WheelWorld s_oWorld;
        m_oEngine.CreatePhysicsManager(Physics::PhysicsManagerDesc());
        m_iLoaded = m_oEngine.LoadLevel("DATA:/LEVELS/RING.CLM");
        for (int i = 0; i < 60; ++i)
        {
            m_oEngine.RunFrame(1.0f / 60.0f);
        }
    }
    ~Ring() { m_oEngine.UnloadLevel(); }

    // Every wheel of every truck, in level order.
    std::vector<const RcGenericPhysicWheel*> Wheels() const
    {
        std::vector<const RcGenericPhysicWheel*> vWheels;
        for (const auto& pActor : m_oEngine.GetLevel()->GetRootActors())
        {
            for (const auto& pChild : pActor->GetChildren())
            {
                vWheels.push_back(pChild->GetComponent<RcGenericPhysicWheel>());
            }
        }
        return vWheels;
    }

    BenchEngine m_oEngine;
    int m_iLoaded = 0;
};

void BM_FramesOfTenTrucksOnTheirWheels(benchmark::State& oState)
{
    Ring oRing;
    const std::vector<const RcGenericPhysicWheel*> vWheels = oRing.Wheels();
    const bool bStanding =
        std::all_of(vWheels.begin(), vWheels.end(),
                    [](const RcGenericPhysicWheel* pWheel) { return pWheel->m_bOnGround; });
    if (oRing.m_iLoaded != 0 || vWheels.size() != 4u * TRUCKS || !bStanding)
    {
        oState.SkipWithError("the ring level did not load with its trucks standing on their wheels");
        return;
    }
    for (auto _ : oState)
    {
        oRing.m_oEngine.RunFrame(1.0f / 60.0f);
    }
    oState.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(oState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramesOfTenTrucksOnTheirWheels);

// The ray each wheel casts after a step: from above its anchor, 5 m down its body's Z axis, onto the road
// mesh, the trucks' groups and the wheel's own body left out.
void BM_WheelRayOnTheRoadMesh(benchmark::State& oState)
{
    Ring oRing;
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    std::vector<Physics::Ray> vRays;
    for (const RcGenericPhysicWheel* pWheel : oRing.Wheels())
    {
        Physics::Ray oRay;
        oRay.m_vOrigin = pWheel->m_vAnchor + Math::V_VECTOR3_Z * 1.3f;
        oRay.m_fLength = RcGenericPhysicWheel::RAY_LENGTH;
        vRays.push_back(oRay);
    }
    for (auto _ : oState)
    {
        for (const Physics::Ray& oRay : vRays)
        {
            Physics::RaycastHit oHit;
            benchmark::DoNotOptimize(pPhysics->RaycastClosest(oRay, 0xFFFFFD83u & ~(1u << 2), oHit));
        }
    }
    oState.counters["s/ray"] = benchmark::Counter(static_cast<double>(oState.iterations() * vRays.size()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WheelRayOnTheRoadMesh);

} // namespace
