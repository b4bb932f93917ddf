#pragma once
// Reads a level file (.CLM) into a level. The file is Lua data:
//   Actors = {
//     { Name = "Race", UID = 12, Position = {x, y, z}, Rotation = {x, y, z, w}, Scale = {x, y, z},
//       Inactive = false, Group = false,
//       Components = { { Class = "GwRace", Properties = { ["Laps"] = 3 } } },
//       Children = { ... } },
//   }
// Components are made by class name through the object factory and their properties set by property
// name. What is wrong is reported and skipped: the rest of the level still loads.
// Level geometry is an actor with a rigid body ("RigidBody") of no mass, whose "Shapes" lists its planes,
// boxes, height fields and triangle meshes with their materials (the format is in
// Corvane/Physics/ShapeProperties.h):
//     { Name = "Track", Components = { { Class = "RigidBody", Properties = {
//         ["Collision group"] = 0, ["Material"] = "$GROUND", ["Shapes"] = { ... } } } } }

#include "Corvane/Core/VirtualPath.h"

struct lua_State;

namespace Corvane::GameServices
{

class Actor;
class Level;

class LevelLoader
{
public:
    // 0 when everything loaded; CV_E_FAILED when the file could not be run or anything in it was refused.
    static int Load(const Core::VirtualPath& oPath, Level& oLevel);

private:
    static bool LoadActors(lua_State* pLua, int iList, Level& oLevel, Actor* pParent);
    static bool LoadActor(lua_State* pLua, int iEntry, Level& oLevel, Actor* pParent);
    static bool LoadTransform(lua_State* pLua, int iEntry, Actor& oActor);
    static bool LoadComponents(lua_State* pLua, int iEntry, Actor& oActor);
    static bool LoadComponent(lua_State* pLua, int iEntry, Actor& oActor);
};

} // namespace Corvane::GameServices
