#pragma once
// One slot of a wheel's ring of skid-mark quads: four world corners with their texture coordinates, and
// the alpha it was laid with, which fades from when it was laid while the quad is active. Owned by the ring
// of its RcSkidMarks; a plain value.

#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

struct SkidMarkQuad
{
    Corvane::Math::Vector3 m_vCorner0; // world
    Corvane::Math::Vector3 m_vCorner1;
    Corvane::Math::Vector3 m_vCorner2;
    Corvane::Math::Vector3 m_vCorner3;
    Corvane::Math::Vector2 m_vUv0; // u across the strip, v along it (once per metre)
    Corvane::Math::Vector2 m_vUv1;
    Corvane::Math::Vector2 m_vUv2;
    Corvane::Math::Vector2 m_vUv3;
    float m_fAlpha = 1.0f;    // when laid
    float m_fFadeRate = 1.0f; // alpha lost per second
    double m_dLaidAt = 0.0;   // s, on the ring's fade clock
    double m_dFadeOut = 0.0;  // s on the ring's fade clock from which it may have faded out
    bool m_bActive = false;

    // The alpha left at dClock on the ring's fade clock: 0 once faded.
    float AlphaAt(double dClock) const
    {
        const double dAlpha =
            static_cast<double>(m_fAlpha) - static_cast<double>(m_fFadeRate) * (dClock - m_dLaidAt);
        return dAlpha > 0.0 ? static_cast<float>(dAlpha) : 0.0f;
    }
};
