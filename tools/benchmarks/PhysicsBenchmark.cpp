// Physics figures the truck work builds on: one physics step of a field of ten trucks (a dynamic body and
// the kinematic box that follows it each), and the closest-hit ray of a wheel, down onto the ground with
// the trucks' groups masked out.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Corvane;

namespace
{

constexpr int TRUCKS = 10;
constexpr int TRUCK_GROUP = 2;
constexpr int LINKED_BOX_GROUP = 5;

Physics::ActorDesc Box(const Math::Vector3& vPosition, const Math::Vector3& vSize,
                       const Physics::BodyDesc* pBody, int iGroup)
{
    Physics::ActorDesc oDesc;
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = vSize;
    oDesc.m_pBody = pBody;
    oDesc.m_oGlobalPose.SetTranslation(vPosition);
    oDesc.m_iCollisionGroup = iGroup;
    return oDesc;
}

// A ground plane and ten trucks in a row, settled on it.
class TruckField
{
public:
    TruckField()
    {
        Core::DataCheck::SetLogToStderr(false);
        Physics::PhysicsManagerDesc oDesc;
        for (int iGroup = 0; iGroup < Physics::PhysicsManagerDesc::s_iGroupCount; ++iGroup)
        {
            oDesc.SetGroupCollisionFlag(LINKED_BOX_GROUP, iGroup, false);
        }
        m_oPhysics.Create(oDesc);
        Physics::ActorDesc oGround;
        oGround.m_vShapes.push_back(Physics::ShapeDesc());
        oGround.m_vShapes.back().m_eType = Physics::ShapeDesc::E_SHAPE_PLANE;
        Physics::PhysicsFactory::CreateActor(oGround);
        m_oKinematic.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
        for (int i = 0; i < TRUCKS; ++i)
        {
            const Math::Vector3 vAt(static_cast<float>(i) * 4.0f, 0.0f, 0.75f);
            m_vBodies.push_back(
                Physics::PhysicsFactory::CreateActor(Box(vAt, {2.5f, 6.0f, 1.5f}, &m_oTruck, TRUCK_GROUP)));
            m_vBoxes.push_back(Physics::PhysicsFactory::CreateActor(
                Box(vAt, {2.4f, 6.5f, 2.6f}, &m_oKinematic, LINKED_BOX_GROUP)));
        }
        for (int i = 0; i < 120; ++i)
        {
            Step();
        }
    }

    // The trucks' frame of physics: each box follows its body, then the world steps.
    void Step()
    {
        for (std::size_t i = 0; i < m_vBodies.size(); ++i)
        {
            m_vBoxes[i]->SetLinearVelocity(m_vBodies[i]->GetLinearVelocity());
            m_vBoxes[i]->MoveGlobalPose(m_vBodies[i]->GetGlobalPose());
        }
        m_oPhysics.Step(m_oPhysics.GetFixedStep());
    }

    Physics::PhysicsManager m_oPhysics;
    Physics::BodyDesc m_oTruck{1200.0f};
    Physics::BodyDesc m_oKinematic;
    std::vector<Physics::Actor*> m_vBodies;
    std::vector<Physics::Actor*> m_vBoxes;
};

void BM_PhysicsStepOfTenTrucks(benchmark::State& oState)
{
    TruckField oField;
    for (auto _ : oState)
    {
        oField.Step();
    }
    oState.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(oState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStepOfTenTrucks);

// Four wheel rays under each truck, as the wheels cast them: 5 m down, the trucks' groups left out.
void BM_WheelRaysOfTenTrucks(benchmark::State& oState)
{
    TruckField oField;
    Physics::Ray oRay;
    oRay.m_fLength = 5.0f;
    for (auto _ : oState)
    {
        for (const Physics::Actor* pBody : oField.m_vBodies)
        {
            for (const Math::Vector3& vCorner :
                 {Math::Vector3(-1.0f, -2.0f, 0.0f), Math::Vector3(1.0f, -2.0f, 0.0f),
                  Math::Vector3(-1.0f, 2.0f, 0.0f), Math::Vector3(1.0f, 2.0f, 0.0f)})
            {
                oRay.m_vOrigin = pBody->GetGlobalPosition() + vCorner;
                Physics::RaycastHit oHit;
                benchmark::DoNotOptimize(oField.m_oPhysics.RaycastClosest(oRay, 0xFFFFFFC3u, oHit));
            }
        }
    }
    oState.counters["rays/s"] = benchmark::Counter(static_cast<double>(oState.iterations() * TRUCKS * 4),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WheelRaysOfTenTrucks);

} // namespace
