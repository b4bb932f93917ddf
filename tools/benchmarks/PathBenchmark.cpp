// The computer drivers' path queries: ten cursors following trucks round a looped racing line of 60 points
// (about 1,000 m), each frame moving the centre cursor, two border cursors and a forecast point.

#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

using Corvane::GameServices::Actor;
using Corvane::Math::Vector3;

namespace
{

constexpr int POINTS = 60;
constexpr int TRUCKS = 10;
constexpr float RADIUS = 160.0f;

// A wobbly ring of points at a radius offset by fOffset.
std::unique_ptr<Actor> MakeRing(float fOffset)
{
    auto pPath = std::make_unique<Actor>("Path", 1, nullptr);
    pPath->AddComponent(std::make_unique<RcFastPathComp>(*pPath, Corvane::GameServices::CreationDesc()));
    for (int i = 0; i < POINTS; ++i)
    {
        const float fAngle = Corvane::Math::TWO_PI * static_cast<float>(i) / POINTS;
        const float fRadius = RADIUS + fOffset + 12.0f * std::sin(3.0f * fAngle);
        Actor* pPoint =
            pPath->AddChild(std::make_unique<Actor>("Point", static_cast<std::uint32_t>(i + 2), nullptr));
        pPoint->SetPos(Vector3(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle), 0.0f));
    }
    return pPath;
}

void BM_TenTrucksPathQueriesPerFrame(benchmark::State& oState)
{
    const FastPath oCentre(*MakeRing(0.0f));
    const FastPath oLeft(*MakeRing(-6.0f));
    const FastPath oRight(*MakeRing(6.0f));
    std::array<PathCursor, TRUCKS> aCentre{}, aLeft{}, aRight{}, aForecast{};
    float fTime = 0.0f;
    for (auto _ : oState)
    {
        fTime += 1.0f / 60.0f;
        for (int i = 0; i < TRUCKS; ++i)
        {
            // Each truck at about 30 m/s, a little off the line.
            const float fAngle = 30.0f * fTime / RADIUS + 0.05f * static_cast<float>(i);
            const float fRadius = RADIUS + 12.0f * std::sin(3.0f * fAngle) + 2.0f;
            const Vector3 vTruck(fRadius * std::cos(fAngle), fRadius * std::sin(fAngle), 0.0f);
            oCentre.UpdateCursor(aCentre[i], vTruck, 3, 0, true);
            oLeft.UpdateCursor(aLeft[i], vTruck, 15, 1, true);
            oRight.UpdateCursor(aRight[i], vTruck, 15, 1, true);
            aForecast[i] = aCentre[i];
            benchmark::DoNotOptimize(oCentre.GetSplinePointAtDistance(aForecast[i], 25.0f));
        }
    }
    oState.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(oState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenTrucksPathQueriesPerFrame);

} // namespace
