#pragma once
// The shader program of the entry being drawn: named parameters set by handle (ShaderParamHandleFactory).
// Headless: each value set is recorded with the draw it comes before (RenderLayer). Owned by the render
// layer; main thread only.

#include "Corvane/Math/Matrix44.h"

#include <cstdint>

namespace Corvane::Graphics
{

class RenderLayer;

class IShaderProgram
{
public:
    explicit IShaderProgram(RenderLayer& oLayer) : m_oLayer(oLayer) {}

    // Row after row.
    void SetValue(std::uint32_t uHandle, const Math::Matrix44& oMatrix);
    // Four floats.
    void SetValue(std::uint32_t uHandle, const float (&afValue)[4]);

private:
    RenderLayer& m_oLayer;
};

} // namespace Corvane::Graphics
