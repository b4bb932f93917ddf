#pragma once
// Scene helpers shared by the truck, garage, tuning, showroom and editor code: a physics body description
// with the game's defaults, the level's day-time clocks, per-instance copies of a model's materials and the
// editor's ground snap. Free functions; main thread only.

#include "Corvane/Core/StringId.h"

#include <list>
#include <vector>

namespace Corvane::GameServices
{
class Actor;
}
namespace Corvane::Graphics
{
class GraphNode;
class Material;
} // namespace Corvane::Graphics
namespace Corvane::Physics
{
struct BodyDesc;
}

// Mass 0, the five other floats -1 and the solver iterations -1 (the physics' defaults), flags 0; the
// caller then sets what it needs.
void InitBodyDesc(Corvane::Physics::BodyDesc& oDesc);

// Appends every actor with a day-time clock (a QelTime component), in the engine's actor order; the
// vector is not emptied first.
void CollectClockActors(std::vector<Corvane::GameServices::Actor*>& vActors);

// Appends to lMaterials every material whose effect is oEffectName on the meshes under pNode (the node
// included), for every level of detail when iLOD is negative, else for that one. With bClone each such
// slot first gets its own copy, so that changing it leaves other instances of the model alone; the
// meshes own the copies. A null node does nothing.
void MakeMeshMaterialsUnique(Corvane::Graphics::GraphNode* pNode, Corvane::Core::StringId oEffectName,
                             std::list<Corvane::Graphics::Material*>& lMaterials, bool bClone, int iLOD);

// The editor's ground snap of a marker: while the editor is moving the actor's node (its moved flag set,
// no update pending), a ray straight down through the actor from 100 km above to 100 km below puts the
// actor on the level geometry it hits; nothing without a hit or a physics world.
void SnapMovedActorToGround(Corvane::GameServices::Actor& oActor);
