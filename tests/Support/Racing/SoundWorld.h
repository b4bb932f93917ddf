#pragma once
// The world the sound tests drive in: the vehicle world with the engine's audio driver, a sound file for
// every entry of the sample truck's sound bank, two sound projects (a vehicle's cues and the truck's) and
// the game's material flags ("$GROUND" 0x20, "$SAND" 0x2000, "$WALL" 0x80, "$PLASTIC" 0x40000). Frames
// advance the driver's clock first, as the engine's frame step does. TearDown takes away the engine's
// cameras that a test made and restarts the engine's random generator, which hits draw from.

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <cstdint>

class RcRace;
class RcVehicleSnd;

// The entries of the sample sound bank.
enum SampleBankEntry
{
    E_BANK_ENGINE,
    E_BANK_GEAR_SHIFT,
    E_BANK_BRAKE,
    E_BANK_SKID,
    E_BANK_COLLISION1,
    E_BANK_COLLISION2,
    E_BANK_GROUND,
    E_BANK_SAND,
    E_BANK_START_BOOST,
    E_BANK_BOOST,
    E_BANK_PLASTIC,
    E_BANK_FRICTION,
    E_BANK_HORN,
    E_BANK_ENGINE_BROKEN,
    E_BANK_ENGINE_SECOND,
    E_BANK_LOW,                      // three variants
    E_BANK_MEDIUM = E_BANK_LOW + 3,  // three variants
    E_BANK_HIGH = E_BANK_MEDIUM + 3, // three variants
    E_BANK_TYRE_BURST = E_BANK_HIGH + 3,
    E_BANK_TYRE_FLAT,
    E_BANK_ENTRY_COUNT
};

class SoundWorld : public VehicleWorld
{
protected:
    static constexpr std::uint32_t GROUND_FLAG = 0x20u;
    static constexpr std::uint32_t SAND_FLAG = 0x2000u;
    static constexpr std::uint32_t WALL_FLAG = 0x80u;
    static constexpr std::uint32_t PLASTIC_FLAG = 0x40000u;

    void SetUp() override;
    void TearDown() override;

    // Frames of the engine: the driver's clock, then the frame's slots.
    void Play(int iFrames);
    // Event mode: the vehicle's cues (0 engine with "rpm" 800 to 7000 and "load", 1 speed with "speed", 2 and
    // 3 the shifts, 0.5 s each) or the truck's (0 engine with "rpm", "load" and "damages", 1 and 2 the
    // shifts).
    int LoadVehicleCues();
    int LoadTruckCues();
    // The sample sound set: every slot's bank entry and gain, the surfaces "$GROUND" and "$SAND" with their
    // gains and pitches, the skid pitches, 2000 rpm recorded, 2 to 50 m.
    static void SetUpSound(RcVehicleSnd& oSound);
    // The sound bank of the sample entries.
    static void AddBank(Corvane::GameServices::Actor& oActor);
    std::uint32_t EventOf(int iEntry) const;
    // Instances of the event that play now.
    int CountPlaying(std::uint32_t uEvent) const;
    // A race of the level in its countdown, the race session's current race.
    RcRace* StartCountdown();
    // The sound's vehicle keeps the speed the test gives it (its driving model is off).
    static void HoldSpeed(RcVehicleSnd& oSound, float fSpeed);
    static Corvane::Audio::SoundInstance* Slot(RcVehicleSnd& oSound, int iSlot);
    // World space; a write of the body's velocity reads back at once.
    static void SetBodyVelocity(RcVehicleSnd& oSound, const Corvane::Math::Vector3& vVelocity);
    // A report of a contact with pOther whose normal is +X.
    Corvane::Physics::ContactReport Report(Corvane::GameServices::Actor* pOther, std::uint32_t uEvents,
                                           std::uint32_t uPair = 7) const;

    Corvane::Audio::AudioDriver* m_pDriver = nullptr;

private:
    Corvane::Physics::PhysicalMaterialManager::GenerateFlagCallback m_pfnFlags = nullptr;
};
