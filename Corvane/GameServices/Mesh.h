#pragma once
// The engine's mesh component: the model of its actor, a scene-graph subtree whose root hangs under the
// actor's node, so that it follows the actor. Owned by its actor; no frame slot of its own. Headless: the
// model is nodes and meshes as state. A level file gives it a model by its "Model" property: the name of
// the model's root node, and the nodes below the root by its "Nodes" property, one line per node, parents
// before their children:
//
//   ["Nodes"] = { "Dummy_Spoiler 0 1.9 2.9",          -- name, then x y z under the model's root (m)
//                 "Spoiler_Clean 0 0 0 2 Dummy_Spoiler" } -- a mesh of 2 levels of detail under a node
//
// A line holds the node's name, optionally its position in its parent's frame (the origin when absent),
// then optionally the number of levels of detail that make it a mesh (0 to 8; each level has one material
// of effect "TRUCKPAINTMASK", or of the effect written after a colon: "1:METALLICCARPAINT") and optionally
// the name of its parent, a node of an earlier line (the root when absent). A line that breaks these rules is
// reported and the whole list is refused: the model keeps the nodes it had.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"

#include <string>
#include <vector>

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
    // The lines of the "Nodes" property; setting them makes the model's root anew with those nodes.
    const std::vector<std::string>& GetNodeLines() const { return m_vNodeLines; }
    void SetNodeLines(const std::vector<std::string>& vLines);

private:
    // A new root of the model's name with the nodes of the lines; false, and nothing made, for a bad line.
    bool BuildModel(const std::string& sName, const std::vector<std::string>& vLines);

    Core::StrongPtr<Graphics::GraphNode> m_pNode;
    std::vector<std::string> m_vNodeLines;
};

} // namespace Corvane::GameServices
