#pragma once
// What one view of the renderer was last drawn from. Kept by the renderer, one per view; written when the
// engine's cameras show their frame.

#include "Corvane/Math/Matrix44.h"
#include "Corvane/Math/Vector3.h"

namespace Corvane::Game
{

struct ViewContext
{
    Math::Vector3 m_vPosition;          // world, the eye
    float m_fFieldOfView = 1.04719758f; // radians, the camera's; 60 degrees before any frame
    Math::Matrix44 m_oView;             // the world into the camera's frame
    Math::Matrix44 m_oProjection;       // the camera's frame to clip space (16:9, the camera's planes)
    float m_fNear = 1.0f;               // m from the eye
    float m_fFar = 1000.0f;
    int m_iWidth = 1280; // pixels
    int m_iHeight = 720;
};

} // namespace Corvane::Game
