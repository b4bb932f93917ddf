/*
 * Hands each value to the render layer as a pointer to its first float and a count, 16 or 4.
 */
#include "Corvane/Graphics/IShaderProgram.h"

#include "Corvane/Graphics/RenderLayer.h"

namespace Corvane::Graphics
{

void IShaderProgram::SetValue(std::uint32_t uHandle, const Math::Matrix44& oMatrix)
{
    m_oLayer.SetParam(uHandle, &oMatrix.m[0][0], 16);
}

void IShaderProgram::SetValue(std::uint32_t uHandle, const float (&afValue)[4])
{
    m_oLayer.SetParam(uHandle, afValue, 4);
}

} // namespace Corvane::Graphics
