#pragma once
// The engine's scene helpers for game code: walks over a scene-graph subtree and shows or hides a model.
// Free functions; main thread only.

#include <vector>

namespace Corvane::Graphics
{
class GraphNode;
class Mesh;
} // namespace Corvane::Graphics

namespace Corvane::QelUtils
{

// Appends every mesh of the subtree of pNode, the node itself included, depth first in child order.
void FindAllMeshes(Graphics::GraphNode* pNode, std::vector<Graphics::Mesh*>& vMeshes);
// Shows or hides the model under pNode (the node's subtree); a null node does nothing.
void SetModelVisible(Graphics::GraphNode* pNode, bool bVisible);

} // namespace Corvane::QelUtils
