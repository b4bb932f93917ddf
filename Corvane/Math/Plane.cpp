/*
 * Evaluates the plane equation without normalising: a normal of length 2 doubles the result.
 */
#include "Corvane/Math/Plane.h"

namespace Corvane::Math
{

float VectorDistanceToPlane(const Vector3& vPoint, const Vector4& vPlane)
{
    return vPlane.x * vPoint.x + vPlane.y * vPoint.y + vPlane.z * vPoint.z + vPlane.w;
}

} // namespace Corvane::Math
