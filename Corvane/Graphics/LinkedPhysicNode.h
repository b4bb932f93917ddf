#pragma once
// A scene node that carries a physics actor: a dynamic actor puts the node where its body went after
// each physics step, a kinematic actor takes the node along when its owner moves it. Held by counted
// references like every node; the physics sets and clears the actor it carries. Main thread only.

#include "Corvane/Graphics/GraphNode.h"

namespace Corvane::Physics
{
class Actor;
}

namespace Corvane::Graphics
{

class LinkedPhysicNode : public GraphNode
{
    CV_CLASS_RECORD(LinkedPhysicNode, GraphNode);

public:
    // The actor made with this node as its owner; null before it is made and once it is destroyed.
    Physics::Actor* GetPhysicActor() const { return m_pActor; }
    void SetPhysicActor(Physics::Actor* pActor) { m_pActor = pActor; }

private:
    Physics::Actor* m_pActor = nullptr;
};

} // namespace Corvane::Graphics
