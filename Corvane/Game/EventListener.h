#pragma once
// What an engine-side listener of an actor implements to receive the events sent to that actor (scripts,
// tools, tests). It adds itself to the actor and removes itself before it goes; the actor does not own it.
// Called on the main thread, from Actor::SendImmediateEvent.

namespace Corvane::GameServices
{
class Actor;
}

namespace Corvane::Game
{

class Event;

class EventListener
{
public:
    virtual ~EventListener() = default;
    virtual void OnEvent(GameServices::Actor& oActor, const Event& oEvent) = 0;
};

} // namespace Corvane::Game
