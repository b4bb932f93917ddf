#pragma once
// A ray of a scene query: from m_vOrigin along the unit m_vDirection for m_fLength metres, world space.
// A plain value; main thread.

#include "Corvane/Math/Vector3.h"

namespace Corvane::Physics
{

struct Ray
{
    Math::Vector3 m_vOrigin;
    Math::Vector3 m_vDirection{0.0f, 0.0f, -1.0f}; // unit
    float m_fLength = 0.0f;                        // m
};

} // namespace Corvane::Physics
