#pragma once
// A box turned in space: its centre, its three unit axes and its half size along each. The engine keeps two
// per render entity, in the entity's own space and in the world, built from its bounding sphere. A plain
// value type.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

#include <array>

namespace Corvane::Math
{

class OrientedBox
{
public:
    // The smallest box holding the sphere (centre and radius in the space oFrame takes to the box's space),
    // along oFrame's axes: a scaled axis stretches the box with it.
    static OrientedBox BuildFromSphere(const Vector3& vCentre, float fRadius,
                                       const Matrix34& oFrame = Matrix34());

    Vector3 m_vCentre;
    std::array<Vector3, 3> m_avAxes{Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f),
                                    Vector3(0.0f, 0.0f, 1.0f)};
    Vector3 m_vHalfExtents;
};

} // namespace Corvane::Math
