#pragma once
// Reads a level file (.CLM) into a level. The file is Lua data:
//   Actors = {
//     { Name = "Race", UID = 12, Position = {x, y, z}, Rotation = {x, y, z, w}, Scale = {x, y, z},
//       Inactive = false, Group = false,
//       Components = { { Class = "GwRace", Properties = { ["Laps"] = 3 } } },
//       Children = { ... } },
//   }
// Components are made by class name through the object factory and their properties set by property
// name. What is wrong is reported and skipped: the rest of the level still loads. A level file is outside
// input (players edit levels, tracks are downloaded): actors nested deeper than s_iMaxNesting levels and an
// actor table met a second time (a cycle of children, or one table placed twice) are reported by name and
// skipped with what hangs below them. Every data check names the level file and, below it, the actor, the
// component class and the property it concerns.
// Level geometry is an actor with a rigid body ("RigidBody") of no mass, whose "Shapes" lists its planes,
// boxes, height fields and triangle meshes with their materials (the format is in
// Corvane/Physics/ShapeProperties.h):
//     { Name = "Track", Components = { { Class = "RigidBody", Properties = {
//         ["Collision group"] = 0, ["Material"] = "$GROUND", ["Shapes"] = { ... } } } } }
// A level's trees are its optional "Forest" table (the format is in Corvane/GameServices/ForestTable.h),
// which the renderer loads once the actors exist.
// An optional "CapsuleRayMode = true" puts the engine in its capsule ray mode while the level runs.

#include "Corvane/Core/VirtualPath.h"

namespace Corvane::GameServices
{

class Level;

class LevelLoader
{
public:
    // Root actors are at nesting level 1.
    static constexpr int s_iMaxNesting = 64;

    // 0 when everything loaded; CV_E_FAILED when the file could not be run or anything in it was refused.
    static int Load(const Core::VirtualPath& oPath, Level& oLevel);
};

} // namespace Corvane::GameServices
