#include "tests/Support/Racing/SoundWorld.h"

#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Sound/RcVehicleSnd.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/BankSound.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <algorithm>
#include <random>
#include <string>

using namespace Corvane;

namespace
{

// File names of the bank entries, in entry order.
const char* const s_aFiles[E_BANK_ENTRY_COUNT] = {
    "Engine",  "GearShift", "Brake",   "Skid",  "Hit1",   "Hit2",   "Ground", "Sand", "StartBoost",
    "Boost",   "Plastic",   "Scrape",  "Horn",  "Broken", "Second", "Low0",   "Low1", "Low2",
    "Medium0", "Medium1",   "Medium2", "High0", "High1",  "High2",  "Burst",  "Flat"};

} // namespace

void SoundWorld::SetUp()
{
    VehicleWorld::SetUp();
    for (const char* szFile : s_aFiles)
    {
        // One-shots end after 0.3 s; loops play on.
        m_oData.WriteFile(std::string("Sounds/") + szFile + ".caf", "Length = 0.3\n");
    }
    m_oData.WriteFile("Sounds/Vehicle.fev",
                      "EventGroups = {}\n"
                      "Cues = {\n"
                      "  { Id = 0, Parameters = { { 'rpm', 800, 7000 }, { 'load', 0, 1 } } },\n"
                      "  { Id = 1, Parameters = { { 'speed', -100, 300 } } },\n"
                      "  { Id = 2, Length = 0.5 }, { Id = 3, Length = 0.5 },\n"
                      "}\n");
    m_oData.WriteFile(
        "Sounds/Truck.fev",
        "EventGroups = {}\n"
        "Cues = {\n"
        "  { Id = 0, Parameters = { { 'rpm', 800, 7000 }, { 'load', 0, 1 }, { 'damages', 0, 100 } } },\n"
        "  { Id = 1, Length = 0.5 }, { Id = 2, Length = 0.5 },\n"
        "}\n");
    // The flag callback is global to the process, so the previous one is saved before it is
    // replaced; TearDown puts it back for the tests that follow.
    m_pfnFlags = Physics::PhysicalMaterialManager::GetGenerateFlagCallback();
    Physics::PhysicalMaterialManager::RegisterGenerateFlagCallback(&GenerateMaterialFlags);
    m_pDriver = &Audio::AudioDriver::CreateInstance();
}

// The base world goes down first, while the game's flag callback is still registered; the global
// state is restored after that.
void SoundWorld::TearDown()
{
    VehicleWorld::TearDown();
    QelGameEngine::DestroyCameras();
    Physics::PhysicalMaterialManager::RegisterGenerateFlagCallback(m_pfnFlags);
    // Reseeding with the fixed default gives the next test the same random sequence, whatever this
    // one drew.
    Math::gen_seed32(std::mt19937::default_seed);
}

// Steps one frame at a time so that clock and frame alternate; a single RunFrames(iFrames) would
// run all the frames against a clock that had not moved. The driver is looked up anew each time,
// and the frames still run when there is none.
void SoundWorld::Play(int iFrames)
{
    for (int i = 0; i < iFrames; ++i)
    {
        if (Audio::AudioDriver* pDriver = Audio::AudioDriver::GetInstance())
        {
            pDriver->Update(FRAME);
        }
        RunFrames(1);
    }
}

int SoundWorld::LoadVehicleCues()
{
    return m_pDriver->LoadProject("DATA:/Sounds/Vehicle.fev", 0);
}

int SoundWorld::LoadTruckCues()
{
    return m_pDriver->LoadProject("DATA:/Sounds/Truck.fev", 0);
}

// The surface lists are parallel and must keep equal length and order: index 0 is "$GROUND" with
// gain 0.3 and pitch -2 to 4, index 1 is "$SAND" with gain 0.2 and pitch -1 to 6.
void SoundWorld::SetUpSound(RcVehicleSnd& oSound)
{
    oSound.m_iEngineBankIndex = E_BANK_ENGINE;
    oSound.m_iGearShiftBankIndex = E_BANK_GEAR_SHIFT;
    oSound.m_iBrakeBankIndex = E_BANK_BRAKE;
    oSound.m_iSkidBankIndex = E_BANK_SKID;
    oSound.m_iCollision1BankIndex = E_BANK_COLLISION1;
    oSound.m_iCollision2BankIndex = E_BANK_COLLISION2;
    oSound.SetEngineGain(0.8f);
    oSound.SetGearShiftGain(0.6f);
    oSound.SetBrakeGain(0.5f);
    oSound.SetSkidGain(0.7f);
    oSound.SetCollision1Gain(0.9f);
    oSound.SetCollision2Gain(0.4f);
    oSound.m_fEngineOriginalRpm = 2000.0f;
    oSound.m_fSkidMinPitch = -3.0f;
    oSound.m_fSkidMaxPitch = 5.0f;
    oSound.m_vSurfaceString = {"$GROUND", "$SAND"};
    oSound.m_vSurfaceBankIndex = {E_BANK_GROUND, E_BANK_SAND};
    oSound.SetSurfaceGain({0.3f, 0.2f});
    oSound.SetSurfaceMinPitch({-2.0f, -1.0f});
    oSound.SetSurfaceMaxPitch({4.0f, 6.0f});
    oSound.m_fSoundMinDist = 2.0f;
    oSound.m_fSoundMaxDist = 50.0f;
}

// Sounds are pushed in table order, which makes a SampleBankEntry value usable as a bank index.
void SoundWorld::AddBank(GameServices::Actor& oActor)
{
    auto pBank = std::make_unique<GameServices::BankSound>(oActor);
    for (const char* szFile : s_aFiles)
    {
        pBank->m_vSounds.push_back(std::string("DATA:/Sounds/") + szFile + ".caf");
    }
    oActor.AddComponent(std::move(pBank));
}

// Builds the same path as AddBank, so that the id can be compared with that of a bank sound.
// iEntry must be below E_BANK_ENTRY_COUNT; variants are reached by adding to the first, so
// E_BANK_LOW + 1 is 16, "Low1".
std::uint32_t SoundWorld::EventOf(int iEntry) const
{
    return static_cast<std::uint32_t>(
        m_pDriver->RegisterEvent(std::string("DATA:/Sounds/") + s_aFiles[iEntry] + ".caf"));
}

int SoundWorld::CountPlaying(std::uint32_t uEvent) const
{
    const auto& vPlaying = m_pDriver->GetPlaying();
    return static_cast<int>(std::count_if(vPlaying.begin(), vPlaying.end(),
                                          [uEvent](const Audio::SoundHandle& h)
                                          { return h->GetEventId() == uEvent; }));
}

RcRace* SoundWorld::StartCountdown()
{
    GameServices::Actor* pActor = m_pLevel->CreateActor("Race", nullptr);
    auto* pRace = static_cast<RcRace*>(
        pActor->AddComponent(std::make_unique<RcRace>(*pActor, GameServices::CreationDesc())));
    // The state is set before the race becomes the current one, so the session is handed a race
    // already in its countdown.
    pRace->SetState(E_RACE_STATE_COUNTDOWN);
    m_pRaceManager->SetCurrentRace(pRace);
    return pRace;
}

// Writes only the vehicle's own speed value; the body's velocity stays as it was and is set
// through SetBodyVelocity.
void SoundWorld::HoldSpeed(RcVehicleSnd& oSound, float fSpeed)
{
    oSound.m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_DISABLED] = true;
    oSound.m_pVehicle->m_fSpeed = fSpeed;
}

// iSlot must be a valid slot index. The pointer is borrowed from the slot's handle, so fetch it
// again after running frames.
Audio::SoundInstance* SoundWorld::Slot(RcVehicleSnd& oSound, int iSlot)
{
    return oSound.m_aSlots[static_cast<std::size_t>(iSlot)].m_hInstance.Get();
}

// Needs a vehicle whose physics component and rigid body already exist, since every link of the
// chain is followed unchecked.
void SoundWorld::SetBodyVelocity(RcVehicleSnd& oSound, const Math::Vector3& vVelocity)
{
    oSound.m_pVehicle->m_pVehiclePhysic->m_pRigidBody->GetPhysicActor(0)->SetLinearVelocity(vVelocity);
}

// The contact point is fixed at one metre above the world origin, wherever pOther stands. Calls
// that leave uPair out share the pair id 7, so give distinct ids to tell contacts apart.
Physics::ContactReport SoundWorld::Report(GameServices::Actor* pOther, std::uint32_t uEvents,
                                          std::uint32_t uPair) const
{
    Physics::ContactReport oReport;
    oReport.m_uPairId = uPair;
    oReport.m_pOtherActor = pOther;
    oReport.m_vPoint = {0.0f, 0.0f, 1.0f};
    oReport.m_vNormal = {1.0f, 0.0f, 0.0f};
    oReport.m_uEvents = uEvents;
    return oReport;
}
