#pragma once
// Every tuning constant of a vehicle's physics step: inertia box, damping, stabilising springs, stick
// accelerations, grip and drift values and the per-surface table. On the vehicle actor, read by its
// physics every step (no frame slot of its own). For a vehicle driven by a local player it declares its
// settings under "<actor>.PhysicSettings" when the level is initialised and follows them from Start to
// Stop; whenever its values are loaded it hands the wheels their share of the body and caches the body's
// mass and wheel base.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/vector.h"

#include <cstdint>
#include <string>

class RcVehiclePhysic;

class RcVehiclePhysicSettings : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehiclePhysicSettings, Corvane::GameServices::Component);

public:
    // Longer groups (actor names) get no settings, so that every setting's name stays within 127
    // characters.
    static constexpr std::size_t SETTINGS_GROUP_LENGTH = 99;

    RcVehiclePhysicSettings(Corvane::GameServices::Actor& oOwner,
                            const Corvane::GameServices::CreationDesc& oDesc);

    // Finds the vehicle physics, declares the settings with the current values when the actor's vehicle is
    // driven by a local player (a setting that exists keeps its value) and rebuilds the surface flags.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // With settings: listens to them; then loads them (without, applies the level's values).
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // With settings, reloads every value into the fields (not through the setters; a list keeps its
    // length) and, for a change outside the editor, tells the editor the actor changed; then
    // ApplyToWheels.
    void OnSettingChanged(std::uint32_t uId) override;
    // Gives every wheel of the vehicle physics its share of the body's weight, the normal-force cap and the
    // stability control, and caches the body's mass and the wheel base.
    void ApplyToWheels();
    // The tuning of another vehicle through the setters ("Surface Id", "Wheeling (for bikes)" and "Display
    // debug infos" stay), then ApplyToWheels; nothing for null.
    void CopyFrom(const RcVehiclePhysicSettings* pSource);

    // The race set-up (the upgrades) writes the ground damping: its settings follow outside the editor too.
    Corvane::Math::Vector3 GetGroundLinearDamping() const { return m_vGroundLinearDamping; }
    void SetGroundLinearDamping(const Corvane::Math::Vector3& vValue);
    Corvane::Math::Vector3 GetGroundLinearDampingMax() const { return m_vGroundLinearDampingMax; }
    void SetGroundLinearDampingMax(const Corvane::Math::Vector3& vValue);

    Corvane::Math::Vector3 m_vMassSize{Corvane::Math::V_VECTOR3_1}; // m: the inertia box
    Corvane::Math::Vector3 m_vGroundAngularDamping;
    Corvane::Math::Vector3 m_vAirAngularDamping;
    Corvane::Math::Vector3 m_vGroundLinearDamping;
    Corvane::Math::Vector3 m_vGroundLinearDampingMax;
    Corvane::Math::Vector3 m_vAirLinearDamping;
    float m_fGroundLinearDampingSpeedMax = 0.0f; // km/h
    float m_fAntiPitchSpring = 0.0f;
    float m_fAntiRollSpring = 0.0f;
    float m_fAntiSpinSpring = 0.0f;
    float m_fAntiSpinStartAngle = 0.0f; // degrees
    float m_fAntiSwayBars = 0.0f;
    float m_fStickAccel = 0.0f;
    float m_fAirStickAccel = 0.0f;
    bool m_bAutoIncline = false;
    float m_fMaxIncline = 0.0f; // degrees
    float m_fWheeling = 0.0f;   // stored only
    bool m_bDebugInfo = false;
    float m_fSideSlip = 0.0f;
    float m_fGripScaling = 0.0f;
    float m_fMaxNormalRatio = 0.0f;
    float m_fDriftBrakeQuantity = 0.0f;
    float m_fBrakeHandbrakeDriftRatio = 0.0f;
    float m_fAiSideGripScaling = 0.0f;
    float m_fCollisionGripDelay = 0.0f; // s
    float m_fStabilityControl = 0.0f;
    float m_fDriftRecoveryDelay = 0.0f; // s
    float m_fDriftRecoveryRatio = 0.0f;
    float m_fDriftStartRatio = 0.0f;
    float m_fDriftRatioMin = 0.0f;             // m/s of side speed
    float m_fDriftRatioMax = 0.0f;             // m/s of side speed
    Corvane::vector<std::string> m_vSurfaceId; // ground material names, one per surface entry
    Corvane::vector<float> m_vSurfaceMaxSpeed; // km/h per surface entry
    Corvane::vector<float> m_vSurfaceGripFactor;
    Corvane::vector<float> m_vSurfaceNoise;
    // Surface flags per "Surface Id" entry, matched against the flags of the ground under the wheels.
    Corvane::vector<std::uint32_t> m_auSurfaceFlags;
    // The settings, the surface lists as long as they are when declared, listened to and reloaded.
    RcSettingBinding m_xSettings{RcSettingBinding::E_FLAG_ONE};
    float m_fBodyMass = 0.0f;  // kg: the rigid body's mass when the values were last applied
    float m_fWheelBase = 1.0f; // m between the front and the rear wheel when the values were last applied
    RcVehiclePhysic* m_pPhysic = nullptr; // the actor's vehicle physics; not owned

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // The group of this component's settings, what replaces "%s" in their keys: the owner actor's name +
    // ".PhysicSettings".
    std::string GetSettingsOwner() const;

private:
    // Whether the actor's vehicle is driven by a local player (the settings then exist).
    bool IsTunable() const;
    void RebuildSurfaceFlags();
};
