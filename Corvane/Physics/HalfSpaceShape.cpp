/*
 * Pulls in one face of Bullet's plane box, the one the placed normal points through.
 */
#include "Corvane/Physics/HalfSpaceShape.h"

#include <cmath>

namespace Corvane::Physics
{

void HalfSpaceShape::getAabb(const btTransform& oPlace, btVector3& vMin, btVector3& vMax) const
{
    btStaticPlaneShape::getAabb(oPlace, vMin, vMax);
    const btVector3 vNormal = oPlace.getBasis() * m_planeNormal;
    const int iAxis = vNormal.closestAxis();
    // Even a slight tilt carries the surface past any bound far out.
    if (std::fabs(vNormal[iAxis]) != 1.0f)
    {
        return;
    }
    const btScalar fSurface = (oPlace * (m_planeNormal * m_planeConstant))[iAxis];
    if (vNormal[iAxis] > 0.0f)
    {
        vMax[iAxis] = fSurface + s_fClearance;
    }
    else
    {
        // A surface at 5 starts the box at 4.
        vMin[iAxis] = fSurface - s_fClearance;
    }
}

} // namespace Corvane::Physics
