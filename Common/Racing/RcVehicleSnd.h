#pragma once
// The sounds of a vehicle: engine, speed, gear shift, brake, skid, rolling surfaces and collisions,
// placed at the vehicle (Manage and collision slots). On the vehicle actor, beside its vehicle component
// and gearbox. For a player's vehicle the gains and surface pitches are tunable under
// "<actor>.RcSound" in editor mode.

#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <string>

class RcVehicleSnd : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicleSnd, Corvane::GameServices::Component);

public:
    // Sound slots: 0 engine, 1 gear shift, 2 brake, 3 skid, 4 and 5 collisions, 6 to 13 surfaces 0 to 7.
    static constexpr int s_iSlotCount = 14;
    enum Slot
    {
        E_SLOT_ENGINE,
        E_SLOT_GEAR_SHIFT,
        E_SLOT_BRAKE,
        E_SLOT_SKID,
        E_SLOT_COLLISION1,
        E_SLOT_COLLISION2
    };

    RcVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    float GetEngineGain() const { return m_afSlotGain[E_SLOT_ENGINE]; }
    void SetEngineGain(const float& fGain);
    float GetGearShiftGain() const { return m_afSlotGain[E_SLOT_GEAR_SHIFT]; }
    void SetGearShiftGain(const float& fGain);
    float GetBrakeGain() const { return m_afSlotGain[E_SLOT_BRAKE]; }
    void SetBrakeGain(const float& fGain);
    float GetSkidGain() const { return m_afSlotGain[E_SLOT_SKID]; }
    void SetSkidGain(const float& fGain);
    float GetCollision1Gain() const { return m_afSlotGain[E_SLOT_COLLISION1]; }
    void SetCollision1Gain(const float& fGain);
    float GetCollision2Gain() const { return m_afSlotGain[E_SLOT_COLLISION2]; }
    void SetCollision2Gain(const float& fGain);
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
    bool m_bInitialised = false;               // PostObjectInit has run: setters mirror from then on

    // Tunable setters mirror into the settings tree only once PostObjectInit has run.
    bool AreSettingsDeclared() const { return m_bInitialised; }
    // The group of this component's settings, what replaces "%s" in their keys: the owner actor's name +
    // ".RcSound".
    std::string GetSettingsOwner() const;
};
