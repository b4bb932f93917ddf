#pragma once
// Puts a driving vehicle into its respawn sequence when it has left the track: on a deadly ground,
// under the sea level, upside down or above the hyperspace height. One per race level, usually on
// the race actor, owned by it; runs in Manage over the level's vehicles it found at Start.

#include "Corvane/GameServices/Component.h"

#include <array>
#include <string>

class RcVehicle;

class RcRespawnChecker : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRespawnChecker, Corvane::GameServices::Component);

public:
    RcRespawnChecker(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    static constexpr int s_iMaxVehicles = 16; // further vehicles are not watched

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: takes the vehicle of every actor that has one, in the engine's actor order.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: a driving vehicle of a running actor for which a rule holds starts respawning.
    int Manage(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The rules in order: a deadly contact; none while the body is kinematic; upside down in the air;
    // below the sea level; above the hyperspace height.
    virtual bool NeedsRespawn(RcVehicle& oVehicle) const;

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<actor>.RcRespawnChecker".
    std::string GetSettingsOwner() const;

private:
    std::array<RcVehicle*, s_iMaxVehicles> m_apVehicles{};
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
