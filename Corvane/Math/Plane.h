#pragma once
// Planes as four floats in a Vector4: the unit normal in x, y, z and the offset in w, the plane being the
// points X with n . X + w = 0. Free functions without state; usable from any thread.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Math/Vector4.h"

namespace Corvane::Math
{

// The signed distance of the point from the plane: positive on the side the normal points to.
float VectorDistanceToPlane(const Vector3& vPoint, const Vector4& vPlane);

} // namespace Corvane::Math
