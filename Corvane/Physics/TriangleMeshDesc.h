#pragma once
// The data of a triangle-mesh shape: its vertices, its triangles as vertex indices and, when its
// triangles are of different materials, the material of each one. Level geometry only (a mesh never moves).
// Made once when a level file is read and shared, never changed, by every shape description and physics
// actor that uses it; main thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvane::Physics
{

class PhysicalMaterial;

struct TriangleMeshDesc
{
    std::size_t GetVertexCount() const { return m_vVertices.size() / 3; }
    std::size_t GetTriangleCount() const { return m_vIndices.size() / 3; }
    // Whole vertices of finite coordinates, at least one triangle, every index naming a vertex, and either
    // no triangle materials or one naming an entry of the material list for each triangle.
    bool IsUsable() const;
    // The material of a triangle; null when the mesh gives its triangles none of their own (the shape's
    // material then holds for all of them) or for an index out of range.
    const PhysicalMaterial* GetTriangleMaterial(int iTriangle) const;

    std::vector<float> m_vVertices;       // x, y, z of each vertex in turn, m, in the shape's frame
    std::vector<std::int32_t> m_vIndices; // three vertex indices per triangle, from 0
    std::vector<const PhysicalMaterial*> m_vMaterials;
    // One entry of m_vMaterials per triangle, or empty.
    std::vector<std::uint16_t> m_vTriangleMaterials;
};

} // namespace Corvane::Physics
