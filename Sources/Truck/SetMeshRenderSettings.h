#pragma once
// Sets how the renderer draws the meshes of a subtree: used by the truck for its body, its wheels and its
// body parts (a loose part is drawn from farther away and with its two render flags on). Main thread.

#include "Corvane/Core/StringId.h"

#include <cstdint>

namespace Corvane::Graphics
{
class GraphNode;
}

// Render flags 4 and 8, which the truck switches together.
inline constexpr std::uint32_t TRUCK_MESH_RENDER_FLAGS = 4u | 8u;

// For every mesh of the subtree of pNode, the node itself first (with a name, only the first mesh of that
// name): TRUCK_MESH_RENDER_FLAGS on or off, the view distance (m) and, for a mesh of more than one level of
// detail, the level from which it casts shadows and the factor on its level distances. A null node does
// nothing.
void SetMeshRenderSettings(Corvane::Graphics::GraphNode* pNode, Corvane::Core::StringId oName,
                           float fViewDistance, float fLODDistanceScale, std::uint32_t uLODShadow,
                           bool bFlagsOn);
