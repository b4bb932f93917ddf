#pragma once
// The engine's day-time clock of a level, a component on one of its actors; it declares no properties.
// Headless, nothing is lit by it: the game finds the clock's actors by this component, sets the time of day
// it shows and may set it running. A running clock advances in its Manage slot by the frame's game time
// times its time factor (game seconds of the day per second of play), so it stands still with the game.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelTime : public GameServices::Component
{
    CV_COMPONENT_RECORD(QelTime, GameServices::Component);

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

private:
    // Moves the clock by that many seconds of the day, wrapping round midnight.
    void Advance(double dSeconds);

    int m_iHour = 12;
    int m_iMinute = 0;
    double m_dSecondOfMinute = 0.0; // the part of the minute run so far, [0, 60)
    float m_fTimeFactor = 1.0f;
    bool m_bRunning = false;
};

} // namespace Corvane
