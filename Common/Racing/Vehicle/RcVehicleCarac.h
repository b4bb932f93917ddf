#pragma once
// How a vehicle is meant to behave, apart from the physics that moves it: braking and coasting times
// from top speed, steering times and the turning radius at each reference speed. On the vehicle actor,
// read by the vehicle component every frame (no frame slot of its own); declares its tunable settings
// under "<actor>.RcVehicleCarac" when the level is initialised and follows them from Start to Stop.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Common/Racing/Vehicle/CaracAtSpeed.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <string>

class RcVehicleCarac : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicleCarac, Corvane::GameServices::Component);

public:
    static constexpr std::size_t SETTINGS_PREFIX_LENGTH = 127; // longer prefixes are cut

    RcVehicleCarac(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Declares the settings with the current values (a setting that exists keeps its value), unless the
    // actor is excluded from settings or there is no settings manager.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the settings and loads them; without settings it keeps the property values.
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reloads every value from the settings. A reference speed tuned below the one before it is raised to
    // that one + 0.01 (the raised setting then reloads everything again).
    void OnSettingChanged(std::uint32_t uId) override;

    // m/s to m: piecewise linear over the table, the first and the last segment extended.
    float GetTurningRadius(float fSpeed) const;
    // m to m/s: the inverse lookup, the first point's speed below the first radius.
    float GetSpeedForTurningRadius(float fRadius) const;
    void GetCaracAtSpeed(float fSpeed, CaracAtSpeed& oCarac) const;
    // Copies the six properties through their setters, then derives both decelerations.
    void CopyFrom(const RcVehicleCarac& oOther);

    float GetBrakingTime() const { return m_fBrakingTime; }
    // Scales the braking deceleration so that the top speed it brakes from stays the same; with settings,
    // the setting follows (outside the editor too, so that a reload keeps it).
    void SetBrakingTime(const float& fTime);
    float GetDecelerationTime() const { return m_fDecelerationTime; }
    void SetDecelerationTime(const float& fTime);
    float GetTimeToMaxSteering() const { return m_fTimeToMaxSteering; }
    void SetTimeToMaxSteering(const float& fTime);
    float GetTimeToResetSteering() const { return m_fTimeToResetSteering; }
    void SetTimeToResetSteering(const float& fTime);
    // Every entry of the two tables is a setting of its own: a table longer than MAX_TABLE_POINTS, or with
    // an entry that is not finite, is refused (reported) and the table kept.
    static constexpr std::size_t MAX_TABLE_POINTS = 32;
    Corvane::vector<float> GetSpeedRef() const { return m_vSpeedRef; }
    void SetSpeedRef(const Corvane::vector<float>& vSpeeds);
    Corvane::vector<float> GetTurningRadius() const { return m_vTurningRadius; }
    void SetTurningRadius(const Corvane::vector<float>& vRadii);

    // m/s: the last reference speed; 0 with an empty table.
    float GetTopSpeed() const;

    float m_fBrakingTime = 0.0f;             // s from top speed to a stop, braking
    float m_fDecelerationTime = 0.0f;        // s from top speed to a stop, coasting
    float m_fTimeToMaxSteering = 0.0f;       // s
    float m_fTimeToResetSteering = 0.0f;     // s
    float m_fBrakingDeceleration = 0.0f;     // m/s²: top speed / braking time
    float m_fCoastingDeceleration = 0.0f;    // m/s²: top speed / deceleration time
    Corvane::vector<float> m_vSpeedRef;      // km/h, ascending
    Corvane::vector<float> m_vTurningRadius; // m, one per reference speed
    // The settings, the lists as long as they are when declared, listened to and reloaded.
    RcSettingBinding m_xSettings;

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // The group of this component's settings, what replaces "%s" in their keys: the owner actor's name +
    // ".RcVehicleCarac", cut to SETTINGS_PREFIX_LENGTH characters.
    std::string GetSettingsOwner() const;

private:
    // A reference speed tuned below the one before it is raised, which reloads everything again.
    void ReloadSpeedRefs();
    void DeriveDecelerations(float fTopSpeed);
};
