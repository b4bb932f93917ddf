#pragma once
// The engine's base of triggers: a component that tests actors against itself once a frame, after the
// physics step has moved the bodies (PostStep), and tells the trigger actions of its actor what it found.
// The actors offered are those the physics moves: the owners of the dynamic bodies, in the order the bodies
// were made (a rigid body moves its actor with one body), each once a frame however many bodies name it (a
// truck's body parts name the truck). A derived trigger answers TestActor with a code, 0 for nothing; each
// non-zero code goes to every TriggerAction of the trigger's actor.

#include "Corvane/GameServices/Component.h"

#include <cstddef>
#include <vector>

namespace Corvane::Physics
{
class PhysicsManager;
}

namespace Corvane::GameServices
{

class TriggerBase : public Component
{
    CV_COMPONENT_RECORD(Corvane::GameServices::TriggerBase, Component);

public:
    using Component::Component;

    // Asks for the trigger test after the physics step.
    int PostObjectInit(Game::GameContext& oContext) override;
    // Offers every actor the physics moved to TestActor and hands the non-zero codes to the actions. 0.
    int PostStep(Game::GameContext& oContext) override;
    // The trigger's extent: a box of the actor's world scale around it.
    void DrawGizmo(Game::GameContext& oContext) override;

    virtual int TestActor(Actor& /*oActor*/) { return 0; }

protected:
    // Tells every trigger action of the trigger's actor, in component order.
    void NotifyActions(Actor& oActor, int iCode);

private:
    // TestActor, then the actions when it answers a code.
    void Offer(Actor& oActor);
    // The pass over the bodies from that index on, once bodies were made or destroyed during it.
    void OfferBodiesFrom(const Physics::PhysicsManager& oPhysics, std::size_t uFirst);
    // Whether the actor was offered earlier in this pass; remembers it when not.
    bool WasOffered(const Actor& oActor);

    std::vector<const Actor*> m_vOffered; // this pass's actors, compared only (an action may destroy one)
};

} // namespace Corvane::GameServices
