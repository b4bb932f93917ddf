#pragma once
// The engine's helpers for game code: walks over a scene-graph subtree, shows or hides a model, turns a
// time written as three numbers into milliseconds and writes a race time as the screens show it. Free
// functions; main thread only.

#include "Corvane/Math/Vector3.h"

#include <string>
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
// Applies the pending changes of the subtree of pNode at once: headless a node's world transform is
// worked out on each call, so only the nodes' update-pending marks are cleared. A null node does nothing.
void UpdateHierarchy(Graphics::GraphNode* pNode);
// A time given as {minutes, seconds, hundredths} in milliseconds, the unit of race times, into iOut; held
// within 0 and the largest int, and 0 for a value that is no number.
void FormatTime(int& iOut, const Math::Vector3& vTime);
// Milliseconds as minutes, then seconds and hundredths of two digits each: "%d'%02d''%02d" (123456 gives
// "2'03''45"); a negative time is written as 0.
std::u16string FormatTime(int iMilliseconds);
// The same into sText, whose room it reuses: a clock written every frame allocates nothing.
void FormatTime(int iMilliseconds, std::u16string& sText);

} // namespace Corvane::QelUtils
