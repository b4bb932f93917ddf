#pragma once
// The engine's day-time clock of a level, a component on one of its actors; it declares no properties.
// Headless, nothing is lit by it: the game finds the clock's actors by this component and sets the time of
// day it shows.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelTime : public GameServices::Component
{
    CV_COMPONENT_RECORD(QelTime, GameServices::Component);

public:
    explicit QelTime(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }

    // The time of day, hour and minute as given (24 is the midnight that ends the day); 12:00 at first.
    void SetClock(int iHour, int iMinute);
    int GetHour() const { return m_iHour; }
    int GetMinute() const { return m_iMinute; }

private:
    int m_iHour = 12;
    int m_iMinute = 0;
};

} // namespace Corvane
