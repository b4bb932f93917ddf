#pragma once
// The race's rubber band: five distance points, each with a factor for players and one for computer
// drivers, turned into the computer-driven racers' catch-up factors when the race asks. On the race
// actor beside the race rules, owned by it; no frame slot of its own.

#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstddef>
#include <string>

class RcVehicle;

class RcCatchUp : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcCatchUp, Corvane::GameServices::Component);

public:
    RcCatchUp(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // A racing frame's catch-up of one racer from its race distance left and the leader's and the last
    // racer's (m, -1 when not known); the factors come with the computer drivers, and until then nothing
    // changes.
    void UpdateVehicleFactor(RcVehicle& /*oVehicle*/, float /*fDistanceLeft*/, float /*fLeaderDistance*/,
                             float /*fLastDistance*/)
    {
    }

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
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

    bool m_bCatchUpOn = false;
    std::array<CatchUpPoint, s_uPointCount> m_aPoints{};
    bool m_bSettingsDeclared = false;
};
