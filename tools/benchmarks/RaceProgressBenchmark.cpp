// The race's per-frame work on its racers: ten trucks round a one-section progress path of 60 points
// (about 1,000 m), each frame every racer's progress update and wrong-way check, then one ranking sort.

#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

using Corvane::GameServices::Actor;
using Corvane::GameServices::CreationDesc;
using Corvane::Math::Vector3;

namespace
{

constexpr int POINTS = 60;
constexpr int TRUCKS = 10;
// In metres: the ring is about 1,005 m round, so 60 points stand roughly 16.8 m apart.
constexpr float RADIUS = 160.0f;

template <class T> T* Add(Actor& oActor)
{
    // The actor takes ownership of the component; the pointer handed back is borrowed and good
    // only while the actor lives.
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, CreationDesc())));
}

// Writes a member through its registered name instead of directly. T must be exactly the type the
// member is registered with and szName must name a registered member, since the result of the cast
// is used unchecked.
template <class T> void Set(Corvane::GameServices::Component& oComponent, const char* szName, const T& oValue)
{
    oComponent.RegisterMyStaticMember();
    const auto* pMember = dynamic_cast<const Corvane::Core::MemberTraits<T>*>(
        Corvane::Core::MemberMap::FindInHierarchy(oComponent.GetTypeInfo(), Corvane::Core::StringId(szName)));
    pMember->SetValue(&oComponent, oValue);
}

// The radius swings between 148 and 172 m three times a lap: at an angle of pi/6 the sine is 1,
// giving 172 m plus fOffset. Path points and trucks both come from here, so fOffset is a truck's
// radial distance from the line.
Vector3 OnRing(float fAngle, float fOffset)
{
    const float fRadius = RADIUS + 12.0f * std::sin(3.0f * fAngle) + fOffset;
    return Vector3(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle), 0.0f);
}

// The progress path: a ring section that leads into itself.
std::unique_ptr<Actor> MakeProgressPath(RcMultiPath*& rpMultiPath)
{
    auto pRoot = std::make_unique<Actor>("Multipath", 1, nullptr);
    // The caller's pointer reaches into the tree that the returned root owns, so it must not
    // outlive that root.
    rpMultiPath = Add<RcMultiPath>(*pRoot);
    Actor* pSection = pRoot->AddChild(std::make_unique<Actor>("Section", 2, nullptr));
    auto* pComponent = Add<RcMultiPathSection>(*pSection);
    for (int i = 0; i < POINTS; ++i)
    {
        Actor* pPoint =
            pSection->AddChild(std::make_unique<Actor>("Point", static_cast<std::uint32_t>(i + 10), nullptr));
        pPoint->SetPos(OnRing(Corvane::Math::TWO_PI * static_cast<float>(i) / POINTS, 0.0f));
    }
    // The 2 is the id given to the section actor above; naming it as its own predecessor,
    // successor and first section closes the ring.
    Corvane::Core::EntityPropertyVector oItself;
    oItself.Add(new Corvane::Core::EntityProperty(2));
    Set(*pComponent, "SectionsBefore", oItself);
    Set(*pComponent, "SectionsAfter", oItself);
    Set(*rpMultiPath, "FirstSection", Corvane::Core::EntityProperty(2));
    rpMultiPath->Start(Corvane::QelGameContext::GetInstance());
    return pRoot;
}

void BM_TenRacersProgressAndRankingPerFrame(benchmark::State& oState)
{
    Corvane::Game::GameContext& oContext = Corvane::QelGameContext::GetInstance();
    RcMultiPath* pMultiPath = nullptr;
    const std::unique_ptr<Actor> pPath = MakeProgressPath(pMultiPath);
    std::array<std::unique_ptr<Actor>, TRUCKS> apTrucks;
    std::array<RcVehicleRaceStats*, TRUCKS> apRacers{};
    for (int i = 0; i < TRUCKS; ++i)
    {
        // Ids 100 to 109 stay clear of the path's 1, 2 and 10 to 69.
        apTrucks[i] = std::make_unique<Actor>("Truck", static_cast<std::uint32_t>(100 + i), nullptr);
        Add<RcVehicle>(*apTrucks[i]);
        apRacers[i] = Add<RcVehicleRaceStats>(*apTrucks[i]);
        apRacers[i]->PostObjectInit(oContext);
        apRacers[i]->m_iLapTarget = 3;
        apRacers[i]->Reset();
    }
    std::array<RcVehicleRaceStats*, TRUCKS> apRanking{};
    float fTime = 0.0f;
    for (auto _ : oState)
    {
        // Each iteration advances one simulated 60 Hz frame, however long it really took.
        fTime += 1.0f / 60.0f;
        for (int i = 0; i < TRUCKS; ++i)
        {
            // Each truck at 28 to 32 m/s, a little off the line.
            const float fAngle = (28.0f + 0.4f * static_cast<float>(i)) * fTime / RADIUS;
            // Truck 0 runs 2 m outside the line, truck 5 on it and truck 9 1.6 m inside.
            apTrucks[i]->SetPos(OnRing(fAngle, 2.0f - 0.4f * static_cast<float>(i)));
            pMultiPath->UpdateRacerProgress(*apRacers[i]);
            apRacers[i]->Manage(oContext);
        }
        // Sorting a copy keeps apRacers[i] paired with apTrucks[i], and every frame's sort starts
        // from truck order rather than from the last ranking.
        apRanking = apRacers;
        // The elements are themselves pointers, so the comparison receives pointers to pointers.
        std::qsort(apRanking.data(), apRanking.size(), sizeof(RcVehicleRaceStats*), &CompareRacers);
        benchmark::DoNotOptimize(apRanking[0]);
    }
    oState.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(oState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenRacersProgressAndRankingPerFrame);

} // namespace
