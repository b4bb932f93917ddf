#pragma once
// Lets the computer drivers avoid each other and keep between their path's borders: capsules around
// the actors and the pilots' forecast points, summed into a lateral push per pilot. On the AI
// manager's actor, owned by it; the AI manager updates it each frame.

#include "Corvane/GameServices/Component.h"

#include <string>

class RcForeCaster : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcForeCaster, Corvane::GameServices::Component);

public:
    RcForeCaster(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bRegistered; }
    // What replaces "%s" in the setting keys: the group "<actor>.RcForeCaster".
    std::string GetSettingsOwner() const;

private:
    bool m_bDebugDrawForecast = false; // border debug display
    float m_fForecastTime = 0.0f;      // s the general influences are moved ahead
    float m_fBordersRange = 0.0f;      // m from a border at which it starts to push
    float m_fBordersWeight = 0.0f;     // 0 switches the borders off
    float m_fAttractiveRange = 0.0f;   // m
    float m_fAttractiveWeight = 0.0f;
    float m_fObstacleRange = 0.0f; // m
    float m_fObstacleWeight = 0.0f;
    float m_fVehicleRange = 0.0f; // m
    float m_fVehicleWeight = 0.0f;
    float m_fCapsLength = 0.0f; // m: length of each pilot's capsule
    float m_fCapsRadius = 0.0f; // m: radius of each pilot's capsule
    bool m_bRegistered = false; // the settings are declared
};
