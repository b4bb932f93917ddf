#pragma once
// How a vehicle is meant to behave, apart from the physics that moves it: braking and coasting times
// from top speed, steering times and the turning radius at each reference speed. On the vehicle actor,
// read by the vehicle component every frame; tunable under "<actor>.RcVehicleCarac" in editor mode.

#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <string>

class RcVehicleCarac : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcVehicleCarac, Corvane::GameServices::Component);

public:
    RcVehicleCarac(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    float GetBrakingTime() const { return m_fBrakingTime; }
    // Scales the braking deceleration so that the top speed it brakes from stays the same.
    void SetBrakingTime(const float& fTime);
    float GetDecelerationTime() const { return m_fDecelerationTime; }
    void SetDecelerationTime(const float& fTime);
    float GetTimeToMaxSteering() const { return m_fTimeToMaxSteering; }
    void SetTimeToMaxSteering(const float& fTime);
    float GetTimeToResetSteering() const { return m_fTimeToResetSteering; }
    void SetTimeToResetSteering(const float& fTime);
    Corvane::vector<float> GetSpeedRef() const { return m_vSpeedRef; }
    void SetSpeedRef(const Corvane::vector<float>& vSpeeds);
    Corvane::vector<float> GetTurningRadius() const { return m_vTurningRadius; }
    void SetTurningRadius(const Corvane::vector<float>& vRadii);

    float m_fBrakingTime = 0.0f;             // s from top speed to a stop, braking
    float m_fDecelerationTime = 0.0f;        // s from top speed to a stop, coasting
    float m_fTimeToMaxSteering = 0.0f;       // s
    float m_fTimeToResetSteering = 0.0f;     // s
    float m_fBrakingDeceleration = 0.0f;     // m/s²: top speed / braking time
    Corvane::vector<float> m_vSpeedRef;      // km/h, ascending
    Corvane::vector<float> m_vTurningRadius; // m, one per reference speed
    bool m_bSettingsDeclared = false;

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // The group of this component's settings, what replaces "%s" in their keys: the owner actor's name +
    // ".RcVehicleCarac".
    std::string GetSettingsOwner() const;
};
