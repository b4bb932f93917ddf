#pragma once
// The engine's day-time clock of a level, a component on one of its actors. Headless, nothing is lit by it:
// the game finds the clock's actors by this component, sets the time of day it shows and may set it
// running, and reads the colour of the light at that time. A running clock advances in its Manage slot by
// the frame's game time times its time factor (game seconds of the day per second of play), so it stands
// still with the game.
//
// "Colours" lists the light's colour at some hours of the day, four numbers each: the hour (0 to 24, in
// increasing order) and the red, green and blue of that hour. Between two hours the colour runs in a line,
// and round midnight from the last hour to the first. A list that breaks these rules is reported and
// left out, as is an empty one: the light is then white all day.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Color.h"

#include <vector>

namespace Corvane
{

class QelTime : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(QelTime, GameServices::Component);

public:
    static constexpr double s_dSecondsPerDay = 24.0 * 3600.0;

    explicit QelTime(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }

    int PostObjectInit(Game::GameContext& oContext) override;
    int Manage(Game::GameContext& oContext) override;

    // The time of day, hour and minute as given (24 is the midnight that ends the day); 12:00 at first.
    void SetClock(int iHour, int iMinute);
    int GetHour() const { return m_iHour; }
    int GetMinute() const { return m_iMinute; }

    // Game seconds of the day that one second of play runs (negative runs the clock back); 1 at first.
    float GetTimeFactor() const { return m_fTimeFactor; }
    void SetTimeFactor(float fFactor) { m_fTimeFactor = fFactor; }
    // A new clock stands still until it is started.
    void StartClock() { m_bRunning = true; }
    void StopClock() { m_bRunning = false; }
    bool IsRunning() const { return m_bRunning; }

    // The light's colour at the time of day the clock shows (alpha 1).
    Math::Color GetClockColor() const;

private:
    // Moves the clock by that many seconds of the day, wrapping round midnight.
    void Advance(double dSeconds);
    // Whether "Colours" keeps its rules.
    bool AreColoursValid() const;

    int m_iHour = 12;
    int m_iMinute = 0;
    double m_dSecondOfMinute = 0.0; // the part of the minute run so far, [0, 60)
    float m_fTimeFactor = 1.0f;
    bool m_bRunning = false;
    std::vector<float> m_vColours; // "Colours": hour, red, green, blue, hour after hour; empty when refused
};

} // namespace Corvane
