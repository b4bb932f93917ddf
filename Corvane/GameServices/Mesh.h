#pragma once
// The engine's mesh component: the model of its actor, a scene-graph subtree whose root hangs under the
// actor's node, so that it follows the actor. Owned by its actor; no frame slot of its own. Headless: the
// model is nodes and meshes as state. A level file gives it a model by its "Model" property: the name of
// the model's root node.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"

#include <string>

namespace Corvane::Graphics
{
class GraphNode;
}

namespace Corvane::GameServices
{

class Mesh : public Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(Mesh, Component);

public:
    explicit Mesh(Actor& oOwner, const CreationDesc& oDesc = CreationDesc());
    // Unlinks the model from the actor's node.
    ~Mesh() override;

    // The model's root; null until the component has a model.
    Graphics::GraphNode* GetNode() const { return m_pNode.Get(); }
    // Replaces the model: the former root leaves the actor's node, the new one (null for none) hangs under
    // it with its local transform as it is.
    void SetNode(Core::StrongPtr<Graphics::GraphNode> pNode);
    // The root node's name; empty without a model.
    std::string GetModelName() const;
    // A model of one root node of that name replaces the model; an empty name leaves the component without.
    void SetModelName(const std::string& sName);

private:
    Core::StrongPtr<Graphics::GraphNode> m_pNode;
};

} // namespace Corvane::GameServices
