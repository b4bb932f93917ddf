#pragma once
// Puts a driving vehicle into its respawn sequence when it has left the track: on a deadly ground,
// under the sea level, upside down or above the hyperspace height. One per race level, usually on
// the race actor, owned by it; runs in Manage over the level's vehicles it found at Start.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstdint>
#include <string>

class RcVehicle;

class RcRespawnChecker : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRespawnChecker, Corvane::GameServices::Component);

public:
    RcRespawnChecker(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the settings.
    ~RcRespawnChecker() override;

    static constexpr int s_iMaxVehicles = 16; // further vehicles are not watched
    static constexpr int s_iSettingCount = 8;

    // Publishes the eight values as settings under "<actor>.RcRespawnChecker", each with its current value
    // as the default (a setting of that name keeps the value it has), while a settings manager exists.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: takes the vehicle of every actor that has one, in the engine's actor order, then
    // listens to the settings and loads them.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: a driving vehicle of a running actor for which a rule holds starts respawning.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Stops listening, so that a restarted actor holds one listener slot per setting.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reloads all eight values, whichever setting changed; a real change outside the editor marks the actor
    // as modified for the editor.
    void OnSettingChanged(std::uint32_t uId) override;
    // The rules in order: a deadly contact; none while the body is kinematic; upside down in the air;
    // below the sea level; above the hyperspace height.
    virtual bool NeedsRespawn(RcVehicle& oVehicle) const;
    // Whether a vehicle at that world height (m) is respawned by the sea level's rule, or the hyperspace's,
    // while the rule is on.
    bool IsUnderSeaLevel(float fHeight) const { return m_bSUBOn && fHeight < m_fSeaLevel; }
    bool IsInHyperspace(float fHeight) const { return m_bHYPOn && fHeight > m_fHYPHeight; }

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.RcRespawnChecker".
    std::string GetSettingsOwner() const;

private:
    // The settings in declaration order, with the fields they load.
    static const RcSettingRow<RcRespawnChecker> s_aSettings[s_iSettingCount];

    std::array<RcVehicle*, s_iMaxVehicles> m_apVehicles{};
    bool m_bKODOn = false;     // respawn on a deadly ground material
    bool m_bSUBOn = false;     // respawn below the sea level
    bool m_bUPDOn = false;     // respawn when lying on the roof
    bool m_bROWOn = false;     // respawn when driving along walls
    bool m_bHYPOn = false;     // respawn above the hyperspace height
    float m_fHYPHeight = 0.0f; // world height (m) above which a vehicle is in hyperspace
    float m_fSeaLevel = 0.0f;  // world height (m) of the sea level
    float m_fROWDelay = 0.0f;  // seconds on a wall before the respawn
    RcSettingBinding m_xSettings{RcSettingBinding::E_FLAG_ONE};
};
