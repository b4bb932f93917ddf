#pragma once
// The sounds of a vehicle: engine, speed, gear shift, brake, skid, rolling surfaces and collisions,
// placed at the vehicle (Manage and collision slots). On the vehicle actor, beside its vehicle component,
// gearbox and sound bank; silent without the engine's audio driver. In event mode (the loaded sound
// project's cues) the engine, speed and shift sounds are cues driven by named parameters, otherwise bank
// sounds. For a player's vehicle the gains and surface pitches are tunable under "<actor>.RcSound".

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Common/Racing/Sound/CollisionSoundHit.h"
#include "Common/Racing/Sound/SoundSlot.h"
#include "Corvane/Audio/IAudioDriver.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/vector.h"

#include <array>
#include <cstdint>
#include <string>

class RcGearBox;
class RcVehicle;

class RcVehicleSnd : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicleSnd, Corvane::GameServices::Component);

public:
    // Sound slots: 0 engine, 1 gear shift, 2 brake, 3 skid, 4 and 5 collisions, 6 to 13 surfaces 0 to 7.
    static constexpr int s_iSlotCount = 14;
    static constexpr int s_iSurfaceCount = 8;
    static constexpr std::size_t SETTINGS_GROUP_LENGTH = 130; // longer groups are cut
    enum Slot
    {
        E_SLOT_ENGINE,
        E_SLOT_GEAR_SHIFT,
        E_SLOT_BRAKE,
        E_SLOT_SKID,
        E_SLOT_COLLISION1,
        E_SLOT_COLLISION2,
        E_SLOT_SURFACE
    };
    // Cues of the sound project, by their place in m_aiCueId.
    static constexpr int s_iCueCount = 4;
    static constexpr int s_iNoCue = -1;
    enum Cue
    {
        E_CUE_ENGINE,
        E_CUE_SPEED,
        E_CUE_SHIFT_UP,
        E_CUE_SHIFT_DOWN
    };

    RcVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the settings, should Stop not have run.
    ~RcVehicleSnd() override;

    // Asks for the Manage slot, declares a player's settings, takes the bank's events and the surfaces'
    // material masks and finds the vehicle and its gearbox.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Takes the audio driver and, with one, listens to the settings and loads them, switches the actor's
    // sound listener off and takes the gearbox's rpm range. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: places every sound at the vehicle, then the engine, speed, skid, brake and surface
    // sounds. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Stops listening, and outside the editor every sound and cue. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // A contact that begins sounds a collision by its closing speed and what was hit. 0.
    int OnCollisionGameplay(const Corvane::Physics::ContactReport& oContact) override;
    // Reads the gains and surface lists back from the settings; a changed gain reaches its playing sound.
    void OnSettingChanged(std::uint32_t uId) override;

    // Event mode only: cue k made at the vehicle, or started again.
    virtual void PlayCue(int iCue);
    // Called for every slot by Start; a vehicle's sound has nothing to prepare.
    virtual void InitSound(int /*iSlot*/) {}
    // Stops the slot's sound when it plays; the slot keeps its instance.
    virtual void StopSound(int iSlot);
    virtual void UpdateEngine();
    virtual void UpdateSpeedCue();
    virtual void UpdateSkid();
    virtual void UpdateBrake(bool bOnGround);
    virtual void UpdateSurfaces(bool bOnGround);
    // Starts the slot's sound: a collision or gear shift anew at fFactor of its gain, a looping sound
    // resumed or made.
    void PlaySound(int iSlot, float fFactor);

    // The gain of slots 0 to 5, mirrored into its setting like the gain properties.
    void SetSlotGain(int iSlot, float fGain);
    float GetEngineGain() const { return m_afSlotGain[E_SLOT_ENGINE]; }
    void SetEngineGain(const float& fGain) { SetSlotGain(E_SLOT_ENGINE, fGain); }
    float GetGearShiftGain() const { return m_afSlotGain[E_SLOT_GEAR_SHIFT]; }
    void SetGearShiftGain(const float& fGain) { SetSlotGain(E_SLOT_GEAR_SHIFT, fGain); }
    float GetBrakeGain() const { return m_afSlotGain[E_SLOT_BRAKE]; }
    void SetBrakeGain(const float& fGain) { SetSlotGain(E_SLOT_BRAKE, fGain); }
    float GetSkidGain() const { return m_afSlotGain[E_SLOT_SKID]; }
    void SetSkidGain(const float& fGain) { SetSlotGain(E_SLOT_SKID, fGain); }
    float GetCollision1Gain() const { return m_afSlotGain[E_SLOT_COLLISION1]; }
    void SetCollision1Gain(const float& fGain) { SetSlotGain(E_SLOT_COLLISION1, fGain); }
    float GetCollision2Gain() const { return m_afSlotGain[E_SLOT_COLLISION2]; }
    void SetCollision2Gain(const float& fGain) { SetSlotGain(E_SLOT_COLLISION2, fGain); }
    Corvane::vector<float> GetSurfaceGain() const { return m_vSurfaceGain; }
    void SetSurfaceGain(const Corvane::vector<float>& vGains);
    Corvane::vector<float> GetSurfaceMinPitch() const { return m_vSurfaceMinPitch; }
    void SetSurfaceMinPitch(const Corvane::vector<float>& vPitches);
    Corvane::vector<float> GetSurfaceMaxPitch() const { return m_vSurfaceMaxPitch; }
    void SetSurfaceMaxPitch(const Corvane::vector<float>& vPitches);

    // Bank entries of slots 0 to 5, in the actor's sound bank.
    int m_iEngineBankIndex = 0;
    int m_iGearShiftBankIndex = 0;
    int m_iBrakeBankIndex = 0;
    int m_iSkidBankIndex = 0;
    int m_iCollision1BankIndex = 0;
    int m_iCollision2BankIndex = 0;
    float m_afSlotGain[s_iSlotCount] = {}; // volumes of slots 0 to 5; the others are not used
    float m_fEngineOriginalRpm = 0.0f;     // engine speed at which the engine sample plays at pitch 0
    float m_fSkidMinPitch = 0.0f;          // at 2 m/s
    float m_fSkidMaxPitch = 0.0f;          // at the vehicle's top speed
    // One entry per ground material with a rolling sound.
    Corvane::vector<std::string> m_vSurfaceString;
    Corvane::vector<int> m_vSurfaceBankIndex;
    Corvane::vector<float> m_vSurfaceGain;
    Corvane::vector<float> m_vSurfaceMinPitch; // at 2 m/s
    Corvane::vector<float> m_vSurfaceMaxPitch; // at the vehicle's top speed
    float m_fSoundMinDist = 0.0f;              // m: full volume up to here
    float m_fSoundMaxDist = 0.0f;              // m: silent beyond

    std::array<SoundSlot, s_iSlotCount> m_aSlots;
    std::array<int, s_iCueCount> m_aiCueId{0, 1, 2, 3}; // s_iNoCue: the vehicle has no such cue
    std::array<Corvane::Audio::CueHandle, s_iCueCount> m_ahCue;
    Corvane::vector<std::uint32_t> m_auSurfaceMask; // ground-material flags of each "Surface string" entry
    Corvane::Math::Vector3 m_vSoundPos;             // world: where every sound and cue is placed
    float m_fRpmRateScale = 1000.0f;                // rpm per second that counts as a full load change
    float m_fLoadAttack = 10.0f;                    // 1/s: the load following a change of engine speed
    float m_fLoadDecay = 0.4f;                      // 1/s: the load falling back at a steady engine speed
    float m_fPrevRpm = 0.0f;                        // engine speed of the previous frame
    float m_fLoad = 0.0f;                           // -1 to 1, smoothed
    float m_fRevSpeed = 0.0f;                       // m/s: the engine's virtual speed while counting down
    float m_fGearRpmMin = 0.0f;                     // the gearbox's rpm range, taken by Start
    float m_fGearRpmMax = 0.0f;
    float m_fCueRpmMin = 0.0f; // the engine cue's "rpm" range, the maximum lowered by 100
    float m_fCueRpmMax = 0.0f;
    float m_fBrakeTime = 0.0f;   // s the braking condition has held
    float m_fBrakeVolume = 0.0f; // last volume given to the brake sound
    float m_fSkidVolume = 0.0f;  // last volume given to the skid sound
    Corvane::Audio::IAudioDriver* m_pDriver = nullptr;
    RcVehicle* m_pVehicle = nullptr;
    RcGearBox* m_pGearBox = nullptr;
    char m_szSettingsGroup[SETTINGS_GROUP_LENGTH + 1] = {}; // what "%s" stands for in the setting names
    bool m_bInitialised = false; // PostObjectInit has run: setters mirror from then on

    // Tunable setters mirror into the settings tree only once PostObjectInit has run.
    bool AreSettingsDeclared() const { return m_bInitialised; }
    // The group of this component's settings: the owner actor's name + ".RcSound", cut to
    // SETTINGS_GROUP_LENGTH characters.
    std::string GetSettingsOwner() const;

protected:
    // What a contact that begins tells the collision sounds; false for any other report, without a vehicle
    // or gearbox, and while the vehicle waits for the start.
    bool ReadHit(const Corvane::Physics::ContactReport& oContact, CollisionSoundHit& oHit) const;

    bool IsValid(const Corvane::Audio::SoundHandle& hSound) const;
    bool IsPlaying(const Corvane::Audio::SoundHandle& hSound) const;
    Corvane::Audio::PlaySettings MakePlaySettings(float fVolume, bool bLoop) const;
    // Event mode: the engine cue made on first use, its "rpm" range read; false while there is none.
    bool PrepareEngineCue();
    // The speed the engine sounds at: the countdown's virtual speed while the race counts down, else the
    // vehicle's.
    float UpdateRevSpeed(float fDt);
    // The cue's "rpm" for an engine speed of the gearbox's range.
    float MapCueRpm(float fRpm) const;
    // -1 to 1: the change of engine speed from the last frame against the rate of a full load change.
    float GetRpmRate(float fRpm, float fDt) const;
    // The load follows the rate at the attack and falls back at the decay as the rate steadies.
    void UpdateLoad(float fRate, float fDt);
    // The engine sample's pitch at an engine speed: 0 at "Engine original rpm", 13 at twice it.
    float GetEnginePitch(float fRpm) const;
    // From the minimum at 2 m/s to the maximum at the vehicle's top speed, held beyond both.
    float PitchAtSpeed(float fMinPitch, float fMaxPitch, float fSpeed) const;
    // Places the shift cues that exist.
    void PlaceShiftCues();
    // The game's frame time, s.
    static float GetFrameTime();

private:
    std::vector<RcSettingBinding::Setting> Settings();
    void ResolveSlots();
    void BuildSurfaceMasks();
    // A changed gain reaches the sound of its slot at once.
    void ApplyChangedGain(std::uint32_t uChangedId);
    void UpdateEventEngine(float fDt);
    void UpdateSampleEngine();
    // A new one-shot of the slot at fVolume, replacing its instance.
    void RestartOneShot(int iSlot, float fVolume);
    float GetSlotGain(int iSlot) const;

    RcSettingBinding m_xSettings; // declared for a vehicle a player drives from the start
};
