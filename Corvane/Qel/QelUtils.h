#pragma once
// The engine's scene helpers for game code: walks over a scene-graph subtree. Free functions; main
// thread only.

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

} // namespace Corvane::QelUtils
