#pragma once
// What one view of the renderer was last drawn from. Kept by the renderer, one per view; written when the
// engine's cameras show their frame.

#include "Corvane/Math/Vector3.h"

namespace Corvane::Game
{

struct ViewContext
{
    Math::Vector3 m_vPosition;          // world, the eye
    float m_fFieldOfView = 1.04719758f; // radians, the camera's; 60 degrees before any frame
};

} // namespace Corvane::Game
