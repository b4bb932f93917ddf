#pragma once
// One slot of a wheel's ring of skid-mark quads: four world corners with their texture coordinates, and
// the alpha that fades while the quad is active. Owned by the ring of its RcSkidMarks; a plain value.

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
    float m_fAlpha = 1.0f;
    float m_fFadeRate = 1.0f; // alpha lost per second
    bool m_bActive = false;
};
