/*
 * Checks a mesh's flat arrays as a whole and looks up the material of one triangle. The lookup
 * tests the triangle number but not the material index stored for it, so it relies on IsUsable
 * having accepted the mesh.
 */
#include "Corvane/Physics/TriangleMeshDesc.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Physics
{

bool TriangleMeshDesc::IsUsable() const
{
    // Signed, to compare with the signed indices below: 9 floats make 3 vertices, so indices 0 to
    // 2 pass.
    const auto iVertices = static_cast<std::int64_t>(GetVertexCount());
    const bool bVertices =
        m_vVertices.size() % 3 == 0 &&
        std::all_of(m_vVertices.begin(), m_vVertices.end(), [](float f) { return std::isfinite(f); });
    // An empty vertex array passes the test above, but no index is below a count of 0, so such a
    // mesh is refused here.
    const bool bTriangles = !m_vIndices.empty() && m_vIndices.size() % 3 == 0 &&
                            std::all_of(m_vIndices.begin(), m_vIndices.end(),
                                        [iVertices](std::int32_t i) { return i >= 0 && i < iVertices; });
    const bool bMaterials = m_vTriangleMaterials.empty() ||
                            (m_vTriangleMaterials.size() == GetTriangleCount() &&
                             std::all_of(m_vTriangleMaterials.begin(), m_vTriangleMaterials.end(),
                                         [this](std::uint16_t u)
                                         { return u < m_vMaterials.size() && m_vMaterials[u] != nullptr; }));
    return bVertices && bTriangles && bMaterials;
}

const PhysicalMaterial* TriangleMeshDesc::GetTriangleMaterial(int iTriangle) const
{
    if (iTriangle < 0 || static_cast<std::size_t>(iTriangle) >= m_vTriangleMaterials.size())
    {
        return nullptr;
    }
    return m_vMaterials[m_vTriangleMaterials[static_cast<std::size_t>(iTriangle)]];
}

} // namespace Corvane::Physics
