#pragma once
// Puts a driving vehicle into its respawn sequence when it has left the track: on a deadly ground,
// under the sea level, upside down or above the hyperspace height. One per race level, usually on
// the race actor, owned by it; runs in Manage.

#include "Corvane/GameServices/Component.h"

#include <string>

class RcRespawnChecker : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRespawnChecker, Corvane::GameServices::Component);

public:
    RcRespawnChecker(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<actor>.RcRespawnChecker".
    std::string GetSettingsOwner() const;

private:
    bool m_bKODOn = false;     // respawn on a deadly ground material
    bool m_bSUBOn = false;     // respawn below the sea level
    bool m_bUPDOn = false;     // respawn when lying on the roof
    bool m_bROWOn = false;     // respawn when driving along walls
    bool m_bHYPOn = false;     // respawn above the hyperspace height
    float m_fHYPHeight = 0.0f; // world height (m) above which a vehicle is in hyperspace
    float m_fSeaLevel = 0.0f;  // world height (m) of the sea level
    float m_fROWDelay = 0.0f;  // seconds on a wall before the respawn
    bool m_bSettingsDeclared = false;
};
