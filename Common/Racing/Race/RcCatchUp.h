#pragma once
// The race's rubber band: five distance points, each with a factor for players and one for computer
// drivers, turned into the computer-driven racers' catch-up factors when the race asks. On the race
// actor beside the race rules, owned by it; no frame slot of its own: the race calls it for every racer
// in every racing frame. Its curve is published as tunable settings under "<actor>.CatchUp".

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RcVehicle;

class RcCatchUp : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcCatchUp, Corvane::GameServices::Component);

public:
    RcCatchUp(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~RcCatchUp() override;

    // Declares the 16 settings with the property values (a setting that exists keeps its value).
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the settings and loads them. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Stops listening. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reloads every value, whichever setting changed; a real change outside the editor marks the actor as
    // modified for the editor.
    void OnSettingChanged(std::uint32_t uId) override;

    // The catch-up factor of a computer-driven racer from the remaining race distances (m): its own, the
    // leader's when the leader is a local player (else -1) and the last racer's when that one is a local
    // player (else -1). In the front half behind a leading player the factor is negative (faster), in the
    // back half ahead of a last player positive (slower), at most 0.9 either way and never NaN. Local
    // players, racers before their first counted lap, network races and a switched-off catch-up are left
    // with the factor they have.
    void UpdateVehicleFactor(RcVehicle& oVehicle, float fOwnDistance, float fLeaderDistance,
                             float fLastDistance) const;
    // The curve's factor at a gap in metres, 0 to 0.9.
    float GetFactorAtGap(float fGap) const;

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.CatchUp".
    std::string GetSettingsOwner() const;

    static constexpr std::size_t s_uPointCount = 5;

private:
    // One point of the curve, the points rising in distance from 0 to 4.
    struct CatchUpPoint
    {
        float m_fDistance = 0.0f; // metres of gap
        float m_fFactor = 0.0f;   // factor for players
        float m_fAIFactor = 0.0f; // factor for computer drivers
    };
    // The field of point I that a setting feeds.
    template <std::size_t I, float CatchUpPoint::*pField> static float& PointField(RcCatchUp& oCatchUp)
    {
        return oCatchUp.m_aPoints[I].*pField;
    }
    static const RcSettingRow<RcCatchUp> s_aSettings[1 + 3 * s_uPointCount];

    bool m_bCatchUpOn = false;
    std::array<CatchUpPoint, s_uPointCount> m_aPoints{};
    RcSettingBinding m_xSettings; // the switch is on only at 1
};
