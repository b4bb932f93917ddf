#pragma once
// The engine's base of the actions a trigger notifies: a component on the trigger's actor that is told
// when a tested actor crosses or enters the trigger (code: what happened).

#include "Corvane/GameServices/Component.h"

namespace Corvane::GameServices
{

class TriggerAction : public Component
{
public:
    using Component::Component;

    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(TriggerAction); }
    static const Core::TYPE_INFO* GetStaticTypeInfo();

    virtual int OnTrigger(Actor* /*pActor*/, int /*iArgument*/, int /*iCode*/) { return 0; }
};

} // namespace Corvane::GameServices
