#pragma once
// What one render of one view is drawn from: the view's index, the camera's eye and the view's transforms.
// Made by the renderer for each view it renders; main thread only.

#include "Corvane/Graphics/TransformMatrix.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::Graphics
{

struct RenderContext
{
    std::uint32_t m_uView = 0;
    Math::Vector3 m_vCameraPosition; // world
    TransformMatrix m_oTransforms;
};

} // namespace Corvane::Graphics
