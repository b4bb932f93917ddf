#pragma once
// One lens flare drawn where a light shines toward the camera, made by the renderer's lens-flare manager
// from a flare description. Headless: where it is, which way it faces and how it is tinted are state that
// tests read. Owned by whoever asked the manager for it; main thread only.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Math/Vector4.h"

#include <array>
#include <string>

namespace Corvane::Graphics
{

struct LensFlareInstance
{
    std::string m_sDescription; // the flare description it was made from
    bool m_bVisible = false;    // shown this frame
    Math::Vector3 m_vPosition;  // world space
    Math::Vector3 m_vDirection; // world space, the way the light shines
    Math::Vector4 m_vUserColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fIntensity = 1.0f;
    float m_fOffset = 0.0f;            // m along the direction, from the position to the glow
    float m_fVisibleAngle = 0.0f;      // radians: the cone around the direction in which the flare shows
    std::array<float, 4> m_afParams{}; // the renderer's own tuning of the flare
};

} // namespace Corvane::Graphics
