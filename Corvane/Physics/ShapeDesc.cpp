/*
 * Computes the axis-aligned box round a placed shape by growing it over points chosen per kind:
 * corners, extremes or vertices. The box is gathered in locals and handed out only if a point was
 * added, so a kind without a branch leaves the caller's box untouched.
 */
#include "Corvane/Physics/ShapeDesc.h"

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include <algorithm>

namespace Corvane::Physics
{

const Core::TYPE_INFO* ShapeDesc::GetStaticTypeInfo()
{
    return Core::GetClassRecord<ShapeDesc, void>("Corvane::Physics::ShapeDesc");
}

namespace
{

void Grow(const Math::Vector3& vPoint, bool& rbEmpty, Math::Vector3& vMin, Math::Vector3& vMax)
{
    // The first point sets both corners; growing from zero vectors instead would always pull the
    // origin into the box.
    if (rbEmpty)
    {
        vMin = vPoint;
        vMax = vPoint;
        rbEmpty = false;
        return;
    }
    vMin = Math::Vector3(std::min(vMin.x, vPoint.x), std::min(vMin.y, vPoint.y), std::min(vMin.z, vPoint.z));
    vMax = Math::Vector3(std::max(vMax.x, vPoint.x), std::max(vMax.y, vPoint.y), std::max(vMax.z, vPoint.z));
}

} // namespace

bool ShapeDesc::GetBoundingBox(const Math::Matrix34& oPose, Math::Vector3& vMin, Math::Vector3& vMax) const
{
    bool bEmpty = true;
    Math::Vector3 vLow;
    Math::Vector3 vHigh;
    if (m_eType == E_SHAPE_BOX)
    {
        const Math::Vector3 vHalf = m_vDimensions * 0.5f;
        for (int iCorner = 0; iCorner < 8; ++iCorner)
        {
            // The three low bits of iCorner pick the signs: 5 (binary 101) gives +x, -y, +z.
            const Math::Vector3 vCorner((iCorner & 1) ? vHalf.x : -vHalf.x,
                                        (iCorner & 2) ? vHalf.y : -vHalf.y,
                                        (iCorner & 4) ? vHalf.z : -vHalf.z);
            Grow(oPose.TransformPoint(vCorner), bEmpty, vLow, vHigh);
        }
    }
    else if (m_eType == E_SHAPE_SPHERE)
    {
        const Math::Vector3 vCentre = oPose.TransformPoint(Math::Vector3());
        // The reach is applied after the transform, since turning a sphere does not change its
        // extent along the axes.
        const Math::Vector3 vReach(m_fRadius, m_fRadius, m_fRadius);
        Grow(vCentre - vReach, bEmpty, vLow, vHigh);
        Grow(vCentre + vReach, bEmpty, vLow, vHigh);
    }
    else if (m_eType == E_SHAPE_CAPSULE)
    {
        // The length includes both round caps: length 2 and radius 0.5 put the cap centres at y
        // -0.5 and 0.5. A length under twice the radius gives 0, which leaves a sphere's box.
        const float fHalf = std::max(0.0f, 0.5f * m_fLength - m_fRadius);
        const Math::Vector3 vReach(m_fRadius, m_fRadius, m_fRadius);
        for (const float fEnd : {-fHalf, fHalf})
        {
            const Math::Vector3 vEnd = oPose.TransformPoint(Math::Vector3(0.0f, fEnd, 0.0f));
            Grow(vEnd - vReach, bEmpty, vLow, vHigh);
            Grow(vEnd + vReach, bEmpty, vLow, vHigh);
        }
    }
    else if (m_eType == E_SHAPE_TRIANGLE_MESH && m_pTriangleMesh)
    {
        const std::vector<float>& vVertices = m_pTriangleMesh->m_vVertices;
        // Testing i + 2 skips an incomplete last triple: with 7 floats, two vertices are read and
        // the seventh is ignored.
        for (std::size_t i = 0; i + 2 < vVertices.size(); i += 3)
        {
            Grow(oPose.TransformPoint(Math::Vector3(vVertices[i], vVertices[i + 1], vVertices[i + 2])),
                 bEmpty, vLow, vHigh);
        }
    }
    if (bEmpty)
    {
        return false;
    }
    vMin = vLow;
    vMax = vHigh;
    return true;
}

} // namespace Corvane::Physics
