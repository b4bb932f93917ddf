#pragma once
// The engine's base of the actions a trigger notifies: a component on the trigger's actor that is told
// when a tested actor crosses or enters the trigger (code: what happened; the argument is the engine's and
// carries nothing here).

#include "Corvane/GameServices/Component.h"

namespace Corvane::GameServices
{

class TriggerAction : public Component
{
    CV_COMPONENT_RECORD(Corvane::GameServices::TriggerAction, Component);

public:
    using Component::Component;

    // True when the action took the notification.
    virtual bool OnTrigger(Actor* /*pActor*/, int /*iArgument*/, int /*iCode*/) { return false; }
};

} // namespace Corvane::GameServices
