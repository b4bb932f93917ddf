/*
 * Turns two points into an origin, a unit direction and a length.
 */
#include "Corvane/Physics/Ray.h"

namespace Corvane::Physics
{

Ray Ray::BuildFromSegment(const Math::Vector3& vFrom, const Math::Vector3& vTo)
{
    Ray oRay;
    oRay.m_vOrigin = vFrom;
    const Math::Vector3 vSegment = vTo - vFrom;
    oRay.m_fLength = vSegment.Length();
    // Dividing by a zero length would make the direction NaN.
    if (oRay.m_fLength > 0.0f)
    {
        oRay.m_vDirection = vSegment / oRay.m_fLength;
    }
    return oRay;
}

} // namespace Corvane::Physics
