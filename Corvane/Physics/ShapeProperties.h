#pragma once
// Collision shapes as a property value: the "Shapes" of a rigid body (GameServices::RigidBody), read from
// level files and written back. The engine's serialization context registers the handlers when it is first
// used; reading runs while a level loads, on the main thread.
//
// The value (ours) is a Lua list of shape records, each placed in the frame of the body's actor:
//
//   ["Shapes"] = {
//     { Type = "Box", Size = {2.5, 6, 1.5}, Position = {0, 0, 0.75} },
//     { Type = "Plane", Normal = {0, 0, 1}, Distance = -3, Material = "$WATER" },
//     { Type = "Capsule", Radius = 0.4, Length = 6, Rotation = {0.7071, 0, 0, 0.7071} },
//     { Type = "HeightField", Columns = 3, Rows = 2, Spacing = {10, 10}, Material = "$SAND",
//       Heights = { 0, 0.5, 1,
//                   0, 0.2, 0.4 } },
//     { Type = "TriangleMesh", Material = "$GROUND",
//       Vertices = { 0, 0, 0,  10, 0, 0,  0, 10, 0,  10, 10, 0 },
//       Triangles = { 0, 1, 2,  2, 1, 3 },
//       Materials = { "$GROUND", "$WALL" }, TriangleMaterials = { 0, 1 } },
//   }
//
// Every record:
// - Type: "Box", "Plane", "HeightField", "TriangleMesh" or "Capsule". (A sphere that code gave a body is
//   written as the Capsule of the same solid: Length twice its Radius.)
// - Position = {x, y, z} (m) and Rotation = {x, y, z, w} (a quaternion, not zero; it is normalised): where
//   the shape's frame sits in the actor's frame; the actor's own frame when absent.
// - Material: the name of the physical material of the shape's surface, whose surface flags ray hits report
//   (the engine asks the game for the flags of each name once); the body's "Material" when absent.
// Then, by type (lengths in metres, in the shape's frame, Z up):
// - Box: Size = {x, y, z}, the full size along each axis, each above 0.
// - Capsule: Radius (above 0) and Length, tip to tip along the shape's Y (at least twice the radius).
// - Plane: the points p with Normal . p = Distance; Normal (not zero, normalised) is {0, 0, 1} and
//   Distance 0 when absent. The side the normal points to is outside.
// - HeightField: a grid of Columns points along X and Rows points along Y (whole numbers, at least 2 each),
//   Spacing = {x, y} apart (each above 0), corner point (column 0, row 0) at the shape's origin. Heights
//   holds Columns x Rows numbers, row by row: point (column i, row j) is at (i x Spacing.x, j x Spacing.y,
//   Heights[j x Columns + i + 1]).
// - TriangleMesh: Vertices holds x, y, z of each vertex in turn; Triangles three vertex indices per
//   triangle, each a whole number from 0 (the first vertex) to the vertex count - 1, at least one
//   triangle. A ray hits a triangle from either side. Triangles of their own materials: Materials lists
//   material names and TriangleMaterials holds one index into it per triangle (from 0); the two come
//   together, and a triangle's material then stands in for the shape's.
// Planes, height fields and triangle meshes are level geometry: a body that moves (a mass above 0, or
// kinematic) refuses them when it is made. Numbers are finite. A record with a field its type does not
// have, or that breaks a rule, is reported and the whole list is refused: the body keeps the shapes it had.

namespace Corvane::Core
{
class SerializationContext;
}

namespace Corvane::Physics
{

class ShapeProperties
{
public:
    // Lists of shapes (std::vector<ShapeDesc>).
    static void RegisterKinds(Core::SerializationContext& oContext);
};

} // namespace Corvane::Physics
