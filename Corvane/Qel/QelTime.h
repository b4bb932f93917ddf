#pragma once
// The engine's day-time clock of a level, a component on one of its actors. Headless, nothing is lit
// by it: the game finds the clock's actors by this component.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelTime : public GameServices::Component
{
    CV_COMPONENT_RECORD(QelTime, GameServices::Component);

public:
    explicit QelTime(GameServices::Actor& oOwner) : Component(oOwner) {}
};

} // namespace Corvane
