// Engine figures the later work extends: frames per second of a level of 1,000 actors whose components
// all run in the Manage slot, and the time to load that level.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Corvane;

namespace
{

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
        static const Core::TYPE_INFO s_oRecord("Spinner", Component::GetStaticTypeInfo(), nullptr, 0);
        return &s_oRecord;
    }
    void RegisterMyStaticMember() override
    {
        Component::RegisterMyStaticMember();
        if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
        {
            pMap->Add(new Core::FieldMember<float>("Speed", &Spinner::m_fSpeed));
        }
    }
    int PostObjectInit(Game::GameContext&) override
    {
        RegisterCallback(GameServices::E_CALLBACK_MANAGE);
        return 0;
    }
    int Manage(Game::GameContext& oContext) override
    {
        m_fAngle += m_fSpeed * oContext.GetFrameTime();
        benchmark::DoNotOptimize(m_fAngle);
        return 0;
    }

private:
    float m_fSpeed = 1.0f;
    float m_fAngle = 0.0f;
};

// An engine whose level and frame steps the benchmarks drive directly.
class BenchEngine : public QelGameEngine
{
public:
    BenchEngine() { m_bQuiet = true; }
    using GameEngine::LoadLevel;
    using GameEngine::RunFrame;
    using GameEngine::UnloadLevel;
};

class BenchWorld
{
public:
    BenchWorld()
    {
        m_oFolder = std::filesystem::temp_directory_path() / ("gritway-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_oFolder / "Levels");
        std::ofstream oLevel(m_oFolder / "Levels" / "Crowd.clm");
        oLevel << "Actors = {\n";
        for (int i = 0; i < 1000; ++i)
        {
            oLevel << "  { Name = 'Actor" << i << "', Position = {" << i
                   << ", 0, 0}, Components = { { Class = "
                   << "'Spinner', Properties = { Speed = " << (i % 7) << " } } } },\n";
        }
        oLevel << "}\n";
        oLevel.close();
        Core::DataCheck::SetLogToStderr(false);
        Core::FileSystemController::GetInstance().SetDataFolder(m_oFolder);
        Core::LuaScript::CreateInstance();
        GameServices::ObjectFactory::GetInstance().RegisterComponentIntern(
            new GameServices::ComponentCreator<Spinner>(), "Spinner");
    }
    ~BenchWorld()
    {
        Core::LuaScript::DestroyInstance();
        std::filesystem::remove_all(m_oFolder);
    }

private:
    std::filesystem::path m_oFolder;
};

BenchWorld& World()
{
    static BenchWorld s_oWorld;
    return s_oWorld;
}

void BM_FramesOfThousandActors(benchmark::State& oState)
{
    World();
    BenchEngine oEngine;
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
        oState.PauseTiming();
        oEngine.UnloadLevel();
        oState.ResumeTiming();
    }
}
BENCHMARK(BM_LoadThousandActorLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
