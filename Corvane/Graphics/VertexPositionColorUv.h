#pragma once
// The vertex of coloured, textured geometry the game fills itself, in memory order: position (world or
// the entity's space, as its geometry says), texture coordinates, then the colour as four bytes in the
// order the game writes them. A plain value.

#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

namespace Corvane::Graphics
{

struct VertexPositionColorUv
{
    Math::Vector3 m_vPosition;
    Math::Vector2 m_vUv;
    std::uint8_t m_aColor[4] = {0, 0, 0, 0};
};

} // namespace Corvane::Graphics
