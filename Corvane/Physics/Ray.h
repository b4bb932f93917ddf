#pragma once
// A ray of a scene query: from m_vOrigin along the unit m_vDirection for m_fLength metres, world space.
// A plain value; main thread.

#include "Corvane/Math/Vector3.h"

namespace Corvane::Physics
{

struct Ray
{
    // The ray from vFrom to vTo; a segment of no length gives a ray of length 0 straight down.
    static Ray BuildFromSegment(const Math::Vector3& vFrom, const Math::Vector3& vTo);

    Math::Vector3 m_vOrigin;
    Math::Vector3 m_vDirection{0.0f, 0.0f, -1.0f}; // unit
    float m_fLength = 0.0f;                        // m
};

} // namespace Corvane::Physics
