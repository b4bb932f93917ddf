// The sound of a field of ten trucks, frame by frame: each truck's gearbox and truck sound managed at a
// speed that sweeps its gears, in event mode (the game's sound project and its cues) and in sample mode
// (the bank loops), on the sample data's sounds. The trucks stand without physics, so the figure is the
// sounds' own cost, driver included.

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Truck/GwArcadeGearBox.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Truck/GwVehicleSnd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int TRUCKS = 10;
constexpr float FRAME = 1.0f / 60.0f;
const char* const s_szSound = "DATA:/SOUNDS/RACING/GEAR_SHIFT.CAF";

template <class T> T* Add(GameServices::Actor& oActor)
{
    return static_cast<T*>(oActor.AddComponent(std::make_unique<T>(oActor, GameServices::CreationDesc())));
}

// Every bank entry one sample sound; every truck sound with its entry and a gain.
void SetUpSound(GwVehicleSnd& oSound)
{
    oSound.m_iEngineBankIndex = 0;
    oSound.m_iGearShiftBankIndex = 1;
    oSound.m_iBrakeBankIndex = 2;
    oSound.m_iSkidBankIndex = 3;
    oSound.m_iCollision1BankIndex = 4;
    oSound.m_iCollision2BankIndex = 5;
    oSound.m_vSurfaceString = {"$GROUND", "$SAND"};
    oSound.m_vSurfaceBankIndex = {6, 7};
    oSound.SetSurfaceGain({0.5f, 0.5f});
    oSound.SetSurfaceMinPitch({0.0f, 0.0f});
    oSound.SetSurfaceMaxPitch({4.0f, 4.0f});
    oSound.SetEngineGain(0.8f);
    oSound.m_fEngineOriginalRpm = 2000.0f;
    oSound.m_iEngineBrokenIndex = 8;
    oSound.m_iEngineSecondSoundIndex = 9;
    oSound.m_fEngineSecondSoundGain = 0.7f;
}

// Ten trucks, each an actor with the sample gearbox, a truck, a sound bank and a truck sound, started.
class SoundField
{
public:
    explicit SoundField(bool bEventMode)
    {
        Core::DataCheck::SetLogToStderr(false);
        Core::FileSystemController::GetInstance().SetDataFolder(GW_SAMPLE_DATA);
        Core::LuaScript::CreateInstance();
        m_pDriver = &Audio::AudioDriver::CreateInstance();
        if (bEventMode)
        {
            m_oEngine.m_iSoundProject = m_pDriver->LoadProject("DATA:/SOUNDS/gw_sd01.fev", 1);
        }
        Game::GameContext& oContext = QelGameContext::GetInstance();
        for (int i = 0; i < TRUCKS; ++i)
        {
            auto pActor =
                std::make_unique<GameServices::Actor>(("Truck" + std::to_string(i)).c_str(), i + 1, nullptr);
            auto* pGearBox = Add<GwArcadeGearBox>(*pActor);
            pGearBox->m_vSpeed = {0.0f, 30.0f, 60.0f, 90.0f, 110.0f, 130.0f};
            pGearBox->m_vAcceleration = {0.0f, 2.5f, 6.0f, 11.0f, 16.0f, 20.0f};
            m_vTrucks.push_back(Add<GwVehicle>(*pActor));
            Add<GameServices::BankSound>(*pActor)->m_vSounds.assign(10, s_szSound);
            auto* pSound = Add<GwVehicleSnd>(*pActor);
            SetUpSound(*pSound);
            for (const auto& pComponent : pActor->GetComponents())
            {
                pComponent->PostObjectInit(oContext);
            }
            pSound->Start(oContext);
            m_vGearBoxes.push_back(pGearBox);
            m_vSounds.push_back(pSound);
            m_vActors.push_back(std::move(pActor));
        }
    }

    ~SoundField()
    {
        m_vActors.clear();
        Audio::AudioDriver::DestroyInstance();
        Core::LuaScript::DestroyInstance();
    }

    // One frame: the clock, then each truck's speed (a sweep of 0 to 110 km/h and back, each truck at its
    // own phase), gearbox and sound.
    void Frame()
    {
        QelGameContext& oContext = QelGameContext::GetInstance();
        oContext.BeginFrame(FRAME, false);
        m_pDriver->Update(FRAME);
        m_fTime += FRAME;
        for (int i = 0; i < TRUCKS; ++i)
        {
            m_vTrucks[i]->m_fThrottle = 1.0f;
            m_vTrucks[i]->m_fSpeed = 15.0f * (1.0f + std::sin(0.2f * m_fTime + static_cast<float>(i)));
            m_vGearBoxes[i]->Manage(oContext);
            m_vSounds[i]->Manage(oContext);
        }
    }

    const Audio::AudioDriver& GetDriver() const { return *m_pDriver; }

private:
    GwGameEngine m_oEngine;
    Audio::AudioDriver* m_pDriver = nullptr;
    std::vector<std::unique_ptr<GameServices::Actor>> m_vActors;
    std::vector<GwVehicle*> m_vTrucks;
    std::vector<GwArcadeGearBox*> m_vGearBoxes;
    std::vector<GwVehicleSnd*> m_vSounds;
    float m_fTime = 0.0f;
};

void RunSoundFrames(benchmark::State& oState, bool bEventMode)
{
    SoundField oField(bEventMode);
    for (int i = 0; i < 600; ++i)
    {
        oField.Frame();
    }
    for (auto _ : oState)
    {
        oField.Frame();
    }
    oState.counters["truck-frames/s"] =
        benchmark::Counter(static_cast<double>(oState.iterations() * TRUCKS), benchmark::Counter::kIsRate);
    // What the field plays at the end: the loops and the cues of ten trucks.
    oState.counters["sounds"] = static_cast<double>(oField.GetDriver().GetPlaying().size());
    oState.counters["cues"] = static_cast<double>(oField.GetDriver().GetPlayingCues().size());
}

void BM_SoundOfTenTrucksWithCues(benchmark::State& oState)
{
    RunSoundFrames(oState, true);
}
BENCHMARK(BM_SoundOfTenTrucksWithCues);

void BM_SoundOfTenTrucksWithBankLoops(benchmark::State& oState)
{
    RunSoundFrames(oState, false);
}
BENCHMARK(BM_SoundOfTenTrucksWithBankLoops);

} // namespace
