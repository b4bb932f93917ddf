// Engine figures the later work extends: frames per second of a level of 1,000 actors whose components
// all run in the Manage slot, and the time to load that level.

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "tools/benchmarks/BenchEngine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <vector>

using namespace Corvane;

namespace
{

// A component with almost no work of its own, one multiply and add per frame, so the frame figure
// mainly shows what the engine spends on reaching a thousand components.
class Spinner : public GameServices::Component
{
public:
    explicit Spinner(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(*this); }
    static const Core::TYPE_INFO* GetStaticTypeInfo()
    {
        // One record serves all spinners, built on first use with the base's record as its parent.
        static const Core::TYPE_INFO s_oRecord("Spinner", Component::GetStaticTypeInfo(), nullptr, 0);
        return &s_oRecord;
    }
    void RegisterMyStaticMember() override
    {
        Component::RegisterMyStaticMember();
        // The base registers its members first; "Speed" is added only when a map is handed out.
        if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
        {
            pMap->Add(new Core::FieldMember<float>("Speed", &Spinner::m_fSpeed));
        }
    }
    int PostObjectInit(Game::GameContext&) override
    {
        // Manage runs only for components that ask for its slot; without this the benchmark would
        // time idle actors.
        RegisterCallback(GameServices::E_CALLBACK_MANAGE);
        return 0;
    }
    int Manage(Game::GameContext& oContext) override
    {
        // At speed 6 and 1/60 s the angle grows by 0.1 per frame. Nothing else reads it, so
        // DoNotOptimize keeps the compiler from dropping the sum.
        m_fAngle += m_fSpeed * oContext.GetFrameTime();
        benchmark::DoNotOptimize(m_fAngle);
        return 0;
    }

private:
    float m_fSpeed = 1.0f;
    float m_fAngle = 0.0f;
};

class BenchWorld
{
public:
    BenchWorld()
    {
        std::ostringstream oLevel;
        oLevel << "Actors = {\n";
        for (int i = 0; i < 1000; ++i)
        {
            // Speeds cycle from 0 to 6, so Actor9 stands at x = 9 with speed 2.
            oLevel << "  { Name = 'Actor" << i << "', Position = {" << i
                   << ", 0, 0}, Components = { { Class = "
                   << "'Spinner', Properties = { Speed = " << (i % 7) << " } } } },\n";
        }
        oLevel << "}\n";
        m_oFolder.WriteLevel("Crowd.clm", oLevel.str());
        GameServices::ObjectFactory::GetInstance().RegisterComponentIntern(
            new GameServices::ComponentCreator<Spinner>(), "Spinner");
    }

private:
    BenchDataFolder m_oFolder{"bench"};
};

// Both benchmarks share this world. Whichever runs first builds it, so either can be run alone and
// the class is registered once.
BenchWorld& World()
{
    static BenchWorld s_oWorld;
    return s_oWorld;
}

void BM_FramesOfThousandActors(benchmark::State& oState)
{
    World();
    BenchEngine oEngine;
    // Loaded outside the loop, so only the frames are timed.
    oEngine.LoadLevel("DATA:/LEVELS/CROWD.CLM");
    for (auto _ : oState)
    {
        oEngine.RunFrame(1.0f / 60.0f);
    }
    oState.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(oState.iterations()), benchmark::Counter::kIsRate);
    oEngine.UnloadLevel();
}
BENCHMARK(BM_FramesOfThousandActors);

void BM_LoadThousandActorLevel(benchmark::State& oState)
{
    World();
    BenchEngine oEngine;
    for (auto _ : oState)
    {
        oEngine.LoadLevel("DATA:/LEVELS/CROWD.CLM");
        // Unloading is not timed, but it has to happen here so that the next load starts without a
        // level.
        oState.PauseTiming();
        oEngine.UnloadLevel();
        oState.ResumeTiming();
    }
}
BENCHMARK(BM_LoadThousandActorLevel)->Unit(benchmark::kMillisecond);

// The console's report, counting the benchmarks that stopped with an error: a figure that was not measured
// must not pass for a run that went well.
class ErrorCountingReporter : public benchmark::ConsoleReporter
{
public:
    // Counts runs, so a benchmark that fails in several repetitions adds one for each. The batch
    // is then passed on, which keeps the normal console output.
    void ReportRuns(const std::vector<Run>& vRuns) override
    {
        for (const Run& oRun : vRuns)
        {
            m_iErrors += oRun.error_occurred ? 1 : 0;
        }
        ConsoleReporter::ReportRuns(vRuns);
    }

    int GetErrorCount() const { return m_iErrors; }

private:
    int m_iErrors = 0;
};

} // namespace

// The benchmarks' own main: exit status 1 when a benchmark stopped with an error.
int main(int iArgc, char** pArgv)
{
    // Takes the flags it knows out of the argument list, so whatever is left is unrecognized and
    // ends the program with status 2.
    benchmark::Initialize(&iArgc, pArgv);
    if (benchmark::ReportUnrecognizedArguments(iArgc, pArgv))
    {
        return 2;
    }
    ErrorCountingReporter oReporter;
    // The reporter is passed by pointer and must outlive the run, as its count is read afterwards.
    benchmark::RunSpecifiedBenchmarks(&oReporter);
    benchmark::Shutdown();
    if (oReporter.GetErrorCount() > 0)
    {
        std::fprintf(stderr, "engine_benchmark: %d benchmarks stopped with an error\n",
                     oReporter.GetErrorCount());
        return 1;
    }
    return 0;
}
