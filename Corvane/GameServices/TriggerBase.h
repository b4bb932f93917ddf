#pragma once
// The engine's base of triggers: a component that tests actors against itself and tells the trigger
// actions of its actor what it found (TestActor gives the code, 0 for nothing).

#include "Corvane/GameServices/Component.h"

namespace Corvane::GameServices
{

class TriggerBase : public Component
{
    CV_COMPONENT_RECORD(Corvane::GameServices::TriggerBase, Component);

public:
    using Component::Component;

    virtual int TestActor(Actor& /*oActor*/) { return 0; }
};

} // namespace Corvane::GameServices
